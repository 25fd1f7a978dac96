// SPDX-License-Identifier: MIT
// Room 4, the test's own: a small store room added to the game's rooms by a test, through this
// folder and one line of the test's registry, to show that a room is its folder and its record.
// One wall, one item (the exit key, lying on the wall) and one scene (the exit door it opens).
#pragma once
#include "engine/LevelBase.h"
#include "rooms/room.h"

namespace tov {

const LevelData& level4_data();
// Its one row, the exit door: the level plays it and the art draws its close-up from it.
std::vector<SceneRow> level4_scene_rows();

class Level4 : public LevelBase {
 public:
  Level4(LevelPort& port, ClipPtr level_clip);  // on MainGameMc4
};

// The room's record and its art hooks (art_room.cpp).
Room room4();
RoomArt room_art_4();

}  // namespace tov
