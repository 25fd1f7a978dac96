// SPDX-License-Identifier: MIT
// Level 3, the green conservatory: four walls, 24 zoom scenes, 22 items (four on the walls),
// two window views. Its constants and tables are level3_data(); its scene rows and the few
// scripts only this room has are in rooms/room3/scene_rows.cpp.
#pragma once
#include "engine/LevelBase.h"
#include "rooms/room.h"

namespace tov {

// The constants and initial tables of level 3 (the room's design, transcribed positionally).
const LevelData& level3_data();
// The room's record in the registry.
Room room3();
// The room's own art hooks (rooms/room3/art_room.cpp).
RoomArt room_art_3();

class Level3 : public LevelBase {
 public:
  Level3(LevelPort& port, ClipPtr level_clip);  // on MainGameMc3
};

// The rows of room 3's scenes (rooms/room3/scene_rows.cpp): the level plays them and the art
// lays its close-ups out from them.
std::vector<SceneRow> level3_scene_rows();
void add_level3_scenes(Level3& level);

}  // namespace tov
