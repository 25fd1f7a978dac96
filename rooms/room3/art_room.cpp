// Room 3's own art, the green conservatory: four glass walls, what stands on them (one row per
// hotspot), the colour and emblem of each puzzle, and the hooks the level frame calls (walls,
// items, window views).
//
// Names the room's scripts and tests may rely on, besides the engine's own (m<n>, m<n>_1,
// m<n>_2, door, hitMc, clickmc, c<i>, RotMc, obj<k>_0, in_<w>, FanMc, ColourMc):
//
//   clue        the clue card of a puzzle: in the final rest of its clue scene's close-up
//               (m6_1 "a3", m15_1 "a3", m16_1 "a3", m23_1 "a3"), in the notes m2_1 and m7_1
//               "a1", on "a5" of m17_1 (shown once its second tap played it), in window view
//               in_2 and on frame 2 of ColourMc.
//   clue.k1 .. clue.kN
//               the answer, one piece per entry, each standing on frame = the entry's value: a
//               switch position (frame k of K), a colour of scene 9's switches (frame k), a turn
//               (frame 1 clockwise = button c1, frame 2 anticlockwise = button c2), a glow
//               button (frame b looks like button c<b>).
//   emblem      the puzzle's mark in its colour, beside its controls and on its clue.
//
// Switches c<i> have K frames (position k on frame k); turn buttons c1 (clockwise) and c2
// (anticlockwise) have 2 frames; glow buttons c1..c3 have 2 frames (2 = lit for good). Every
// animation label runs 12 frames (0.4 s at 30 fps), the fan's turn 30.
#include <algorithm>
#include <cmath>

#include "kit/art_kit.h"
#include "rooms/room3/answers.h"
#include "rooms/room3/art.h"
#include "kit/level_art.h"

namespace tov {
namespace l3 {

namespace {

using kit::shade;
using scene_kit::Emblem;

Color hex(uint32_t c, double a = 1) { return Color::hex(c, a); }
std::string num(int n) { return std::to_string(n); }

const Color kPaper = hex(0xf7efdc);
const Color kInk = hex(0x2b2118);
const Color kGlassTop = hex(0xd8f0f4), kGlassLow = hex(0xa9d6c8);
const Color kFrame = hex(0xf4f7f0);
const Color kBrick = hex(0x9a5a44);
const Color kLeaf = hex(0x4f9a3a), kLeafDark = hex(0x2f6a2a);

Transform at(double x, double y, double scale = 1, double alpha = 1) {
  Transform t;
  t.x = x, t.y = y, t.scale_x = t.scale_y = scale, t.alpha = alpha;
  return t;
}
Shape box(Rect r, Color c, double radius = 0) {
  return kit::gradient_box(r, radius, shade(c, 1.2), shade(c, 0.85), shade(c, 0.55), 1.5);
}
Shape flat(Rect r, Color c, double radius = 0) {
  return filled(radius > 0 ? round_rect_shape(r, radius) : rect_shape(r), c);
}
Shape oval(Rect r, Color c) { return filled(ellipse_shape(r), c); }
TextStyle text(Rect b, double size, Color c, Align a = Align::Centre, bool bold = true) {
  TextStyle t;
  t.box = b, t.size = std::max(size, kit::kMinText), t.color = c, t.align = a, t.bold = bold;
  return t;
}
std::string item_pic(int k) { return "L3_Item" + num(k); }

// ---- the scene table -------------------------------------------------------------------------

StepArt wait(int item) { return {Step::Wait, item}; }
StepArt anim(int item = 0) { return {Step::Anim, item}; }
StepArt offer(std::vector<int> k) { return {Step::Offer, 0, std::move(k)}; }
StepArt st(Step s) { return {s}; }

std::vector<StepArt> locked(int offers) {
  return {st(Step::Opener), st(Step::Puzzle), anim(), offers ? offer({offers}) : st(Step::Plain)};
}

std::vector<SceneArt> make_scenes() {
  const Color moss = hex(0x5d7f45), teak = hex(0x8a5a36), verdigris = hex(0x3f8f7f),
              terracotta = hex(0xb8643a), iron = hex(0x5a6670), cream = hex(0xd9c8a4),
              plum = hex(0x6b4a7a), brass = hex(0xb8913e), walnut = hex(0x6f4a2a);
  using B = scene_kit::Body;
  // Every hotspot is its own body; none is within 16 units of the corner buttons, the arrows or
  // the down arrow, and the wall items lie clear of the banner strip.
  return {
      // ---- wall "a1": the potting wall
      {1, 1, B::Switchboard, {92, 100, 112, 116}, iron, "the switch panel", locked(1), 2, {{2, 1}}},
      {2, 1, B::Plaque, {236, 100, 96, 76}, brass, "the brass plaque", {st(Step::Clue)}, 2, {}, 1},
      {3,
       1,
       B::Strongbox,
       {504, 120, 110, 84},
       walnut,
       "the seed strongbox",
       locked(0),
       2,
       {{2, 21}}},
      {4,
       1,
       B::PlantPot,
       {110, 280, 84, 108},
       terracotta,
       "the clay pot",
       {st(Step::Tap), anim(), offer({6})},
       2,
       {{2, 6}}},
      {5,
       1,
       B::Workbench,
       {222, 270, 170, 118},
       teak,
       "the potting bench",
       {wait(14), anim(14), wait(13), anim(13), wait(12), anim(12), offer({15})},
       4,
       {{4, 15}}},
      {6,
       1,
       B::Cage,
       {440, 250, 96, 136},
       brass,
       "the bird cage",
       {wait(20), anim(20), st(Step::Clue)},
       2,
       {},
       3},
      // ---- wall "a2": the seed wall with the exit door
      {7,
       2,
       B::Frame,
       {348, 38, 64, 62},
       hex(0x3a2a20),
       "the framed note",
       {st(Step::Clue)},
       2,
       {},
       1},
      {8,
       2,
       B::Cupboard,
       {78, 240, 130, 136},
       teak,
       "the potting cupboard",
       {st(Step::Tap), anim(), wait(8), anim(8), wait(3), anim(3), wait(22), anim(22), wait(9),
        anim(9), offer({10})},
       6,
       {{6, 10}}},
      {9, 2, B::Safe, {454, 104, 78, 96}, plum, "the colour safe", locked(12), 2, {{2, 12}}},
      {10,
       2,
       B::Apothecary,
       {236, 226, 130, 150},
       moss,
       "the seed cabinet",
       {wait(5), anim(5), wait(6), anim(6), offer({7, 22}), wait(16), anim(16), offer({17})},
       4,
       {{4, 17}, {3, 7}, {3, 22}}},
      {11, 2, B::Clock, {92, 104, 78, 92}, walnut, "the clock", locked(4), 2, {{2, 4}}},
      {12, 2, B::Globe, {190, 100, 84, 96}, verdigris, "the globe", locked(2), 2, {{2, 2}}},
      {13,
       2,
       B::MusicBox,
       {290, 132, 84, 64},
       hex(0x9e3d2c),
       "the music box",
       locked(5),
       2,
       {{2, 5}}},
      {14,
       2,
       B::Door,
       {556, 106, 74, 282},
       hex(0x3d6b3a),
       "the exit door",
       {wait(21), anim(21), st(Step::Plain)},
       2},
      {15,
       2,
       B::FuseBox,
       {394, 244, 90, 110},
       iron,
       "the fuse box",
       {wait(18), anim(18), st(Step::Clue)},
       2,
       {},
       22},
      // ---- wall "a3": the fan wall
      {16,
       3,
       B::Vase,
       {100, 96, 80, 118},
       verdigris,
       "the tall urn",
       {wait(19), anim(19), st(Step::Clue)},
       2,
       {},
       21},
      {17,
       3,
       B::Chest,
       {88, 282, 140, 100},
       teak,
       "the seed chest",
       {st(Step::Tap), anim(), wait(1), anim(1), st(Step::Tap), anim(), st(Step::Plain)},
       4},
      {18, 3, B::ElectricSafe, {506, 104, 100, 110}, hex(0x35495a), "the glow panel", locked(0), 0},
      {19, 3, B::Bureau, {262, 262, 96, 122}, walnut, "the bureau", locked(16), 2, {{2, 16}}},
      {20,
       3,
       B::Crate,
       {390, 296, 104, 86},
       teak,
       "the nailed crate",
       {wait(10), anim(10), offer({11})},
       2,
       {{2, 11}}},
      {21,
       3,
       B::Toolbox,
       {516, 300, 104, 82},
       hex(0x9e3d2c),
       "the toolbox",
       locked(20),
       2,
       {{2, 20}}},
      // ---- wall "a4": the colour board wall
      {22, 4, B::Hatch, {350, 104, 96, 100}, iron, "the wall hatch", locked(19), 2, {{2, 19}}},
      {23,
       4,
       B::Lamp,
       {494, 92, 90, 126},
       brass,
       "the grow lamp",
       {wait(17), anim(17), st(Step::Clue)},
       2,
       {},
       18},
      {24,
       4,
       B::Pipes,
       {198, 262, 170, 120},
       cream,
       "the sprinkler valve",
       {wait(11), anim(11), st(Step::Tap), st(Step::Plain)},
       3},
  };
}

const std::vector<SceneArt>& table() {
  static const std::vector<SceneArt> s = make_scenes();
  return s;
}

// ---- marks and pieces ------------------------------------------------------------------------

const std::vector<PuzzleMark>& marks() {
  static const std::vector<PuzzleMark> m = {
      {1, hex(0xd0452f), Emblem::Star, "red star"},
      {3, hex(0x3a6fc4), Emblem::Moon, "blue moon"},
      {9, hex(0x8e44ad), Emblem::Hexagon, "purple hexagon"},
      {11, hex(0xe58a1f), Emblem::Sun, "orange sun"},
      {12, hex(0x21948f), Emblem::Diamond, "teal diamond"},
      {13, hex(0xd9559a), Emblem::Heart, "pink heart"},
      {18, hex(0xc99a1c), Emblem::Bolt, "gold bolt"},
      {19, hex(0x234a8a), Emblem::Square, "navy square"},
      {21, hex(0xb03aa8), Emblem::Crown, "magenta crown"},
      {22, hex(0x7f9a2a), Emblem::Leaf, "olive leaf"},
  };
  return m;
}

// The puzzle's flat tag, the same symbol on its close-up, its wall look and its clue.
std::string tag(Library& lib, int puzzle) {
  const PuzzleMark& m = mark(puzzle);
  return scene_kit::emblem_tag(lib, m.emblem, m.colour);
}

// The glow panel's three buttons: a red flame, a blue wave, a green tree.
scene_kit::Glyph glow_glyph(int b) {
  static const scene_kit::Glyph g[] = {scene_kit::Glyph::Flame, scene_kit::Glyph::Wave,
                                       scene_kit::Glyph::Tree};
  return g[std::clamp(b, 1, 3) - 1];
}
Color glow_colour(int b) {
  static const uint32_t c[] = {0xd0452f, 0x2e86c1, 0x28a45a};
  return hex(c[std::clamp(b, 1, 3) - 1]);
}
std::string glow_button(Library& lib, int b) {
  const std::string name = "L3_Glow" + num(b);
  if (!lib.has(name)) scene_kit::make_glow_button_symbol(lib, name, glow_glyph(b), glow_colour(b));
  return name;
}

// A switch of the colour safe (scene 9): 64 x 130, its lever climbs with the position and its
// window shows the position's colour tile.
std::string colour_switch(Library& lib, int states) {
  const std::string name = "L3_ColourSwitch";
  if (lib.has(name)) return name;
  const std::string tile = "L3_Tile";
  if (!lib.has(tile)) scene_kit::make_tile_symbol(lib, tile, 40);
  Symbol& s = lib.define(name, states);
  const double w = 64, h = 130;
  s.shape(1, states, flat({3, 5, w, h}, Color{0, 0, 0, 0.3}, 10));
  s.shape(1, states, box({0, 0, w, h}, hex(0x3a2f44), 10));
  s.shape(1, states, flat({w / 2 - 5, 58, 10, 52}, hex(0x1c1610), 5));
  for (int k = 1; k <= states; ++k) {
    kit::place(s, k, k, "", tile, at(12, 8), k);
    double y = 104 - 40.0 * (k - 1) / std::max(1, states - 1);
    s.shape(k, k, stroked(oval({w / 2 - 11, y - 11, 22, 22}, hex(0xf2e6c8)), hex(0x1c1610), 2));
  }
  return name;
}

std::string switch_symbol(Library& lib, int scene, int states) {
  if (scene == 9) return colour_switch(lib, states);
  const std::string name = "L3_Switch" + num(scene);
  if (!lib.has(name)) scene_kit::make_switch_symbol(lib, name, states, mark(scene).colour);
  return name;
}

// The turn buttons of a sundial: c1 clockwise, c2 anticlockwise, in the puzzle's colour.
std::string turn_button(Library& lib, int scene, int b) {
  const std::string name = (b == 1 ? "L3_TurnCW" : "L3_TurnCCW") + num(scene);
  if (!lib.has(name))
    scene_kit::make_turn_button_symbol(lib, name, b == 1 ? +1 : -1, mark(scene).colour);
  return name;
}

// A clue piece showing a turn: frame 1 looks like button c1 (clockwise), frame 2 like c2.
std::string turn_piece(Library& lib, int scene) {
  const std::string name = "L3_TurnPiece" + num(scene);
  if (lib.has(name)) return name;
  const std::string cw = turn_button(lib, scene, 1), ccw = turn_button(lib, scene, 2);
  Symbol& s = lib.define(name, 2);
  s.child(1, 1, "", cw, at(0, 0, 0.8));
  s.child(2, 2, "", ccw, at(0, 0, 0.8));
  s.text(1, 1, "", "clockwise", text({-30, 64, 120, 20}, 14, kInk));
  s.text(2, 2, "", "anticlockwise", text({-30, 64, 120, 20}, 14, kInk));
  return name;
}

// The clue of the three turn puzzles (scene 17): each sundial's tag over its turn, k1..k3.
std::string turn_clue(Library& lib, Point* size) {
  const std::string name = "L3_TurnClue";
  const double w = 370, h = 200;
  if (size) *size = {w, h};
  if (lib.has(name)) return name;
  Symbol& s = lib.define(name);
  s.shape(1, 1, flat({-w / 2 + 4, -h / 2 + 6, w, h}, Color{0, 0, 0, 0.3}, 14));
  s.shape(1, 1, stroked(flat({-w / 2, -h / 2, w, h}, kPaper, 14), hex(0x8a6a3a), 3));
  const auto& turns = level3::turn_answers();
  for (size_t i = 0; i < turns.size(); ++i) {
    double x = -w / 2 + 62 + i * 123.0;
    s.child(1, 1, "", tag(lib, turns[i].scene), at(x, -h / 2 + 44, 0.9));
    Placement p;
    p.kind = Placement::Kind::Instance;
    p.first = p.last = 1;
    p.name = "k" + num(static_cast<int>(i) + 1);
    p.symbol = turn_piece(lib, turns[i].scene);
    p.transform = at(x - 30, -h / 2 + 92);
    p.frame = turns[i].expected[0];
    s.place(p);
  }
  return name;
}

// The clue card of a puzzle; `first`/`count` choose a part of a switch answer (the two notes of
// scene 1).
std::string clue_card(Library& lib, int puzzle, int first = 1, int count = 0,
                      Point* size = nullptr) {
  if (puzzle == 11) return turn_clue(lib, size);
  scene_kit::ClueCard c;
  c.colour = mark(puzzle).colour;
  c.emblem = mark(puzzle).emblem;
  if (const auto* a = level3::switch_answer(puzzle)) {
    c.piece = puzzle == 9 ? scene_kit::Piece::Colour : scene_kit::Piece::Digit;
    int n = count ? count : static_cast<int>(a->targets.size());
    for (int i = first; i < first + n; ++i) c.values.push_back(a->targets[i - 1]);
  } else if (puzzle == 18) {
    c.piece = scene_kit::Piece::Glyph;
    c.values = level3::glow_answer().sequence;
    for (int b = 1; b <= 3; ++b) {
      c.glyphs.push_back(glow_glyph(b));
      c.colours.push_back(glow_colour(b));
    }
  }
  return scene_kit::make_clue_card(lib, "L3_Clue" + num(puzzle) + "_" + num(first), c, size);
}

// A pickup spot: the item lying on a soft halo, 76 x 76 from its top-left corner.
std::string spot_symbol(Library& lib, int k) {
  const std::string name = "L3_Spot" + num(k);
  if (!lib.has(name)) scene_kit::make_pickup_symbol(lib, name, item_pic(k));
  return name;
}

// ---- walls -----------------------------------------------------------------------------------

void glass_wall(Symbol& s, int view) {
  using scene_kit::Dressing;
  scene_kit::WallPlan plan;
  plan.panels = 4;
  switch (view) {
    case 1:
      plan.light = scene_kit::LightSource::Window;
      plan.light_box = {300, 30, 160, 60};
      plan.dressing = {{Dressing::Plant, {620, 300, 60, 92}}, {Dressing::Vine, {0, 0, 700, 40}}};
      break;
    case 2:
      plan.light = scene_kit::LightSource::Skylight;
      plan.light_box = {300, 0, 200, 40};
      plan.dressing = {{Dressing::Vine, {0, 0, 700, 40}}};
      break;
    case 3:
      plan.light = scene_kit::LightSource::Window;
      plan.light_box = {460, 20, 120, 60};
      plan.dressing = {{Dressing::Plant, {20, 300, 56, 92}}, {Dressing::Vine, {0, 0, 700, 40}}};
      break;
    default:
      plan.light = scene_kit::LightSource::Skylight;
      plan.light_box = {200, 0, 300, 40};
      plan.dressing = {{Dressing::Plant, {610, 296, 64, 96}},
                       {Dressing::Stool, {40, 320, 60, 72}},
                       {Dressing::Plant, {440, 300, 70, 92}},
                       {Dressing::Vine, {0, 0, 700, 40}}};
      break;
  }
  const auto& p = scene_kit::conservatory();
  scene_kit::draw_wall(s, 1, 1, p, plan);
  // Shelves for what stands above the floor.
  static const std::vector<std::pair<int, Rect>> shelves = {{1, {490, 204, 138, 9}},
                                                            {2, {80, 196, 306, 9}},
                                                            {3, {86, 214, 108, 9}},
                                                            {4, {482, 218, 114, 9}}};
  for (const auto& [v, r] : shelves)
    if (v == view) scene_kit::wall_shelf(s, 1, 1, p, r);
}

// ---- wall looks and hotspots -----------------------------------------------------------------

bool is_puzzle(const SceneArt& a) {
  return level3::switch_answer(a.n) || level3::turn_answer(a.n) || a.n == 18;
}

// Progress lamps along the foot of an object: `lit` of `total` lit.
void pips(Symbol& s, int f, Rect b, int lit, int total, double y) {
  if (total < 2) return;
  double w = 14, gap = 6, x0 = b.x + b.w / 2 - (total * w + (total - 1) * gap) / 2;
  for (int i = 0; i < total; ++i)
    s.shape(f, f,
            stroked(oval({x0 + i * (w + gap), y, w, w}, i < lit ? hex(0x7ee07a) : hex(0x2a3a2a)),
                    kit::kWhite, 1.5));
}

// A green tick in a white ring: this object is done.
void done_mark(Symbol& s, int f, Point c) {
  s.shape(f, f, oval({c.x - 13, c.y - 13, 26, 26}, kit::kWhite));
  s.shape(f, f, oval({c.x - 11, c.y - 11, 22, 22}, hex(0x38b25a)));
  Shape t = path_shape({{PathOp::Op::Move, {{c.x - 6, c.y}}},
                        {PathOp::Op::Line, {{c.x - 1, c.y + 5}}},
                        {PathOp::Op::Line, {{c.x + 6, c.y - 5}}}});
  t.stroke = {kit::kWhite, 3};
  s.shape(f, f, t);
}

// The exit door on the wall: "a1" shut, "a2" unlocked with the opening door clip.
std::string door_look(Library& lib, const SceneArt& a) {
  const Rect r{0, 0, a.wall.w, a.wall.h};
  scene_kit::make_door_symbol(lib, "L3_Door", {r.w - 16, r.h - 14}, a.colour);
  Symbol& w = lib.define("L3_m14_2", 2);
  w.label(1, "a1").label(2, "a2");
  scene_kit::soft_shadow(w, 1, 2, r);
  scene_kit::draw_body(w, 1, 1, scene_kit::Body::Door, r, a.colour, 0, scene_kit::conservatory());
  w.shape(2, 2, box(r, hex(0xe8ece4), 6));
  w.child(2, 2, "door", "L3_Door", at(8, 10));
  // The exit sign sits on the door's frame, clear of the score panel above it.
  w.shape(1, 2, flat({r.w / 2 - 26, 14, 52, 22}, hex(0x2f6a3a), 5));
  kit::label(w, 1, 2, "EXIT", {r.w / 2 - 26, 14, 52, 22}, 14, kit::kWhite, Align::Centre, true);
  return w.name();
}

// How far open the object stands on look k of n (or on a close-up's stage).
double openness(const SceneArt& a, int k, int n) {
  if (n <= 1) return 0;
  double t = static_cast<double>(k - 1) / (n - 1);
  // A vase breaks only at the very end; a plant pot blooms.
  if (a.body == scene_kit::Body::Vase) return t >= 1 ? 1 : 0;
  return t;
}

std::string wall_look(Library& lib, const SceneArt& a) {
  if (a.n == 14) return door_look(lib, a);
  const std::string name = "L3_m" + num(a.n) + "_2";
  Symbol& s = lib.define(name, a.looks);
  const Rect b{0, 0, a.wall.w, a.wall.h};
  const auto& p = scene_kit::conservatory();
  for (int k = 1; k <= a.looks; ++k) {
    s.label(k, "a" + num(k));
    scene_kit::soft_shadow(s, k, k, b);
    scene_kit::draw_body(s, k, k, a.body, b, a.colour, openness(a, k, a.looks), p);
    if (a.looks > 2) pips(s, k, b, k - 1, a.looks - 1, b.bottom() - 20);
    if (is_puzzle(a)) s.child(k, k, "", tag(lib, a.n), at(b.x + 10, b.y + 12, 0.55));
    if (k == a.looks) done_mark(s, k, {b.right() - 8, b.y + 8});
    for (const auto& [look, item] : a.pictures) {
      if (look != k) continue;
      Rect in = scene_kit::body_inside(a.body, b);
      // The seed strongbox's door key is a pickup on the wall itself: a spot large enough to
      // tap.
      if (a.n == 3)
        s.child(k, k, "obj" + num(item) + "_0", spot_symbol(lib, item),
                at(b.w / 2 - 30, b.h / 2 - 34, 0.8));
      else
        s.child(k, k, "obj" + num(item) + "_0", item_pic(item),
                at(in.x + in.w / 2 +
                       (item == 22  ? 16
                        : item == 7 ? -16
                                    : 0),
                   in.y + in.h / 2, 0.55));
    }
  }
  return name;
}

// Where an item goes in a close-up: the drop area's top-left corner (84 x 84).
Point socket_of(const SceneArt& a, Rect big) {
  Point c = scene_kit::body_socket(a.body, big);
  c.x = std::clamp(c.x, 150.0, 550.0);
  c.y = std::clamp(c.y, 130.0, 300.0);
  return {c.x - 42, c.y - 42};
}

// The controls of a puzzle view, on a plate on the object's face.
void puzzle_controls(Library& lib, Symbol& s, int f, const SceneArt& a, Rect big) {
  const Rect face = scene_kit::body_face(a.body, big);
  const Point mid = face.centre();
  if (const auto* sw = level3::switch_answer(a.n)) {
    const int n = static_cast<int>(sw->targets.size());
    const double w = 64, gap = n > 3 ? 14 : 30, total = n * w + (n - 1) * gap;
    Rect plate{std::clamp(mid.x - total / 2 - 64, 10.0, 690 - total - 84), 130, total + 84, 176};
    scene_kit::control_plate(s, f, f, plate, scene_kit::PlateStyle::Brass, mark(a.n).colour);
    s.child(f, f, "emblem", tag(lib, a.n), at(plate.x + 32, plate.y + 40, 0.8));
    std::string sym = switch_symbol(lib, a.n, sw->states);
    for (int i = 1; i <= n; ++i)
      s.child(f, f, "c" + num(i), sym, at(plate.x + 70 + (i - 1) * (w + gap), plate.y + 24));
    return;
  }
  if (level3::turn_answer(a.n)) {
    const std::string rot = "L3_Rot" + num(a.n);
    if (!lib.has(rot)) scene_kit::make_turn_picture_symbol(lib, rot, mark(a.n).colour);
    scene_kit::control_plate(s, f, f, {120, 110, 460, 210}, scene_kit::PlateStyle::Wood,
                             mark(a.n).colour);
    s.child(f, f, "emblem", tag(lib, a.n), at(350, 96));
    s.child(f, f, "RotMc", rot, at(350, 216));
    s.child(f, f, "c1", turn_button(lib, a.n, 1), at(150, 178));
    s.child(f, f, "c2", turn_button(lib, a.n, 2), at(474, 178));
    s.text(f, f, "", "clockwise", text({120, 258, 136, 22}, 14, kInk));
    s.text(f, f, "", "anticlockwise", text({444, 258, 136, 22}, 14, kInk));
    return;
  }
  if (a.n == 18) {
    scene_kit::control_plate(s, f, f, {170, 130, 360, 160}, scene_kit::PlateStyle::Steel,
                             mark(18).colour);
    s.child(f, f, "emblem", tag(lib, 18), at(350, 110));
    for (int b = 1; b <= 3; ++b)
      s.child(f, f, "c" + num(b), glow_button(lib, b), at(204 + (b - 1) * 110, 172));
  }
}

// The cover over a closed puzzle, tapped to open it (clickmc): a hinged plate with the tag.
void cover(Library& lib, Symbol& s, int f, const SceneArt& a) {
  const std::string name = "L3_Cover" + num(a.n);
  if (!lib.has(name)) {
    Symbol& c = lib.define(name);
    scene_kit::control_plate(c, 1, 1, {0, 0, 240, 140}, scene_kit::PlateStyle::Wood,
                             mark(a.n).colour);
    c.child(1, 1, "", tag(lib, a.n), at(120, 62));
    c.text(1, 1, "", "tap to open", text({0, 100, 240, 26}, 15, kInk));
  }
  s.child(f, f, "clickmc", name, at(230, 150));
}

std::string build_closeup(Library& lib, const SceneArt& a) {
  const std::string name = "L3_m" + num(a.n) + "_1";
  std::vector<scene_kit::ChainLabel> chain;
  for (size_t i = 0; i < a.steps.size(); ++i)
    chain.push_back({static_cast<int>(i) + 1, a.steps[i].step == Step::Anim ? kAnim : 1});
  std::string title = a.what.rfind("the ", 0) == 0 ? a.what.substr(4) : a.what;
  if (!title.empty())
    title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
  int frames = 0;
  for (const auto& c : chain) frames += c.frames;
  Symbol& s = lib.define(name, frames);
  {
    int f = 1;
    for (const auto& c : chain) {
      s.label(f, "a" + num(c.label));
      f += c.frames;
    }
  }
  const auto& pal = scene_kit::conservatory();
  scene_kit::closeup_backdrop(s, 1, frames, pal, title);
  const Rect big = scene_kit::closeup_box(a.body);
  const Point sock = socket_of(a, big);
  int stages = 0;
  for (const StepArt& st : a.steps) stages += st.step == Step::Anim;
  int done = 0;
  for (size_t i = 0; i < a.steps.size(); ++i) {
    const StepArt& st = a.steps[i];
    const scene_kit::Span sp = scene_kit::span(s, static_cast<int>(i) + 1);
    for (int f = sp.first; f <= sp.last; ++f) {
      double along = st.step == Step::Anim ? (f - sp.first + 1.0) / kAnim : 0;
      double open = stages ? (done + along) / stages : 0;
      if (a.body == scene_kit::Body::Vase) open = open >= 1 ? 1 : 0;
      scene_kit::soft_shadow(s, f, f, big);
      scene_kit::draw_body(s, f, f, a.body, big, a.colour, open, pal);
      if (stages > 1) pips(s, f, big, done, stages, big.y - 24);
    }
    const Rect in = scene_kit::body_inside(a.body, big);
    switch (st.step) {
      case Step::Wait:
        scene_kit::drop_area(lib, s, sp.first, sp.last, {sock.x, sock.y, 84, 84});
        s.child(sp.first, sp.last, "", item_pic(st.item), at(sock.x + 42, sock.y + 42, 0.9, 0.35));
        break;
      case Step::Tap: {
        const std::string tap = "L3_Tap" + num(a.n) + "_" + num(static_cast<int>(i) + 1);
        const bool crank = a.n == 17 && i > 0;
        Symbol& t = lib.define(tap);
        t.shape(1, 1, flat({0, 0, 140, 80}, hex(0x000000, 0.01), 14));
        t.shape(1, 1, stroked(flat({0, 0, 140, 80}, hex(0xffffff, 0.22), 14), hex(0xfff2a8), 3));
        t.text(1, 1, "",
               crank       ? "turn the crank"
               : a.n == 24 ? "open the valve"
                           : "tap",
               text({0, 24, 140, 30}, 16, kit::kWhite));
        s.child(sp.first, sp.last, "clickmc", tap,
                at(big.x + big.w / 2 - 70, big.y + big.h * 0.45));
        break;
      }
      case Step::Opener:
        cover(lib, s, sp.first, a);
        break;
      case Step::Puzzle:
        puzzle_controls(lib, s, sp.first, a, big);
        break;
      case Step::Anim:
        for (int f = sp.first; f <= sp.last; ++f) {
          double t = (f - sp.first + 1) / double(kAnim);
          if (st.item)
            s.child(f, f, "", item_pic(st.item),
                    at(sock.x + 42, sock.y + 42, 1.0 - 0.5 * t, std::max(0.0, 1 - t)));
          else if (a.n == 17 && i == 5) {
            // The chest's crank plays the clue of the three sundials.
            s.child(f, f, "", turn_clue(lib, nullptr), at(350, 200, 1.0, std::min(1.0, t * 2)));
          }
        }
        break;
      case Step::Offer: {
        const double n = static_cast<double>(st.offers.size());
        for (size_t j = 0; j < st.offers.size(); ++j)
          s.child(sp.first, sp.last, "obj" + num(st.offers[j]) + "_0",
                  spot_symbol(lib, st.offers[j]),
                  at(in.x + in.w / 2 - (n * 76 + (n - 1) * 30) / 2 + j * 106.0,
                     std::clamp(in.y + in.h / 2 - 38, 90.0, 280.0)));
        break;
      }
      case Step::Clue: {
        Point size;
        int first = 1, count = 0;
        if (a.n == 2) count = 3;
        if (a.n == 7) first = 4, count = 3;
        std::string card = clue_card(lib, a.clue_of, first, count, &size);
        double k = std::min(1.3, 520 / size.x);
        s.child(sp.first, sp.last, "clue", card, at(350, 210, k));
        if (a.n == 2 || a.n == 7)
          s.text(sp.first, sp.last, "",
                 a.n == 2 ? "Switch panel: switches 1 to 3" : "Switch panel: switches 4 to 6",
                 text({150, 90, 400, 24}, 18, kPaper));
        break;
      }
      case Step::Plain:
        break;
    }
    // The seed chest's second rest keeps the sundials' clue once it has been played.
    if (a.n == 17 && i == 4)
      s.child(sp.first, sp.last, "clue", turn_clue(lib, nullptr), at(350, 150, 0.8), false);
    if (st.step == Step::Anim) ++done;
  }
  return name;
}

void build_hotspot(Library& lib, Symbol& container, const SceneArt& a) {
  const std::string name = "L3_m" + num(a.n);
  Symbol& h = lib.define(name, 2);
  h.label(1, "a1").label(2, "a2");
  const Rect b{0, 0, a.wall.w, a.wall.h};
  // The whole spot takes the finger, the gaps of an open-framed body included.
  h.shape(1, 1, filled(rect_shape(b), Color{0, 0, 0, 0}));
  if (a.looks > 0) {
    h.child(1, 1, "m" + num(a.n) + "_2", wall_look(lib, a));
  } else {
    scene_kit::soft_shadow(h, 1, 1, b);
    scene_kit::draw_body(h, 1, 1, a.body, b, a.colour, 0, scene_kit::conservatory());
    h.child(1, 1, "", tag(lib, a.n), at(10, 12, 0.55));
    for (int k = 1; k <= 3; ++k)
      h.shape(1, 1, oval({b.w / 2 - 40 + (k - 1) * 28.0, b.h - 28, 20, 20}, glow_colour(k)));
  }
  scene_kit::caption(h, 1, 1, a.what.rfind("the ", 0) == 0 ? a.what.substr(4) : a.what,
                     {0, 0, b.w, b.h}, hex(0x1c2a1c, 0.55), true);
  h.child(2, 2, "m" + num(a.n) + "_1", build_closeup(lib, a), at(-a.wall.x, -a.wall.y));
  container.child(1, 1, "m" + num(a.n), name, at(a.wall.x, a.wall.y));
}

// ---- the fan, the colour board and the wall items -----------------------------------------

void build_fan(Library& lib, Symbol& c) {
  const int spin = 30;
  {
    Symbol& body = lib.define("L3_FanBody");
    scene_kit::draw_body(body, 1, 1, scene_kit::Body::Fan, {-78, -78, 156, 156}, hex(0x5a6670), 0,
                         scene_kit::conservatory());
  }
  Symbol& f = lib.define("L3_FanMc", spin + 2);
  f.label(1, "a1").label(2, "a2").label(spin + 2, "a3");
  const Point hub{110, 84};
  for (int fr = 1; fr <= f.frames(); ++fr) {
    Transform t = at(hub.x, hub.y);
    t.rotation = fr >= 2 && fr <= spin + 1 ? (fr - 1) * 36.0 : 0;
    f.child(fr, fr, "", "L3_FanBody", t);
  }
  // A breeze while it turns.
  for (int fr = 2; fr <= spin + 1; ++fr)
    for (int i = 0; i < 3; ++i)
      f.shape(
          fr, fr,
          flat({hub.x + 84 + (fr % 6) * 4.0, hub.y - 30 + i * 26.0, 30, 4}, hex(0xffffff, 0.6), 2));
  // Turned once, it has dropped the brass lever on its sill.
  f.shape(spin + 2, spin + 2, box({hub.x + 64, hub.y + 118, 104, 12}, hex(0xd9d2c0), 4));
  f.child(spin + 2, spin + 2, "obj18_0", spot_symbol(lib, 18), at(hub.x + 78, hub.y + 42));
  c.child(1, 1, "FanMc", "L3_FanMc", at(236, 44));
}

void build_colour_board(Library& lib, Symbol& c) {
  Symbol& b = lib.define("L3_ColourMc", 2);
  const Rect r{0, 0, 220, 150};
  for (int f = 1; f <= 2; ++f) {
    b.shape(f, f, flat({4, 6, r.w, r.h}, Color{0, 0, 0, 0.3}, 10));
    b.shape(f, f, box(r, hex(0x8a5a36), 10));
    b.shape(f, f, flat({12, 12, r.w - 24, r.h - 24}, hex(0x2f3a2a), 6));
  }
  for (int i = 0; i < 3; ++i) b.shape(1, 1, oval({50 + i * 46.0, 52, 30, 30}, hex(0x4a5a44)));
  kit::label(b, 1, 1, "colour board", {0, 98, r.w, 22}, 14, hex(0xc9d0c4), Align::Centre, true);
  // Lit by the sprinkler valve: the colours of the colour safe, left to right.
  Point size;
  std::string card = clue_card(lib, 9, 1, 0, &size);
  b.child(2, 2, "clue", card, at(r.w / 2, r.h / 2, std::min(1.0, (r.w - 16) / size.x)));
  c.child(1, 1, "ColourMc", "L3_ColourMc", at(90, 80));
}

void build_view_extras(Library& lib, Symbol& c, int view) {
  switch (view) {
    case 2:
      // Wall items lie clear of the banner strip (x 240..560 at the foot of the stage).
      c.child(1, 1, "obj14_0", spot_symbol(lib, 14), at(70, 402));
      c.child(1, 1, "obj8_0", spot_symbol(lib, 8), at(154, 402));
      break;
    case 3:
      build_fan(lib, c);
      c.child(1, 1, "obj13_0", spot_symbol(lib, 13), at(580, 396));
      break;
    case 4:
      build_colour_board(lib, c);
      c.child(1, 1, "obj9_0", spot_symbol(lib, 9), at(580, 396));
      break;
    default:
      break;
  }
}

// ---- window views ------------------------------------------------------------------------------

void build_window(Library& lib, Symbol& v, int w) {
  if (w == 2) {
    // The seed catalogue open at its page: the positions of the bureau.
    v.shape(1, 1, box({-150, -140, 300, 280}, kPaper, 8));
    v.shape(1, 1, flat({-2, -140, 4, 280}, hex(0xc9bfa4)));
    v.text(1, 1, "", "Seed catalogue", text({-150, -130, 300, 26}, 18, kInk));
    Point size;
    std::string card = clue_card(lib, 19, 1, 0, &size);
    v.child(1, 1, "clue", card, at(0, 20, std::min(1.0, 280 / size.x)));
    return;
  }
  // The flower press: "a1" waits for the leaf, "a2" it goes in, "a3" waits for the lens, "a4"
  // it goes in, "a5" the press opens on the brass key.
  const int last = 2 * kAnim + 3;
  v.set_frames(last);
  v.label(1, "a1").label(2, "a2").label(kAnim + 2, "a3").label(kAnim + 3, "a4").label(last, "a5");
  for (int f = 1; f <= last; ++f) {
    v.shape(f, f, box({-140, -120, 280, 240}, hex(0x9a6a3c), 10));
    v.shape(f, f, flat({-118, -98, 236, 196}, hex(0xefe3c4), 6));
    for (Point b : {Point{-132, -112}, Point{120, -112}, Point{-132, 100}, Point{120, 100}})
      v.shape(f, f, oval({b.x, b.y, 12, 12}, hex(0xd9ad45)));
  }
  v.text(1, last, "", "Flower press", text({-150, 124, 300, 26}, 18, kInk));
  scene_kit::drop_area(lib, v, 1, 1, {-42, -42, 84, 84});
  v.child(1, 1, "", item_pic(7), at(0, 0, 1.0, 0.35));
  for (int f = 2; f <= kAnim + 1; ++f)
    v.child(f, f, "", item_pic(7), at(-40.0 * (f - 1) / kAnim, 30.0 * (f - 1) / kAnim, 1.2));
  for (int f = kAnim + 2; f <= last; ++f) v.child(f, f, "", item_pic(7), at(-40, 30, 1.2));
  scene_kit::drop_area(lib, v, kAnim + 2, kAnim + 2, {20, -84, 84, 84});
  v.child(kAnim + 2, kAnim + 2, "", item_pic(4), at(62, -42, 1.0, 0.35));
  for (int f = kAnim + 3; f <= last - 1; ++f)
    v.child(f, f, "", item_pic(4), at(62 - 40.0 * (f - kAnim - 2) / kAnim, -42));
  v.child(last, last, "", item_pic(4), at(22, -42));
  v.child(last, last, "obj3_0", spot_symbol(lib, 3), at(-38, 20));
}

}  // namespace

const std::vector<SceneArt>& scenes() { return table(); }

const SceneArt* scene(int n) {
  for (const SceneArt& a : table())
    if (a.n == n) return &a;
  return nullptr;
}

const PuzzleMark& mark(int puzzle_scene) {
  static const PuzzleMark none{0, hex(0x8a8f96), Emblem::Star, "grey star"};
  for (const PuzzleMark& m : marks())
    if (m.scene == puzzle_scene) return m;
  return none;
}

}  // namespace l3

RoomArt room_art_3() {
  RoomArt r;
  r.view = [](Library& lib, Symbol& container, int view) {
    l3::glass_wall(container, view);
    l3::build_view_extras(lib, container, view);
    for (const l3::SceneArt& a : l3::scenes())
      if (a.view == view) l3::build_hotspot(lib, container, a);
  };
  r.item = [](Library& lib, Symbol& picture, int k) { l3::draw_item(lib, picture, k); };
  r.window = [](Library& lib, Symbol& view, int w) { l3::build_window(lib, view, w); };
  r.item_name = item_names_from(level3::item_names());
  return r;
}

}  // namespace tov
