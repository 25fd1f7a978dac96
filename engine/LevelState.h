// SPDX-License-Identifier: MIT
// The whole state of one escape room, as flat tables (one-based, placeholder "" at index 0) and
// a few scalars; and the per-level constants those tables start from. Tables are JSON values so
// the level data can be written in its positional form and saved as it stands.
#pragma once
#include <array>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/node.h"
#include "runtime/services/local_store.h"

namespace tov {

// Reading positional rows defensively: anything missing or of the wrong type reads as "none",
// so a malformed row simply matches nothing.
namespace rows {
constexpr int kNone = INT_MIN;
int num(const Json& row, size_t i);                        // element i as a whole number
const Json* list(const Json& row, size_t i);               // element i when it is a list
int entries(const Json& row, size_t i);                    // entries of one-based list i
int num_at(const Json& row, size_t i, size_t j);           // entry j of list i as a number
std::string text_at(const Json& row, size_t i, size_t j);  // entry j of list i as a text
int as_int(const Json& v);                                 // a whole number, else kNone
// The number of at most four digits `s` spells ("12"), 0 for anything else.
int small_number(std::string_view s);
// k of a frame label "a<k>" ("a3" -> 3), 0 for any other label ("empty", "PLAYPAGE").
int label_number(std::string_view label);
}  // namespace rows

// A room view: its label ("a1".."a4", on level-clip frames 2..5), its hotspot range, and the
// items whose pickup spots lie on the wall itself (armed by the view handler before or after
// the view's scene set-ups).
struct ViewRange {
  std::string label;
  int first_hotspot = 0, last_hotspot = 0;
  std::vector<int> wall_items = {};
  bool wall_items_first = false;
};

// One bar picture change (ObjectTakenOuterFun): when every flag of `set` is 1 and every flag of
// `clear` is 0, child hit1 of md<item> (in the slot, and in frame `item` of called) goes to
// `frame`. Rules are tested in order and every one that holds applies.
struct BarPictureRule {
  std::vector<int> set, clear;
  int item = 0, frame = 1;
};

// Constants of one level. Tables are JSON text in the positional form of the level's design.
struct LevelData {
  int level = 1;
  std::string store_name;        // "Tovermill_Exit-01" ...
  int total_items = 0;           // GME_TOTAL
  int hit_flags = 0;             // entries of HIT_ID_ARR
  int hotspots = 0;              // entries of COMPLETE_ARR
  std::vector<ViewRange> views;  // in frame order: views[0] is "a1" on frame 2
  Json btnarr;                   // GME_BTNARR initial
  Json lblarr;                   // GME_LBLARR initial
  Json in_win_arr;               // GME_IN_WIN_ARR initial
  Json in_win_obj_arr;           // GME_IN_WIN_OBJ_ARR initial
  Json object_proc_arr;          // OBJECT_PROC_ARR
  Json objecttake_arr;           // OBJECTTAKE_ARR initial (row k = ["", 0, ...] one per piece)
  Json complete_arr;             // COMPLETE_ARR initial
  // Completion conditions: row n lists references; each is {"h", flag} or {"t", item, piece}.
  Json completion_refs;
  std::vector<BarPictureRule> bar_pictures;  // Level 3 only

  // What the engine does differently in this room (off for rooms 1 and 2, on for room 3).
  bool flight_locks = false;             // the item's flight to the bar holds the input lock
  bool counts_pieces_at_layout = false;  // the bar layout shows a multi-piece item's count
  // The saved record also holds GME_LBLARR, GME_IN_WIN_ARR, GME_IN_WIN_OBJ_ARR and
  // OBJECT_PROC_ARR (twenty-one keys instead of seventeen).
  bool saves_tables = false;
  // The bar picture change runs after every scene set-up group when bar_pictures has rules.

  // Fields the lifecycle adds go below this line.

  // Arrows the room's own scripts show during play: entry `arrow` of GME_BTNARR[frame] becomes
  // 1 when hit flag `flag` is set. Every other arrow keeps its initial value; the saved
  // record's check holds a record to that.
  struct ArrowOpening {
    int frame = 0, arrow = 0, flag = 0;
  };
  std::vector<ArrowOpening> arrow_openings;
};

// Take-flag rows for a room whose items each exist once: row k = ["", 0].
Json single_take_rows(int items);

struct LevelState {
  // Clip references (not saved).
  ClipPtr GAME_LEVEL;                       // GAME_LEVEL_1 / _2 / _3
  std::array<ClipPtr, 5> GME_VIS_BTNARR{};  // 1 Right, 2 Left, 3 Up, 4 Down
  ClipPtr GME_PAN_CLIP, GME_CAL_CLIP, GME_IW_CLIP, Z_IN_WIN_CLIP;
  std::vector<ClipPtr> Z_CLIP;  // Z_<n>_CLIP, index n

  // Navigation and open scene.
  int GME_FRAME = 2;
  int GME_TOPCOUNT = 0;
  ClipPtr GME_CLIP;
  int GME_ID = 0;
  ClipPtr DOWN_CLIP;

  // Progress.
  Json HIT_ID_ARR, OBJECTTAKE_ARR, COMPLETE_ARR, ZOOM_COMPLETE_ARR, OBJECT_PROC_ARR;

  // Inventory.
  int GME_TOTAL = 0;
  std::vector<int> GME_ARRAY;  // zero-based bar order, newest first
  int SameCount = 0;
  bool SAME_HIT_ARR = false;

  // Navigation tables.
  Json GME_BTNARR, GME_LBLARR;

  // Inspection window.
  Json GME_IN_WIN_ARR, GME_IN_WIN_OBJ_ARR;
  bool GME_IN_WIN_PRESSED = false;
  int GME_IN_WIN_NUM = 0;

  // Drag.
  ClipPtr GME_DRAG_CLIP;
  bool PAN_PRESSED = false;

  // Save-record scalars.
  bool GME_STARTED = false, GME_FINKEY = false, GameComplete = false;
  int Score = 0;
  int TIMECNT = 480;

  // Puts every table of the level back to its initial content and the scalars of a reset
  // (SAME_HIT_ARR, SameCount, GME_TOPCOUNT, GME_FRAME, GME_ID, GME_ARRAY, GME_TOTAL), and builds
  // ZOOM_COMPLETE_ARR from the current flags. Clip references and drag state are left alone.
  void reset_tables(const LevelData& d);
  // The completion conditions with the current flag values: row n = ["", v1, v2, ...].
  Json completion_values(const LevelData& d) const;

  // Small helpers for one-based tables.
  int hit(int n) const;  // HIT_ID_ARR[n] as 0/1 (0 when out of range)
  void set_hit(int n);   // HIT_ID_ARR[n] := 1
  int taken(int item, int piece = 1) const;
  void set_taken(int item, int piece = 1);
};

}  // namespace tov
