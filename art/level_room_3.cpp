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

#include "art/art_kit.h"
#include "art/level3_answers.h"
#include "art/level3_art.h"
#include "art/level_art.h"

namespace tov {
namespace l3 {

namespace {

using kit::shade;
using scene_kit::Emblem;
using scene_kit::ObjectKind;
using scene_kit::ObjectLook;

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
Shape poly(std::vector<Point> pts, Color c) { return filled(polygon_shape(std::move(pts)), c); }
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
              plum = hex(0x6b4a7a), brass = hex(0xb8913e);
  using K = ObjectKind;
  return {
      // ---- wall "a1": the potting corner under the glass
      {1, 1, K::Safe, {92, 96, 112, 104}, iron, "the switch panel", locked(1), 2, {{2, 1}}},
      {2, 1, K::Painting, {236, 92, 86, 76}, cream, "the pinned note", {st(Step::Clue)}, 2, {}, 1},
      {3, 1, K::Box, {520, 92, 96, 86}, teak, "the locked seed box", locked(0), 2, {{2, 21}}},
      {4,
       1,
       K::Vase,
       {112, 290, 80, 100},
       terracotta,
       "the clay pot",
       {st(Step::Tap), anim(), offer({6})},
       2,
       {{2, 6}}},
      {5,
       1,
       K::Drawer,
       {228, 282, 150, 108},
       moss,
       "the planter bench",
       {wait(14), anim(14), wait(13), anim(13), wait(12), anim(12), offer({15})},
       4,
       {{4, 15}}},
      {6,
       1,
       K::Lamp,
       {430, 270, 96, 120},
       verdigris,
       "the bell jar",
       {wait(20), anim(20), st(Step::Clue)},
       2,
       {},
       3},
      // ---- wall "a2": the seed wall with the exit door
      {7,
       2,
       K::Painting,
       {372, 82, 76, 70},
       cream,
       "the gardener's note",
       {st(Step::Clue)},
       2,
       {},
       1},
      {8,
       2,
       K::Cabinet,
       {80, 250, 150, 116},
       teak,
       "the potting machine",
       {st(Step::Tap), anim(), wait(8), anim(8), wait(3), anim(3), wait(22), anim(22), wait(9),
        anim(9), offer({10})},
       6,
       {{6, 10}}},
      {9, 2, K::Safe, {464, 82, 86, 96}, plum, "the colour lock", locked(12), 2, {{2, 12}}},
      {10,
       2,
       K::Cabinet,
       {250, 222, 110, 144},
       moss,
       "the seed cabinet",
       {wait(5), anim(5), wait(6), anim(6), offer({7, 22}), wait(16), anim(16), offer({17})},
       4,
       {{4, 17}, {3, 7}, {3, 22}}},
      {11, 2, K::Clock, {92, 80, 76, 80}, brass, "the east sundial", locked(4), 2, {{2, 4}}},
      {12, 2, K::Clock, {186, 80, 76, 80}, brass, "the south sundial", locked(2), 2, {{2, 2}}},
      {13, 2, K::Clock, {280, 80, 76, 80}, brass, "the west sundial", locked(5), 2, {{2, 5}}},
      {14,
       2,
       K::Box,
       {550, 104, 78, 282},
       hex(0x3d6b3a),
       "the exit door",
       {wait(21), anim(21), st(Step::Plain)},
       2},
      {15,
       2,
       K::Box,
       {384, 236, 96, 104},
       iron,
       "the fan socket",
       {wait(18), anim(18), st(Step::Clue)},
       2,
       {},
       22},
      // ---- wall "a3": the fan wall
      {16,
       3,
       K::Vase,
       {96, 86, 90, 110},
       verdigris,
       "the tall urn",
       {wait(19), anim(19), st(Step::Clue)},
       2,
       {},
       21},
      {17,
       3,
       K::Drawer,
       {88, 262, 140, 116},
       teak,
       "the seed drill",
       {st(Step::Tap), anim(), wait(1), anim(1), st(Step::Tap), anim(), st(Step::Plain)},
       4},
      {18, 3, K::Safe, {500, 86, 100, 112}, hex(0x35495a), "the glow panel", locked(0), 0},
      {19,
       3,
       K::Cabinet,
       {262, 272, 96, 104},
       iron,
       "the catalogue lock",
       locked(16),
       2,
       {{2, 16}}},
      {20,
       3,
       K::Box,
       {388, 286, 100, 90},
       terracotta,
       "the twine crate",
       {wait(10), anim(10), offer({11})},
       2,
       {{2, 11}}},
      {21, 3, K::Drawer, {506, 262, 106, 112}, plum, "the tool chest", locked(20), 2, {{2, 20}}},
      // ---- wall "a4": the colour board wall
      {22,
       4,
       K::Safe,
       {340, 96, 104, 108},
       hex(0x8a5a2b),
       "the thermostat box",
       locked(19),
       2,
       {{2, 19}}},
      {23,
       4,
       K::Lamp,
       {486, 86, 96, 124},
       brass,
       "the grow lamp",
       {wait(17), anim(17), st(Step::Clue)},
       2,
       {},
       18},
      {24,
       4,
       K::Cabinet,
       {208, 262, 150, 116},
       verdigris,
       "the sprinkler valve",
       {wait(11), anim(11), st(Step::Tap), st(Step::Plain)},
       3},
  };
}

// A tap in the middle of a wall never lands on the arrows, the corner buttons or the down arrow.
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
      {11, hex(0xe58a1f), Emblem::Triangle, "orange triangle"},
      {12, hex(0x21948f), Emblem::Diamond, "teal diamond"},
      {13, hex(0xd9559a), Emblem::Circle, "pink circle"},
      {18, hex(0xd4ac0d), Emblem::Cross, "gold cross"},
      {19, hex(0x234a8a), Emblem::Square, "navy square"},
      {21, hex(0xb03aa8), Emblem::Triangle, "magenta triangle"},
      {22, hex(0x8a5a2b), Emblem::Hexagon, "brown hexagon"},
  };
  return m;
}

// A flat tag with the puzzle's emblem in its colour, 44 x 44 around the origin.
std::string emblem_symbol(Library& lib, int puzzle) {
  const std::string name = "L3_Emblem" + num(puzzle);
  if (lib.has(name)) return name;
  const PuzzleMark& m = mark(puzzle);
  Symbol& s = lib.define(name);
  s.shape(1, 1, stroked(oval({-22, -22, 44, 44}, kPaper), m.colour, 3));
  s.shape(1, 1, scene_kit::emblem_shape(m.emblem, {-14, -14, 28, 28}, m.colour));
  return s.name();
}

// A switch of `states` positions for puzzle `scene`: 64 x 130, the lever's knob climbs with the
// position, the position's number shows large, scene 9's lamp shows the position's colour.
std::string switch_symbol(Library& lib, int scene, int states) {
  const std::string name = "L3_Switch" + num(scene);
  if (lib.has(name)) return name;
  const PuzzleMark& m = mark(scene);
  Symbol& s = lib.define(name, states);
  const double w = 64, h = 130;
  s.shape(1, states, flat({3, 5, w, h}, Color{0, 0, 0, 0.3}, 10));
  s.shape(1, states, box({0, 0, w, h}, shade(m.colour, 0.75), 10));
  s.shape(1, states, flat({w / 2 - 5, 40, 10, 56}, hex(0x1c1610), 5));
  for (int k = 1; k <= states; ++k) {
    double y = 90 - (states == 1 ? 0 : 46.0 * (k - 1) / (states - 1));
    s.shape(k, k, flat({w / 2 - 3, y, 6, 96 - y}, hex(0xffe066), 3));
    s.shape(k, k, stroked(oval({w / 2 - 12, y - 12, 24, 24}, kit::kWhite), hex(0x1c1610), 2));
    Color lamp = scene == 9 ? position_colour(k) : hex(0xfff2a8);
    s.shape(k, k, stroked(oval({w / 2 - 15, 6, 30, 30}, lamp), hex(0x1c1610), 2));
    if (scene != 9) s.text(k, k, "", num(k), text(Rect{w / 2 - 15, 6, 30, 30}, 18, kInk));
    s.text(k, k, "", num(k) + "/" + num(states), text({0, h - 28, w, 24}, 15, kit::kWhite));
  }
  return name;
}

// A clue piece showing switch position k of K: a small lever and the number, 50 x 74.
std::string switch_piece(Library& lib, int scene, int states) {
  const std::string name = "L3_SwitchPiece" + num(scene);
  if (lib.has(name)) return name;
  const PuzzleMark& m = mark(scene);
  Symbol& s = lib.define(name, states);
  for (int k = 1; k <= states; ++k) {
    if (scene == 9) {
      s.shape(k, k, stroked(flat({0, 0, 50, 74}, position_colour(k), 8), kInk, 2));
      continue;
    }
    s.shape(k, k, stroked(flat({0, 0, 50, 74}, kit::kWhite, 8), m.colour, 2));
    double y = 40 - (states == 1 ? 0 : 28.0 * (k - 1) / (states - 1));
    s.shape(k, k, flat({22, 12, 6, 34}, hex(0x8a8f96), 3));
    s.shape(k, k, oval({17, y - 4, 16, 16}, m.colour));
    s.text(k, k, "", num(k), text({0, 50, 50, 22}, 18, kInk));
  }
  return name;
}

// A clue piece showing a turn: frame 1 clockwise, frame 2 anticlockwise, in the colour of the
// turn puzzle `scene`, 60 x 60 around its centre.
std::string turn_piece(Library& lib, int scene) {
  const std::string name = "L3_TurnPiece" + num(scene);
  if (lib.has(name)) return name;
  const PuzzleMark& m = mark(scene);
  Symbol& s = lib.define(name, 2);
  for (int f = 1; f <= 2; ++f) {
    const double dir = f == 1 ? 1 : -1, r = 22;
    std::vector<PathOp> ops;
    for (int i = 0; i <= 18; ++i) {
      double t = -dir * (M_PI * 0.25) + dir * i * M_PI * 1.4 / 18 - M_PI / 2;
      ops.push_back({i ? PathOp::Op::Line : PathOp::Op::Move,
                     {{30 + r * std::cos(t), 30 + r * std::sin(t)}}});
    }
    s.shape(f, f, stroked(flat({0, 0, 60, 60}, kit::kWhite, 10), m.colour, 2));
    Shape arc = path_shape(ops);
    arc.stroke = {m.colour, 6};
    s.shape(f, f, arc);
    Point end = ops.back().p[0];
    s.shape(
        f, f,
        poly({{end.x - 8 * dir, end.y - 8}, {end.x + 8 * dir, end.y}, {end.x - 8 * dir, end.y + 8}},
             m.colour));
  }
  return name;
}

Color glow_colour(int b) { return scene_kit::button_colour(b - 1); }
Emblem glow_emblem(int b) { return scene_kit::button_emblem(b - 1); }

// A glow button of scene 18 (frame 1 ready, frame 2 lit for good), 84 x 84; or, as a clue
// piece, 50 x 50 with frame b looking like button b.
std::string glow_button(Library& lib, int b) {
  const std::string name = "L3_Glow" + num(b);
  if (lib.has(name)) return name;
  Symbol& s = lib.define(name, 2);
  const double d = 84;
  const Color c = glow_colour(b);
  s.shape(1, 2, oval({3, 6, d, d}, Color{0, 0, 0, 0.3}));
  s.shape(1, 1, stroked(oval({0, 0, d, d}, c), shade(c, 0.5), 3));
  s.shape(2, 2, stroked(oval({0, 0, d, d}, shade(c, 1.4)), hex(0xfff2a8), 5));
  s.shape(1, 2,
          scene_kit::emblem_shape(glow_emblem(b), {d / 2 - 20, d / 2 - 20, 40, 40}, kit::kWhite));
  return name;
}
std::string glow_piece(Library& lib) {
  const std::string name = "L3_GlowPiece";
  if (lib.has(name)) return name;
  Symbol& s = lib.define(name, 3);
  for (int b = 1; b <= 3; ++b) {
    s.shape(b, b, stroked(oval({0, 0, 50, 50}, glow_colour(b)), shade(glow_colour(b), 0.5), 2));
    s.shape(b, b, scene_kit::emblem_shape(glow_emblem(b), {13, 13, 24, 24}, kit::kWhite));
  }
  return name;
}

// The clue card of a puzzle: a paper card with the puzzle's emblem and its pieces k1..kN in a
// row. `first`/`count` choose a part of a switch answer (scene 1's two notes).
std::string clue_card(Library& lib, int puzzle, int first = 1, int count = 0,
                      Point* size = nullptr) {
  const std::string name = "L3_Clue" + num(puzzle) + "_" + num(first);
  std::vector<std::string> pieces;
  std::vector<int> frames;
  double pw = 50, ph = 74, gap = 12;
  if (const auto* a = level3::switch_answer(puzzle)) {
    int n = count ? count : static_cast<int>(a->targets.size());
    for (int i = first; i < first + n; ++i) {
      pieces.push_back(switch_piece(lib, puzzle, a->states));
      frames.push_back(a->targets[i - 1]);
    }
  } else if (puzzle == 11) {  // the three sundials, east, south and west
    for (const auto& t : level3::turn_answers()) {
      pieces.push_back(turn_piece(lib, t.scene));
      frames.push_back(t.expected[0]);
    }
    pw = ph = 60, gap = 26;
  } else if (puzzle == 18) {
    for (int b : level3::glow_answer().sequence) {
      pieces.push_back(glow_piece(lib));
      frames.push_back(b);
    }
    pw = ph = 50, gap = 10;
  }
  const double n = static_cast<double>(pieces.size());
  const double w = std::max(220.0, n * pw + (n - 1) * gap + 40), h = ph + 90;
  if (size) *size = {w, h};
  if (lib.has(name)) return name;
  Symbol& s = lib.define(name);
  s.shape(1, 1, flat({-w / 2 + 4, -h / 2 + 6, w, h}, Color{0, 0, 0, 0.3}, 12));
  s.shape(1, 1,
          stroked(flat({-w / 2, -h / 2, w, h}, kPaper, 12), shade(mark(puzzle).colour, 0.8), 3));
  if (puzzle == 11) {
    // One mark per sundial over its turn.
    for (size_t i = 0; i < pieces.size(); ++i) {
      double x = -w / 2 + 20 + i * (pw + gap) + pw / 2;
      s.child(1, 1, "", emblem_symbol(lib, level3::turn_answers()[i].scene),
              at(x, -h / 2 + 28, 0.8));
    }
  } else {
    s.child(1, 1, "emblem", emblem_symbol(lib, puzzle), at(0, -h / 2 + 28, 0.9));
  }
  double x0 = -(n * pw + (n - 1) * gap) / 2;
  for (size_t i = 0; i < pieces.size(); ++i) {
    Placement p;
    p.kind = Placement::Kind::Instance;
    p.first = p.last = 1;
    p.name = "k" + num(static_cast<int>(i) + 1);
    p.symbol = pieces[i];
    p.transform = at(x0 + i * (pw + gap) + (puzzle == 11 ? 0 : 0), -h / 2 + 56);
    p.frame = frames[i];
    s.place(p);
  }
  return name;
}

// A pickup spot: the item lying on a soft halo, 76 x 76 from its top-left corner.
std::string spot_symbol(Library& lib, int k) {
  const std::string name = "L3_Spot" + num(k);
  if (!lib.has(name)) scene_kit::make_pickup_symbol(lib, name, item_pic(k));
  return name;
}

// ---- walls -----------------------------------------------------------------------------------

void plant(Symbol& s, Point base, double size, Color pot) {
  s.shape(1, 1, oval({base.x - size * 0.5, base.y - 4, size, 10}, Color{0, 0, 0, 0.22}));
  for (int i = 0; i < 7; ++i) {
    double a = (-150 + i * 20) * M_PI / 180, len = size * (0.7 + 0.2 * ((i * 37) % 3));
    Point tip{base.x + std::cos(a) * len, base.y - size * 0.3 + std::sin(a) * len};
    s.shape(
        1, 1,
        poly({{base.x - 3, base.y - size * 0.3}, {tip.x, tip.y}, {base.x + 3, base.y - size * 0.3}},
             i % 2 ? kLeaf : kLeafDark));
  }
  s.shape(1, 1, box({base.x - size * 0.3, base.y - size * 0.35, size * 0.6, size * 0.35}, pot, 4));
}

void glass_wall(Symbol& s, int view) {
  // The glass back wall with its white frames, the sky beyond, a low brick wall and the floor.
  Rect sky{0, 0, 700, 300};
  s.shape(1, 1, filled(rect_shape(sky), Fill::vertical(0, 300, kGlassTop, kGlassLow)));
  // Trees beyond the glass.
  for (int i = 0; i < 6; ++i) {
    double x = 40 + i * 125 + (view * 37) % 60, r = 50 + (i * 17 + view * 11) % 30;
    s.shape(1, 1, oval({x - r, 250 - r, 2 * r, 2 * r}, hex(0x8fbf86, 0.55)));
  }
  const double pane = view == 2 ? 140 : 116;
  for (double x = 0; x <= 700; x += pane) s.shape(1, 1, flat({x - 4, 0, 8, 300}, kFrame));
  s.shape(1, 1, flat({0, 150, 700, 6}, kFrame));
  if (view == 2 || view == 4) {
    // An arched roof line.
    for (double x = 0; x < 700; x += 2 * pane)
      s.shape(1, 1,
              stroked(filled(ellipse_shape({x + 10, -60, 2 * pane - 20, 140}), Fill::none()),
                      kFrame, 6));
  }
  // Sunlight falling in.
  double sx = view % 2 ? 80 : 420;
  s.shape(1, 1,
          poly({{sx, 0}, {sx + 180, 0}, {sx + 330, 400}, {sx + 60, 400}}, hex(0xfff6c8, 0.18)));
  // Low brick wall.
  Rect low{0, 300, 700, 98};
  s.shape(1, 1, filled(rect_shape(low), Fill::vertical(300, 398, kBrick, shade(kBrick, 0.7))));
  for (double y = 300; y < 398; y += 16) s.shape(1, 1, flat({0, y, 700, 2}, shade(kBrick, 0.55)));
  for (double y = 300, row = 0; y < 398; y += 16, ++row)
    for (double x = std::fmod(row, 2) * 22; x < 700; x += 44)
      s.shape(1, 1, flat({x, y, 2, 16}, shade(kBrick, 0.55)));
  s.shape(1, 1, box({0, 292, 700, 12}, hex(0xd9d2c0)));
  // Floor tiles in perspective.
  Rect floor{0, 398, 700, 82};
  s.shape(1, 1, filled(rect_shape(floor), Fill::vertical(398, 480, hex(0xc98c5a), hex(0x8a5434))));
  for (double x = -350; x <= 1050; x += 70)
    s.shape(1, 1,
            poly({{350 + (x - 350) * 0.6, 398},
                  {350 + (x - 350) * 0.6 + 2, 398},
                  {x + 3, 480},
                  {x, 480}},
                 hex(0x6a3e24, 0.5)));
  for (double y : {416.0, 440.0, 466.0}) s.shape(1, 1, flat({0, y, 700, 2}, hex(0x6a3e24, 0.5)));
  s.shape(1, 1, flat({0, 396, 700, 4}, Color{0, 0, 0, 0.2}));
  // Set dressing that is never a hotspot.
  switch (view) {
    case 1:
      plant(s, {630, 290}, 60, hex(0xb8643a));
      plant(s, {560, 394}, 50, hex(0x7a8a9a));
      break;
    case 2:
      plant(s, {500, 394}, 44, hex(0xb8643a));
      break;
    case 3:
      plant(s, {630, 290}, 56, hex(0x6b4a7a));
      plant(s, {40, 394}, 40, hex(0xb8643a));
      break;
    default:
      plant(s, {100, 394}, 60, hex(0xb8643a));
      plant(s, {630, 290}, 50, hex(0x5d7f45));
      plant(s, {600, 394}, 46, hex(0x8a5a36));
      break;
  }
  // Hanging baskets.
  for (double x : {view == 3 ? 170.0 : 200.0}) {
    s.shape(1, 1, flat({x - 1, 0, 2, 40}, hex(0x5a4a3a)));
    s.shape(1, 1, oval({x - 26, 34, 52, 24}, hex(0x8a6a3a)));
    for (int i = 0; i < 5; ++i)
      s.shape(1, 1,
              oval({x - 30 + i * 12, 46.0 + (i % 2) * 10, 14, 22}, i % 2 ? kLeaf : kLeafDark));
  }
}

// ---- wall looks and hotspots -----------------------------------------------------------------

ObjectLook look_of(int k, int looks, bool puzzle) {
  if (k == 1) return ObjectLook::Closed;
  if (k == looks) return puzzle || looks > 2 ? ObjectLook::Solved : ObjectLook::Open;
  return ObjectLook::Second;
}

bool is_puzzle(const SceneArt& a) {
  return level3::switch_answer(a.n) || level3::turn_answer(a.n) || a.n == 18;
}

// Progress pips along the foot of an object: `lit` of `total` lit.
void pips(Symbol& s, int f, Rect b, int lit, int total) {
  if (total < 2) return;
  double w = 14, gap = 6, x0 = b.x + b.w / 2 - (total * w + (total - 1) * gap) / 2;
  for (int i = 0; i < total; ++i)
    s.shape(f, f,
            stroked(oval({x0 + i * (w + gap), b.bottom() - 22, w, w},
                         i < lit ? hex(0x7ee07a) : hex(0x2a3a2a)),
                    kit::kWhite, 1.5));
}

// The exit door on the wall: "a1" shut with its green lock, "a2" the opening door clip.
void build_door(Library& lib, const SceneArt& a) {
  const Rect r = a.wall;
  const Color leaf = a.colour;
  scene_kit::make_door_symbol(lib, "L3_Door", {r.w - 16, r.h - 14}, leaf);
  Symbol& w = lib.define("L3_m14_2", 2);
  w.label(1, "a1").label(2, "a2");
  w.shape(1, 2, flat({3, 5, r.w, r.h}, Color{0, 0, 0, 0.25}, 6));
  w.shape(1, 2, box({0, 0, r.w, r.h}, hex(0xe8ece4), 6));
  w.shape(1, 1, box({8, 10, r.w - 16, r.h - 14}, leaf, 3));
  for (double y : {0.1, 0.55})
    w.shape(1, 1,
            stroked(filled(rect_shape({16, 10 + (r.h - 14) * y, r.w - 32, (r.h - 14) * 0.36}),
                           Fill::none()),
                    shade(leaf, 0.6), 3));
  w.shape(1, 1, box({r.w - 26, r.h * 0.48, 14, 34}, hex(0xd9ad45), 3));
  w.shape(1, 1, oval({r.w - 23, r.h * 0.48 + 22, 8, 8}, hex(0xc0392b)));
  w.text(1, 2, "", "EXIT", text({0, -26, r.w, 22}, 16, kit::kWhite));
  w.child(2, 2, "door", "L3_Door", at(8, 10));
}

std::string wall_look(Library& lib, const SceneArt& a) {
  const std::string name = "L3_m" + num(a.n) + "_2";
  if (a.n == 14) {
    build_door(lib, a);
    return name;
  }
  Symbol& s = lib.define(name, a.looks);
  const Rect b{0, 0, a.wall.w, a.wall.h};
  for (int k = 1; k <= a.looks; ++k) {
    s.label(k, "a" + num(k));
    scene_kit::draw_object(s, k, k, a.kind, b, a.colour, look_of(k, a.looks, is_puzzle(a)));
    pips(s, k, b, k - 1, a.looks - 1 > 1 ? a.looks - 1 : 0);
    if (is_puzzle(a)) s.child(k, k, "", emblem_symbol(lib, a.n), at(b.x + 16, b.y + 16, 0.6));
    for (const auto& [look, item] : a.pictures) {
      if (look != k) continue;
      // Scene 3's door key is a pickup on the wall itself: a spot large enough to tap.
      if (a.n == 3)
        s.child(k, k, "obj" + num(item) + "_0", spot_symbol(lib, item),
                at(b.w / 2 - 30, b.h / 2 - 30, 0.8));
      else
        s.child(k, k, "obj" + num(item) + "_0", item_pic(item),
                at(b.w / 2 + (item == 22  ? 18
                              : item == 7 ? -18
                                          : 0),
                   b.h * 0.55, 0.6));
    }
  }
  return name;
}

// Where the object stands large in its close-up.
Rect big_rect(const SceneArt& a) {
  switch (a.kind) {
    case ObjectKind::Painting:
      return {150, 60, 400, 320};
    case ObjectKind::Vase:
      return {240, 50, 220, 340};
    case ObjectKind::Lamp:
      return {220, 40, 260, 350};
    case ObjectKind::Clock:
      return {220, 40, 260, 340};
    default:
      return {150, 70, 400, 320};
  }
}

// Where an item goes (its drop area's top-left corner, 84 x 84) and where offers lie.
Point socket_of(const SceneArt& a) {
  Rect r = big_rect(a);
  return {r.x + r.w / 2 - 42, r.y + r.h * 0.42 - 42};
}

// The controls of a puzzle view: where each control stands and its symbol.
void puzzle_controls(Library& lib, Symbol& s, int f, const SceneArt& a) {
  const PuzzleMark& m = mark(a.n);
  if (const auto* sw = level3::switch_answer(a.n)) {
    const int n = static_cast<int>(sw->targets.size());
    const double w = 64, gap = n > 3 ? 16 : 34, total = n * w + (n - 1) * gap;
    Rect plate{350 - total / 2 - 70, 120, total + 110, 190};
    s.shape(f, f, flat({plate.x + 4, plate.y + 7, plate.w, plate.h}, Color{0, 0, 0, 0.35}, 16));
    s.shape(f, f,
            stroked(filled(round_rect_shape(plate, 16),
                           Fill::vertical(plate.y, plate.bottom(), hex(0x3b4a3a), hex(0x1f2a1f))),
                    m.colour, 4));
    s.child(f, f, "emblem", emblem_symbol(lib, a.n), at(plate.x + 38, plate.y + plate.h / 2));
    std::string sym = switch_symbol(lib, a.n, sw->states);
    for (int i = 1; i <= n; ++i)
      s.child(f, f, "c" + num(i), sym, at(plate.x + 80 + (i - 1) * (w + gap), plate.y + 30));
    return;
  }
  if (level3::turn_answer(a.n)) {
    s.child(f, f, "emblem", emblem_symbol(lib, a.n), at(350, 66));
    const std::string rot = "L3_Rot" + num(a.n);
    if (!lib.has(rot)) {
      Symbol& r = lib.define(rot);
      // The sundial's face: a wheel with its gnomon, turning about its centre.
      r.shape(1, 1, oval({-92, -92, 184, 184}, shade(m.colour, 0.6)));
      scene_kit::make_turn_picture_symbol(lib, rot + "_wheel", m.colour);
      r.child(1, 1, "", rot + "_wheel");
    }
    s.child(f, f, "RotMc", rot, at(350, 214));
    s.child(f, f, "c1", "L3_TurnCW" + num(a.n), at(150, 176));
    s.child(f, f, "c2", "L3_TurnCCW" + num(a.n), at(474, 176));
    if (!lib.has("L3_TurnCW" + num(a.n))) {
      scene_kit::make_turn_button_symbol(lib, "L3_TurnCW" + num(a.n), +1, m.colour);
      scene_kit::make_turn_button_symbol(lib, "L3_TurnCCW" + num(a.n), -1, m.colour);
    }
    return;
  }
  if (a.n == 18) {
    Rect plate{170, 130, 360, 170};
    s.shape(f, f,
            stroked(filled(round_rect_shape(plate, 20),
                           Fill::vertical(plate.y, plate.bottom(), hex(0x24303a), hex(0x121a20))),
                    m.colour, 4));
    s.child(f, f, "emblem", emblem_symbol(lib, 18), at(350, 108));
    for (int b = 1; b <= 3; ++b)
      s.child(f, f, "c" + num(b), glow_button(lib, b), at(196 + (b - 1) * 112, 172));
  }
}

// The cover over a closed puzzle, tapped to open it (clickmc): a hinged plate with the emblem.
void cover(Library& lib, Symbol& s, int f, const SceneArt& a) {
  const std::string name = "L3_Cover" + num(a.n);
  if (!lib.has(name)) {
    Symbol& c = lib.define(name);
    const Color col = shade(a.colour, 0.9);
    c.shape(1, 1, flat({4, 7, 260, 150}, Color{0, 0, 0, 0.3}, 16));
    c.shape(1, 1, box({0, 0, 260, 150}, col, 16));
    for (double y = 20; y < 140; y += 22) c.shape(1, 1, flat({18, y, 224, 2}, shade(col, 0.7)));
    c.child(1, 1, "", emblem_symbol(lib, a.n), at(130, 75));
    c.text(1, 1, "", "tap to open", text({0, 116, 260, 26}, 15, kit::kWhite));
  }
  s.child(f, f, "clickmc", name, at(220, 150));
}

void title(Symbol& s, int last, const SceneArt& a) {
  std::string t = a.what;
  if (t.rfind("the ", 0) == 0) t = t.substr(4);
  if (!t.empty()) t[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
  s.text(1, last, "", t, text({18, 438, 300, 30}, 18, kPaper, Align::Left));
}

std::string build_closeup(Library& lib, const SceneArt& a) {
  const std::string name = "L3_m" + num(a.n) + "_1";
  std::vector<scene_kit::ChainLabel> chain;
  for (size_t i = 0; i < a.steps.size(); ++i)
    chain.push_back({static_cast<int>(i) + 1, a.steps[i].step == Step::Anim ? kAnim : 1});
  Symbol& s = scene_kit::closeup(lib, name, chain, shade(a.colour, 0.8));
  title(s, s.frames(), a);
  const Rect big = big_rect(a);
  const Point sock = socket_of(a);
  const bool puzzle = is_puzzle(a);
  // How far along the object is on each label: rests count the stages done.
  int done = 0, stages = 0;
  for (const StepArt& st : a.steps) stages += st.step == Step::Anim;
  for (size_t i = 0; i < a.steps.size(); ++i) {
    const StepArt& st = a.steps[i];
    const scene_kit::Span sp = scene_kit::span(s, static_cast<int>(i) + 1);
    const bool last = i + 1 == a.steps.size();
    ObjectLook look = done == 0                ? ObjectLook::Closed
                      : done >= stages || last ? (puzzle ? ObjectLook::Solved : ObjectLook::Open)
                                               : ObjectLook::Second;
    for (int f = sp.first; f <= sp.last; ++f) {
      scene_kit::draw_object(s, f, f, a.kind, big, a.colour, look);
      pips(s, f, big, done, stages > 1 ? stages : 0);
    }
    switch (st.step) {
      case Step::Wait:
        scene_kit::drop_area(lib, s, sp.first, sp.last, {sock.x, sock.y, 84, 84});
        s.child(sp.first, sp.last, "", item_pic(st.item), at(sock.x + 42, sock.y + 42, 0.9, 0.3));
        break;
      case Step::Tap: {
        const std::string tap = "L3_Tap" + num(a.n) + "_" + num(static_cast<int>(i) + 1);
        Symbol& t = lib.define(tap);
        t.shape(1, 1,
                stroked(flat({0, 0, 120, 84}, Color::hex(0xffffff, 0.18), 14), hex(0xfff2a8), 3));
        t.text(1, 1, "", a.n == 17 && i > 0 ? "turn the crank" : "tap",
               text({0, 26, 120, 30}, 16, kit::kWhite));
        s.child(sp.first, sp.last, "clickmc", tap, at(big.x + big.w / 2 - 60, big.y + big.h * 0.5));
        break;
      }
      case Step::Opener:
        cover(lib, s, sp.first, a);
        break;
      case Step::Puzzle:
        puzzle_controls(lib, s, sp.first, a);
        break;
      case Step::Anim:
        for (int f = sp.first; f <= sp.last; ++f) {
          double t = (f - sp.first + 1) / double(kAnim);
          if (st.item)
            s.child(f, f, "", item_pic(st.item),
                    at(sock.x + 42, sock.y + 42, 1.0 - 0.5 * t, std::max(0.0, 1 - t)));
          else if (a.n == 17 && i == 5) {
            // The drill's turn plays the clue of the three sundials.
            Point size;
            std::string card = clue_card(lib, 11, 1, 0, &size);
            s.child(f, f, "", card, at(350, 200, 1.0, std::min(1.0, t * 2)));
          }
        }
        break;
      case Step::Offer: {
        const double n = static_cast<double>(st.offers.size());
        for (size_t j = 0; j < st.offers.size(); ++j)
          s.child(sp.first, sp.last, "obj" + num(st.offers[j]) + "_0",
                  spot_symbol(lib, st.offers[j]),
                  at(350 - (n * 76 + (n - 1) * 40) / 2 + j * 116, big.y + big.h * 0.42 - 38));
        break;
      }
      case Step::Clue: {
        Point size;
        int first = 1, count = 0;
        if (a.n == 2) count = 3;
        if (a.n == 7) first = 4, count = 3;
        std::string card = clue_card(lib, a.clue_of, first, count, &size);
        double k = std::min(1.3, 560 / size.x);
        s.child(sp.first, sp.last, "clue", card, at(350, big.y + big.h * 0.45, k));
        if (a.n == 2 || a.n == 7)
          s.text(sp.first, sp.last, "",
                 a.n == 2 ? "Switches 1 to 3 of the panel" : "Switches 4 to 6 of the panel",
                 text({150, big.y + 20, 400, 24}, 18, kInk));
        break;
      }
      case Step::Plain:
        break;
    }
    // Scene 17's second rest keeps the clue of the sundials once it has been played.
    if (a.n == 17 && i == 4) {
      Point size;
      std::string card = clue_card(lib, 11, 1, 0, &size);
      s.child(sp.first, sp.last, "clue", card, at(350, 110, 0.9), false);
    }
    if (st.step == Step::Anim) ++done;
  }
  return name;
}

void build_hotspot(Library& lib, Symbol& container, const SceneArt& a) {
  const std::string name = "L3_m" + num(a.n);
  Symbol& h = lib.define(name, 2);
  h.label(1, "a1").label(2, "a2");
  if (a.looks > 0) {
    h.child(1, 1, "m" + num(a.n) + "_2", wall_look(lib, a));
  } else {
    scene_kit::draw_object(h, 1, 1, a.kind, {0, 0, a.wall.w, a.wall.h}, a.colour,
                           ObjectLook::Closed);
    h.child(1, 1, "", emblem_symbol(lib, a.n), at(16, 16, 0.6));
    for (int b = 1; b <= 3; ++b)
      h.shape(1, 1,
              oval({12 + (b - 1) * 28.0, a.wall.h * 0.55, 20, 20}, shade(glow_colour(b), 1.1)));
  }
  kit::label(h, 1, 1, a.what.substr(a.what.rfind("the ", 0) == 0 ? 4 : 0),
             {-24, a.wall.h + 2, a.wall.w + 48, 20}, 14, kit::kWhite, Align::Centre, true);
  h.child(2, 2, "m" + num(a.n) + "_1", build_closeup(lib, a), at(-a.wall.x, -a.wall.y));
  container.child(1, 1, "m" + num(a.n), name, at(a.wall.x, a.wall.y));
}

// ---- the fan, the colour board and the wall items -----------------------------------------

void build_fan(Library& lib, Symbol& c) {
  const int spin = 30;
  Symbol& f = lib.define("L3_FanMc", spin + 2);
  f.label(1, "a1").label(2, "a2").label(spin + 2, "a3");
  const Point hub{110, 78};
  for (int fr = 1; fr <= f.frames(); ++fr) {
    f.shape(fr, fr, flat({hub.x - 96, hub.y - 72, 192, 150}, Color{0, 0, 0, 0.18}, 20));
    f.shape(fr, fr,
            stroked(oval({hub.x - 74, hub.y - 74, 148, 148}, hex(0x2f3a34)), hex(0xc9d0c4), 5));
    double turn = fr >= 2 && fr <= spin + 1 ? (fr - 1) * 47.0 : 0;
    for (int b = 0; b < 4; ++b) {
      double ang = (turn + b * 90) * M_PI / 180;
      auto p = [&](double r, double da) {
        return Point{hub.x + r * std::cos(ang + da), hub.y + r * std::sin(ang + da)};
      };
      f.shape(fr, fr,
              poly({p(10, -0.5), p(66, -0.28), p(66, 0.28), p(10, 0.5)},
                   fr >= 2 && fr <= spin + 1 ? hex(0x9bd0a0, 0.7) : hex(0x9bd0a0)));
    }
    f.shape(fr, fr, oval({hub.x - 12, hub.y - 12, 24, 24}, hex(0xd9ad45)));
    for (int g = 0; g < 5; ++g)
      f.shape(fr, fr,
              stroked(filled(ellipse_shape({hub.x - 20 - g * 11, hub.y - 20 - g * 11, 40.0 + g * 22,
                                            40.0 + g * 22}),
                             Fill::none()),
                      hex(0xc9d0c4, 0.6), 1.5));
  }
  f.text(1, 1, "", "fan", text({hub.x - 50, hub.y + 76, 100, 20}, 14, kit::kWhite));
  // Turned once, it has dropped the crank handle on its sill.
  f.shape(spin + 2, spin + 2, box({hub.x - 60, hub.y + 74, 120, 14}, hex(0xd9d2c0), 4));
  f.child(spin + 2, spin + 2, "obj18_0", spot_symbol(lib, 18), at(hub.x - 38, hub.y + 40));
  c.child(1, 1, "FanMc", "L3_FanMc", at(240, 58));
}

void build_colour_board(Library& lib, Symbol& c) {
  Symbol& b = lib.define("L3_ColourMc", 2);
  const Rect r{0, 0, 210, 150};
  for (int f = 1; f <= 2; ++f) {
    b.shape(f, f, flat({4, 6, r.w, r.h}, Color{0, 0, 0, 0.3}, 10));
    b.shape(f, f, box(r, hex(0x8a5a36), 10));
    b.shape(f, f, flat({12, 12, r.w - 24, r.h - 24}, hex(0x2f3a2a), 6));
  }
  for (int i = 0; i < 3; ++i) b.shape(1, 1, oval({40 + i * 50.0, 60, 30, 30}, hex(0x4a5a44)));
  b.text(1, 1, "", "colour board", text({0, 110, r.w, 22}, 14, hex(0xc9d0c4)));
  // Lit by the sprinkler valve: the colours of the colour lock, left to right.
  Point size;
  std::string card = clue_card(lib, 9, 1, 0, &size);
  b.child(2, 2, "clue", card, at(r.w / 2, r.h / 2, std::min(0.95, (r.w - 16) / size.x)));
  c.child(1, 1, "ColourMc", "L3_ColourMc", at(86, 84));
}

void build_view_extras(Library& lib, Symbol& c, int view) {
  switch (view) {
    case 2:
      // Wall items lie clear of the banner strip (x 240..560 at the foot of the stage).
      c.child(1, 1, "obj14_0", spot_symbol(lib, 14), at(78, 396));
      c.child(1, 1, "obj8_0", spot_symbol(lib, 8), at(162, 396));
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
    // The seed catalogue open at its page: the positions of the catalogue lock.
    v.shape(1, 1, box({-150, -140, 300, 280}, kPaper, 8));
    v.shape(1, 1, flat({-2, -140, 4, 280}, hex(0xc9bfa4)));
    v.text(1, 1, "", "Seed catalogue", text({-150, -130, 300, 26}, 18, kInk));
    Point size;
    std::string card = clue_card(lib, 19, 1, 0, &size);
    v.child(1, 1, "clue", card, at(0, 20, 1.0));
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
  }
  v.text(1, last, "", "Flower press", text({-150, 124, 300, 26}, 18, kInk));
  scene_kit::drop_area(lib, v, 1, 1, {-42, -42, 84, 84});
  v.child(1, 1, "", item_pic(7), at(0, 0, 1.0, 0.3));
  for (int f = 2; f <= kAnim + 1; ++f)
    v.child(f, f, "", item_pic(7), at(0, 0, 1.0 + 0.4 * (f - 1) / kAnim));
  for (int f = kAnim + 2; f <= last; ++f) v.child(f, f, "", item_pic(7), at(-40, 30, 1.4));
  scene_kit::drop_area(lib, v, kAnim + 2, kAnim + 2, {20, -70, 84, 84});
  v.child(kAnim + 2, kAnim + 2, "", item_pic(4), at(62, -28, 1.0, 0.3));
  for (int f = kAnim + 3; f <= last - 1; ++f)
    v.child(f, f, "", item_pic(4), at(62 - 40.0 * (f - kAnim - 2) / kAnim, -28));
  v.child(last, last, "", item_pic(4), at(22, -28));
  v.child(last, last, "obj3_0", spot_symbol(lib, 3), at(-38, 40));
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

Color position_colour(int k) {
  static const uint32_t c[] = {0xd0452f, 0xf2c12e, 0x3a6fc4, 0x3fa34d};
  return hex(c[std::clamp(k, 1, 4) - 1]);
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
  return r;
}

}  // namespace tov
