// SPDX-License-Identifier: MIT
// A level controller's life: start page, new game and continue, the two clocks, reset, end of
// play and the level-complete page; the saved record; hint, home menu and the connectivity
// guard. Level1, Level2 and Level3 derive from it with their own data and scene scripts.
//
// The room registry makes a controller (make_level in rooms/room.h): it is built, then started
// on the level start page. The shell keeps it (Obj1, Obj2, Obj3...). A controller that is done
// (home menu yes, next level) asks the shell to let it go (LevelPort::leave_level): the shell
// empties its field at once and destroys it on the next tick, never while its own code is
// still running. The runtime and the services outlive every controller.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/LevelScenes.h"

namespace tov {

class LevelBase : public LevelScenes {
 public:
  LevelBase(LevelPort& port, ClipPtr level_clip, const LevelData& data);
  ~LevelBase() override;

  // Construction steps that need the whole object: LOADBTN's frame and CLIP_PROCESS_FUN (which
  // shows the start page). make_level calls it once.
  void start();

  std::shared_ptr<LocalStore> GAME_SO;  // GAME_SO_1 / _2 / _3
  TimerId gid = 0, tInt = 0;            // the score clock and the countdown clock
  bool hasWifi = false, hasMobile = false;

  // ---- lifecycle --------------------------------------------------------------------------
  void CLIP_PROCESS_FUN() override;
  void CLIP_PLAY_FUN();
  void Play_level_Fun();
  void LOADBTN_Fun();
  void INIT_FUN();
  void gametimer();
  void timerFun();
  void GAME_RESET_FUN();
  void REMOVE_LIST() override;
  void FINAL_PAGE_FUN();
  void AGAINBTN_FUN();
  void NextLevelFun();

  // ---- saved record -------------------------------------------------------------------------
  void SAVE_FUN();
  // Loads the store's record when it fits this level; a record that does not is moved aside
  // (the store says why) and nothing changes. True when the record was loaded.
  bool LOAD_FUN();
  // The record SAVE_FUN would write now.
  Json save_record() const;
  // The record's keys of level n in writing order: seventeen for levels 1 and 2, twenty-one
  // for level 3 (rooms/registry.cpp, where the rooms are known).
  static const std::vector<std::string>& record_keys(int level);

  // ---- hint, home menu, connectivity guard ----------------------------------------------------
  void HINT_HOME_FUN() override;
  void HINT_CLICK_FUN();
  void HOME_CLICK_FUN();
  void HOME_NO_FUN();
  void HOME_YES_FUN();
  void INTERNETCHECKFUN();
  void onNetwork_ChangeHandler();
  void isConnectionOn();
  void okBtnFun();

  // The shell's play gate: the clocks count only while it is open.
  bool play_gate_open() const;
  // True once the controller has let itself go.
  bool released() const { return released_; }

 private:
  ClipPtr art(const std::string& name) const;  // a child of the level clip, or null
  void stop_clocks();
  void start_countdown();
  void show_number(const std::string& field, int value);
  void release();

  bool released_ = false;
  bool in_final_page_ = false;
};

}  // namespace tov
