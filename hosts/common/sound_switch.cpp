// SPDX-License-Identifier: MIT
// The mute switch; see sound_switch.h.
#include "hosts/common/sound_switch.h"

namespace tov {

void SoundSwitch::play(const std::string& name) {
  if (inner_ && !muted_) inner_->play(name);
}

void SoundSwitch::stop_all() {
  // Cleared even while muted, so unmuting won't bring the loop back.
  loop_.clear();
  if (inner_) inner_->stop_all();
}

void SoundSwitch::loop(const std::string& name) {
  // An unknown name leaves the earlier loop remembered.
  if (!has(name)) return;
  loop_ = name;
  if (inner_ && !muted_) inner_->loop(name);
}

void SoundSwitch::stop_loop() {
  loop_.clear();
  if (inner_) inner_->stop_loop();
}

void SoundSwitch::set_muted(bool on) {
  // A repeated value neither restarts the loop nor calls remember_.
  if (on == muted_) return;
  muted_ = on;
  if (inner_) {
    // Muting goes straight to inner_: this class's own stop_all() would clear loop_, leaving
    // nothing to resume.
    if (on)
      inner_->stop_all();
    else if (!loop_.empty())
      inner_->loop(loop_);
  }
  if (remember_) remember_(on);
}

}  // namespace tov
