// SPDX-License-Identifier: MIT
// The runtime: one virtual clock, the stage (the main timeline and an overlay layer above it),
// timers, per-frame callbacks, tweens and touch dispatch. Hosts own one Runtime and call tick()
// at 30 frames per second (or as fast as they like, in tests); the game never sees wall time.
//
// Order of work inside a tick: due timers in due order, then playing clips advance one frame
// (parents before children, in stacking order) with their arrival handlers, then per-frame
// callbacks, then tweens.
//
//   Runtime rt(library, &sound);
//   auto main = rt.make_clip("Main");
//   rt.set_root(main);
//   rt.after(1000, [&] { main->goto_and_stop("a2"); });
//   rt.advance(1000);
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/node.h"
#include "runtime/symbol.h"

namespace tov {

class SoundService;

enum class Ease { Linear, Default, SineIn };
double apply_ease(Ease e, double t);  // t in 0..1

enum class Prop { X, Y, ScaleX, ScaleY, Rotation, Alpha };

using TimerId = uint64_t;
using TweenId = uint64_t;
using CallbackId = uint64_t;

class Runtime {
 public:
  static constexpr double kStageWidth = 800;
  static constexpr double kStageHeight = 480;
  static constexpr int kFrameRate = 30;
  static constexpr double kFrameMs = 1000.0 / kFrameRate;

  explicit Runtime(Library& library, SoundService* sound = nullptr);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Library& library() { return library_; }
  SoundService* sound() { return sound_; }
  void set_sound(SoundService* s) { sound_ = s; }

  // --- making nodes -------------------------------------------------------------------------
  // A fresh instance of a symbol: on frame 1, playing when the symbol says so. Unknown symbols
  // give an empty one-frame clip (and a trace line), never null.
  ClipPtr make_clip(const std::string& symbol, const std::string& name = "");
  std::shared_ptr<ShapeNode> make_shape(Shape s);
  TextPtr make_text(TextStyle style, std::string text);

  // --- stage --------------------------------------------------------------------------------
  void set_root(ClipPtr root);
  const ClipPtr& root() const { return root_; }
  const ClipPtr& overlay() const { return overlay_; }  // above the main timeline: adverts
  // The app-wide input lock: touch input of the main timeline's descendants off or on. Not
  // counted: one unlock releases every lock.
  void set_input_locked(bool locked);
  bool input_locked() const;

  // --- clock --------------------------------------------------------------------------------
  double now_ms() const { return now_ms_; }
  uint64_t frame_count() const { return frames_; }
  void tick();
  // Runs whole ticks until at least `ms` of game time has passed; returns the ticks run.
  int advance(double ms);

  TimerId after(double ms, std::function<void()> fn);  // one-shot delay
  TimerId every(double ms, std::function<void()> fn);  // repeating interval
  void cancel(TimerId id);
  bool timer_pending(TimerId id) const;
  size_t pending_timers() const { return timers_.size(); }
  // The game time the next timer is due (infinity when none): a host that sleeps through
  // quiet ticks wakes for it.
  double next_timer_due() const {
    double due = HUGE_VAL;
    for (const Timer& t : timers_) due = t.due < due ? t.due : due;
    return due;
  }

  // Once per tick, after playback. A callback that only watches state the ticks change (it has
  // nothing of its own to move) is not `busy`: a host may sleep through quiet ticks with it.
  CallbackId on_frame(std::function<void()> fn, bool busy = true);
  void off_frame(CallbackId id);
  // The per-frame callbacks once more, between two ticks, with the clock standing still: a host
  // that shows more frames than it ticks calls this for each frame it shows in between, so
  // whatever follows the finger keeps up with the display.
  void display_frame() { run_frame_callbacks(); }
  bool has_frame_callbacks() const;  // busy ones only

  // Tween a node property, or anything with a getter and setter, from its current value.
  TweenId tween(const NodePtr& node, Prop prop, double to, double ms, Ease ease = Ease::Default,
                std::function<void()> done = {});
  TweenId tween(std::function<double()> get, std::function<void(double)> set, double to, double ms,
                Ease ease = Ease::Default, std::function<void()> done = {});
  void cancel_tween(TweenId id);
  size_t active_tweens() const { return tweens_.size(); }

  // --- touch --------------------------------------------------------------------------------
  void press(Point stage);
  void move(Point stage);
  void release(Point stage);
  Point pointer() const { return pointer_; }
  bool finger_down() const { return finger_down_; }
  // The clip a press at this point would go to (touch switches and the lock applied), or null.
  ClipPtr touch_target(Point stage);
  // Whether the desktop should show the hand cursor at this point.
  bool wants_hand_cursor(Point stage);
  // Told of every tap (press and release) the input lock kept from the main timeline, with its
  // stage point: a puzzle that keeps such a tap for the lock's end watches here. One watcher;
  // an empty function clears it.
  void watch_locked_taps(std::function<void(Point)> fn) { locked_taps_ = std::move(fn); }

  // --- change tracking ----------------------------------------------------------------------
  uint64_t revision() const { return revision_; }
  void mark_changed() { ++revision_; }

  // --- trace --------------------------------------------------------------------------------
  // Debug output: plain lines; hosts decide where they go (stderr, a test's buffer).
  void trace(const std::string& line);
  void set_trace_sink(std::function<void(const std::string&)> sink) { trace_ = std::move(sink); }

 private:
  friend class Clip;
  struct Timer {
    TimerId id;
    double due;
    double interval;  // 0 = one-shot
    uint64_t seq;
    std::function<void()> fn;
  };
  struct Tween {
    TweenId id;
    std::function<double()> get;
    std::function<void(double)> set;
    double from, to, start, ms;
    Ease ease;
    std::function<void()> done;
    bool started;
  };
  void run_timers();
  void advance_clips();
  void run_frame_callbacks();
  void run_tweens();
  ClipPtr target_at(Point stage);
  static void bubble(const ClipPtr& target, TouchKind kind, Point stage);

  Library& library_;
  SoundService* sound_;
  ClipPtr root_, overlay_;
  int make_depth_ = 0;
  double now_ms_ = 0;
  uint64_t frames_ = 0;
  uint64_t next_id_ = 1;
  uint64_t seq_ = 0;
  std::vector<Timer> timers_;
  struct FrameCallback {
    CallbackId id;
    std::function<void()> fn;
    bool busy;
  };
  std::vector<FrameCallback> frame_callbacks_;
  std::vector<Tween> tweens_;
  uint64_t revision_ = 1;
  Point pointer_;
  bool finger_down_ = false;
  ClipPtr pressed_;
  bool pressed_locked_ = false;
  std::function<void(Point)> locked_taps_;
  std::function<void(const std::string&)> trace_;
};

}  // namespace tov
