// Level 3, the green conservatory: four walls, 24 zoom scenes, 22 items (four on the walls),
// two window views. Its constants and tables are level3_data(); its scene rows and the few
// scripts only this room has are in Level3Scenes.cpp.
#pragma once
#include "packages/LevelBase.h"

namespace tov {

// The constants and initial tables of level 3 (the room's design, transcribed positionally).
const LevelData& level3_data();

class Level3 : public LevelBase {
 public:
  Level3(MainClass& shell, ClipPtr level_clip);  // on MainGameMc3

  // In Level3Scenes.cpp.
  void window_view_setup(int w, const ClipPtr& view) override;  // IN_WIN_1_FUN, IN_WIN_2_FUN
  void scene_group_extra(int view) override;  // view "a3" ends with the fan's reaction

  // The glow sequence of scene 18: arming its buttons c1..c3 on the puzzle view, a tap, and the
  // end of a glow.
  void arm_glow(const ClipPtr& closeup);
  void NUM_CHANGE_FUN_Z_18(const ClipPtr& closeup, const ClipPtr& button);
  void Z_18_RemGlowFun(const ClipPtr& closeup);
  int Z_18_Count = 0, Z_18_CheckCount = 0;

  // The fan on wall "a3": plays once after scene 18 is solved and then holds item 18.
  void FanMcFun();
  ClipPtr FanMcCLIP;

  // Scene 24's closed look turns the colour board ColourMc on wall "a4".
  void colour_board();
};

// The rows of room 3's scenes (packages/Level3Scenes.cpp).
void add_level3_scenes(Level3& level);

}  // namespace tov
