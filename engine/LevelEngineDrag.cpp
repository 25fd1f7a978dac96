// SPDX-License-Identifier: MIT
// Drag and drop: a press on a slot opens the item's window view or starts a drag; the drag
// picture follows the finger with 0.8 easing per displayed frame; the release judges the item's
// rule (scene, wall, piece, sub-clip, part-set and lens rules here; the window rules and the
// keep rule in LevelEngineWindow.cpp).
#include "engine/LevelEngine.h"

namespace tov {

namespace {
constexpr double kEase = 0.8;
constexpr double kParkX = 1000, kParkY = 0;

const Json& rule_of(const Json& table, int item) {
  static const Json none;
  if (!table.is_array() || item < 1 || item >= static_cast<int>(table.size())) return none;
  return table[item];
}
}  // namespace

int LevelEngine::drag_item() const {
  return GME_DRAG_CLIP ? static_cast<int>(GME_DRAG_CLIP->attrs.num) : 0;
}

void LevelEngine::OBJECT_DRAG_FUN() {
  for (int k = 1; k <= GME_TOTAL; ++k) {
    ClipPtr s = slot(k);
    if (!s) continue;
    s->attrs.count = 0;
    s->attrs.num = k;
    s->set_focus_excluded(true);
    s->set_hand_cursor(true);
    s->on_press(guarded([this](const TouchEvent& ev) { PAN_DOWN_FUN(ev); }), "PAN_DOWN_FUN");
  }
}

void LevelEngine::PAN_DOWN_FUN(const TouchEvent& ev) {
  ClipPtr s = ev.current;
  if (!s || following_ || port.home_menu_open()) return;
  int k = static_cast<int>(s->attrs.num);
  show_item_name(k, true);
  GME_DRAG_CLIP = s;
  GME_IN_WIN_PRESSED = false;
  GME_IN_WIN_NUM = 0;
  int shown = window_view();
  bool empty = window_empty();
  int views = GME_IN_WIN_ARR.is_array() ? static_cast<int>(GME_IN_WIN_ARR.size()) - 1 : 0;
  bool inspectable = false;
  for (int w = 1; w <= views; ++w) {
    if (rows::num(GME_IN_WIN_ARR, w) != k) continue;
    inspectable = true;
    if (empty || shown == w) {
      GME_IN_WIN_PRESSED = true;
      GME_IN_WIN_NUM = w;
      break;
    }
  }
  if (GME_IN_WIN_PRESSED) {
    if (ClipPtr win = window_clip()) {
      std::string label = "a" + std::to_string(GME_IN_WIN_NUM);
      if (win->frame_of(label))
        win->goto_and_stop(label);
      else
        win->goto_and_stop(GME_IN_WIN_NUM);
    }
    if (ClipPtr close = GAME_LEVEL ? GAME_LEVEL->clip("CloseBtn") : nullptr)
      close->set_visible(true);
    return;
  }
  // An inspectable item is pressed to be looked at: while another item's view is shown the
  // press does nothing, even when the item also has a rule.
  if (inspectable) return;
  const Json& rule = rule_of(OBJECT_PROC_ARR, k);
  if (rows::num(rule, 1) == rows::kNone) return;  // no rule: the item cannot be dragged
  // The flight and the drag share the picture: land the flying item first.
  finish_flight();
  ClipPtr cal = called_clip();
  following_ = PAN_PRESSED = true;
  if (cal) {
    cal->goto_and_stop(k);
    apply_bar_pictures(cal, k);
    Point at = GAME_LEVEL ? GAME_LEVEL->pointer() : rt.pointer();
    cal->set_position(at.x, at.y);
    cal->set_visible(true);
  }
  const Json& take = rule_of(OBJECTTAKE_ARR, k);
  int pieces = take.is_array() ? static_cast<int>(take.size()) - 1 : 0;
  if (pieces <= 1 || SameCount == 1) s->set_visible(false);
  if (follow_cb_) rt.off_frame(follow_cb_);
  follow_cb_ = rt.on_frame(guarded([this] {
    PAN_ENTER_FUN();
    // A release the level clip never heard (lifted over nothing, or while input was locked)
    // still ends the drag.
    if (following_ && !rt.finger_down()) PAN_UP_FUN();
  }));
  if (GAME_LEVEL)
    GAME_LEVEL->on_release(guarded([this](const TouchEvent&) { PAN_UP_FUN(); }), "PAN_UP_FUN");
}

void LevelEngine::PAN_ENTER_FUN() {
  if (!PAN_PRESSED) return;
  ClipPtr cal = called_clip();
  if (!cal) return;
  Point p = GAME_LEVEL ? GAME_LEVEL->pointer() : rt.pointer();
  cal->set_x(cal->x() + kEase * (p.x - cal->x()));
  cal->set_y(cal->y() + kEase * (p.y - cal->y()));
  if (cal->x() >= Runtime::kStageWidth || cal->x() <= 0 || cal->y() >= Runtime::kStageHeight ||
      cal->y() <= 0) {
    PAN_PRESSED = false;
    cal->goto_and_stop(1);
    cal->set_position(kParkX, kParkY);
    if (GME_DRAG_CLIP) GME_DRAG_CLIP->set_visible(true);
    port.play_sound("DropReturned");
  }
}

void LevelEngine::end_drag() {
  following_ = false;
  if (follow_cb_) rt.off_frame(follow_cb_);
  follow_cb_ = 0;
  if (GAME_LEVEL) GAME_LEVEL->off(TouchKind::Release, "PAN_UP_FUN");
}

void LevelEngine::PAN_UP_FUN() {
  if (!following_) return;
  bool judge = PAN_PRESSED;  // a drag cancelled at the border finds no target
  PAN_PRESSED = false;
  if (judge) {
    switch (rows::num(rule_of(OBJECT_PROC_ARR, drag_item()), 1)) {
      case 1:
        MC_HIT_FUN();
        break;
      case 2:
        IW_HIT_FUN();
        break;
      case 3:
        MC_INN_HIT_FUN();
        break;
      case 4:
        LENCE_HIT_FUN();
        break;
      case 5:
        LENCE_INWIND_HIT_FUN();
        break;
      default:
        // A code this level does not know judges nothing; the item goes back to its place
        // rather than stay hidden for good.
        show_slot(drag_item());
    }
  }
  if (ClipPtr cal = called_clip()) {
    cal->goto_and_stop(1);
    cal->set_position(kParkX, kParkY);
  }
  end_drag();
}

// ---------------------------------------------------------------------------------------------
// Judging

void LevelEngine::show_slot(int item) {
  port.play_sound("DropReturned");  // only a drop that found no target shows its slot again
  if (ClipPtr s = slot(item)) s->set_visible(true);
}

void LevelEngine::settle(const ClipPtr& s, int item, bool one_target) {
  if (!one_target) return;  // stays hidden at its place: the scene script decides
  if (s) s->set_visible(true);
  OBJECT_SPLICE_FUN(item);
}

bool LevelEngine::overlaps_hit_area(const ClipPtr& target) {
  ClipPtr cal = called_clip();
  NodePtr area = target ? target->find("hitMc") : nullptr;
  return cal && area && cal->hit_test_object(*area);
}

ClipPtr LevelEngine::open_closeup(int scene, const std::string& label) {
  if (scene < 1 || GME_TOPCOUNT != scene || !GME_CLIP || GME_CLIP->current_frame() != 2)
    return nullptr;
  ClipPtr up = GME_CLIP->clip("m" + std::to_string(GME_TOPCOUNT) + "_1");
  return up && up->current_label() == label ? up : nullptr;
}

std::pair<int, LevelEngine::RuleTarget> LevelEngine::first_hit(
    int n, bool again, const std::function<RuleTarget(int)>& target) {
  for (int i = 1; i <= n; ++i) {
    RuleTarget t = target(i);
    if (!t.area || !overlaps_hit_area(t.area) || !valid_flag(t.flag) || (!again && hit(t.flag)))
      continue;
    return {i, t};
  }
  return {0, {}};
}

void LevelEngine::strike(const RuleTarget& t) {
  set_hit(t.flag);
  port.play_sound("DropAccepted");
  DisabledFunc();
  play_on(t.plays);
}

void LevelEngine::MC_HIT_FUN() {
  const int k = drag_item();
  const Json& r = rule_of(OBJECT_PROC_ARR, k);
  auto f = [&](size_t i) { return rows::num(r, i); };
  ClipPtr s = GME_DRAG_CLIP;
  // Every rule of this Part needs the window empty; a target of a scene kind is its open
  // close-up on the rule's label.
  auto closeup_target = [&](size_t scene_field, size_t label_field, size_t flag_field, int i) {
    ClipPtr up = window_empty() ? open_closeup(rows::num_at(r, scene_field, i),
                                               rows::text_at(r, label_field, i))
                                : nullptr;
    return RuleTarget{up, up, rows::num_at(r, flag_field, i)};
  };

  if (f(2) == 1 && f(3) == 1 && f(4) == 1) {  // scene rule
    const int n = rows::entries(r, 6);
    auto [i, t] = first_hit(n, false, [&](int i) { return closeup_target(6, 7, 5, i); });
    if (i) {
      strike(t);
      settle(s, k, n == 1);
      return;
    }
  } else if (f(2) == 1 && f(3) == 1 && f(4) == 2) {  // wall rule
    const int n = rows::entries(r, 6);
    auto [i, t] = first_hit(n, false, [&](int i) {
      const int frame = rows::num_at(r, 8, i), num = rows::num_at(r, 6, i);
      ClipPtr box =
          GAME_LEVEL && GAME_LEVEL->current_frame() == frame ? view_container(frame) : nullptr;
      ClipPtr wall = box && num >= 1 ? box->clip("m" + std::to_string(num)) : nullptr;
      if (wall &&
          (GME_TOPCOUNT != 0 || wall->current_label() != rows::text_at(r, 7, i) || !window_empty()))
        wall = nullptr;
      return RuleTarget{wall, wall, rows::num_at(r, 5, i)};
    });
    if (i) {
      strike(t);
      settle(s, k, n == 1);
      return;
    }
  } else if (f(2) == 2 && f(3) == 1 && f(4) == 1 && f(5) == 1) {  // piece rule
    const int n = rows::entries(r, 6);
    auto [i, t] = first_hit(n, false, [&](int i) { return closeup_target(8, 9, 6, i); });
    if (i) {
      set_hit(t.flag);
      port.play_sound("DropAccepted");
      SAME_HIT_ARR = true;
      SameCount = SameCount > 0 ? SameCount - 1 : 0;
      if (NodePtr piece = t.area->find(rows::text_at(r, 7, i) + std::to_string(i)))
        piece->set_visible(true);
      bool all = true;
      for (int j = 1; j <= n; ++j) all = all && hit(rows::num_at(r, 6, j)) == 1;
      if (all) {
        set_hit(f(10));
        DisabledFunc();
        play_on(t.plays);
        if (s) s->set_visible(true);
      }
      if (SameCount == 0) {
        SAME_HIT_ARR = false;
        if (s) s->attrs.count = 0;
        if (s) s->set_visible(true);
        OBJECT_SPLICE_FUN(k);
      } else {
        show_count(s, SameCount);
      }
      return;
    }
  } else if (f(2) == 1 && f(3) == 2 && f(4) == 1 && f(5) == 1 && (f(6) == 1 || f(6) == 2) &&
             f(11) == 1) {  // sub-clip rule
    const int n = rows::entries(r, 8);
    auto [i, t] = first_hit(n, false, [&](int i) {
      RuleTarget t = closeup_target(8, 9, 7, i);
      ClipPtr sub = t.area ? t.area->clip("s_" + std::to_string(k)) : nullptr;
      if (!sub || sub->current_label() != rows::text_at(r, 10, i)) return RuleTarget{};
      t.plays = sub;  // the sub-clip plays, not the close-up
      return t;
    });
    if (i) {
      strike(t);
      settle(s, k, n == 1);
      return;
    }
  } else if (f(2) == 1 && f(3) == 2 && f(4) == 1 && f(5) == 2 && f(6) == 2 &&
             f(12) == 1) {  // part-set rule
    const int n = rows::entries(r, 8);
    auto [i, t] = first_hit(n, false, [&](int i) { return closeup_target(8, 9, 7, i); });
    if (i) {
      set_hit(t.flag);
      port.play_sound("DropAccepted");
      if (NodePtr part = t.area->find("s_" + std::to_string(k))) part->set_visible(true);
      settle(s, k, n == 1);
      bool all = true;
      for (int j = 1; j <= rows::entries(r, 11); ++j) all = all && hit(rows::num_at(r, 11, j)) == 1;
      if (all) {
        set_hit(rows::num_at(r, 10, i));
        DisabledFunc();
        play_on(t.plays);
      }
      return;
    }
  }
  show_slot(k);  // no target hit, or a row of no known kind
}

void LevelEngine::LENCE_HIT_FUN() {
  const int k = drag_item();
  const Json& r = rule_of(OBJECT_PROC_ARR, k);
  if (rows::num(r, 2) == 1 && rows::num(r, 3) == 1 && rows::num(r, 4) == 1) {
    auto [i, t] = first_hit(rows::entries(r, 6), /*again*/ true, [&](int i) {
      ClipPtr up =
          window_empty() ? open_closeup(rows::num_at(r, 6, i), rows::text_at(r, 7, i)) : nullptr;
      return RuleTarget{up, up, rows::num_at(r, 5, i)};
    });
    if (i) {
      strike(t);
      return;  // a lens is never used up; its slot stays hidden for the scene script
    }
  }
  show_slot(k);
}

}  // namespace tov
