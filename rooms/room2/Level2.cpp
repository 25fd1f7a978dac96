// SPDX-License-Identifier: MIT
// Level 2's constants and initial tables, written in the positional form of the room's design
// (index 0 of every table and list is the placeholder ""), and its controller.
#include "rooms/room2/Level2.h"

#include "kit/scene_kit.h"
#include "rooms/hint_chains.h"

namespace tov {

namespace {

LevelData make_level2() {
  LevelData d;
  d.level = 2;
  d.store_name = "Tovermill_Exit-02";
  d.total_items = 22;  // item 22 is never offered in play
  d.hit_flags = 50;    // flags 4, 17, 35, 43, 49 and 50 are never set
  d.hotspots = 33;
  d.views = {{"a1", 1, 10}, {"a2", 11, 22}, {"a3", 23, 33}};

  // By level-clip frame: right, left, up, down. The right arrow of "a2" opens with flag 26.
  d.btnarr = Json::parse(R"([ "", "",
    ["", 1, 0, 0, 0],
    ["", 0, 1, 0, 0],
    ["", 0, 1, 0, 0] ])");
  d.arrow_openings = {{3, 1, 26}};  // the passage of scene 22
  d.lblarr = Json::parse(R"([ "", "",
    ["", "a2", 0, 0, 0],
    ["", "a3", "a1", 0, 0],
    ["", 0, "a2", 0, 0] ])");

  d.in_win_arr = Json::parse(R"([ "", 2, 3, 19, 5, 7 ])");
  // Window 3 uses up item 19 once item 21 is taken there; code 1 is never met.
  d.in_win_obj_arr = Json::parse(R"([ "",
    [[1], [0]], [[1], [0]], [[0], [21]], [[1], [0]], [[1], [0]] ])");

  // Item rules, all scene rules: 1, 1, 1, 1, [flag], [scene], [label]. Items 2, 3, 5, 7 and 19
  // are inspected only; item 22 has no rule.
  d.object_proc_arr = Json::parse(R"([ "",
    ["", 1, 1, 1, 1, ["", 25], ["", 22], ["", "a1"]],
    [""],
    [""],
    ["", 1, 1, 1, 1, ["", 20], ["", 17], ["", "a1"]],
    [""],
    ["", 1, 1, 1, 1, ["", 29], ["", 25], ["", "a1"]],
    [""],
    ["", 1, 1, 1, 1, ["", 23], ["", 20], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 28], ["", 24], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 7], ["", 7], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 32], ["", 28], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 33], ["", 29], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 34], ["", 30], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 11], ["", 10], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 19], ["", 16], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 16], ["", 15], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 13], ["", 12], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 38], ["", 32], ["", "a1"]],
    [""],
    ["", 1, 1, 1, 1, ["", 3], ["", 4], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 8], ["", 7], ["", "a3"]],
    [""] ])");

  d.objecttake_arr = single_take_rows(d.total_items);

  d.complete_arr = Json::parse(R"([ "",
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0 ])");

  // Completion of scene n: ["h", flag] a hit flag, ["t", item, piece] a take flag.
  d.completion_refs = Json::parse(R"([ "",
    ["", ["t", 1, 1]],   ["", ["h", 21]],    ["", ["t", 2, 1]],   ["", ["h", 22]],
    ["", ["t", 3, 1]],   ["", ["h", 37]],    ["", ["h", 14]],     ["", ["t", 4, 1]],
    ["", ["t", 5, 1]],   ["", ["t", 6, 1]],  ["", ["h", 24]],     ["", ["t", 7, 1]],
    ["", ["t", 8, 1]],   ["", ["t", 9, 1]],  ["", ["h", 6]],      ["", ["t", 10, 1]],
    ["", ["h", 27]],     ["", ["t", 11, 1]], ["", ["t", 12, 1]],  ["", ["h", 31]],
    ["", ["t", 13, 1]],  ["", ["h", 25]],    ["", ["t", 14, 1]],  ["", ["t", 15, 1]],
    ["", ["t", 16, 1]],  ["", ["h", 10]],    ["", ["t", 17, 1]],  ["", ["t", 18, 1]],
    ["", ["t", 19, 1]],  ["", ["h", 2]],     ["", ["t", 20, 1]],  ["", ["h", 15]],
    ["", ["h", 46]] ])");
  return d;
}

}  // namespace

const LevelData& level2_data() {
  static const LevelData d = make_level2();
  return d;
}

Level2::Level2(LevelPort& port, ClipPtr level_clip)
    : LevelBase(port, std::move(level_clip), level2_data()) {
  add_level2_scenes(*this);
}

Room room2() {
  Room r;
  r.number = 2;
  r.title = "The Workshop";
  r.data = level2_data;
  r.make = make_controller<Level2>;
  LevelArtPlan& p = r.art_plan;
  p.views = 3, p.items = 22, p.window_items = {2, 3, 19, 5, 7};
  p.wall_top = Color::hex(0xc9d9e3), p.wall_bottom = Color::hex(0x8aa6ba);
  p.floor = Color::hex(0x4a5b69), p.trim = Color::hex(0x5d7386);
  p.accent = Color::hex(0x2f77ad), p.bar = Color::hex(0x2a3845);
  p.palette = &scene_kit::workshop();
  r.art = room_art_2;
  r.tone = "RoomTone2";
  // a cooler mains hum and the clock on its wall
  r.tone_sound = {{{240, 0.5}, {480, 0.8}, {720, 0.25}}, 0.08, 0.03, 2.5, true, 0.026f};
  r.walkthrough_page = "walkthrough-2.html";
  r.hint_chain = level2::hint_chain;
  r.unlock = Unlock::AfterVideo;
  r.card = {Color::hex(0x8db5d8), Color::hex(0x3d607f), Color::hex(0x6f95b8)};
  return r;
}

}  // namespace tov
