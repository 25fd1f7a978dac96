// Room 2's own art, the cool workshop: what stands on its three walls, the colour and emblem of
// each puzzle, the tiles' colours and the wheel's symbols, and the hooks the level frame calls
// (walls, items, window views).
//
// Names the room's scripts and tests may rely on, besides the engine's own (m<n>, m<n>_1,
// m<n>_2, door, hitMc, clickmc, c<i>, obj<k>_0, in_<w>, the tiles m1..m16 of m6_1, the wheel a1,
// the lamps l1..l4, try_mc):
//
//   clue        the clue card of a puzzle, in the rest label of its clue scene's close-up or
//               window view that shows it (art/level2_answers.h, clue_sources) and, for the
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
#include "art/level2_answers.h"
#include "art/level2_art.h"
#include "art/level_art.h"

namespace tov {
namespace l2 {

namespace {

using scene_kit::Emblem;
using scene_kit::ObjectKind;

Color hex(uint32_t c) { return Color::hex(c); }

std::vector<SceneArt> make_scenes() {
  const Color steel = hex(0x6d7f8e), blue = hex(0x3d6e99), teal = hex(0x2f8a8a),
              slate = hex(0x4d5a66), green = hex(0x5b7f62), orange = hex(0xc9772f),
              yellow = hex(0xc9a63a), red = hex(0xa8483c), navy = hex(0x2d4866),
              grey = hex(0x8b969f), wood = hex(0x8c6a4a);
  using F = Form;
  using K = ObjectKind;
  // clang-format off
  // n, view, form, kind, wall, colour, acting items, offers, what
  return {
      // ---- wall "a1": the bench wall with the tile board
      {1,  1, F::Pickup,    K::Drawer,   {92, 186, 104, 96},  wood,   {},       1,  "the tool rack"},
      {2,  1, F::ClueView,  K::Painting, {92, 74, 118, 86},   navy,   {},       0,  "the wall chart"},
      {3,  1, F::Opener,    K::Safe,     {232, 72, 100, 88},  slate,  {},       2,  "the button panel"},
      {4,  1, F::ClueChain, K::Clock,    {356, 68, 92, 96},   teal,   {20},     0,  "the gauge"},
      {5,  1, F::Open,      K::Box,      {474, 78, 104, 86},  orange, {},       3,  "the three-key box"},
      {6,  1, F::Tiles,     K::Painting, {306, 190, 136, 104}, blue,  {},       0,  "the tile board"},
      {7,  1, F::TwoStage,  K::Cabinet,  {130, 300, 120, 92}, green,  {10, 21}, 0,  "the drill press"},
      {8,  1, F::Opener,    K::Safe,     {470, 190, 118, 98}, red,    {},       4,  "the five-dial safe"},
      {9,  1, F::Opener,    K::Drawer,   {290, 308, 118, 86}, yellow, {},       5,  "the tool chest"},
      {10, 1, F::Item,      K::Cabinet,  {470, 302, 112, 92}, steel,  {14},     6,  "the card locker"},
      // ---- wall "a2": the electrics wall with the shutter to the third wall
      {11, 2, F::Open,      K::Safe,     {88, 72, 104, 88},   slate,  {},       0,  "the keypad"},
      {12, 2, F::Item,      K::Box,      {210, 76, 104, 84},  wood,   {17},     7,  "the drafting case"},
      {13, 2, F::Opener,    K::Safe,     {330, 70, 100, 92},  grey,   {},       8,  "the grey safe"},
      {14, 2, F::Opener,    K::Lamp,     {448, 70, 88, 96},   yellow, {},       9,  "the signal lamp"},
      {15, 2, F::ClueChain, K::Painting, {556, 76, 92, 84},   navy,   {16},     0,  "the light box"},
      {16, 2, F::Item,      K::Box,      {88, 190, 112, 90},  orange, {15},     10, "the wired crate"},
      {17, 2, F::ItemDials, K::Cabinet,  {218, 186, 100, 98}, steel,  {4},      0,  "the fuse box"},
      {18, 2, F::Opener,    K::Drawer,   {338, 190, 112, 92}, teal,   {},       11, "the switch drawer"},
      {19, 2, F::Pickup,    K::Vase,     {470, 190, 82, 96},  blue,   {},       12, "the bucket"},
      {20, 2, F::Clue,      K::Clock,    {560, 290, 96, 96},  green,  {8},      0,  "the gear clock"},
      {21, 2, F::Opener,    K::Safe,     {200, 300, 104, 92}, red,    {},       13, "the nine-key lock"},
      {22, 2, F::Passage,   K::Cabinet,  {326, 300, 200, 96}, slate,  {1},      0,  "the shutter"},
      // ---- wall "a3": the back wall with the exit
      {23, 3, F::Opener,    K::Box,      {88, 76, 112, 84},   wood,   {},       14, "the five-key organ"},
      {24, 3, F::Item,      K::Drawer,   {218, 74, 112, 86},  grey,   {9},      15, "the bolted drawer"},
      {25, 3, F::Item,      K::Cabinet,  {348, 70, 100, 92},  orange, {6},      16, "the rusty cabinet"},
      {26, 3, F::Open,      K::Clock,    {88, 188, 100, 98},  teal,   {},       0,  "the dial clock"},
      {27, 3, F::Opener,    K::Safe,     {208, 192, 100, 92}, navy,   {},       17, "the code safe"},
      {28, 3, F::Item,      K::Vase,     {330, 194, 82, 94},  green,  {11},     18, "the deep jar"},
      {29, 3, F::Item,      K::Box,      {88, 304, 112, 88},  yellow, {12},     19, "the winch box"},
      {30, 3, F::ClueChain, K::Lamp,     {220, 300, 96, 94},  red,    {13},     0,  "the projector"},
      {31, 3, F::Opener,    K::Safe,     {338, 302, 100, 90}, steel,  {},       20, "the steel safe"},
      {32, 3, F::Clue,      K::Painting, {454, 74, 104, 86},  blue,   {18},     0,  "the signal panel"},
      {33, 3, F::Exit,      K::Safe,     {480, 170, 130, 222}, slate, {},       0,  "the exit"},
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
  static const std::vector<PuzzleMark> marks = {
      {3,  hex(0xd0452f), Emblem::Star,     "red star"},
      {5,  hex(0xe58a1f), Emblem::Circle,   "orange circle"},
      {6,  hex(0x2a7fc4), Emblem::Square,   "blue square"},
      {8,  hex(0xc0392b), Emblem::Hexagon,  "crimson hexagon"},
      {9,  hex(0xc99a1c), Emblem::Diamond,  "gold diamond"},
      {11, hex(0x7c4bb3), Emblem::Cross,    "purple cross"},
      {13, hex(0x5d6d7e), Emblem::Triangle, "grey triangle"},
      {14, hex(0xd4ac0d), Emblem::Moon,     "yellow moon"},
      {17, hex(0x17a589), Emblem::Circle,   "teal circle"},
      {18, hex(0x21948f), Emblem::Square,   "sea-green square"},
      {21, hex(0xd35490), Emblem::Triangle, "pink triangle"},
      {23, hex(0x8e5a2b), Emblem::Star,     "brown star"},
      {26, hex(0x3f9a46), Emblem::Diamond,  "green diamond"},
      {27, hex(0x234a8a), Emblem::Moon,     "navy moon"},
      {31, hex(0x6e8a2a), Emblem::Cross,    "olive cross"},
      {33, hex(0xe0b81c), Emblem::Hexagon,  "yellow hexagon"},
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

Color order_colour(int b) {
  static const uint32_t c[] = {0xc0392b, 0x2e86c1, 0x28b463, 0xd4ac0d,
                               0x8e44ad, 0xe67e22, 0x17a589, 0xd35490};
  return hex(c[((b - 1) % 8 + 8) % 8]);
}

Emblem order_emblem(int b) {
  static const Emblem e[] = {Emblem::Circle, Emblem::Square, Emblem::Triangle, Emblem::Diamond,
                             Emblem::Star,   Emblem::Cross,  Emblem::Hexagon,  Emblem::Moon};
  // Buttons 9..16 take the emblems again in another order, so each pair stays its own.
  const int i = (b - 1) % 8, round = (b - 1) / 8;
  return e[(i + 3 * round) % 8];
}

}  // namespace l2

RoomArt room_art_2() {
  RoomArt r;
  r.view = [](Library& lib, Symbol& container, int view) {
    l2::build_view_extras(lib, container, view);
    for (const l2::SceneArt& a : l2::scenes())
      if (a.view == view) l2::build_hotspot(lib, container, a);
  };
  r.item = [](Library&, Symbol& picture, int k) { l2::draw_item(picture, k); };
  r.window = [](Library& lib, Symbol& view, int w) { l2::build_window(lib, view, w); };
  return r;
}

}  // namespace tov
