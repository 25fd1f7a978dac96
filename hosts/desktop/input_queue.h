// SPDX-License-Identifier: MIT
// The order in which the window's input reaches the game. Events wait in arrival order and are
// handed out before each frame: keys, activation and network changes at once, touches one per
// frame. That is how an input script spends frames (one per press, move or release), so a
// recorded session replays frame for frame; moves that pile up within a frame merge into the
// last one.
//
// With hold_taps (while recording) a press waits until it is plain whether it is a tap: a
// release close by within kTapFrames makes it a tap (press, then release on the next frame, at
// the press point), anything else lets it through at once. A recording can then write a
// player's quick clicks as `tap X Y` and still replay exactly.
//
//   queue.push({InputKind::Press, p});
//   for (const InputEvent& e : queue.take(rt.frame_count())) deliver(e);
//   rt.tick();
#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/services/app.h"

namespace tov {

enum class InputKind { Press, Move, Release, Key, Activate, Deactivate, Online, Offline };

struct InputEvent {
  InputKind kind = InputKind::Press;
  Point at{};  // touches
  Key key = Key::Back;
  bool touch() const {
    return kind == InputKind::Press || kind == InputKind::Move || kind == InputKind::Release;
  }
};

class InputQueue {
 public:
  static constexpr uint64_t kTapFrames = 9;  // 300 ms: a longer press is a press and hold
  static constexpr double kTapSlop = 3;      // stage units a tap may wander

  explicit InputQueue(bool hold_taps = false) : hold_taps_(hold_taps) {}

  // `frame` is the runtime's frame count when the event arrived.
  void push(const InputEvent& e, uint64_t frame);
  // The events to give the game now, before the next tick, in order.
  std::vector<InputEvent> take(uint64_t frame);
  // Everything still waiting, in order, as the game ends.
  std::vector<InputEvent> drain();
  bool empty() const { return queue_.empty(); }
  // Whether a touch was handed out on this frame (nothing more may follow it before a tick).
  bool touched(uint64_t frame) const { return touch_frame_ == frame; }

 private:
  struct Waiting {
    InputEvent e;
    uint64_t frame;
  };
  bool near(Point a, Point b) const;

  bool hold_taps_;
  std::deque<Waiting> queue_;
  uint64_t touch_frame_ = UINT64_MAX;  // the frame a touch was last handed out on
};

}  // namespace tov
