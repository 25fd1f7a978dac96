// SPDX-License-Identifier: MIT
// Level state helpers: defensive readers for positional rows, the flag accessors and the reset
// of every table to the level's initial content.
#include "engine/LevelState.h"

#include <cmath>

namespace tov {

namespace rows {
// Reads positional JSON rows defensively and keeps a level's flags and tables on top of those
// readers. The readers pass a missing or mistyped element on as kNone, a null pointer, 0 or an
// empty text, so callers can index a row without testing its shape first. The flag accessors turn
// that into plain 0 or 1 and ignore writes outside a table. reset_tables copies the level's
// initial tables and then calls completion_values, which reads the fresh flags back through hit
// and taken.
int as_int(const Json& v) {
  if (v.is_number_integer()) {
    auto n = v.get<long long>();
    // INT_MIN itself is refused because it is kNone, the mark for no number.
    return n > INT_MIN && n <= INT_MAX ? static_cast<int>(n) : kNone;
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    if (std::isfinite(d) && d == std::floor(d) && d > INT_MIN && d <= INT_MAX)
      return static_cast<int>(d);
  }
  return kNone;
}
int num(const Json& row, size_t i) {
  if (!row.is_array() || i >= row.size()) return kNone;
  return as_int(row[i]);
}
const Json* list(const Json& row, size_t i) {
  if (!row.is_array() || i >= row.size() || !row[i].is_array()) return nullptr;
  return &row[i];
}
int entries(const Json& row, size_t i) {
  // The placeholder at index 0 is not counted: ["", 7, 9] has 2 entries, and a missing or empty
  // list has 0.
  const Json* l = list(row, i);
  return l && !l->empty() ? static_cast<int>(l->size()) - 1 : 0;
}
int num_at(const Json& row, size_t i, size_t j) {
  const Json* l = list(row, i);
  return l ? num(*l, j) : kNone;
}
std::string text_at(const Json& row, size_t i, size_t j) {
  const Json* l = list(row, i);
  if (!l || j >= l->size() || !(*l)[j].is_string()) return "";
  return (*l)[j].get<std::string>();
}
int small_number(std::string_view s) {
  // Four digits keep v at 9999 or less, so the sum below cannot overflow.
  if (s.empty() || s.size() > 4) return 0;
  int v = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return 0;
    v = v * 10 + (ch - '0');
  }
  return v;
}
int label_number(std::string_view label) {
  return label.size() >= 2 && label[0] == 'a' ? small_number(label.substr(1)) : 0;
}
}  // namespace rows

namespace {
int flag_at(const Json& arr, int i) {
  // The lower bound drops the placeholder and also kNone, which is negative.
  if (!arr.is_array() || i < 1 || i >= static_cast<int>(arr.size())) return 0;
  return rows::as_int(arr[i]) == 1 ? 1 : 0;
}
}  // namespace

Json single_take_rows(int items) {
  Json t = Json::array({""});
  for (int k = 1; k <= items; ++k) t.push_back(Json::array({"", 0}));
  return t;
}

int LevelState::hit(int n) const { return flag_at(HIT_ID_ARR, n); }

void LevelState::set_hit(int n) {
  if (HIT_ID_ARR.is_array() && n >= 1 && n < static_cast<int>(HIT_ID_ARR.size())) HIT_ID_ARR[n] = 1;
}

int LevelState::taken(int item, int piece) const {
  if (!OBJECTTAKE_ARR.is_array() || item < 1 || item >= static_cast<int>(OBJECTTAKE_ARR.size()))
    return 0;
  return flag_at(OBJECTTAKE_ARR[item], piece);
}

void LevelState::set_taken(int item, int piece) {
  if (!OBJECTTAKE_ARR.is_array() || item < 1 || item >= static_cast<int>(OBJECTTAKE_ARR.size()))
    return;
  Json& row = OBJECTTAKE_ARR[item];
  if (row.is_array() && piece >= 1 && piece < static_cast<int>(row.size())) row[piece] = 1;
}

// Row n follows the references of hotspot n: ["", ["h", 3], ["t", 2]] with flag 3 set and item 2
// not taken gives ["", 1, 0]. A hotspot without a reference list still gets a row with its
// placeholder, so the rows after it keep their index.
Json LevelState::completion_values(const LevelData& d) const {
  Json out = Json::array({""});
  if (!d.completion_refs.is_array()) return out;
  for (size_t n = 1; n < d.completion_refs.size(); ++n) {
    Json row = Json::array({""});
    const Json& refs = d.completion_refs[n];
    if (refs.is_array()) {
      for (const Json& r : refs) {
        if (!r.is_array() || r.empty() || !r[0].is_string()) continue;  // the placeholder
        const std::string kind = r[0].get<std::string>();
        if (kind == "h") {
          row.push_back(hit(rows::num(r, 1)));
        } else if (kind == "t") {
          int piece = rows::num(r, 2);
          // A reference without a piece number means piece 1.
          row.push_back(taken(rows::num(r, 1), piece == rows::kNone ? 1 : piece));
        }
      }
    }
    out.push_back(std::move(row));
  }
  return out;
}

void LevelState::reset_tables(const LevelData& d) {
  SAME_HIT_ARR = false;
  SameCount = 0;
  GME_TOPCOUNT = 0;
  GME_FRAME = 2;
  GME_ID = 0;
  GME_ARRAY.clear();
  GME_TOTAL = d.total_items;
  GME_BTNARR = d.btnarr;
  GME_LBLARR = d.lblarr;
  GME_IN_WIN_ARR = d.in_win_arr;
  GME_IN_WIN_OBJ_ARR = d.in_win_obj_arr;
  COMPLETE_ARR = d.complete_arr;
  OBJECT_PROC_ARR = d.object_proc_arr;
  OBJECTTAKE_ARR = d.objecttake_arr;
  HIT_ID_ARR = Json::array({""});
  for (int i = 1; i <= d.hit_flags; ++i) HIT_ID_ARR.push_back(0);
  // Must follow the copy of the take flags and the zeroing of the hit flags, since the values are
  // computed from both.
  ZOOM_COMPLETE_ARR = completion_values(d);
  // Only grows the list, so clips already held keep their index.
  if (Z_CLIP.size() < static_cast<size_t>(d.hotspots) + 1) Z_CLIP.resize(d.hotspots + 1);
}

}  // namespace tov
