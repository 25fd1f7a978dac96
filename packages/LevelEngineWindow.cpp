// The inspection window: its view handlers, the close button, using up an inspected item once
// its view's requirements are taken, and the rules judged on window views (window rule, window
// lens rule, and the keep rule with its scene and window halves).
#include "packages/LevelEngine.h"
#include "packages/MainClass.h"

namespace tov {

namespace {
// Rule tables count from 1, so index 0 is refused like one past the end. The result is a reference
// to one shared null value when there is no rule, which lets callers bind it without a check;
// their tests for columns equal to 1 are then meant to fail.
const Json& rule_of(const Json& table, int item) {
  static const Json none;
  if (!table.is_array() || item < 1 || item >= static_cast<int>(table.size())) return none;
  return table[item];
}

// "<k>_<p>" as two positive numbers, or false.
bool piece_ref(const Json& v, int& k, int& p) {
  if (!v.is_string()) return false;
  const std::string s = v.get<std::string>();
  size_t us = s.find('_');
  // Both sides of the underscore must hold something: "3_2" gives k 3 and p 2, while "_2" and "3_"
  // are refused. A second underscore fails the digit test below.
  if (us == std::string::npos || us == 0 || us + 1 >= s.size() || s.size() > 12) return false;
  k = p = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (i == us) continue;
    if (s[i] < '0' || s[i] > '9') return false;
    int& n = i < us ? k : p;
    n = n * 10 + (s[i] - '0');
  }
  return k >= 1 && p >= 1;
}
}  // namespace

void LevelEngine::IN_WIN_PAN_FUN() {
  // Both members name the same clip; without a level both become null, so no stale clip stays
  // behind.
  GME_IW_CLIP = Z_IN_WIN_CLIP = GAME_LEVEL ? GAME_LEVEL->clip("IN_WIN_PAN") : nullptr;
  if (!GME_IW_CLIP) return;
  // Entry 0 of the array is not a view: four entries give handlers for the labels a1 to a3.
  int views = GME_IN_WIN_ARR.is_array() ? static_cast<int>(GME_IN_WIN_ARR.size()) - 1 : 0;
  for (int w = 1; w <= views; ++w)
    GME_IW_CLIP->set_label_handler("a" + std::to_string(w), guarded([this, w] { IN_WIN_FUN(w); }));
}

void LevelEngine::IN_WIN_FUN(int w) {
  ClipPtr win = window_clip();
  if (!win) return;
  // The jump comes first, so that in_<w> is looked up on the frame the window now shows.
  win->goto_and_stop("a" + std::to_string(w));
  window_view_setup(w, win->clip("in_" + std::to_string(w)));
}

void LevelEngine::CLOSE_BTN_FUN(const TouchEvent&) {
  shell.playSound("Button");
  GME_IN_WIN_PRESSED = false;
  GME_IN_WIN_NUM = 0;
  if (ClipPtr close = GAME_LEVEL ? GAME_LEVEL->clip("CloseBtn") : nullptr)
    close->set_visible(false);
  if (ClipPtr win = window_clip()) win->goto_and_stop("empty");
}

// Counts the requirements met for the view on show and uses up its item once all are. Code 0 asks
// for piece 1 of the item in refs, code 2 for a "k_p" piece: codes [0, 2] with refs [5, "3_2"]
// need taken(5, 1) and taken(3, 2). Another code counts as unmet, so such a view keeps its item.
void LevelEngine::IN_WIN_OBJ_FUN() {
  if (window_empty()) return;
  int w = window_view();
  if (!GME_IN_WIN_OBJ_ARR.is_array() || w < 1 || w >= static_cast<int>(GME_IN_WIN_OBJ_ARR.size()))
    return;
  const Json& pair = GME_IN_WIN_OBJ_ARR[w];
  if (!pair.is_array() || pair.size() < 2 || !pair[0].is_array() || !pair[1].is_array()) return;
  const Json &codes = pair[0], &refs = pair[1];
  size_t n = codes.size();
  // An empty list would count as fully met (0 of 0), and a shorter refs array would be read past
  // its end.
  if (n == 0 || refs.size() < n) return;
  size_t met = 0;
  for (size_t i = 0; i < n; ++i) {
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

// Judges the dragged item against its rule: columns 4, 5 and 6 run in parallel and hold flag, view
// and label. The first entry that fits wins and ends the call; if none does, the slot is shown
// again.
void LevelEngine::IW_HIT_FUN() {
  const int k = drag_item();
  const Json& r = rule_of(OBJECT_PROC_ARR, k);
  if (rows::num(r, 2) == 1 && rows::num(r, 3) == 1) {
    const int n = rows::entries(r, 5);
    for (int i = 1; i <= n; ++i) {
      int w = rows::num_at(r, 5, i), flag = rows::num_at(r, 4, i);
      ClipPtr win = window_clip();
      ClipPtr view = win && w >= 1 ? win->clip("in_" + std::to_string(w)) : nullptr;
      // valid_flag() is asked before hit(), and a flag already set rules its entry out, so each
      // entry works once.
      if (window_empty() || window_view() != w || !view ||
          view->current_label() != rows::text_at(r, 6, i) || !overlaps_hit_area(view) ||
          !valid_flag(flag) || hit(flag))
        continue;
      set_hit(flag);
      DisabledFunc();
      play_on(view);
      // The last argument is true just for a rule with a single entry.
      settle(GME_DRAG_CLIP, k, n == 1);
      return;
    }
  }
  show_slot(k);
}

// Uses the same columns as IW_HIT_FUN(), but does not ask whether the flag is already set, so the
// item can work on the same view again.
void LevelEngine::LENCE_INWIND_HIT_FUN() {
  const int k = drag_item();
  const Json& r = rule_of(OBJECT_PROC_ARR, k);
  if (rows::num(r, 2) == 1 && rows::num(r, 3) == 1) {
    for (int i = 1; i <= rows::entries(r, 5); ++i) {
      int w = rows::num_at(r, 5, i), flag = rows::num_at(r, 4, i);
      ClipPtr win = window_clip();
      ClipPtr view = win && w >= 1 ? win->clip("in_" + std::to_string(w)) : nullptr;
      if (window_empty() || window_view() != w || !view ||
          view->current_label() != rows::text_at(r, 6, i) || !overlaps_hit_area(view) ||
          !valid_flag(flag))
        continue;
      set_hit(flag);
      DisabledFunc();
      play_on(view);
      return;  // never used up; the slot stays hidden for the view's script
    }
  }
  show_slot(k);
}

// The same item can act in the scene or in the window, and the two halves read different columns:
// with the window empty, flags, close-ups and labels come from 8, 9 and 10 and column 4 must be 1
// too; otherwise from 5, 6 and 7.
void LevelEngine::MC_INN_HIT_FUN() {
  const int k = drag_item();
  const Json& r = rule_of(OBJECT_PROC_ARR, k);
  auto f = [&](size_t i) { return rows::num(r, i); };
  if (window_empty()) {
    if (f(2) == 1 && f(3) == 1 && f(4) == 1) {
      for (int i = 1; i <= rows::entries(r, 8); ++i) {
        int flag = rows::num_at(r, 8, i);
        ClipPtr up = open_closeup(rows::num_at(r, 9, i), rows::text_at(r, 10, i));
        if (!up || !overlaps_hit_area(up) || !valid_flag(flag) || hit(flag)) continue;
        set_hit(flag);
        DisabledFunc();
        play_on(up);
        return;
      }
    }
  } else if (f(2) == 1 && f(3) == 1) {
    for (int i = 1; i <= rows::entries(r, 5); ++i) {
      int w = rows::num_at(r, 6, i), flag = rows::num_at(r, 5, i);
      ClipPtr win = window_clip();
      ClipPtr view = win && w >= 1 ? win->clip("in_" + std::to_string(w)) : nullptr;
      if (window_view() != w || !view || view->current_label() != rows::text_at(r, 7, i) ||
          !overlaps_hit_area(view) || !valid_flag(flag) || hit(flag))
        continue;
      set_hit(flag);
      DisabledFunc();
      play_on(view);
      return;
    }
  }
  show_slot(k);
}

}  // namespace tov
