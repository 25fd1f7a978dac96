// SPDX-License-Identifier: MIT
// The app around the game: activation, deactivation and device keys arrive as events; the game
// can ask to keep the screen awake and to quit. Hosts fire the events; the game subscribes.
#pragma once
#include <functional>
#include <vector>

namespace tov {

enum class Key { Back, Menu, Search };

struct KeyEvent {
  Key key = Key::Back;
  bool default_prevented = false;
  void prevent_default() { default_prevented = true; }
};

class App {
 public:
  virtual ~App() = default;
  virtual void quit() = 0;
  virtual bool quit_requested() const = 0;
  virtual void keep_awake(bool on) = 0;

  void on_activate(std::function<void()> fn) { activate_.push_back(std::move(fn)); }
  void on_deactivate(std::function<void()> fn) { deactivate_.push_back(std::move(fn)); }
  void on_key(std::function<void(KeyEvent&)> fn) { keys_.push_back(std::move(fn)); }
  void clear_listeners() { activate_.clear(), deactivate_.clear(), keys_.clear(); }

  // Called by the host.
  void fire_activate() {
    for (auto& f : std::vector(activate_)) f();
  }
  void fire_deactivate() {
    for (auto& f : std::vector(deactivate_)) f();
  }
  // Returns the event after every listener saw it; the host runs the default action (the back
  // key quits) unless it was prevented.
  KeyEvent fire_key(Key k) {
    KeyEvent ev{k, false};
    for (auto& f : std::vector(keys_)) f(ev);
    return ev;
  }

 private:
  std::vector<std::function<void()>> activate_, deactivate_;
  std::vector<std::function<void(KeyEvent&)>> keys_;
};

}  // namespace tov
