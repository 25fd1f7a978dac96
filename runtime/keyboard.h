// SPDX-License-Identifier: MIT
// Play by keyboard: a focus ring over every tappable thing of the current view, moved in reading
// order, and keys that tap, turn and step back, for the desktop window, the browser and input
// scripts alike. What is tappable is found by the game's own hit testing: a clip that listens
// for taps or presses and that a finger at some point of it would reach first. Nothing here
// knows the game; the few art names it needs (the arrows, the drop areas) are passed in.
//
//   Keyboard kb(rt);
//   kb.act(Keyboard::Action::Tab);    // focus the first tappable thing
//   kb.act(Keyboard::Action::Enter);  // tap it: press now, release on the next frame
//   while (kb.busy()) rt.tick();
//
// A clip that only listens for presses (an item in the bar) is picked up by Enter; Tab then
// also visits the drop areas, and Enter on one drags the item there (Enter on the item itself
// taps it in place; Escape puts it down).
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace tov {

struct KeyTarget {
  ClipPtr clip;       // what answers (null for a drop area that is not a clip)
  NodePtr node;       // the node the ring goes round
  Point at;           // where a finger reaches it first
  bool drop = false;  // a drop area, focusable while an item is carried
  bool picks_up = false;  // listens for presses only: Enter carries it
};

class Keyboard {
 public:
  struct Names {
    std::string left = "LeftBtn", right = "RightBtn", down = "DownBtn";
    std::string drop = "hitMc";
  };
  enum class Action { Tab, ShiftTab, Enter, Left, Right, Down, Escape };

  explicit Keyboard(Runtime& rt);
  Keyboard(Runtime& rt, Names names);
  ~Keyboard();
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  // False when the key had nothing to act on.
  bool act(Action a);
  // The tappable things of the view in reading order (top to bottom, then left to right); the
  // drop areas too while an item is carried.
  std::vector<KeyTarget> targets() const;
  // The tappable clip a finger at this stage point reaches first (null: none).
  ClipPtr answering_at(Point p) const;
  NodePtr focused() const { return focus_.lock(); }
  // The focused thing's name as name_of gives it ("" when nothing has the focus).
  std::string focused_name() const;
  bool carrying() const { return static_cast<bool>(carried_.lock()); }
  bool busy() const { return !steps_.empty(); }
  // The reveal: every tappable thing of the view outlined with its name, until it is switched
  // off; it changes nothing else. Holding Space switches it on; so does a finger held still for
  // half a second on a part of the screen that answers nothing, until it lifts.
  void set_reveal(bool on);
  bool revealing() const { return static_cast<bool>(reveal_); }
  // What the reveal's tags and the focus call a clip ("" for its instance name); the game names
  // its things.
  std::function<std::string(const Clip&)> name_of;
  // Told of each change of focus with the focused thing's name.
  std::function<void(const std::string&)> on_focus;

 private:
  std::string name(const KeyTarget& t) const;
  int index_of(const std::vector<KeyTarget>& ts, const NodePtr& n) const;
  void focus(const KeyTarget& t);
  void tap(Point p);
  void drag(Point from, Point to);
  void update_ring();
  void step();
  void keep_ticking();
  bool focus_shown() const;
  void watch_hold();

  Runtime& rt_;
  Names names_;
  std::weak_ptr<Node> focus_;
  std::vector<std::weak_ptr<Node>> focus_chain_;
  std::weak_ptr<Clip> carried_;
  Point carried_at_;
  std::deque<std::function<void()>> steps_;
  ClipPtr ring_;
  CallbackId frame_cb_ = 0, busy_cb_ = 0;
  ClipPtr reveal_;
  bool reveal_by_hold_ = false;
  double held_since_ = -1;
};

}  // namespace tov
