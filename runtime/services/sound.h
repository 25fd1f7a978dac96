// SPDX-License-Identifier: MIT
// Named sounds: the game plays a sound asset by the name it was registered under, any number at
// once, and can stop every sound that plays (timeline sounds and the looping one included).
// One sound at a time may loop (the room's quiet tone while play runs); stop_all() ends it too.
// A muted service plays nothing; muting silences what plays.
#pragma once
#include <string>

namespace tov {

class SoundService {
 public:
  virtual ~SoundService() = default;
  virtual bool has(const std::string& name) const = 0;
  virtual void play(const std::string& name) = 0;  // unknown names do nothing
  virtual void stop_all() = 0;
  // Starts `name` repeating until stop_loop() or stop_all(); it replaces a loop that plays.
  // Unknown names do nothing. Services without loops ignore both.
  virtual void loop(const std::string& name) { (void)name; }
  virtual void stop_loop() {}
  // The player's mute switch. Services that cannot be muted report false and ignore it.
  virtual bool muted() const { return false; }
  virtual void set_muted(bool on) { (void)on; }
};

}  // namespace tov
