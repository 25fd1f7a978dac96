// SPDX-License-Identifier: MIT
// Level 1, the warm study: three walls, 33 zoom scenes, 23 items, three window views. Its
// constants and tables are level1_data(); its scene scripts come with the room.
#pragma once
#include "engine/LevelBase.h"
#include "rooms/room.h"

namespace tov {

// The constants and initial tables of level 1 (the room's design, transcribed positionally).
const LevelData& level1_data();
// The room's record in the registry.
Room room1();
// The room's own art hooks (rooms/room1/art_room.cpp).
RoomArt room_art_1();

class Level1 : public LevelBase {
 public:
  Level1(LevelPort& port, ClipPtr level_clip);  // on MainGameMc1
};

// The rows of room 1's scenes and its one-off scripts (rooms/room1/scene_rows.cpp): the level
// plays them, and the room's art draws its close-ups from them.
std::vector<SceneRow> level1_scene_rows();
void add_level1_scenes(LevelScenes& level);

}  // namespace tov
