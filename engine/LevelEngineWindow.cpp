// SPDX-License-Identifier: MIT
// The inspection window: its view handlers, the close button, using up an inspected item once
// its view's requirements are taken, and the rules judged on window views (window rule, window
// lens rule, and the keep rule with its scene and window halves).
#include "engine/LevelEngine.h"

namespace tov {

namespace {
// Tables are 1-based: entry 0 is never returned, and an item outside the table gets a shared null
// value instead of an out-of-range read. The result is a reference, so it holds only while the
// table is left unchanged.
const Json& rule_of(const Json& table, int item) {
  static const Json none;
  if (!table.is_array() || item < 1 || item >= static_cast<int>(table.size())) return none;
  return table[item];
}

// "<k>_<p>" as two positive numbers, or false.
bool piece_ref(const Json& v, int& k, int& p) {
  // The split is at the first underscore, so "12_3" gives k = 12 and p = 3. k and p may already be
  // overwritten when the answer is false.
  if (!v.is_string()) return false;
  const std::string_view s = v.get_ref<const std::string&>();
  const size_t us = s.find('_');
  if (us == std::string_view::npos) return false;
  k = rows::small_number(s.substr(0, us));
  p = rows::small_number(s.substr(us + 1));
  return k >= 1 && p >= 1;
}
}  // namespace

void LevelEngine::IN_WIN_PAN_FUN() {
  GME_IW_CLIP = Z_IN_WIN_CLIP = GAME_LEVEL ? GAME_LEVEL->clip("IN_WIN_PAN") : nullptr;
  if (!GME_IW_CLIP) return;
  // Entry 0 holds no view, so an array of four entries gets handlers for a1 to a3.
  int views = GME_IN_WIN_ARR.is_array() ? static_cast<int>(GME_IN_WIN_ARR.size()) - 1 : 0;
  for (int w = 1; w <= views; ++w)
    GME_IW_CLIP->set_label_handler("a" + std::to_string(w), guarded([this, w] { IN_WIN_FUN(w); }));
}

void LevelEngine::IN_WIN_FUN(int w) {
  ClipPtr win = window_clip();
  if (!win) return;
  port.play_sound("ZoomIn");  // the item comes close, heard like a close-up opening
  // The move comes before the lookup of the inner clip, so the set-up gets the child found on the
  // view's own frame.
  win->goto_and_stop("a" + std::to_string(w));
  window_view_setup(w, win->clip("in_" + std::to_string(w)));
}

void LevelEngine::CLOSE_BTN_FUN(const TouchEvent&) {
  port.play_sound("Button");
  GME_IN_WIN_PRESSED = false;
  GME_IN_WIN_NUM = 0;
  if (ClipPtr close = GAME_LEVEL ? GAME_LEVEL->clip("CloseBtn") : nullptr)
    close->set_visible(false);
  if (ClipPtr win = window_clip()) win->goto_and_stop("empty");
}

// Row w pairs a list of codes with a list of references, read in parallel. For codes [0, 2] and
// references [5, "7_2"], piece 1 of item 5 and piece 2 of item 7 must both be taken before the
// inspected item is used up.
void LevelEngine::IN_WIN_OBJ_FUN() {
  if (window_empty()) return;
  int w = window_view();
  if (!GME_IN_WIN_OBJ_ARR.is_array() || w < 1 || w >= static_cast<int>(GME_IN_WIN_OBJ_ARR.size()))
    return;
  const Json& pair = GME_IN_WIN_OBJ_ARR[w];
  if (!pair.is_array() || pair.size() < 2 || !pair[0].is_array() || !pair[1].is_array()) return;
  const Json &codes = pair[0], &refs = pair[1];
  size_t n = codes.size();
  // Without the zero test an empty list would count as fully met (0 == 0) and use the item up at
  // once. Surplus references are ignored.
  if (n == 0 || refs.size() < n) return;
  size_t met = 0;
  for (size_t i = 0; i < n; ++i) {
    // Any other code adds nothing to met, so such a row can never be completed.
    int code = rows::as_int(codes[i]);
    if (code == 0) {
      met += taken(rows::as_int(refs[i]), 1) == 1;
    } else if (code == 2) {
      int k = 0, p = 0;
      met += piece_ref(refs[i], k, p) && taken(k, p) == 1;
    }
  }
  if (met == n) OBJECT_SPLICE_FUN(rows::num(GME_IN_WIN_ARR, w));
}

// Null means "no target" to first_hit, so a view counts only while it is the one on show and its
// inner clip stands on the rule's label.
ClipPtr LevelEngine::shown_window_view(int w, const std::string& label) {
  ClipPtr win = window_clip();
  if (!win || w < 1 || window_empty() || window_view() != w) return nullptr;
  ClipPtr view = win->clip("in_" + std::to_string(w));
  return view && view->current_label() == label ? view : nullptr;
}

void LevelEngine::IW_HIT_FUN() {
  const int k = drag_item();
  const Json& r = rule_of(OBJECT_PROC_ARR, k);
  if (rows::num(r, 2) == 1 && rows::num(r, 3) == 1) {
    // Fields 4, 5 and 6 are parallel lists: flag, view number and label of target i. With one
    // target the item is used up on the hit; with several, settle leaves its slot hidden.
    const int n = rows::entries(r, 5);
    auto [i, t] = first_hit(n, false, [&](int i) {
      ClipPtr view = shown_window_view(rows::num_at(r, 5, i), rows::text_at(r, 6, i));
      return RuleTarget{view, view, rows::num_at(r, 4, i)};
    });
    if (i) {
      strike(t);
      settle(GME_DRAG_CLIP, k, n == 1);
      return;
    }
  }
  show_slot(k);
}

void LevelEngine::LENCE_INWIND_HIT_FUN() {
  const int k = drag_item();
  const Json& r = rule_of(OBJECT_PROC_ARR, k);
  if (rows::num(r, 2) == 1 && rows::num(r, 3) == 1) {
    // Passing true lets a view be struck again although its flag is already set.
    auto [i, t] = first_hit(rows::entries(r, 5), /*again*/ true, [&](int i) {
      ClipPtr view = shown_window_view(rows::num_at(r, 5, i), rows::text_at(r, 6, i));
      return RuleTarget{view, view, rows::num_at(r, 4, i)};
    });
    if (i) {
      strike(t);
      return;  // never used up; the slot stays hidden for the view's script
    }
  }
  show_slot(k);
}

void LevelEngine::MC_INN_HIT_FUN() {
  const int k = drag_item();
  const Json& r = rule_of(OBJECT_PROC_ARR, k);
  auto f = [&](size_t i) { return rows::num(r, i); };
  // Index 0 stands for no hit and remains if the row fits neither half below.
  std::pair<int, RuleTarget> got{0, {}};
  // Only one half is judged per drop: fields 8 to 10 against the open close-up when the window is
  // empty, otherwise fields 5 to 7 against the shown view. A miss in one never falls through to
  // the other.
  if (window_empty()) {
    if (f(2) == 1 && f(3) == 1 && f(4) == 1)
      got = first_hit(rows::entries(r, 8), false, [&](int i) {
        ClipPtr up = open_closeup(rows::num_at(r, 9, i), rows::text_at(r, 10, i));
        return RuleTarget{up, up, rows::num_at(r, 8, i)};
      });
  } else if (f(2) == 1 && f(3) == 1) {
    got = first_hit(rows::entries(r, 5), false, [&](int i) {
      ClipPtr view = shown_window_view(rows::num_at(r, 6, i), rows::text_at(r, 7, i));
      return RuleTarget{view, view, rows::num_at(r, 5, i)};
    });
  }
  if (got.first) {
    strike(got.second);
    return;  // the slot stays hidden: the scene script decides
  }
  show_slot(k);
}

}  // namespace tov
