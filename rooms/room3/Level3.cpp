// SPDX-License-Identifier: MIT
// Level 3's constants and initial tables, written in the positional form of the room's design
// (index 0 of every table and list is the placeholder ""), and its controller.
#include "rooms/room3/Level3.h"

#include "kit/scene_kit.h"
#include "rooms/hint_chains.h"

namespace tov {

namespace {

LevelData make_level3() {
  LevelData d;
  d.level = 3;
  d.store_name = "Tovermill_Exit-03";
  d.total_items = 22;
  d.hit_flags = 43;
  d.hotspots = 24;
  // Items lying on the walls are armed before the view's scene set-ups.
  d.views = {{"a1", 1, 6},
             {"a2", 7, 15, {8, 14}, true},
             {"a3", 16, 21, {13}, true},
             {"a4", 22, 24, {9}, true}};

  // By level-clip frame: right, left, up, down.
  d.btnarr = Json::parse(R"([ "", "",
    ["", 1, 0, 0, 0],
    ["", 1, 1, 0, 0],
    ["", 1, 1, 0, 0],
    ["", 0, 1, 0, 0] ])");
  d.lblarr = Json::parse(R"([ "", "",
    ["", "a2", 0, 0, 0],
    ["", "a3", "a1", 0, 0],
    ["", "a4", "a2", 0, 0],
    ["", 0, "a3", 0, 0] ])");

  d.in_win_arr = Json::parse(R"([ "", 2, 15 ])");
  // Window view 1 uses up item 2 once item 3 is taken there; code 1 is never met.
  d.in_win_obj_arr = Json::parse(R"([ "", [[0], [3]], [[1], [0]] ])");

  // Item rules. Scene rule: 1, 1, 1, 1, [flag], [scene], [label]. Items 4 and 7 are window
  // rules: 2, 1, 1, [flag], [window frame], [label of in_1]. Items 2 and 15 are inspected only.
  d.object_proc_arr = Json::parse(R"([ "",
    ["", 1, 1, 1, 1, ["", 5], ["", 17], ["", "a3"]],
    [""],
    ["", 1, 1, 1, 1, ["", 18], ["", 8], ["", "a5"]],
    ["", 2, 1, 1, ["", 15], ["", 1], ["", "a3"]],
    ["", 1, 1, 1, 1, ["", 11], ["", 10], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 12], ["", 10], ["", "a3"]],
    ["", 2, 1, 1, ["", 14], ["", 1], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 17], ["", 8], ["", "a3"]],
    ["", 1, 1, 1, 1, ["", 20], ["", 8], ["", "a9"]],
    ["", 1, 1, 1, 1, ["", 21], ["", 20], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 22], ["", 24], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 27], ["", 5], ["", "a5"]],
    ["", 1, 1, 1, 1, ["", 26], ["", 5], ["", "a3"]],
    ["", 1, 1, 1, 1, ["", 25], ["", 5], ["", "a1"]],
    [""],
    ["", 1, 1, 1, 1, ["", 13], ["", 10], ["", "a6"]],
    ["", 1, 1, 1, 1, ["", 30], ["", 23], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 34], ["", 15], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 36], ["", 16], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 38], ["", 6], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 40], ["", 14], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 19], ["", 8], ["", "a7"]] ])");

  d.objecttake_arr = single_take_rows(d.total_items);

  d.complete_arr = Json::parse(R"([ "",
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0 ])");

  // Completion of hotspot n: ["h", flag] a hit flag, ["t", item, piece] a take flag. Hotspot 17
  // needs all three turn puzzles.
  d.completion_refs = Json::parse(R"([ "",
    ["", ["t", 1, 1]],   ["", ["h", 3]],     ["", ["h", 39]],     ["", ["t", 6, 1]],
    ["", ["t", 15, 1]],  ["", ["h", 39]],    ["", ["h", 3]],      ["", ["t", 10, 1]],
    ["", ["t", 12, 1]],  ["", ["t", 17, 1]], ["", ["t", 4, 1]],   ["", ["t", 2, 1]],
    ["", ["t", 5, 1]],   ["", ["h", 40]],    ["", ["h", 35]],     ["", ["h", 37]],
    ["", ["h", 7], ["h", 8], ["h", 9]],      ["", ["h", 31]],     ["", ["t", 16, 1]],
    ["", ["t", 11, 1]],  ["", ["t", 20, 1]], ["", ["t", 19, 1]],  ["", ["h", 31]],
    ["", ["h", 23]] ])");

  // Bar pictures of items 2 and 15, by progress in their window views.
  d.bar_pictures = {{{14, 15}, {}, 2, 3}, {{14}, {15}, 2, 2}, {{28}, {}, 15, 2}};
  d.flight_locks = d.counts_pieces_at_layout = d.saves_tables = true;
  return d;
}

}  // namespace

const LevelData& level3_data() {
  static const LevelData d = make_level3();
  return d;
}

Level3::Level3(LevelPort& port, ClipPtr level_clip)
    : LevelBase(port, std::move(level_clip), level3_data()) {
  add_level3_scenes(*this);
}

Room room3() {
  Room r;
  r.number = 3;
  r.title = "The Conservatory";
  r.data = level3_data;
  r.make = make_controller<Level3>;
  LevelArtPlan& p = r.art_plan;
  p.views = 4, p.items = 22, p.window_items = {2, 15};
  p.wall_top = Color::hex(0xdcecce), p.wall_bottom = Color::hex(0x98bf84);
  p.floor = Color::hex(0x5b7447), p.trim = Color::hex(0x6f8f55);
  p.accent = Color::hex(0x3b8a48), p.bar = Color::hex(0x2d4327);
  p.palette = &scene_kit::conservatory();
  p.bare_walls = false;  // its glass walls are its own (art_room.cpp)
  r.art = room_art_3;
  r.tone = "RoomTone3";
  // mostly air, a band of it through the glass
  r.tone_sound = {{{110, 0.25}, {220, 0.1}, {330, 0.05}}, 0.2, 0.01, 3.0, false, 0.036f};
  r.walkthrough_page = "walkthrough-3.html";
  r.hint_chain = level3::hint_chain;
  r.unlock = Unlock::AtOnce;
  r.card = {Color::hex(0x96d39a), Color::hex(0x3f7a4a), Color::hex(0x74b57a)};
  return r;
}

}  // namespace tov
