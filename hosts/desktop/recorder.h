// SPDX-License-Identifier: MIT
// Writes what a player does in the window as an input script that `--headless --script`
// replays: touches, keys, activation and network changes, and the waits between them in game
// milliseconds. Every line is flushed as it is written, so a crash keeps the session so far.
//
// Time comes from the runtime's frame count when each event reached the game. A replay spends
// one frame on each press, move and release and two on a tap, so the recorder keeps track of
// the frame the replay will be on and writes only the wait that is still missing; the waits it
// writes run exactly that many whole frames. The replay is exact when the game got its input
// the way a script gives it: at most one touch a frame and nothing else after it on that frame
// (InputQueue paces the window's input so).
//
// A press and a release at the same point on the next frame are written as one `tap`
// (InputQueue turns a player's quick click into exactly that).
//
//   ScriptRecorder rec(file);
//   rec.press(rt.frame_count(), p);  ...  rec.finish(rt.frame_count());
#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "runtime/geometry.h"
#include "runtime/services/app.h"

namespace tov {

// Stage points are written to 0.01 units and kept on the stage (a finger dragged out of the
// window stops at its edge); hosts give the runtime the same point so the replay touches
// exactly where the player did.
Point script_point(Point p);
// The wait that runs exactly `frames` frames from any frame boundary.
long long wait_ms_for_frames(uint64_t frames);

class ScriptRecorder {
 public:
  explicit ScriptRecorder(std::ostream& out);

  void press(uint64_t frame, Point p);
  void move(uint64_t frame, Point p);
  void release(uint64_t frame, Point p);
  void key(uint64_t frame, Key k);
  void activation(uint64_t frame, bool active);
  void network(uint64_t frame, bool online);
  // A plain comment line (starts with "# "), written at the replay's current place.
  void comment(const std::string& text);
  // Called now and then: writes out a press that did not become a tap.
  void tick(uint64_t frame);
  // Writes any held press and the wait up to `frame`, so the replay ends where the session did.
  void finish(uint64_t frame);

  bool ok() const { return static_cast<bool>(out_); }

 private:
  void line(uint64_t frame, const std::string& command, uint64_t frames_used);
  void flush_press();
  static std::string point_text(Point p);

  std::ostream& out_;
  uint64_t replay_frame_ = 0;  // the frame the replay stands on after the lines so far
  struct HeldPress {
    uint64_t frame;
    Point at;
  };
  std::optional<HeldPress> held_;
};

}  // namespace tov
