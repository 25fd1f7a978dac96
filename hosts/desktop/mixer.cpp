// SPDX-License-Identifier: MIT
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
  if (it->second->empty()) return true;
  if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
  voices_.push_back({it->second, 0, true, fade_});
  return true;
}

// The fade-out starts from the level the voice has, so a loop stopped while it swells in does
// not jump up first.
void Mixer::fade_out(Voice& v) {
  if (v.fade_out != kNotFading) return;
  v.fade_out = fade_ - v.fade_in;
  v.fade_in = 0;
}

void Mixer::stop_loop() {
  for (Voice& v : voices_)
    if (v.loops) fade_out(v);
  std::erase_if(voices_, [](const Voice& v) { return v.fade_out == 0; });
}

void Mixer::stop_all() {
  for (Voice& v : voices_) fade_out(v);
  std::erase_if(voices_, [](const Voice& v) { return v.fade_out == 0; });
}

void Mixer::mix(float* out, size_t frames) {
  std::fill(out, out + frames, 0.0f);
  const double fade = static_cast<double>(std::max<size_t>(fade_, 1));
  for (auto& v : voices_) {
    const auto& s = *v.clip;
    for (size_t i = 0; i < frames; ++i) {
      if (v.pos >= s.size()) {
        if (!v.loops) break;
        v.pos = 0;  // a loop runs on from its first sample
      }
      if (v.fade_out == 0) break;
      double gain = 1;
      if (v.fade_in > 0) gain = 1 - static_cast<double>(v.fade_in--) / fade;
      if (v.fade_out != kNotFading) gain *= static_cast<double>(--v.fade_out) / fade;
      out[i] += static_cast<float>(s[v.pos++] * gain);
    }
  }
  for (size_t i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  std::erase_if(voices_, [](const Voice& v) {
    return v.fade_out == 0 || (!v.loops && v.pos >= v.clip->size());
  });
}

}  // namespace tov
