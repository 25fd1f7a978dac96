// SPDX-License-Identifier: MIT
// What a level asks of the shell, and all it may ask: the shell implements this port and hands
// it to every controller it makes. The engine and the rooms know the shell only through it: no
// shell header, no shell flag written from below.
//
//   port.play_sound("Button");
//   if (port.play_gate_open()) ...          // the clocks count
//   port.leave_level(*this);                // home menu yes, next level: the shell lets go
#pragma once
#include <cstdint>
#include <string>

#include "runtime/node.h"
#include "runtime/runtime.h"
#include "runtime/services/services.h"

namespace tov {

class LevelBase;

class LevelPort {
 public:
  virtual ~LevelPort() = default;

  // ---- what every level uses ------------------------------------------------------------------
  virtual Runtime& level_runtime() = 0;
  virtual const Services& level_services() const = 0;
  // A named sound; all sounds stopped (the room's tone included).
  virtual void play_sound(const std::string& name) = 0;
  virtual void stop_sounds() = 0;
  // The app-wide input lock (Main_DisabledFunc), and how many times it has been switched on
  // (a holder lets go only if nobody has switched it on since it did).
  virtual void lock_input() = 0;
  virtual uint64_t input_lock_takes() const = 0;
  // A rate button: plays "Button" on tap.
  virtual void rate_button(const ClipPtr& button) = 0;
  virtual void quit() = 0;

  // ---- play and its gate ------------------------------------------------------------------------
  // Whether the clocks count: play started, and neither hint, home menu, deactivation nor the
  // offline pause holds it.
  virtual bool play_gate_open() const = 0;
  virtual void set_playing(bool playing) = 0;  // GAME_STARTED
  virtual bool home_menu_open() const = 0;     // HOME_PRESSED
  virtual void set_home_menu(bool open) = 0;
  // The hint button: the walkthrough link of the live level opens.
  virtual void show_hint() = 0;
  // The connectivity guard: whether play is paused for want of a network, pause it, and end the
  // pause (a fresh banner follows).
  virtual bool offline_paused() const = 0;
  virtual void pause_offline() = 0;
  virtual void end_offline_pause() = 0;

  // ---- the way out --------------------------------------------------------------------------------
  // The exit door opened (the ad break and the level-complete page follow), or a new game began.
  virtual void set_exit_door_open(bool open) = 0;  // LevelCompletbg
  // The ad break clip and its inner clip (null when the game screen has none).
  virtual ClipPtr ad_break_clip() const = 0;
  virtual ClipPtr ad_break_inner() const = 0;
  // A new game was set up (an interstitial is loaded for the next break); the level-complete page
  // shows (the break is over).
  virtual void level_reset() = 0;
  virtual void complete_page_shown() = 0;
  // The controller is done (home menu yes, next level): the shell empties its field and destroys
  // it once the code now running has returned. Then to the level select, or on to the next level.
  virtual void leave_level(LevelBase& level) = 0;
  virtual void go_home() = 0;
  virtual void next_level() = 0;
};

}  // namespace tov
