// SPDX-License-Identifier: MIT
// Level 3, the green conservatory: four walls, 24 zoom scenes, 22 items (four on the walls),
// two window views. Its constants and tables are level3_data(); its scene rows and the few
// scripts only this room has are in Level3Scenes.cpp.
#pragma once
#include "engine/LevelBase.h"

namespace tov {

// The constants and initial tables of level 3 (the room's design, transcribed positionally).
const LevelData& level3_data();

class Level3 : public LevelBase {
 public:
  Level3(MainClass& shell, ClipPtr level_clip);  // on MainGameMc3
};

// The rows of room 3's scenes (rooms/room3/scene_rows.cpp).
void add_level3_scenes(Level3& level);

}  // namespace tov
