// SPDX-License-Identifier: MIT
// The player's mute switch in front of a host's sound service. While muted nothing reaches the
// service (a loop asked for is remembered and starts when the sound comes back); muting
// silences what plays. Every change is handed to `remember`, so the host keeps it for the next
// start (the settings file, the browser's storage).
//
//   SoundSwitch sound(&sdl_sound, settings.mute, [&](bool on) { save_mute(path, on, report); });
//   sound.set_muted(true);   // silence
#pragma once
#include <functional>
#include <string>

#include "runtime/services/sound.h"

namespace tov {

class SoundSwitch : public SoundService {
 public:
  SoundSwitch(SoundService* inner, bool muted, std::function<void(bool)> remember = {})
      : inner_(inner), muted_(muted), remember_(std::move(remember)) {}

  bool has(const std::string& name) const override { return inner_ && inner_->has(name); }
  void play(const std::string& name) override;
  void stop_all() override;
  void loop(const std::string& name) override;
  void stop_loop() override;
  bool muted() const override { return muted_; }
  void set_muted(bool on) override;

  const std::string& looping() const { return loop_; }  // the loop asked for, "" when none

 private:
  SoundService* inner_;
  bool muted_;
  std::function<void(bool)> remember_;
  std::string loop_;
};

}  // namespace tov
