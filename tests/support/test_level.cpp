// SPDX-License-Identifier: MIT
// The engine's test level: data, art and minimal scene scripts (see test_level.h).
#include <gtest/gtest.h>

#include "tests/support/test_level.h"

#include "tests/support/finger.h"

namespace tov::testlevel {

namespace {

// The outline keeps its own opacity of 0.6 whatever alpha says, so a faint drop area such as
// TL_Area at 0.35 still shows a clear edge.
Shape box(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
  return stroked(filled(round_rect_shape({x, y, w, h}, 6), Color::hex(rgb, alpha)),
                 Color::hex(0x222222, 0.6), 2);
}

// Entry 0 is a filler so that the index is the item number; anything outside 1..kItems gets dark
// grey. The table has 15 entries for 14 items, so raising kItems needs a new colour here or the
// lookup reads past the end.
uint32_t item_colour(int k) {
  static const uint32_t c[] = {0,        0xd9a521, 0xc0c0c0, 0x8b5a2b, 0x2e9be0,
                               0xb03a2e, 0x27ae60, 0x1e8449, 0x85c1e9, 0xf5e6c8,
                               0x7d3c98, 0xe67e22, 0xaed6f1, 0xff66aa, 0x888888};
  return k >= 1 && k <= kItems ? c[k] : 0x444444;
}

TextStyle label_style(Rect r, double size = 16, uint32_t rgb = 0x111111) {
  TextStyle s;
  s.box = r;
  s.size = size;
  s.color = Color::hex(rgb);
  s.align = Align::Centre;
  s.bold = true;
  return s;
}

// Where the hotspots stand on their walls (closed looks are 100 x 100).
Point hotspot_pos(int n) {
  // Entry 0 is unused. Hotspots 4 and 5 repeat the places of 1 and 2, which does not clash because
  // they stand in the other room clip.
  static const Point p[] = {{0, 0}, {60, 80}, {260, 80}, {460, 80}, {60, 80}, {260, 80}};
  return n >= 1 && n <= 5 ? p[n] : Point{0, 0};
}

// Drawn around the origin, so a slot or carried picture is centred on its clip's position: half 40
// gives a square from -40 to 40. The room spots are drawn from their top left corner instead.
void item_picture(Symbol& s, int first, int last, int k, double half) {
  s.shape(first, last, box(-half, -half, 2 * half, 2 * half, item_colour(k)));
  s.text(first, last, "", std::to_string(k), label_style({-half, -10, 2 * half, 20}));
}

// A close-up filling the room area: background, drop area, and a chain of labels.
Symbol& closeup(Library& lib, int n, int frames) {
  Symbol& s = lib.define("TL_Up" + std::to_string(n), frames);
  s.shape(1, frames, box(0, 0, 700, 480, 0x3d4f6a));
  s.text(1, frames, "", "scene " + std::to_string(n), label_style({20, 20, 200, 24}, 18, 0xffffff));
  // The area is 200 x 200, so it covers x 250 to 450 and y 140 to 340 of the close-up, on all its
  // frames.
  s.child(1, frames, "hitMc", "TL_Area", {250, 140});
  return s;
}

}  // namespace

// The tables count from 1: place 0 holds an empty string as filler, so an index is directly an
// item, scene, window view or frame number.
LevelData make_data(int level) {
  LevelData d;
  d.level = level;
  d.store_name = "Tovermill_Exit-test";
  d.total_items = kItems;
  d.hit_flags = kFlags;
  d.hotspots = 5;
  // Scenes 1 to 3 belong to "a1", 4 and 5 to "a2". scene_setup and open_scene make the same split
  // with n <= 3, so moving a scene to the other room means changing all three.
  d.views = {{"a1", 1, 3, {}, false}, {"a2", 4, 5, {kGlass}, false}};
  // Rows match the frames of TL_Level, so rows 2 and 3 are rooms "a1" and "a2". A 1 here has its
  // target label at the same place in lblarr: row 2, place 1 pairs with "a2", and row 3, place 2
  // with "a1".
  d.btnarr = Json::parse(R"(["", "", ["", 1, 0, 0, 0], ["", 0, 1, 0, 0]])");
  d.lblarr = Json::parse(R"(["", "", ["", "a2", 0, 0, 0], ["", 0, "a1", 0, 0]])");
  d.in_win_arr = Json::parse(R"(["", 9, 10])");
  d.in_win_obj_arr = Json::parse(R"(["", [[0], [11]], [[2], ["4_2"]]])");
  // Row k holds the rule of item k; items 9, 10 and 14 have only the filler. Lists inside a row
  // run in parallel: in row 2, flag 18 goes with scene 3 and flag 19 with scene 1, both showing
  // "a1".
  d.object_proc_arr = Json::parse(R"([
    "",
    ["", 1, 1, 1, 1, ["", 1], ["", 1], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 18, 19], ["", 3, 1], ["", "a1", "a1"]],
    ["", 1, 1, 1, 2, ["", 4], ["", 6], ["", "a1"], ["", 3]],
    ["", 1, 2, 1, 1, 1, ["", 5, 6, 7], ["", "p", "p", "p"], ["", 4, 4, 4], ["", "a1", "a1", "a1"], 8],
    ["", 1, 1, 2, 1, 1, 1, ["", 9], ["", 3], ["", "a1"], ["", "a1"], 1],
    ["", 1, 1, 2, 1, 2, 2, ["", 10], ["", 5], ["", "a1"], ["", 11], ["", 10, 12], 1],
    ["", 1, 1, 2, 1, 2, 2, ["", 12], ["", 5], ["", "a1"], ["", 11], ["", 10, 12], 1],
    ["", 4, 1, 1, 1, ["", 13], ["", 2], ["", "a1"]],
    [""],
    [""],
    ["", 2, 1, 1, ["", 14], ["", 2], ["", "a1"]],
    ["", 5, 1, 1, ["", 15], ["", 1], ["", "a1"]],
    ["", 3, 1, 1, 1, ["", 17], ["", 2], ["", "a1"], ["", 16], ["", 1], ["", "a1"]],
    [""]
  ])");
  d.objecttake_arr = Json::array({""});
  // One zero for each piece of an item: the gem has three, the others one. TestLevel::give counts
  // the pieces from the row length, so the filler at place 0 must stay.
  for (int k = 1; k <= kItems; ++k)
    d.objecttake_arr.push_back(k == kGem ? Json::parse(R"(["", 0, 0, 0])")
                                         : Json::parse(R"(["", 0])"));
  d.complete_arr = Json::parse(R"(["", 0, 0, 0, 0, 0])");
  d.completion_refs =
      Json::parse(R"(["", [["t", 3, 1]], [["h", 20]], [["h", 9]], [["h", 8]], [["h", 11]]])");
  // Room 3's ways: the flight locks, piece counts at layout, the saved tables, and the bar
  // picture change after every scene set-up group.
  if (level == 3) {
    d.flight_locks = d.counts_pieces_at_layout = d.saves_tables = true;
    d.bar_pictures = {{{13}, {}, kLens, 2}};
  }
  return d;
}

// Symbols are linked by symbol name, and placed clips are found later by instance name. Renaming a
// child here means changing the paths used by the scene scripts, start, drag_item and open_scene
// as well.
void build_art(Library& lib) {
  // Small parts.
  lib.define("TL_Area").shape(1, 1, box(0, 0, 200, 200, 0xffe066, 0.35));
  // Has no drawing at all; only the position of its placed copies matters.
  lib.define("TL_Marker");
  lib.define("TL_Button").shape(1, 1, box(0, 0, 50, 50, 0xeeeeee));
  {
    // Three looks of one strip in grey, green and red. There are no labels, so a look is chosen by
    // frame number. The strip spans y -38 to -26: just inside the top of a slot picture, which
    // starts at -40, but across the top edge of the smaller carried one at -30.
    Symbol& s = lib.define("TL_Hit", 3);
    s.shape(1, 1, box(-12, -38, 24, 12, 0x888888));
    s.shape(2, 2, box(-12, -38, 24, 12, 0x33cc33));
    s.shape(3, 3, box(-12, -38, 24, 12, 0xff3333));
  }
  {
    Symbol& s = lib.define("TL_SlotPic8");
    s.child(1, 1, "hit1", "TL_Hit");
  }
  for (int k = 1; k <= kItems; ++k) {
    Symbol& s = lib.define("TL_Slot" + std::to_string(k));
    item_picture(s, 1, 1, k, 40);
    // The lens alone carries this extra clip, under the same name "md8" as in TL_Called, so its
    // hit1 strip is reached alike below either parent.
    if (k == kLens) s.child(1, 1, "md8", "TL_SlotPic8");
    // Its box spans x 8 to 40 and y 16 to 38, the lower right corner of the 80 x 80 picture.
    // Single items get one too, so the slots are built alike.
    Placement count;  // the piece count, hidden until the engine shows it
    count.kind = Placement::Kind::Text;
    count.name = "stxt";
    count.text = "0";
    count.style = label_style({8, 16, 32, 22}, 18, 0xffffff);
    count.visible = false;
    s.place(count);
  }
  {
    // The frame number is the item number, so showing item 8 means going to frame 8, the only one
    // that also holds the lens strip.
    Symbol& s = lib.define("TL_Called", kItems);
    for (int k = 1; k <= kItems; ++k) item_picture(s, k, k, k, 30);
    s.child(kLens, kLens, "md8", "TL_SlotPic8");
  }
  {
    Symbol& s = lib.define("TL_Spot");
    s.shape(1, 1, box(0, 0, 60, 60, 0xffffff));
  }
  // The items that can be picked up from a scene, wall or window view; a new pickup needs its
  // number here before a room can place its spot.
  for (int k : {3, 4, 11, 12}) {
    Symbol& s = lib.define("TL_Spot" + std::to_string(k));
    s.shape(1, 1, box(0, 0, 60, 60, item_colour(k)));
    s.text(1, 1, "", std::to_string(k), label_style({0, 20, 60, 20}));
  }
  {
    // Follows the label pattern of the close-ups: rest on frame 1, animation on 2 to 4, final rest
    // on 5. Scene 3 has a single frame and keeps its progress in this clip instead.
    Symbol& s = lib.define("TL_Sub", 5);
    s.label(1, "a1").label(2, "a2").label(5, "a3");
    s.shape(1, 1, box(0, 0, 80, 80, 0x999999));
    s.shape(2, 4, box(0, 0, 80, 80, 0xcccc33));
    s.shape(5, 5, box(0, 0, 80, 80, 0x33cc33));
  }
  {
    Symbol& s = lib.define("TL_Part");
    s.shape(1, 1, box(0, 0, 60, 60, 0x33aa88));
  }
  {
    Symbol& s = lib.define("TL_Arrow");
    s.shape(1, 1, box(0, 0, 50, 50, 0xfafafa, 0.9));
  }

  // Close-ups. Chains: "a1" rest, "a2" animation (frames 2-4), "a3" final rest (frame 5); the
  // lens plate loops back from its animation to "a1".
  {
    Symbol& s = closeup(lib, 1, 5);
    s.label(1, "a1").label(2, "a2").label(5, "a3");
    // Placed on the last frame only, so the hammer can be found only once the box has reached
    // "a3", which is where scene_setup arms it.
    s.child(5, 5, "obj3_0", "TL_Spot3", {560, 380});
  }
  {
    Symbol& s = closeup(lib, 2, 4);
    s.label(1, "a1").label(2, "a2");
  }
  {
    Symbol& s = closeup(lib, 3, 1);
    s.label(1, "a1");
    s.child(1, 1, "s_5", "TL_Sub", {310, 200});
  }
  {
    Symbol& s = closeup(lib, 4, 5);
    s.label(1, "a1").label(2, "a2").label(5, "a3");
    // Placed hidden at x 300, 370 and 440; the "a1" handler of scene 4 shows each one whose flag
    // is set.
    for (int i = 1; i <= 3; ++i)
      s.child(1, 5, "p" + std::to_string(i), "TL_Part", {230.0 + 70 * i, 210}, false);
  }
  {
    Symbol& s = closeup(lib, 5, 5);
    s.label(1, "a1").label(2, "a2").label(5, "a3");
    s.child(1, 5, "s_6", "TL_Part", {280, 210}, false);
    s.child(1, 5, "s_7", "TL_Part", {360, 210}, false);
  }
  // Hotspots: "a1" closed look, "a2" holds the close-up over the room, "a3" solved look.
  for (int n = 1; n <= 5; ++n) {
    Symbol& s = lib.define("TL_Hot" + std::to_string(n), 3);
    s.label(1, "a1").label(2, "a2").label(3, "a3");
    s.shape(1, 1, box(0, 0, 100, 100, 0xa0522d));
    s.text(1, 1, "", "m" + std::to_string(n), label_style({0, 40, 100, 20}, 16, 0xffffff));
    // The close-up is a child of the hotspot but must fill the room, so its offset cancels the
    // hotspot's position. Hotspot 3 stands at (460, 80), so its close-up goes to (-460, -80) and
    // lands on the room's origin. TL_Clip1 and TL_Clip2 must therefore place hotspots by the same
    // function.
    Point at = hotspot_pos(n);
    s.child(2, 2, "m" + std::to_string(n) + "_1", "TL_Up" + std::to_string(n), {-at.x, -at.y});
    s.shape(3, 3, box(0, 0, 100, 100, 0x2e8b57));
  }
  lib.define("TL_WallArea").shape(1, 1, box(0, 0, 120, 120, 0xffe066, 0.2));
  {
    // This clip changes in place and has no close-up; scene_group_extra scripts it, not
    // scene_setup.
    Symbol& s = lib.define("TL_Wall6", 5);
    s.label(1, "a1").label(2, "a2").label(5, "a3");
    s.shape(1, 1, box(0, 0, 120, 120, 0x6b4f2a));
    s.shape(2, 4, box(0, 0, 120, 120, 0x9b7f4a));
    s.shape(5, 5, box(0, 0, 120, 120, 0x2e8b57));
    s.child(1, 5, "hitMc", "TL_WallArea");
  }

  {
    Symbol& s = lib.define("TL_Clip1");
    s.shape(1, 1, box(0, 0, 700, 480, 0xe8d9b5));
    for (int n = 1; n <= 3; ++n)
      s.child(1, 1, "m" + std::to_string(n), "TL_Hot" + std::to_string(n),
              {hotspot_pos(n).x, hotspot_pos(n).y});
    // Pieces stand at x 80, 200 and 320. The number after the underscore is the piece, from 1;
    // pickups with a single piece use 0, as in obj12_0.
    for (int p = 1; p <= 3; ++p)
      s.child(1, 1, "obj4_" + std::to_string(p), "TL_Spot4", {80.0 + 120 * (p - 1), 330});
  }
  {
    Symbol& s = lib.define("TL_Clip2");
    s.shape(1, 1, box(0, 0, 700, 480, 0xb5d9e8));
    for (int n = 4; n <= 5; ++n)
      s.child(1, 1, "m" + std::to_string(n), "TL_Hot" + std::to_string(n),
              {hotspot_pos(n).x, hotspot_pos(n).y});
    s.child(1, 1, "m6", "TL_Wall6", {460, 80});
    s.child(1, 1, "obj12_0", "TL_Spot12", {100, 330});
  }

  // Window views: in_1 loops its animation back to "a1" (window lens); in_2 rests on "a3".
  {
    Symbol& s = lib.define("TL_In1", 4);
    s.label(1, "a1").label(2, "a2");
    s.shape(1, 4, box(160, 70, 380, 340, 0xfdf5e6));
    s.text(1, 4, "", "letter", label_style({160, 80, 380, 24}));
    s.child(1, 4, "hitMc", "TL_Area", {250, 150});
    s.child(1, 4, "obj11_0", "TL_Spot11", {175, 335});
  }
  {
    Symbol& s = lib.define("TL_In2", 5);
    s.label(1, "a1").label(2, "a2").label(5, "a3");
    s.shape(1, 5, box(160, 70, 380, 340, 0xe6f0fd));
    s.text(1, 5, "", "box", label_style({160, 80, 380, 24}));
    s.child(1, 5, "hitMc", "TL_Area", {250, 150});
  }
  {
    // Frame 1 holds in_1 and frame 2 holds in_2. Frame 3, "empty", holds nothing, which is how the
    // window is closed.
    Symbol& s = lib.define("TL_Window", 3);
    s.label(1, "a1").label(2, "a2").label(3, "empty");
    s.shape(1, 2, box(150, 60, 400, 360, 0x333333, 0.85));
    s.child(1, 1, "in_1", "TL_In1");
    s.child(2, 2, "in_2", "TL_In2");
  }

  // The bar: content with parked slots (x 200: outside the bar) and 36 place markers.
  {
    Symbol& s = lib.define("TL_Cont");
    // Markers stand in groups of four, 95 apart, with 399 from group to group. Marker 5 is the
    // second of the second group: 90 + 95 + 399 = 584. The division k / 4 must stay a whole-number
    // one, or the groups dissolve.
    for (int k = 0; k < 36; ++k)
      s.child(1, 1, "nn" + std::to_string(k), "TL_Marker",
              {50, 90.0 + 95 * (k % 4) + 399 * (k / 4)});
    for (int k = 1; k <= kItems; ++k)
      s.child(1, 1, "md" + std::to_string(k), "TL_Slot" + std::to_string(k), {200, 30.0 * k});
  }
  {
    Symbol& s = lib.define("TL_Bar");
    s.shape(1, 1, box(0, 0, 100, 480, 0x2b2b2b));
    s.child(1, 1, "CONT_MC", "TL_Cont");
    s.child(1, 1, "Down_Arr", "TL_Arrow", {25, 0});
    s.child(1, 1, "Up_Arr", "TL_Arrow", {25, 430});
  }

  // Frames 2 and 3 are the two rooms, each with its own room clip, while window, bar and buttons
  // span both. Frames 1 and 4 carry only the background, so lookups of those clips need the level
  // on a room frame.
  Symbol& lv = lib.define("TL_Level", 4);
  lv.label(1, "PLAYPAGE").label(2, "a1").label(3, "a2").label(4, "FinalPage");
  lv.shape(1, 4, box(0, 0, 800, 480, 0x1b1b1b));
  lv.child(2, 2, "Clip1", "TL_Clip1");
  lv.child(3, 3, "Clip2", "TL_Clip2");
  lv.child(2, 3, "IN_WIN_PAN", "TL_Window");
  lv.child(2, 3, "PAN_MC", "TL_Bar", {700, 0});
  lv.child(2, 3, "RightBtn", "TL_Arrow", {640, 215});
  lv.child(2, 3, "LeftBtn", "TL_Arrow", {10, 215});
  lv.child(2, 3, "UpBtn", "TL_Arrow", {325, 10});
  lv.child(2, 3, "DownBtn", "TL_Arrow", {325, 420});
  lv.child(2, 3, "CloseBtn", "TL_Button", {560, 60});
  // Lies beyond the 800 x 480 stage, so the carried picture is out of sight while it stays here.
  lv.child(2, 3, "called", "TL_Called", {1000, 800});
}

// ---------------------------------------------------------------------------------------------
// Scene scripts, as small as the tests need: rest labels stop and unlock (jumping to the final
// rest when the scene is solved), animation labels lock, final rests arm their pickups.

TestLevel::TestLevel(MainClass& s, ClipPtr level_clip, const LevelData& d)
    : LevelEngine(s, std::move(level_clip), d) {
  // During construction a virtual call reaches TestLevel's own version, so an override in a class
  // derived from this one would not run here.
  CLIP_PROCESS_FUN();
}

void TestLevel::CLIP_PROCESS_FUN() {
  if (!GAME_LEVEL) return;
  GAME_LEVEL->set_label_handler("a1", guarded([this] { CLIP_1_FUN(); }));
  GAME_LEVEL->set_label_handler("a2", guarded([this] { CLIP_2_FUN(); }));
}

namespace {
// The flag that sends a whole scene to "a3". Zero means the scene has no such flag: scene 2
// returns to "a1" after its animation, and scene 3 keeps flag 9 on its sub-clip. Callers must test
// for zero before asking hit.
int solved_flag(int n) {
  static const int f[] = {0, 1, 0, 0, 8, 11};
  return n >= 1 && n <= 5 ? f[n] : 0;
}
}  // namespace

// Works in two layers: the hotspot gets its handlers now, while those of the close-up are set when
// the hotspot reaches "a2", since the close-up is placed on that frame only.
void TestLevel::scene_setup(int n) {
  scene_setups.push_back(n);
  ClipPtr box = view_container(n <= 3 ? 2 : 3);
  ClipPtr m = box ? box->clip("m" + std::to_string(n)) : nullptr;
  // Grows the list only when it is too short, so entries of other scenes survive. A missing
  // hotspot is stored as null, replacing any earlier clip.
  if (static_cast<int>(Z_CLIP.size()) <= n) Z_CLIP.resize(n + 1);
  Z_CLIP[n] = m;
  if (!m) return;
  // The handlers are kept by the clip itself, so holding a shared pointer in them would make the
  // clip own itself and never be freed. Each handler locks the weak pointer and does nothing if
  // the clip is gone.
  std::weak_ptr<Clip> wm = m;
  m->set_label_handler("a1", guarded([this, n, wm] {
                         auto m = wm.lock();
                         if (!m) return;
                         if (solved_flag(n) && hit(solved_flag(n)))
                           m->goto_and_stop("a3");
                         else
                           m->stop();
                       }));
  m->set_label_handler("a3", guarded([wm] {
                         if (auto m = wm.lock()) m->stop();
                       }));
  m->set_label_handler(
      "a2", guarded([this, n, wm] {
        auto m = wm.lock();
        if (!m) return;
        m->stop();
        ClipPtr up = m->clip("m" + std::to_string(n) + "_1");
        if (!up) return;
        std::weak_ptr<Clip> wu = up;
        // Locks input while the animation runs. The release comes from "a3", or from "a1" in scene
        // 2, whose animation loops back and has no "a3".
        up->set_label_handler("a2", guarded([this] { DisabledFunc(); }));
        up->set_label_handler("a3", guarded([this, n, wu] {
                                auto up = wu.lock();
                                if (!up) return;
                                up->stop();
                                EnabledFunc();
                                if (n == 1)
                                  SINGLE_OBJECT_PROC_FUN(up, Json::array({"", {kHammer}}));
                              }));
        up->set_label_handler("a1", guarded([this, n, wu] {
                                auto up = wu.lock();
                                if (!up) return;
                                // An already solved scene skips its animation when opened again.
                                // The early return leaves stopping and unlocking to the "a3"
                                // handler, and keeps the rest set-up below from running on a
                                // solved scene.
                                if (solved_flag(n) && hit(solved_flag(n))) {
                                  up->goto_and_stop("a3");
                                  return;
                                }
                                up->stop();
                                EnabledFunc();
                                if (n == 2 && hit(13))
                                  show_slot(kLens);  // the plate hands the lens back
                                if (n == 3) {
                                  if (ClipPtr sub = up->clip("s_5")) {
                                    std::weak_ptr<Clip> ws = sub;
                                    sub->set_label_handler("a2",
                                                           guarded([this] { DisabledFunc(); }));
                                    sub->set_label_handler("a3", guarded([this, ws] {
                                                             if (auto s = ws.lock()) s->stop();
                                                             EnabledFunc();
                                                           }));
                                    // Comes after the handlers are set, so that the jump finds the
                                    // "a3" handler in place.
                                    if (hit(9)) sub->goto_and_stop("a3");
                                  }
                                }
                                // Place i belongs to flag 4 + i, so p1 to p3 follow flags 5 to 7.
                                // Visibility is set both ways, which also hides a part whose flag
                                // is not set.
                                if (n == 4)
                                  for (int i = 1; i <= 3; ++i)
                                    if (NodePtr p = up->find("p" + std::to_string(i)))
                                      p->set_visible(hit(4 + i) == 1);
                                if (n == 5) {
                                  // The two halves have separate flags, 10 and 12, so either may
                                  // be fitted first; flag 11, for both, has already led to "a3"
                                  // above.
                                  if (NodePtr p = up->find("s_6")) p->set_visible(hit(10) == 1);
                                  if (NodePtr p = up->find("s_7")) p->set_visible(hit(12) == 1);
                                }
                              }));
      }));
}

void TestLevel::scene_group_extra(int view) {
  // The test for an empty function is needed, because calling an unset std::function throws.
  if (extra_probe) extra_probe(view);
  if (view == 1) {
    // Item 4 with its pieces 1, 2 and 3, matching the spots obj4_1 to obj4_3 placed in TL_Clip1.
    MULTIPLE_OBJECT_PROC_FUN(view_container(2), Json::parse(R"(["", [4], [[1, 2, 3]]])"));
  } else if (view == 2) {
    ClipPtr box = view_container(3);
    ClipPtr wall = box ? box->clip("m6") : nullptr;
    if (!wall) return;
    std::weak_ptr<Clip> ww = wall;
    // Flag 4 records the hammer's work: with it set, the wall goes straight from frame 1 to its
    // final look on frame 5 and skips the animation on frames 2 to 4.
    wall->set_label_handler("a1", guarded([this, ww] {
                              auto w = ww.lock();
                              if (!w) return;
                              if (hit(4))
                                w->goto_and_stop("a3");
                              else
                                w->stop();
                            }));
    wall->set_label_handler("a2", guarded([this] { DisabledFunc(); }));
    wall->set_label_handler("a3", guarded([this, ww] {
                              if (auto w = ww.lock()) w->stop();
                              EnabledFunc();
                            }));
  }
}

void TestLevel::window_view_setup(int w, const ClipPtr& view) {
  if (!view) return;
  std::weak_ptr<Clip> wv = view;
  view->set_label_handler("a2", guarded([this] { DisabledFunc(); }));
  if (w == 1) {
    // View 1 has no "a3", so its animation ends here: this handler must release the lock taken at
    // "a2". It also arms the stamp's pickup and, once flag 15 is set, gives the glass back to the
    // bar.
    view->set_label_handler("a1", guarded([this, wv] {
                              auto v = wv.lock();
                              if (!v) return;
                              v->stop();
                              EnabledFunc();
                              SINGLE_OBJECT_PROC_FUN(v, Json::array({"", {kStamp}}));
                              if (hit(15)) show_slot(kGlass);
                            }));
  } else {
    // Flag 14 chooses between the closed and the final look. The lock is released on both paths.
    view->set_label_handler("a1", guarded([this, wv] {
                              auto v = wv.lock();
                              if (!v) return;
                              if (hit(14))
                                v->goto_and_stop("a3");
                              else
                                v->stop();
                              EnabledFunc();
                            }));
    view->set_label_handler("a3", guarded([this, wv] {
                              if (auto v = wv.lock()) v->stop();
                              EnabledFunc();
                            }));
  }
}

void TestLevel::start() {
  if (!GAME_LEVEL) return;
  // Must come first: the room clip, window, bar and buttons are not placed on frame 1, so the
  // lookups below would find nothing before this jump.
  GAME_LEVEL->goto_and_stop("a1");
  // The window's first frame shows view 1, so it has to be sent to "empty" for play to begin with
  // it closed.
  if (ClipPtr win = GAME_LEVEL->clip("IN_WIN_PAN")) win->goto_and_stop("empty");
  bind_arrows();
  IN_WIN_PAN_FUN();
  BTN_VISIBLE_FUN();
  BTN_PROCESS_FUN();
  SCROLL_FUN();
  GME_PAN_CLIP = GAME_LEVEL->clip_path("PAN_MC.CONT_MC");
  GME_CAL_CLIP = GAME_LEVEL->clip("called");
  OBJECT_DRAG_FUN();
  OBJECT_INIT_FUN();
  OBJECT_PROC_FUN();
}

// Expects an item from 1 to kItems. The gem's row has four places, so pieces 1 to 3 are marked
// taken and SameCount becomes 3; a single item's row has two, so piece 1 is marked and SameCount
// keeps its value.
void TestLevel::give(int item) {
  const Json& row = OBJECTTAKE_ARR[item];
  for (size_t p = 1; p < row.size(); ++p) set_taken(item, static_cast<int>(p));
  if (row.size() > 2) SameCount = static_cast<int>(row.size()) - 1;
  prepend_item(item);
  OBJ_ARRANGE_FUN();
}

// ---------------------------------------------------------------------------------------------
// Host

Host::Host(int lvl) {
  // The art is built before any clip is made from it by name. Members are destroyed in reverse
  // order of declaration, so the controller and shell go before the data, runtime, sound and
  // library they were given. Play does not begin here; a test calls start on the controller.
  build_art(lib);
  rt = std::make_unique<Runtime>(lib, &sound);
  rt->set_trace_sink([](const std::string&) {});
  data = make_data(lvl);
  Services services;
  services.sound = &sound;
  shell = std::make_unique<MainClass>(*rt, services);
  ClipPtr holder = rt->make_clip("", "StartGameMc");
  rt->root()->add_child(holder);
  level = rt->make_clip("TL_Level", "MainGameMc1");
  holder->add_child(level);
  ctl = std::make_unique<TestLevel>(*shell, level, data);
}

ClipPtr Host::at(const std::string& path) const { return level->clip_path(path); }

ClipPtr Host::need(const std::string& path) const {
  if (ClipPtr c = at(path)) return c;
  // ADD_FAILURE records the failure and carries on; the fatal FAIL returns without a value and so
  // would not compile in this function.
  ADD_FAILURE() << path << " is missing";
  return rt->make_clip("", path);
}

// A missing node gives (-1, -1), a point just off the stage, so a tap on a wrong path raises no
// failure by itself. Use need where the clip has to exist.
Point Host::centre(const NodePtr& n) { return n ? n->stage_bounds().centre() : Point{-1, -1}; }

void Host::tap(Point p) { testing_finger::tap(*rt, p); }

void Host::tap(const std::string& path) { tap(centre(level->find_path(path))); }

void Host::drag(Point from, Point to, int frames, int hold) {
  testing_finger::drag(*rt, from, to, frames, hold);
}

// The finger starts wherever the slot is now, so the item must already be laid out in the bar. A
// parked slot is at x 200 in a bar placed at 700, which is 900 and off the stage.
void Host::drag_item(int item, const std::string& target_path, int frames, int hold) {
  drag(centre(at("PAN_MC.CONT_MC.md" + std::to_string(item))),
       centre(level->find_path(target_path)), frames, hold);
}

// Opening scene 4 from room "a1" taps RightBtn, then Clip2.m4. The room must have turned by the
// time the first tap returns, because Clip2 is placed only on the frame of "a2".
void Host::open_scene(int n) {
  const char* view = n <= 3 ? "a1" : "a2";
  if (level->current_label() != view) tap(std::string(n <= 3 ? "LeftBtn" : "RightBtn"));
  tap((n <= 3 ? "Clip1.m" : "Clip2.m") + std::to_string(n));
}

}  // namespace tov::testlevel
