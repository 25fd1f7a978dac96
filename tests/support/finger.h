// SPDX-License-Identifier: MIT
// A finger on the virtual clock, one frame per step: what every direct-drive test fixture taps
// and drags with.
#pragma once
#include "runtime/runtime.h"

namespace tov::testing_finger {

inline void tap(Runtime& rt, Point p) {
  rt.press(p);
  rt.tick();
  rt.release(p);
  rt.tick();
}

// Down at `from`, moved to `to` over `frames` frames, held `hold` frames, lifted.
inline void drag(Runtime& rt, Point from, Point to, int frames, int hold) {
  rt.press(from);
  rt.tick();
  for (int i = 1; i <= frames; ++i) {
    double t = static_cast<double>(i) / frames;
    rt.move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    rt.tick();
  }
  for (int i = 0; i < hold; ++i) rt.tick();
  rt.release(to);
  rt.tick();
}

}  // namespace tov::testing_finger
