// Shape and range checks of a saved level record against the level's own tables. Each check
// returns the first thing wrong as one line; the caller moves the record aside with it.
#include "engine/record_check.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace tov {

const std::vector<std::string>& saved_record_keys(const LevelData& d) {
  static const std::vector<std::string> two_levels = {
      "SameCount",  "SAME_HIT_ARR",      "GME_TOPCOUNT", "GME_TOTAL",    "GME_FRAME",
      "GME_ID",     "GME_BTNARR",        "GME_ARRAY",    "COMPLETE_ARR", "OBJECTTAKE_ARR",
      "HIT_ID_ARR", "ZOOM_COMPLETE_ARR", "GME_STARTED",  "GME_FINKEY",   "Score",
      "TIMECNT",    "GameComplete"};
  static const std::vector<std::string> level_three = {
      "SameCount",        "SAME_HIT_ARR", "GME_TOPCOUNT",    "GME_TOTAL",
      "GME_FRAME",        "GME_ID",       "GME_ARRAY",       "GME_STARTED",
      "GME_FINKEY",       "Score",        "TIMECNT",         "GameComplete",
      "GME_BTNARR",       "GME_LBLARR",   "GME_IN_WIN_ARR",  "GME_IN_WIN_OBJ_ARR",
      "COMPLETE_ARR",     "HIT_ID_ARR",   "OBJECT_PROC_ARR", "OBJECTTAKE_ARR",
      "ZOOM_COMPLETE_ARR"};
  return d.saves_tables ? level_three : two_levels;
}

namespace {

bool whole(const Json& v, long long& out) {
  if (v.is_number_integer()) {
    if (v.is_number_unsigned() && v.get<unsigned long long>() > (1ull << 62)) return false;
    out = v.get<long long>();
    return true;
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 4e18) return false;
    out = static_cast<long long>(d);
    return true;
  }
  return false;
}

std::string str(long long n) { return std::to_string(n); }

struct Checker {
  const Json& rec;
  const LevelData& d;
  const std::vector<SceneUse>& uses;
  std::string why;

  bool fail(std::string s) {
    if (why.empty()) why = std::move(s);
    return false;
  }

  bool integer(const std::string& key, long long lo, long long hi, long long& out) {
    const Json& v = rec[key];
    if (!whole(v, out)) {
      // A whole number too large to hold (10^30) is out of range, not a fraction.
      const bool huge =
          v.is_number_unsigned() || (v.is_number_float() && std::isfinite(v.get<double>()) &&
                                     v.get<double>() == std::floor(v.get<double>()));
      if (huge) return fail(key + " is " + v.dump() + ", outside " + str(lo) + " to " + str(hi));
      return fail(key + " is not a whole number");
    }
    if (out < lo || out > hi)
      return fail(key + " is " + str(out) + ", outside " + str(lo) + " to " + str(hi));
    return true;
  }

  bool boolean(const std::string& key) {
    return rec[key].is_boolean() || fail(key + " is not true or false");
  }

  // A one-based list: `entries` entries after a placeholder text at index 0.
  bool list(const std::string& what, const Json& v, size_t entries) {
    if (!v.is_array()) return fail(what + " is not a list");
    if (v.size() != entries + 1)
      return fail(what + " has " + str(static_cast<long long>(v.size()) - 1) +
                  " entries, the level has " + str(static_cast<long long>(entries)));
    if (!v[0].is_string()) return fail(what + " lacks its placeholder at index 0");
    return true;
  }

  bool flags(const std::string& what, const Json& v, size_t entries) {
    if (!list(what, v, entries)) return false;
    for (size_t i = 1; i < v.size(); ++i) {
      long long n;
      if (!whole(v[i], n) || (n != 0 && n != 1))
        return fail(what + "[" + str(static_cast<long long>(i)) + "] is " + v[i].dump() +
                    ", not 0 or 1");
    }
    return true;
  }

  // A table shaped like `initial`: the same rows of the same lengths, each a row of flags.
  bool flag_rows(const std::string& key, const Json& initial) {
    const Json& v = rec[key];
    if (!list(key, v, initial.size() - 1)) return false;
    for (size_t i = 1; i < v.size(); ++i) {
      const size_t len = initial[i].is_array() ? initial[i].size() - 1 : 0;
      if (!flags(key + "[" + str(static_cast<long long>(i)) + "]", v[i], len)) return false;
    }
    return true;
  }

  // A view label of this level ("a1".."aN") or 0 for no target.
  bool target(const std::string& what, const Json& v) {
    long long n;
    if (whole(v, n) && n == 0) return true;
    if (v.is_string())
      for (const auto& view : d.views)
        if (view.label == v.get<std::string>()) return true;
    return fail(what + " is " + v.dump() + ", not a room view of the level");
  }

  int pieces(long long item) const {
    if (!d.objecttake_arr.is_array() || item < 1 ||
        item >= static_cast<long long>(d.objecttake_arr.size()))
      return 0;
    const Json& row = d.objecttake_arr[item];
    return row.is_array() ? static_cast<int>(row.size()) - 1 : 0;
  }

  bool item_number(const std::string& what, const Json& v, long long& out) {
    if (!whole(v, out) || out < 1 || out > d.total_items)
      return fail(what + " is " + v.dump() + ", not an item of the level (1 to " +
                  str(d.total_items) + ")");
    return true;
  }

  bool check() {
    if (!rec.is_object()) return fail("the record is not a set of named values");
    for (const auto& key : saved_record_keys(d))
      if (!rec.contains(key)) return fail("the key " + key + " is missing");

    long long n = 0, frame = 0, top = 0;
    int max_pieces = 0;
    for (int k = 1; k <= d.total_items; ++k) max_pieces = std::max(max_pieces, pieces(k));
    if (!integer("SameCount", 0, max_pieces, n) || !boolean("SAME_HIT_ARR")) return false;
    if (!integer("GME_TOTAL", d.total_items, d.total_items, n)) return false;
    const long long last_frame = 1 + static_cast<long long>(d.views.size());
    if (!whole(rec["GME_FRAME"], frame) || frame < 2 || frame > last_frame)
      return fail("GME_FRAME is " + rec["GME_FRAME"].dump() + ", not a room view (frames 2 to " +
                  str(last_frame) + ")");
    if (!integer("GME_TOPCOUNT", 0, d.hotspots, top)) return false;
    if (top > 0) {
      const ViewRange& view = d.views[frame - 2];
      if (top < view.first_hotspot || top > view.last_hotspot)
        return fail("GME_TOPCOUNT is " + str(top) + ", not a zoom scene of room view " +
                    view.label + " (" + str(view.first_hotspot) + " to " + str(view.last_hotspot) +
                    ")");
    }
    // A child position; no view holds anywhere near this many clips.
    if (!integer("GME_ID", 0, 9999, n)) return false;

    if (!boolean("GME_STARTED") || !boolean("GME_FINKEY") || !boolean("GameComplete")) return false;
    if (!integer("Score", 0, kMaxSavedScore, n) || !integer("TIMECNT", 1, 480, n)) return false;

    // Arrow table: placeholders for entries 0 and 1, then one row of four flags per view.
    const Json& btn = rec["GME_BTNARR"];
    if (!list("GME_BTNARR", btn, d.views.size() + 1)) return false;
    if (!btn[1].is_string()) return fail("GME_BTNARR lacks its placeholder at index 1");
    for (size_t f = 2; f < btn.size(); ++f)
      if (!flags("GME_BTNARR[" + str(static_cast<long long>(f)) + "]", btn[f], 4)) return false;

    if (!flags("COMPLETE_ARR", rec["COMPLETE_ARR"], d.hotspots)) return false;
    if (!flags("HIT_ID_ARR", rec["HIT_ID_ARR"], d.hit_flags)) return false;
    if (!flag_rows("OBJECTTAKE_ARR", d.objecttake_arr)) return false;
    if (!flag_rows("ZOOM_COMPLETE_ARR", zoom_shape())) return false;

    // The bar: items of the level, each once, each taken.
    const Json& bar = rec["GME_ARRAY"];
    if (!bar.is_array()) return fail("GME_ARRAY is not a list");
    std::set<long long> seen;
    const Json& take = rec["OBJECTTAKE_ARR"];
    for (size_t i = 0; i < bar.size(); ++i) {
      long long item;
      const std::string what = "GME_ARRAY[" + str(static_cast<long long>(i)) + "]";
      if (!item_number(what, bar[i], item)) return false;
      if (!seen.insert(item).second) return fail("GME_ARRAY holds item " + str(item) + " twice");
      bool any = false;
      for (size_t p = 1; p < take[item].size(); ++p) any = any || take[item][p] == 1;
      if (!any) return fail("GME_ARRAY holds item " + str(item) + ", which was never taken");
    }

    if (d.saves_tables && !check_saved_tables()) return false;
    return check_items_in_hand(seen);
  }

  // Flags and take flags of the record, already checked for shape.
  bool flag(int n) const {
    const Json& h = rec["HIT_ID_ARR"];
    return n >= 1 && n < static_cast<int>(h.size()) && h[n] == 1;
  }
  bool taken(int item, int piece) const {
    const Json& t = rec["OBJECTTAKE_ARR"];
    if (item < 1 || item >= static_cast<int>(t.size())) return false;
    const Json& row = t[item];
    return piece >= 1 && piece < static_cast<int>(row.size()) && row[piece] == 1;
  }
  // The tables play reads: room 3 plays on with the ones its record holds.
  const Json& table(const char* key, const Json& initial) const {
    return d.saves_tables ? rec[key] : initial;
  }

  // An item leaves the bar only when it is used: the one target of its rule is hit (a rule with
  // more targets keeps it, a piece rule keeps it while pieces are in hand), its window view's
  // pickups are all taken, or a scene script uses it up. Any other taken item is in the bar, or
  // the room can never be finished.
  bool check_items_in_hand(const std::set<long long>& in_bar) {
    const Json& procs = table("OBJECT_PROC_ARR", d.object_proc_arr);
    for (int k = 1; k <= d.total_items; ++k) {
      if (in_bar.count(k)) continue;
      int held = 0;
      for (int p = 1; p <= std::max(pieces(k), 1); ++p) held += taken(k, p);
      if (held == 0) continue;
      static const Json none;
      const Json& r = k < static_cast<int>(procs.size()) ? procs[k] : none;
      if (rule_used(r, held) || window_used(k) || scene_used(k)) continue;
      return fail("GME_ARRAY lacks item " + str(k) + ", which is taken and not yet used");
    }
    return true;
  }

  bool rule_used(const Json& r, int held) const {
    auto f = [&](size_t i) { return rows::num(r, i); };
    auto one_target = [&](size_t targets, size_t flags) {
      return rows::entries(r, targets) == 1 && flag(rows::num_at(r, flags, 1));
    };
    if (f(1) == 1) {
      if (f(2) == 1 && f(3) == 1 && (f(4) == 1 || f(4) == 2)) return one_target(6, 5);
      if (f(2) == 2 && f(3) == 1 && f(4) == 1 && f(5) == 1) {  // pieces placed one by one
        int placed = 0;
        for (int i = 1; i <= rows::entries(r, 6); ++i) placed += flag(rows::num_at(r, 6, i));
        return held <= placed;
      }
      if (f(2) == 1 && f(3) == 2 && f(4) == 1 && f(5) == 1 && (f(6) == 1 || f(6) == 2) &&
          f(11) == 1)
        return one_target(8, 7);
      if (f(2) == 1 && f(3) == 2 && f(4) == 1 && f(5) == 2 && f(6) == 2 && f(12) == 1)
        return one_target(8, 7);
      return false;
    }
    if (f(1) == 2 && f(2) == 1 && f(3) == 1) return one_target(5, 4);
    return false;  // the lens and keep rules never use their item up
  }

  // A window view uses up its item once every requirement is taken (code 1 never is).
  bool window_used(int k) const {
    const Json& win = table("GME_IN_WIN_ARR", d.in_win_arr);
    const Json& need = table("GME_IN_WIN_OBJ_ARR", d.in_win_obj_arr);
    for (int w = 1; w < static_cast<int>(win.size()) && w < static_cast<int>(need.size()); ++w) {
      if (rows::as_int(win[w]) != k) continue;
      const Json& pair = need[w];
      if (!pair.is_array() || pair.size() < 2 || !pair[0].is_array() || !pair[1].is_array())
        continue;
      const Json &codes = pair[0], &refs = pair[1];
      if (codes.empty() || refs.size() < codes.size()) continue;
      size_t met = 0;
      for (size_t i = 0; i < codes.size(); ++i) {
        const int code = rows::as_int(codes[i]);
        if (code == 0) {
          met += taken(rows::as_int(refs[i]), 1);
        } else if (code == 2 && refs[i].is_string()) {
          const std::string s = refs[i].get<std::string>();
          const size_t u = s.find('_');
          if (u != std::string::npos)
            met += taken(rows::small_number(std::string_view(s).substr(0, u)),
                         rows::small_number(std::string_view(s).substr(u + 1)));
        }
      }
      if (met == codes.size()) return true;
    }
    return false;
  }

  bool scene_used(int k) const {
    for (const SceneUse& u : uses) {
      if (u.item != k) continue;
      if (u.flags.empty()) return true;
      for (int f : u.flags)
        if (flag(f)) return true;
    }
    return false;
  }

  // ZOOM_COMPLETE_ARR has one row per hotspot with one value per completion reference.
  Json zoom_shape() const {
    Json shape = Json::array({""});
    for (int n = 1; n <= d.hotspots; ++n) {
      Json row = Json::array({""});
      if (d.completion_refs.is_array() && n < static_cast<int>(d.completion_refs.size()) &&
          d.completion_refs[n].is_array())
        for (size_t i = 1; i < d.completion_refs[n].size(); ++i) row.push_back(0);
      shape.push_back(row);
    }
    return shape;
  }

  bool check_saved_tables() {
    const Json& lbl = rec["GME_LBLARR"];
    if (!list("GME_LBLARR", lbl, d.views.size() + 1)) return false;
    if (!lbl[1].is_string()) return fail("GME_LBLARR lacks its placeholder at index 1");
    for (size_t f = 2; f < lbl.size(); ++f) {
      const std::string what = "GME_LBLARR[" + str(static_cast<long long>(f)) + "]";
      if (!list(what, lbl[f], 4)) return false;
      for (size_t c = 1; c <= 4; ++c)
        if (!target(what + "[" + str(static_cast<long long>(c)) + "]", lbl[f][c])) return false;
    }

    const Json& win = rec["GME_IN_WIN_ARR"];
    if (!list("GME_IN_WIN_ARR", win, d.in_win_arr.size() - 1)) return false;
    long long item;
    for (size_t w = 1; w < win.size(); ++w)
      if (!item_number("GME_IN_WIN_ARR[" + str(static_cast<long long>(w)) + "]", win[w], item))
        return false;

    const Json& need = rec["GME_IN_WIN_OBJ_ARR"];
    if (!list("GME_IN_WIN_OBJ_ARR", need, d.in_win_obj_arr.size() - 1)) return false;
    for (size_t w = 1; w < need.size(); ++w) {
      const std::string what = "GME_IN_WIN_OBJ_ARR[" + str(static_cast<long long>(w)) + "]";
      const Json& pair = need[w];
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_array() || !pair[1].is_array() ||
          pair[0].size() != pair[1].size() || pair[0].empty())
        return fail(what + " is not a pair of lists of codes and references");
      for (size_t i = 0; i < pair[0].size(); ++i) {
        long long code;
        const Json& ref = pair[1][i];
        if (!whole(pair[0][i], code) || code < 0 || code > 2)
          return fail(what + " holds the code " + pair[0][i].dump() + ", not 0, 1 or 2");
        if (code == 0 && !item_number(what + " reference", ref, item)) return false;
        if (code == 2 && !piece_ref(what, ref)) return false;
      }
    }

    const Json& proc = rec["OBJECT_PROC_ARR"];
    if (!list("OBJECT_PROC_ARR", proc, d.total_items)) return false;
    for (size_t k = 1; k < proc.size(); ++k) {
      const std::string what = "OBJECT_PROC_ARR[" + str(static_cast<long long>(k)) + "]";
      const Json& row = proc[k];
      if (!row.is_array() || row.empty() || !row[0].is_string())
        return fail(what + " is not an item rule");
      if (row.size() == 1) continue;  // no rule: an inspect-only item
      long long code;
      if (!whole(row[1], code) || code < 1 || code > 5)
        return fail(what + " has the handler code " + row[1].dump() + ", not 1 to 5");
      for (size_t f = 2; f < row.size(); ++f) {
        const Json& field = row[f];
        if (whole(field, code)) continue;
        if (!field.is_array() || field.empty() || !field[0].is_string())
          return fail(what + " field " + str(static_cast<long long>(f)) + " is malformed");
        for (size_t i = 1; i < field.size(); ++i)
          if (!field[i].is_string() && !whole(field[i], code))
            return fail(what + " field " + str(static_cast<long long>(f)) + " is malformed");
      }
    }
    return true;
  }

  // "k_p": piece p of item k.
  bool piece_ref(const std::string& what, const Json& ref) {
    if (ref.is_string()) {
      const std::string s = ref.get<std::string>();
      size_t u = s.find('_');
      if (u != std::string::npos && u > 0 && u + 1 < s.size() && u < 6 && s.size() - u < 6 &&
          s.find_first_not_of("0123456789_") == std::string::npos &&
          s.find('_', u + 1) == std::string::npos) {
        long long k = std::stoll(s.substr(0, u)), p = std::stoll(s.substr(u + 1));
        if (k >= 1 && k <= d.total_items && p >= 1 && p <= pieces(k)) return true;
      }
    }
    return fail(what + " holds the piece reference " + ref.dump() + ", not a piece of the level");
  }
};

}  // namespace

std::string check_record(const Json& record, const LevelData& data,
                         const std::vector<SceneUse>& scene_uses) {
  Checker c{record, data, scene_uses, ""};
  if (!c.check() && c.why.empty()) c.why = "the record does not fit the level";
  return c.why;
}

}  // namespace tov
