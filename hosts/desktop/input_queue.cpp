// SPDX-License-Identifier: MIT
// Pacing the window's input to one touch a frame; see input_queue.h.
#include "hosts/desktop/input_queue.h"

#include <cmath>

namespace tov {

bool InputQueue::near(Point a, Point b) const {
  return std::hypot(a.x - b.x, a.y - b.y) <= kTapSlop;
}

void InputQueue::push(const InputEvent& e, uint64_t frame) {
  if (e.kind == InputKind::Move && !queue_.empty() && queue_.back().e.kind == InputKind::Move) {
    queue_.back().e.at = e.at;  // where the finger is now is all that matters
    return;
  }
  queue_.push_back({e, frame});
}

std::vector<InputEvent> InputQueue::take(uint64_t frame) {
  std::vector<InputEvent> out;
  // After a touch nothing more this frame: a script spends the frame on it, and what came
  // after it comes on the next.
  while (!queue_.empty() && touch_frame_ != frame) {
    Waiting& head = queue_.front();
    if (!head.e.touch()) {
      out.push_back(head.e);
      queue_.pop_front();
      continue;
    }
    if (head.e.kind == InputKind::Press && hold_taps_) {
      // Moves that stay close while the press is young change nothing yet.
      while (queue_.size() > 1 && queue_[1].e.kind == InputKind::Move &&
             near(queue_[1].e.at, head.e.at) && frame - head.frame <= kTapFrames)
        queue_.erase(queue_.begin() + 1);
      if (queue_.size() == 1 && frame - head.frame <= kTapFrames) break;  // not plain yet
      if (queue_.size() > 1 && queue_[1].e.kind == InputKind::Release &&
          near(queue_[1].e.at, head.e.at) && queue_[1].frame - head.frame <= kTapFrames)
        queue_[1].e.at = head.e.at;  // a tap: it lifts where it touched
    }
    out.push_back(head.e);
    queue_.pop_front();
    touch_frame_ = frame;
  }
  return out;
}

std::vector<InputEvent> InputQueue::drain() {
  std::vector<InputEvent> out;
  for (auto& w : queue_) out.push_back(w.e);
  queue_.clear();
  return out;
}

}  // namespace tov
