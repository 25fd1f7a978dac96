// SPDX-License-Identifier: MIT
// SDL audio for the desktop host; see sdl_sound.h.
#include "hosts/desktop/sdl_sound.h"

#include <cstdio>

namespace tov {

SdlSound::SdlSound() {
  // 44100 * 50 / 1000 gives fades of 2205 samples.
  mixer_.set_fade(static_cast<size_t>(kRate * kFadeMs / 1000));
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "sound: no audio (%s); the game runs silently\n", SDL_GetError());
    return;
  }
  available_ = true;
}

// The device must be shut before the members go, since the audio thread mixes from mixer_ until
// then.
SdlSound::~SdlSound() { close(); }

// Runs before each sound, so a device that failed to open is tried again at the next one; told_
// keeps the message to one.
bool SdlSound::open() {
  if (device_) return true;
  if (!available_) return false;
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;  // about 12 ms: a button sound follows the tap closely
  want.callback = &SdlSound::callback;
  want.userdata = this;
  SDL_AudioSpec got{};
  // No allowed changes: SDL converts to whatever the hardware wants.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (device_ == 0) {
    if (!told_)
      std::fprintf(stderr, "sound: no audio device (%s); the game runs silently\n",
                   SDL_GetError());
    told_ = true;
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlSound::close() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);  // waits for the audio thread to end
  device_ = 0;
}

// Runs on SDL's audio thread with the device lock already held. The cast and the division rely on
// open() asking for mono floats in native byte order.
void SdlSound::callback(void* self, Uint8* stream, int len) {
  auto* s = static_cast<SdlSound*>(self);
  s->mixer_.mix(reinterpret_cast<float*>(stream), static_cast<size_t>(len) / sizeof(float));
}

void SdlSound::register_sound(const std::string& name, std::vector<float> samples) {
  // locked() stores what the lambda returns, so a void call needs the `, 0` to give it a value.
  locked([&] { return mixer_.add(name, std::move(samples)), 0; });
}

bool SdlSound::has(const std::string& name) const { return mixer_.has(name); }

void SdlSound::play(const std::string& name) {
  // The name is checked first so that an unknown one does not open the device.
  if (!mixer_.has(name) || !open()) return;
  quiet_since_ = -1;
  locked([&] { return mixer_.play(name); });
}

void SdlSound::loop(const std::string& name) {
  if (!mixer_.has(name) || !open()) return;
  quiet_since_ = -1;
  locked([&] { return mixer_.loop(name); });
}

void SdlSound::stop_loop() {
  locked([&] { return mixer_.stop_loop(), 0; });
}

void SdlSound::stop_all() {
  locked([&] { return mixer_.stop_all(), 0; });
}

// quiet_since_ holds the time of the first call that found no voices, or -1. Quiet first seen at
// 5000 closes the device at the first call from 7000 on, unless a sound resets it.
void SdlSound::idle(double now_ms) {
  if (!device_) return;
  bool quiet = locked([&] { return mixer_.voices() == 0; });
  if (!quiet) {
    quiet_since_ = -1;
  } else if (quiet_since_ < 0) {
    quiet_since_ = now_ms;
  } else if (now_ms - quiet_since_ >= kCloseAfterMs) {
    close();
    quiet_since_ = -1;
  }
}

}  // namespace tov
