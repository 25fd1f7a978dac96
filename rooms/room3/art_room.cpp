// SPDX-License-Identifier: MIT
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
#include "kit/level_art.h"
#include "rooms/closeup_rows.h"
#include "rooms/room3/Level3.h"
#include "rooms/room3/answers.h"
#include "rooms/room3/art.h"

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
      {1,
       1,
       B::Switchboard,
       {96, 112, 150, 116},
       hex(0x3d6e5a),
       "the switch panel",
       locked(1),
       2,
       {{2, 1}}},
      {2, 1, B::Plaque, {270, 110, 96, 84}, brass, "the brass plaque", {st(Step::Clue)}, 2, {}, 1},
      {3,
       1,
       B::Strongbox,
       {500, 132, 110, 80},
       hex(0x2f7a8a),
       "the seed strongbox",
       locked(0),
       2,
       {{2, 21}}},
      {4,
       1,
       B::PlantPot,
       {84, 276, 96, 116},
       terracotta,
       "the clay pot",
       {st(Step::Tap), anim(), offer({6})},
       2,
       {{2, 6}}},
      {5,
       1,
       B::Workbench,
       {200, 262, 190, 130},
       teak,
       "the potting bench",
       {wait(14), anim(14), wait(13), anim(13), wait(12), anim(12), offer({15})},
       4,
       {{4, 15}}},
      {6,
       1,
       B::Cage,
       {420, 226, 110, 150},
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
       {90, 108, 62, 76},
       hex(0x3a2a20),
       "the framed note",
       {st(Step::Clue)},
       2,
       {},
       1},
      {8,
       2,
       B::Cupboard,
       {70, 244, 130, 148},
       teak,
       "the potting cupboard",
       {st(Step::Tap), anim(), wait(8), anim(8), wait(3), anim(3), wait(22), anim(22), wait(9),
        anim(9), offer({10})},
       6,
       {{6, 10}}},
      {9, 2, B::Safe, {462, 110, 90, 96}, plum, "the colour safe", locked(12), 2, {{2, 12}}},
      {10,
       2,
       B::Apothecary,
       {220, 226, 136, 166},
       moss,
       "the seed cabinet",
       {wait(5), anim(5), wait(6), anim(6), offer({7, 22}), wait(16), anim(16), offer({17})},
       4,
       {{4, 17}, {3, 7}, {3, 22}}},
      {11, 2, B::Clock, {162, 112, 80, 96}, hex(0x3f6a4a), "the clock", locked(4), 2, {{2, 4}}},
      {12, 2, B::Globe, {256, 108, 80, 100}, hex(0x3a7fb0), "the globe", locked(2), 2, {{2, 2}}},
      {13,
       2,
       B::MusicBox,
       {350, 136, 92, 72},
       hex(0x9e3d2c),
       "the music box",
       locked(5),
       2,
       {{2, 5}}},
      {14,
       2,
       B::Door,
       {566, 106, 70, 286},
       hex(0x3d6b3a),
       "the exit door",
       {wait(21), anim(21), st(Step::Plain)},
       2},
      {15,
       2,
       B::FuseBox,
       {396, 230, 88, 100},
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
       {60, 250, 86, 142},
       verdigris,
       "the tall urn",
       {wait(19), anim(19), st(Step::Clue)},
       2,
       {},
       21},
      {17,
       3,
       B::Chest,
       {160, 290, 150, 102},
       teak,
       "the seed chest",
       {st(Step::Tap), anim(), wait(1), anim(1), st(Step::Tap), anim(), st(Step::Plain)},
       4},
      {18, 3, B::ElectricSafe, {500, 112, 112, 110}, hex(0x35495a), "the glow panel", locked(0), 0},
      {19, 3, B::Bureau, {330, 262, 100, 130}, walnut, "the bureau", locked(16), 2, {{2, 16}}},
      {20,
       3,
       B::Crate,
       {448, 312, 96, 80},
       teak,
       "the nailed crate",
       {wait(10), anim(10), offer({11})},
       2,
       {{2, 11}}},
      {21,
       3,
       B::Toolbox,
       {560, 306, 110, 84},
       hex(0x5a7a3a),
       "the toolbox",
       locked(20),
       2,
       {{2, 20}}},
      // ---- wall "a4": the colour board wall
      {22, 4, B::Hatch, {346, 110, 96, 100}, iron, "the wall hatch", locked(19), 2, {{2, 19}}},
      {23,
       4,
       B::Lamp,
       {470, 190, 150, 116},
       hex(0x3a4a40),
       "the grow lamp",
       {wait(17), anim(17), st(Step::Clue)},
       2,
       {},
       18},
      {24,
       4,
       B::Pipes,
       {190, 262, 180, 130},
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
  // Ten colours as far apart as ten can be, each on its own shape.
  static const std::vector<PuzzleMark> m = {
      {1, hex(0xd0352a), Emblem::Star, "red star"},
      {3, hex(0x2e6fd0), Emblem::Moon, "blue moon"},
      {9, hex(0x7d3cb5), Emblem::Hexagon, "purple hexagon"},
      {11, hex(0xee7d12), Emblem::Sun, "orange sun"},
      {12, hex(0x0f968c), Emblem::Diamond, "teal diamond"},
      {13, hex(0xe2579f), Emblem::Heart, "pink heart"},
      {18, hex(0xd4ae00), Emblem::Bolt, "yellow bolt"},
      {19, hex(0x8a4b1f), Emblem::Square, "brown square"},
      {21, hex(0x262626), Emblem::Crown, "black crown"},
      {22, hex(0x4caf2a), Emblem::Leaf, "green leaf"},
  };
  return m;
}

// A pickup spot: the item lying on a soft halo, 76 x 76 from its top-left corner.
std::string spot_symbol(Library& lib, int k) {
  const std::string name = "L3_Spot" + num(k);
  if (!lib.has(name)) scene_kit::make_pickup_symbol(lib, name, item_pic(k));
  return name;
}

// ---- walls -----------------------------------------------------------------------------------

void glass_wall(Symbol& s, int view) {
  scene_kit::WallPlan plan;
  plan.panels = 4;
  plan.light = view % 2 ? scene_kit::LightSource::Window : scene_kit::LightSource::Skylight;
  plan.light_box = view == 1   ? Rect{300, 30, 160, 60}
                   : view == 3 ? Rect{440, 20, 120, 60}
                               : Rect{220, 0, 260, 40};
  plan.dressing = {{scene_kit::Dressing::Vine, {150, 0, 290, 40}}};
  scene_kit::draw_wall(s, 1, 1, scene_kit::conservatory(), plan);
  dress_wall(s, view);
}

// ---- wall looks and hotspots -----------------------------------------------------------------

bool is_puzzle(const SceneArt& a) {
  return level3::switch_answer(a.n) || level3::turn_answer(a.n) || a.n == 18;
}

// A green tick in a white ring: this object is done.
void done_mark(Symbol& s, int f, Point c) {
  s.shape(f, f, oval({c.x - 13, c.y - 13, 26, 26}, kit::kWhite));
  s.shape(f, f, oval({c.x - 11, c.y - 11, 22, 22}, hex(0x2e9a4e)));
  Shape t = path_shape({{PathOp::Op::Move, {{c.x - 6, c.y}}},
                        {PathOp::Op::Line, {{c.x - 1, c.y + 5}}},
                        {PathOp::Op::Line, {{c.x + 6, c.y - 5}}}});
  t.stroke = {kit::kWhite, 3};
  s.shape(f, f, t);
}

int anims_of(const SceneArt& a) {
  int n = 0;
  for (const StepArt& st : a.steps) n += st.step == Step::Anim;
  return n;
}

// How far open the body stands once `done` of its animations have played and the next is
// `along` of its way.
double open_at(const SceneArt& a, double done) {
  const int stages = std::max(1, anims_of(a));
  switch (a.n) {
    case 5:
    case 16:
      return std::clamp(done - (stages - 1), 0.0, 1.0);  // at the end
    case 10:
      return std::clamp(done - 1, 0.0, 1.0);  // once both its tools hang on it
    case 8:
    case 17:
      return std::clamp(done, 0.0, 1.0);  // with the first
    case 24:
      return 0;  // only the valve's tap opens it
    case 14:
      return 0;  // the door swings open on its wall, not in its close-up
    default:
      return std::clamp(done / stages, 0.0, 1.0);
  }
}

// The items fitted into a body once `done` of its animations have played.
std::vector<int> fitted(const SceneArt& a, int done) {
  std::vector<int> k;
  int seen = 0;
  for (const StepArt& st : a.steps) {
    if (st.step != Step::Anim) continue;
    if (seen++ >= done) break;
    if (st.item && a.n != 16) k.push_back(st.item);
  }
  return k;
}

// How large a turn puzzle's turning part stands on its lock.
double turn_radius(const SceneArt& a, Rect lock) {
  return std::min(lock.w, lock.h) / 2 * (a.n == 11 ? 0.9 : 0.95);
}

// The body of `a` drawn in `r` on frame f: the body, what has been fitted into it, and the
// tag hanging on its lock while it is shut.
void draw_thing(Library& lib, Symbol& s, int f, const SceneArt& a, Rect r, double done, double open,
                double crank = 0, bool tagged = true) {
  const double k = r.w / a.wall.w;
  if (stand_of(a.n) != Stand::Wall) scene_kit::soft_shadow(s, f, f, r);
  s.child(f, f, "", body_symbol(lib, a, open, crank), at(r.x, r.y, k));
  for (int item : fitted(a, static_cast<int>(done))) {
    Point p = fit_point(a, item, r);
    s.child(f, f, "", item_pic(item), at(p.x, p.y, 0.3 * k));
  }
  const BodyParts parts = body_parts(a, r);
  // The clock's hands, where the puzzle's turning hands stand while it is worked.
  if (a.n == 11 && tagged && open <= 0)
    s.child(
        f, f, "", turn_picture(lib, 11),
        at(parts.lock.centre().x, parts.lock.centre().y, turn_radius(a, parts.lock) / kTurnRadius));
  if (tagged && is_puzzle(a) && open <= 0 && parts.lock.w > 0)
    s.child(f, f, "", tag(lib, a.n),
            at(parts.lock.right() - 4 * k, parts.lock.y + 8 * k, 0.4 * std::pow(k, 0.6)));
}

// The garden door: "a1" shut, "a2" swinging open (15 frames), "a3" open rest, "a4" open.
std::string door_symbol(Library& lib, const SceneArt& a) {
  const std::string name = "L3_Door";
  if (lib.has(name)) return name;
  scene_kit::make_door_chain(lib, name, 15, [&](Symbol& s, int f, double t) {
    s.child(f, f, "", body_symbol(lib, a, t), at(0, 0));
    Point key = fit_point(a, 21, {0, 0, a.wall.w * (1 - 0.86 * t), a.wall.h});
    if (t < 0.7) s.child(f, f, "", item_pic(21), at(key.x - 6, key.y, 0.3));
  });
  return name;
}

// The exit door on the wall: "a1" shut, "a2" unlocked with the opening door clip.
std::string door_look(Library& lib, const SceneArt& a) {
  const std::string door = door_symbol(lib, a);
  Symbol& w = lib.define("L3_m14_2", 2);
  w.label(1, "a1").label(2, "a2");
  w.child(1, 1, "", body_symbol(lib, a, 0), at(0, 0));
  w.child(2, 2, "door", door, at(0, 0));
  // A green sign over the door: a leaf and an arrow pointing out to the garden.
  for (int f = 1; f <= 2; ++f) {
    w.shape(f, f, flat({a.wall.w / 2 - 24, 10, 48, 26}, hex(0x2f6a3a), 5));
    w.shape(f, f,
            kit::poly({{a.wall.w / 2 - 14, 18},
                       {a.wall.w / 2 + 4, 18},
                       {a.wall.w / 2 + 4, 13},
                       {a.wall.w / 2 + 16, 23},
                       {a.wall.w / 2 + 4, 33},
                       {a.wall.w / 2 + 4, 28},
                       {a.wall.w / 2 - 14, 28}},
                      kit::kWhite));
  }
  return w.name();
}

std::string wall_look(Library& lib, const SceneArt& a) {
  if (a.n == 14) return door_look(lib, a);
  const std::string name = "L3_m" + num(a.n) + "_2";
  Symbol& s = lib.define(name, a.looks);
  const Rect b{0, 0, a.wall.w, a.wall.h};
  for (int k = 1; k <= a.looks; ++k) {
    s.label(k, "a" + num(k));
    double open = open_at(a, k - 1);
    if (a.n == 24) open = k == 3 ? 1 : 0;
    draw_thing(lib, s, k, a, b, k - 1, open, a.n == 17 && k == 4 ? 0.5 : 0);
    if (k == a.looks) {  // the tick sits on the corner of the thing's face
      const Rect face = body_parts(a, b).face;
      done_mark(s, k, {std::min(face.right(), b.right() - 8), std::max(face.y, b.y + 8)});
    }
    for (const auto& [look, item] : a.pictures) {
      if (look != k) continue;
      const BodyParts parts = body_parts(a, b);
      // The seed tin's door key is a pickup on the wall itself: a spot large enough to tap.
      if (a.n == 3)
        s.child(k, k, "obj" + num(item) + "_0", spot_symbol(lib, item),
                at(b.w / 2 - 30, b.h / 2 - 34, 0.8));
      else
        s.child(k, k, "obj" + num(item) + "_0", item_pic(item),
                at(parts.inside.centre().x + (item == 22  ? 16
                                              : item == 7 ? -16
                                                          : 0),
                   parts.inside.centre().y, 0.55));
    }
  }
  return name;
}

// Where the thing stands large in its close-up: its wall size scaled up to fit above the
// down arrow and clear of the corner buttons, standing on y 362 (the door stands taller).
Rect closeup_rect(const SceneArt& a) {
  // The door is seen close, its lock at eye height, running off the top and the foot.
  if (a.n == 14)
    return {350 - a.wall.w * 1.5, 230 - a.wall.h * 3 * 0.55, a.wall.w * 3, a.wall.h * 3};
  const double maxw = 400, maxh = 282, bottom = 362;
  const double k = std::min(maxw / a.wall.w, maxh / a.wall.h);
  const double w = a.wall.w * k, h = a.wall.h * k;
  return {350 - w / 2, bottom - h, w, h};
}

// Where an item goes in a close-up: the drop area's top-left corner (84 x 84).
Point socket_of(const SceneArt& a, int item, Rect big) {
  Point c = item ? fit_point(a, item, big) : body_parts(a, big).socket;
  c.x = std::clamp(c.x, 150.0, 550.0);
  c.y = std::clamp(c.y, 120.0, 310.0);
  return {c.x - 42, c.y - 42};
}

// The puzzle's controls built into the object's face. `solved` draws them as they stand once
// solved (unnamed copies, for the solving animation) at `alpha`.
void puzzle_controls(Library& lib, Symbol& s, int f, const SceneArt& a, Rect big,
                     bool solved = false, double alpha = 1) {
  const Rect face = body_parts(a, big).face;
  auto put = [&](const std::string& name, const std::string& sym, Transform t, int frame) {
    t.alpha = alpha;
    Placement p;
    p.kind = Placement::Kind::Instance;
    p.first = p.last = f;
    p.name = solved ? "" : name;
    p.symbol = sym;
    p.transform = t;
    p.frame = solved ? frame : 0;
    s.place(p);
  };
  if (const auto* sw = level3::switch_answer(a.n)) {
    const int n = static_cast<int>(sw->targets.size());
    Point size;
    const std::string sym = switch_symbol(lib, a.n, sw->states, &size);
    const double gap = std::clamp((face.w - n * size.x) / (n + 1), 6.0, 30.0);
    const double total = n * size.x + (n - 1) * gap;
    const double y = std::clamp(face.centre().y - size.y / 2, 96.0, 352.0 - size.y);
    // The switches sit in a recess of the face, dark in the body's own colour.
    const Rect recess{face.centre().x - total / 2 - 10, y - 10, total + 20, size.y + 20};
    Shape bed = flat(recess, shade(a.colour, 0.45).with_alpha(alpha), 10);
    bed.stroke = {shade(a.colour, 1.3).with_alpha(alpha), 2};
    s.shape(f, f, bed);
    for (int i = 1; i <= n; ++i)
      put("c" + num(i), sym, at(face.centre().x - total / 2 + (i - 1) * (size.x + gap), y),
          sw->targets[i - 1]);
    if (!solved) s.child(f, f, "emblem", tag(lib, a.n), at(face.x + 4, face.y - 6, 0.7));
    return;
  }
  if (level3::turn_answer(a.n)) {
    const Rect lock = body_parts(a, big).lock;
    Transform rt = at(lock.centre().x, lock.centre().y, turn_radius(a, lock) / kTurnRadius);
    rt.alpha = alpha;
    s.child(f, f, solved ? "" : "RotMc", turn_picture(lib, a.n), rt);
    double d = 0;
    const std::string cw = turn_button(lib, a.n, 1, &d), ccw = turn_button(lib, a.n, 2, &d);
    const double y = std::clamp(lock.centre().y - d / 2 + 30, 110.0, 340.0 - d);
    put("c1", cw, at(std::max(150.0, big.x - d - 12), y), 2);
    put("c2", ccw, at(std::min(550.0 - d + 8, big.right() + 12), y), 2);
    if (!solved) s.child(f, f, "emblem", tag(lib, a.n), at(350, std::max(100.0, big.y - 10), 0.7));
    return;
  }
  if (a.n == 18) {
    for (int b = 1; b <= 3; ++b)
      put("c" + num(b), glow_button(lib, b),
          at(face.centre().x - 122 + (b - 1) * 84, face.centre().y - 38), 2);
    if (!solved) s.child(f, f, "emblem", tag(lib, 18), at(face.x + 10, face.y - 14, 0.7));
  }
}

// r widened about its centre to at least w x h: a finger's target.
Rect at_least(Rect r, double w, double h) {
  const double dx = std::max(0.0, (w - r.w) / 2), dy = std::max(0.0, (h - r.h) / 2);
  return {r.x - dx, r.y - dy, r.w + 2 * dx, r.h + 2 * dy};
}

// The lock of a closed puzzle, tapped to open it (clickmc): the object's own lock plate, cover
// or hatch, lit round its edge, its tag hanging on it.
void lock_opener(Library& lib, Symbol& s, int f, const SceneArt& a, Rect big) {
  Rect r = body_parts(a, big).lock;
  r = at_least(r, 96, 84);
  const std::string name = "L3_Lock" + num(a.n);
  if (!lib.has(name)) {
    Symbol& c = lib.define(name);
    c.shape(1, 1, flat({0, 0, r.w, r.h}, hex(0xffffff, 0.01), 12));
    c.shape(1, 1, stroked(flat({0, 0, r.w, r.h}, hex(0xfff2a8, 0.12), 12), hex(0xfff2a8), 3));
    c.child(1, 1, "", tag(lib, a.n), at(r.w - 10, 16, 0.8));
  }
  s.child(f, f, "clickmc", name, at(r.x, r.y));
}

// A part of the object tapped to work it (clickmc): lit round its edge; the crank's shows the
// way it turns.
void tap_part(Library& lib, Symbol& s, int f, const std::string& name, Rect r, bool turn) {
  if (!lib.has(name)) {
    Symbol& t = lib.define(name);
    t.shape(1, 1, flat({0, 0, r.w, r.h}, hex(0xffffff, 0.01), 14));
    t.shape(1, 1, stroked(flat({0, 0, r.w, r.h}, hex(0xfff2a8, 0.14), 14), hex(0xfff2a8), 3));
    if (turn)
      t.child(1, 1, "", turn_button(lib, 13, 1, nullptr) + "_aa", at(r.w / 2, r.h / 2, 1.3));
  }
  s.child(f, f, "clickmc", name, at(r.x, r.y));
}

Rect tap_rect(const SceneArt& a, size_t i, Rect big) {
  const BodyParts p = body_parts(a, big);
  Rect r;
  switch (a.n) {
    case 4:
      r = p.lock;
      break;  // the palm
    case 8:
      r = p.face;
      break;  // the doors
    case 17:
      r = i == 0 ? Rect{big.x + big.w * 0.3, big.y + big.h * 0.16, big.w * 0.3, big.h * 0.3}
                 // the hasp
                 : Rect{big.x + big.w * 0.8, big.y + big.h * 0.38, big.w * 0.2,
                        big.h * 0.5};  // the crank
      break;
    default:
      r = {big.x + big.w * 0.12, big.y + big.h * 0.2, big.w * 0.28, big.h * 0.52};
      break;  // the valve
  }
  return at_least(r, 90, 80);
}

const std::vector<SceneRow>& rows() {
  static const std::vector<SceneRow> r = level3_scene_rows();
  return r;
}

// The close-up of a scene, laid out from its row by the kit's builder; what is room 3's own
// (the glasshouse backdrop, the body opening stage by stage, the sockets, openers, controls,
// offers and clues) comes in through its hooks. Stage k of the plan is step k of the scene's
// table row.
std::string build_closeup(Library& lib, const SceneArt& a) {
  namespace sk = scene_kit;
  const SceneRow* row = closeup_row(rows(), a.n);
  sk::CloseupPlan plan = row ? closeup_plan(*row, kAnim) : sk::CloseupPlan{};
  // A clue view has no stages of its own: its one label shows the clue.
  if (plan.stages.empty()) {
    sk::PlanStage clue;
    clue.role = sk::StageRole::FinalRest;
    plan.stages.push_back(clue);
  }
  const Rect big = closeup_rect(a);
  const BodyParts parts = body_parts(a, big);
  auto step_of = [&](const sk::PlanStage& st) -> const StepArt& {
    static const StepArt plain;
    const size_t i = static_cast<size_t>(st.label - 1);
    return i < a.steps.size() ? a.steps[i] : plain;
  };
  auto after_puzzle = [&](size_t i) {
    return i > 0 && i <= a.steps.size() && a.steps[i - 1].step == Step::Puzzle;
  };
  // Which step each frame belongs to.
  std::vector<size_t> step_at(static_cast<size_t>(plan.frames()) + 1, 0);
  for (size_t i = 0; i < plan.stages.size(); ++i) {
    const sk::Span sp = plan.span(plan.stages[i].label);
    for (int f = sp.first; f <= sp.last; ++f) step_at[static_cast<size_t>(f)] = i;
  }

  sk::CloseupLook look;
  look.name = "L3_m" + num(a.n) + "_1";
  sk::CloseupHooks hooks;
  hooks.backdrop = [&](Symbol& s, sk::Span f) {
    closeup_backdrop(s, f.first, f.last, stand_of(a.n), closeup_title(a.what));
  };
  hooks.body = [&](Symbol& s, int f, double) {
    const size_t i = step_at[static_cast<size_t>(f)];
    const Step step = i < a.steps.size() ? a.steps[i].step : Step::Plain;
    int done = 0;
    bool tapped = false;  // the valve's tap has opened it
    for (size_t j = 0; j < i && j < a.steps.size(); ++j) {
      done += a.steps[j].step == Step::Anim;
      tapped = tapped || a.steps[j].step == Step::Tap;
    }
    const sk::Span sp = plan.span(plan.stages[i].label);
    const double along = step == Step::Anim ? (f - sp.first + 1.0) / kAnim : 0;
    // A puzzle's lock holds shut through the first part of its solving animation.
    double open = open_at(a, done + (after_puzzle(i) ? std::max(0.0, along * 1.6 - 0.6) : along));
    if (a.n == 24) open = tapped ? 1 : 0;
    const double crank = a.n == 17 && i == 5 ? along : 0;
    draw_thing(lib, s, f, a, big, done, open, crank, step != Step::Puzzle);
    return parts.inside;
  };
  hooks.drop = [&](Symbol& s, const sk::PlanStage& st, sk::Span sp) {
    const int item = step_of(st).item;
    const Point sock = socket_of(a, item, big);
    sk::drop_area(lib, s, sp.first, sp.last, {sock.x, sock.y, 84, 84});
    s.child(sp.first, sp.last, "", item_pic(item), at(sock.x + 42, sock.y + 42, 0.9, 0.35));
  };
  hooks.item_in = [&](Symbol& s, const sk::PlanStage& st, sk::Span sp) {
    // The item goes into its place and stays there.
    const int item = step_of(st).item;
    if (!item) return;
    for (int f = sp.first; f <= sp.last; ++f) {
      const double t = (f - sp.first + 1) / double(kAnim);
      const Point from = socket_of(a, item, big);
      const Point to = fit_point(a, item, big);
      const double k = big.w / a.wall.w, u = std::min(1.0, t * 1.5);
      if (a.n == 16)  // the hammer swings down on the urn
        s.child(f, f, "", item_pic(item), at(to.x + 40, to.y - 60 + 60 * u, 1.2, 1 - t * 0.8));
      else
        s.child(f, f, "", item_pic(item),
                at(from.x + 42 + (to.x - from.x - 42) * u, from.y + 42 + (to.y - from.y - 42) * u,
                   0.9 + (0.3 * k - 0.9) * u));
    }
  };
  hooks.opener = [&](Symbol& s, const sk::PlanStage& st, sk::Span sp) {
    if (st.role == sk::StageRole::Opener) {
      lock_opener(lib, s, sp.first, a, big);
      return;
    }
    const size_t i = static_cast<size_t>(st.label - 1);
    tap_part(lib, s, sp.first, "L3_Tap" + num(a.n) + "_" + num(st.label), tap_rect(a, i, big),
             a.n == 17 && i > 0);
  };
  hooks.controls = [&](Symbol& s, const sk::PlanStage&, sk::Span through) {
    puzzle_controls(lib, s, through.first, a, big);
    // The solved controls stay in view while the lock gives.
    for (int f = through.first + 1; f <= through.last; ++f) {
      const double t = (f - through.first) / double(kAnim);
      puzzle_controls(lib, s, f, a, big, true, std::clamp(2.2 - 2 * t, 0.0, 1.0));
    }
  };
  auto offer_spots = [&](Symbol& s, const std::vector<int>& offers, sk::Span sp) {
    const double n = static_cast<double>(offers.size());
    const Rect in = parts.inside;
    for (size_t j = 0; j < offers.size(); ++j)
      s.child(sp.first, sp.last, "obj" + num(offers[j]) + "_0", spot_symbol(lib, offers[j]),
              at(std::clamp(in.centre().x - (n * 76 + (n - 1) * 30) / 2 + j * 106.0, 150.0, 470.0),
                 std::clamp(in.centre().y - 38, 100.0, 280.0)));
  };
  hooks.extra = [&](Symbol& s, const sk::PlanStage& st, sk::Span sp) {
    const StepArt& step = step_of(st);
    if (step.step == Step::Offer) offer_spots(s, step.offers, sp);
    if (step.step == Step::Clue) {
      Point size;
      std::string card = clue_card(lib, a.clue_of, a.n, &size);
      // The cage's perch sign hangs inside it below its hook, the note fills its frame; every
      // other clue lies over the thing that held it.
      const double k = a.n == 6 ? 0.75 : std::min(1.0, 520 / size.x);
      s.child(sp.first, sp.last, "clue", card, at(350, a.n == 6 ? 296 : a.n == 7 ? 240 : 220, k));
    }
    if (a.n != 17) return;
    if (st.label == 5)  // the chest's second rest keeps the clue once it has been played
      s.child(sp.first, sp.last, "clue", turn_clue(lib, nullptr), at(350, 150, 0.8), false);
    if (st.label == 6)  // its crank plays the clue: the card rises out of its hopper, readable
      for (int f = sp.first; f <= sp.last; ++f) {
        const double t = (f - sp.first + 1) / double(kAnim);
        s.child(f, f, "", turn_clue(lib, nullptr), at(350, 200 + 90 * std::max(0.0, 1 - t * 2)));
      }
  };
  return sk::build_closeup(lib, plan, look, hooks).name();
}

void build_hotspot(Library& lib, Symbol& container, const SceneArt& a) {
  const std::string name = "L3_m" + num(a.n);
  Symbol& h = lib.define(name, 2);
  h.label(1, "a1").label(2, "a2");
  const Rect b{0, 0, a.wall.w, a.wall.h};
  // The whole spot takes the finger, the gaps of an open-framed body included.
  h.shape(1, 1, filled(rect_shape(b), Color{0, 0, 0, 0}));
  if (a.looks > 0)
    h.child(1, 1, "m" + num(a.n) + "_2", wall_look(lib, a));
  else
    draw_thing(lib, h, 1, a, b, 0, 0);
  h.child(2, 2, "m" + num(a.n) + "_1", build_closeup(lib, a), at(-a.wall.x, -a.wall.y));
  container.child(1, 1, "m" + num(a.n), name, at(a.wall.x, a.wall.y));
}

// ---- the fan, the colour board and the wall items -----------------------------------------

// The fan, wired to the glow panel: once the panel is solved the fan turns and the panel's
// screen shows its lit lamps and a tick (drawn over the panel, which stands below it).
void build_fan(Library& lib, Symbol& c) {
  const int spin = 30;
  {
    // The glasshouse's vent fan: a green iron ring, a grille, three broad brass blades.
    Symbol& body = lib.define("L3_FanBody");
    const double r = 78;
    body.shape(1, 1, kit::disc({3, 5}, r, hex(0, 0.25)));
    body.shape(1, 1, kit::disc({0, 0}, r, hex(0x2f5a3a)));
    body.shape(1, 1, kit::disc({0, 0}, r - 10, hex(0xcfe6dc, 0.55)));
    for (int i = 0; i < 3; ++i) {
      Transform t = at(0, 0);
      t.rotation = i * 120.0;
      Shape blade =
          kit::poly({{4, -6}, {30, -26}, {62, -20}, {64, -2}, {34, 12}, {4, 6}}, hex(0xc9a24a));
      blade.stroke = {hex(0x7a5a20), 1.5};
      body.shape(1, 1, blade, t);
    }
    for (double k : {0.35, 0.6, 0.85})
      body.shape(1, 1,
                 stroked(Shape(ellipse_shape({-r * k, -r * k, 2 * r * k, 2 * r * k})),
                         hex(0x2f5a3a, 0.6), 1.5));
    body.shape(1, 1, kit::disc({0, 0}, 12, hex(0x2f5a3a)));
    body.shape(1, 1, kit::disc({0, 0}, 5, hex(0xc9a24a)));
  }
  Symbol& f = lib.define("L3_FanMc", spin + 2);
  f.label(1, "a1").label(2, "a2").label(spin + 2, "a3");
  const Point hub{110, 84}, origin{236, 44};
  for (int fr = 1; fr <= f.frames(); ++fr) {
    Transform t = at(hub.x, hub.y);
    t.rotation = fr >= 2 && fr <= spin + 1 ? (fr - 1) * 40.0 : 0;
    f.child(fr, fr, "", "L3_FanBody", t);
  }
  for (int fr = 2; fr <= spin + 1; ++fr)
    for (int i = 0; i < 3; ++i)
      f.shape(
          fr, fr,
          flat({hub.x + 84 + (fr % 6) * 4.0, hub.y - 30 + i * 26.0, 30, 4}, hex(0xffffff, 0.6), 2));
  // The glow panel's screen, lit from the moment it is solved.
  if (const SceneArt* g = scene(18)) {
    const Rect r{g->wall.x - origin.x, g->wall.y - origin.y, g->wall.w, g->wall.h};
    const Rect screen{r.x + r.w * 0.1, r.y + r.h * 0.08, r.w * 0.8, r.h * 0.26};
    f.shape(2, f.frames(), flat(screen, hex(0x0f3a22), 4));
    for (int b = 1; b <= 3; ++b)
      f.shape(2, f.frames(),
              oval({screen.x + r.w * (0.18 + (b - 1) * 0.22) - 6 + r.w * 0.0,
                    screen.y + screen.h / 2 - 7, 14, 14},
                   glow_colour(b)));
    done_mark(f, 2, {r.right() - 8, r.y + 8});
    for (int fr = 3; fr <= f.frames(); ++fr) done_mark(f, fr, {r.right() - 8, r.y + 8});
  }
  // Turned once, it has dropped the brass lever on its sill.
  f.shape(spin + 2, spin + 2, box({hub.x + 64, hub.y + 118, 104, 12}, hex(0xd9d2c0), 4));
  f.child(spin + 2, spin + 2, "obj18_0", spot_symbol(lib, 18), at(hub.x + 78, hub.y + 42));
  c.child(1, 1, "FanMc", "L3_FanMc", at(origin.x, origin.y));
}

void build_colour_board(Library& lib, Symbol& c) {
  Symbol& b = lib.define("L3_ColourMc", 2);
  const Rect r{0, 0, 220, 150};
  for (int f = 1; f <= 2; ++f) {
    b.shape(f, f, flat({4, 6, r.w, r.h}, Color{0, 0, 0, 0.3}, 10));
    b.shape(f, f, box(r, hex(0x8a5a36), 10));
    b.shape(f, f, flat({12, 12, r.w - 24, r.h - 24}, hex(0x2f3a2a), 6));
  }
  // Dark until the valve's water runs through its three glass tubes.
  for (int i = 0; i < 3; ++i) b.shape(1, 1, oval({50 + i * 46.0, 52, 30, 30}, hex(0x4a5a44)));
  b.shape(1, 2, kit::line({110, 150}, {110, 182}, hex(0xc8c0a8), 6));
  Point size;
  std::string card = clue_card(lib, 9, 0, &size);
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
    std::string card = clue_card(lib, 19, 0, &size);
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

std::string tag(Library& lib, int puzzle) {
  const PuzzleMark& m = mark(puzzle);
  return scene_kit::emblem_tag(lib, m.emblem, m.colour);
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
    // The fan stands over the glow panel it is wired to, so that the panel's lit screen shows.
    if (view == 3) l3::build_fan(lib, container);
  };
  r.item = [](Library& lib, Symbol& picture, int k) { l3::draw_item(lib, picture, k); };
  r.window = [](Library& lib, Symbol& view, int w) { l3::build_window(lib, view, w); };
  r.item_name = item_names_from(level3::item_names());
  r.hotspot_name = [](int n) {
    const l3::SceneArt* a = l3::scene(n);
    return a ? closeup_title(a->what) : std::string();
  };
  return r;
}

}  // namespace tov
