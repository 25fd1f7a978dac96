// SPDX-License-Identifier: MIT
// Room 1's hotspots and close-ups, built from the scene table with the room art kit: each
// hotspot's closed, open and solved looks, its close-up with the labels of its shape (drop area,
// opener, puzzle controls on the object itself, animations, the offered item or the clue), the
// exit door, the lamp on wall "a2" that wakes the dark frame, and the three window views.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "kit/closeup_builder.h"
#include "kit/level_art.h"
#include "rooms/closeup_rows.h"
#include "rooms/room1/Level1.h"
#include "rooms/room1/answers.h"
#include "rooms/room1/art.h"

namespace tov::l1 {

using namespace kit;
namespace sk = scene_kit;

namespace {

const Color kPaper = Color::hex(0xfaf3e6);
const Color kInk = Color::hex(0x2b2118);
const Color kBrass = Color::hex(0xd6b05a);

// Where tappable things may lie in a close-up: clear of the corner buttons, the score and the
// down arrow by 16 units.
// (The side arrows are hidden while a close-up shows.)
const Rect kSafe{24, 84, 652, 262};

std::string num(int n) { return std::to_string(n); }

// The wall shelves of a view, things standing on their top edges.
std::vector<Rect> shelves(int view) {
  switch (view) {
    case 1:
      return {{88, 174, 92, 9},    // under the photo frame
              {316, 178, 196, 9},  // under the clock and the music box
              {410, 296, 98, 9}};  // under the green cabinet
    case 2:
      return {{80, 284, 322, 9},   // under the padlocked box, the writing box and the strongbox
              {256, 166, 82, 8}};  // under the dark frame
    default:
      return {};
  }
}

bool is_puzzle(const SceneArt& a) { return a.form == Form::Opener || a.form == Form::Open; }

Rect draw(Symbol& s, int f, const SceneArt& a, Rect r, double open) {
  return sk::draw_body(s, f, f, a.body, r, a.colour, open, palette());
}

// ---- puzzle controls ---------------------------------------------------------------------------

struct Controls {
  std::vector<int> ids;  // c<i>
  std::string kind;      // "dial", "lever", "order", "key"
  double w = 0, h = 0, gap = 0;
  int columns = 0;
};

Controls controls_of(int n) {
  Controls c;
  if (const auto* d = level1::dial_answer(n)) {
    for (size_t i = 1; i <= d->targets.size(); ++i) c.ids.push_back(static_cast<int>(i));
    if (n == 30)
      c.kind = "lever", c.w = 64, c.h = 104, c.gap = 4;
    else
      c.kind = "dial", c.w = 64, c.h = 88, c.gap = 16;
  } else if (const auto* o = level1::order_answer(n)) {
    c.ids = o->buttons;
    if (n == 23) {
      c.kind = "key", c.w = 62, c.h = 62, c.gap = 12, c.columns = 5;
    } else {
      c.kind = "order";
      Point sz = sk::button_size(n == 32             ? sk::ButtonStyle::Key
                                 : n == 1 || n == 11 ? sk::ButtonStyle::Stud
                                                     : sk::ButtonStyle::Round);
      c.w = sz.x, c.h = sz.y, c.gap = n == 32 ? 10 : 22;
    }
  }
  if (!c.columns) c.columns = std::max(1, static_cast<int>(c.ids.size()));
  return c;
}

Point controls_size(const Controls& c) {
  int rows = (static_cast<int>(c.ids.size()) + c.columns - 1) / c.columns;
  return {c.columns * c.w + (c.columns - 1) * c.gap, rows * c.h + (rows - 1) * c.gap};
}

// The object large enough that its face holds the plate with the controls.
Rect puzzle_rect(const SceneArt& a) {
  Rect big = sk::closeup_box(a.body);
  Point need = controls_size(controls_of(a.n));
  Rect face = sk::body_face(a.body, big);
  // Wider (or taller) where the controls need it, never more than a third again.
  double kx = std::clamp((need.x + 100) / face.w, 1.0, 1.35);
  double ky = std::clamp((need.y + 36) / face.h, 1.0, 1.35);
  Point c = big.centre();
  Rect r{c.x - big.w * kx / 2, c.y - big.h * ky / 2, big.w * kx, big.h * ky};
  r.y = std::min(r.y, 352 - r.h);  // its foot stays above the down arrow
  return r;
}

// The plate on the object's face: the emblem tag at its left, the controls to its right.
Rect plate_rect(const SceneArt& a) {
  Point need = controls_size(controls_of(a.n));
  Rect face = sk::body_face(a.body, puzzle_rect(a));
  double w = need.x + 100, h = std::max(need.y + 36, 84.0);
  Point c = face.centre();
  Rect p{c.x - w / 2, c.y - h / 2, w, h};
  // The number cabinet's lock sits low across its doors, under the brass numbers 1 and 2.
  if (a.body == Body::Bureau) p.y = face.bottom() - h - 4;
  // Inside the part of the close-up a finger may use.
  p.x = std::clamp(p.x, kSafe.x, kSafe.right() - p.w);
  p.y = std::clamp(p.y, kSafe.y, kSafe.bottom() - p.h);
  return p;
}

sk::PlateStyle plate_style(const SceneArt& a) {
  switch (a.body) {
    case Body::Safe:
    case Body::KeypadSafe:
    case Body::Strongbox:
    case Body::Switchboard:
      return sk::PlateStyle::Steel;
    case Body::Clock:
      return sk::PlateStyle::Enamel;
    case Body::Bookshelf:
    case Body::Piano:
      return sk::PlateStyle::Wood;
    default:
      return sk::PlateStyle::Brass;
  }
}

std::string control_symbol(Library& lib, const Controls& c, int n, int id) {
  if (c.kind == "dial") return dial_symbol(lib, n);
  if (c.kind == "lever") return lever_symbol(lib);
  if (c.kind == "key") return key_symbol(lib, id);
  return order_button_symbol(lib, n, id);
}

// Where the puzzle's tag hangs on its plate: from a screw near the plate's top left, the tag
// over the plate's left end, clear of the controls.
Point tag_screw(Rect plate) { return {plate.x + 50, plate.y + 10}; }
double tag_scale(Rect plate) { return std::clamp((plate.h - 14) / 60, 0.8, 1.0); }

// The plate with the row's controls, from `first` (the puzzle view) to `last` (through the
// solving animation, so that the answer the player set stays on screen while the lock gives).
void puzzle_view(Library& lib, Symbol& s, int first, int last, const SceneArt& a,
                 const std::vector<int>& ids) {
  Controls c = controls_of(a.n);
  c.ids = ids;
  Rect p = plate_rect(a);
  if (a.body == Body::Piano) {
    // The keys are the piano's own: a dark key bed edged in the puzzle's colour.
    s.shape(first, last, box({p.x + 3, p.y + 5, p.w, p.h}, Color{0, 0, 0, 0.3}, 8));
    s.shape(first, last,
            vbox(p, Color::hex(0x2e2a33), Color::hex(0x15121a), 8, mark(a.n).colour, 3));
  } else {
    if (a.body == Body::PadlockBox) {
      // The plate is the padlock's body: its shackle stands over it and lifts as it opens.
      for (int f = first; f <= last; ++f) {
        const double lift = f == first ? 0 : 26 * std::min(1.0, (f - first) / 5.0);
        const double l = p.x + p.w * 0.22, r = p.right() - p.w * 0.22, top = p.y - 64 - lift;
        Shape shackle = path_shape({{PathOp::Op::Move, {{l, p.y + 10 - lift}}},
                                    {PathOp::Op::Line, {{l, top + 40}}},
                                    {PathOp::Op::Curve, {{l, top}, {r, top}, {r, top + 40}}},
                                    {PathOp::Op::Line, {{r, p.y + 10}}}});
        s.shape(f, f, stroked(filled(shackle, Fill::none()), Color::hex(0x5c6570), 18));
        s.shape(f, f, stroked(filled(shackle, Fill::none()), Color::hex(0xb9c2cc), 10));
      }
    }
    sk::control_plate(s, first, last, p, plate_style(a), mark(a.n).colour);
  }
  sk::hang_tag(s, first, last, emblem_symbol(lib, a.n), tag_screw(p), tag_scale(p), "emblem");
  Point need = controls_size(c);
  double x0 = p.x + 88, y0 = p.y + (p.h - need.y) / 2;
  for (size_t i = 0; i < c.ids.size(); ++i) {
    int col = static_cast<int>(i) % c.columns, row = static_cast<int>(i) / c.columns;
    place(s, first, last, "c" + num(c.ids[i]), control_symbol(lib, c, a.n, c.ids[i]),
          at(x0 + col * (c.w + c.gap), y0 + row * (c.h + c.gap)));
  }
  // The plate's lamp: dark while the puzzle waits, lit green from the first frame of the solving
  // animation on (the lock has given).
  const Point lamp{p.right() - 14, p.y + 12};
  s.shape(first, first, disc(lamp, 6, Color::hex(0x4a2420)));
  for (int f = first + 1; f <= last; ++f) {
    double k = std::min(1.0, (f - first) / 4.0);
    s.shape(f, f, disc(lamp, 6 + 10 * k, Color::hex(0x7dff9a, 0.35 * k)));
    s.shape(f, f, disc(lamp, 6, Color::hex(0x3fbf5b)));
  }
}

// The opener: the part of the object that holds the puzzle, closed (its lock plate, the keypad's
// cover, the lid's catch, the latch), with the puzzle's tag hanging on it. Tapping it shows the
// controls in its place.
sk::OpenerKind opener_kind(const SceneArt& a) {
  switch (a.body) {
    case Body::KeypadSafe:
      return sk::OpenerKind::Keypad;
    case Body::MusicBox:
    case Body::WritingBox:
    case Body::Piano:
      return sk::OpenerKind::Lid;
    case Body::Switchboard:
    case Body::Apothecary:
      return sk::OpenerKind::Latch;
    case Body::Safe:
    case Body::Strongbox:
      return sk::OpenerKind::Dial;
    default:
      return sk::OpenerKind::LockPlate;
  }
}

Color opener_edge(const SceneArt& a) {
  return opener_kind(a) == sk::OpenerKind::Lid ? darker(a.colour, 0.1) : mark(a.n).colour;
}

// ---- close-ups -------------------------------------------------------------------------------

bool on_floor(const SceneArt& a) { return a.wall.bottom() > 380; }

// What the thing stands on or hangs from, as its close-up shows behind it.
sk::Backdrop backdrop_of(const SceneArt& a) {
  if (!stands(a)) return sk::Backdrop::Wall;
  if (on_floor(a)) return sk::Backdrop::Floor;
  // The workbench wall: what stands on the bench.
  if (a.view == 3 && a.wall.bottom() > 230 && a.wall.bottom() < 250) return sk::Backdrop::Workbench;
  for (const Rect& shelf : shelves(a.view))
    if (std::fabs(a.wall.bottom() - shelf.y) < 10) return sk::Backdrop::Shelf;
  return sk::Backdrop::Table;
}

// The content of a final rest: the offered item lying ready, or the clue card.
void content(Library& lib, Symbol& s, int frame, const SceneArt& a, Rect in) {
  if (a.offers) {
    Point c = in.centre();
    c.x = std::clamp(c.x, kSafe.x + 38, kSafe.right() - 38);
    c.y = std::clamp(c.y, kSafe.y + 38, kSafe.bottom() - 38);
    place(s, frame, frame, "obj" + num(a.offers) + "_0", spot_symbol(lib, a.offers), at(c.x, c.y));
  } else if (a.puzzle) {
    Point size;
    std::string card = clue_symbol(lib, a.puzzle, &size);
    double k = std::min({1.2, std::max(in.w - 8, 340.0) / size.x, 600 / size.x});
    Point c = in.centre();
    double hw = size.x * k / 2, hh = size.y * k / 2;
    c.x = std::clamp(c.x, 20 + hw, 680 - hw);
    c.y = std::clamp(c.y, 84 + hh, 346 - hh);
    if (a.body == Body::Telescope) {
      // What the eyepiece shows: a round view of the night, the clue in it.
      double rad = hw + 24;
      s.shape(frame, frame,
              oval({c.x - rad, c.y - rad * 0.62, 2 * rad, rad * 1.24}, Color::hex(0x0f1a2e)));
      s.shape(frame, frame,
              stroked(filled(ellipse_shape({c.x - rad, c.y - rad * 0.62, 2 * rad, rad * 1.24}),
                             Fill::none()),
                      kBrass, 8));
      for (Point st : {Point{-0.7, -0.3}, Point{0.6, -0.4}, Point{0.75, 0.3}, Point{-0.55, 0.38}})
        s.shape(frame, frame,
                disc({c.x + rad * st.x, c.y + rad * st.y}, 2.5, Color::hex(0xfff6c8)));
    }
    place(s, frame, frame, "clue", card, at(c.x, c.y, k));
  }
}

Rect item_rect(const SceneArt& a) { return sk::closeup_box(a.body); }

const std::vector<SceneRow>& rows() {
  static const std::vector<SceneRow> r = level1_scene_rows();
  return r;
}

// The close-up of a scene, from its row through the kit's builder, in the look of its table row.
std::string build_closeup(Library& lib, const SceneArt& a) {
  const sk::CloseupPlan plan = closeup_plan(*closeup_row(rows(), a.n), kAnim);
  sk::CloseupLook look;
  look.name = "L1_m" + num(a.n) + "_1";
  look.body = a.body;
  look.box = plan.has(sk::StageRole::PuzzleView) ? puzzle_rect(a) : item_rect(a);
  look.colour = a.colour;
  look.palette = &palette();
  look.title = closeup_title(a.what);
  look.backdrop = backdrop_of(a);
  if (plan.has(sk::StageRole::DropArea)) {
    Point sp = sk::body_socket(a.body, look.box);
    sp.x = std::clamp(sp.x, kSafe.x + 42, kSafe.right() - 42);
    sp.y = std::clamp(sp.y, kSafe.y + 42, kSafe.bottom() - 42);
    look.drop_symbol = socket_symbol(lib, a.acting_item);
    look.drop_at = sp;
    look.item_symbol = item_symbol(a.acting_item);
  }
  if (plan.has(sk::StageRole::Opener)) {
    look.opener_box = plate_rect(a);
    look.opener_kind = opener_kind(a);
    look.opener_edge = opener_edge(a);
    look.opener_tag = emblem_symbol(lib, a.n);
  }
  sk::CloseupHooks hooks;
  hooks.controls = [&](Symbol& s, const sk::PlanStage& view, sk::Span f) {
    puzzle_view(lib, s, f.first, f.last, a, view.controls);
  };
  hooks.content = [&](Symbol& s, const sk::PlanStage&, int frame, Rect in) {
    content(lib, s, frame, a, in);
  };
  return sk::build_closeup(lib, plan, look, hooks).name();
}

// ---- the exit door ---------------------------------------------------------------------------

void build_door(Library& lib, Symbol& container, const SceneArt& a) {
  const Rect r = a.wall;
  const Rect leaf{r.x + 8, r.y + 8, r.w - 16, r.h - 8};
  const Color wood = a.colour;
  auto jamb = [&](Symbol& s, int f, int l) {
    s.shape(f, l, box({r.x + 3, r.y + 5, r.w, r.h}, Color{0, 0, 0, 0.25}, 6));
    s.shape(f, l,
            vbox(r, lighter(palette().trim, 0.15), darker(palette().trim, 0.25), 4,
                 darker(palette().trim, 0.5), 2));
    // A little lamp over the door: red while it is locked.
  };
  {
    sk::make_door_chain(lib, "L1_Door", kAnim, [&](Symbol& d, int f, double t) {
      sk::draw_body(d, f, f, Body::Door, leaf, wood, t, palette());
    });
  }
  {
    Symbol& w = lib.define("L1_m13_2", 2);
    w.label(1, "a1").label(2, "a2");
    jamb(w, 1, 2);
    sk::draw_body(w, 1, 1, Body::Door, leaf, wood, 0, palette());
    w.shape(1, 1, disc({r.x + r.w / 2, r.y - 10}, 6, Color::hex(0xc0392b)));
    w.shape(2, 2, disc({r.x + r.w / 2, r.y - 10}, 6, Color::hex(0x3fbf5b)));
    w.child(2, 2, "door", "L1_Door");
  }
  {
    // The lock, large: a brass lock plate on the door; the key goes in and turns.
    const sk::CloseupPlan plan = closeup_plan(*closeup_row(rows(), a.n), kAnim);
    const Rect plate{280, 96, 140, 220};
    const Point kh{350, 236};
    sk::CloseupLook look;
    look.name = "L1_m13_1";
    look.palette = &palette();
    look.title = closeup_title(a.what);
    look.backdrop = backdrop_of(a);
    look.drop_symbol = socket_symbol(lib, 14);
    look.drop_at = kh;
    sk::CloseupHooks hooks;
    hooks.body = [&](Symbol& s, int f, double) {
      sk::draw_body(s, f, f, Body::Door, {190, 30, 320, 480}, wood, 0, palette());
      s.shape(f, f, box({plate.x + 5, plate.y + 8, plate.w, plate.h}, Color{0, 0, 0, 0.3}, 20));
      s.shape(f, f,
              vbox(plate, Color::hex(0xe6c36a), Color::hex(0x9c7424), 20, Color::hex(0x6a4a14), 3));
      for (Point p : {Point{plate.x + 16, plate.y + 16}, Point{plate.right() - 16, plate.y + 16},
                      Point{plate.x + 16, plate.bottom() - 16},
                      Point{plate.right() - 16, plate.bottom() - 16}})
        s.shape(f, f, disc(p, 6, Color::hex(0xb89040)));
      s.shape(f, f, disc({350, 140}, 24, Color::hex(0xf0d27a)));
      if (f > 1) return Rect{};
      // The keyhole, until the key is in it.
      s.shape(f, f, oval({kh.x - 14, kh.y - 30, 28, 28}, Color::hex(0x1b120c)));
      s.shape(f, f,
              poly({{kh.x - 8, kh.y - 8},
                    {kh.x + 8, kh.y - 8},
                    {kh.x + 12, kh.y + 26},
                    {kh.x - 12, kh.y + 26}},
                   Color::hex(0x1b120c)));
      return Rect{};
    };
    auto key = [&](Symbol& s, int f, double turn) {
      Transform t = at(kh.x, kh.y, 1.1);
      t.rotation = -90.0 * turn;
      place(s, f, f, "", item_symbol(14), t);
    };
    hooks.item_in = [&](Symbol& s, const sk::PlanStage&, sk::Span sp) {
      for (int f = sp.first; f <= sp.last; ++f)
        key(s, f, std::min(1.0, (f - sp.first + 1) / double(sp.last - sp.first - 1)));
    };
    hooks.content = [&](Symbol& s, const sk::PlanStage&, int f, Rect) { key(s, f, 1); };
    // The lamp under the lock: red until it is unlocked; then the word, well above the down
    // arrow, so nothing covers it.
    hooks.extra = [&](Symbol& s, const sk::PlanStage& st, sk::Span sp) {
      const bool open = st.role == sk::StageRole::FinalRest;
      for (int f = sp.first; f <= sp.last; ++f)
        s.shape(f, f, disc({350, 294}, 12, open ? Color::hex(0x3fbf5b) : Color::hex(0xc0392b)));
      if (!open) return;
      s.shape(sp.first, sp.last, box({270, 326, 160, 34}, Color{0, 0, 0, 0.55}, 12));
      s.text(sp.first, sp.last, "", "Unlocked", text_style({270, 326, 160, 34}, 20, kPaper));
    };
    sk::build_closeup(lib, plan, look, hooks);
  }
  Symbol& m = lib.define("L1_m13", 2);
  m.label(1, "a1").label(2, "a2");
  m.child(1, 1, "m13_2", "L1_m13_2");
  m.child(2, 2, "m13_1", "L1_m13_1");
  container.child(1, 1, "m13", "L1_m13");
}

// ---- wall clip 34: the lamp that lights the dark frame ------------------------------------------

void build_lamp(Library& lib, Symbol& container) {
  const Rect r{352, 84, 56, 80};
  const Point sock{r.x + r.w / 2, r.y + 44};
  const int a2 = 2, a3 = kAnim + 2, a4 = kAnim + 8;
  Symbol& s = lib.define("L1_m34", a4);
  s.label(1, "a1").label(a2, "a2").label(a3, "a3").label(a4, "a4");
  // The dark frame's rest look is the same before and after the lamp, so the light itself has to
  // show that it woke: a warm halo round the frame (the frame stands above this clip).
  const SceneArt* dark = scene(24);
  auto lamp = [&](int f, double light) {
    if (light > 0) {
      s.shape(f, f,
              oval({sock.x - 170, sock.y - 110, 340, 240}, Color::hex(0xffe08a, 0.28 * light)));
      if (dark) {
        const Rect w = dark->wall;
        s.shape(
            f, f,
            box({w.x - 14, w.y - 14, w.w + 28, w.h + 28}, Color::hex(0xffd45a, 0.3 * light), 14));
        s.shape(f, f,
                box({w.x - 7, w.y - 7, w.w + 14, w.h + 14}, Color::hex(0xffc93a, 0.75 * light), 8));
      }
    }
    // A wall lamp: its bracket, an empty socket until the bulb is in, the shade.
    s.shape(f, f, box({r.x + 22, r.y + 40, 12, 40}, darker(kBrass, 0.2), 3));
    s.shape(f, f, vbox({r.x + 8, r.bottom() - 8, r.w - 16, 8}, kBrass, darker(kBrass, 0.3), 3));
    s.shape(f, f, box({r.x + 24, r.y + 24, 8, 14}, Color::hex(0x9c7424)));
    s.shape(
        f, f,
        filled(
            polygon_shape(
                {{r.x + 12, r.y}, {r.right() - 12, r.y}, {r.right(), r.y + 30}, {r.x, r.y + 30}}),
            Fill::vertical(r.y, r.y + 30, light > 0 ? Color::hex(0xfff4c8) : Color::hex(0x8a6a4a),
                           light > 0 ? Color::hex(0xf2c46b) : Color::hex(0x5e4630))));
  };
  lamp(1, 0);
  place(s, 1, 1, "hitMc", socket_symbol(lib, 20), at(sock.x, sock.y + 14, 0.78));
  for (int i = 1; i <= kAnim; ++i) {
    int f = i + 1;
    lamp(f, 0);
    Transform t = at(sock.x, sock.y + 30 - 16 * i / double(kAnim), 0.55);
    place(s, f, f, "", item_symbol(20), t);
  }
  for (int f = a3; f < a4; ++f) {
    lamp(f, (f - a3) % 2 ? 0.4 : 0.9);  // the bulb flickers before it holds
    place(s, f, f, "", item_symbol(20), at(sock.x, sock.y + 14, 0.55));
  }
  lamp(a4, 1);
  place(s, a4, a4, "", item_symbol(20), at(sock.x, sock.y + 14, 0.55));
  container.child(1, 1, "m34", "L1_m34");
}

}  // namespace

bool stands(const SceneArt& a) {
  switch (a.body) {
    case Body::PhotoFrame:
    case Body::Plaque:
    case Body::Painting:
    case Body::Frame:
    case Body::Sconce:
    case Body::Safe:
    case Body::KeypadSafe:
    case Body::Hatch:
    case Body::Switchboard:
    case Body::Cage:
    case Body::Apothecary:
    case Body::Door:
      return false;
    default:
      return true;
  }
}

// ---- hotspots --------------------------------------------------------------------------------

void build_hotspot(Library& lib, Symbol& container, const SceneArt& a) {
  if (a.form == Form::Door) {
    build_door(lib, container, a);
    return;
  }
  const std::string up = build_closeup(lib, a);
  Symbol& m = lib.define("L1_m" + num(a.n), 3);
  m.label(1, "a1").label(2, "a2").label(3, "a3");
  // The whole object takes the finger, not only its drawn parts (a tripod, a cage's bars).
  for (int f : {1, 3}) m.shape(f, f, box(a.wall, Color{0, 0, 0, 0}));
  // Closed look, with the puzzle's tag hanging at its corner so the player can match its clue.
  draw(m, 1, a, a.wall, 0);
  if (is_puzzle(a)) {
    // The puzzle's tag hangs on the object's lock, where its close-up shows the plate.
    const Rect big = puzzle_rect(a), p = plate_rect(a);
    const double kx = a.wall.w / big.w, ky = a.wall.h / big.h;
    Point screw = tag_screw(p);
    // The number cabinet's lock lies low across its doors; its tag hangs from the seam
    // between them under the brass numbers.
    if (a.body == Body::Bureau) screw = {big.x + big.w / 2, big.y + big.h * 0.72};
    const double k = std::max(0.5, tag_scale(p) * std::min(kx, ky));
    // On the object, big enough to match with its clue across the room.
    const Point on{
        std::clamp(a.wall.x + (screw.x - big.x) * kx, a.wall.x + 16, a.wall.right() - 8),
        std::clamp(a.wall.y + (screw.y - big.y) * ky, a.wall.y + 4, a.wall.bottom() - 60 * k)};
    for (int f : {1, 3}) sk::hang_tag(m, f, f, emblem_symbol(lib, a.n), on, k);
  }
  m.child(2, 2, "m" + num(a.n) + "_1", up);
  // Solved look: open; the offered item's picture lies inside until it is taken.
  if (a.form == Form::View) {
    draw(m, 3, a, a.wall, 0);
  } else {
    Rect in = draw(m, 3, a, a.wall, 1);
    if (a.solved_shows_offer && a.offers) {
      double k = std::min(0.75, std::min(in.w, in.h) * 0.9 / 64);
      place(m, 3, 3, "obj" + num(a.offers) + "_0", item_symbol(a.offers),
            at(in.x + in.w / 2, in.y + in.h / 2, k));
    } else if (a.puzzle) {
      // The clue it gave: the tag of the puzzle it opens, small, inside the opened object.
      double k = std::clamp(std::min(in.w, in.h) / 80, 0.4, 0.7);
      place(m, 3, 3, "", emblem_symbol(lib, a.puzzle), at(in.x + in.w / 2, in.y + in.h / 2, k));
    }
  }
  container.child(1, 1, "m" + num(a.n), m.name());
}

void build_view_extras(Library& lib, Symbol& c, int view) {
  const sk::Palette& p = palette();
  for (const Rect& r : shelves(view)) sk::wall_shelf(c, 1, 1, p, r);
  // Soft shadows under the standing objects and behind the hung ones, on the wall clip itself so
  // that they never take a finger meant for something else.
  for (const SceneArt& a : scenes())
    if (a.view == view && stands(a))
      sk::soft_shadow(c, 1, 1, a.wall, 0.9);
    else if (a.view == view && a.form != Form::Door)
      sk::wall_shadow(c, 1, 1, a.wall, 0.8);  // hung on the wall: it shades the wall behind
  switch (view) {
    case 1:
      sk::draw_dressing(c, 1, 1, p, {sk::Dressing::Stool, {316, 360, 68, 48}});
      break;
    case 2:
      build_lamp(lib, c);
      break;
    case 3:
      // The crowbar lies on the floor, ready to take, clear of the banner strip (x 240..560).
      place(c, 1, 1, "obj23_0", spot_symbol(lib, 23), at(640, 436));
      break;
    default:
      break;
  }
}

sk::WallPlan wall_plan(int view) {
  sk::WallPlan w;
  switch (view) {
    case 1:
      w.light = sk::LightSource::Lamp;
      w.light_box = {228, 16, 64, 56};
      w.panels = 0;
      w.dressing = {{sk::Dressing::Rug, {150, 412, 340, 46}},
                    {sk::Dressing::Plant, {628, 316, 58, 100}}};
      break;
    case 2:
      w.light = sk::LightSource::Window;
      w.light_box = {536, 60, 70, 84};
      w.panels = 1;
      w.dressing = {{sk::Dressing::PictureRail, {34, 70, 632, 7}},
                    {sk::Dressing::Rug, {210, 414, 300, 44}},
                    {sk::Dressing::Plant, {512, 318, 80, 96}}};
      break;
    default:
      w.light = sk::LightSource::Window;
      w.light_box = {252, 30, 120, 110};
      w.panels = 0;
      w.dressing = {{sk::Dressing::Desk, {226, 240, 222, 104}},
                    {sk::Dressing::Shelf, {86, 96, 110, 40}}};
      break;
  }
  return w;
}

// ---- window views ----------------------------------------------------------------------------

void build_window(Library& lib, Symbol& v, int w) {
  auto card = [&](int puzzle, Point at_point, double max_w, int frame) {
    Point size;
    std::string name = clue_symbol(lib, puzzle, &size);
    place(v, frame, frame, "clue", name, at(at_point.x, at_point.y, std::min(1.0, max_w / size.x)));
  };
  switch (w) {
    case 1: {  // the old letter: the keypad code under a crimson bell
      v.label(1, "a1");
      v.shape(1, 1, box({-152, -146, 310, 300}, Color{0, 0, 0, 0.2}, 6));
      v.shape(1, 1,
              vbox({-156, -152, 310, 300}, Color::hex(0xf8efd8), Color::hex(0xe8d9b6), 6,
                   Color::hex(0xa89270), 2));
      v.text(1, 1, "", "Dear guest, the safe answers to",
             text_style({-140, -136, 280, 26}, 16, kInk, Align::Left, false));
      v.text(1, 1, "", "the keys under the bell:",
             text_style({-140, -110, 280, 26}, 16, kInk, Align::Left, false));
      card(23, {0, 10}, 290, 1);
      v.text(1, 1, "", "- the keeper",
             text_style({-20, 100, 150, 26}, 16, kInk, Align::Right, false));
      break;
    }
    case 2: {  // the locket: closed, opening, open with the moon's code inside
      const int last = kAnim + 2;
      v.set_frames(last);
      v.label(1, "a1").label(2, "a2").label(last, "a3");
      Symbol& lid = lib.define("L1_LocketLid");
      lid.shape(
          1, 1,
          stroked(oval({-110, -120, 220, 240}, Color::hex(0xe0b442)), Color::hex(0x9c7424), 5));
      lid.shape(1, 1,
                stroked(filled(ellipse_shape({-80, -90, 160, 180}), Fill::none()),
                        Color::hex(0xb8913e), 3));
      sk::draw_emblem(lid, 1, 1, mark(4).emblem, {0, 0}, 34, mark(4).colour);
      v.shape(1, last, box({-20, -160, 40, 30}, Color::hex(0x9c7424), 8));
      place(v, 1, 1, "clickmc", "L1_LocketLid", at(0, 0));
      v.text(1, 1, "", "Tap the locket to open it",
             text_style({-150, 128, 300, 26}, 16, Color::hex(0x6a4a14), Align::Centre, false));
      for (int i = 1; i <= kAnim; ++i) {
        int f = i + 1;
        double t = i / double(kAnim);
        v.shape(f, f,
                stroked(oval({-150 * t, -120, 220 + 80 * t, 240}, Color::hex(0xf4e6c4)),
                        Color::hex(0x9c7424), 4));
        Transform lt = at(-150 * t, 0);
        lt.scale_x = std::max(0.12, 1 - t);
        place(v, f, f, "", "L1_LocketLid", lt);
      }
      v.shape(last, last,
              stroked(oval({-160, -120, 320, 240}, Color::hex(0xf4e6c4)), Color::hex(0x9c7424), 5));
      Transform lt = at(-162, 0);
      lt.scale_x = 0.12;
      place(v, last, last, "", "L1_LocketLid", lt);
      card(4, {6, 0}, 280, last);
      break;
    }
    case 3: {  // the postcard: the gold hexagon's code
      v.label(1, "a1");
      v.shape(1, 1, box({-160, -106, 330, 220}, Color{0, 0, 0, 0.2}, 6));
      v.shape(1, 1,
              vbox({-165, -112, 330, 220}, Color::hex(0xfdf7e8), Color::hex(0xefe2c4), 6,
                   Color::hex(0xa89270), 2));
      v.shape(1, 1,
              stroked(box({95, -98, 56, 64}, Color::hex(0xc99a1c), 3), Color::hex(0x8a6a14), 2));
      sk::draw_emblem(v, 1, 1, mark(21).emblem, {123, -66}, 18, kPaper);
      v.text(1, 1, "", "Greetings from the coast!",
             text_style({-150, -96, 240, 26}, 16, kInk, Align::Left, false));
      card(21, {-20, 30}, 260, 1);
      break;
    }
    default:
      break;
  }
}

}  // namespace tov::l1
