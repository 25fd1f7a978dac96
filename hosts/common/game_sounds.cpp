// SPDX-License-Identifier: MIT
// The synthesised sounds of every host; see game_sounds.h.
#include "hosts/common/game_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tov {
namespace {

constexpr double kTau = 6.283185307179586;
constexpr double kPi = kTau / 2;

size_t samples_for(int rate, double seconds) {
  return static_cast<size_t>(std::max(0.0, seconds) * std::max(rate, 1));
}

// A fixed-seed noise source, so the sounds are the same on every start.
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed = 0x2545f491u) : state(seed) {}
  float next() {
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// A one-pole low-pass: `k` near 0 keeps only the lows, near 1 lets everything through.
struct LowPass {
  double k, y = 0;
  double operator()(double x) { return y += k * (x - y); }
};

// Attack then exponential decay, with a short fade at the very end so the clip ends on zero.
double envelope(double t, double length, double attack, double decay) {
  if (t < attack) return t / attack;
  double e = std::exp(-(t - attack) / decay);
  double tail = std::min(1.0, (length - t) / 0.004);
  return e * std::max(0.0, tail);
}

template <class F>
std::vector<float> render(int rate, double seconds, F&& f) {
  std::vector<float> s(samples_for(rate, seconds));
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(f(static_cast<double>(i) / rate));
  return s;
}

void scale_to_peak(std::vector<float>& s, float level) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  if (peak <= 0) return;
  for (float& v : s) v *= level / peak;
}

// A glide from f0 to f1 over `len` (exponential, as the ear hears pitch), integrated to a phase.
struct Glide {
  double f0, f1, len, rate, phase = 0;
  double operator()(double t) {
    double f = f0 * std::pow(f1 / f0, std::min(1.0, t / len));
    phase += kTau * f / rate;
    return phase;
  }
};

// One row per sound: its name, how it is made and the peak it is scaled to.
struct SoundRow {
  const char* name;
  std::vector<float> (*make)(int rate);
  float peak;
};

// clang-format off
const SoundRow kSounds[] = {
    {"Button",       synth_button,        0.50f},
    {"Pickup",       synth_pickup,        0.31f},
    {"DropAccepted", synth_drop_accepted, 0.32f},
    {"DropReturned", synth_drop_returned, 0.28f},
    {"Solved",       synth_solved,        0.32f},
    {"Wrong",        synth_wrong,         0.23f},
    {"Open",         synth_open,          0.45f},
    {"Door",         synth_door,          0.29f},
    {"PageTurn",     synth_page_turn,     0.40f},
    {"Tick",         synth_tick,          0.30f},
    {"ZoomIn",       synth_zoom_in,       0.24f},
};
// clang-format on

}  // namespace

const std::vector<std::string>& game_sound_names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const SoundRow& r : kSounds) v.push_back(r.name);
    for (const Room& room : game_rooms()) v.push_back(room.tone);
    return v;
  }();
  return names;
}

std::string room_tone_name(int level) { return "RoomTone" + std::to_string(level); }

float sound_peak_level(const std::string& name) {
  for (const SoundRow& r : kSounds)
    if (name == r.name) return r.peak;
  for (const Room& room : game_rooms())
    if (name == room.tone) return room.tone_sound.peak;
  return 0;
}

std::map<std::string, std::vector<float>> synth_game_sounds(int rate) {
  std::map<std::string, std::vector<float>> out;
  for (const SoundRow& r : kSounds) {
    std::vector<float> s = r.make(rate);
    scale_to_peak(s, r.peak);
    out[r.name] = std::move(s);
  }
  for (const Room& room : game_rooms()) {
    std::vector<float> s = synth_room_tone(room.tone_sound, room.number, rate);
    scale_to_peak(s, room.tone_sound.peak);
    out[room.tone] = std::move(s);
  }
  return out;
}

std::vector<float> synth_button(int rate) {
  const double len = 0.09;
  Glide g{1320, 880, len, static_cast<double>(rate)};  // a small downward chirp reads as a press
  return render(rate, len, [&](double t) {
    double p = g(t);
    return envelope(t, len, 0.003, 0.025) * (std::sin(p) + 0.25 * std::sin(2 * p));
  });
}

std::vector<float> synth_pickup(int rate) {
  // A quick rising "bloop": the item leaves the room for the bar.
  const double len = 0.16;
  Glide g{620, 1240, 0.1, static_cast<double>(rate)};
  return render(rate, len, [&](double t) {
    double p = g(t);
    return envelope(t, len, 0.006, 0.045) * (std::sin(p) + 0.15 * std::sin(2 * p));
  });
}

std::vector<float> synth_drop_accepted(int rate) {
  // A wooden knock as the item seats, and a small bright ping over it (the knock's body sits
  // where a laptop's speakers still give it).
  const double len = 0.24;
  Glide knock{420, 260, 0.06, static_cast<double>(rate)};
  Noise n(0x1234567u);
  LowPass lp{0.25};
  return render(rate, len, [&](double t) {
    double body = envelope(t, len, 0.002, 0.05) * std::sin(knock(t));
    double tap = envelope(t, len, 0.0005, 0.004) * lp(n.next());
    double ping =
        t < 0.03 ? 0
                 : envelope(t - 0.03, len - 0.03, 0.003, 0.05) * std::sin(kTau * 1320 * (t - 0.03));
    return body + 0.8 * tap + 0.35 * ping;
  });
}

namespace {

// A swish: a gliding tone under a swell of noise, filtered to a band (`hp` 0: no low cut).
struct Whoosh {
  double len, f0, f1;
  uint32_t seed;
  double lp, hp, tone, third, noise;
};

std::vector<float> whoosh(int rate, const Whoosh& w) {
  Glide g{w.f0, w.f1, w.len, static_cast<double>(rate)};
  Noise n(w.seed);
  LowPass a{w.lp}, b{w.lp}, lows{w.hp};
  return render(rate, w.len, [&](double t) {
    double swell = std::sin(kPi * t / w.len);
    double p = g(t);
    double x = b(a(n.next()));
    double band = w.hp > 0 ? x - lows(x) : x;
    return swell * swell * (w.tone * (std::sin(p) + w.third * std::sin(3 * p)) + w.noise * band);
  });
}

}  // namespace

std::vector<float> synth_drop_returned(int rate) {
  // A soft falling whoosh: the item slides back to its place in the bar.
  return whoosh(rate, {0.28, 520, 240, 0x0badf00du, 0.08, 0, 0.6, 0.2, 2.5});
}

std::vector<float> synth_solved(int rate) {
  // A rising four-note arpeggio, the last note ringing.
  const double note = 0.12, len = note * 3 + 0.45;
  const double freqs[4] = {523.25, 659.25, 783.99, 1046.5};
  return render(rate, len, [&](double t) {
    double v = 0;
    for (int k = 0; k < 4; ++k) {
      double start = k * note;
      if (t < start) continue;
      double local = t - start;
      double tone = std::sin(kTau * freqs[k] * local) + 0.3 * std::sin(kTau * 2 * freqs[k] * local);
      v += envelope(local, len - start, 0.005, k == 3 ? 0.18 : 0.09) * tone;
    }
    return v;
  });
}

std::vector<float> synth_wrong(int rate) {
  // Two soft buzzing notes going down: not this.
  const double note = 0.16, len = 2 * note + 0.06;
  return render(rate, len, [&](double t) {
    double v = 0;
    for (int k = 0; k < 2; ++k) {
      double start = k * note;
      if (t < start) continue;
      double local = t - start, f = k == 0 ? 466.16 : 349.23;
      double x = kTau * f * local;
      double buzz = std::sin(x) + 0.33 * std::sin(3 * x) + 0.2 * std::sin(5 * x);
      v += envelope(local, len - start, 0.008, 0.07) * buzz;
    }
    return v;
  });
}

std::vector<float> synth_open(int rate) {
  // A small clack as it comes free, then a wooden slide of filtered noise.
  const double len = 0.42;
  Noise n(0x5eed1234u);
  LowPass a{0.25}, b{0.25}, rumble{0.03};
  return render(rate, len, [&](double t) {
    double clack = envelope(t, len, 0.0008, 0.012) *
                   (0.6 * n.next() + std::sin(kTau * 1850 * t) + 0.5 * std::sin(kTau * 2770 * t));
    double slide_t = std::max(0.0, t - 0.03);
    double shape = std::sin(kPi * std::min(1.0, slide_t / (len - 0.03)));
    double x = b(a(n.next()));
    double slide = shape * (1.6 * (x - rumble(x)) + 0.12 * std::sin(kTau * 280 * t));
    double tail = std::min(1.0, (len - t) / 0.01);
    return tail * (0.45 * clack + 1.2 * slide);
  });
}

std::vector<float> synth_door(int rate) {
  // A creak that wobbles, swells and fades as the door swings open.
  const double len = 0.7;
  Noise n;
  LowPass lp{0.15}, lows{0.03};
  double phase = 0;
  return render(rate, len, [&](double t) {
    double f = 330 + 80 * std::sin(kTau * 2.3 * t) + 50 * t;
    phase += f / rate;
    double saw = 2 * (phase - std::floor(phase)) - 1;
    double swell = std::sin(kPi * t / len);
    double tail = std::min(1.0, (len - t) / 0.01);
    double grain = lp(n.next());
    return swell * tail * (0.7 * saw + 0.6 * (grain - lows(grain)));
  });
}

std::vector<float> synth_page_turn(int rate) {
  // A paper flick: noise in the band of a page's rustle (about 1 to 5 kHz, where small
  // speakers play it) whose colour sweeps down as the page settles.
  const double len = 0.14;
  Noise n(0xfeedbeefu);
  LowPass lp{0.4}, lp2{0.4}, lows{0.1};
  return render(rate, len, [&](double t) {
    lp.k = lp2.k = 0.4 - 1.6 * t;  // from bright to dull over the flick
    double x = lp2(lp(n.next()));
    return envelope(t, len, 0.012, 0.035) * (x - lows(x));
  });
}

std::vector<float> synth_tick(int rate) {
  // A small wooden tick, a dial's detent or a switch's snap: a knock and a brighter click.
  const double len = 0.06;
  Noise n(0x71c4u);
  LowPass lp{0.3}, lows{0.05};
  return render(rate, len, [&](double t) {
    double x = lp(n.next());
    double click = envelope(t, len, 0.0005, 0.006) * (x - lows(x));
    double knock = envelope(t, len, 0.001, 0.012) * std::sin(kTau * 900 * t);
    return 1.2 * click + 0.7 * knock;
  });
}

std::vector<float> synth_zoom_in(int rate) {
  // A soft, short rising swish as the close-up comes near.
  return whoosh(rate, {0.18, 500, 1100, 0x2001u, 0.2, 0.04, 0.5, 0, 1.5});
}

std::vector<float> synth_room_tone(const RoomTone& tone, int seed, int rate) {
  // Four seconds that loop: every tone and swell makes whole cycles in the loop, and the noise
  // is cross-faded into its own continuation, so the wrap is seamless.
  const double len = 4.0;
  const size_t n = samples_for(rate, len), fade = samples_for(rate, 0.5);
  Noise noise(0x7a11u + static_cast<uint32_t>(seed));
  // The bed is a band of noise (a low murmur, or more air with a wider band); none of it lies
  // under what a laptop's speakers play.
  LowPass a{tone.band}, b{tone.band}, dull{tone.dull};
  std::vector<double> bed(n + fade);
  for (double& v : bed) {
    double x = noise.next();
    v = b(a(x)) - dull(x);
  }
  for (size_t i = 0; i < fade; ++i) {
    double w = static_cast<double>(i) / static_cast<double>(fade);
    bed[i] = bed[i] * w + bed[n + i] * (1 - w);
  }
  std::vector<float> s(n);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / rate;
    double swell = 1 + 0.25 * std::sin(kTau * t / len);
    double v = 0;
    for (const RoomTone::Partial& p : tone.partials) v += p.amp * std::sin(kTau * p.freq * t);
    v = 0.5 * swell * v + tone.bed_gain * bed[i];
    if (tone.clock_tick) {  // once a second
      double local = std::fmod(t, 1.0);
      v += 0.6 * std::exp(-local / 0.004) * std::sin(kTau * 2200 * local);
    }
    s[i] = static_cast<float>(v);
  }
  return s;
}

}  // namespace tov
