// SPDX-License-Identifier: MIT
#include "runtime/runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "runtime/services/sound.h"

namespace tov {

// Clamps t to 0..1, and each curve maps 0 to 0 and 1 to 1. Halfway, at t = 0.5, Linear gives 0.5,
// Default 1 - 0.25 = 0.75 and SineIn about 0.29.
double apply_ease(Ease e, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::Default:  // quadratic ease-out: quick start, gentle stop
      return 1 - (1 - t) * (1 - t);
    case Ease::SineIn:
      return 1 - std::cos(t * M_PI / 2);
  }
  return t;
}

Runtime::Runtime(Library& library, SoundService* sound) : library_(library), sound_(sound) {
  overlay_ = std::make_shared<Clip>(*this, nullptr);
  overlay_->set_name("overlay");
}

Runtime::~Runtime() {
  // Break parent links so nodes the game still holds never point into freed clips.
  std::vector<ClipPtr> stack;
  if (root_) stack.push_back(root_);
  if (overlay_) stack.push_back(overlay_);
  while (!stack.empty()) {
    auto c = stack.back();
    stack.pop_back();
    for (auto& ch : c->children_) {
      ch->parent_ = nullptr;
      if (ch->kind() == NodeKind::Clip) stack.push_back(std::static_pointer_cast<Clip>(ch));
    }
  }
}

// An unknown symbol is traced but still yields a clip, built with a null symbol, so callers get no
// null back. An empty symbol name asks for such a clip without the trace.
ClipPtr Runtime::make_clip(const std::string& symbol, const std::string& name) {
  const Symbol* s = library_.find(symbol);
  if (!s && !symbol.empty()) trace("no symbol named " + symbol);
  // make_depth_ counts the make_clip calls still in progress, so it grows only when building a
  // clip leads back here. Dropping the symbol past the limit ends a symbol that contains itself.
  if (make_depth_ > 32) {
    trace("symbol nesting too deep at " + symbol);
    s = nullptr;
  }
  ++make_depth_;
  auto c = std::make_shared<Clip>(*this, s);
  --make_depth_;
  c->set_name(name);
  return c;
}

std::shared_ptr<ShapeNode> Runtime::make_shape(Shape s) {
  return std::make_shared<ShapeNode>(*this, std::move(s));
}

TextPtr Runtime::make_text(TextStyle style, std::string text) {
  return std::make_shared<TextNode>(*this, style, std::move(text));
}

void Runtime::set_root(ClipPtr root) {
  root_ = std::move(root);
  if (root_) root_->set_touch_enabled(false);  // the stage itself is never a touch target
  mark_changed();
}

// The lock is the root's touch_children switch. With it off, target_at can pick nothing below the
// root, and set_root has made the root itself untouchable. The overlay is a separate tree and
// still takes touches.
void Runtime::set_input_locked(bool locked) {
  if (root_) root_->set_touch_children(!locked);
}

bool Runtime::input_locked() const { return root_ && !root_->touch_children(); }

// ---------------------------------------------------------------------------------------------
// Clock

void Runtime::tick() {
  ++frames_;
  // Computed from the frame count rather than summed, so rounding errors do not pile up.
  now_ms_ = frames_ * kFrameMs;
  // Tweens run last, so their values override what timers, frame handlers and frame callbacks set
  // on the same property in this tick.
  run_timers();
  advance_clips();
  run_frame_callbacks();
  run_tweens();
}

int Runtime::advance(double ms) {
  // Only whole ticks run, so the clock may pass the requested time: one and a half frames takes
  // two ticks. The small margin keeps a rounding error from adding another.
  double until = now_ms_ + ms - 1e-9;
  int n = 0;
  while (now_ms_ < until) {
    tick();
    ++n;
  }
  return n;
}

TimerId Runtime::after(double ms, std::function<void()> fn) {
  TimerId id = next_id_++;
  timers_.push_back({id, now_ms_ + std::max(0.0, ms), 0, seq_++, std::move(fn)});
  return id;
}

// The interval is at least 1 ms. run_timers tells repeating timers from one-shot ones by an
// interval above 0, and a positive step ensures that catching up ends.
TimerId Runtime::every(double ms, std::function<void()> fn) {
  TimerId id = next_id_++;
  double iv = std::max(1.0, ms);
  timers_.push_back({id, now_ms_ + iv, iv, seq_++, std::move(fn)});
  return id;
}

void Runtime::cancel(TimerId id) {
  timers_.erase(
      std::remove_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; }),
      timers_.end());
}

bool Runtime::timer_pending(TimerId id) const {
  return std::any_of(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
}

void Runtime::run_timers() {
  // Fire due timers one at a time, earliest first (ties in the order they were made); a timer
  // made by a callback fires in this tick too when it is already due.
  for (int guard = 0; guard < 100000; ++guard) {
    auto best = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      if (it->due > now_ms_ + 1e-9) continue;
      if (best == timers_.end() || it->due < best->due ||
          (it->due == best->due && it->seq < best->seq))
        best = it;
    }
    if (best == timers_.end()) return;
    std::function<void()> fn;
    if (best->interval > 0) {
      // Steps from the due time, not from the clock, so late firings are made up: a 10 ms timer
      // due at 10 fires for 10, 20 and 30 when the clock reads 33, and is left due at 40.
      best->due += best->interval;
      best->seq = seq_++;
      // Copied, because the callback may cancel this timer or add others, which can destroy or
      // move the stored function while it runs.
      fn = best->fn;
    } else {
      fn = std::move(best->fn);
      timers_.erase(best);
    }
    if (fn) fn();
  }
}

void Runtime::advance_clips() {
  // Snapshot first: clips made during this tick start playing on the next one.
  std::vector<ClipPtr> playing;
  std::vector<Clip*> stack;
  for (const ClipPtr& top : {root_, overlay_}) {
    if (!top) continue;
    stack.push_back(top.get());
    while (!stack.empty()) {
      Clip* c = stack.back();
      stack.pop_back();
      if (c->playing_ && c->total_frames() > 1)
        playing.push_back(std::static_pointer_cast<Clip>(c->shared_from_this()));
      // Pushed in reverse so that the stack pops children in stacking order, each clip ahead of
      // its descendants.
      for (size_t i = c->children_.size(); i-- > 0;) {
        Node* ch = c->children_[i].get();
        if (ch->kind() == NodeKind::Clip) stack.push_back(static_cast<Clip*>(ch));
      }
    }
  }
  for (auto& c : playing) {
    // A handler run earlier in this loop may have stopped this clip or taken it off the stage.
    if (!c->playing_ || !c->on_stage()) continue;
    // Playback wraps: after the last frame comes frame 1.
    int next = c->frame_ >= c->total_frames() ? 1 : c->frame_ + 1;
    c->enter_frame(next, true, true);
  }
}

CallbackId Runtime::on_frame(std::function<void()> fn, bool busy) {
  CallbackId id = next_id_++;
  frame_callbacks_.push_back({id, std::move(fn), busy});
  return id;
}

// Only empties the slot, since run_frame_callbacks may be walking the list by index. That pass
// erases empty slots at its end.
void Runtime::off_frame(CallbackId id) {
  for (FrameCallback& c : frame_callbacks_)
    if (c.id == id) c.fn = nullptr;
}

bool Runtime::has_frame_callbacks() const {
  return std::any_of(frame_callbacks_.begin(), frame_callbacks_.end(),
                     [](const FrameCallback& c) { return c.fn && c.busy; });
}

void Runtime::run_frame_callbacks() {
  // The count is fixed up front, so callbacks added during the pass first run on the next tick.
  size_t n = frame_callbacks_.size();
  for (size_t i = 0; i < n && i < frame_callbacks_.size(); ++i) {
    auto fn = frame_callbacks_[i].fn;
    if (fn) fn();
  }
  frame_callbacks_.erase(std::remove_if(frame_callbacks_.begin(), frame_callbacks_.end(),
                                        [](const FrameCallback& c) { return !c.fn; }),
                         frame_callbacks_.end());
}

// Holds the node weakly, so a running tween does not keep a dropped node alive.
static std::function<double()> getter(const NodePtr& n, Prop p) {
  std::weak_ptr<Node> w = n;
  return [w, p]() -> double {
    auto s = w.lock();
    if (!s) return 0;
    switch (p) {
      case Prop::X:
        return s->x();
      case Prop::Y:
        return s->y();
      case Prop::ScaleX:
        return s->scale_x();
      case Prop::ScaleY:
        return s->scale_y();
      case Prop::Rotation:
        return s->rotation();
      case Prop::Alpha:
        return s->alpha();
    }
    return 0;
  };
}

static std::function<void(double)> setter(const NodePtr& n, Prop p) {
  std::weak_ptr<Node> w = n;
  return [w, p](double v) {
    auto s = w.lock();
    if (!s) return;
    switch (p) {
      case Prop::X:
        s->set_x(v);
        break;
      case Prop::Y:
        s->set_y(v);
        break;
      case Prop::ScaleX:
        s->set_scale_x(v);
        break;
      case Prop::ScaleY:
        s->set_scale_y(v);
        break;
      case Prop::Rotation:
        s->set_rotation(v);
        break;
      case Prop::Alpha:
        s->set_alpha(v);
        break;
    }
  };
}

TweenId Runtime::tween(const NodePtr& node, Prop prop, double to, double ms, Ease ease,
                       std::function<void()> done) {
  if (!node) return 0;
  return tween(getter(node, prop), setter(node, prop), to, ms, ease, std::move(done));
}

// The start value is read here, not on the first tick. A duration of 0 or less jumps to the end
// value at the next run_tweens.
TweenId Runtime::tween(std::function<double()> get, std::function<void(double)> set, double to,
                       double ms, Ease ease, std::function<void()> done) {
  TweenId id = next_id_++;
  double from = get ? get() : 0;
  tweens_.push_back({id, std::move(get), std::move(set), from, to, now_ms_, std::max(0.0, ms), ease,
                     std::move(done), true});
  return id;
}

// The property stays at its last value and the done callback is not called.
void Runtime::cancel_tween(TweenId id) {
  tweens_.erase(
      std::remove_if(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id; }),
      tweens_.end());
}

void Runtime::run_tweens() {
  if (tweens_.empty()) return;
  std::vector<std::function<void()>> finished;
  std::vector<Tween> keep;
  // The list is moved out so that a setter can start a tween without disturbing this loop.
  auto current = std::move(tweens_);
  tweens_.clear();
  for (auto& t : current) {
    double k = t.ms <= 0 ? 1.0 : (now_ms_ - t.start) / t.ms;
    if (k >= 1.0 - 1e-9) {
      if (t.set) t.set(t.to);
      if (t.done) finished.push_back(std::move(t.done));
    } else {
      // From 100 to 200 over 400 ms with Default easing, 200 ms in: k = 0.5 eases to 0.75, so 175
      // is set.
      if (t.set) t.set(t.from + (t.to - t.from) * apply_ease(t.ease, k));
      keep.push_back(std::move(t));
    }
  }
  // Tweens made by callbacks during this pass were pushed into tweens_: keep them too.
  for (auto& t : tweens_) keep.push_back(std::move(t));
  tweens_ = std::move(keep);
  // Called only once tweens_ is whole again, so a done callback can start or cancel tweens.
  for (auto& f : finished) f();
}

// ---------------------------------------------------------------------------------------------
// Touch

ClipPtr Runtime::target_at(Point stage) {
  // The overlay is asked first. The first tree with a shape under the point decides alone, even
  // when the answer is null, so overlay art shields what lies beneath it.
  for (const ClipPtr& top : {overlay_, root_}) {
    if (!top) continue;
    Clip* deepest = top->deepest_at(stage);
    if (!deepest) continue;
    // Chain from the deepest clip up to the top; an ancestor that bars its descendants makes
    // itself the lowest possible target.
    std::vector<Clip*> chain;
    for (Clip* c = deepest; c; c = c->parent()) chain.push_back(c);
    size_t lowest = 0;
    // Starts at 1 because a clip's touch_children switch does not concern the clip itself. In a
    // chain leaf, button, panel, root where panel bars its descendants, lowest becomes 2 and the
    // search begins at panel.
    for (size_t i = 1; i < chain.size(); ++i)
      if (!chain[i]->touch_children()) lowest = i;
    for (size_t i = lowest; i < chain.size(); ++i)
      if (chain[i]->touch_enabled())
        return std::static_pointer_cast<Clip>(chain[i]->shared_from_this());
    return nullptr;  // something is under the finger, but nothing there may be touched
  }
  return nullptr;
}

ClipPtr Runtime::touch_target(Point stage) { return target_at(stage); }

bool Runtime::wants_hand_cursor(Point stage) {
  for (ClipPtr c = target_at(stage); c;) {
    if (c->hand_cursor()) return true;
    Clip* p = c->parent();
    c = p ? std::static_pointer_cast<Clip>(p->shared_from_this()) : nullptr;
  }
  return false;
}

// The chain is fixed, and its clips kept alive, before any listener runs, so a listener that
// removes a clip does not change who hears this touch.
void Runtime::bubble(const ClipPtr& target, TouchKind kind, Point stage) {
  std::vector<ClipPtr> chain;
  for (Clip* c = target.get(); c; c = c->parent())
    chain.push_back(std::static_pointer_cast<Clip>(c->shared_from_this()));
  TouchEvent ev{kind, target, target, stage};
  for (auto& c : chain) c->dispatch(kind, ev);
}

void Runtime::press(Point stage) {
  pointer_ = stage;
  finger_down_ = true;
  // Noted before the listeners run, since one of them may change the lock.
  pressed_locked_ = input_locked();
  pressed_ = target_at(stage);
  if (pressed_) bubble(pressed_, TouchKind::Press, stage);
}

void Runtime::move(Point stage) { pointer_ = stage; }

void Runtime::release(Point stage) {
  pointer_ = stage;
  finger_down_ = false;
  // Found before the watcher runs, so if the watcher lifts the lock, this release still goes by
  // the locked state.
  ClipPtr target = target_at(stage);
  ClipPtr pressed = std::move(pressed_);
  pressed_.reset();
  // The watcher hears only touches that were locked both at press and at release.
  if (pressed_locked_ && input_locked() && locked_taps_) {
    auto watcher = locked_taps_;  // it may clear itself
    watcher(stage);
  }
  if (!target) return;
  bubble(target, TouchKind::Release, stage);
  // A tap needs press and release to resolve to the same clip, and follows the Release listeners.
  // Sliding off to another clip gives that clip a Release but no Tap.
  if (pressed && pressed == target) bubble(target, TouchKind::Tap, stage);
}

void Runtime::trace(const std::string& line) {
  if (trace_)
    trace_(line);
  else
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace tov
