// SPDX-License-Identifier: MIT
// Room 2's own art, the cool workshop: what stands on its three walls, the colour and emblem of
// each puzzle, the tiles' colours and the wheel's symbols, and the hooks the level frame calls
// (walls, items, window views).
//
// Names the room's scripts and tests may rely on, besides the engine's own (m<n>, m<n>_1,
// m<n>_2, door, hitMc, clickmc, c<i>, obj<k>_0, in_<w>, the tiles m1..m16 of m6_1, the wheel a1,
// the lamps l1..l4, try_mc):
//
//   clue        the clue card of a puzzle, in the rest label of its clue scene's close-up or
//               window view that shows it (rooms/room2/answers.h, clue_sources) and, for the
//               timed stop, in window view in_4 "a3".
//   clue.k1 .. clue.kN
//               the answer, one piece per entry, each standing on frame = the entry's value:
//               a dial target (frame k shows digit k), an order entry (frame b shows the
//               symbol and colour of button c<b>), a wheel symbol (frame s shows symbol s).
//   clue.emblem the puzzle's emblem in its colour; the same tag sits on the puzzle's close-up
//               as `emblem`.
//   goal        on the tile swap's puzzle view: the goal, g1..g16 on their tiles' goal colours.
//
// Dials c<i> have max(9, highest target) frames (frame k shows digit k); order buttons 2 frames
// (1 up, 2 pressed); tiles 4 frames (one colour and pattern each); the wheel 200 frames, playing
// by itself, with its four symbols drawn where their frame windows are. Every animation label
// runs 12 frames (0.4 s at 30 fps).
#include "kit/level_art.h"
#include "rooms/room2/answers.h"
#include "rooms/room2/art.h"

namespace tov {
namespace l2 {

namespace {

using scene_kit::Emblem;

Color hex(uint32_t c) { return Color::hex(c); }

std::vector<SceneArt> make_scenes() {
  const Color steel = hex(0x7f909e), blue = hex(0x3d6e99), teal = hex(0x2f8a8a),
              slate = hex(0x56636f), green = hex(0x5b7f62), orange = hex(0xc9772f),
              yellow = hex(0xc9a63a), red = hex(0xa8483c), navy = hex(0x3b5a7e),
              grey = hex(0x8b969f), wood = hex(0x8c6a4a), pine = hex(0xb08a5c);
  using F = Form;
  // clang-format off
  // n, view, form, wall, colour, acting items, offers, what
  return {
      // ---- wall "a1": the bench wall, brick, a factory window over the bench
      {1,  1, F::Pickup,    {382, 282, 220, 110}, pine,   {},       1,  "the workbench"},
      {2,  1, F::ClueView,  {280, 78, 110, 84},   yellow, {},       0,  "the wall chart"},
      {3,  1, F::Opener,    {526, 84, 92, 104},   slate,  {},       2,  "the button panel"},
      {4,  1, F::ClueChain, {186, 190, 96, 54},   steel,  {20},     0,  "the screwed box"},
      {5,  1, F::Open,      {296, 192, 92, 52},   red,    {},       3,  "the three-key box"},
      {6,  1, F::Tiles,     {402, 80, 116, 88},   navy,   {},       0,  "the tile board"},
      {7,  1, F::TwoStage,  {186, 84, 82, 82},    grey,   {10, 21}, 0,  "the wall fan"},
      {8,  1, F::Opener,    {180, 296, 96, 96},   slate,  {},       4,  "the five-dial safe"},
      {9,  1, F::Opener,    {84, 118, 86, 62},   red,    {},       5,  "the tool chest"},
      {10, 1, F::Item,      {84, 180, 84, 212},   blue,   {14},     6,  "the numbered locker"},
      // ---- wall "a2": the electrics wall, tiled, with the shutter to the third wall
      {11, 2, F::Open,      {152, 86, 96, 90},    steel,  {},       0,  "the keypad safe"},
      {12, 2, F::Item,      {212, 214, 104, 52},  wood,   {17},     7,  "the drafting case"},
      {13, 2, F::Opener,    {264, 76, 90, 112},   teal,   {},       8,  "the glass cabinet"},
      {14, 2, F::Opener,    {548, 78, 70, 100},   orange, {},       9,  "the signal lamp"},
      {15, 2, F::ClueChain, {370, 84, 62, 80},    grey,   {16},     0,  "the wall light"},
      {16, 2, F::Item,      {214, 318, 96, 74},   pine,   {15},     10, "the wired crate"},
      {17, 2, F::ItemDials, {330, 186, 82, 96},   slate,  {4},      0,  "the fuse box"},
      {18, 2, F::Opener,    {384, 296, 116, 96},  wood,   {},       11, "the switch desk"},
      {19, 2, F::Pickup,    {428, 186, 66, 84},   yellow, {},       12, "the parts cage"},
      {20, 2, F::Clue,      {448, 80, 84, 84},    green,  {8},      0,  "the gear clock"},
      {21, 2, F::Opener,    {84, 276, 116, 116},  orange, {},       13, "the nine-drawer chest"},
      {22, 2, F::Passage,   {512, 200, 100, 192}, steel,  {1},      0,  "the shutter"},
      // ---- wall "a3": the back wall with the exit
      {23, 3, F::Opener,    {392, 292, 96, 100},  navy,   {},       14, "the five-key organ"},
      {24, 3, F::Item,      {300, 276, 86, 54},   green,  {9},      15, "the bolted chest"},
      {25, 3, F::Item,      {150, 80, 96, 104},   orange, {6},      16, "the stiff cupboard"},
      {26, 3, F::Open,      {346, 84, 76, 80},    teal,   {},       0,  "the dial globe"},
      {27, 3, F::Opener,    {212, 220, 88, 172},  red,    {},       17, "the fortune machine"},
      {28, 3, F::Item,      {430, 92, 56, 72},    blue,   {11},     18, "the deep jar"},
      {29, 3, F::Item,      {300, 188, 96, 70},   grey,   {12},     19, "the winch box"},
      {30, 3, F::ClueChain, {424, 196, 76, 66},   yellow, {13},     0,  "the projector"},
      {31, 3, F::Opener,    {84, 212, 112, 180},  slate,  {},       20, "the bookcase safe"},
      {32, 3, F::Clue,      {256, 84, 80, 80},    navy,   {18},     0,  "the signal panel"},
      {33, 3, F::Exit,      {506, 150, 104, 242}, slate,  {},       0,  "the exit"},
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
  // clang-format off
  // Every tag its own shape and a colour of its own, so no two locks' marks are confused.
  static const std::vector<PuzzleMark> marks = {
      {3,  hex(0xd0452f), Emblem::Star,     "red star"},
      {5,  hex(0xe58a1f), Emblem::Circle,   "orange circle"},
      {6,  hex(0x2a5fc4), Emblem::Square,   "blue square"},
      {8,  hex(0x8e5a2b), Emblem::Hexagon,  "brown hexagon"},
      {9,  hex(0xe0bf10), Emblem::Sun,      "yellow sun"},
      {11, hex(0x7c4bb3), Emblem::Cross,    "purple cross"},
      {13, hex(0x6d7b88), Emblem::Triangle, "grey triangle"},
      {14, hex(0x20262c), Emblem::Moon,     "black moon"},
      {17, hex(0x129c8a), Emblem::Drop,     "teal drop"},
      {18, hex(0xf07aa6), Emblem::Heart,    "pink heart"},
      {21, hex(0xb52a8e), Emblem::Bell,     "magenta bell"},
      {23, hex(0x1f3566), Emblem::Crown,    "navy crown"},
      {26, hex(0x2e8b3e), Emblem::Clover,   "green clover"},
      {27, hex(0x4fb3e8), Emblem::Bolt,     "sky-blue bolt"},
      {31, hex(0x9ad14f), Emblem::Leaf,     "lime leaf"},
      {33, hex(0x7d7a1e), Emblem::Diamond,  "olive diamond"},
  };
  // clang-format on
  static const PuzzleMark none{0, hex(0x8a8f96), Emblem::Circle, "grey circle"};
  for (const PuzzleMark& m : marks)
    if (m.scene == puzzle_scene) return m;
  return none;
}

Emblem wheel_emblem(int s) {
  static const Emblem e[] = {Emblem::Star, Emblem::Moon, Emblem::Triangle, Emblem::Cross};
  return e[(s - 1 + 4) % 4];
}

Color wheel_colour(int s) {
  static const uint32_t c[] = {0xd6a11c, 0x3a6fc4, 0x2f9a4f, 0xc0392b};
  return hex(c[(s - 1 + 4) % 4]);
}

Color tile_colour(int c) {
  static const uint32_t k[] = {0xc8453a, 0x2f6fb3, 0xe0b12a, 0x3d9a52};
  return hex(k[(c - 1 + 4) % 4]);
}

std::string tile_colour_name(int c) {
  static const char* n[] = {"red stripes", "blue dots", "yellow rings", "green crosses"};
  return n[(c - 1 + 4) % 4];
}

Color order_colour(int b) { return scene_kit::button_colour(b - 1); }

scene_kit::Glyph order_glyph(int b) { return scene_kit::button_glyph(b - 1); }

}  // namespace l2

RoomArt room_art_2() {
  RoomArt r;
  r.wall = [](int view) { return l2::wall_plan(view); };
  r.view = [](Library& lib, Symbol& container, int view) {
    l2::dress_wall(container, view);
    for (const l2::SceneArt& a : l2::scenes())
      if (a.view == view) l2::build_hotspot(lib, container, a);
  };
  r.item = [](Library&, Symbol& picture, int k) { l2::draw_item(picture, k); };
  r.window = [](Library& lib, Symbol& view, int w) { l2::build_window(lib, view, w); };
  r.item_name = item_names_from(level2::item_names());
  r.hotspot_name = [](int n) {
    const l2::SceneArt* a = l2::scene(n);
    return a ? closeup_title(a->what) : std::string();
  };
  return r;
}

}  // namespace tov
