// The mixer of the desktop host.
#include "hosts/desktop/mixer.h"

#include <algorithm>

namespace tov {

void Mixer::add(const std::string& name, std::vector<float> samples) {
  // Voices hold their own pointer to the old buffer, so swapping the map entry leaves it alive
  // until they end.
  clips_[name] = std::make_shared<const std::vector<float>>(std::move(samples));
}

bool Mixer::play(const std::string& name) {
  auto it = clips_.find(name);
  if (it == clips_.end()) return false;
  if (it->second->empty()) return true;
  if (voices_.size() >= kMaxVoices) {
    // The oldest voice that is not the loop: the room's tone outlives any burst of effects.
    auto old =
        std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loops; });
    voices_.erase(old != voices_.end() ? old : voices_.begin());
  }
  voices_.push_back({it->second, 0, false});
  return true;
}

bool Mixer::loop(const std::string& name) {
  auto it = clips_.find(name);
  if (it == clips_.end()) return false;
  stop_loop();
  // An empty looping voice would hang mix(): n stays 0 and done never advances.
  if (it->second->empty()) return true;
  // The old loop is already gone, so the front is the oldest effect.
  if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
  voices_.push_back({it->second, 0, true});
  return true;
}

void Mixer::stop_loop() {
  std::erase_if(voices_, [](const Voice& v) { return v.loops; });
}

void Mixer::mix(float* out, size_t frames) {
  std::fill(out, out + frames, 0.0f);
  for (auto& v : voices_) {
    const auto& s = *v.clip;
    for (size_t done = 0; done < frames;) {
      // For 256 frames, a 100-sample loop at pos 90 gives 10, 100, 100, then 46 samples.
      size_t n = std::min(frames - done, s.size() - v.pos);
      for (size_t i = 0; i < n; ++i) out[done + i] += s[v.pos + i];
      v.pos += n;
      done += n;
      if (v.pos < s.size()) break;
      if (!v.loops) break;
      v.pos = 0;  // a loop runs on from its first sample
    }
  }
  // Clamped only after the full sum: 0.8 + 0.7 - 0.9 gives 0.6, not 0.1.
  for (size_t i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  // A loop ending exactly with the buffer was already rewound to 0, so it stays.
  std::erase_if(voices_, [](const Voice& v) { return v.pos >= v.clip->size(); });
}

}  // namespace tov
