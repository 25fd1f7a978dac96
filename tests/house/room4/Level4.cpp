// SPDX-License-Identifier: MIT
// Room 4's constants, tables, rows and record (see Level4.h).
#include "tests/house/room4/Level4.h"

#include "kit/scene_kit.h"

namespace tov {

namespace {

constexpr int kExitKey = 1;
// The JSON tables below spell these flags as bare numbers (1 in object_proc_arr, 3 in
// completion_refs), so renumbering one means changing both places; hit_flags must cover the
// highest.
constexpr int kLock = 1, kReveal = 2, kOpened = 3;

LevelData make_level4() {
  LevelData d;
  d.level = 4;
  d.store_name = "Tovermill_Exit-04";
  d.total_items = 1;
  d.hit_flags = 3;
  d.hotspots = 1;
  // The hotspot range includes both ends: 1 to 1 is the single hotspot m1, matching hotspots
  // above.
  d.views = {{"a1", 1, 1, {kExitKey}, false}};
  d.btnarr = Json::parse(R"(["", "", ["", 0, 0, 0, 0]])");
  d.lblarr = Json::parse(R"(["", "", ["", 0, 0, 0, 0]])");
  d.in_win_arr = Json::parse(R"([""])");
  d.in_win_obj_arr = Json::parse(R"([""])");
  // The exit key on the door's lock (scene 1, label "a1") sets flag 1.
  d.object_proc_arr = Json::parse(R"(["", ["", 1, 1, 1, 1, ["", 1], ["", 1], ["", "a1"]]])");
  d.objecttake_arr = Json::parse(R"(["", ["", 0]])");
  d.complete_arr = Json::parse(R"(["", 0])");
  d.completion_refs = Json::parse(R"(["", ["", ["h", 3]]])");
  return d;
}

}  // namespace

const LevelData& level4_data() {
  // Built on the first call and then kept, so the reference stays valid for every level made from
  // it.
  static const LevelData d = make_level4();
  return d;
}

std::vector<SceneRow> level4_scene_rows() {
  // With the 12 frames build_lock asks for, this row plans a1 on frame 1, a2 on frames 2 to 13 and
  // a3 on frame 14.
  return {scenes::door_scene(1, {.lock = kLock, .reveal = kReveal, .opened = kOpened,
                                 .shows_on = kReveal})};
}

Level4::Level4(LevelPort& port, ClipPtr level_clip)
    : LevelBase(port, std::move(level_clip), level4_data()) {
  add_scenes(level4_scene_rows());
}

Room room4() {
  Room r;
  r.number = 4;
  r.title = "The Store Room";
  r.data = level4_data;
  r.make = make_controller<Level4>;
  LevelArtPlan& p = r.art_plan;
  // These counts repeat level4_data()'s views and total_items; change them together.
  p.views = 1, p.items = 1, p.window_items = {};
  p.wall_top = Color::hex(0xe4ddd0), p.wall_bottom = Color::hex(0xb3a48c);
  p.floor = Color::hex(0x6b5a45), p.trim = Color::hex(0x7d6a52);
  p.accent = Color::hex(0x8a4f7d), p.bar = Color::hex(0x3b3026);
  p.palette = &scene_kit::study();
  r.art = room_art_4;
  r.tone = "RoomTone4";
  r.walkthrough_page = "walkthrough-4.html";
  // Not Open, so the card starts on frame 2 until the unlock prompt is accepted.
  r.unlock = Unlock::AtOnce;
  r.card = {Color::hex(0xd6b4cc), Color::hex(0x6e3d62), Color::hex(0xb98aac)};
  return r;
}

}  // namespace tov
