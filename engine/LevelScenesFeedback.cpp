// SPDX-License-Identifier: MIT
// What an order puzzle shows besides its rule: one lamp per tap the answer needs, lit as the taps
// are counted, and once they are all used up without success a sign that the order was wrong and
// that stepping back starts again. Both live in the open close-up beside its buttons (made from
// the level frame's "L<level>_TapLamps" and "L<level>_WrongOrder"), so they go with it, and are
// made afresh whenever the puzzle view is entered, as its counters are. The rule itself is
// untouched: a wrong tap still needs the puzzle view entered again.
#include <algorithm>
#include <cmath>

#include "engine/LevelScenes.h"
#include "kit/not_yet.h"

namespace tov {

namespace {
constexpr double kGap = 10;           // between the buttons and the lamps or the sign
constexpr double kRoomRight = kRoomAreaW;  // the room area, where they must stay
constexpr double kTopClear = 62;      // below the corner buttons and the score
constexpr double kBottomClear = 472;  // above the screen's edge
const char* const kLamps = "tapLamps";
const char* const kSign = "wrongSign";
}  // namespace

void LevelScenes::clear_tap_feedback(const ClipPtr& clip) {
  if (!clip) return;
  for (const char* name : {kLamps, kSign})
    if (NodePtr n = clip->find(name)) clip->remove_child(*n);
}

void LevelScenes::arm_tap_feedback(const ClipPtr& clip, const Puzzle& p) {
  clear_tap_feedback(clip);
  const int N = static_cast<int>(p.answer.size());
  const std::string prefix = "L" + std::to_string(data.level) + "_";
  if (!clip || N < 1 || !rt.library().has(prefix + "TapLamps")) return;
  // The buttons' extent on the stage.
  Rect buttons;
  for (int i : p.controls)
    if (ClipPtr c = clip->clip("c" + std::to_string(i)))
      buttons = buttons.united(c->stage_bounds());
  if (buttons.empty()) return;

  ClipPtr lamps = rt.make_clip(prefix + "TapLamps", kLamps);
  if (!lamps->find("lamp" + std::to_string(N))) return;  // more taps than lamps: no row at all
  for (int i = N + 1; lamps->find("lamp" + std::to_string(i)); ++i)
    lamps->find("lamp" + std::to_string(i))->set_visible(false);
  lamps->set_touch_enabled(false);
  lamps->set_touch_children(false);
  // Placed in stage units, then taken into the close-up's coordinates.
  const Matrix m = clip->stage_matrix();
  const Rect row = lamps->local_bounds();
  const double sx = m.a, sy = m.d;
  const double w = row.w * sx, h = row.h * sy;
  Rect down;
  if (const ClipPtr& d = GME_VIS_BTNARR[4]) down = d->stage_bounds();
  auto clear_of_down = [&](double top) {
    Rect r{buttons.centre().x - w / 2, top, w, h};
    return down.empty() || !r.intersects(down);
  };
  double top = buttons.bottom() + kGap;
  const bool below = top + h <= kBottomClear && clear_of_down(top);
  if (!below) top = buttons.y - kGap - h;
  auto place = [&](const ClipPtr& piece, const Rect& local, double left, double at_top) {
    Point origin{left - local.x * sx, at_top - local.y * sy};
    Point l = clip->global_to_local(origin);
    piece->set_position(l.x, l.y);
  };
  place(lamps, row, buttons.centre().x - w / 2, top);
  clip->add_child(lamps);

  if (!rt.library().has(prefix + "WrongOrder")) return;
  ClipPtr sign = rt.make_clip(prefix + "WrongOrder", kSign);
  const Rect sb = sign->local_bounds();
  const double sw = sb.w * sx, sh = sb.h * sy;
  // On the far side of the buttons from the lamps where there is room, else past the lamps;
  // never over the down arrow it points to. With no room either way it keeps to the top.
  const double left =
      std::clamp(buttons.centre().x - sw / 2, 4.0, std::max(4.0, kRoomRight - 4 - sw));
  auto fits = [&](double t) {
    Rect r{left, t, sw, sh};
    return t >= kTopClear && t + sh <= kBottomClear && (down.empty() || !r.intersects(down));
  };
  const double far_side = below ? buttons.y - kGap - sh : top - kGap - sh;
  const double near_side = below ? top + h + kGap : buttons.bottom() + kGap;
  double sign_top = fits(far_side)    ? far_side
                    : fits(near_side) ? near_side
                                      : std::max(kTopClear, std::min(far_side, near_side));
  place(sign, sb, left, sign_top);
  sign->set_visible(false);
  sign->set_touch_enabled(false);
  sign->set_touch_children(false);
  clip->add_child(sign);
}

void LevelScenes::count_tap_feedback(const ClipPtr& clip, const Puzzle& p, int taps,
                                     bool no_wrong_sign) {
  ClipPtr lamps = clip ? clip->clip(kLamps) : nullptr;
  if (!lamps) return;
  const int N = static_cast<int>(p.answer.size());
  if (taps >= 1 && taps <= N)
    if (ClipPtr lamp = lamps->clip("lamp" + std::to_string(taps))) lamp->goto_and_stop(2);
  if (taps >= N && !no_wrong_sign)
    if (NodePtr sign = clip->find(kSign)) sign->set_visible(true);
}


// ---------------------------------------------------------------------------------------------
// The "not yet" sign: an entry before a puzzle's gate is still refused, but the control it went
// to shakes a little and a calm tag says so for about a second, so a player who found the answer
// by reasoning does not take the control for broken. Neither the wrong sign nor its sound.

namespace {
constexpr double kNotYetMs = 1000;
constexpr double kShakeMs = 300;
constexpr double kShakeBy = 6;
constexpr double kPi = 3.14159265358979;
const char* const kNotYet = "notYetSign";
}  // namespace

void LevelScenes::not_yet(const ClipPtr& clip, const ClipPtr& control, const std::string& text) {
  if (!clip) return;
  kit::define_not_yet_sign(rt.library());
  if (NodePtr old = clip->find(kNotYet)) clip->remove_child(*old);
  ClipPtr sign = rt.make_clip(kit::kNotYetSymbol, kNotYet);
  if (TextPtr t = sign->text("txt")) t->set_text(text);
  sign->set_touch_enabled(false);
  sign->set_touch_children(false);
  // Over the control where there is room, else under it; always inside the room area.
  const Rect at = control ? control->stage_bounds() : clip->stage_bounds();
  const double half_w = kit::kNotYetW / 2, half_h = kit::kNotYetH / 2;
  const double cx = std::clamp(at.centre().x, 4 + half_w, kRoomRight - 4 - half_w);
  double cy = at.y - kGap - half_h;
  if (cy - half_h < kTopClear) cy = std::min(at.bottom() + kGap + half_h, kBottomClear - half_h);
  const Point l = clip->global_to_local({cx, cy});
  sign->set_position(l.x, l.y);
  clip->add_child(sign);
  std::weak_ptr<Clip> ws = sign;
  rt.after(kNotYetMs, [ws] {
    ClipPtr s = ws.lock();
    if (s && s->parent()) s->parent()->remove_child(*s);
  });
  if (!control || shaking_.count(control.get())) return;
  shaking_.insert(control.get());
  std::weak_ptr<Clip> wc = control;
  const double home = control->x();
  auto phase = std::make_shared<double>(0);
  rt.tween([phase] { return *phase; },
           [wc, home, phase](double t) {
             *phase = t;
             if (ClipPtr c = wc.lock()) c->set_x(home + kShakeBy * std::sin(t * 4 * kPi) * (1 - t));
           },
           1, kShakeMs, Ease::Linear, guarded([this, wc, home, raw = control.get()] {
             shaking_.erase(raw);
             if (ClipPtr c = wc.lock()) c->set_x(home);
           }));
}

const std::string& LevelScenes::not_yet_text() {
  static const std::string text = "It won't budge yet.";
  return text;
}

}  // namespace tov
