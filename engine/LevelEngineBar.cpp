// SPDX-License-Identifier: MIT
// The inventory bar and pickups: laying the slots onto their bar places, using items up,
// scrolling by pages of 399, arming pickup spots, taking single items and pieces, and the
// item's flight from the finger to the top of the bar.
#include <algorithm>
#include <cmath>

#include "engine/LevelEngine.h"

namespace tov {

namespace {
constexpr double kPage = 399;
constexpr double kLastPage = -3192;  // eight pages down
constexpr double kScrollMs = 500, kBackToTopMs = 200, kFlightMs = 500;
constexpr double kFlightX = 735, kFlightY = 95;  // when the art has no place 0
constexpr double kParkX = 1000, kParkY = 800;
}  // namespace

void LevelEngine::show_count(const ClipPtr& s, int n) {
  if (!s) return;
  NodePtr t = s->find("stxt");
  if (!t) return;
  if (t->kind() == NodeKind::Text) static_cast<TextNode&>(*t).set_text(std::to_string(n));
  t->set_visible(true);
}

void LevelEngine::OBJ_ARRANGE_FUN() {
  ClipPtr pan = pan_clip();
  if (!pan) return;
  for (size_t k = 0; k < GME_ARRAY.size(); ++k) {
    int item = GME_ARRAY[k];
    ClipPtr s = slot(item);
    NodePtr marker = pan->find("nn" + std::to_string(k));
    if (s && marker) s->set_position(marker->x(), marker->y());
    if (data.counts_pieces_at_layout && s && OBJECTTAKE_ARR.is_array() &&
        item < static_cast<int>(OBJECTTAKE_ARR.size())) {
      const Json& take = OBJECTTAKE_ARR[item];
      int pieces = take.is_array() ? static_cast<int>(take.size()) - 1 : 0;
      if (pieces > 1) {
        const Json& rule =
            OBJECT_PROC_ARR.is_array() && item < static_cast<int>(OBJECT_PROC_ARR.size())
                ? OBJECT_PROC_ARR[item]
                : Json();
        for (int p = 1; p <= pieces; ++p) {
          int flag = rows::num_at(rule, 6, p);
          if (valid_flag(flag) && hit(flag) == 0) show_count(s, SameCount);
        }
      }
    }
  }
  bar_feedback();
}

void LevelEngine::OBJECT_SPLICE_FUN(int item) {
  auto it = std::find(GME_ARRAY.begin(), GME_ARRAY.end(), item);
  if (it == GME_ARRAY.end()) return;
  if (ClipPtr s = slot(item)) s->set_position(s->attrs.dx, s->attrs.dy);
  GME_ARRAY.erase(it);
  OBJ_ARRANGE_FUN();
}

void LevelEngine::OBJECT_INIT_FUN() {
  for (int k = 1; k <= GME_TOTAL; ++k) {
    if (ClipPtr s = slot(k)) {
      s->attrs.dx = s->x();
      s->attrs.dy = s->y();
    }
  }
}

void LevelEngine::prepend_item(int item) {
  // The bar holds an item once, whatever path brought it in twice.
  GME_ARRAY.erase(std::remove(GME_ARRAY.begin(), GME_ARRAY.end(), item), GME_ARRAY.end());
  GME_ARRAY.insert(GME_ARRAY.begin(), item);
}

void LevelEngine::OBJECT_PROC_FUN() {
  int n = OBJECTTAKE_ARR.is_array() ? static_cast<int>(OBJECTTAKE_ARR.size()) : 0;
  for (int k = 1; k < n; ++k) {
    const Json& row = OBJECTTAKE_ARR[k];
    int flags = row.is_array() ? static_cast<int>(row.size()) - 1 : 0;
    if (flags == 1) {
      if (taken(k, 1)) prepend_item(k);
    } else if (flags > 1) {
      int got = 0;
      for (int p = 1; p <= flags; ++p) got += taken(k, p);
      ClipPtr s = slot(k);
      if (s) s->attrs.count = got;
      if (got >= 1) {
        prepend_item(k);
        show_count(s, got);
      }
    }
  }
  OBJ_ARRANGE_FUN();
}

void LevelEngine::SCROLL_FUN() {
  ClipPtr bar = GAME_LEVEL ? GAME_LEVEL->clip("PAN_MC") : nullptr;
  if (!bar) return;
  if (ClipPtr up = bar->clip("Up_Arr")) {
    up->set_focus_excluded(true);
    up->set_hand_cursor(true);
    up->on_tap(guarded([this](const TouchEvent& ev) { Up_Arr_FUN(ev); }), "Up_Arr_FUN");
  }
  if (ClipPtr down = bar->clip("Down_Arr")) {
    down->set_focus_excluded(true);
    down->set_hand_cursor(true);
    down->on_tap(guarded([this](const TouchEvent& ev) { Down_Arr_FUN(ev); }), "Down_Arr_FUN");
  }
}

namespace {
// Where the content will rest: a running tween's target, else its position snapped to a page,
// so pages never drift by a fraction whatever interrupted a tween.
double settled(double y, bool active, double target) {
  return active ? target : std::round(y / kPage) * kPage;
}
}  // namespace

void LevelEngine::Up_Arr_FUN(const TouchEvent&) {
  ClipPtr pan = pan_clip();
  if (!pan) return;
  double from = settled(pan->y(), scroll_active_, scroll_target_);
  if (!(from > kLastPage)) return;
  port.play_sound("Button");
  port.play_sound("PageTurn");
  if (scroll_active_) rt.cancel_tween(scroll_tween_);
  DisabledFunc();
  scroll_active_ = true;
  scroll_target_ = std::max(kLastPage, from - kPage);
  scroll_tween_ = rt.tween(pan, Prop::Y, scroll_target_, kScrollMs, Ease::Default, guarded([this] {
                             scroll_active_ = false;
                             EnabledFunc();
                           }));
  bar_feedback();
}

void LevelEngine::Down_Arr_FUN(const TouchEvent&) {
  ClipPtr pan = pan_clip();
  if (!pan) return;
  double from = settled(pan->y(), scroll_active_, scroll_target_);
  if (!(from < 0)) return;
  port.play_sound("Button");
  port.play_sound("PageTurn");
  if (scroll_active_) rt.cancel_tween(scroll_tween_);
  DisabledFunc();
  scroll_active_ = true;
  scroll_target_ = std::min(0.0, from + kPage);
  scroll_tween_ = rt.tween(pan, Prop::Y, scroll_target_, kScrollMs, Ease::Default, guarded([this] {
                             scroll_active_ = false;
                             EnabledFunc();
                           }));
  bar_feedback();
}

// ---------------------------------------------------------------------------------------------
// Pickup

void LevelEngine::SINGLE_OBJECT_PROC_FUN(const ClipPtr& container, const Json& list) {
  const Json* items = rows::list(list, 1);
  if (!container || !items) return;
  for (const Json& v : *items) {
    int k = rows::as_int(v);
    if (k < 1) continue;
    ClipPtr spot = container->clip("obj" + std::to_string(k) + "_0");
    if (!spot) continue;
    if (taken(k, 1)) {
      spot->set_visible(false);
      spot->off(TouchKind::Tap, "S_CLIP_FUN");
      spot->set_hand_cursor(false);
    } else {
      spot->set_hand_cursor(true);
      spot->set_focus_excluded(true);
      spot->attrs.num = k;
      spot->on_tap(guarded([this](const TouchEvent& ev) { S_CLIP_FUN(ev); }), "S_CLIP_FUN");
    }
  }
}

void LevelEngine::offer_items(const ClipPtr& container, const std::vector<int>& items) {
  if (items.empty()) return;
  Json list = Json::array();
  for (int k : items) list.push_back(k);
  SINGLE_OBJECT_PROC_FUN(container, Json::array({"", list}));
}

void LevelEngine::MULTIPLE_OBJECT_PROC_FUN(const ClipPtr& container, const Json& list) {
  const Json* items = rows::list(list, 1);
  const Json* pieces = rows::list(list, 2);
  if (!container || !items || !pieces) return;
  for (size_t i = 0; i < items->size() && i < pieces->size(); ++i) {
    int k = rows::as_int((*items)[i]);
    const Json& ps = (*pieces)[i];
    if (k < 1 || !ps.is_array()) continue;
    for (const Json& pv : ps) {
      int p = rows::as_int(pv);
      if (p < 1) continue;
      ClipPtr spot = container->clip("obj" + std::to_string(k) + "_" + std::to_string(p));
      if (!spot) continue;
      if (taken(k, p)) {
        spot->set_visible(false);
        spot->off(TouchKind::Tap, "SM_CLIP_FUN");
        spot->set_hand_cursor(false);
      } else {
        spot->set_hand_cursor(true);
        spot->set_focus_excluded(true);
        spot->attrs.num = k;
        spot->on_tap(guarded([this](const TouchEvent& ev) { SM_CLIP_FUN(ev); }), "SM_CLIP_FUN");
      }
    }
  }
}

void LevelEngine::S_CLIP_FUN(const TouchEvent& ev) {
  ClipPtr spot = ev.current;
  if (!spot) return;
  int k = static_cast<int>(spot->attrs.num);
  spot->set_visible(false);
  spot->off(TouchKind::Tap, "S_CLIP_FUN");
  spot->set_hand_cursor(false);
  // Another spot of an item already in hand: nothing more to take.
  if (taken(k, 1) || !OBJECTTAKE_ARR.is_array() || k < 1 ||
      k >= static_cast<int>(OBJECTTAKE_ARR.size()))
    return;
  set_taken(k, 1);
  port.play_sound("Pickup");
  IN_WIN_OBJ_FUN();
  prepend_item(k);
  fly_item(k, 1);
  show_item_name(k, false);
}

void LevelEngine::SM_CLIP_FUN(const TouchEvent& ev) {
  ClipPtr spot = ev.current;
  if (!spot) return;
  int k = static_cast<int>(spot->attrs.num);
  // The piece number is the text after the underscore of the spot's name.
  const std::string& name = spot->name();
  const size_t us = name.rfind('_');
  const int p =
      us == std::string::npos ? 0 : rows::small_number(std::string_view(name).substr(us + 1));
  spot->set_visible(false);
  spot->off(TouchKind::Tap, "SM_CLIP_FUN");
  spot->set_hand_cursor(false);
  if (p < 1 || taken(k, p)) return;
  ClipPtr s = slot(k);
  if (SameCount <= 0) {
    // First piece in hand (also when earlier pieces were all placed): the item enters the bar.
    finish_flight();  // an earlier flight lands first, so this one's lock is its own
    if (s) s->attrs.count += 1;
    SameCount = 1;
    set_taken(k, p);
    port.play_sound("Pickup");
    if (s) s->set_visible(true);
    IN_WIN_OBJ_FUN();
    prepend_item(k);
    DisabledFunc();
    fly_item(k, 2, /*took_lock*/ true);
    show_count(s, SameCount);
  } else {
    set_taken(k, p);
    port.play_sound("Pickup");
    SameCount += 1;
    if (s) s->set_visible(true);
    IN_WIN_OBJ_FUN();
    show_count(s, SameCount);
  }
  show_item_name(k, false);
}

void LevelEngine::fly_item(int item, int end_kind, bool took_lock) {
  ClipPtr cal = called_clip();
  // A flight still under way ends now, so its item lands before the next one starts.
  if (flight_.active) finish_flight();
  if (data.flight_locks && !took_lock) {
    DisabledFunc();
    took_lock = true;
  }
  flight_.holds_lock = took_lock;
  flight_.lock_take = port.input_lock_takes();
  if (ClipPtr pan = pan_clip()) {
    if (scroll_active_) {
      rt.cancel_tween(scroll_tween_);
      scroll_active_ = false;
    }
    scroll_active_ = true;
    scroll_target_ = 0;
    scroll_tween_ = rt.tween(pan, Prop::Y, 0, kBackToTopMs, Ease::Default,
                             guarded([this] { scroll_active_ = false; }));
    bar_feedback();
  }
  flight_.item = item;
  flight_.kind = end_kind;
  if (!cal) {
    if (end_kind == 2)
      zoomfun2(nullptr, item);
    else
      zoomfun1(nullptr);
    return;
  }
  cal->goto_and_stop(item);
  apply_bar_pictures(cal, item);  // the frame's child is fresh each time the frame is entered
  Point at = GAME_LEVEL ? GAME_LEVEL->pointer() : rt.pointer();
  cal->set_position(at.x, at.y);
  cal->set_visible(true);
  flight_.active = true;
  // Towards the bar's place 0 as its page stands at the top, wherever the art put the place.
  Point to{kFlightX, kFlightY};
  ClipPtr bar = GAME_LEVEL ? GAME_LEVEL->clip("PAN_MC") : nullptr;
  ClipPtr cont = pan_clip();
  if (NodePtr nn0 = bar && cont ? cont->find("nn0") : nullptr)
    to = {bar->x() + cont->x() + nn0->x(), bar->y() + nn0->y()};  // the page scrolls back to 0
  flight_.tx = rt.tween(cal, Prop::X, to.x, kFlightMs, Ease::SineIn);
  flight_.ty = rt.tween(cal, Prop::Y, to.y, kFlightMs, Ease::SineIn, guarded([this] {
                          if (!flight_.active) return;
                          flight_.active = false;
                          ClipPtr c = called_clip();
                          if (flight_.kind == 2)
                            zoomfun2(c, flight_.item);
                          else
                            zoomfun1(c);
                        }));
}

void LevelEngine::finish_flight() {
  if (!flight_.active) return;
  flight_.active = false;
  rt.cancel_tween(flight_.tx);
  rt.cancel_tween(flight_.ty);
  ClipPtr c = called_clip();
  if (flight_.kind == 2)
    zoomfun2(c, flight_.item);
  else
    zoomfun1(c);
}

bool LevelEngine::flight_lock_held() const {
  return flight_.holds_lock && port.input_lock_takes() == flight_.lock_take;
}

// The ends of the flight let go of the lock only when the flight holds it: a lock taken
// meanwhile by an animation, a press or a slide stays on until its own rest releases it.
void LevelEngine::zoomfun1(const ClipPtr& flown) {
  if (flown) flown->set_position(kParkX, kParkY);
  if (flight_lock_held()) EnabledFunc();
  flight_.holds_lock = false;
  OBJ_ARRANGE_FUN();
}

void LevelEngine::zoomfun2(const ClipPtr& flown, int item) {
  if (flown) flown->set_position(kParkX, kParkY);
  if (flight_lock_held()) EnabledFunc();
  flight_.holds_lock = false;
  show_count(slot(item), SameCount);
  OBJ_ARRANGE_FUN();
}

void LevelEngine::apply_bar_pictures(const ClipPtr& pic, int item) {
  if (!pic) return;
  const std::string name = "md" + std::to_string(item);
  for (const BarPictureRule& r : data.bar_pictures) {
    if (r.item != item) continue;
    bool holds = true;
    for (int f : r.set) holds = holds && hit(f) == 1;
    for (int f : r.clear) holds = holds && hit(f) == 0;
    if (!holds) continue;
    ClipPtr h = pic->clip_path(name + ".hit1");
    if (!h) h = pic->clip("hit1");
    if (h) h->goto_and_stop(r.frame);
  }
}

void LevelEngine::ObjectTakenOuterFun() {
  ClipPtr cal = called_clip();
  for (const BarPictureRule& r : data.bar_pictures) {
    bool holds = true;
    for (int f : r.set) holds = holds && hit(f) == 1;
    for (int f : r.clear) holds = holds && hit(f) == 0;
    if (!holds) continue;  // nothing changes, the picture clip included, while its flags are unset
    apply_bar_pictures(slot(r.item), r.item);
    // The picture in flight or in hand keeps its frame; it takes the change when it is next
    // sent to this item's frame (fly_item, PAN_DOWN_FUN).
    if (cal && !flight_.active && !following_) {
      cal->goto_and_stop(r.item);
      apply_bar_pictures(cal, r.item);
    }
  }
}

}  // namespace tov
