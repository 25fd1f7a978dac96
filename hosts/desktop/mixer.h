// The desktop's sound mixer, kept free of SDL so it can be tested on its own: named mono clips
// (floats, -1..1) at one sample rate, any number playing at once, summed and clamped into the
// output buffer the audio device asks for. One clip at a time may loop (the room's tone). The owner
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
  // Registers (or replaces) a clip. Voices already playing the old clip finish it.
  void add(const std::string& name, std::vector<float> samples);
  bool has(const std::string& name) const { return clips_.count(name) != 0; }
  // Starts one more voice of the clip; false for an unknown name (nothing plays).
  bool play(const std::string& name);
  // Starts the clip repeating (replacing a loop that plays); false for an unknown name.
  bool loop(const std::string& name);
  void stop_loop();
  void stop_all() { voices_.clear(); }
  size_t voices() const { return voices_.size(); }

  // Writes `frames` mono samples: the sum of every voice, clamped to -1..1. Finished voices
  // are dropped. Silence when nothing plays.
  void mix(float* out, size_t frames);

 private:
  using Clip = std::shared_ptr<const std::vector<float>>;
  struct Voice {
    Clip clip;
    size_t pos = 0;
    bool loops = false;
  };
  int rate_;
  std::map<std::string, Clip> clips_;
  std::vector<Voice> voices_;
};

}  // namespace tov
