// SPDX-License-Identifier: MIT
// The sound the shell keeps going on its own, checked once per frame: the room's quiet tone,
// which loops while a level is played and falls silent whenever play stops (the home menu, the
// hint, the exit dialog, deactivation, the offline pause, the exit door and the level's end),
// and the level-select screen's speaker switch `soundBtn` (frame 1 sound on, frame 2 muted),
// which also follows a host's own mute key.
#pragma once
#include <memory>
#include <string>

#include "runtime/node.h"
#include "runtime/lifetime.h"
#include "runtime/runtime.h"

namespace tov {

class MainClass;

class RoomSound {
 public:
  explicit RoomSound(MainClass& shell);
  ~RoomSound();
  RoomSound(const RoomSound&) = delete;
  RoomSound& operator=(const RoomSound&) = delete;

  // Every sound was stopped: the tone starts again when play next runs.
  void stopped() { tone_.clear(); }
  // Whether the room's tone should sound now.
  bool play_runs() const;

 private:
  void frame();
  void speaker_switch();

  MainClass& shell_;
  CallbackId callback_ = 0;
  std::string tone_;           // the tone started and not stopped since
  std::weak_ptr<Clip> armed_;  // the speaker switch instance whose tap is attached
  Lifetime lifetime_;
};

}  // namespace tov
