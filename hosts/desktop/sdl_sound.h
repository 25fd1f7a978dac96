// The desktop's SoundService: the Mixer on an SDL audio device. Sounds are registered by name
// (the game's own are synthesised at start-up); any number play at once; stop_all silences
// every voice; one sound at a time may loop. Without an audio device (CI, a headless X server) it
// runs silently: names stay registered, plays do nothing audible.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "hosts/desktop/mixer.h"
#include "runtime/services/sound.h"

namespace tov {

class SdlSound : public SoundService {
 public:
  // Opens the default output device (SDL's audio subsystem must be initialised, or it is
  // initialised here). One line on stderr when no device can be opened.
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

  bool audible() const { return device_ != 0; }
  // Pauses the device once every voice has finished, so a quiet game plays silence without
  // running the mixer. Call now and then from the main loop.
  void idle();

 private:
  static void callback(void* self, Uint8* stream, int len);

  static constexpr int kRate = 44100;
  Mixer mixer_{kRate};
  SDL_AudioDeviceID device_ = 0;
  bool paused_ = true;
};

}  // namespace tov
