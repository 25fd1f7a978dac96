// SPDX-License-Identifier: MIT
// Level 2, the cool workshop: three walls (the third shut until a passage opens), 33 zoom
// scenes, 22 item slots, five window views. Its constants and tables are level2_data(); its
// scene rows are in rooms/room2/scene_rows.cpp, and the two puzzles only this room has (the
// tile swap of scene 6 and the timed stop of scene 33) in rooms/room2/puzzles.cpp.
#pragma once
#include "engine/LevelBase.h"
#include "rooms/room.h"

namespace tov {

// The constants and initial tables of level 2 (the room's design, transcribed positionally).
const LevelData& level2_data();
// The room's record in the registry.
Room room2();
// The room's own art hooks (rooms/room2/art_room.cpp).
RoomArt room_art_2();

class Level2 : public LevelBase {
 public:
  Level2(LevelPort& port, ClipPtr level_clip);  // on MainGameMc2

  // Z_<n>_FUN, after mending a game saved between a step and its follow-up: flag 25 without 26
  // (the passage to view "a3") or flag 46 without 47 (the exit door) while that scene is not
  // open to run the follow-up itself.
  void scene_setup(int n) override;

  // ---- the tile swap of scene 6 (rooms/room2/puzzles.cpp) ----------------------------------------
  ClipPtr Z_6_CLIP_temp;        // the selected tile
  ClipPtr Z_6_CLIP_secondclip;  // the partner tile of a running swap
  ClipPtr Z_6_CLIP_clip;        // the tile last tapped
  int Z_6_CLIP_GlowCount = 0;
  int Z_6_CLIP_correctCount = 0;
  Glow glow;
  void Z_6_CLIP_MoveFun1(const ClipPtr& closeup);
  void Z_6_CLIP_fun1(const ClipPtr& closeup, const ClipPtr& tile);
  void Z_6_CLIP_endFun(const ClipPtr& closeup);
  void Z_6_CLIP_checkFun(const ClipPtr& closeup);
  bool swap_running() const { return Z_6_CLIP_secondclip != nullptr; }

  // ---- the timed stop of scene 33 (rooms/room2/puzzles.cpp) ----------------------------------------
  bool Symbol_1 = false, Symbol_2 = false, Symbol_3 = false, Symbol_4 = false;
  int rot_frame = 0;
  int rot_strR = 0;
  void func(const ClipPtr& closeup);
  void start_fun(const ClipPtr& closeup, const ClipPtr& button);
  void Z_33_rotate_fun(const ClipPtr& closeup);
  void crct_func(const ClipPtr& closeup);
  void try_func(const ClipPtr& closeup);
  void Z_33_final_func(const ClipPtr& closeup);

 private:
  bool* symbol(int s);
  void set_lamp(const ClipPtr& closeup, int s, bool lit);
};

// The rows of room 2's scenes (rooms/room2/scene_rows.cpp): the level plays them, and the
// room's art lays its close-ups' labels out from them.
std::vector<SceneRow> level2_scene_rows();
void add_level2_scenes(Level2& level);

}  // namespace tov
