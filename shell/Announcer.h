// SPDX-License-Identifier: MIT
// What a screen reader is told, worked out once for every host: the shell looks at the game once
// per frame and says what changed, in the game's own words. Screens (loading, title, how to
// play, the level select, a room's start page, its play page, its level-complete page and
// score), each wall turned to, each close-up (by its title) and the inspection window, each
// pickup (by the item's name), each solve, and every dialog and pop-up (the exit dialog, the
// home menu, the unlock prompt, the offline pop-up) by its own texts. While an advert covers the
// game only the advert is told; what lies under it is told again once it goes.
//
//   game.set_announce([](const std::string& text) { live_region(text); });
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace tov {

class MainClass;

class Announcer {
 public:
  explicit Announcer(MainClass& shell);
  ~Announcer();
  Announcer(const Announcer&) = delete;
  Announcer& operator=(const Announcer&) = delete;

  // Says `text` now (the keyboard focus, a solve); the same text twice in a row is said once.
  void say(const std::string& text);
  std::function<void(const std::string&)> on_say;
  // A puzzle was solved: said each time, even twice in a row.
  void solved();

 private:
  void frame();

  MainClass& shell_;
  CallbackId callback_ = 0;
  std::string last_said_;
  // What was last told of each part of the screen: an advert, a dialog, the screen, the
  // view, the close-up or window.
  std::string cover_, dialog_, screen_, view_, closeup_;
  std::vector<int> bar_;  // the items in the bar, newest first
  bool bar_known_ = false;
};

}  // namespace tov
