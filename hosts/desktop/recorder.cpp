// SPDX-License-Identifier: MIT
// The input-script recorder of the desktop host; see recorder.h.
#include "hosts/desktop/recorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tov {

// A NaN has to be caught before the clamp, which would let it through. 3.14159 becomes 3.14 and an
// x of 805 becomes 800.
Point script_point(Point p) {
  auto one = [](double v, double side) {
    if (!std::isfinite(v)) return 0.0;
    return std::clamp(std::round(v * 100) / 100, 0.0, side);
  };
  return {one(p.x, 800), one(p.y, 480)};
}

long long wait_ms_for_frames(uint64_t frames) {
  // A wait of W ms runs frames while less than W has passed: floor(n * 1000 / 30) lies above
  // n - 1 frames and at most n, so it runs exactly n.
  return static_cast<long long>(frames * 1000 / 30);
}

ScriptRecorder::ScriptRecorder(std::ostream& out) : out_(out) {
  out_ << "# Recorded in the window; replay with: tovermill --headless --script FILE\n";
  out_.flush();
}

std::string ScriptRecorder::point_text(Point p) {
  auto one = [](double v) {
    char buf[32];
    // The fixed decimals stop the stripping at the point: "120.00" becomes "120." and then "120",
    // never "12".
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // Rounding -0.001 yields negative zero, which passes the clamp and prints with its sign.
    if (s == "-0") s = "0";
    return s;
  };
  Point r = script_point(p);
  return one(r.x) + " " + one(r.y);
}

// Brings the replay up to `frame`, then counts what the command spends. With the replay on 0, a
// press at frame 10 writes `wait 333` and the press, leaving it on 11. A frame already reached
// gets no wait.
void ScriptRecorder::line(uint64_t frame, const std::string& command, uint64_t frames_used) {
  if (frame > replay_frame_) {
    out_ << "wait " << wait_ms_for_frames(frame - replay_frame_) << "\n";
    replay_frame_ = frame;
  }
  out_ << command << "\n";
  out_.flush();
  replay_frame_ += frames_used;
}

// Writes the press at the frame it arrived on, not the current one. Callers run this before their
// own line, which would otherwise land ahead of the older press.
void ScriptRecorder::flush_press() {
  if (!held_) return;
  HeldPress h = *held_;
  held_.reset();
  line(h.frame, "press " + point_text(h.at), 1);
}

void ScriptRecorder::press(uint64_t frame, Point p) {
  flush_press();
  held_ = HeldPress{frame, script_point(p)};
}

void ScriptRecorder::move(uint64_t frame, Point p) {
  flush_press();
  line(frame, "move " + point_text(p), 1);
}

void ScriptRecorder::release(uint64_t frame, Point p) {
  Point at = script_point(p);
  // Exact comparison works because both points went through script_point. A press on frame 20 and
  // a release on 21 make a tap that leaves the replay on 22.
  if (held_ && frame == held_->frame + 1 && at.x == held_->at.x && at.y == held_->at.y) {
    HeldPress h = *held_;
    held_.reset();
    line(h.frame, "tap " + point_text(h.at), 2);
    return;
  }
  flush_press();
  line(frame, "release " + point_text(p), 1);
}

void ScriptRecorder::key(uint64_t frame, Key k) {
  flush_press();
  const char* name = k == Key::Back ? "back" : k == Key::Menu ? "menu" : "search";
  line(frame, std::string("key ") + name, 0);
}

void ScriptRecorder::activation(uint64_t frame, bool active) {
  flush_press();
  line(frame, active ? "activate" : "deactivate", 0);
}

void ScriptRecorder::network(uint64_t frame, bool online) {
  flush_press();
  line(frame, online ? "network online" : "network offline", 0);
}

void ScriptRecorder::comment(const std::string& text) {
  std::string t = text;
  for (char& c : t)
    if (c == '\n' || c == '\r') c = ' ';
  out_ << "# " << t << "\n";
  out_.flush();
}

void ScriptRecorder::tick(uint64_t frame) {
  // On the very next frame a release can still make a tap, so the press is written only after
  // that.
  if (held_ && frame > held_->frame + 1) flush_press();
}

void ScriptRecorder::finish(uint64_t frame) {
  // The press goes first because it spends a frame: held since 30 and finished at 31, it leaves no
  // wait to write.
  flush_press();
  if (frame > replay_frame_) {
    out_ << "wait " << wait_ms_for_frames(frame - replay_frame_) << "\n";
    replay_frame_ = frame;
  }
  out_.flush();
}

}  // namespace tov
