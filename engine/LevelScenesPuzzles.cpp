// SPDX-License-Identifier: MIT
// The recurring puzzles of the close-ups: order buttons, digit dials, switches with K states and
// the sequence puzzle (turn buttons, glowing buttons). Each is armed by its puzzle-view label
// (counters and controls reset on every entry), counts an answer only while its gate flags are set,
// and on success locks input and plays the close-up's solving label after a short delay.
#include "engine/LevelScenes.h"

namespace tov {

namespace {
constexpr double kPressMs = 300;  // an order button's pressed look

std::string control_name(int i) { return "c" + std::to_string(i); }

bool gates_open(const LevelState& st, const std::vector<int>& gates) {
  for (int g : gates)
    if (st.hit(g) != 1) return false;
  return true;
}

}  // namespace

Glow LevelScenes::answer_glow() {
  Glow g;
  g.color = Color::hex(0x00FF00);
  g.alpha = 1;
  g.blur_x = g.blur_y = 30;
  g.strength = 2;
  g.quality = 1;
  g.inner = true;
  return g;
}

Glow LevelScenes::wrong_glow() {
  Glow g = answer_glow();
  g.color = Color::hex(0xFF0000);
  return g;
}

bool LevelScenes::still_on(const ClipPtr& clip, int label) const {
  return clip && clip->current_label() == "a" + std::to_string(label);
}

void LevelScenes::play_later(const ClipPtr& clip, int label, double ms) {
  std::weak_ptr<Clip> wc = clip;
  // Fires even when the scene was left meanwhile; a dropped clip then plays unseen.
  rt.after(ms, guarded([wc, label] {
             if (ClipPtr c = wc.lock()) c->goto_and_play("a" + std::to_string(label));
           }));
}

void LevelScenes::disarm_controls(const ClipPtr& clip, const Puzzle& p) {
  for (int i : p.controls) {
    if (ClipPtr c = clip->clip(control_name(i))) {
      c->off(TouchKind::Tap, "puzzle");
      c->set_hand_cursor(false);
    }
  }
}

void LevelScenes::arm_puzzle(int n, const ClipPtr& clip, const Puzzle& p) {
  if (!clip) return;
  PuzzleState& s = puzzles_[n];
  s = PuzzleState{};
  const int view = rows::label_number(clip->current_label());
  std::weak_ptr<Clip> wc = clip;
  for (int i : p.controls) {
    ClipPtr c = clip->clip(control_name(i));
    if (!c) continue;
    c->stop();
    c->attrs.num = i;
    c->set_focus_excluded(true);
    c->set_hand_cursor(true);
    c->goto_and_stop(1);
    if (p.kind == PuzzleKind::Sequence)
      if (ClipPtr aa = c->clip("aa")) aa->set_focus_excluded(true);
    c->on_tap(guarded([this, n, wc, p, view](const TouchEvent& ev) {
                ClipPtr up = wc.lock();
                // Controls answer only while their puzzle view shows.
                if (!up || !ev.current || !still_on(up, view)) return;
                port.play_sound("Tick");  // every control is heard as it moves
                switch (p.kind) {
                  case PuzzleKind::Order:
                    order_tap(n, up, p, ev.current);
                    break;
                  case PuzzleKind::Dial:
                    dial_tap(n, up, p, ev.current);
                    break;
                  case PuzzleKind::Switch:
                    switch_tap(n, up, p, ev.current);
                    break;
                  case PuzzleKind::Sequence:
                    sequence_tap(n, up, p, ev.current);
                    break;
                  case PuzzleKind::None:
                    break;
                }
              }),
              "puzzle");
  }
  if (p.kind == PuzzleKind::Order) arm_tap_feedback(clip, p);
}

// ---------------------------------------------------------------------------------------------
// Order puzzle: success needs exactly N taps, every one credited.
//
// Each press holds the input lock for 300 ms. A tap on the same puzzle that lands inside that
// lock is not lost: the one it hits waits (at most one) and is taken as the lock ends, its own
// press lasting until 300 ms after it landed, so taps at a typing pace are all counted. Every
// other touch still meets the lock.

void LevelScenes::order_tap(int n, const ClipPtr& clip, const Puzzle& p, const ClipPtr& b,
                            double press_ms) {
  PuzzleState& s = puzzles_[n];
  s.last = b;
  b->goto_and_stop(2);
  DisabledFunc();
  const bool keep = p.keep_pressed;
  std::weak_ptr<Clip> wc = clip;
  catch_waiting_tap(n, clip, p);
  rt.after(press_ms, guarded([this, n, keep, wc, p] {
             EnabledFunc();
             PuzzleState& st = puzzles_[n];
             if (!keep)
               if (ClipPtr last = st.last.lock()) last->goto_and_stop(1);
             rt.watch_locked_taps({});
             ClipPtr waiting = st.waiting.lock();
             st.waiting.reset();
             ClipPtr up = wc.lock();
             if (!waiting || !up || !waiting->listens(TouchKind::Tap)) return;
             const double left = st.waiting_at + kPressMs - rt.now_ms();
             order_tap(n, up, p, waiting, left > 0 ? left : 0);
           }));
  s.taps += 1;
  const int want =
      s.taps >= 1 && s.taps <= static_cast<int>(p.answer.size()) ? p.answer[s.taps - 1] : -1;
  const bool open = gates_open(*this, p.gates);
  if (want == static_cast<int>(b->attrs.num) && open) s.correct += 1;
  const int N = static_cast<int>(p.answer.size());
  const bool solved = N > 0 && s.correct == N && s.taps == N;
  // Before the gate a tap is counted but says "not yet", never "wrong".
  if (!open) not_yet(clip, b);
  if (N > 0 && s.taps == N && !solved && open) port.play_sound("Wrong");
  if (solved) {
    port.play_sound("Solved");
    disarm_controls(clip, p);
    rt.watch_locked_taps({});
    DisabledFunc();
    play_later(clip, p.solve_label, p.delay_ms);
  }
  count_tap_feedback(clip, p, s.taps, solved || !open);
}

// While a press holds the lock a tap reaches nothing: one that lands on a button of this puzzle
// (by the same hit testing a finger gets) is kept for the lock's end.
void LevelScenes::catch_waiting_tap(int n, const ClipPtr& clip, const Puzzle& p) {
  std::weak_ptr<Clip> wc = clip;
  const int view = rows::label_number(clip->current_label());
  rt.watch_locked_taps(guarded([this, n, wc, p, view](Point at) {
    ClipPtr up = wc.lock();
    PuzzleState& st = puzzles_[n];
    if (!up || !still_on(up, view) || st.waiting.lock()) return;
    for (int i : p.controls) {
      ClipPtr c = up->clip(control_name(i));
      if (c && c->listens(TouchKind::Tap) && c->deepest_at(at)) {
        st.waiting = c;
        st.waiting_at = rt.now_ms();
        return;
      }
    }
  }));
}

// ---------------------------------------------------------------------------------------------
// Dial puzzle: checked after every tap, so a combination set before the gate needs one more.

void LevelScenes::dial_tap(int /*n*/, const ClipPtr& clip, const Puzzle& p, const ClipPtr& d) {
  if (d->current_frame() < d->total_frames())
    d->goto_and_stop(d->current_frame() + 1);
  else
    d->goto_and_stop(1);
  if (!gates_open(*this, p.gates)) {
    not_yet(clip, d);
    return;
  }
  for (size_t i = 0; i < p.controls.size(); ++i) {
    ClipPtr c = clip->clip(control_name(p.controls[i]));
    if (!c || i >= p.answer.size() || c->current_frame() != p.answer[i]) return;
  }
  port.play_sound("Solved");
  DisabledFunc();
  play_later(clip, p.solve_label, p.delay_ms);
}

// ---------------------------------------------------------------------------------------------
// Switch puzzle: states cycle 1..K; no switch counts while a gate is shut.

void LevelScenes::switch_tap(int /*n*/, const ClipPtr& clip, const Puzzle& p, const ClipPtr& sw) {
  int next = sw->current_frame() + 1;
  // K + 1 (or past the art's last frame, which could never be reached) goes back to 1.
  if (next > p.states || next > sw->total_frames()) next = 1;
  sw->goto_and_stop(next);
  if (!gates_open(*this, p.gates)) {
    not_yet(clip, sw);
    return;
  }
  size_t on_target = 0;
  for (size_t i = 0; i < p.controls.size(); ++i) {
    ClipPtr c = clip->clip(control_name(p.controls[i]));
    if (c && i < p.answer.size() && c->current_frame() == p.answer[i]) ++on_target;
  }
  if (p.controls.empty() || on_target != p.controls.size()) return;
  disarm_controls(clip, p);
  DisabledFunc();
  set_hit(p.solved_flag);
  port.play_sound("Solved");
  if (p.uses_up) OBJECT_SPLICE_FUN(p.uses_up);
  DOWN_CLIP = nullptr;
  play_later(clip, p.solve_label, p.delay_ms);
}

// ---------------------------------------------------------------------------------------------
// Sequence puzzle: each press is judged as it comes. A counted press glows green, any other (or
// one while the gate is shut) glows red and starts the sequence over; the press holds the input
// lock and its glow for press_ms (the turn puzzles also turn their picture a full circle).

void LevelScenes::sequence_tap(int n, const ClipPtr& clip, const Puzzle& p, const ClipPtr& b) {
  PuzzleState& s = puzzles_[n];
  const int button = static_cast<int>(b->attrs.num);
  s.taps += 1;
  const int want = s.taps <= static_cast<int>(p.answer.size()) ? p.answer[s.taps - 1] : -1;
  ClipPtr glow = p.glow_on.empty() ? b : clip->clip(p.glow_on);
  const bool open = gates_open(*this, p.gates);
  if (button == want && open) {
    DisabledFunc();
    s.correct += 1;
    if (glow) glow->add_glow(answer_glow());
  } else if (!open) {
    // Before the gate: the press turns and starts over as any uncounted one, without the red.
    s.taps = 0;
    s.correct = 0;
    not_yet(clip, b);
    DisabledFunc();
  } else {
    s.taps = 0;
    s.correct = 0;
    if (glow) glow->add_glow(wrong_glow());
    port.play_sound("Wrong");
    DisabledFunc();
  }
  std::weak_ptr<Clip> wc = clip;
  auto end = guarded([this, n, wc, p] {
    EnabledFunc();
    ClipPtr up = wc.lock();
    if (!up) return;
    if (p.glow_on.empty()) {
      for (int i : p.controls)
        if (ClipPtr c = up->clip(control_name(i))) c->clear_filters();
    } else if (ClipPtr r = up->clip(p.glow_on)) {
      if (p.turns) r->set_rotation(0);
      r->clear_filters();
    }
    if (p.judged_at_end) sequence_solved(n, up, p);
  });
  ClipPtr rot = p.turns && !p.glow_on.empty() ? clip->clip(p.glow_on) : nullptr;
  if (rot)
    rt.tween(rot, Prop::Rotation, button == 2 ? -360 : 360, p.press_ms, Ease::Linear, end);
  else
    rt.after(p.press_ms, end);  // nothing to turn: the press still holds its time
  // Judged at the press: the solving label is due with the end of the press, after it, so the
  // end's unlock comes before the solving animation's lock.
  if (!p.judged_at_end) sequence_solved(n, clip, p);
}

void LevelScenes::sequence_solved(int n, const ClipPtr& clip, const Puzzle& p) {
  if (puzzles_[n].correct != p.needed) return;
  for (int i : p.controls) {
    if (ClipPtr c = clip->clip(control_name(i))) {
      c->goto_and_stop(2);
      c->off(TouchKind::Tap, "puzzle");
      c->set_hand_cursor(false);
    }
  }
  DisabledFunc();
  set_hit(p.solved_flag);
  port.play_sound("Solved");
  DOWN_CLIP = nullptr;
  play_later(clip, p.solve_label, p.delay_ms);
}

}  // namespace tov
