// SPDX-License-Identifier: MIT
// Shape and range checks of a saved level record against the level's own tables, and the search
// that proves the room can still be finished from it. Each check returns the first thing wrong
// as one line; the caller moves the record aside with it.
#include "engine/record_check.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/LevelScenes.h"

namespace tov {

// Decides whether a saved record can be played on, in two stages that each return an empty text
// for yes or one line saying what is wrong. check_record runs a Checker, which tests keys, types
// and sizes first and only then compares tables with each other, because the later tests index
// rows without checking them again. check_finishable runs a ChainSearch, which starts from the
// record's flags, items and view and keeps adding what they make reachable until nothing new turns
// up or the pass limit is met. The search reads the record's keys without testing for them, so
// check_record has to pass first. Both stages read item rules from the same positional rows, so a
// change to a rule's fields touches rule_used and rule_targets alike.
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

// Accepts integers and floats without a fraction, so 2.0 counts as 2 and 2.5 fails. `out` is
// written only on success. The size limits lie well inside the range of long long, which keeps the
// conversions exact in sign and the cast from double defined.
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

  // Keeps the first message only, so an outer check that fails because an inner one did cannot
  // overwrite the precise reason. The constant false lets callers write `return fail(...)`.
  bool fail(std::string s) {
    if (why.empty()) why = std::move(s);
    return false;
  }

  // Both bounds are included. The key has to exist in the record, which check() makes sure of
  // before its first call.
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
    // A failed type test falls through to fail(), whose false becomes the result.
    return rec[key].is_boolean() || fail(key + " is not true or false");
  }

  // A one-based list: `entries` entries after a placeholder text at index 0.
  bool list(const std::string& what, const Json& v, size_t entries) {
    if (!v.is_array()) return fail(what + " is not a list");
    // The size includes the placeholder: a table of 4 entries must be 5 long, and an empty list is
    // reported as having -1 entries.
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
      // Going through whole() lets a flag written as 1.0 pass; the later comparisons with 1 treat
      // it the same way.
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
      // Where the level's own row is not a list, the record's row may hold nothing but its
      // placeholder.
      const size_t len = initial[i].is_array() ? initial[i].size() - 1 : 0;
      if (!flags(key + "[" + str(static_cast<long long>(i)) + "]", v[i], len)) return false;
    }
    return true;
  }

  // A view label of this level ("a1".."aN") or 0 for no target.
  bool target(const std::string& what, const Json& v) {
    long long n;
    // Only the number 0 means no target; any other number falls through to the failure, since
    // labels are texts.
    if (whole(v, n) && n == 0) return true;
    if (v.is_string())
      for (const auto& view : d.views)
        if (view.label == v.get<std::string>()) return true;
    return fail(what + " is " + v.dump() + ", not a room view of the level");
  }

  // Counts the pieces from the level's initial take row, less its placeholder: ["", 0, 0] is an
  // item of 2 pieces. An item number outside the table gives 0.
  int pieces(long long item) const {
    if (!d.objecttake_arr.is_array() || item < 1 ||
        item >= static_cast<long long>(d.objecttake_arr.size()))
      return 0;
    const Json& row = d.objecttake_arr[item];
    return row.is_array() ? static_cast<int>(row.size()) - 1 : 0;
  }

  // Leaves the number in `out` for the caller, who may use it as an index once this has returned
  // true.
  bool item_number(const std::string& what, const Json& v, long long& out) {
    if (!whole(v, out) || out < 1 || out > d.total_items)
      return fail(what + " is " + v.dump() + ", not an item of the level (1 to " +
                  str(d.total_items) + ")");
    return true;
  }

  // Order matters here: the keys come first, then scalars and table shapes, then the checks that
  // relate one table to another. The last group reads flags and rows by index and relies on the
  // sizes proved before it.
  bool check() {
    if (!rec.is_object()) return fail("the record is not a set of named values");
    for (const auto& key : saved_record_keys(d))
      if (!rec.contains(key)) return fail("the key " + key + " is missing");

    long long n = 0, frame = 0, top = 0;
    int max_pieces = 0;
    // The largest piece count of any item is the upper bound for SameCount just below.
    for (int k = 1; k <= d.total_items; ++k) max_pieces = std::max(max_pieces, pieces(k));
    if (!integer("SameCount", 0, max_pieces, n) || !boolean("SAME_HIT_ARR")) return false;
    // With both bounds equal, the saved total has to match the level exactly.
    if (!integer("GME_TOTAL", d.total_items, d.total_items, n)) return false;
    // Frame 2 shows views[0], so a level of 4 views has the frames 2 to 5.
    const long long last_frame = 1 + static_cast<long long>(d.views.size());
    if (!whole(rec["GME_FRAME"], frame) || frame < 2 || frame > last_frame)
      return fail("GME_FRAME is " + rec["GME_FRAME"].dump() + ", not a room view (frames 2 to " +
                  str(last_frame) + ")");
    if (!integer("GME_TOPCOUNT", 0, d.hotspots, top)) return false;
    if (top > 0) {
      // The frame was proved to lie between 2 and last_frame, so frame - 2 is a valid index into
      // the views.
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
    // Only the shape and the 0 or 1 values are tested here; the values are not compared with the
    // flags they were derived from.
    if (!flag_rows("ZOOM_COMPLETE_ARR", zoom_shape())) return false;

    // The bar: items of the level, each once, each taken.
    const Json& bar = rec["GME_ARRAY"];
    if (!bar.is_array()) return fail("GME_ARRAY is not a list");
    // Collects the items in the bar, first to find duplicates and at the end for
    // check_items_in_hand, which looks for taken items that are absent from it.
    std::set<long long> seen;
    const Json& take = rec["OBJECTTAKE_ARR"];
    for (size_t i = 0; i < bar.size(); ++i) {
      long long item;
      const std::string what = "GME_ARRAY[" + str(static_cast<long long>(i)) + "]";
      if (!item_number(what, bar[i], item)) return false;
      if (!seen.insert(item).second) return fail("GME_ARRAY holds item " + str(item) + " twice");
      bool any = false;
      // One taken piece is enough for an item of several pieces to be in the bar.
      for (size_t p = 1; p < take[item].size(); ++p) any = any || take[item][p] == 1;
      if (!any) return fail("GME_ARRAY holds item " + str(item) + ", which was never taken");
    }

    // The shape check runs before the comparison with the level's tables, so a malformed entry is
    // reported as such and not merely as different.
    if (d.saves_tables && !check_saved_tables()) return false;
    if (!check_arrows() || !check_done_hotspots()) return false;
    if (d.saves_tables && !check_tables_unchanged()) return false;
    return check_items_in_hand(seen);
  }

  // Play shows or hides no arrow but the ones the room's scripts open: every other entry is the
  // room's own, and an opened one is shown once its flag is set.
  bool check_arrows() {
    const Json& btn = rec["GME_BTNARR"];
    for (size_t f = 2; f < btn.size() && f < d.btnarr.size(); ++f) {
      for (size_t a = 1; a <= 4; ++a) {
        const std::string what =
            "GME_BTNARR[" + str(static_cast<long long>(f)) + "][" + str(static_cast<long long>(a)) + "]";
        const int v = rows::as_int(btn[f][a]), initial = rows::num(d.btnarr[f], a);
        const LevelData::ArrowOpening* opening = nullptr;
        // If several openings name the same arrow, the last one in the list is the one tested.
        for (const auto& o : d.arrow_openings)
          if (o.frame == static_cast<int>(f) && o.arrow == static_cast<int>(a)) opening = &o;
        // An arrow with an opening is held to 1 only once its flag is set. While the flag is 0
        // neither this test nor the next one applies to it.
        if (opening && flag(opening->flag) && v != 1)
          return fail(what + " is 0, but the arrow opens with flag " + str(opening->flag) +
                      ", which is set");
        if (!opening && v != initial)
          return fail(what + " is " + str(v) + ", but the room keeps that arrow at " +
                      str(initial));
      }
    }
    return true;
  }

  // A hotspot is marked done only once its completion holds; one marked done early could never
  // be opened again for what it still holds.
  bool check_done_hotspots() {
    const Json& done = rec["COMPLETE_ARR"];
    for (int n = 1; n <= d.hotspots && n < static_cast<int>(done.size()); ++n) {
      // Hotspots that are not done need no proof, and neither do those the level itself starts as
      // done.
      if (rows::as_int(done[n]) != 1 || rows::num(d.complete_arr, n) == 1) continue;
      const Json* refs = d.completion_refs.is_array() &&
                                 n < static_cast<int>(d.completion_refs.size())
                             ? &d.completion_refs[n]
                             : nullptr;
      int entries = 0;
      bool holds = true;
      // Starts at 0 because the placeholder is a text and is skipped by the list test below;
      // `entries` therefore counts real references only.
      for (size_t i = 0; refs && refs->is_array() && i < refs->size(); ++i) {
        const Json& r = (*refs)[i];
        if (!r.is_array() || r.empty() || !r[0].is_string()) continue;
        ++entries;
        const std::string kind = r[0].get<std::string>();
        const int piece = rows::num(r, 2);
        if (kind == "h") holds = holds && flag(rows::num(r, 1));
        // Uses the same default as completion_values: a take reference without a piece number
        // means piece 1.
        if (kind == "t") holds = holds && taken(rows::num(r, 1), piece == rows::kNone ? 1 : piece);
      }
      // A hotspot without a single reference has nothing that could complete it, so a 1 there is
      // refused too.
      if (entries == 0 || !holds)
        return fail("COMPLETE_ARR[" + str(n) + "] is 1, but scene " + str(n) +
                    " is not done (its completion does not hold)");
    }
    return true;
  }

  // Play never changes the room's tables; a record carries them only to be read back.
  bool check_tables_unchanged() {
    const std::pair<const char*, const Json*> tables[] = {{"GME_LBLARR", &d.lblarr},
                                                          {"GME_IN_WIN_ARR", &d.in_win_arr},
                                                          {"GME_IN_WIN_OBJ_ARR", &d.in_win_obj_arr},
                                                          {"OBJECT_PROC_ARR", &d.object_proc_arr}};
    for (const auto& [key, initial] : tables) {
      // Starts as the table's name and is extended by differs() to the exact spot, such as
      // GME_LBLARR[2][1], for the message.
      std::string at = key;
      if (differs(rec[key], *initial, &at))
        return fail(at + " is not the room's own (play never changes it)");
    }
    return true;
  }

  // True when `a` and `b` differ; `at` is then the path of the first difference.
  static bool differs(const Json& a, const Json& b, std::string* at) {
    if (a.is_array() && b.is_array()) {
      for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        // Each level of recursion works on its own copy of the path, so equal entries leave the
        // caller's path as it was.
        std::string inner = *at + "[" + str(static_cast<long long>(i)) + "]";
        if (differs(a[i], b[i], &inner)) return *at = inner, true;
      }
      // When all shared entries agree, a difference in length is reported at the path of the list
      // itself.
      return a.size() != b.size();
    }
    long long x, y;
    // Whole numbers are compared by value, so 2 and 2.0 count as equal even though they are stored
    // differently.
    if (whole(a, x) && whole(b, y)) return x != y;
    return a != b;
  }

  // Flags and take flags of the record, already checked for shape.
  bool flag(int n) const {
    const Json& h = rec["HIT_ID_ARR"];
    // The lower bound also turns kNone into false, so callers can pass on the result of a row
    // reader directly.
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
      // Items in the bar are still in hand and need no explanation; only absent ones are examined.
      if (in_bar.count(k)) continue;
      int held = 0;
      // Counts the pieces taken so far. At least piece 1 is tried, and taken() answers false if
      // the row has no such piece.
      for (int p = 1; p <= std::max(pieces(k), 1); ++p) held += taken(k, p);
      if (held == 0) continue;
      // A null value stands in when the table has no row for the item. The row readers return
      // kNone for it, so it matches no rule.
      static const Json none;
      const Json& r = k < static_cast<int>(procs.size()) ? procs[k] : none;
      if (rule_used(r, held) || window_used(k) || scene_used(k)) continue;
      return fail("GME_ARRAY lacks item " + str(k) + ", which is taken and not yet used");
    }
    return true;
  }

  // Tells from the rule's codes and the hit flags whether the item has been spent. `held` is the
  // number of pieces taken and matters only for the rule that places pieces one by one.
  bool rule_used(const Json& r, int held) const {
    auto f = [&](size_t i) { return rows::num(r, i); };
    auto one_target = [&](size_t targets, size_t flags) {
      // The two arguments are field positions in the rule. With targets in field 6 and flags in
      // field 5, a rule with one target and ["", 7] in field 5 is used once flag 7 is set; with
      // two targets it is never used.
      return rows::entries(r, targets) == 1 && flag(rows::num_at(r, flags, 1));
    };
    if (f(1) == 1) {
      if (f(2) == 1 && f(3) == 1 && (f(4) == 1 || f(4) == 2)) return one_target(6, 5);
      if (f(2) == 2 && f(3) == 1 && f(4) == 1 && f(5) == 1) {  // pieces placed one by one
        int placed = 0;
        for (int i = 1; i <= rows::entries(r, 6); ++i) placed += flag(rows::num_at(r, 6, i));
        // Each set flag accounts for one piece: 2 pieces taken and 1 placed leaves a piece in
        // hand, so the item must still be in the bar.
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
      // Only windows opened by this item count. A window that is not finished does not end the
      // search, as a later one may belong to the same item.
      if (rows::as_int(win[w]) != k) continue;
      const Json& pair = need[w];
      if (!pair.is_array() || pair.size() < 2 || !pair[0].is_array() || !pair[1].is_array())
        continue;
      const Json &codes = pair[0], &refs = pair[1];
      // Without codes the count of met requirements would equal 0 at once and the item would pass
      // as used, so such a pair is skipped.
      if (codes.empty() || refs.size() < codes.size()) continue;
      size_t met = 0;
      for (size_t i = 0; i < codes.size(); ++i) {
        const int code = rows::as_int(codes[i]);
        if (code == 0) {
          // For code 0 the reference is an item number, and piece 1 of it must be taken.
          met += taken(rows::as_int(refs[i]), 1);
        } else if (code == 2 && refs[i].is_string()) {
          const std::string s = refs[i].get<std::string>();
          const size_t u = s.find('_');
          // Splits "5_2" into item 5 and piece 2. A part that is not a short number becomes 0,
          // which taken() answers with false.
          if (u != std::string::npos)
            met += taken(rows::small_number(std::string_view(s).substr(0, u)),
                         rows::small_number(std::string_view(s).substr(u + 1)));
        }
      }
      // A requirement that is not taken, or has another code, adds nothing to `met`, so one of
      // them keeps the item unused.
      if (met == codes.size()) return true;
    }
    return false;
  }

  bool scene_used(int k) const {
    for (const SceneUse& u : uses) {
      if (u.item != k) continue;
      // A use without flags leaves nothing to test, so the item is accepted as used whenever it is
      // absent from the bar.
      if (u.flags.empty()) return true;
      // Any one of the listed flags is enough.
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
      // A hotspot without a reference list gets a row with just the placeholder. Otherwise the row
      // is as long as the list, which agrees with completion_values as long as each entry after
      // index 0 is an "h" or "t" reference.
      if (d.completion_refs.is_array() && n < static_cast<int>(d.completion_refs.size()) &&
          d.completion_refs[n].is_array())
        for (size_t i = 1; i < d.completion_refs[n].size(); ++i) row.push_back(0);
      shape.push_back(row);
    }
    return shape;
  }

  // Tests the form of the four tables that only some levels save, entry by entry. The bound on
  // each list comes from the level, never from the record.
  bool check_saved_tables() {
    const Json& lbl = rec["GME_LBLARR"];
    // Same layout as the arrow table: a placeholder at index 1, then one row per view from index
    // 2.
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
      // The codes and references are parallel lists, so they must be equally long for the loop
      // below to read both with one index.
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_array() || !pair[1].is_array() ||
          pair[0].size() != pair[1].size() || pair[0].empty())
        return fail(what + " is not a pair of lists of codes and references");
      for (size_t i = 0; i < pair[0].size(); ++i) {
        long long code;
        const Json& ref = pair[1][i];
        if (!whole(pair[0][i], code) || code < 0 || code > 2)
          return fail(what + " holds the code " + pair[0][i].dump() + ", not 0, 1 or 2");
        // Code 0 needs an item number and code 2 a piece reference; the reference beside a code 1
        // is not examined.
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
      // A field is either a whole number or a one-based list that starts with a text and continues
      // with texts and whole numbers.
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
      // Both sides of the single underscore must have digits, at most 5 before it and 4 after it.
      // That bound keeps stoll from throwing or overflowing. "12_3" passes with u = 2, while
      // "12_", "_3" and "1_2_3" do not.
      if (u != std::string::npos && u > 0 && u + 1 < s.size() && u < 6 && s.size() - u < 6 &&
          s.find_first_not_of("0123456789_") == std::string::npos &&
          s.find('_', u + 1) == std::string::npos) {
        long long k = std::stoll(s.substr(0, u)), p = std::stoll(s.substr(u + 1));
        // The form alone is not enough: the item must be in the level and must have that piece.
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
  // An empty text means the record is accepted, so a failure without a message is given a general
  // one.
  if (!c.check() && c.why.empty()) c.why = "the record does not fit the level";
  return c.why;
}

namespace {

// Where an item rule acts: item `item` dropped on scene (or wall clip) `scene` standing on
// `label` sets `flag`; scene 0 means anywhere (a rule of a kind read loosely). `all_of` and
// `then` are a rule's last step: once every flag of `all_of` is set, `then` is too.
struct RuleTarget {
  // A `scene` of -1 marks an entry that carries only `all_of` and `then`. A `frame` other than 0
  // marks a wall clip, whose view is frame - 1.
  int item = 0, scene = 0, label = 0, flag = 0, frame = 0;
  std::vector<int> all_of;
  int then = 0;
};

// Flattens the positional rules into one entry per target, so the search need not know the rule
// kinds. An item with three targets yields three entries, plus those for a last step if its kind
// has one.
std::vector<RuleTarget> rule_targets(const Json& procs, int items) {
  std::vector<RuleTarget> out;
  for (int k = 1; k <= items && procs.is_array() && k < static_cast<int>(procs.size()); ++k) {
    const Json& r = procs[k];
    auto f = [&](size_t i) { return rows::num(r, i); };
    if (f(1) == rows::kNone) continue;  // no rule
    // Takes field positions and reads the lists side by side: entry i of each belongs to target i.
    // For scene 9, label "a3" and flag 14 the result is {k, 9, 3, 14}. A `frames` of 0 means the
    // rule has no such field.
    auto targets = [&](size_t scenes, size_t labels, size_t flags, size_t frames = 0) {
      for (int i = 1; i <= rows::entries(r, scenes); ++i) {
        RuleTarget t{k, rows::num_at(r, scenes, i), rows::label_number(rows::text_at(r, labels, i)),
                     rows::num_at(r, flags, i), frames ? rows::num_at(r, frames, i) : 0, {}, 0};
        out.push_back(std::move(t));
      }
    };
    auto list_of = [&](size_t i) {
      std::vector<int> v;
      for (int j = 1; j <= rows::entries(r, i); ++j) v.push_back(rows::num_at(r, i, j));
      return v;
    };
    const bool scene_kind = f(2) == 1 && f(3) == 1;
    if (f(1) == 1 && scene_kind && f(4) == 1) {
      targets(6, 7, 5);
    } else if (f(1) == 1 && scene_kind && f(4) == 2) {
      targets(6, 7, 5, 8);  // a wall clip of a view
    } else if (f(1) == 1 && f(2) == 2 && f(3) == 1 && f(4) == 1 && f(5) == 1) {
      targets(8, 9, 6);
      // The last step of the piece rule: once all flags of field 6 are set, the flag in field 10
      // follows.
      out.push_back({k, -1, 0, 0, 0, list_of(6), f(10)});
    } else if (f(1) == 1 && f(2) == 1 && f(3) == 2 && f(4) == 1 && f(5) == 1 && f(11) == 1) {
      targets(8, 9, 7);
    } else if (f(1) == 1 && f(2) == 1 && f(3) == 2 && f(4) == 1 && f(5) == 2 && f(12) == 1) {
      targets(8, 9, 7);
      // Here the last step is listed per target: the flags of field 11 are shared, and entry i of
      // field 10 is the flag that follows.
      for (int i = 1; i <= rows::entries(r, 8); ++i)
        out.push_back({k, -1, 0, 0, 0, list_of(11), rows::num_at(r, 10, i)});
    } else if (f(1) == 4 && scene_kind && f(4) == 1) {
      targets(6, 7, 5);
    } else {
      // The window's rules and any other kind: every number it lists may be a flag it sets.
      for (size_t i = 2; r.is_array() && i < r.size(); ++i)
        for (int j = 1; j <= rows::entries(r, i); ++j)
          if (int n = rows::num_at(r, i, j); n > 0) out.push_back({k, 0, 0, n, 0, {}, 0});
    }
  }
  return out;
}

// Searches forward from a record for everything the room's data can still reach. Flags, items and
// views are only ever added, never taken back, so repeating step() settles on one result. Where
// the data leaves a question open, the search assumes the way is passable; a failure is therefore
// reported only when even that generous reading finds no path. Items are tracked as held or not,
// without their pieces.
class ChainSearch {
 public:
  ChainSearch(const Json& rec, const LevelData& d, const std::vector<SceneRow>& rows)
      : rec_(rec), d_(d), rows_(rows) {
    btn_ = &rec["GME_BTNARR"];
    // The record's own tables are used where the level saves them, as play goes on with those;
    // otherwise the level's tables apply.
    lbl_ = d.saves_tables ? &rec["GME_LBLARR"] : &d.lblarr;
    win_ = d.saves_tables ? &rec["GME_IN_WIN_ARR"] : &d.in_win_arr;
    rules_ = rule_targets(d.saves_tables ? rec["OBJECT_PROC_ARR"] : d.object_proc_arr,
                          d.total_items);
    // The extra entry keeps the one-based numbers of flags, items and views usable as indexes;
    // index 0 stays unused.
    flags_.assign(static_cast<size_t>(d.hit_flags) + 1, 0);
    items_.assign(static_cast<size_t>(d.total_items) + 1, 0);
    views_.assign(d.views.size() + 1, 0);
    labels_.resize(rows.size());
  }

  // True when the exit door can be opened from the record (or the room has no door to prove).
  bool door_reachable() {
    std::vector<int> doors;
    for (const SceneRow& r : rows_)
      if (r.door.opened > 0) doors.push_back(r.door.opened);
    // A room whose rows name no door flag offers nothing to prove and passes.
    if (doors.empty()) return true;
    start();
    // A pass that adds nothing ends the loop, since the next one would find the same. The pass
    // limit is an upper stop for very long chains.
    for (int pass = 0; pass < 1000; ++pass) {
      changed_ = false;
      step();
      if (!changed_) break;
    }
    // One open door is enough.
    for (int f : doors)
      if (flag(f)) return true;
    return false;
  }

  // Meaningful only after door_reachable() has filled the views; before that each view counts as
  // unreached.
  std::string first_unreached_view() const {
    for (size_t v = 1; v < views_.size(); ++v)
      if (!views_[v]) return d_.views[v - 1].label;
    return "";
  }

 private:
  bool flag(int f) const { return f >= 1 && f < static_cast<int>(flags_.size()) && flags_[f]; }
  bool item(int k) const { return k >= 1 && k < static_cast<int>(items_.size()) && items_[k]; }
  bool view(int v) const { return v >= 1 && v < static_cast<int>(views_.size()) && views_[v]; }
  // Raises changed_ only when a flag really goes from 0 to 1. Setting it for a known flag would
  // keep the passes going up to their limit. Numbers out of range, kNone included, are ignored.
  void give_flag(int f) {
    if (f >= 1 && f < static_cast<int>(flags_.size()) && !flags_[f]) flags_[f] = 1, changed_ = true;
  }
  void give_item(int k) {
    if (k >= 1 && k < static_cast<int>(items_.size()) && !items_[k]) items_[k] = 1, changed_ = true;
  }
  void give_view(int v) {
    if (v >= 1 && v < static_cast<int>(views_.size()) && !views_[v]) views_[v] = 1, changed_ = true;
  }
  // Every flag of `when` holds; an empty list holds (no requirement).
  bool holds(const AllOf& when) const {
    for (const FlagRef& f : when)
      if (f.item ? !item(f.n) : !flag(f.n)) return false;
    return true;
  }
  bool all_flags(const std::vector<int>& fs) const {
    for (int f : fs)
      if (!flag(f)) return false;
    return true;
  }

  // A view given in the row wins over the hotspot ranges. The result is one-based, and 0 means no
  // view, for which view() is false.
  int view_of(const SceneRow& r) const {
    if (r.view > 0) return r.view;
    for (size_t v = 0; v < d_.views.size(); ++v)
      if (r.n >= d_.views[v].first_hotspot && r.n <= d_.views[v].last_hotspot)
        return static_cast<int>(v) + 1;
    return 0;
  }

  // Every flag some row or rule of the room's own data can set; any other flag is set by a
  // one-off script the search cannot read, and is taken as open.
  std::vector<char> modelled_flags() const {
    // One mark per hit flag, with the same indexes as flags_, so that start() can compare the two
    // directly.
    std::vector<char> m(flags_.size(), 0);
    auto mark = [&](int f) {
      if (f >= 1 && f < static_cast<int>(m.size())) m[f] = 1;
    };
    for (const SceneRow& r : rows_) {
      for (int f : r.open_sets) mark(f);
      mark(r.door.opened);
      for (const Stage& st : r.stages) {
        for (int f : st.sets) mark(f);
        mark(st.reveal.flag);
        mark(st.reenable.flag);
        mark(st.tap.sets);
        mark(st.puzzle.solved_flag);
      }
    }
    // Marks the flags of last steps as well as those of the targets themselves.
    for (const RuleTarget& t : rule_targets(d_.object_proc_arr, d_.total_items))
      mark(t.flag), mark(t.then);
    return m;
  }

  // Sets the starting point from the record: its flags, its items and the one view it stands in.
  // Other views have to be reached through arrows.
  void start() {
    const Json& hits = rec_["HIT_ID_ARR"];
    for (int f = 1; f < static_cast<int>(flags_.size()) && f < static_cast<int>(hits.size()); ++f)
      flags_[f] = rows::as_int(hits[f]) == 1;
    const std::vector<char> known = modelled_flags();
    // Assuming these flags are set keeps a script's work from making a playable record look stuck.
    for (size_t f = 1; f < flags_.size(); ++f)
      if (!known[f]) flags_[f] = 1;
    const Json& take = rec_["OBJECTTAKE_ARR"];
    for (int k = 1; k < static_cast<int>(items_.size()) && k < static_cast<int>(take.size()); ++k)
      for (size_t p = 1; take[k].is_array() && p < take[k].size(); ++p)
        if (rows::as_int(take[k][p]) == 1) items_[k] = 1;
    long long frame = 2;
    // whole() leaves the default of 2 alone if it fails. Frame 3 then means view 2, as views are
    // counted from 1 and frames from 2.
    whole(rec_["GME_FRAME"], frame);
    give_view(static_cast<int>(frame) - 1);
  }

  bool openable(const SceneRow& r) const {
    if (r.in_window) {
      // A window row is numbered by its window, and it opens for whoever holds the item listed at
      // that index.
      for (size_t w = 1; win_->is_array() && w < win_->size(); ++w)
        if (static_cast<int>(w) == r.n) return item(rows::as_int((*win_)[w]));
      return false;
    }
    if (!view(view_of(r))) return false;
    // Wall clips and numbers outside the hotspot range have no done mark, so their view is the
    // only condition.
    if (r.wall_clip || r.n < 1 || r.n > d_.hotspots) return true;
    // Reads the mark from the record, not from the search: a hotspot finished during the search
    // stays open to it.
    if (rows::num(rec_["COMPLETE_ARR"], static_cast<size_t>(r.n)) != 1) return true;
    for (const SceneRow& other : rows_)  // a done hotspot that a scene opens again
      for (const Stage& st : other.stages)
        if (st.reenable.hotspot == r.n) return true;
    return false;
  }

  // The rule targets whose flag sets on scene `n` standing on `label`.
  bool rule_passes(int n, int label, bool* any) const {
    bool passes = false;
    // `any` reports that a rule acts at this spot even if its flag is still 0. walk() needs both
    // answers to tell a rest waiting for an item from one without a rule.
    for (const RuleTarget& t : rules_)
      if (t.scene == n && t.label == label && !t.frame) *any = true, passes = passes || flag(t.flag);
    return passes;
  }

  // Collects in labels_[i] the labels the scene can come to rest on or pass, and hands out the
  // flags and items met on the way. The set is kept between passes, so a later pass continues from
  // what was already reached.
  void walk(size_t i, const SceneRow& r) {
    std::set<int>& reach = labels_[i];
    if (r.stages.empty()) return;
    reach.insert(r.stages.front().label);
    for (const Look& l : r.looks)  // a look whose flags hold opens its close-up past the start
      if (!l.when.empty() && holds(l.when)) reach.insert(l.label);
    // Repeated because a jump may lead to a stage earlier in the list, which this round has
    // already gone past.
    for (bool grew = true; grew;) {
      grew = false;
      const size_t before = reach.size();
      for (size_t s = 0; s < r.stages.size(); ++s) {
        const Stage& st = r.stages[s];
        if (!reach.count(st.label)) continue;
        // 0 stands for no following stage, as in the last one.
        const int next = s + 1 < r.stages.size() ? r.stages[s + 1].label : 0;
        for (int f : st.sets) give_flag(f);
        for (int k : st.offers) give_item(k);
        if (st.reveal.flag && holds(st.reveal.needs)) give_flag(st.reveal.flag);
        give_flag(st.reenable.flag);
        if (st.tap.kind != TapTarget::Kind::None) {
          give_flag(st.tap.sets);
          reach.insert(st.tap.to);
        }
        // A skip is an additional way out, so the normal course of the stage below is followed as
        // well.
        if (!st.skip.empty() && holds(st.skip)) reach.insert(st.skip_to);
        switch (st.kind) {
          case StageKind::Animation:
            if (next) reach.insert(next);
            break;
          case StageKind::PlayOn:
            // Without a condition the stage always plays on. An explicit `next` takes precedence
            // over the stage that follows in the list.
            if (st.play_if.empty() || holds(st.play_if)) reach.insert(st.next ? st.next : next);
            break;
          case StageKind::Jump:
            reach.insert(st.next);
            break;
          case StageKind::Rest: {
            bool ruled = false;
            const bool passed = !r.in_window && rule_passes(r.n, st.label, &ruled);
            // A puzzle counts as solved as soon as its gates are set; whether the player knows the
            // answer is not asked.
            if (st.puzzle.kind != PuzzleKind::None && all_flags(st.puzzle.gates)) {
              give_flag(st.puzzle.solved_flag);
              reach.insert(st.puzzle.solve_label);
            }
            // With a puzzle, a tap or a rule present, the rest must be left through that. For
            // example, a rest with a rule for flag 12 leads on to `next` only after flag 12 is
            // set.
            const bool moved_by_rows = st.puzzle.kind != PuzzleKind::None ||
                                       st.tap.kind != TapTarget::Kind::None || ruled;
            // A rest nothing of the rows moves on (a one-off script's) is taken as passable.
            if (next && (passed || !moved_by_rows)) reach.insert(next);
            break;
          }
        }
      }
      // Must come before the sizes are compared: a stage that inserts 0 in each round would
      // otherwise make the set look larger every time and the loop would never end.
      reach.erase(0);
      // New flags alone do not repeat the loop; they raise changed_, and the next pass walks the
      // scene again with them.
      grew = reach.size() != before;
    }
  }

  // One pass over arrows, then scenes, then item rules. Anything gained late in a pass is seen by
  // the earlier parts in the next one.
  void step() {
    // Arrows from every view reached.
    for (size_t v = 1; v < views_.size(); ++v) {
      if (!views_[v]) continue;
      // View v is shown on frame v + 1, so view 1 reads row 2 of both tables.
      const size_t f = v + 1;
      if (!btn_->is_array() || f >= btn_->size() || !lbl_->is_array() || f >= lbl_->size()) continue;
      for (size_t a = 1; a <= 4; ++a) {
        bool shown = rows::num((*btn_)[f], a) == 1;
        // The saved arrow reflects the flags of the record only, so an opening whose flag the
        // search has gained is added here.
        for (const auto& o : d_.arrow_openings)
          if (o.frame == static_cast<int>(f) && o.arrow == static_cast<int>(a) && flag(o.flag))
            shown = true;
        if (!shown) continue;
        // An entry of 0 is not a text and reads as empty, so the arrow leads nowhere.
        const std::string to = rows::text_at(*lbl_, f, a);
        for (size_t t = 0; t < d_.views.size(); ++t)
          if (!to.empty() && d_.views[t].label == to) give_view(static_cast<int>(t) + 1);
      }
      for (int k : d_.views[v - 1].wall_items) give_item(k);
    }
    // Scenes, wall clips and window views that can be opened.
    std::map<int, size_t> scene_index;
    for (size_t i = 0; i < rows_.size(); ++i) {
      const SceneRow& r = rows_[i];
      // Indexes plain scenes by number for the item rules below. Window rows and named clips are
      // left out, as their numbers could be mistaken for scenes.
      if (!r.in_window && r.clip_name.empty()) scene_index[r.n] = i;
      // What lies on the wall look (a pickup, the door) is there while its view shows, a done
      // hotspot included.
      const int v = view_of(r);
      if (!r.in_window && view(v)) {
        for (const LookSpot& sp : r.spots) {
          if (!sp.arm) continue;
          // Labels up to 1 show from the beginning; any other needs a look with that label whose
          // flags hold.
          bool shown = sp.label <= 1;
          for (const Look& l : r.looks) shown = shown || (l.label == sp.label && holds(l.when));
          if (shown) give_item(sp.item);
        }
        // The door needs no item or puzzle here, just its view and the flag that reveals it.
        if (r.door.opened && flag(r.door.reveal)) give_flag(r.door.opened);
      }
      if (!openable(r)) continue;
      for (int f : r.open_sets) give_flag(f);
      // The walks must stay ahead of the item rules, which read the labels in the same pass. A new
      // label does not raise changed_, so rules run earlier could miss it when the search stops.
      walk(i, r);
    }
    // Item rules where their item meets their target.
    for (const RuleTarget& t : rules_) {
      if (!item(t.item)) continue;
      // A last step needs the item and its flags, but no place to stand.
      if (t.scene == -1) {
        if (all_flags(t.all_of)) give_flag(t.then);
        continue;
      }
      // A rule read loosely names no place, so holding the item is enough.
      if (t.scene == 0) {
        give_flag(t.flag);
        continue;
      }
      bool reached = false;
      if (auto it = scene_index.find(t.scene); it != scene_index.end()) {
        const SceneRow& r = rows_[it->second];
        // The scene has to be open and able to stand on the label the rule names. A row without
        // stages has no labels to compare, so opening it suffices.
        reached = openable(r) && (labels_[it->second].count(t.label) != 0 || r.stages.empty());
      } else if (t.frame) {
        reached = view(t.frame - 1);
      } else {
        // A scene without a row is placed by the hotspot ranges, and reaching its view counts as
        // reaching it.
        for (size_t v = 0; v < d_.views.size(); ++v)
          if (t.scene >= d_.views[v].first_hotspot && t.scene <= d_.views[v].last_hotspot)
            reached = view(static_cast<int>(v) + 1);
      }
      if (reached) give_flag(t.flag);
    }
  }

  // The search holds references and pointers into the record, the level and the rows, so all three
  // must outlive it; check_finishable keeps it as a local for that reason.
  const Json& rec_;
  const LevelData& d_;
  const std::vector<SceneRow>& rows_;
  const Json *btn_, *lbl_, *win_;
  std::vector<RuleTarget> rules_;
  std::vector<char> flags_, items_, views_;
  // One set of reached labels per scene row, at the same index as in rows_.
  std::vector<std::set<int>> labels_;
  bool changed_ = false;
};

}  // namespace

std::string check_finishable(const Json& record, const LevelData& data,
                             const std::vector<SceneRow>& rows) {
  // A finished game needs no way to the door. Reading the value as a boolean relies on
  // check_record having proved its type.
  if (!record.is_object() || record.value("GameComplete", false)) return "";
  ChainSearch search(record, data, rows);
  if (search.door_reachable()) return "";
  std::string why = "the room can no longer be finished from this record: no way leads to the exit door";
  // Has to follow door_reachable(), which fills the views. The named view is a pointer to where
  // the way breaks off, not necessarily the cause.
  if (std::string v = search.first_unreached_view(); !v.empty()) why += " (room view " + v + " is never reached)";
  return why;
}

}  // namespace tov
