// SPDX-License-Identifier: MIT
// Room 2's small symbols: digit dials, order buttons, the puzzles' emblem tags, pickup spots,
// the tiles of the tile swap with their goal picture, the wheel of the timed stop with its
// lamps, and the clue cards. Every clue card is drawn from the answers table, so clue and lock
// read the same numbers.
#include <algorithm>
#include <cmath>

#include "rooms/room2/answers.h"
#include "rooms/room2/art.h"

namespace tov::l2 {

namespace {

using scene_kit::Emblem;
using scene_kit::emblem_shape;

const Color kInk = Color::hex(0x1d2630);
const Color kPaper = Color::hex(0xf2f6f8);
const Color kSteel = Color::hex(0x2c3a46);

Color shade(Color c, double k) { return kit::shade(c, k); }

Shape box(Rect r, Color c, double radius = 0) {
  return filled(radius > 0 ? round_rect_shape(r, radius) : rect_shape(r), c);
}
Shape vbox(Rect r, Color top, Color bottom, double radius, Color edge = {}, double w = 0) {
  Shape s = radius > 0 ? round_rect_shape(r, radius) : rect_shape(r);
  s.fill = Fill::vertical(r.y, r.bottom(), top, bottom);
  if (w > 0) s.stroke = {edge, w};
  return s;
}
Shape oval(Rect r, Color c) { return filled(ellipse_shape(r), c); }

Transform at(double x, double y, double scale = 1) {
  Transform t;
  t.x = x, t.y = y, t.scale_x = t.scale_y = scale;
  return t;
}

TextStyle text_style(Rect b, double size, Color c) {
  TextStyle t;
  t.box = b;
  t.size = std::max(size, kit::kMinText);
  t.color = c;
  t.align = Align::Centre;
  t.bold = true;
  return t;
}

void place(Symbol& s, const std::string& name, const std::string& symbol, Transform t,
           int frame = 0) {
  Placement p;
  p.kind = Placement::Kind::Instance;
  p.first = p.last = 1;
  p.name = name, p.symbol = symbol, p.transform = t, p.frame = frame;
  s.place(p);
}

// The pattern that tells tile colour c apart without colour vision, inside r.
void tile_pattern(Symbol& s, int f, int c, Rect r) {
  const Color ink = Color::hex(0xffffff, 0.55);
  switch (c) {
    case 1:  // stripes
      for (double x = r.x + 6; x < r.right() - 4; x += 12)
        s.shape(f, f, box({x, r.y + 6, 5, r.h - 12}, ink, 2));
      break;
    case 2:  // dots
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
          s.shape(f, f, oval({r.x + 9 + i * 17, r.y + 9 + j * 17, 10, 10}, ink));
      break;
    case 3:  // a ring
      s.shape(f, f,
              stroked(filled(ellipse_shape({r.x + 14, r.y + 14, r.w - 28, r.h - 28}), Fill::none()),
                      ink, 7));
      break;
    default:  // a cross
      s.shape(f, f, box({r.x + r.w / 2 - 5, r.y + 8, 10, r.h - 16}, ink, 2));
      s.shape(f, f, box({r.x + 8, r.y + r.h / 2 - 5, r.w - 16, 10}, ink, 2));
      break;
  }
}

// A symbol of the wheel: its emblem in its colour on a light disc, radius r around c.
void wheel_mark(Symbol& s, int f, int l, int sym, Point c, double r) {
  s.shape(f, l, stroked(oval({c.x - r, c.y - r, 2 * r, 2 * r}, kPaper), wheel_colour(sym), 3));
  s.shape(f, l,
          emblem_shape(wheel_emblem(sym), {c.x - r * 0.65, c.y - r * 0.65, r * 1.3, r * 1.3},
                       wheel_colour(sym)));
}

// Clue pieces: digits (frame f shows f) or order glyphs (frame b shows button b's look).
std::string digit_piece(Library& lib, int puzzle, int frames) {
  std::string name = "L2_Digit" + std::to_string(puzzle);
  if (lib.has(name)) return name;
  Color c = mark(puzzle).colour;
  Symbol& s = lib.define(name, frames);
  for (int f = 1; f <= frames; ++f) {
    s.shape(f, f, vbox({-21, -28, 42, 56}, shade(c, 1.7), shade(c, 1.45), 8, shade(c, 0.8), 2));
    s.text(f, f, "", std::to_string(f), text_style({-21, -28, 42, 56}, f > 9 ? 24 : 32, kInk));
  }
  return name;
}

std::string glyph_piece(Library& lib, int buttons) {
  std::string name = "L2_Glyph" + std::to_string(buttons);
  if (lib.has(name)) return name;
  Symbol& s = lib.define(name, buttons);
  for (int b = 1; b <= buttons; ++b) {
    s.shape(b, b, stroked(oval({-23, -23, 46, 46}, kPaper), order_colour(b), 3));
    scene_kit::draw_glyph(s, b, b, order_glyph(b), {0, 0}, 15, order_colour(b));
  }
  return name;
}

std::string symbol_piece(Library& lib) {
  const std::string name = "L2_SymbolPiece";
  if (lib.has(name)) return name;
  Symbol& s = lib.define(name, 4);
  for (int k = 1; k <= 4; ++k) wheel_mark(s, k, k, k, {0, 0}, 22);
  return name;
}

}  // namespace

std::string item_symbol(int k) { return "L2_Item" + std::to_string(k); }

std::string emblem_symbol(Library& lib, int puzzle) {
  std::string name = "L2_Emblem" + std::to_string(puzzle);
  if (lib.has(name)) return name;
  const PuzzleMark& m = mark(puzzle);
  Symbol& s = lib.define(name);
  // A flat card tag with a punched hole at its top, not a button.
  s.shape(1, 1, box({-24, -26, 52, 56}, Color{0, 0, 0, 0.25}, 6));
  s.shape(1, 1, box({-26, -28, 52, 56}, kPaper, 6));
  s.shape(1, 1, stroked(box({-26, -28, 52, 56}, Color{0, 0, 0, 0}, 6), m.colour, 3));
  s.shape(1, 1, oval({-4, -24, 8, 8}, kSteel));
  scene_kit::draw_emblem(s, 1, 1, m.emblem, {0, 4}, 16, m.colour);
  return name;
}

std::string dial_symbol(Library& lib, int puzzle, int frames) {
  std::string name = "L2_Dial" + std::to_string(puzzle);
  if (lib.has(name)) return name;
  Color c = mark(puzzle).colour;
  Symbol& s = lib.define(name, frames);
  if (puzzle == 18) {
    // The switch desk's rotary switches: a black knob whose pointer turns to its position,
    // the position's number in a window above.
    for (int f = 1; f <= frames; ++f) {
      s.shape(f, f, box({2, 5, 64, 88}, Color{0, 0, 0, 0.25}, 10));
      s.shape(f, f, vbox({0, 0, 64, 88}, Color::hex(0x4a5866), kSteel, 10, c, 3));
      s.shape(f, f, vbox({12, 6, 40, 30}, Color::hex(0xf4f8fa), Color::hex(0xc9d5dd), 5));
      s.text(f, f, "", std::to_string(f), text_style({12, 6, 40, 30}, 22, kInk));
      for (int k = 0; k < frames; ++k) {
        const double a = (-225 + 270.0 * k / (frames - 1)) * M_PI / 180;
        s.shape(f, f,
                oval({32 + 24 * std::cos(a) - 2, 62 + 24 * std::sin(a) - 2, 4, 4},
                     k == f - 1 ? shade(c, 1.3) : Color::hex(0x9aa8b4)));
      }
      s.shape(f, f, oval({13, 43, 38, 38}, Color::hex(0x1c2329)));
      const double a = (-225 + 270.0 * (f - 1) / (frames - 1)) * M_PI / 180;
      Shape ptr =
          path_shape({{PathOp::Op::Move, {{32, 62}}},
                      {PathOp::Op::Line, {{32 + 16 * std::cos(a), 62 + 16 * std::sin(a)}}}});
      ptr.stroke = {kPaper, 4};
      s.shape(f, f, ptr);
    }
    return name;
  }
  // The drum's collar is of the lock's own metal: brass on a brass plate, black bakelite in
  // the fuse box, steel elsewhere.
  Color top = Color::hex(0x4a5866), bottom = kSteel;
  if (puzzle == 8 || puzzle == 13 || puzzle == 26 || puzzle == 27)
    top = Color::hex(0xb08d3c), bottom = Color::hex(0x6b5220);
  else if (puzzle == 17)
    top = Color::hex(0x3a3a3a), bottom = Color::hex(0x141414);
  for (int f = 1; f <= frames; ++f) {
    s.shape(f, f, box({2, 5, 64, 88}, Color{0, 0, 0, 0.3}, 10));
    s.shape(f, f, vbox({0, 0, 64, 88}, top, bottom, 10, c, 3));
    s.shape(f, f, vbox({8, 16, 48, 58}, Color::hex(0xf4f8fa), Color::hex(0xc9d5dd), 6));
    s.text(f, f, "", std::to_string(f), text_style({8, 16, 48, 58}, f > 9 ? 30 : 38, kInk));
    s.shape(f, f, emblem_shape(mark(puzzle).emblem, {25, 2, 14, 12}, shade(c, 1.3)));
    // Small ticks below the window count the dial's turns.
    s.shape(f, f, box({10, 78, 44.0 * f / frames, 4}, shade(c, 1.3), 2));
  }
  return name;
}

std::string order_button_symbol(Library& lib, int b) {
  std::string name = "L2_OrderBtn" + std::to_string(b);
  if (!lib.has(name)) scene_kit::make_symbol_button(lib, name, order_glyph(b), order_colour(b));
  return name;
}

std::string keypad_key_symbol(Library& lib, int b) {
  std::string name = "L2_KeypadKey" + std::to_string(b);
  if (lib.has(name)) return name;
  // A square key of the safe's keypad: a steel collar round a cap in the button's colour with
  // its symbol in white; pressed, it sinks and its rim lights.
  Symbol& s = lib.define(name, 2);
  const Color c = order_colour(b);
  for (int f = 1; f <= 2; ++f) {
    const double dy = f == 2 ? 4 : 0;
    s.shape(f, f, box({2, 6, 64, 64}, Color{0, 0, 0, 0.3}, 10));
    s.shape(f, f, vbox({0, 0, 64, 64}, Color::hex(0xdfe6ea), Color::hex(0x8d9ba6), 10));
    Shape cap = ellipse_shape({7, 7 + dy / 2, 50, 50});
    cap.fill = Fill::vertical(7, 57, shade(c, 1.2), shade(c, 0.8));
    s.shape(f, f, cap);
    scene_kit::draw_glyph(s, f, f, order_glyph(b), {32, 31 + dy / 2}, 16,
                          f == 2 ? Color::hex(0xfff2a8) : Color::hex(0xffffff));
    if (f == 2)
      s.shape(f, f,
              stroked(filled(round_rect_shape({3, 3, 58, 58}, 9), Fill::none()),
                      Color::hex(0xfff2a8), 3));
  }
  return name;
}

std::string socket_symbol(Library& lib, int item) {
  std::string name = "L2_Socket" + std::to_string(item);
  if (lib.has(name)) return name;
  Symbol& s = lib.define(name);
  s.shape(1, 1, oval({-4, -4, 92, 92}, Color::hex(0xdff3ff, 0.3)));
  s.shape(1, 1,
          stroked(filled(ellipse_shape({0, 0, 84, 84}), Color::hex(0x101820, 0.5)),
                  Color::hex(0xbfe3ff), 3));
  s.shape(
      1, 1,
      stroked(filled(ellipse_shape({7, 7, 70, 70}), Fill::none()), Color::hex(0xbfe3ff, 0.6), 1.5));
  // The ghost of the item that goes here.
  Transform ghost = at(42, 42, 0.8);
  ghost.alpha = 0.45;
  place(s, "", item_symbol(item), ghost);
  return name;
}

std::string spot_symbol(Library& lib, int item) {
  std::string name = "L2_Spot" + std::to_string(item);
  if (lib.has(name)) return name;
  Symbol& s = lib.define(name);
  s.shape(1, 1, oval({-38, -38, 76, 76}, Color::hex(0xe6f6ff, 0.4)));
  s.shape(1, 1, oval({-30, 22, 60, 12}, Color{0, 0, 0, 0.25}));
  place(s, "", item_symbol(item), at(0, 0, 0.95));
  return name;
}

std::string tile_symbol(Library& lib) {
  const std::string name = "L2_Tile";
  if (lib.has(name)) return name;
  Symbol& s = lib.define(name, level2::kTileColours);
  for (int c = 1; c <= level2::kTileColours; ++c) {
    Rect r{0, 0, 64, 64};
    s.shape(c, c, box({2, 4, 64, 64}, Color{0, 0, 0, 0.3}, 8));
    s.shape(c, c,
            vbox(r, shade(tile_colour(c), 1.25), shade(tile_colour(c), 0.85), 8,
                 shade(tile_colour(c), 0.55), 2));
    tile_pattern(s, c, c, r);
  }
  return name;
}

std::string goal_symbol(Library& lib) {
  const std::string name = "L2_Goal";
  if (lib.has(name)) return name;
  // One small tile per colour, as the goal's pieces g1..g16 stand on their colour's frame.
  const std::string piece = "L2_GoalTile";
  if (!lib.has(piece)) {
    Symbol& p = lib.define(piece, level2::kTileColours);
    for (int c = 1; c <= level2::kTileColours; ++c) {
      Rect r{0, 0, 64, 64};
      p.shape(c, c, vbox(r, shade(tile_colour(c), 1.2), shade(tile_colour(c), 0.9), 6));
      tile_pattern(p, c, c, r);
    }
  }
  Symbol& s = lib.define(name);
  const double step = 26, size = 4 * step + 6 + 16;
  s.shape(1, 1, box({-size / 2 + 3, -size / 2 + 5, size, size + 28}, Color{0, 0, 0, 0.25}, 10));
  s.shape(1, 1,
          vbox({-size / 2, -size / 2, size, size + 28}, kPaper, Color::hex(0xd8e2ea), 10,
               mark(6).colour, 3));
  s.text(1, 1, "", "Goal", text_style({-size / 2, size / 2 - 4, size, 28}, 16, kInk));
  for (int i = 1; i <= level2::kTiles; ++i) {
    const int r = (i - 1) / 4, c = (i - 1) % 4;
    const double x = -size / 2 + 8 + c * step + (c >= 2 ? 6 : 0);
    const double y = -size / 2 + 8 + r * step + (r >= 2 ? 6 : 0);
    place(s, "g" + std::to_string(i), piece, at(x, y, 24.0 / 64), level2::kTileGoal[i]);
  }
  return name;
}

std::string lamp_symbol(Library& lib, int sym) {
  std::string name = "L2_Lamp" + std::to_string(sym);
  if (lib.has(name)) return name;
  Symbol& s = lib.define(name, 2);
  const Color c = wheel_colour(sym);
  for (int f = 1; f <= 2; ++f) {
    const bool lit = f == 2;
    if (lit) s.shape(f, f, oval({-8, -8, 76, 76}, c.with_alpha(0.35)));
    s.shape(f, f,
            stroked(oval({0, 0, 60, 60}, lit ? shade(c, 1.5) : Color::hex(0x2a3138)),
                    lit ? c : Color::hex(0x55606a), 3));
    s.shape(f, f,
            emblem_shape(wheel_emblem(sym), {15, 15, 30, 30},
                         lit ? shade(c, 0.7) : Color::hex(0x59656f)));
  }
  return name;
}

namespace {

// The wheel: turning by itself over its frames, or (`still` a frame) stopped on that frame.
std::string make_wheel(Library& lib, const std::string& name, int still) {
  if (lib.has(name)) return name;
  const int frames = still ? 1 : level2::kWheelFrames;
  const double R = 130;
  // The pointer, pointing along +x from the hub; the wheel turns it frame by frame.
  const std::string pointer = "L2_WheelPointer";
  if (!lib.has(pointer)) {
    Symbol& p = lib.define(pointer);
    p.shape(1, 1,
            stroked(filled(polygon_shape({{-18, -9}, {R + 6, 0}, {-18, 9}}), Color::hex(0xfff4d0)),
                    kInk, 2));
    p.shape(1, 1, oval({-9, -9, 18, 18}, kInk));
  }
  Symbol& s = lib.define(name, frames, /*autoplay*/ !still);
  auto angle = [](double f) { return -M_PI / 2 + (f - 1) * 2 * M_PI / level2::kWheelFrames; };
  s.shape(1, frames, oval({-R - 10, -R - 6, 2 * R + 20, 2 * R + 20}, Color{0, 0, 0, 0.3}));
  s.shape(1, frames,
          stroked(oval({-R - 8, -R - 8, 2 * R + 16, 2 * R + 16}, kSteel), Color::hex(0x7d8c99), 3));
  // The frame windows as sectors: each symbol drawn in the middle of its own window, grey misses
  // between, so the pointer stands over a symbol exactly while a stop would light it.
  for (const level2::WheelWindow& w : level2::wheel_windows()) {
    std::vector<Point> pts = {{0, 0}};
    const int steps = 16;
    for (int i = 0; i <= steps; ++i) {
      double a = angle(w.first + (w.last + 1.0 - w.first) * i / steps);
      pts.push_back({R * std::cos(a), R * std::sin(a)});
    }
    Color c = w.symbol ? shade(wheel_colour(w.symbol), 1.35) : Color::hex(0x5b6670);
    s.shape(1, frames, stroked(filled(polygon_shape(pts), c), kSteel, 2));
  }
  for (const level2::WheelWindow& w : level2::wheel_windows()) {
    if (!w.symbol) continue;
    const std::string mark_name = "L2_WheelMark" + std::to_string(w.symbol);
    if (!lib.has(mark_name)) wheel_mark(lib.define(mark_name), 1, 1, w.symbol, {0, 0}, 24);
    const double a = angle((w.first + w.last + 1.0) / 2);
    s.child(1, frames, "s" + std::to_string(w.symbol), mark_name,
            at(R * 0.66 * std::cos(a), R * 0.66 * std::sin(a)));
  }
  s.shape(1, frames, oval({-22, -22, 44, 44}, Color::hex(0xc9d3da)));
  for (int f = 1; f <= frames; ++f) {
    Transform t;
    t.rotation = angle((still ? still : f) + 0.5) * 180 / M_PI;
    s.child(f, f, "pointer", pointer, t);
  }
  return name;
}

}  // namespace

std::string wheel_symbol(Library& lib) { return make_wheel(lib, "L2_Wheel", 0); }

std::string wheel_still_symbol(Library& lib) {
  // Stopped in the middle of the last symbol's window.
  const level2::WheelWindow w = level2::symbol_window(level2::kSymbolOrder.back());
  return make_wheel(lib, "L2_WheelStill", (w.first + w.last) / 2);
}

std::string clue_symbol(Library& lib, int puzzle) {
  std::string name = "L2_Clue" + std::to_string(puzzle);
  if (lib.has(name)) return name;
  std::vector<int> values;
  std::string piece;
  if (const auto* d = level2::dial_answer(puzzle)) {
    values = d->targets;
    piece = digit_piece(lib, puzzle, level2::dial_frames(*d));
  } else if (const auto* o = level2::order_answer(puzzle)) {
    values = o->order;
    piece = glyph_piece(lib, static_cast<int>(o->buttons.size()));
  } else if (puzzle == 33) {
    values.assign(level2::kSymbolOrder.begin(), level2::kSymbolOrder.end());
    piece = symbol_piece(lib);
  }
  const int per_row = 6;
  const int n = static_cast<int>(values.size());
  const int rows = (n + per_row - 1) / per_row, cols = std::min(n, per_row);
  const double pw = 48, gap = 8;
  const double w = 84 + cols * (pw + gap) + 8, h = 40 + rows * 64;
  const PuzzleMark& m = mark(puzzle);
  Symbol& s = lib.define(name);
  s.shape(1, 1, box({-w / 2 + 3, -h / 2 + 5, w, h}, Color{0, 0, 0, 0.28}, 12));
  s.shape(1, 1, vbox({-w / 2, -h / 2, w, h}, kPaper, Color::hex(0xd9e4ec), 12, m.colour, 4));
  s.shape(1, 1, box({-w / 2 + 70, -h / 2 + 10, 2, h - 20}, shade(m.colour, 1.4)));
  place(s, "emblem", emblem_symbol(lib, puzzle), at(-w / 2 + 36, 0));
  for (int i = 0; i < n; ++i) {
    const int r = i / per_row, c = i % per_row;
    const double cx = -w / 2 + 84 + c * (pw + gap) + pw / 2;
    const double cy = -h / 2 + 20 + 32 + r * 64;
    place(s, "k" + std::to_string(i + 1), piece, at(cx, cy), values[i]);
  }
  return name;
}

}  // namespace tov::l2
