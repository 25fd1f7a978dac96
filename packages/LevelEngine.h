// The operations every level shares, driven by the level's tables: turning between walls, zoom
// scenes, the inventory bar, pickups, drag and drop with the item rules, the inspection window,
// the scene-script shapes and the recurring puzzles. A level controller derives from this and
// supplies its data and its one-off scene scripts.
#pragma once
#include "packages/LevelState.h"
#include "runtime/runtime.h"

namespace tov {

class MainClass;

class LevelEngine : public LevelState {
 public:
  LevelEngine(MainClass& shell, ClipPtr level_clip, const LevelData& data);
  virtual ~LevelEngine() = default;

  MainClass& shell;
  Runtime& rt;
  const LevelData& data;

  // Hooks the lifecycle supplies.
  virtual void CLIP_PROCESS_FUN() = 0;
  virtual void REMOVE_LIST() = 0;

  // Input lock (the shell's one app-wide lock).
  void DisabledFunc();
  void EnabledFunc();

  // Room views and navigation.
  void BTN_PROCESS_FUN();
  void BTN_VISIBLE_FUN();
  void CLIP_1_FUN();
  void CLIP_2_FUN();
  void CLIP_3_FUN();
  void CLIP_4_FUN();

  // Inventory bar and item use.
  void OBJ_ARRANGE_FUN();
  void OBJECT_INIT_FUN();
  void OBJECT_PROC_FUN();
  void SCROLL_FUN();
  void OBJECT_DRAG_FUN();

  // Inspection window.
  void IN_WIN_PAN_FUN();

  // Completion marks.
  void ZOOM_CHECK_FUN(int n);
};

}  // namespace tov
