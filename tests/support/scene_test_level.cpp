// SPDX-License-Identifier: MIT
// The scene tests' room: tables, rows, art and host (see scene_test_level.h).
#include <gtest/gtest.h>

#include "tests/support/scene_test_level.h"

#include "kit/art_kit.h"
#include "kit/level_art.h"
#include "kit/scene_kit.h"
#include "shell/shell_art.h"
#include "tests/support/finger.h"

namespace tov::scenetest {

using namespace scenes;
namespace sk = scene_kit;

// Builds a small two-wall room and runs it in a real shell, so that tests can play it with taps
// and drags. The level tables, the scene rows and the symbols are made apart and meet only through
// shared numbers and names (item ids, flags, labels such as "a2", clips such as m3), so a change
// in one must be carried to the others. SceneHost draws the art first, then creates the runtime
// and the shell, turns to the game screen, hangs the level clip there and starts a SceneLevel. Its
// helpers find clips by path and send input at their centres.
LevelData make_data() {
  LevelData d;
  d.level = 1;
  d.store_name = "Tovermill_Exit-scenes";
  d.total_items = kItems;
  d.hit_flags = kFlags;
  d.hotspots = 10;
  d.views = {{"a1", 1, 6, {kKey}, false}, {"a2", 7, 10}};
  d.btnarr = Json::parse(R"(["", "", ["", 1, 0, 0, 0], ["", 0, 1, 0, 0]])");
  d.lblarr = Json::parse(R"(["", "", ["", "a2", 0, 0, 0], ["", 0, "a1", 0, 0]])");
  // Index 0 is a filler, so the window number indexes directly: window 1 shows item 8 (kNote) and
  // window 2 item 10 (kMap). build_art repeats this order in plan.window_items.
  d.in_win_arr = Json::parse(R"(["", 8, 10])");
  d.in_win_obj_arr = Json::parse(R"(["", [[1], [0]], [[1], [0]]])");
  // One row for each item after the filler. Row 5, the lens, names flag 10, scene 10 and "a1"; row
  // 6, the crank, names flag 11, the same scene and "a3", so the cupboard takes them in turn. Row
  // 9, the seal, begins with 2 and names window 2 rather than a scene. A bare [""] is an item that
  // is dropped nowhere; the gear has one because scene 5's switch puzzle uses it up.
  d.object_proc_arr = Json::parse(R"([
    "",
    ["", 1, 1, 1, 1, ["", 1], ["", 1], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 2], ["", 2], ["", "a1"]],
    [""],
    ["", 1, 1, 1, 2, ["", 13], ["", 11], ["", "a1"], ["", 3]],
    ["", 1, 1, 1, 1, ["", 10], ["", 10], ["", "a1"]],
    ["", 1, 1, 1, 1, ["", 11], ["", 10], ["", "a3"]],
    ["", 1, 1, 1, 1, ["", 20], ["", 9], ["", "a1"]],
    [""],
    ["", 2, 1, 1, ["", 16], ["", 2], ["", "a1"]],
    [""],
    [""]
  ])");
  d.objecttake_arr = Json::array({""});
  // The filler is already in place, so item k's row lands at index k.
  for (int k = 1; k <= kItems; ++k) d.objecttake_arr.push_back(Json::parse(R"(["", 0])"));
  // Entry 8 alone starts at 1: scene 8 just shows a clue and has nothing to solve.
  d.complete_arr = Json::parse(R"(["", 0, 0, 0, 0, 0, 0, 0, 1, 0, 0])");
  // What finishes each scene, by index: "t" names an item and "h" a flag. A scene that offers an
  // item waits for it, as scene 1 does for item 2, the coin. A clue scene waits for the puzzle it
  // explains: scene 2 shows the button order, so it refers to flag 3, which scene 3 sets.
  d.completion_refs = Json::parse(R"(["",
    ["", ["t", 2, 1]], ["", ["h", 3]], ["", ["t", 3, 1]], ["", ["t", 4, 1]], ["", ["t", 5, 1]],
    ["", ["h", 8]], ["", ["t", 6, 1]], ["", ["h", 6]], ["", ["h", 20]], ["", ["h", 12]]])");
  return d;
}

// A puzzle's gate is the flag of the scene that shows its answer: the order waits on flag 2 (scene
// 2), the dials on 3 (scene 3), the switches on 5 (scene 8) and the turns on 7 (scene 6). Scene
// and flag numbers part after scene 4, so the two can't be swapped: scene 5 sets flag 6.
std::vector<SceneRow> make_rows() {
  // Step numbers are label numbers in the art, so rest(3) stands on "a3" and a row needs as many
  // labels as it has steps. In wall and picture lists the order counts: by the end of scene 10
  // flags 10 and 12 are both set, and 12 comes first so that frame 3 wins over frame 2. "Colour"
  // lists flag 19 before 17 for the same reason.
  return {
      item_scene(1, 1, {kCoin}),
      clue_scene(2, 2),
      puzzle_scene(3, 3, order(range(1, 3), kOrder, 2), {kGear}),
      open_puzzle_scene(4, 4, dial({1, 2}, kDials, 3), {kHammer}),
      puzzle_scene(5, 6, switches(range(1, 3), 3, kSwitches, {5}, 6, 300, kGear), {kLens}),
      tap_scene(6, 7),
      puzzle_scene(7, 8, turn(kTurns, 7, 8, 2), {kCrank}),
      clue_view(8, 5),
      door_scene(9, {.lock = 20, .reveal = 21, .opened = 22, .shows_on = 21}),
      chain_scene(10, {rest(1).jump_when({flag(10)}, 3), anim(2),
                       rest(3).jump_when({flag(11)}, 5).unlocks(), anim(4),
                       rest(5).reveal_close(12, 200, {flag(11)})})
          .wall({{{flag(12)}, 3}, {{flag(10)}, 2}})
          .spot(3, kExitKey, true),
      wall_clip(11, 2,
                {rest(1).jump_when({flag(13)}, 4), anim(2), play_on(3, 0).unlocks(),
                 rest(4).reenables(14, 8)}),
      wall_clip("Fan", 2,
                {play_on(1, 2).jump_when({flag(18)}, 3).only_when({flag(17)}).set({18}), anim(2),
                 rest(3).unlocks().offer({kFanKey})}),
      wall_picture("Colour", 2, {{{flag(19)}, 1}, {{flag(17)}, 2}}),
      window_tap(1, 15, {kSeal}),
      window_view(2, {rest(1).jump_when({flag(16)}, 3), anim(2), rest(3).unlocks().refreshes_bar()})
          .opens_setting({23}),
  };
}

SceneLevel::SceneLevel(MainClass& s, ClipPtr level_clip, const LevelData& d)
    : LevelBase(s, std::move(level_clip), d) {
  // The rows go in once the base has its tables, and before SceneHost calls start().
  add_scenes(make_rows());
}

// The bar is arranged last, when the item is already marked as taken and in the list.
void SceneLevel::give(int item) {
  set_taken(item, 1);
  prepend_item(item);
  OBJ_ARRANGE_FUN();
}

// ---------------------------------------------------------------------------------------------
// Art

namespace {

const Color kWarm = Color::hex(0x8a5a36);
// Indexed by item id, with an unused entry 0. A new item needs an entry here and in kItemEmblems,
// as build_art reads both up to kItems.
const char* const kItemNames[] = {"",      "Key",  "Coin", "Gear", "Hammer", "Lens",
                                  "Crank", "Exit", "Note", "Seal", "Map",    "Fan key"};
const sk::Emblem kItemEmblems[] = {sk::Emblem::Circle,   sk::Emblem::Diamond, sk::Emblem::Circle,
                                   sk::Emblem::Hexagon,  sk::Emblem::Square,  sk::Emblem::Moon,
                                   sk::Emblem::Cross,    sk::Emblem::Star,    sk::Emblem::Square,
                                   sk::Emblem::Triangle, sk::Emblem::Moon,    sk::Emblem::Diamond};

Transform at(double x, double y) {
  Transform t;
  t.x = x, t.y = y;
  return t;
}

sk::Span at_label(const Symbol& s, int label) { return sk::span(s, label); }

// up_name(3) gives "ST_m3_1", the symbol in the library; the clip that SceneHost::closeup looks
// for is "m3_1", without the prefix.
std::string up_name(int n) { return "ST_m" + std::to_string(n) + "_1"; }
std::string spot_name(int k) { return "ST_Spot" + std::to_string(k); }

// A strip of clue chips: each a button's symbol in its colour, with a number under it.
void clue_strip(Symbol& s, int first, int last, double x, double y, const std::vector<int>& v,
                bool buttons, const std::string& caption) {
  kit::label(s, first, last, caption, {x, y - 34, 420, 24}, 18, kit::kWhite, Align::Left, true);
  for (size_t i = 0; i < v.size(); ++i) {
    // A step of 76 leaves 12 units between chips 64 wide: from x = 200 they start at 200, 276 and
    // 352.
    Rect chip{x + 76.0 * i, y, 64, 64};
    s.shape(first, last, kit::gradient_box(chip, 10, kit::kPaper, kit::shade(kit::kPaper, 0.85)));
    // With `buttons` the values are button numbers, so each chip also takes that button's glyph
    // and colour; dial and switch values are plain numbers.
    if (buttons)
      sk::draw_glyph(s, first, last, sk::button_glyph(v[i]), {chip.x + 32, chip.y + 24}, 16,
                     sk::button_colour(v[i]));
    kit::label(s, first, last, std::to_string(v[i]), {chip.x, chip.y + 40, 64, 22}, 18, kit::kInk);
  }
}

// Labels here must match the steps in make_rows. Label 1 is addressed as frame 1, but later ones
// go through at_label, since their frames move when an animation before them changes length. Clues
// are drawn from the same constants as the answers, so those two can't drift apart.
void build_closeups(Library& lib) {
  const Color blue = Color::hex(0x3d5068);
  // Scene 1: the key's socket, then the coin.
  {
    Symbol& s = sk::closeup(lib, up_name(1), {{1, 1}, {2, 12}, {3, 1}}, kWarm, "Drawer");
    sk::drop_area(lib, s, 1, 1, {300, 190, 100, 100});
    sk::pickup(s, at_label(s, 3).first, at_label(s, 3).last, kCoin, spot_name(kCoin), {312, 202});
  }
  // Scene 2: the coin slot; its final look is the order clue.
  {
    Symbol& s = sk::closeup(lib, up_name(2), {{1, 1}, {2, 12}, {3, 1}}, kWarm, "Painting");
    sk::drop_area(lib, s, 1, 1, {300, 190, 90, 90});
    clue_strip(s, at_label(s, 3).first, at_label(s, 3).last, 200, 200, kOrder, true,
               "Press in this order");
  }
  // Scene 3: opener, then three order buttons.
  {
    Symbol& s = sk::closeup(lib, up_name(3), {{1, 1}, {2, 1}, {3, 12}, {4, 1}}, blue, "Safe");
    sk::opener(lib, s, 1, 1, {290, 180, 120, 120});
    for (int i = 1; i <= 3; ++i) {
      sk::make_order_button_symbol(lib, "ST_Button" + std::to_string(i), i);
      // The names c1 to c3 are what the puzzle's control numbers and tap_control go by. The
      // buttons stand at x = 300, 420 and 540, and only while label 2 shows, after the opener.
      s.child(at_label(s, 2).first, at_label(s, 2).last, "c" + std::to_string(i),
              "ST_Button" + std::to_string(i), at(180.0 + 120 * i, 200));
    }
    clue_strip(s, at_label(s, 4).first, at_label(s, 4).last, 240, 120, kDials, false, "Dial code");
    sk::pickup(s, at_label(s, 4).first, at_label(s, 4).last, kGear, spot_name(kGear), {312, 300});
  }
  // Scene 4: two dials in view at once.
  {
    Symbol& s = sk::closeup(lib, up_name(4), {{1, 1}, {2, 12}, {3, 1}}, blue, "Clock");
    // Both dials share one symbol and differ only in clip name and place. They stand on frame 1
    // because this scene has no opener.
    sk::make_dial_symbol(lib, "ST_Dial", 4, kit::kBlue, sk::Emblem::Circle);
    s.child(1, 1, "c1", "ST_Dial", at(270, 180));
    s.child(1, 1, "c2", "ST_Dial", at(370, 180));
    sk::pickup(s, at_label(s, 3).first, at_label(s, 3).last, kHammer, spot_name(kHammer),
               {312, 202});
  }
  // Scene 5: opener, then three switches of three states.
  {
    Symbol& s = sk::closeup(lib, up_name(5), {{1, 1}, {2, 1}, {3, 12}, {4, 1}}, blue, "Cabinet");
    sk::opener(lib, s, 1, 1, {290, 180, 120, 120});
    sk::make_switch_symbol(lib, "ST_Switch", 3, kit::kRed);
    for (int i = 1; i <= 3; ++i)
      s.child(at_label(s, 2).first, at_label(s, 2).last, "c" + std::to_string(i), "ST_Switch",
              at(200.0 + 100 * i, 170));
    sk::pickup(s, at_label(s, 4).first, at_label(s, 4).last, kLens, spot_name(kLens), {312, 202});
  }
  // Scene 6: the tap trigger; its final look is the turn clue.
  {
    Symbol& s = sk::closeup(lib, up_name(6), {{1, 1}, {2, 12}, {3, 1}}, kWarm, "Lamp");
    sk::opener(lib, s, 1, 1, {290, 180, 120, 120}, kit::kGold);
    // This text is written by hand, unlike the other clues: if kTurns changes, it must be changed
    // too.
    kit::label(s, at_label(s, 3).first, at_label(s, 3).last, "Turn: anticlockwise, then clockwise",
               {100, 200, 500, 30}, 22, kit::kWhite);
  }
  // Scene 7: opener, then the two turn buttons and the wheel.
  {
    Symbol& s = sk::closeup(lib, up_name(7), {{1, 1}, {2, 1}, {3, 12}, {4, 1}}, blue, "Box");
    sk::opener(lib, s, 1, 1, {290, 180, 120, 120});
    sk::make_turn_button_symbol(lib, "ST_TurnCw", 1, kit::kGreen);
    sk::make_turn_button_symbol(lib, "ST_TurnCcw", -1, kit::kRed);
    sk::make_turn_picture_symbol(lib, "ST_Wheel", kit::kGold);
    // c1 turns clockwise and c2 anticlockwise, so kTurns {2, 1} means anticlockwise first.
    // Swapping the names would change the answer.
    s.child(at_label(s, 2).first, at_label(s, 2).last, "c1", "ST_TurnCw", at(480, 300));
    s.child(at_label(s, 2).first, at_label(s, 2).last, "c2", "ST_TurnCcw", at(140, 300));
    s.child(at_label(s, 2).first, at_label(s, 2).last, "RotMc", "ST_Wheel", at(350, 220));
    sk::pickup(s, at_label(s, 4).first, at_label(s, 4).last, kCrank, spot_name(kCrank), {312, 202});
  }
  // Scene 8: the switch clue.
  {
    Symbol& s = sk::closeup(lib, up_name(8), {{1, 1}}, kWarm, "Vase");
    clue_strip(s, 1, 1, 200, 200, kSwitches, false, "Switches");
  }
  // Scene 9: the door's lock.
  {
    Symbol& s = sk::closeup(lib, up_name(9), {{1, 1}, {2, 12}, {3, 1}}, blue, "Exit lock");
    sk::drop_area(lib, s, 1, 1, {300, 190, 100, 100}, kit::kRed);
  }
  // Scene 10: two sockets in turn.
  {
    Symbol& s = sk::closeup(lib, up_name(10), {{1, 1}, {2, 12}, {3, 1}, {4, 12}, {5, 1}}, kWarm,
                            "Cupboard");
    // The first socket is there on label 1 only and the second on label 3 only, matching "a1" for
    // the lens and "a3" for the crank in object_proc_arr.
    sk::drop_area(lib, s, 1, 1, {200, 190, 100, 100});
    sk::drop_area(lib, s, at_label(s, 3).first, at_label(s, 3).last, {400, 190, 100, 100},
                  kit::kGreen);
  }
}

void build_walls(Library& lib) {
  // Scene 9's wall look: a locked door, then the door clip.
  {
    Symbol& w = lib.define("ST_m9_2", 2);
    w.label(1, "a1").label(2, "a2");
    sk::make_door_symbol(lib, "ST_Door", {120, 200}, kWarm);
    w.shape(1, 1, kit::gradient_box({0, 0, 120, 200}, 4, kit::shade(kWarm, 1.2), kWarm));
    w.shape(1, 1, sk::emblem_shape(sk::Emblem::Square, {45, 90, 30, 30}, kit::kGrey));
    // The door clip exists on frame 2 only, so a path through it finds nothing while the door is
    // locked.
    w.child(2, 2, "door", "ST_Door");
  }
  // Scene 10's wall look: closed, half done, open with the exit key.
  {
    // Frames 1 to 3 follow the looks in this order; scene 10's row picks frame 2 on flag 10 and
    // frame 3 on flag 12.
    Symbol& w = sk::make_wall_look_symbol(
        lib, "ST_m10_2", sk::ObjectKind::Cabinet, {100, 100}, kit::kGreen,
        {sk::ObjectLook::Closed, sk::ObjectLook::Second, sk::ObjectLook::Solved});
    sk::pickup(w, 3, 3, kExitKey, spot_name(kExitKey), {12, 12});
  }
  // The fan: still on "a1", turning on "a2", stopped on "a3" with the fan key.
  {
    Symbol& w = lib.define("ST_Fan", 12);
    w.label(1, "a1").label(2, "a2").label(12, "a3");
    for (int f = 1; f <= 12; ++f) {
      Transform t = at(50, 50);
      // Twelve steps of 30 degrees: frame 1 stands at 30 and frame 12 at 360, so the fan stops
      // level, having "a2" run over frames 2 to 11.
      t.rotation = f * 30.0;
      w.shape(f, f,
              kit::gradient_box({-40, -8, 80, 16}, 6, kit::kGrey, kit::shade(kit::kGrey, 0.7)), t);
    }
    sk::pickup(w, 12, 12, kFanKey, spot_name(kFanKey), {20, 20});
  }
  // The colour plate: plain on frame 1, the clue on frame 2.
  {
    // No labels here: the "Colour" row chooses by frame number.
    Symbol& w = lib.define("ST_Colour", 2);
    w.shape(1, 1, kit::gradient_box({0, 0, 60, 60}, 6, kit::kPaper, kit::shade(kit::kPaper, 0.8)));
    w.shape(2, 2, kit::gradient_box({0, 0, 60, 60}, 6, kit::kRed, kit::shade(kit::kRed, 0.8)));
  }
  // Wall clip 11: a crate the hammer opens.
  {
    Symbol& w = lib.define("ST_m11", 15);
    // "a2" runs from frame 2 to 13, and the open crate is drawn from 14, just where "a3" starts.
    // Moving a label means moving these frame ranges too.
    w.label(1, "a1").label(2, "a2").label(14, "a3").label(15, "a4");
    sk::draw_object(w, 1, 13, sk::ObjectKind::Box, {0, 0, 120, 110}, kit::kGold,
                    sk::ObjectLook::Closed);
    sk::draw_object(w, 14, 15, sk::ObjectKind::Box, {0, 0, 120, 110}, kit::kGold,
                    sk::ObjectLook::Solved);
    sk::drop_area(lib, w, 1, 1, {30, 40, 60, 60});
  }
}

void room_view(Library& lib, Symbol& c, int view) {
  struct Spot {
    int n;
    sk::ObjectKind kind;
    Rect box;
    Color colour;
    const char* caption;
    const char* wall;
  };
  static const Spot spots[] = {
      {1, sk::ObjectKind::Drawer, {70, 90, 100, 100}, kWarm, "drawer", ""},
      {2, sk::ObjectKind::Painting, {250, 90, 100, 100}, kit::kBlue, "painting", ""},
      {3, sk::ObjectKind::Safe, {430, 90, 100, 100}, kit::kGrey, "safe", ""},
      {4, sk::ObjectKind::Clock, {70, 250, 100, 100}, kWarm, "clock", ""},
      {5, sk::ObjectKind::Cabinet, {250, 250, 100, 100}, kit::kRed, "cabinet", ""},
      {6, sk::ObjectKind::Lamp, {430, 250, 100, 100}, kit::kGold, "lamp", ""},
      {7, sk::ObjectKind::Box, {100, 90, 100, 100}, kit::kBlue, "box", ""},
      {8, sk::ObjectKind::Vase, {280, 90, 100, 100}, kit::kRed, "vase", ""},
      {9, sk::ObjectKind::Box, {470, 70, 120, 200}, kWarm, "exit", "ST_m9_2"},
      {10, sk::ObjectKind::Cabinet, {100, 260, 100, 100}, kit::kGreen, "cupboard", "ST_m10_2"},
  };
  for (const Spot& s : spots) {
    // Keeps scenes 1 to 6 for view 1 and 7 to 10 for view 2: scene 3 on view 2 compares false with
    // true and is skipped. The split at 6 also stands in make_data's views and in open_scene.
    if ((view == 1) != (s.n <= 6)) continue;
    sk::HotspotLooks h;
    h.n = s.n;
    h.kind = s.kind;
    h.box = s.box;
    h.colour = s.colour;
    h.closeup = up_name(s.n);
    // An empty name means the hotspot has no wall look of its own; the exit and the cupboard name
    // symbols from build_walls, drawn to the size of their boxes.
    h.wall_look = s.wall;
    h.caption = s.caption;
    const std::string name = "ST_m" + std::to_string(s.n);
    sk::make_hotspot_symbol(lib, name, h);
    // The clip name, such as m7, is what open_scene taps as "Clip2.m7".
    c.child(1, 1, "m" + std::to_string(s.n), name, at(s.box.x, s.box.y));
  }
  if (view == 1) sk::pickup(c, 1, 1, kKey, spot_name(kKey), {580, 300});
  if (view == 2) {
    // These three are placed under the very names their wall rows use: 11 as m11, "Fan" and
    // "Colour".
    c.child(1, 1, "m11", "ST_m11", at(290, 270));
    c.child(1, 1, "Fan", "ST_Fan", at(470, 300));
    c.child(1, 1, "Colour", "ST_Colour", at(610, 300));
  }
}

// Window 1: the note, opened by a tap, offering the seal. Window 2: the map, taking the seal.
void window_view(Library& lib, Symbol& v, int w) {
  v.set_frames(12);
  v.label(1, "a1").label(2, "a2").label(12, "a3");
  // Window art is laid out round its origin, from -150 to 150 across, whereas the close-ups count
  // from a corner.
  v.shape(1, 12,
          kit::gradient_box({-150, -140, 300, 280}, 12, kit::kPaper, kit::shade(kit::kPaper, 0.8)));
  if (w == 1) {
    sk::opener(lib, v, 1, 1, {-60, -60, 120, 120});
    sk::pickup(v, 12, 12, kSeal, spot_name(kSeal), {-32, -32});
  } else {
    // Only on frame 1, as the seal's row accepts it at "a1".
    sk::drop_area(lib, v, 1, 1, {-50, -50, 100, 100});
  }
}

}  // namespace

void build_art(Library& lib) {
  build_shell_game_art(lib);
  for (int k = 1; k <= kItems; ++k) {
    Symbol& pic = lib.define("ST_Pic" + std::to_string(k));
    pic.shape(1, 1,
              kit::gradient_box({-30, -30, 60, 60}, 12, kit::shade(sk::button_colour(k), 1.3),
                                sk::button_colour(k), kit::shade(sk::button_colour(k), 0.6), 2));
    pic.shape(1, 1, sk::emblem_shape(kItemEmblems[k], {-14, -26, 28, 28}, kit::kWhite));
    kit::label(pic, 1, 1, kItemNames[k], {-32, 6, 64, 20}, 14, kit::kWhite, Align::Centre, true);
    sk::make_pickup_symbol(lib, spot_name(k), "ST_Pic" + std::to_string(k));
  }
  build_closeups(lib);
  build_walls(lib);

  LevelArtPlan plan = level_art_plan(1);
  plan.title = "Scene bench";
  plan.views = 2;
  plan.items = kItems;
  // The place in this list is the window number that window_view receives: the note is 1 and the
  // map 2.
  plan.window_items = {kNote, kMap};
  RoomArt room;
  room.view = room_view;
  room.window = window_view;
  room.item = [](Library&, Symbol& picture, int k) {
    picture.child(1, 1, "", "ST_Pic" + std::to_string(k));
  };
  build_level_clip(lib, plan, room);

  // The shell's main timeline, reduced to its game screen: the holder of the level clip and
  // the ad break.
  Symbol& main = lib.define("MainTimeline", 5);
  for (int f = 1; f <= 5; ++f) main.label(f, "a" + std::to_string(f));
  // The holder and the ad break exist on frame 5 alone, so the shell must be on "a5" before either
  // can be found.
  main.child(5, 5, "LevelHolder", "ST_Holder");
  main.child(5, 5, "nMc", "Shell_AdBreak");
  lib.define("ST_Holder");
}

// ---------------------------------------------------------------------------------------------
// Host

SceneHost::SceneHost() {
  build_art(lib);
  data = make_data();
  sound.register_sound("Button");
  rt = std::make_unique<Runtime>(lib, &sound);
  // Swallows the runtime's trace lines, which would otherwise mix with the test output.
  rt->set_trace_sink([](const std::string&) {});
  Services s;
  s.sound = &sound;
  s.network = &net;
  s.links = &links;
  s.ads = &ads;
  s.app = &app;
  shell = std::make_unique<MainClass>(*rt, s);
  shell->root->goto_and_stop("a5");  // the game screen binds the ad break
  ClipPtr holder = shell->root->clip("LevelHolder");
  // The clip joins the holder before the controller is made, so start() works on a level that is
  // already on the stage.
  level = rt->make_clip("MainGameMc1", "MainGameMc1");
  holder->add_child(level);
  shell->LEVEL_NUM = 1;
  auto c = std::make_unique<SceneLevel>(*shell, level, data);
  c->start();
  shell->Obj1 = std::move(c);
}

// The shell was built on *rt and must go first. The library, the sound and the services are
// members and outlive both.
SceneHost::~SceneHost() {
  shell.reset();
  rt.reset();
}

// The cast is unchecked: it holds as long as Obj1 is the SceneLevel that the constructor put
// there.
SceneLevel& SceneHost::ctl() const { return static_cast<SceneLevel&>(*shell->Obj1); }

void SceneHost::new_game() {
  tap(std::string("Play_level"));
  rt->tick();
}

ClipPtr SceneHost::at(const std::string& path) const { return level->clip_path(path); }

// ADD_FAILURE notes the failure without leaving the function, so something must still be returned.
ClipPtr SceneHost::need(const std::string& path) const {
  if (ClipPtr c = at(path)) return c;
  ADD_FAILURE() << path << " is missing";
  return rt->make_clip("", path);
}

Point SceneHost::centre(const NodePtr& n) {
  // A null node gives a point left of and above the stage, where a tap or drag meets nothing.
  return n ? n->stage_bounds().centre() : Point{-50, -50};
}

void SceneHost::tap(Point p) { testing_finger::tap(*rt, p); }

void SceneHost::tap(const std::string& path) { tap(centre(level->find_path(path))); }

void SceneHost::drag(Point from, Point to, int frames, int hold) {
  testing_finger::drag(*rt, from, to, frames, hold);
}

void SceneHost::drag_item(int item, const std::string& target_path) {
  // The item must be in the bar, for instance as md5 for the lens; otherwise the drag starts off
  // the stage.
  drag(centre(at("PAN_MC.CONT_MC.md" + std::to_string(item))),
       centre(level->find_path(target_path)));
}

void SceneHost::go_to_view(int v) {
  const std::string want = "a" + std::to_string(v);
  // Already there means no tap. With two views, one arrow tap is enough either way.
  if (level->current_label() == want) return;
  tap(std::string(v == 2 ? "RightBtn" : "LeftBtn"));
}

void SceneHost::open_scene(int n) {
  int v = n <= 6 ? 1 : 2;
  go_to_view(v);
  tap("Clip" + std::to_string(v) + ".m" + std::to_string(n));
}

ClipPtr SceneHost::closeup(int n) const {
  // Another scene being open counts as closed for n, so a test can't reach into the wrong
  // close-up.
  if (ctl().GME_TOPCOUNT != n || !ctl().GME_CLIP) return nullptr;
  return ctl().GME_CLIP->clip("m" + std::to_string(n) + "_1");
}

std::string SceneHost::label_of(const std::string& path) const {
  ClipPtr c = at(path);
  // The marker stands in for a label, so a comparison fails with readable text.
  return c ? c->current_label() : "<missing>";
}

void SceneHost::tap_control(int n, int i, int times) {
  for (int t = 0; t < times; ++t) {
    // Looked up again for each tap, since the tap before may have solved the puzzle and taken the
    // control away; the remaining taps then land off the stage.
    ClipPtr up = closeup(n);
    ClipPtr c = up ? up->clip("c" + std::to_string(i)) : nullptr;
    tap(centre(c));
  }
}

}  // namespace tov::scenetest
