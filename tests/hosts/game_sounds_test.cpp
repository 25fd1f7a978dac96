// SPDX-License-Identifier: MIT
// The synthesised sounds: one per name the game plays, clean at both ends, deterministic, the
// room tones seamless loops; and the balance between them measured on the samples themselves.
#include "hosts/common/game_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>

#include "rooms/room.h"

namespace tov {
namespace {

constexpr int kRate = 44100;

float peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

// The loudness a listener hears: the RMS of the loudest 50 ms stretch.
double loudest_rms(const std::vector<float>& s, int rate) {
  size_t w = std::min(s.size(), static_cast<size_t>(rate / 20));
  double sum = 0, best = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    sum += static_cast<double>(s[i]) * s[i];
    if (i >= w) sum -= static_cast<double>(s[i - w]) * s[i - w];
    if (i + 1 >= w) best = std::max(best, sum);
  }
  return std::sqrt(std::max(0.0, best) / static_cast<double>(w));
}

double whole_rms(const std::vector<float>& s) {
  double e = 0;
  for (float v : s) e += static_cast<double>(v) * v;
  return std::sqrt(e / static_cast<double>(s.size()));
}

bool is_tone(const std::string& name) { return name.rfind("RoomTone", 0) == 0; }

TEST(GameSounds, EveryNameHasACleanDistinctDeterministicSound) {
  auto sounds = synth_game_sounds(kRate);
  const auto& names = game_sound_names();
  ASSERT_EQ(sounds.size(), names.size());
  for (const char* n : {"Button", "Pickup", "DropAccepted", "DropReturned", "Solved", "Wrong",
                        "Open", "Door", "PageTurn"})
    EXPECT_TRUE(sounds.count(n)) << n;
  for (const Room& room : game_rooms()) {
    EXPECT_EQ(room_tone_name(room.number), room.tone);  // the shell loops these
    EXPECT_TRUE(sounds.count(room.tone));
  }
  for (const auto& [name, s] : sounds) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(s.empty());
    for (float v : s) ASSERT_TRUE(std::isfinite(v));
    double seconds = static_cast<double>(s.size()) / kRate;
    if (is_tone(name)) {
      EXPECT_GT(seconds, 2.0);  // long enough that the loop is not heard as a pattern
      EXPECT_LT(seconds, 8.0);
    } else {
      EXPECT_GT(seconds, 0.05);
      EXPECT_LT(seconds, 1.2);
      EXPECT_LT(std::fabs(s.front()), 0.02f);  // no click at either end
      EXPECT_LT(std::fabs(s.back()), 0.02f);
    }
    EXPECT_NEAR(peak(s), sound_peak_level(name), 1e-4);
    EXPECT_GT(whole_rms(s), 0.1 * peak(s) * (is_tone(name) ? 1.0 : 0.2));  // not near-silent
  }
  for (auto a = sounds.begin(); a != sounds.end(); ++a)
    for (auto b = std::next(a); b != sounds.end(); ++b)
      EXPECT_NE(a->second, b->second) << a->first << " and " << b->first;
  EXPECT_EQ(synth_game_sounds(kRate), sounds);
  // The length follows the rate, so a device at another rate hears the same sound.
  EXPECT_NEAR(static_cast<double>(synth_door(22050).size()) / 22050,
              static_cast<double>(synth_door(kRate).size()) / kRate, 0.001);
}

void expect_balanced(const std::map<std::string, std::vector<float>>& sounds, int rate) {
  const auto& button = sounds.at("Button");
  const float button_peak = peak(button);
  const double button_rms = loudest_rms(button, rate);
  ASSERT_GT(button_rms, 0.05);
  for (const auto& [name, s] : sounds) {
    SCOPED_TRACE(name);
    EXPECT_LE(peak(s), button_peak);
    EXPECT_LE(loudest_rms(s, rate), button_rms);
    if (is_tone(name)) {
      // A bed under everything: a fifth of the button's peak, a tenth of its loudness or less,
      // and quieter than the quietest action.
      EXPECT_LE(peak(s), 0.2f * button_peak);
      EXPECT_LE(loudest_rms(s, rate), 0.1 * button_rms);
      for (const auto& [other, o] : sounds) {
        if (is_tone(other)) continue;
        EXPECT_LT(loudest_rms(s, rate), loudest_rms(o, rate)) << other;
      }
    }
  }
}

TEST(GameSounds, NoSoundIsLouderThanTheButtonAndTheRoomTonesStayFarBelow) {
  // At the desktop's rate and at the browser's.
  for (int rate : {kRate, 22050}) {
    SCOPED_TRACE(rate);
    expect_balanced(synth_game_sounds(rate), rate);
  }
}

TEST(GameSounds, RoomTonesWrapWithoutAStep) {
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    std::vector<float> s = synth_game_sounds(kRate).at(room_tone_name(level));
    float largest_step = 0;
    for (size_t i = 1; i < s.size(); ++i)
      largest_step = std::max(largest_step, std::fabs(s[i] - s[i - 1]));
    // The jump from the last sample back to the first is no larger than the steps inside.
    EXPECT_LE(std::fabs(s.front() - s.back()), largest_step);
    EXPECT_LT(std::fabs(s.front() - s.back()), 0.05f * peak(s) + largest_step * 0.5f);
  }
}

// The power spectrum of a sound, summed over Hann-windowed stretches of 4096 samples (half
// overlapping), as power per frequency bin of rate / 4096 Hz.
std::vector<double> power_spectrum(const std::vector<float>& s) {
  const size_t n = 4096;
  std::vector<double> power(n / 2, 0.0);
  std::vector<float> padded = s;
  if (padded.size() < n) padded.resize(n, 0.0f);
  for (size_t start = 0; start + n <= padded.size(); start += n / 2) {
    std::vector<std::complex<double>> x(n);
    for (size_t i = 0; i < n; ++i) {
      double w = 0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / n);
      x[i] = padded[start + i] * w;
    }
    // Iterative radix-2 FFT.
    for (size_t i = 1, j = 0; i < n; ++i) {
      size_t bit = n >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j ^= bit;
      if (i < j) std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
      std::complex<double> step = std::polar(1.0, -2 * M_PI / static_cast<double>(len));
      for (size_t i = 0; i < n; i += len) {
        std::complex<double> w = 1;
        for (size_t k = 0; k < len / 2; ++k, w *= step) {
          std::complex<double> a = x[i + k], b = x[i + k + len / 2] * w;
          x[i + k] = a + b, x[i + k + len / 2] = a - b;
        }
      }
    }
    for (size_t k = 0; k < n / 2; ++k) power[k] += std::norm(x[k]);
  }
  return power;
}

// The share of a sound's energy between `lo` and `hi` Hz, and that energy itself.
struct Band {
  double share, energy;
};
Band band(const std::vector<float>& s, int rate, double lo, double hi) {
  std::vector<double> p = power_spectrum(s);
  double all = 0, in = 0;
  for (size_t k = 1; k < p.size(); ++k) {
    double f = static_cast<double>(k) * rate / 4096.0;
    all += p[k];
    if (f >= lo && f <= hi) in += p[k];
  }
  return {all > 0 ? in / all : 0, in};
}

// A laptop's or a phone's small speakers give little below about 300 Hz and little above
// 6 kHz: most of every sound's energy sits between, so each is heard there, the room tones too.
TEST(GameSounds, EverySoundHasMostOfItsEnergyWhereSmallSpeakersPlay) {
  auto sounds = synth_game_sounds(kRate);
  std::map<std::string, Band> bands;
  for (const auto& [name, s] : sounds) {
    Band b = band(s, kRate, 300, 6000);
    bands[name] = b;
    EXPECT_GE(b.share, is_tone(name) ? 0.5 : 0.6) << name;
  }
  // And the rooms' tones are heard alike there: none far quieter than another.
  for (int a = 1; a <= 3; ++a)
    for (int b = 1; b <= 3; ++b) {
      double ea = bands[room_tone_name(a)].energy / sounds[room_tone_name(a)].size();
      double eb = bands[room_tone_name(b)].energy / sounds[room_tone_name(b)].size();
      EXPECT_GE(ea, 0.4 * eb) << room_tone_name(a) << " against " << room_tone_name(b);
    }
}

}  // namespace
}  // namespace tov
