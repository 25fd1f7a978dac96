// SPDX-License-Identifier: MIT
// The main-loop core the desktop and web hosts share: fixed 30 fps runtime ticks driven by the
// wall clock, and a redraw only when the display tree changed since the last one.
//
//   FrameLoop loop(rt, [&] { draw_stage(rt, canvas); present(); });
//   while (running) { wait_for_events(loop.ms_until_next_work(now_ms())); loop.step(now_ms()); }
//   or, driven by the display: on every display frame, loop.step_display(frame_start_ms);
#pragma once
#include <cstdint>
#include <functional>

#include "runtime/runtime.h"

namespace tov {

class FrameLoop {
 public:
  static constexpr int kMaxTicksPerStep = 5;
  // Ticks a host may sleep through while nothing moves (one second): a step then runs them all,
  // as long as they stay quiet, so game time keeps to the wall clock.
  static constexpr int kMaxQuietTicks = 30;
  static constexpr double kDisplaySlackMs = 1000.0 / 120;

  FrameLoop(Runtime& rt, std::function<void()> draw);

  // Runs the runtime ticks that are due by this wall-clock time (fixed 30 fps steps, at most
  // kMaxTicksPerStep per call so a stall never spirals: the rest of a backlog is dropped), then
  // calls draw() only if rt.revision() changed since the last draw (or a redraw was forced).
  // The first call starts the clock and draws. Returns true when it drew.
  bool step(double wall_ms) { return advance(wall_ms, 0); }
  // The same from a display frame starting at `frame_ms` (a browser's animation frame): a tick
  // due within half a 60 Hz frame from now runs now, and each tick run from a display frame
  // pulls the wall-clock times of the ticks a quarter of the way to that frame's, so that the
  // ticks settle on the display's frames (every other one at 60 Hz, evenly) instead of
  // wandering across them. Game time stays exact: every tick is one 30 fps frame.
  bool step_display(double frame_ms);
  // The next step draws even when nothing changed (window exposed, resized).
  void force_redraw() { forced_ = true; }
  // Wall milliseconds from `wall_ms` until the next tick is due (0 when one is due now); hosts
  // sleep or wait for events this long.
  double ms_until_next_tick(double wall_ms) const;
  // The same, but when the last tick changed nothing and nothing eases, plays by itself (a
  // busy per-frame callback) or follows the finger: until the tick the next timer fires in, at
  // most kMaxQuietTicks on. The ticks in between would change nothing; the next step runs them.
  double ms_until_next_work(double wall_ms) const;
  // Before an event reaches the game after a sleep: runs the ticks that were due before now, so
  // the event lands on the tick of its own time (the next step runs that one).
  void catch_up(double wall_ms);
  bool quiet() const { return quiet_; }

  uint64_t draws() const { return draws_; }
  uint64_t ticks() const { return ticks_; }
  uint64_t dropped_ticks() const { return dropped_; }

 private:
  bool advance(double wall_ms, double slack);
  void run_tick();
  Runtime& rt_;
  std::function<void()> draw_;
  bool started_ = false;
  bool forced_ = true;
  bool quiet_ = false;   // the last tick changed nothing and nothing moves by itself
  double next_due_ = 0;  // wall time of the next tick
  double pulled_ = 0;    // how far display frames moved the ticks' wall times
  uint64_t drawn_revision_ = 0;
  uint64_t draws_ = 0, ticks_ = 0, dropped_ = 0;
};

}  // namespace tov
