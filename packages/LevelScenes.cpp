// The scene-script shapes and the recurring puzzles (see LevelScenes.h).
#include "packages/LevelScenes.h"

namespace tov {

LevelScenes::LevelScenes(MainClass& s, ClipPtr level_clip, const LevelData& d)
    : LevelEngine(s, std::move(level_clip), d) {}

}  // namespace tov
