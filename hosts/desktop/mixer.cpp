// The mixer and the synthesised sounds of the desktop host.
#include "hosts/desktop/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tov {

void Mixer::add(const std::string& name, std::vector<float> samples) {
  clips_[name] = std::make_shared<const std::vector<float>>(std::move(samples));
}

bool Mixer::play(const std::string& name) {
  auto it = clips_.find(name);
  if (it == clips_.end()) return false;
  if (it->second->empty()) return true;
  if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
  voices_.push_back({it->second, 0});
  return true;
}

void Mixer::mix(float* out, size_t frames) {
  std::fill(out, out + frames, 0.0f);
  for (auto& v : voices_) {
    const auto& s = *v.clip;
    size_t n = std::min(frames, s.size() - v.pos);
    for (size_t i = 0; i < n; ++i) out[i] += s[v.pos + i];
    v.pos += n;
  }
  for (size_t i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  std::erase_if(voices_, [](const Voice& v) { return v.pos >= v.clip->size(); });
}

namespace {

constexpr double kTau = 6.283185307179586;

size_t samples_for(int rate, double seconds) {
  return static_cast<size_t>(std::max(0.0, seconds) * std::max(rate, 1));
}

// A fixed-seed noise source, so the sounds are the same on every start.
struct Noise {
  uint32_t state = 0x2545f491u;
  float next() {
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// Attack then exponential decay, with a short fade at the very end so the clip ends on zero.
double envelope(double t, double length, double attack, double decay) {
  if (t < attack) return t / attack;
  double e = std::exp(-(t - attack) / decay);
  double tail = std::min(1.0, (length - t) / 0.004);
  return e * std::max(0.0, tail);
}

}  // namespace

std::vector<float> synth_button(int rate) {
  const double len = 0.09;
  std::vector<float> s(samples_for(rate, len));
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double f = 1320 - 500 * (t / len);  // a small downward chirp reads as a press
    phase += kTau * f / rate;
    s[i] = static_cast<float>(0.45 * envelope(t, len, 0.003, 0.025) *
                              (std::sin(phase) + 0.25 * std::sin(2 * phase)));
  }
  return s;
}

std::vector<float> synth_click(int rate) {
  const double len = 0.035;
  std::vector<float> s(samples_for(rate, len));
  Noise n;
  float prev = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    float x = n.next();
    float high = x - prev;  // a first difference keeps only the bright part of the noise
    prev = x;
    s[i] = static_cast<float>(0.5 * envelope(t, len, 0.001, 0.006) * high +
                              0.2 * envelope(t, len, 0.001, 0.01) * std::sin(kTau * 2400 * t));
  }
  return s;
}

std::vector<float> synth_door(int rate) {
  const double len = 0.7;
  std::vector<float> s(samples_for(rate, len));
  Noise n;
  double phase = 0, lp = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double f = 95 + 35 * std::sin(kTau * 2.3 * t) + 20 * t;  // a wobbling creak
    phase += f / rate;
    double saw = 2 * (phase - std::floor(phase)) - 1;
    lp += 0.08 * (n.next() - lp);
    double swell = std::sin(3.14159265 * t / len);
    double tail = std::min(1.0, (len - t) / 0.01);
    s[i] = static_cast<float>(0.35 * swell * tail * (0.7 * saw + 0.6 * lp));
  }
  return s;
}

std::vector<float> synth_drawer(int rate) {
  const double len = 0.4;
  std::vector<float> s(samples_for(rate, len));
  Noise n;
  double lp1 = 0, lp2 = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    lp1 += 0.12 * (n.next() - lp1);
    lp2 += 0.12 * (lp1 - lp2);
    double shape = std::sin(3.14159265 * t / len);
    double rumble = 0.3 * std::sin(kTau * 70 * t);
    double tail = std::min(1.0, (len - t) / 0.01);
    s[i] = static_cast<float>(0.9 * shape * tail * (1.6 * lp2 + rumble * 0.4));
  }
  return s;
}

std::vector<float> synth_success(int rate) {
  const double note = 0.12, len = note * 3 + 0.45;
  const double freqs[4] = {523.25, 659.25, 783.99, 1046.5};
  std::vector<float> s(samples_for(rate, len));
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double v = 0;
    for (int k = 0; k < 4; ++k) {
      double start = k * note;
      if (t < start) continue;
      double local = t - start;
      double tone = std::sin(kTau * freqs[k] * local) + 0.3 * std::sin(kTau * 2 * freqs[k] * local);
      v += 0.22 * envelope(local, len - start, 0.005, k == 3 ? 0.18 : 0.09) * tone;
    }
    s[i] = static_cast<float>(v);
  }
  return s;
}

std::vector<float> synth_unlock(int rate) {
  const double len = 0.3, second = 0.13;
  std::vector<float> s(samples_for(rate, len));
  Noise n;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double v = 0;
    for (double start : {0.0, second}) {
      if (t < start) continue;
      double local = t - start;
      double e = envelope(local, len - start, 0.001, 0.02);
      v += e * (0.3 * n.next() + 0.35 * std::sin(kTau * 1850 * local) +
                0.2 * std::sin(kTau * 2770 * local));
    }
    s[i] = static_cast<float>(0.8 * v);
  }
  return s;
}

std::map<std::string, std::vector<float>> synth_game_sounds(int rate) {
  return {{"Button", synth_button(rate)},   {"click", synth_click(rate)},
          {"door", synth_door(rate)},       {"drawer", synth_drawer(rate)},
          {"success", synth_success(rate)}, {"unlock", synth_unlock(rate)}};
}

}  // namespace tov
