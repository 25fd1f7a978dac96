// SPDX-License-Identifier: MIT
// The desktop's SoundService: the Mixer on an SDL audio device. Sounds are registered by name
// (the game's own are synthesised at start-up); any number play at once; stop_all fades every
// voice out; one sound at a time may loop, swelling in and fading out over 50 ms.
//
// The device is open only while something plays: it opens at the first sound and closes once
// every voice has been quiet for a while (idle() judges that), so a muted, silent or minimised
// game has no audio thread waking it. Without an audio device (CI, a headless X server) it
// runs silently: names stay registered, plays do nothing audible.
//
//   SdlSound sound;
//   sound.register_sound("Button", samples);
//   sound.play("Button");
//   every frame: sound.idle(now_ms);
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "hosts/desktop/mixer.h"
#include "runtime/services/sound.h"

namespace tov {

class SdlSound : public SoundService {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kFadeMs = 50;
  // How long the device stays open with nothing playing: taps close together do not reopen it.
  static constexpr double kCloseAfterMs = 2000;

  // Initialises SDL's audio subsystem (if need be); the device itself opens at the first sound.
  // One line on stderr when there is no audio at all.
  SdlSound();
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  void register_sound(const std::string& name, std::vector<float> samples);
  bool has(const std::string& name) const override;
  void play(const std::string& name) override;
  void stop_all() override;
  void loop(const std::string& name) override;
  void stop_loop() override;

  bool audible() const { return available_; }
  bool device_open() const { return device_ != 0; }
  // Closes the device once every voice has been finished for kCloseAfterMs (on the clock of
  // `now_ms`). Call it every frame from the main loop.
  void idle(double now_ms);

 private:
  static void callback(void* self, Uint8* stream, int len);
  bool open();
  void close();
  // Runs `f` on the mixer under the device's lock (no lock needed while the device is closed).
  template <class F>
  auto locked(F&& f) {
    if (device_) SDL_LockAudioDevice(device_);
    auto r = f();
    if (device_) SDL_UnlockAudioDevice(device_);
    return r;
  }

  Mixer mixer_{kRate};
  SDL_AudioDeviceID device_ = 0;
  bool available_ = false, told_ = false;
  double quiet_since_ = -1;
};

}  // namespace tov
