// SPDX-License-Identifier: MIT
// Room 1's own art, the warm study: what stands on its three walls, the colour and emblem of
// each puzzle, the item names, and the hooks the level frame calls (walls, items, window views).
//
// Names the room's scripts and tests may rely on, besides the engine's own (m<n>, m<n>_1,
// m<n>_2, door, hitMc, clickmc, c<i>, obj<k>_0, in_<w>):
//
//   clue        the clue card of a puzzle. It lies in the final rest frame of its clue scene's
//               close-up (m5_1 "a3", m1_1 "a4", m24_1 "a1", ...) and in window views in_1 "a1",
//               in_2 "a3" and in_3 "a1".
//   clue.k1 .. clue.kN
//               the answer, one piece per entry, each standing on frame = the entry's value:
//               a dial target (frame k shows digit k), an order table entry (frame b shows the
//               symbol and colour of button c<b>), a keypad digit (frame d shows d, frame 10
//               shows 0), a switch position (frame 1 lever down, frame 2 lever up).
//   clue.emblem the puzzle's emblem, drawn in its colour; the same mark sits on the puzzle's
//               close-up as `emblem` (on its cover and beside its controls).
//
// Dials c<i> have 9 frames (frame k shows digit k); scene 30's switches have 2 frames (1 lever
// down, 2 lever up); order buttons have 2 frames (1 up, 2 pressed); scene 23's keys c0..c9
// show their digit. Every animation label runs 12 frames (0.4 s at 30 fps).
#include "rooms/room1/answers.h"
#include "rooms/room1/art.h"
#include "kit/level_art.h"

namespace tov {
namespace l1 {

namespace {

Color hex(uint32_t c) { return Color::hex(c); }

std::vector<SceneArt> make_scenes() {
  const Color wood = hex(0x8a5a36), dark_wood = hex(0x5e3a22), light_wood = hex(0xb07a48),
              steel = hex(0x7d8792), brass = hex(0xb8913e), red = hex(0x8e3b2f),
              green = hex(0x4e6b46), navy = hex(0x3b4a66);
  // Every rect keeps 16 units from the corner buttons, the score and the arrows, and stays off
  // the down arrow's place (x 322..378, y 366..422) and the banner strip.
  // clang-format off
  // n, view, form, body, wall, colour, acting item, offers, solved look shows it, clue of, what
  return {
      // ---- wall "a1": the desk wall with the exit door, lit by a hanging lamp
      {1, 1, Form::Opener, Body::MusicBox, {412, 116, 90, 62}, red, 0, 0, false, 15, "the music box"},
      {2, 1, Form::Item, Body::DrawerDesk, {84, 308, 124, 100}, wood, 22, 1, true, 0, "the desk"},
      {3, 1, Form::Item, Body::ScrewBox, {306, 296, 88, 64}, light_wood, 15, 2, false, 0, "the screwed-down box"},
      {4, 1, Form::Opener, Body::Safe, {312, 196, 96, 92}, steel, 0, 3, true, 0, "the wall safe"},
      {5, 1, Form::Clue, Body::PhotoFrame, {100, 92, 68, 82}, brass, 8, 0, false, 32, "the empty photo frame"},
      {6, 1, Form::Clue, Body::Sconce, {90, 196, 96, 100}, brass, 9, 0, false, 22, "the candle sconce"},
      {7, 1, Form::Item, Body::Chest, {402, 324, 104, 84}, red, 7, 4, true, 0, "the old chest"},
      {8, 1, Form::Clue, Body::Plaque, {214, 100, 92, 62}, dark_wood, 18, 0, false, 27, "the tiny-print plaque"},
      {9, 1, Form::Opener, Body::Cabinet, {418, 190, 82, 106}, green, 0, 5, true, 0, "the green cabinet"},
      {10, 1, Form::Clue, Body::Globe, {222, 192, 70, 108}, hex(0x3f7f8c), 21, 0, false, 12, "the globe"},
      {11, 1, Form::Opener, Body::Clock, {326, 84, 74, 94}, dark_wood, 0, 0, false, 19, "the mantel clock"},
      {12, 1, Form::Open, Body::Bookshelf, {214, 300, 86, 108}, dark_wood, 0, 6, true, 0, "the bookshelf"},
      {13, 1, Form::Door, Body::Door, {516, 110, 96, 298}, hex(0x6b3a22), 14, 0, false, 0, "the exit door"},
      // ---- wall "a2": shelves, the bird cage by the window, and the lamp
      {14, 2, Form::Clue, Body::Painting, {92, 88, 136, 96}, brass, 16, 0, false, 11, "the unfinished painting"},
      {15, 2, Form::Open, Body::PadlockBox, {88, 212, 92, 72}, navy, 0, 7, true, 0, "the padlocked box"},
      {16, 2, Form::Item, Body::Cupboard, {88, 300, 108, 106}, light_wood, 17, 8, true, 0, "the knobless cupboard"},
      {17, 2, Form::Item, Body::Crate, {206, 322, 108, 84}, hex(0xa27b4c), 23, 9, true, 0, "the nailed crate"},
      {18, 2, Form::Item, Body::Cage, {444, 80, 76, 112}, brass, 2, 10, true, 0, "the bird cage"},
      {19, 2, Form::Opener, Body::WritingBox, {192, 214, 96, 70}, dark_wood, 0, 11, true, 0, "the writing box"},
      {20, 2, Form::Clue, Body::FortuneBox, {402, 300, 92, 106}, red, 1, 0, false, 9, "the fortune box"},
      {21, 2, Form::Opener, Body::Strongbox, {300, 208, 92, 76}, hex(0x6d6a5f), 0, 12, true, 0, "the strongbox"},
      {22, 2, Form::Opener, Body::Apothecary, {406, 192, 92, 100}, hex(0x6f4a2a), 0, 13, true, 0, "the apothecary cabinet"},
      {23, 2, Form::Opener, Body::KeypadSafe, {516, 168, 96, 128}, hex(0x5c6570), 0, 14, true, 0, "the keypad safe"},
      {24, 2, Form::View, Body::Frame, {262, 96, 70, 70}, hex(0x3a2a20), 0, 0, false, 1, "the little dark frame"},
      // ---- wall "a3": the workbench under the window
      {25, 3, Form::Item, Body::Toolbox, {398, 336, 106, 70}, hex(0x9e3d2c), 13, 15, true, 0, "the rusty toolbox"},
      {26, 3, Form::Item, Body::Vase, {235, 312, 62, 94}, hex(0x2f6f8f), 12, 16, true, 0, "the tall vase"},
      {27, 3, Form::Opener, Body::Bureau, {520, 240, 92, 166}, hex(0x7b5a3a), 0, 17, true, 0, "the number cabinet"},
      {28, 3, Form::Item, Body::ElectricSafe, {440, 170, 76, 66}, steel, 11, 18, true, 0, "the electric safe"},
      {29, 3, Form::Item, Body::Parcel, {236, 178, 92, 62}, hex(0xc49a66), 3, 19, true, 0, "the tied parcel"},
      {30, 3, Form::Opener, Body::Switchboard, {528, 92, 84, 128}, hex(0x4f5560), 0, 20, true, 0, "the switchboard"},
      {31, 3, Form::Item, Body::Hatch, {436, 84, 80, 74}, hex(0x6a7a6a), 5, 21, true, 0, "the bolted hatch"},
      {32, 3, Form::Opener, Body::Piano, {336, 162, 100, 78}, hex(0x2e2a33), 0, 22, true, 0, "the toy piano"},
      {33, 3, Form::Clue, Body::Telescope, {86, 150, 130, 254}, brass, 6, 0, false, 30, "the telescope"},
  };
  // clang-format on
}

}  // namespace

const std::vector<SceneArt>& scenes() {
  static const std::vector<SceneArt> s = make_scenes();
  return s;
}

const SceneArt* scene(int n) {
  for (const SceneArt& a : scenes())
    if (a.n == n) return &a;
  return nullptr;
}

const PuzzleMark& mark(int puzzle_scene) {
  static const std::vector<PuzzleMark> marks = {
      {1, hex(0xd0452f), Emblem::Star, "red star"},
      {4, hex(0x3a6fc4), Emblem::Moon, "blue moon"},
      {9, hex(0xd9559a), Emblem::Heart, "pink heart"},
      {11, hex(0xe58a1f), Emblem::Sun, "orange sun"},
      {12, hex(0x21948f), Emblem::Diamond, "teal diamond"},
      {15, hex(0x3f9a46), Emblem::Clover, "green clover"},
      {19, hex(0x7c4bb3), Emblem::Ring, "purple ring"},
      {21, hex(0xc99a1c), Emblem::Hexagon, "gold hexagon"},
      {22, hex(0x234a8a), Emblem::Drop, "navy drop"},
      {23, hex(0xa3213a), Emblem::Bell, "crimson bell"},
      {27, hex(0x7f9a2a), Emblem::Leaf, "olive leaf"},
      {30, hex(0xe0b81c), Emblem::Bolt, "yellow bolt"},
      {32, hex(0xb03aa8), Emblem::Crown, "magenta crown"},
  };
  static const PuzzleMark none{0, hex(0x8a8f96), Emblem::Star, "grey star"};
  for (const PuzzleMark& m : marks)
    if (m.scene == puzzle_scene) return m;
  return none;
}

const std::vector<std::string>& item_names() {
  static const std::vector<std::string> names = {
      "a coin",           "a cog",       "scissors",     "an old letter", "a spanner",
      "a lens",           "an iron key", "a photograph", "a candle",      "a locket",
      "a battery",        "a hammer",    "an oil can",   "the door key",  "a screwdriver",
      "a painting piece", "a door knob", "a magnifier",  "a postcard",    "a light bulb",
      "a crank handle",   "a brass key", "a crowbar",
  };
  return names;
}

}  // namespace l1

RoomArt room_art_1() {
  RoomArt r;
  r.wall = [](int view) { return l1::wall_plan(view); };
  r.view = [](Library& lib, Symbol& container, int view) {
    l1::build_view_extras(lib, container, view);
    for (const l1::SceneArt& a : l1::scenes())
      if (a.view == view) l1::build_hotspot(lib, container, a);
  };
  r.item = [](Library&, Symbol& picture, int k) { l1::draw_item(picture, k); };
  r.window = [](Library& lib, Symbol& view, int w) { l1::build_window(lib, view, w); };
  r.item_name = item_names_from(l1::item_names());
  r.hotspot_name = [](int n) {
    const l1::SceneArt* a = l1::scene(n);
    return a ? closeup_title(a->what) : std::string();
  };
  return r;
}

}  // namespace tov
