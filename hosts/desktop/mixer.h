// SPDX-License-Identifier: MIT
// The desktop's sound mixer, kept free of SDL so it can be tested on its own: named mono clips
// (floats, -1..1) at one sample rate, any number playing at once, summed and clamped into the
// output buffer the audio device asks for. One clip at a time may loop (the room's tone). With a
// fade set, the loop swells in as it starts and every stopped voice fades out rather than stopping
// dead, so the room's tone never starts or ends with a step. The owner
// serialises calls (the SDL host holds the audio device lock around play/stop_all; the device calls
// mix() under that same lock).
//
//   Mixer m(44100);
//   m.add("Button", synth_button(44100));   (hosts/common/game_sounds.h)
//   m.play("Button");
//   m.mix(buffer, frames);
#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tov {

class Mixer {
 public:
  // Beyond this many voices the oldest one is dropped: a stuck key repeating a sound must not
  // grow the voice list without bound.
  static constexpr size_t kMaxVoices = 48;

  explicit Mixer(int sample_rate) : rate_(sample_rate) {}

  int sample_rate() const { return rate_; }
  // The length of the fades, in samples (0, the default: none, voices start and stop at once).
  void set_fade(size_t samples) { fade_ = samples; }
  // Registers (or replaces) a clip. Voices already playing the old clip finish it.
  void add(const std::string& name, std::vector<float> samples);
  bool has(const std::string& name) const { return clips_.count(name) != 0; }
  // Starts one more voice of the clip; false for an unknown name (nothing plays).
  bool play(const std::string& name);
  // Starts the clip repeating, fading in (a loop that plays fades out under it); false for an
  // unknown name.
  bool loop(const std::string& name);
  void stop_loop();
  void stop_all();
  // Voices still sounding, those fading out included.
  size_t voices() const { return voices_.size(); }

  // Writes `frames` mono samples: the sum of every voice, clamped to -1..1. Finished voices
  // are dropped. Silence when nothing plays.
  void mix(float* out, size_t frames);

 private:
  using Clip = std::shared_ptr<const std::vector<float>>;
  static constexpr size_t kNotFading = static_cast<size_t>(-1);
  struct Voice {
    Clip clip;
    size_t pos = 0;
    bool loops = false;
    size_t fade_in = 0;              // samples of the swell still to play
    size_t fade_out = kNotFading;    // samples left before the voice is gone
  };
  void fade_out(Voice& v);
  int rate_;
  size_t fade_ = 0;
  std::map<std::string, Clip> clips_;
  std::vector<Voice> voices_;
};

}  // namespace tov
