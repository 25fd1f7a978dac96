// SPDX-License-Identifier: MIT
// The saved level record: its keys in writing order, a round trip through the store file, the
// independence of the three stores, and damaged or hostile records, which are moved aside with
// one line saying why while the level offers only a new game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "engine/LevelScenes.h"
#include "engine/record_check.h"
#include "rooms/room1/Level1.h"
#include "rooms/room2/Level2.h"
#include "rooms/room3/Level3.h"
#include "runtime/shape.h"
#include "tests/support/level_host.h"
#include "tests/support/script_variants.h"

namespace tov {
namespace {

using leveltest::LevelHost;

const LevelData& data_of(int n) {
  return n == 1 ? level1_data() : n == 2 ? level2_data() : level3_data();
}

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void write_file(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A record with some progress in it: flags, a taken item in the bar, a changed arrow.
void make_progress(LevelBase* lv) {
  lv->set_hit(2);
  lv->set_hit(9);
  lv->set_taken(3);
  lv->set_taken(5);
  lv->GME_ARRAY = {5, 3};
  // The first hotspot whose completion this progress holds is marked done, as play would.
  const Json done = lv->completion_values(lv->data);
  for (int n = 1; n < static_cast<int>(done.size()); ++n)
    if (done[n].size() > 1 && std::all_of(done[n].begin() + 1, done[n].end(),
                                           [](const Json& v) { return v == 1; })) {
      lv->COMPLETE_ARR[n] = 1;
      break;
    }
  lv->GME_BTNARR[3][1] = 1;
  lv->Score = 700;
  lv->TIMECNT = 123;
  lv->GME_STARTED = true;
}

// The record a level writes, as the store file holds it.
Json saved_record(LevelHost& h, int n) {
  std::vector<std::pair<std::string, Json>> pairs;
  std::string why;
  EXPECT_TRUE(parse_store_file(read_file(h.store_file(n)), &pairs, &why)) << why;
  Json rec = Json::object();
  for (auto& [k, v] : pairs) rec[k] = v;
  return rec;
}

int damaged_files(LevelHost& h) {
  int found = 0;
  for (const auto& e : std::filesystem::directory_iterator(h.dir))
    found += e.path().filename().string().find("damaged") != std::string::npos;
  return found;
}

class LevelRecord : public ::testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Levels, LevelRecord, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST_P(LevelRecord, RecordHoldsItsKeysInWritingOrder) {
  const int n = GetParam();
  LevelHost h;
  LevelBase* lv = h.enter(n);
  lv->SAVE_FUN();
  const auto& keys = LevelBase::record_keys(n);
  ASSERT_EQ(keys.size(), n == 3 ? 21u : 17u);
  EXPECT_EQ(h.store(n)->keys(), keys);
  std::vector<std::pair<std::string, Json>> pairs;
  std::string why;
  ASSERT_TRUE(parse_store_file(read_file(h.store_file(n)), &pairs, &why)) << why;
  std::vector<std::string> on_disk;
  for (auto& p : pairs) on_disk.push_back(p.first);
  EXPECT_EQ(on_disk, keys);
  EXPECT_EQ(lv->save_record().size(), keys.size());
  // Level 3 alone writes its arrow targets, window tables and item rules, after its scalars.
  const bool extra = std::find(keys.begin(), keys.end(), "OBJECT_PROC_ARR") != keys.end();
  EXPECT_EQ(extra, n == 3);
  EXPECT_EQ(keys.front(), "SameCount");
  EXPECT_EQ(keys.back(), n == 3 ? "ZOOM_COMPLETE_ARR" : "GameComplete");
  EXPECT_EQ(h.store(n)->get("GameComplete"), false);
}

TEST_P(LevelRecord, RecordComesBackWholeAfterARestart) {
  const int n = GetParam();
  LevelHost h;
  LevelBase* lv = h.enter(n);
  h.tap("Play_level");
  make_progress(lv);
  const Json written = lv->save_record();
  lv->SAVE_FUN();
  h.start_shell();  // the app is started again: the store is read from its file
  lv = h.enter(n);
  EXPECT_EQ(h.need("LOADBTN")->current_frame(), 2);
  EXPECT_EQ(lv->save_record(), written);
  EXPECT_TRUE(h.reports.empty());
  h.tap("LOADBTN");
  EXPECT_EQ(h.clip->current_label(), "a1");
  EXPECT_EQ(lv->GME_ARRAY, (std::vector<int>{5, 3}));
  EXPECT_EQ(lv->Score, 700);
}

TEST(SavedRecord, ContinueReopensTheOpenSceneAndClosingPutsItBack) {
  LevelHost h;
  // A stand-in hotspot m20 on view "a2", through the room's art hook.
  Symbol& spot = h.lib.define("T_Hotspot", 2);
  spot.label(1, "a1").label(2, "a2");
  spot.shape(1, 1, filled(rect_shape({0, 0, 80, 80}), Color::hex(0x884422)));
  spot.shape(2, 2, filled(rect_shape({0, 0, 700, 480}), Color::hex(0x224488)));
  RoomArt room;
  room.view = [](Library&, Symbol& c, int view) {
    if (view == 2) c.child(1, 1, "m20", "T_Hotspot", {300, 200});
  };
  build_level_clip(h.lib, level_art_plan(1), room);

  LevelBase* lv = h.enter(1);
  h.tap("Play_level");
  h.tap("RightBtn");
  const int place = h.need("Clip2")->child_index(*h.at("Clip2.m20"));
  h.tap("Clip2.m20");
  ASSERT_EQ(lv->GME_TOPCOUNT, 20);
  ASSERT_EQ(lv->GME_ID, place);
  h.tap("HOME_BTN");
  h.tap("HomeMc.hmeYesBtn");

  lv = h.enter(1);
  h.tap("LOADBTN");
  EXPECT_EQ(h.clip->current_label(), "a2");
  EXPECT_EQ(lv->GME_TOPCOUNT, 20);
  EXPECT_EQ(h.need("Clip2.m20")->current_label(), "a2");
  EXPECT_TRUE(h.visible("DownBtn"));
  EXPECT_FALSE(h.visible("RightBtn"));
  EXPECT_FALSE(h.visible("LeftBtn"));
  h.tap("DownBtn");
  EXPECT_EQ(lv->GME_TOPCOUNT, 0);
  EXPECT_EQ(h.need("Clip2.m20")->current_label(), "a1");
  EXPECT_EQ(h.need("Clip2")->child_index(*h.at("Clip2.m20")), place);
  EXPECT_TRUE(h.visible("LeftBtn"));
}

TEST(SavedRecord, EachLevelKeepsItsOwnStore) {
  LevelHost h;
  LevelBase* lv = h.enter(2);
  h.tap("Play_level");
  make_progress(lv);
  h.tap("HOME_BTN");
  h.tap("HomeMc.hmeYesBtn");
  const std::string level2 = read_file(h.store_file(2));
  lv = h.enter(1);
  h.tap("Play_level");
  h.wait(2000);
  h.tap("HOME_BTN");
  h.tap("HomeMc.hmeYesBtn");
  EXPECT_EQ(read_file(h.store_file(2)), level2);
  lv = h.enter(2);
  EXPECT_EQ(h.need("LOADBTN")->current_frame(), 2);
  EXPECT_EQ(lv->hit(9), 1);
}

TEST(SavedRecord, AFinishedRecordIsNotOfferedButIsNotDamaged) {
  LevelHost h;
  LevelBase* lv = h.enter(3);
  lv->SAVE_FUN();
  h.store(3)->set("GameComplete", true);
  h.store(3)->commit();
  lv = h.enter(3);
  EXPECT_EQ(h.need("LOADBTN")->current_frame(), 1);
  EXPECT_EQ(h.store(3)->size(), 0u);
  EXPECT_EQ(damaged_files(h), 0);
  EXPECT_FALSE(lv->GameComplete);
  lv->SAVE_FUN();
  EXPECT_EQ(h.store(3)->get("GameComplete"), false) << "the record is always written unfinished";
}

// ---------------------------------------------------------------------------------------------
// Damaged and hostile records

struct Damage {
  const char* name;
  const char* key;  // the key the message must name ("" when the file itself is damaged)
  std::function<void(Json& rec, const LevelData& d)> apply;
  bool level3_only = false;
};

const std::vector<Damage>& damages() {
  static const std::vector<Damage> list = {
      {"flag list too short", "HIT_ID_ARR",
       [](Json& r, const LevelData&) { r["HIT_ID_ARR"].erase(r["HIT_ID_ARR"].size() - 1); }},
      {"flag list too long", "HIT_ID_ARR",
       [](Json& r, const LevelData&) { r["HIT_ID_ARR"].push_back(0); }},
      {"flag of 2", "HIT_ID_ARR", [](Json& r, const LevelData&) { r["HIT_ID_ARR"][4] = 2; }},
      {"flag as a text", "HIT_ID_ARR", [](Json& r, const LevelData&) { r["HIT_ID_ARR"][1] = "1"; }},
      {"flags as a number", "HIT_ID_ARR", [](Json& r, const LevelData&) { r["HIT_ID_ARR"] = 7; }},
      {"take row too long", "OBJECTTAKE_ARR",
       [](Json& r, const LevelData&) { r["OBJECTTAKE_ARR"][2].push_back(1); }},
      {"take flag negative", "OBJECTTAKE_ARR",
       [](Json& r, const LevelData&) { r["OBJECTTAKE_ARR"][7][1] = -1; }},
      {"marks too short", "COMPLETE_ARR",
       [](Json& r, const LevelData&) { r["COMPLETE_ARR"].erase(3); }},
      {"zoom row too long", "ZOOM_COMPLETE_ARR",
       [](Json& r, const LevelData&) { r["ZOOM_COMPLETE_ARR"][1].push_back(0); }},
      {"arrow flag of 3", "GME_BTNARR",
       [](Json& r, const LevelData&) { r["GME_BTNARR"][2][2] = 3; }},
      {"arrow rows missing", "GME_BTNARR",
       [](Json& r, const LevelData&) { r["GME_BTNARR"].erase(2); }},
      {"bar item out of range", "GME_ARRAY",
       [](Json& r, const LevelData& d) { r["GME_ARRAY"].push_back(d.total_items + 1); }},
      {"bar item zero", "GME_ARRAY",
       [](Json& r, const LevelData&) { r["GME_ARRAY"].push_back(0); }},
      {"bar item twice", "GME_ARRAY",
       [](Json& r, const LevelData&) { r["GME_ARRAY"].push_back(5); }},
      {"bar item never taken", "GME_ARRAY",
       [](Json& r, const LevelData&) { r["GME_ARRAY"].push_back(8); }},
      {"bar item as a text", "GME_ARRAY",
       [](Json& r, const LevelData&) { r["GME_ARRAY"][0] = "5"; }},
      {"bar not a list", "GME_ARRAY",
       [](Json& r, const LevelData&) { r["GME_ARRAY"] = Json::object(); }},
      {"frame of the start page", "GME_FRAME",
       [](Json& r, const LevelData&) { r["GME_FRAME"] = 1; }},
      {"frame of the level-complete page", "GME_FRAME",
       [](Json& r, const LevelData& d) { r["GME_FRAME"] = d.views.size() + 2; }},
      {"frame as a label", "GME_FRAME", [](Json& r, const LevelData&) { r["GME_FRAME"] = "a1"; }},
      {"scene beyond the level", "GME_TOPCOUNT",
       [](Json& r, const LevelData& d) { r["GME_TOPCOUNT"] = d.hotspots + 1; }},
      {"scene of another view", "GME_TOPCOUNT",
       [](Json& r, const LevelData& d) {
         r["GME_FRAME"] = 2;
         r["GME_TOPCOUNT"] = d.views[1].first_hotspot;
       }},
      {"negative stacking index", "GME_ID", [](Json& r, const LevelData&) { r["GME_ID"] = -4; }},
      {"other item count", "GME_TOTAL",
       [](Json& r, const LevelData& d) { r["GME_TOTAL"] = d.total_items + 5; }},
      {"piece counter too high", "SameCount",
       [](Json& r, const LevelData&) { r["SameCount"] = 9; }},
      {"piece flag as a number", "SAME_HIT_ARR",
       [](Json& r, const LevelData&) { r["SAME_HIT_ARR"] = 1; }},
      {"score negative", "Score", [](Json& r, const LevelData&) { r["Score"] = -7; }},
      {"score near overflow", "Score", [](Json& r, const LevelData&) { r["Score"] = 2147483647; }},
      {"score fractional", "Score", [](Json& r, const LevelData&) { r["Score"] = 10.5; }},
      {"countdown zero", "TIMECNT", [](Json& r, const LevelData&) { r["TIMECNT"] = 0; }},
      {"countdown above 480", "TIMECNT", [](Json& r, const LevelData&) { r["TIMECNT"] = 481; }},
      {"missing key", "GME_STARTED", [](Json& r, const LevelData&) { r.erase("GME_STARTED"); }},
      {"finished flag as a text", "GameComplete",
       [](Json& r, const LevelData&) { r["GameComplete"] = "no"; }},
      {"arrow target not a view", "GME_LBLARR",
       [](Json& r, const LevelData&) { r["GME_LBLARR"][3][1] = "a9"; }, true},
      {"window item out of range", "GME_IN_WIN_ARR",
       [](Json& r, const LevelData&) { r["GME_IN_WIN_ARR"][1] = 99; }, true},
      {"window code unknown", "GME_IN_WIN_OBJ_ARR",
       [](Json& r, const LevelData&) { r["GME_IN_WIN_OBJ_ARR"][1][0][0] = 7; }, true},
      {"window codes and references unpaired", "GME_IN_WIN_OBJ_ARR",
       [](Json& r, const LevelData&) { r["GME_IN_WIN_OBJ_ARR"][2][1].push_back(3); }, true},
      {"item rule with an unknown handler", "OBJECT_PROC_ARR",
       [](Json& r, const LevelData&) { r["OBJECT_PROC_ARR"][1][1] = 9; }, true},
      {"item rules cut short", "OBJECT_PROC_ARR",
       [](Json& r, const LevelData&) { r["OBJECT_PROC_ARR"].erase(22); }, true},
      {"item rule nested too deep", "OBJECT_PROC_ARR",
       [](Json& r, const LevelData&) {
         r["OBJECT_PROC_ARR"][5][5][1] = Json::array({Json::array({1})});
       },
       true},
  };
  return list;
}

// A host whose store for level n holds `rec` as its file, read afresh by a new shell.
void plant(LevelHost& h, int n, const Json& rec) {
  std::vector<std::pair<std::string, Json>> pairs;
  for (auto& [k, v] : rec.items()) pairs.emplace_back(k, v);
  write_file(h.store_file(n), format_store_file(pairs));
  h.start_shell();
}

// The level offers only a new game, and that new game starts clean.
void expect_fresh_start(LevelHost& h, int n) {
  LevelBase* lv = h.enter(n);
  ASSERT_NE(lv, nullptr);
  EXPECT_EQ(h.need("LOADBTN")->current_frame(), 1);
  EXPECT_EQ(h.store(n)->size(), 0u);
  EXPECT_EQ(damaged_files(h), 1) << "the record is kept aside, never deleted";
  h.tap("LOADBTN");
  EXPECT_EQ(h.clip->current_label(), "PLAYPAGE");
  EXPECT_EQ(lv->Score, 0);
  h.tap("Play_level");
  EXPECT_EQ(h.clip->current_label(), "a1");
  EXPECT_TRUE(lv->GME_ARRAY.empty());
  EXPECT_EQ(lv->HIT_ID_ARR.size(), size_t(data_of(n).hit_flags) + 1);
  h.wait(1000);
  EXPECT_EQ(lv->Score, 7);
}

TEST_P(LevelRecord, DamagedRecordsAreMovedAsideAndOnlyANewGameIsOffered) {
  const int n = GetParam();
  const LevelData& d = data_of(n);
  Json good;
  std::vector<SceneUse> uses;
  {
    LevelHost h;
    LevelBase* lv = h.enter(n);
    make_progress(lv);
    lv->SAVE_FUN();
    good = saved_record(h, n);
    uses = lv->scene_uses();
    ASSERT_EQ(check_record(good, d, uses), "");
  }
  for (const Damage& dmg : damages()) {
    if (dmg.level3_only && n != 3) continue;
    SCOPED_TRACE(dmg.name);
    Json bad = good;
    dmg.apply(bad, d);
    EXPECT_NE(check_record(bad, d, uses), "");
    LevelHost h;
    plant(h, n, bad);
    expect_fresh_start(h, n);
    ASSERT_EQ(h.reports.size(), 1u) << "one line says why";
    EXPECT_NE(h.reports[0].find("Tovermill_Exit-0" + std::to_string(n)), std::string::npos)
        << h.reports[0];
    EXPECT_NE(h.reports[0].find(dmg.key), std::string::npos) << h.reports[0];
  }
}

TEST_P(LevelRecord, DamagedFilesAreMovedAsideToo) {
  const int n = GetParam();
  std::string good_file;
  {
    LevelHost h;
    LevelBase* lv = h.enter(n);
    make_progress(lv);
    lv->SAVE_FUN();
    good_file = read_file(h.store_file(n));
  }
  const std::pair<const char*, std::string> files[] = {
      {"truncated", good_file.substr(0, good_file.size() / 2)},
      {"a list, not named values", "[1, 2, 3]"},
      {"empty", ""},
      {"not text", std::string("\xff\xfe\x00\x01", 4)},
  };
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    LevelHost h;
    write_file(h.store_file(n), bytes);
    h.start_shell();
    expect_fresh_start(h, n);
    EXPECT_EQ(h.reports.size(), 1u);
  }
}

// Random changes to a good record, none of which may crash the level: either the check turns
// the record away, or the level continues from it and plays on.
TEST_P(LevelRecord, HostileRecordsNeverCrashTheLevel) {
  const int n = GetParam();
  const LevelData& d = data_of(n);
  Json good;
  std::vector<SceneUse> uses;
  {
    LevelHost h;
    LevelBase* lv = h.enter(n);
    make_progress(lv);
    good = lv->save_record();
    uses = lv->scene_uses();
  }
  std::mt19937 rng(1234 + n);
  const Json junk[] = {Json(),
                       Json(true),
                       Json(-1),
                       Json(0),
                       Json(1),
                       Json(2),
                       Json(480),
                       Json(1e300),
                       Json("a1"),
                       Json(""),
                       Json::array(),
                       Json::object(),
                       Json::array({""}),
                       Json(std::numeric_limits<long long>::min())};
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  int accepted = 0;
  LevelHost h;
  for (int round = 0; round < 150; ++round) {
    Json rec = good;
    for (int changes = 1 + int(pick(3)); changes > 0; --changes) {
      // Walk down to a random value and replace it.
      Json* v = &rec;
      while ((v->is_array() || v->is_object()) && !v->empty() && pick(3) != 0) {
        if (v->is_array()) {
          v = &(*v)[pick(v->size())];
        } else {
          auto it = v->begin();
          std::advance(it, pick(v->size()));
          v = &it.value();
        }
      }
      *v = junk[pick(std::size(junk))];
    }
    const bool ok = check_record(rec, d, uses).empty();
    accepted += ok;
    auto store = h.store(n);
    store->clear();
    if (rec.is_object())
      for (auto& [k, val] : rec.items()) store->set(k, val);
    LevelBase* lv = h.enter(n);
    ASSERT_NE(lv, nullptr);
    const bool offered = ok && rec["GameComplete"] == false;
    EXPECT_EQ(h.need("LOADBTN")->current_frame(), offered ? 2 : 1) << rec.dump();
    h.tap(offered ? "LOADBTN" : "Play_level");
    h.wait(1100);
    h.tap("RightBtn");
    h.tap("LeftBtn");
    h.tap("DownBtn");
    lv->SAVE_FUN();
    EXPECT_EQ(check_record(lv->save_record(), d, uses), "")
        << "what the level writes, it reads back";
  }
  EXPECT_GT(accepted, 0) << "some changes keep a record loadable; the test must reach play";
}

// ---------------------------------------------------------------------------------------------
// Items in hand

// A record of level n fresh from its start page with `taken` items taken, `hits` flags set and
// `bar` as the bar, the level's scene uses beside it.
struct Progress {
  Json rec;
  std::vector<SceneUse> uses;
};
Progress progress(int n, const std::vector<int>& taken, const std::vector<int>& hits,
                  const std::vector<int>& bar) {
  LevelHost h;
  LevelBase* lv = h.enter(n);
  Progress p{lv->save_record(), lv->scene_uses()};
  for (int k : taken) p.rec["OBJECTTAKE_ARR"][k][1] = 1;
  for (int f : hits) p.rec["HIT_ID_ARR"][f] = 1;
  p.rec["GME_ARRAY"] = bar;
  return p;
}

// An item leaves the bar only when it is used: a record whose bar lacks an item taken and not
// yet used can never be finished, while one whose item's use is recorded (the one target of its
// rule hit, its window view's pickups taken, a scene script's step reached) is sound.
TEST(SavedRecord, ATakenItemIsInTheBarUnlessItsUseIsRecorded) {
  struct Case {
    const char* what;
    int level;
    std::vector<int> taken, hits, bar;
    bool sound;
  };
  // clang-format off
  const Case cases[] = {
      {"room 1 scene rule, item in the bar",          1, {1},     {},       {1},  true},
      {"room 1 scene rule, target not hit",           1, {1},     {},       {},   false},
      {"room 1 scene rule, target hit",               1, {1},     {22},     {},   true},
      {"room 1 scene rule, another flag set",         1, {1},     {20, 33}, {},   false},
      {"room 1 wall rule, not hit",                   1, {20},    {},       {},   false},
      {"room 1 wall rule, hit",                       1, {20},    {27},     {},   true},
      {"room 1 inspected item, its puzzle unsolved",  1, {10},    {39},     {},   false},
      {"room 1 inspected item, its puzzle solved",    1, {10},    {4},      {},   true},
      {"room 1 item 4 used by the order puzzle",      1, {4},     {25},     {},   true},
      {"room 1 item 19 used by the dials",            1, {19},    {23},     {},   true},
      {"room 2 window view, its pickup not taken",    2, {19},    {},       {},   false},
      {"room 2 window view, its pickup taken",        2, {19, 21}, {},      {21}, true},
      {"room 2 the pickup itself is still in hand",   2, {19, 21}, {},      {},   false},
      {"room 2 scene rule with a label, hit",         2, {21},    {8},      {},   true},
      {"room 3 window view needs item 3",             3, {2},     {14, 15}, {},   false},
      {"room 3 window view, item 3 taken",            3, {2, 3},  {},       {3},  true},
      {"room 3 window rule, not hit",                 3, {7},     {},       {},   false},
      {"room 3 window rule, hit",                     3, {7},     {14},     {},   true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Progress p = progress(c.level, c.taken, c.hits, c.bar);
    const std::string why = check_record(p.rec, data_of(c.level), p.uses);
    if (c.sound) {
      EXPECT_EQ(why, "");
    } else {
      EXPECT_NE(why.find("GME_ARRAY lacks item"), std::string::npos) << why;
    }
  }

  // Such a record is moved aside, and only a new game is offered.
  LevelHost h;
  plant(h, 1, progress(1, {1}, {}, {}).rec);
  expect_fresh_start(h, 1);
  ASSERT_EQ(h.reports.size(), 1u);
  EXPECT_NE(h.reports[0].find("GME_ARRAY lacks item 1"), std::string::npos) << h.reports[0];
}

// A player who started from the menu learns why Continue is grey: one line on the first start
// page after the saved game was set aside, and not on the next; the page's buttons stay as they
// are.
TEST(SavedRecord, TheStartPageSaysOnceThatTheSavedGameWasSetAside) {
  const std::string note = "Your saved game could not be read and was set aside.";
  auto said = [](LevelHost& h) {
    TextPtr t = h.clip->text("SetAsideTxt");
    return t ? t->text() : std::string("(no line)");
  };
  auto start_page = [](LevelHost& h, int load_frame) {
    EXPECT_EQ(h.clip->current_label(), "PLAYPAGE");
    EXPECT_EQ(h.need("LOADBTN")->current_frame(), load_frame);
    EXPECT_TRUE(h.visible("Play_level"));
    EXPECT_TRUE(h.visible("rateBtn"));
  };
  const char* ways[] = {"a file that cannot be read", "a record the room turns away"};
  for (const char* way : ways) {
    SCOPED_TRACE(way);
    LevelHost h;
    if (way == ways[0]) {
      write_file(h.store_file(2), "{\"SameCount\": ");
      h.start_shell();
    } else {
      plant(h, 2, progress(2, {1}, {}, {}).rec);
    }
    h.enter(2);
    EXPECT_EQ(said(h), note);
    start_page(h, 1);
    EXPECT_EQ(damaged_files(h), 1);

    // Played and left: the next start page offers the new save and says nothing more.
    h.tap("Play_level");
    h.tap("HOME_BTN");
    h.tap("HomeMc.hmeYesBtn");
    h.enter(2);
    EXPECT_EQ(said(h), "");
    start_page(h, 2);
  }
  LevelHost fresh;
  fresh.enter(1);
  EXPECT_EQ(said(fresh), "") << "nothing was set aside";
}

// Rules the rooms do not ship: a rule with two targets keeps its item after a hit (its scene
// uses it up), and a piece rule keeps its item while a taken piece is not yet placed.
TEST(SavedRecord, MoreTargetsAndPiecesKeepTheirItemInTheBar) {
  {
    // Room 3 plays on with the item rules its record holds, which are the room's own.
    const std::vector<int> none;
    LevelData d3 = level3_data();
    d3.object_proc_arr[1] =
        Json::parse(R"(["", 1, 1, 1, 1, ["", 5, 6], ["", 17, 18], ["", "a3", "a1"]])");
    for (const bool in_bar : {false, true}) {
      Progress p = progress(3, {1}, {5}, in_bar ? std::vector<int>{1} : none);
      p.rec["OBJECT_PROC_ARR"] = d3.object_proc_arr;
      EXPECT_EQ(check_record(p.rec, d3, p.uses).empty(), in_bar);
    }
  }
  // Room 1 with a first item of two pieces placed one by one (flags 22 and 23, then 24).
  LevelData d = level1_data();
  d.objecttake_arr[1] = Json::parse(R"(["", 0, 0])");
  d.object_proc_arr[1] = Json::parse(R"(["", 1, 2, 1, 1, 1, ["", 22, 23], ["", "p"], ["", 20, 20],
                      ["", "a1", "a1"], 24])");
  struct Case {
    std::vector<int> pieces, placed;
    bool sound;  // with an empty bar
  };
  const Case cases[] = {
      {{1}, {}, false}, {{1}, {22}, true}, {{1, 2}, {22}, false}, {{1, 2}, {22, 23}, true}};
  for (const Case& c : cases) {
    Progress p = progress(1, {}, c.placed, {});
    p.rec["OBJECTTAKE_ARR"][1] = Json::parse(R"(["", 0, 0])");
    for (int piece : c.pieces) p.rec["OBJECTTAKE_ARR"][1][piece] = 1;
    EXPECT_EQ(check_record(p.rec, d, p.uses).empty(), c.sound)
        << c.pieces.size() << " taken, " << c.placed.size() << " placed";
    p.rec["GME_ARRAY"] = {1};
    EXPECT_EQ(check_record(p.rec, d, p.uses), "") << "pieces in hand are in the bar";
  }
}

// The state after every step of room n's walkthrough, played through the real binary with a
// state line after each tap, drag and wait. Empty when the room has no walkthrough.
std::vector<Json> walkthrough_records(int n) {
  namespace fs = std::filesystem;
  const fs::path file = fs::path(TOV_SOURCE_DIR) / "rooms" / ("room" + std::to_string(n)) /
                        "walkthrough.script";
  std::vector<Json> out;
  EXPECT_TRUE(fs::exists(file)) << file;
  if (!fs::exists(file)) return out;
  const auto variants = script_variants(read_file(file));
  EXPECT_FALSE(variants.empty());
  if (variants.empty()) return out;
  const std::string play = "tap StartGameMc.MainGameMc" + std::to_string(n) + ".Play_level";
  std::string script;
  bool playing = false;
  std::istringstream lines(variants[0].text);
  for (std::string line; std::getline(lines, line);) {
    script += line + "\n";
    playing = playing || line == play;
    if (playing && (line.rfind("tap ", 0) == 0 || line.rfind("drag ", 0) == 0 ||
                    line.rfind("wait ", 0) == 0))
      script += "state\n";
  }
  LevelHost h;
  const fs::path script_file = h.dir / "walk.script", out_file = h.dir / "walk.out";
  write_file(script_file, script);
  std::string cmd = std::string("'") + TOV_BINARY + "' --headless --script '" +
                    script_file.string() + "' --data-dir '" + (h.dir / "walk").string() +
                    "' --settings '" + (h.dir / "none.json").string() + "'";
  for (const std::string& a : variants[0].args) cmd += " " + a;
  cmd += " > '" + out_file.string() + "' 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << read_file(out_file);
  std::istringstream lines_out(read_file(out_file));
  for (std::string line; std::getline(lines_out, line);) {
    if (line.empty() || line[0] != '{') continue;
    Json state = Json::parse(line, nullptr, false);
    if (state.is_object() && state.contains("HIT_ID_ARR")) out.push_back(std::move(state));
  }
  return out;
}

// Both checks the level makes on load: "" when it loads the record.
std::string judge(const Json& rec, int n, const std::vector<SceneUse>& uses,
                  const std::vector<SceneRow>& rows) {
  std::string why = check_record(rec, data_of(n), uses);
  return why.empty() ? check_finishable(rec, data_of(n), rows) : why;
}

// Saved at any moment of a room's walkthrough, the record is one the room loads again: every
// item taken and not yet used is in the bar, whether its rule, its window view or a scene's step
// took it out, and the search finds the way on to the door.
TEST_P(LevelRecord, EveryRecordOfTheWalkthroughPassesTheRecordCheck) {
  const int n = GetParam();
  const std::vector<Json> records = walkthrough_records(n);
  if (records.empty()) GTEST_SKIP() << "room " << n << " has no walkthrough yet";
  LevelHost h;
  const std::vector<SceneUse> uses = h.enter(n)->scene_uses();
  const std::vector<SceneRow> rows = h.level()->rows();
  for (const Json& state : records) {
    EXPECT_EQ(check_record(state, data_of(n), uses), "") << state.dump();
    EXPECT_EQ(check_finishable(state, data_of(n), rows), "") << state.dump();
  }
  EXPECT_GT(records.size(), 100u) << "a state line after every step of the chain";
}

// Records that load by shape but from which the room can never be finished: each is refused
// and moved aside, and the level offers only a new game. The first four are also found by the
// search alone, from the room's tables and rows.
TEST(SavedRecord, ARecordFromWhichTheRoomCannotBeFinishedIsRefused) {
  struct Probe {
    const char* what;
    int level;
    std::function<void(Json&)> change;
    bool by_search;  // refused by the search itself, whatever the other checks say
  };
  const Probe probes[] = {
      {"room 2, the crank's hotspot marked done and the crank never taken", 2,
       [](Json& r) { r["COMPLETE_ARR"][1] = 1; }, true},
      {"room 2, every arrow hidden", 2,
       [](Json& r) {
         for (size_t f = 2; f < r["GME_BTNARR"].size(); ++f)
           for (size_t a = 1; a <= 4; ++a) r["GME_BTNARR"][f][a] = 0;
       },
       true},
      {"room 3, every arrow's target zeroed", 3,
       [](Json& r) {
         for (size_t f = 2; f < r["GME_LBLARR"].size(); ++f)
           for (size_t a = 1; a <= 4; ++a) r["GME_LBLARR"][f][a] = 0;
       },
       true},
      {"room 3, the door key's rule row emptied", 3,
       [](Json& r) { r["OBJECT_PROC_ARR"][21] = Json::array({""}); }, true},
      {"room 3, a window's item changed", 3, [](Json& r) { r["GME_IN_WIN_ARR"][1] = 3; }, false},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.what);
    Json rec;
    std::vector<SceneUse> uses;
    std::vector<SceneRow> rows;
    {
      LevelHost h;
      LevelBase* lv = h.enter(p.level);
      h.tap("Play_level");
      lv->SAVE_FUN();
      rec = saved_record(h, p.level);
      uses = lv->scene_uses();
      rows = lv->rows();
    }
    ASSERT_EQ(judge(rec, p.level, uses, rows), "");
    p.change(rec);
    const std::string why = judge(rec, p.level, uses, rows);
    EXPECT_NE(why, "");
    EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    if (p.by_search) {
      EXPECT_NE(check_finishable(rec, data_of(p.level), rows), "");
    }
    LevelHost h;
    plant(h, p.level, rec);
    expect_fresh_start(h, p.level);
    ASSERT_EQ(h.reports.size(), 1u);
    EXPECT_NE(h.reports[0].find(why), std::string::npos) << h.reports[0];
    EXPECT_EQ(damaged_files(h), 1) << "set aside, never deleted";
  }
}

// Every single-value change of (a sample of) the walkthrough records: each is judged in one
// line without harm; the changes play can never make (a room table, an arrow no script opens,
// a hotspot marked done before its completion) are all refused; and a sample of the accepted
// ones loads and continues.
TEST_P(LevelRecord, SingleValueChangesOfWalkthroughRecordsAreJudged) {
  const int n = GetParam();
  const std::vector<Json> records = walkthrough_records(n);
  if (records.empty()) GTEST_SKIP() << "room " << n << " has no walkthrough yet";
  const LevelData& d = data_of(n);
  std::vector<SceneUse> uses;
  std::vector<SceneRow> rows;
  {
    LevelHost h;
    uses = h.enter(n)->scene_uses();
    rows = h.level()->rows();
  }
  // The changes of one value: a flag flipped, a number moved on, a label zeroed, a truth flipped.
  auto changes_of = [](const Json& v) {
    std::vector<Json> out;
    if (v.is_boolean()) out.push_back(!v.get<bool>());
    if (v.is_number_integer()) {
      const long long x = v.get<long long>();
      out.push_back(x == 0 ? 1 : x == 1 ? 0 : x + 1);
    }
    if (v.is_string() && !v.get<std::string>().empty()) out.push_back(0);
    return out;
  };
  const std::set<std::string> tables = {"GME_LBLARR", "GME_IN_WIN_ARR", "GME_IN_WIN_OBJ_ARR",
                                        "OBJECT_PROC_ARR"};
  size_t judged = 0, refused = 0, loaded = 0, accepted = 0;
  const size_t stride = records.size() / 30 + 1;  // about thirty records over the whole walk
  for (size_t i = 0; i < records.size(); i += stride) {
    const Json& base = records[i];
    const Json flat = base.flatten();
    for (auto& [pointer, value] : flat.items()) {
      for (const Json& changed : changes_of(value)) {
        Json rec = base.flatten();
        rec[pointer] = changed;
        rec = rec.unflatten();
        const std::string why = judge(rec, n, uses, rows);
        ++judged;
        EXPECT_EQ(why.find('\n'), std::string::npos) << why;
        const std::string key = pointer.substr(1, pointer.find('/', 1) - 1);
        bool never_written = tables.count(key) != 0;
        if (key == "GME_BTNARR") {
          never_written = true;
          for (const auto& o : d.arrow_openings)
            if (pointer == "/GME_BTNARR/" + std::to_string(o.frame) + "/" +
                               std::to_string(o.arrow))
              never_written = false;
        }
        if (key == "COMPLETE_ARR" && changed == 1) {
          const int h = std::stoi(pointer.substr(pointer.rfind('/') + 1));
          LevelState st;
          st.HIT_ID_ARR = rec["HIT_ID_ARR"];
          st.OBJECTTAKE_ARR = rec["OBJECTTAKE_ARR"];
          const Json done = st.completion_values(d);
          never_written = rows::num(d.complete_arr, h) != 1 &&
                          !std::all_of(done[h].begin() + 1, done[h].end(),
                                       [](const Json& x) { return x == 1; });
        }
        if (never_written) {
          EXPECT_NE(why, "") << pointer << " = " << changed.dump();
        }
        refused += !why.empty();
        // Accepted: the level continues from it (a finished record is not offered at all).
        if (!why.empty() || rec["GameComplete"] == true || accepted++ % 97 != 0) continue;
        LevelHost h;
        plant(h, n, rec);
        h.enter(n);
        EXPECT_EQ(h.at("LOADBTN")->current_frame(), 2) << pointer;
        EXPECT_TRUE(h.reports.empty()) << pointer << ": " << h.reports[0];
        h.tap("LOADBTN");
        ++loaded;
      }
    }
  }
  std::cout << "room " << n << ": " << judged << " changes, " << refused << " refused, " << loaded
            << " accepted ones loaded\n";
  EXPECT_GT(judged, 1000u);
  EXPECT_GT(refused, 0u);
  EXPECT_GT(loaded, 0u);
}

// A whole number too large for any field is out of range, not a fraction.
TEST(SavedRecord, AHugeNumberIsOutOfRange) {
  const Progress p = progress(1, {}, {}, {});
  const std::pair<Json, const char*> cases[] = {
      {Json::parse("1e30"), "outside 0 to 2000000000"},
      {Json::parse("-1e30"), "outside 0 to 2000000000"},
      {Json::parse("18446744073709551615"), "outside 0 to 2000000000"},
      {Json::parse("100000000000000000000000000000"), "outside 0 to 2000000000"},
      {Json(10.5), "not a whole number"},
      {Json(1e300 * 1e300), "not a whole number"},
  };
  for (const auto& [score, says] : cases) {
    Json rec = p.rec;
    rec["Score"] = score;
    const std::string why = check_record(rec, level1_data(), p.uses);
    EXPECT_NE(why.find(std::string("Score is ")), std::string::npos) << why;
    EXPECT_NE(why.find(says), std::string::npos) << score.dump() << ": " << why;
  }
}

}  // namespace
}  // namespace tov
