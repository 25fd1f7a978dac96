// SDL audio for the desktop host; see sdl_sound.h.
#include "hosts/desktop/sdl_sound.h"

#include <cstdio>

namespace tov {

// Plays the mixer's output through an SDL device, whose audio thread calls callback() for each
// buffer. The other methods take the device lock around changes to mixer_, because SDL holds that
// lock while the callback runs. The device opens paused; play() and loop() start it when the name
// is known, and idle() pauses it again once no voice is left. A device_ of 0 means there is no
// output, and the playing and stopping methods then return at once.
SdlSound::SdlSound() {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "sound: no audio (%s); the game runs silently\n", SDL_GetError());
    return;
  }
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
  if (device_ == 0)
    std::fprintf(stderr, "sound: no audio device (%s); the game runs silently\n", SDL_GetError());
}

SdlSound::~SdlSound() {
  // Closing the device ends the callbacks before mixer_, which they use, is destroyed with the
  // other members.
  if (device_) SDL_CloseAudioDevice(device_);
}

void SdlSound::callback(void* self, Uint8* stream, int len) {
  auto* s = static_cast<SdlSound*>(self);
  // SDL gives the length in bytes, while the mixer counts samples: 2048 bytes of mono float are
  // 512 samples.
  s->mixer_.mix(reinterpret_cast<float*>(stream), static_cast<size_t>(len) / sizeof(float));
}

void SdlSound::register_sound(const std::string& name, std::vector<float> samples) {
  // Without a device there is no callback to guard against, but the sound is still added so that
  // has() can answer for it.
  if (device_) SDL_LockAudioDevice(device_);
  mixer_.add(name, std::move(samples));
  if (device_) SDL_UnlockAudioDevice(device_);
}

bool SdlSound::has(const std::string& name) const { return mixer_.has(name); }

void SdlSound::play(const std::string& name) {
  if (!device_) return;
  SDL_LockAudioDevice(device_);
  bool known = mixer_.play(name);
  SDL_UnlockAudioDevice(device_);
  // The device starts only after the mixer has taken the sound, so the first buffer can already
  // hold it. An unknown name leaves a paused device paused.
  if (known && paused_) {
    SDL_PauseAudioDevice(device_, 0);
    paused_ = false;
  }
}

void SdlSound::loop(const std::string& name) {
  if (!device_) return;
  SDL_LockAudioDevice(device_);
  bool known = mixer_.loop(name);
  SDL_UnlockAudioDevice(device_);
  if (known && paused_) {
    SDL_PauseAudioDevice(device_, 0);
    paused_ = false;
  }
}

void SdlSound::stop_loop() {
  if (!device_) return;
  SDL_LockAudioDevice(device_);
  mixer_.stop_loop();
  SDL_UnlockAudioDevice(device_);
}

void SdlSound::stop_all() {
  if (!device_) return;
  SDL_LockAudioDevice(device_);
  mixer_.stop_all();
  SDL_UnlockAudioDevice(device_);
}

void SdlSound::idle() {
  if (!device_ || paused_) return;
  SDL_LockAudioDevice(device_);
  bool quiet = mixer_.voices() == 0;
  SDL_UnlockAudioDevice(device_);
  if (quiet) {
    SDL_PauseAudioDevice(device_, 1);
    paused_ = true;
  }
}

}  // namespace tov
