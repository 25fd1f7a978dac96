// Room 1's scenes as rows of the shared scene shapes; filled in with the room.
#include "packages/Level1.h"

namespace tov {

void add_level1_scenes(LevelScenes&) {}

}  // namespace tov
