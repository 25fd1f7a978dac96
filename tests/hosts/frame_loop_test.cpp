// SPDX-License-Identifier: MIT
// The hosts' frame loop on made-up wall-clock times: how many ticks each step runs, the
// catch-up limit after a stall, and that drawing happens only when the display tree changed.
#include "hosts/common/frame_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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

// A host that sleeps while nothing moves: after a quiet tick it may sleep until the tick a
// timer fires in (at most a second), the next step runs every tick slept through, and the timer
// fires at its own game time. Anything moving, easing or following the finger keeps it ticking.
TEST(FrameLoop, SleepsThroughQuietTicksAndKeepsGameTimeExact) {
  const double f = Runtime::kFrameMs;
  Loop l;
  auto text = l.rt.make_text({}, "0");
  l.rt.root()->add_child(text);
  std::vector<double> fired;  // game time of each firing
  l.rt.every(500, [&] {
    fired.push_back(l.rt.now_ms());
    text->set_text(std::to_string(fired.size()));
  });
  l.loop.step(0);
  EXPECT_NEAR(l.loop.ms_until_next_work(0), f, 1e-9) << "no tick ran yet: nothing known";
  l.loop.step(f);
  ASSERT_TRUE(l.loop.quiet());
  // The timer is due at 500 ms, in tick 15: sleep until then.
  double wake = f + l.loop.ms_until_next_work(f);
  EXPECT_NEAR(wake, 15 * f, 1e-6);
  l.loop.step(wake);
  EXPECT_EQ(l.rt.frame_count(), 15u) << "every tick slept through ran";
  EXPECT_EQ(l.loop.dropped_ticks(), 0u);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_NEAR(fired[0], 15 * f, 1e-6);
  EXPECT_FALSE(l.loop.quiet()) << "that tick changed the text";
  EXPECT_NEAR(l.loop.ms_until_next_work(wake), f, 1e-6);
  // An event part-way through a sleep: the ticks due before it run first, the one of its own
  // time is left to the step after it.
  l.loop.step(16 * f);
  ASSERT_TRUE(l.loop.quiet());
  l.loop.catch_up(21.5 * f);
  EXPECT_EQ(l.rt.frame_count(), 20u);
  l.loop.step(21.5 * f);
  EXPECT_EQ(l.rt.frame_count(), 21u);
  // A host that wakes only when told to: few steps, every tick run, every firing on time.
  uint64_t steps = 0;
  double t = 21.5 * f;
  for (; t < 91 * f; ++steps) {
    t += l.loop.ms_until_next_work(t);
    l.loop.step(t);
  }
  EXPECT_EQ(l.rt.frame_count(), static_cast<uint64_t>(std::floor(t / f + 1e-9)))
      << "as many ticks as the wall clock counts";
  EXPECT_EQ(l.loop.dropped_ticks(), 0u);
  EXPECT_LT(steps, 20u) << "70 ticks, a firing every 15";
  ASSERT_EQ(fired.size(), l.rt.frame_count() / 15);
  for (size_t i = 0; i < fired.size(); ++i) EXPECT_NEAR(fired[i], 15 * f * (i + 1), 1e-6);
  // With no timer at all, a host sleeps a second at most.
  Loop idle;
  idle.loop.step(0);
  idle.loop.step(f);
  EXPECT_NEAR(idle.loop.ms_until_next_work(f), FrameLoop::kMaxQuietTicks * f, 1e-6);

  struct Busy {
    const char* what;
    std::function<void(Loop&)> start;
  };
  const Busy busy[] = {
      {"a playing clip", [](Loop& b) { b.rt.root()->add_child(b.rt.make_clip("Spin")); }},
      {"a tween", [](Loop& b) { b.rt.tween(b.rt.root(), Prop::X, 100, 5000); }},
      {"a busy per-frame callback", [](Loop& b) { b.rt.on_frame([] {}); }},
      {"the finger down",
       [](Loop& b) {
         b.rt.press({400, 240});
       }},
  };
  for (const Busy& c : busy) {
    Loop b;
    b.rt.after(3000, [] {});
    b.loop.step(0);
    b.loop.step(f);
    ASSERT_TRUE(b.loop.quiet()) << c.what;
    c.start(b);
    b.loop.step(2 * f);
    EXPECT_FALSE(b.loop.quiet()) << c.what;
    EXPECT_NEAR(b.loop.ms_until_next_work(2 * f), f, 1e-6) << c.what;
  }
}

}  // namespace
}  // namespace tov
