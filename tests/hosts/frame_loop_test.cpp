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

}  // namespace
}  // namespace tov
