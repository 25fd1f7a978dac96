// SPDX-License-Identifier: MIT
// Fixed-step ticking with a bounded catch-up and change-driven redraws.
#include "hosts/common/frame_loop.h"

#include <algorithm>
#include <cmath>

namespace tov {

FrameLoop::FrameLoop(Runtime& rt, std::function<void()> draw) : rt_(rt), draw_(std::move(draw)) {}

bool FrameLoop::step_display(double frame_ms) { return advance(frame_ms, kDisplaySlackMs); }

bool FrameLoop::advance(double wall_ms, double slack) {
  if (std::isfinite(wall_ms)) {
    const double frame = Runtime::kFrameMs;
    if (!started_) {
      started_ = true;
      next_due_ = wall_ms + frame;
      pulled_ = 0;
    } else if (wall_ms < next_due_ - 2 * frame) {
      // The wall clock went back (suspend, clock change): start counting again from here.
      next_due_ = wall_ms + frame;
      pulled_ = 0;
    }
    int run = 0;
    // After quiet ticks a host slept through, those run beyond the usual limit while they stay
    // quiet: they are cheap, and game time must not fall behind.
    bool sleeping = quiet_;
    while (wall_ms >= next_due_ - slack &&
           (run < kMaxTicksPerStep || (sleeping && quiet_ && run < kMaxQuietTicks))) {
      run_tick();
      ++run;
      // From a display frame: the tick's wall time moves a quarter of the way to the frame's,
      // never more than half a tick from where the wall clock alone puts it, so that on a
      // display whose frames never meet the ticks' (50 Hz) game time does not drift away.
      if (slack > 0 && wall_ms < next_due_ + frame) {
        double to = std::clamp(pulled_ + (wall_ms - next_due_) / 4, -frame / 2, frame / 2);
        next_due_ += to - pulled_;
        pulled_ = to;
      }
      next_due_ += frame;
    }
    if (wall_ms >= next_due_) {
      // A stall: drop what is left instead of running ever longer catch-ups.
      dropped_ += static_cast<uint64_t>((wall_ms - next_due_) / frame) + 1;
      next_due_ = wall_ms + frame;
      pulled_ = 0;
    }
  }
  if (!forced_ && rt_.revision() == drawn_revision_) return false;
  forced_ = false;
  drawn_revision_ = rt_.revision();
  if (draw_) draw_();
  ++draws_;
  return true;
}

void FrameLoop::run_tick() {
  uint64_t before = rt_.revision();
  rt_.tick();
  ++ticks_;
  quiet_ = rt_.revision() == before && rt_.active_tweens() == 0 && !rt_.has_frame_callbacks() &&
           !rt_.finger_down();
}

void FrameLoop::catch_up(double wall_ms) {
  if (!started_ || !std::isfinite(wall_ms) || wall_ms < next_due_ - 2 * Runtime::kFrameMs) return;
  for (int run = 0; wall_ms >= next_due_ + Runtime::kFrameMs && run < kMaxQuietTicks; ++run) {
    run_tick();
    next_due_ += Runtime::kFrameMs;
  }
}

double FrameLoop::ms_until_next_work(double wall_ms) const {
  double wait = ms_until_next_tick(wall_ms);
  if (!quiet_ || !started_) return wait;
  // The timer is due in the tick that brings the clock to its time or past it.
  double ticks = std::ceil((rt_.next_timer_due() - rt_.now_ms()) / Runtime::kFrameMs - 1e-6);
  double n = std::clamp(std::isfinite(ticks) ? ticks : kMaxQuietTicks, 1.0, double(kMaxQuietTicks));
  return wait + (n - 1) * Runtime::kFrameMs;
}

double FrameLoop::ms_until_next_tick(double wall_ms) const {
  if (!started_ || !std::isfinite(wall_ms)) return 0;
  return std::max(0.0, next_due_ - wall_ms);
}

}  // namespace tov
