// SPDX-License-Identifier: MIT
// The hosts' frame loop on made-up wall-clock times: how many ticks each step runs, the
// catch-up limit after a stall, and that drawing happens only when the display tree changed.
#include "hosts/common/frame_loop.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace tov {
namespace {

struct Loop {
  Library lib;
  Runtime rt{lib};
  int drawn = 0;
  FrameLoop loop{rt, [this] { ++drawn; }};
  Loop() {
    lib.define("Root");
    Symbol& spin = lib.define("Spin", 4, true);
    spin.shape(1, 4, filled(rect_shape({0, 0, 10, 10}), Color::hex(0)));
    rt.set_root(rt.make_clip("Root"));
  }
};

TEST(FrameLoop, TicksFollowTheWallClockWithBoundedCatchUp) {
  const double f = Runtime::kFrameMs;
  struct Step {
    double wall;
    uint64_t ticks;  // total after this step
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"the first step only starts the clock", {{5000, 0}, {5000 + f - 0.1, 0}, {5000 + f, 1}}},
      {"one tick per frame", {{0, 0}, {f, 1}, {2 * f, 2}, {2.5 * f, 2}, {3 * f, 3}}},
      {"two frames late: two ticks", {{0, 0}, {2 * f + 1, 2}, {3 * f + 1, 3}}},
      {"a stall runs five and drops the rest",
       {{0, 0}, {1000, 5}, {1000 + 0.5 * f, 5}, {1000 + f, 6}, {1000 + 2 * f, 7}}},
      {"the clock going back restarts counting",
       {{10000, 0}, {10000 + f, 1}, {2000, 1}, {2000 + f, 2}, {2000 + 2 * f, 3}}},
      {"NaN times run nothing", {{0, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}, {f, 1}}},
  };
  for (const Case& c : cases) {
    Loop l;
    for (const Step& s : c.steps) {
      l.loop.step(s.wall);
      EXPECT_EQ(l.loop.ticks(), s.ticks) << c.what << " at " << s.wall;
      EXPECT_EQ(l.rt.frame_count(), s.ticks) << c.what;
    }
  }
}

TEST(FrameLoop, DrawsOnlyWhenTheTreeChanged) {
  const double f = Runtime::kFrameMs;
  Loop l;
  EXPECT_TRUE(l.loop.step(0));  // the first frame is always drawn
  EXPECT_EQ(l.drawn, 1);
  // A still tree: ticks run, nothing is drawn.
  double t = 0;
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(l.loop.step(t += f));
  EXPECT_EQ(l.drawn, 1);
  EXPECT_EQ(l.loop.ticks(), 30u);
  // A timer that moves something draws exactly once, on the step that ran it.
  auto box = l.rt.make_shape(filled(rect_shape({0, 0, 5, 5}), Color::hex(0)));
  l.rt.root()->add_child(box);  // a change as well
  EXPECT_TRUE(l.loop.step(t += f));
  l.rt.after(5 * f, [&] { box->set_x(100); });
  int drew_on = -1;
  for (int i = 1; i <= 10; ++i)
    if (l.loop.step(t += f)) drew_on = drew_on < 0 ? i : 99;
  EXPECT_EQ(drew_on, 5);
  EXPECT_EQ(l.drawn, 3);
  // Several changes within one tick still draw once; a playing clip draws every tick.
  auto spin = l.rt.make_clip("Spin");
  l.rt.root()->add_child(spin);
  int before = l.drawn;
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(l.loop.step(t += f));
  EXPECT_EQ(l.drawn, before + 8);
  spin->stop();
  l.loop.step(t += f);
  before = l.drawn;
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(l.loop.step(t += f));
  EXPECT_EQ(l.drawn, before);
  EXPECT_EQ(l.loop.draws(), static_cast<uint64_t>(l.drawn));
}

TEST(FrameLoop, ForcedRedrawDrawsOnceAndStepsBetweenTicksDrawNothing) {
  const double f = Runtime::kFrameMs;
  Loop l;
  l.loop.step(0);
  EXPECT_FALSE(l.loop.step(0.2 * f));
  l.loop.force_redraw();
  EXPECT_TRUE(l.loop.step(0.4 * f));  // no tick due, but forced
  EXPECT_FALSE(l.loop.step(0.6 * f));
  EXPECT_EQ(l.drawn, 2);
  // A change made by input between ticks is drawn on the next step without waiting for a tick.
  l.rt.root()->set_x(3);
  EXPECT_TRUE(l.loop.step(0.7 * f));
  EXPECT_EQ(l.loop.ticks(), 0u);
}

TEST(FrameLoop, TellsHowLongUntilTheNextTick) {
  const double f = Runtime::kFrameMs;
  Loop l;
  EXPECT_EQ(l.loop.ms_until_next_tick(0), 0);  // not started: step now
  l.loop.step(100);
  EXPECT_NEAR(l.loop.ms_until_next_tick(100), f, 1e-9);
  EXPECT_NEAR(l.loop.ms_until_next_tick(100 + 0.75 * f), 0.25 * f, 1e-9);
  EXPECT_EQ(l.loop.ms_until_next_tick(100 + 3 * f), 0);
  l.loop.step(100 + 1.5 * f);
  EXPECT_NEAR(l.loop.ms_until_next_tick(100 + 1.5 * f), 0.5 * f, 1e-9);
}

// Display frames with a little jitter, the ticks starting at the worst phase (half-way between
// two frames): at 60 and 120 Hz the ticks settle on every second / fourth frame and stay there;
// at 50 Hz they cannot, but game time keeps up with the wall clock.
TEST(FrameLoop, TicksFromDisplayFramesSettleOnThemEvenly) {
  struct Case {
    double hz;
    int every;  // a tick on every n-th frame once settled; 0: no pattern
  };
  for (Case c : {Case{60, 2}, Case{120, 4}, Case{50, 0}}) {
    Loop l;
    const double period = 1000 / c.hz;
    uint32_t seed = 7;
    auto jitter = [&] {
      seed = seed * 1664525u + 1013904223u;
      return ((seed >> 8) / double(1 << 24) - 0.5) * 2;  // -1..1 ms
    };
    l.loop.step(-Runtime::kFrameMs / 2 - period / 2);  // ticks due half-way between frames
    std::vector<int> ticked;
    const int frames = static_cast<int>(c.hz * 20);  // 20 seconds
    for (int k = 0; k < frames; ++k) {
      uint64_t before = l.loop.ticks();
      l.loop.step_display(k * period + jitter());
      ticked.push_back(static_cast<int>(l.loop.ticks() - before));
    }
    const double seconds = frames * period / 1000;
    EXPECT_NEAR(static_cast<double>(l.loop.ticks()), seconds * 30, 1.5) << c.hz << " Hz";
    EXPECT_EQ(l.loop.dropped_ticks(), 0u) << c.hz << " Hz";
    if (!c.every) continue;
    // After the first second: one tick exactly every `every` frames.
    int last = -1;
    for (int k = static_cast<int>(c.hz); k < frames; ++k) {
      ASSERT_LE(ticked[k], 1) << c.hz << " Hz, frame " << k;
      if (!ticked[k]) continue;
      if (last >= 0) {
        ASSERT_EQ(k - last, c.every) << c.hz << " Hz, frame " << k;
      }
      last = k;
    }
  }
}

}  // namespace
}  // namespace tov
