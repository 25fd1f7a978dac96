// Level 2, the cool workshop: three walls (the third shut until a passage opens), 33 zoom
// scenes, 22 item slots, five window views. Its constants and tables are level2_data(); its
// scene scripts come with the room.
#pragma once
#include "packages/LevelBase.h"

namespace tov {

// The constants and initial tables of level 2 (the room's design, transcribed positionally).
const LevelData& level2_data();

class Level2 : public LevelBase {
 public:
  Level2(MainClass& shell, ClipPtr level_clip);  // on MainGameMc2
};

}  // namespace tov
