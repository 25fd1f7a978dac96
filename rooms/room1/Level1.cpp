// SPDX-License-Identifier: MIT
// Level 1's constants and initial tables, written in the positional form of the room's design
// (index 0 of every table and list is the placeholder ""), and its controller.
#include "rooms/room1/Level1.h"

#include "kit/scene_kit.h"
#include "rooms/hint_chains.h"

namespace tov {

namespace {

LevelData make_level1() {
  LevelData d;
  d.level = 1;
  d.store_name = "Tovermill_Exit-01";
  d.total_items = 23;
  d.hit_flags = 50;  // flags 41 to 50 are never set
  d.hotspots = 33;
  d.views = {{"a1", 1, 13}, {"a2", 14, 24}, {"a3", 25, 33, {23}, false}};

  // By level-clip frame: right, left, up, down.
  d.btnarr = Json::parse(R"([ "", "",
    ["", 1, 0, 0, 0],
    ["", 1, 1, 0, 0],
    ["", 0, 1, 0, 0] ])");
  d.lblarr = Json::parse(R"([ "", "",
    ["", "a2", 0, 0, 0],
    ["", "a3", "a1", 0, 0],
    ["", 0, "a2", 0, 0] ])");

  d.in_win_arr = Json::parse(R"([ "", 4, 10, 19 ])");
  // Code 1 is never met: no window view of this room uses up its item.
  d.in_win_obj_arr = Json::parse(R"([ "", [[1], [0]], [[1], [0]], [[1], [0]] ])");

  // Item rules. Scene rule: 1, 1, 1, 1, [flag], [scene], [label]. Item 20 is the wall rule:
  // 1, 1, 1, 2, [flag], [wall clip], [label], [frame]. Items 4, 10 and 19 are inspected only.
  d.object_proc_arr = Json::parse(R"([ "",
    ["", 1, 1, 1, 1, ["", 22], ["", 20], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 20], ["", 18], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 33], ["", 29], ["", "a1"]],
    [""],
    ["", 1, 1, 1, 1, ["", 35], ["", 31], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 37], ["", 33], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 7], ["", 7], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 5], ["", 5], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 6], ["", 6], ["", "a1"]],
    [""],
    ["", 1, 1, 1, 1, ["", 32], ["", 28], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 30], ["", 26], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 29], ["", 25], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 13], ["", 13], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 3], ["", 3], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 16], ["", 14], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 18], ["", 16], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 8], ["", 8], ["", "a1"]],
    [""],
    ["", 1, 1, 1, 2, ["", 27], ["", 34], ["", "a1"], ["", 3]],
    ["", 1, 1, 1, 1, ["", 10], ["", 10], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 2], ["", 2], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 19], ["", 17], ["", "a1"]] ])");

  d.objecttake_arr = single_take_rows(d.total_items);

  // Hotspot 24 starts done: wall clip 34 re-enables it.
  d.complete_arr = Json::parse(R"([ "",
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 1, 0, 0, 0, 0, 0, 0,
    0, 0, 0 ])");

  // Completion of hotspot n: ["h", flag] a hit flag, ["t", item, piece] a take flag.
  d.completion_refs = Json::parse(R"([ "",
    ["", ["h", 17]],     ["", ["t", 1, 1]],  ["", ["t", 2, 1]],   ["", ["t", 3, 1]],
    ["", ["h", 36]],     ["", ["h", 24]],    ["", ["t", 4, 1]],   ["", ["h", 31]],
    ["", ["t", 5, 1]],   ["", ["h", 12]],    ["", ["h", 21]],     ["", ["t", 6, 1]],
    ["", ["h", 13]],     ["", ["h", 11]],    ["", ["t", 7, 1]],   ["", ["t", 8, 1]],
    ["", ["t", 9, 1]],   ["", ["t", 10, 1]], ["", ["t", 11, 1]],  ["", ["h", 9]],
    ["", ["t", 12, 1]],  ["", ["t", 13, 1]], ["", ["t", 14, 1]],  ["", ["h", 1]],
    ["", ["t", 15, 1]],  ["", ["t", 16, 1]], ["", ["t", 17, 1]],  ["", ["t", 18, 1]],
    ["", ["t", 19, 1]],  ["", ["t", 20, 1]], ["", ["t", 21, 1]],  ["", ["t", 22, 1]],
    ["", ["h", 34]] ])");
  return d;
}

}  // namespace

const LevelData& level1_data() {
  static const LevelData d = make_level1();
  return d;
}

Level1::Level1(LevelPort& port, ClipPtr level_clip)
    : LevelBase(port, std::move(level_clip), level1_data()) {
  add_level1_scenes(*this);
}

Room room1() {
  Room r;
  r.number = 1;
  r.title = "The Study";
  r.data = level1_data;
  r.make = make_controller<Level1>;
  LevelArtPlan& p = r.art_plan;
  p.views = 3, p.items = 23, p.window_items = {4, 10, 19};
  p.wall_top = Color::hex(0xf0d6ae), p.wall_bottom = Color::hex(0xcf9f68);
  p.floor = Color::hex(0x7c4c2b), p.trim = Color::hex(0x8a5a36);
  p.accent = Color::hex(0xb0532c), p.bar = Color::hex(0x4a2d1b);
  p.palette = &scene_kit::study();
  r.art = room_art_1;
  r.tone = "RoomTone1";
  // a warm hum over a low murmur
  r.tone_sound = {{{165, 0.5}, {330, 1.0}, {495, 0.3}}, 0.08, 0.03, 3.0, false, 0.025f};
  r.walkthrough_page = "walkthrough-1.html";
  r.hint_chain = level1::hint_chain;
  r.unlock = Unlock::Open;
  r.card = {Color::hex(0xf0b477), Color::hex(0x9a5a2e), Color::hex(0xd89a5e)};
  return r;
}

}  // namespace tov
