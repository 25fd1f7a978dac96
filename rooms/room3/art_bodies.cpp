// SPDX-License-Identifier: MIT
// Room 3's own furniture: every hotspot of the conservatory drawn as itself, in its own box
// (0, 0, w, h) at the size it has on its wall; the close-up places the same drawing larger. Each
// body takes how far open it stands (0 closed .. 1 open) and tells where its parts are: the lock
// that opens it, the face its controls sit on, the place an item goes and what its inside shows.
#include <algorithm>
#include <cmath>

#include "kit/art_kit.h"
#include "rooms/room3/art.h"

namespace tov::l3 {

namespace {

using kit::shade;

Color hex(uint32_t c, double a = 1) { return Color::hex(c, a); }

const Color kBrass = hex(0xd0a546), kCopper = hex(0xc06a3a), kIron = hex(0x4a5258),
            kGlass = hex(0xcfeef0, 0.55), kDark = hex(0x1e2a22), kCream = hex(0xefe6cc),
            kLeaf = hex(0x4f9a3a), kLeafDark = hex(0x2f6a2a), kSoil = hex(0x4a3222),
            kStone = hex(0xb9b2a0), kWhite = hex(0xffffff);

// Draws in fractions of the body's box.
struct Pen {
  Symbol& s;
  double W, H;
  Rect R(double x, double y, double w, double h) const { return {x * W, y * H, w * W, h * H}; }
  Point P(double x, double y) const { return {x * W, y * H}; }
  void flat(double x, double y, double w, double h, Color c, double r = 0) {
    s.shape(1, 1, kit::box(R(x, y, w, h), c, r));
  }
  void body(double x, double y, double w, double h, Color c, double r = 0) {
    s.shape(1, 1,
            kit::gradient_box(R(x, y, w, h), r, shade(c, 1.2), shade(c, 0.82), shade(c, 0.5), 1.5));
  }
  void ell(double x, double y, double w, double h, Color c) {
    s.shape(1, 1, kit::oval(R(x, y, w, h), c));
  }
  void ring(double x, double y, double w, double h, Color c, double lw) {
    s.shape(1, 1, stroked(Shape(ellipse_shape(R(x, y, w, h))), c, lw));
  }
  void disc(double x, double y, double r, Color c) { s.shape(1, 1, kit::disc(P(x, y), r, c)); }
  void line(double x1, double y1, double x2, double y2, Color c, double w) {
    s.shape(1, 1, kit::line(P(x1, y1), P(x2, y2), c, w));
  }
  void poly(std::vector<Point> f, Color c, bool edge = true) {
    for (Point& p : f) p = P(p.x, p.y);
    Shape sh = kit::poly(std::move(f), c);
    if (edge) sh.stroke = {shade(c, 0.5), 1.5};
    s.shape(1, 1, sh);
  }
  // A leaf from (x, y) of length len (in units of W), at deg degrees.
  void leaf(double x, double y, double len, double deg, Color c) {
    const double a = deg * M_PI / 180, cs = std::cos(a), sn = std::sin(a), L = len * W;
    const Point o = P(x, y);
    auto at = [&](double u, double v) {
      return Point{o.x + u * cs - v * sn, o.y + u * sn + v * cs};
    };
    Shape sh = kit::poly({at(0, 0), at(L * 0.3, -L * 0.2), at(L * 0.75, -L * 0.16), at(L, 0),
                          at(L * 0.75, L * 0.16), at(L * 0.3, L * 0.2)},
                         c);
    sh.stroke = {shade(c, 0.6), 1};
    s.shape(1, 1, sh);
  }
  void screw(double x, double y) {
    disc(x, y, 2.5, hex(0xd8d2c0));
    line(x - 0.012, y, x + 0.012, y, hex(0x5a5040), 1);
  }
};

// ---- the potting wall ----------------------------------------------------------------------

// The heating panel: an enamel box on the glass frame, a thermometer on top, a louvred cover
// hinged on the left with its brass lock plate on the right; inside, the lever slots.
void heating_panel(Pen& p, Color c, double open) {
  p.flat(0.45, 0, 0.1, 0.16, kCopper, 2);  // the pipe it hangs from
  p.body(0, 0.1, 1, 0.84, c, 8);
  p.flat(0.06, 0.2, 0.88, 0.66, kDark, 4);
  for (int i = 0; i < 6; ++i) p.flat(0.13 + i * 0.13, 0.36, 0.06, 0.34, hex(0x0d1410), 2);
  const double w = 0.88 * (1 - 0.85 * open);
  p.body(0.06, 0.2, w, 0.66, shade(c, 1.1), 4);
  for (int i = 0; i < 5; ++i)
    p.line(0.1, 0.27 + i * 0.1, 0.06 + w - 0.04, 0.27 + i * 0.1, shade(c, 0.7), 2);
  if (open < 0.5) {
    p.body(0.06 + w - 0.3, 0.38, 0.24, 0.3, kBrass, 6);
    p.disc(0.06 + w - 0.18, 0.5, 4, kDark);
    p.flat(0.06 + w - 0.185, 0.5, 0.012, 0.08, kDark);
  }
  // The thermometer.
  p.body(0.08, 0.0, 0.3, 0.08, kCream, 3);
  p.flat(0.1, 0.03, 0.2, 0.02, hex(0xc0392b), 1);
  p.flat(0.2, 0.94, 0.08, 0.06, kCopper);
  p.flat(0.72, 0.94, 0.08, 0.06, kCopper);
}

// The brass plaque: an oval on two screws, a fern engraved on it.
void plaque(Pen& p, Color c, double) {
  p.line(0.5, 0, 0.3, 0.16, kIron, 2);
  p.line(0.5, 0, 0.7, 0.16, kIron, 2);
  p.disc(0.5, 0.02, 3, kIron);
  p.ell(0.02, 0.14, 0.96, 0.84, shade(c, 0.7));
  p.ell(0.06, 0.18, 0.88, 0.76, c);
  p.ring(0.12, 0.24, 0.76, 0.64, shade(c, 0.7), 1.5);
  p.line(0.5, 0.8, 0.5, 0.34, shade(c, 0.55), 2);
  for (int i = 0; i < 4; ++i) {
    p.line(0.5, 0.74 - i * 0.1, 0.34 + i * 0.03, 0.66 - i * 0.1, shade(c, 0.55), 1.5);
    p.line(0.5, 0.74 - i * 0.1, 0.66 - i * 0.03, 0.66 - i * 0.1, shade(c, 0.55), 1.5);
  }
  p.screw(0.16, 0.56);
  p.screw(0.84, 0.56);
}

// The seed tin: a painted tin with a lid that lifts, a seed-packet picture on its front and a
// round combination plate on the right.
void seed_tin(Pen& p, Color c, double open) {
  p.body(0, 0.3, 1, 0.7, c, 5);
  p.flat(0, 0.88, 1, 0.04, shade(c, 0.65));
  p.body(0.08, 0.42, 0.4, 0.42, kCream, 3);  // the picture: a packet with a flower on it
  p.flat(0.12, 0.46, 0.32, 0.1, hex(0xd07a3a));
  p.disc(0.28, 0.7, 6, hex(0xe0b030));
  for (int i = 0; i < 5; ++i) p.leaf(0.28, 0.7, 0.07, i * 72, hex(0xd0452f));
  p.disc(0.28, 0.7, 3, hex(0x6a3a1a));
  p.body(0.56, 0.42, 0.36, 0.44, shade(c, 0.8), 8);  // the combination plate
  p.ring(0.62, 0.48, 0.24, 0.32, kBrass, 3);
  if (open <= 0) {
    p.body(-0.03, 0.16, 1.06, 0.18, shade(c, 1.1), 5);
    p.body(0.4, 0.06, 0.2, 0.1, kIron, 3);  // the handle
  } else {
    p.flat(0.03, 0.3, 0.94, 0.08, kDark);
    const double lift = 0.28 * open;
    p.poly({{-0.03, 0.3 - lift * 0.3},
            {1.03, 0.3 - lift * 0.3},
            {0.96, 0.12 - lift},
            {0.04, 0.12 - lift}},
           shade(c, 1.15));
  }
}

// The clay pot with a palm: the palm lifts out of the soil as it opens.
void clay_pot(Pen& p, Color c, double open) {
  // Lifted, the palm leans on the pot's rim, its root ball out of the soil.
  const double up = 0.16 * open, lean = -40 * open;
  for (int i = 0; i < 7; ++i)
    p.leaf(0.5 + 0.2 * open, 0.5 - up, 0.5, -160 + i * 23 + lean, i % 2 ? kLeaf : kLeafDark);
  p.line(0.5 + 0.2 * open, 0.52 - up, 0.5 + 0.1 * open, 0.66 - up, hex(0x6a4a2a), 4);
  if (open > 0)
    p.ell(0.5 + 0.1 * open - 0.16, 0.56 - up, 0.32, 0.14, hex(0x5a3a22));  // the root ball
  p.poly({{0.12, 0.64}, {0.88, 0.64}, {0.76, 1}, {0.24, 1}}, c);
  p.body(0.06, 0.6, 0.88, 0.1, shade(c, 1.1), 3);
  p.ell(0.14, 0.6, 0.72, 0.06, kSoil);
  p.line(0.22, 0.82, 0.78, 0.82, shade(c, 0.7), 2);
}

// The potting bench: a slatted top on four legs, a back board with a twine peg, a tap and a lamp
// socket, and a drawer that slides out at the end.
void potting_bench(Pen& p, Color c, double open) {
  p.body(0.02, 0, 0.96, 0.34, shade(c, 0.9), 3);  // the back board
  p.body(0.08, 0.08, 0.05, 0.16, kIron, 2);       // the twine peg
  p.flat(0.43, 0.06, 0.14, 0.06, kCopper, 2);     // the tap
  p.flat(0.48, 0.1, 0.04, 0.14, kCopper, 1);
  p.body(0.8, 0.04, 0.1, 0.12, kBrass, 4);  // the lamp socket
  p.flat(0.83, 0.16, 0.04, 0.06, kIron);
  p.body(0, 0.34, 1, 0.1, c, 3);
  for (int i = 1; i < 8; ++i) p.line(i * 0.125, 0.35, i * 0.125, 0.43, shade(c, 0.6), 1);
  p.body(0.05, 0.44, 0.06, 0.56, shade(c, 0.8));
  p.body(0.89, 0.44, 0.06, 0.56, shade(c, 0.8));
  p.body(0.08, 0.84, 0.84, 0.05, shade(c, 0.85));
  // Pots stacked on the low shelf.
  p.poly({{0.16, 0.7}, {0.3, 0.7}, {0.28, 0.84}, {0.18, 0.84}}, hex(0xb8643a));
  p.poly({{0.66, 0.72}, {0.78, 0.72}, {0.76, 0.84}, {0.68, 0.84}}, hex(0xb8643a));
  const double out = 0.12 * open;
  p.body(0.34 - out * 0.5, 0.44, 0.32 + out, 0.16 + out * 0.6, shade(c, 1.05), 2);
  p.flat(0.46, 0.5 + out * 0.3, 0.08, 0.03, kBrass, 1);
}

// The hanging cage: an iron arm, a bell-shaped cage on its hook, a bird on its perch and a
// little door with a lock.
void hanging_cage(Pen& p, Color c, double open) {
  p.line(0, 0.04, 0.5, 0.04, kIron, 3);
  p.line(0, 0.14, 0.26, 0.04, kIron, 2);
  p.line(0.5, 0.04, 0.5, 0.14, kIron, 2);
  p.ring(0.44, 0.1, 0.12, 0.08, c, 2.5);
  p.poly({{0.5, 0.18}, {0.9, 0.5}, {0.9, 0.9}, {0.1, 0.9}, {0.1, 0.5}}, hex(0x000000, 0.0), false);
  p.s.shape(
      1, 1,
      stroked(path_shape({kit::mv(p.W * 0.1, p.H * 0.9), kit::ln(p.W * 0.1, p.H * 0.5),
                          kit::cv(p.W * 0.1, p.H * 0.2, p.W * 0.9, p.H * 0.2, p.W * 0.9, p.H * 0.5),
                          kit::ln(p.W * 0.9, p.H * 0.9)}),
              c, 3));
  for (int i = 1; i < 8; ++i) {
    const double x = 0.1 + i * 0.1, top = 0.5 - 0.22 * std::sin(M_PI * i / 8);
    p.line(x, top, x, 0.9, shade(c, 0.85), 1.5);
  }
  p.line(0.1, 0.62, 0.9, 0.62, c, 2);
  p.line(0.3, 0.74, 0.7, 0.74, hex(0x6a4a2a), 3);  // the perch and its bird
  p.ell(0.38, 0.6, 0.2, 0.14, hex(0xe8c040));
  p.disc(0.58, 0.62, 4, hex(0xe8c040));
  p.poly({{0.62, 0.61}, {0.67, 0.63}, {0.62, 0.64}}, hex(0xe07020));
  p.body(0.04, 0.9, 0.92, 0.08, shade(c, 0.85), 3);
  // The door at the front, hinged on its left.
  const double w = 0.26 * (1 - 0.8 * open);
  p.s.shape(1, 1, stroked(kit::box(p.R(0.64, 0.66, w, 0.24), hex(0, 0)), shade(c, 1.1), 2.5));
  if (open < 0.5) p.body(0.66 + w - 0.1, 0.74, 0.1, 0.08, kBrass, 2);
}

// ---- the seed wall -------------------------------------------------------------------------

// The framed note: a thin dark frame, a cream note pinned in it.
void framed_note(Pen& p, Color c, double) {
  p.line(0.5, 0, 0.18, 0.2, kIron, 1.5);
  p.line(0.5, 0, 0.82, 0.2, kIron, 1.5);
  p.body(0, 0.16, 1, 0.84, c, 3);
  p.flat(0.12, 0.26, 0.76, 0.64, kCream, 2);
  for (int i = 0; i < 4; ++i)
    p.line(0.2, 0.38 + i * 0.12, 0.8 - (i % 2) * 0.16, 0.38 + i * 0.12, hex(0x8a7a5a), 1.5);
}

// The potting cupboard: two slatted doors on a plinth; behind them a little pump: a cog axle, a
// keyhole, a spout and a handle socket; at its foot a drawer.
void potting_cupboard(Pen& p, Color c, double open) {
  p.body(0, 0, 1, 0.06, shade(c, 1.1), 3);
  p.body(0.03, 0.06, 0.94, 0.9, c, 3);
  p.flat(0.1, 0.1, 0.8, 0.58, kDark, 3);
  // The pump inside.
  p.body(0.34, 0.16, 0.32, 0.46, hex(0x5f7f6f), 6);
  p.ring(0.14, 0.16, 0.18, 0.16, kBrass, 2);  // cog axle
  p.disc(0.23, 0.24, 3, kBrass);
  p.body(0.44, 0.22, 0.12, 0.1, kBrass, 4);  // keyhole
  p.flat(0.49, 0.25, 0.02, 0.05, kDark);
  p.flat(0.66, 0.22, 0.2, 0.05, kCopper, 2);  // spout
  p.body(0.7, 0.42, 0.14, 0.14, kIron, 3);    // handle socket
  p.line(0.5, 0.62, 0.5, 0.68, kCopper, 4);
  // The doors swing open from the middle, out past the cupboard's sides.
  const double w = 0.4 * (1 - 0.7 * open);
  for (int side = 0; side < 2; ++side) {
    const double x = side ? 0.9 - w + 0.16 * open : 0.1 - 0.16 * open;
    p.body(x, 0.1, w, 0.58, shade(c, 1.08), 2);
    for (int i = 1; i < 4; ++i)
      p.line(x + w * 0.1, 0.1 + i * 0.145, x + w * 0.9, 0.1 + i * 0.145, shade(c, 0.7), 1.5);
    p.flat(side ? x + 0.02 : x + w - 0.05, 0.36, 0.03, 0.08, kBrass, 1);
  }
  p.body(0.12, 0.72, 0.76, 0.18, shade(c, 0.95), 2);  // the drawer
  p.flat(0.44, 0.79, 0.12, 0.04, kBrass, 1);
}

// The colour vault: a cast-iron box with a round top on claw feet; three colour windows on its
// door, the lock ring in its middle.
void colour_vault(Pen& p, Color c, double open) {
  p.s.shape(1, 1,
            kit::gradient_box(p.R(0.04, 0.02, 0.92, 0.88), p.W * 0.3, shade(c, 1.2), shade(c, 0.8),
                              shade(c, 0.5), 1.5));
  p.flat(0.1, 0.2, 0.8, 0.64, kDark, 6);
  p.body(0.1 + 0.8 * open * 0.8, 0.2, 0.8 * (1 - open * 0.8), 0.64, shade(c, 1.1), 6);
  if (open < 0.5) {
    for (int i = 0; i < 3; ++i) p.body(0.2 + i * 0.22, 0.3, 0.16, 0.14, kCream, 3);
    p.ring(0.36, 0.52, 0.28, 0.24, kBrass, 3);
    p.line(0.5, 0.56, 0.5, 0.72, kBrass, 3);
  }
  p.body(0.06, 0.88, 0.18, 0.1, kIron, 4);  // claw feet
  p.body(0.76, 0.88, 0.18, 0.1, kIron, 4);
  for (int i = 0; i < 5; ++i) p.disc(0.2 + i * 0.15, 0.1, 2.5, kBrass);
}

// The seed cabinet: pigeonholes of seed bags above, a tool rack on its side, a door below.
void seed_cabinet(Pen& p, Color c, double open) {
  p.body(0, 0, 1, 0.08, shade(c, 1.15), 2);
  p.body(0.04, 0.08, 0.92, 0.92, c, 2);
  static const uint32_t bags[] = {0xe8d8a8, 0xd0a070, 0xe0c080, 0xc8b088, 0xe8d0a0, 0xd8b890};
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 3; ++k) {
      const double x = 0.1 + k * 0.28, y = 0.12 + r * 0.2;
      p.flat(x, y, 0.24, 0.17, kDark, 2);
      p.poly(
          {{x + 0.03, y + 0.17}, {x + 0.05, y + 0.05}, {x + 0.19, y + 0.05}, {x + 0.21, y + 0.17}},
          hex(bags[r * 3 + k]));
      p.disc(x + 0.12, y + 0.11, 3.5, hex(r ? 0x7f9a2a : 0xd9559a));
    }
  // The rack hooks along its foot shelf (the trowel and the can hang here).
  p.flat(0.08, 0.54, 0.84, 0.04, shade(c, 0.7));
  p.flat(0.22, 0.58, 0.03, 0.06, kIron);
  p.flat(0.72, 0.58, 0.03, 0.06, kIron);
  const double w = 0.84 * (1 - 0.85 * open);
  p.flat(0.08, 0.68, 0.84, 0.28, kDark, 2);
  // Behind the door a little drawer, its ring pull missing.
  p.body(0.3, 0.8, 0.4, 0.14, shade(c, 0.9), 2);
  p.ring(0.46, 0.84, 0.08, 0.07, kCopper, 2);
  p.body(0.08, 0.68, w, 0.28, shade(c, 1.05), 2);
  p.flat(0.08 + w - 0.1, 0.8, 0.04, 0.06, kCopper, 1);
}

// The weather clock: a round face in a green iron case on a little base, two winding knobs.
void weather_clock(Pen& p, Color c, double open) {
  p.body(0.1, 0.82, 0.8, 0.18, shade(c, 0.85), 4);
  p.ell(0, 0, 1, 0.86, c);
  p.ell(0.1, 0.08, 0.8, 0.7, kCream);
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    p.line(0.5 + 0.34 * std::cos(a), 0.43 + 0.3 * std::sin(a), 0.5 + 0.3 * std::cos(a),
           0.43 + 0.26 * std::sin(a), kDark, i % 3 ? 1.5 : 3);
  }
  // Solved, the face swings aside on its hinge and shows the space behind.
  if (open > 0)
    p.ell(0.1 + 0.2 * open, 0.08 + 0.1 * open, 0.8 - 0.4 * open, 0.7 - 0.2 * open, kDark);
  p.body(0.02, 0.82, 0.12, 0.1, kBrass, 4);
  p.body(0.86, 0.82, 0.12, 0.1, kBrass, 4);
}

// The globe: a sphere of sea and land in a brass meridian on a turned wooden stand.
void globe(Pen& p, Color c, double open) {
  p.body(0.2, 0.9, 0.6, 0.1, hex(0x6f4a2a), 4);
  p.flat(0.46, 0.72, 0.08, 0.2, hex(0x6f4a2a));
  p.ell(0.1, 0.02, 0.8, 0.74, c);
  p.poly({{0.3, 0.2}, {0.48, 0.16}, {0.5, 0.34}, {0.36, 0.44}, {0.26, 0.34}}, hex(0x8fb85a));
  p.poly({{0.56, 0.42}, {0.72, 0.36}, {0.74, 0.56}, {0.6, 0.64}}, hex(0xc8a860));
  p.ring(0.04, -0.02, 0.92, 0.82, kBrass, 3);
  if (open > 0) p.ell(0.3, 0.2, 0.4 * open, 0.36 * open, kDark);  // its hatch open
}

// The music box: a low inlaid box with a turntable and a wooden flower on top, a crank on its
// side.
void music_box(Pen& p, Color c, double open) {
  p.body(0.06, 0.4, 0.88, 0.6, c, 4);
  p.flat(0.14, 0.52, 0.72, 0.3, shade(c, 0.75), 3);
  p.ring(0.18, 0.56, 0.64, 0.22, kBrass, 1.5);
  p.ell(0.12, 0.26, 0.76, 0.22, shade(c, 1.2));  // the turntable
  p.ell(0.18, 0.28, 0.64, 0.16, kBrass);
  for (int i = 0; i < 5; ++i) p.leaf(0.5, 0.2, 0.16, -180 + i * 45, hex(0xd9559a));
  p.disc(0.5, 0.2, 4, hex(0xe8c040));
  p.line(0.94, 0.64, 1.0, 0.64, kIron, 3);  // the crank
  p.line(1.0, 0.64, 1.0, 0.8, kIron, 3);
  if (open > 0) {  // its drawer slides out of the front
    p.flat(0.28, 0.62, 0.44, 0.12, kDark, 2);
    p.body(0.26, 0.66, 0.48, 0.3 * open, shade(c, 1.15), 3);
  }
}

// The fuse box: a grey box on the wall with a window on its ceramic fuses and a lever slot at
// its side; the front swings open when the lever is pulled.
void fuse_box(Pen& p, Color c, double open) {
  p.flat(0.1, 0.92, 0.1, 0.08, kIron);
  p.body(0, 0, 0.84, 0.92, c, 6);
  p.flat(0.08, 0.08, 0.68, 0.76, kDark, 4);
  const double w = 0.68 * (1 - 0.8 * open);
  p.body(0.08, 0.08, w, 0.76, shade(c, 1.12), 4);
  if (open < 0.5) {
    p.flat(0.16, 0.16, 0.52, 0.22, hex(0x9fc6c8), 3);
    for (int i = 0; i < 3; ++i) p.body(0.22 + i * 0.16, 0.2, 0.1, 0.14, kCream, 2);
    p.poly({{0.42, 0.48}, {0.54, 0.7}, {0.3, 0.7}}, hex(0xf2c21a));
  }
  p.body(0.84, 0.3, 0.16, 0.4, kIron, 4);  // the lever slot
  p.flat(0.9, 0.36, 0.04, 0.28, kDark, 1);
}

// ---- the fan wall --------------------------------------------------------------------------

// The stone urn on its pedestal; broken, its pieces lie round the pedestal.
void stone_urn(Pen& p, Color c, double open) {
  p.body(0.3, 0.86, 0.4, 0.14, shade(kStone, 0.85), 3);
  p.poly({{0.4, 0.62}, {0.6, 0.62}, {0.56, 0.86}, {0.44, 0.86}}, kStone);
  if (open >= 1) {
    p.poly({{0.2, 0.62}, {0.8, 0.62}, {0.7, 0.5}, {0.56, 0.58}, {0.44, 0.48}, {0.3, 0.56}}, c);
    p.poly({{0.0, 0.94}, {0.16, 0.88}, {0.22, 0.98}}, c);
    p.poly({{0.78, 0.98}, {0.9, 0.86}, {1.0, 0.96}}, c);
    return;
  }
  p.poly({{0.04, 0.16}, {0.96, 0.16}, {0.82, 0.56}, {0.6, 0.64}, {0.4, 0.64}, {0.18, 0.56}}, c);
  p.body(0, 0.1, 1, 0.08, shade(c, 1.12), 3);
  p.line(0.1, 0.3, 0.9, 0.3, shade(c, 0.7), 1.5);
  for (int i = 0; i < 5; ++i) p.leaf(0.1 + i * 0.2, 0.14, 0.14, -60 - i * 15, kLeaf);
  for (int i = 0; i < 3; ++i) p.leaf(0.8, 0.2 + i * 0.12, 0.16, 110 - i * 10, kLeafDark);
}

// The seed chest: a plank chest with a hopper lid and an iron crank on its right side.
void seed_chest(Pen& p, Color c, double open, double crank) {
  p.body(0, 0.34, 0.86, 0.66, c, 3);
  for (int i = 1; i < 4; ++i)
    p.line(0.02, 0.34 + i * 0.16, 0.84, 0.34 + i * 0.16, shade(c, 0.65), 1.5);
  p.flat(0.06, 0.34, 0.04, 0.66, kIron);
  p.flat(0.76, 0.34, 0.04, 0.66, kIron);
  // The crank: a wheel boss on the side and its handle, turned by `crank` (turns).
  p.disc(0.9, 0.62, 8, kIron);
  const double a = crank * 2 * M_PI - M_PI / 2;
  const double hx = 0.9 + 0.09 * std::cos(a), hy = 0.62 + 0.16 * std::sin(a);
  p.line(0.9, 0.62, hx, hy, kIron, 4);
  p.body(hx - 0.03, hy - 0.02, 0.06, 0.1, hex(0x8a5a36), 3);
  if (open <= 0) {
    p.body(-0.02, 0.2, 0.9, 0.16, shade(c, 1.12), 4);
    p.body(0.36, 0.3, 0.14, 0.14, kBrass, 3);  // the hasp
  } else {
    // The lid leans back against its hinges: its underside shows over the open hopper.
    p.poly({{0.02, 0.34}, {0.84, 0.34}, {0.78, 0.34 - 0.3 * open}, {0.08, 0.34 - 0.3 * open}},
           shade(c, 0.8));
    p.line(0.12, 0.34 - 0.15 * open, 0.74, 0.34 - 0.15 * open, shade(c, 0.6), 1.5);
    p.flat(0.02, 0.3, 0.82, 0.08, kDark, 2);
    p.flat(0.0, 0.34, 0.86, 0.03, shade(c, 1.15));
  }
}

// The glow panel: a propagator's dark control box with a screen and three lamps on legs.
// Its lamps light one after the other as it opens (the sequence accepted), and stay lit.
void glow_panel(Pen& p, Color c, double open) {
  p.body(0, 0, 1, 0.88, c, 8);
  p.flat(0.1, 0.08, 0.8, 0.26, hex(0x0c1a14), 4);
  for (int i = 0; i < 3; ++i) {
    const bool lit = open > i / 3.0;
    if (lit) p.disc(0.28 + i * 0.22, 0.21, 9, hex(0x7dff9a, 0.35));
    p.disc(0.28 + i * 0.22, 0.21, 5, lit ? hex(0x5dff8a) : hex(0x2a4a3a));
  }
  p.body(0.08, 0.44, 0.84, 0.36, shade(c, 0.75), 6);
  p.flat(0.1, 0.88, 0.06, 0.12, kIron);
  p.flat(0.84, 0.88, 0.06, 0.12, kIron);
  p.line(1, 0.5, 1.06, 0.5, hex(0x1c1c1c), 3);  // its cable
}

// The bureau: a slant-front seed bureau: three brass sliders on its fall front, drawers below.
void seed_bureau(Pen& p, Color c, double open) {
  p.body(0.02, 0.4, 0.96, 0.56, c, 3);
  p.body(0.1, 0.96, 0.1, 0.04, shade(c, 0.6));
  p.body(0.8, 0.96, 0.1, 0.04, shade(c, 0.6));
  for (int i = 0; i < 2; ++i) {
    p.body(0.08, 0.5 + i * 0.22, 0.84, 0.18, shade(c, 1.06), 2);
    p.flat(0.44, 0.57 + i * 0.22, 0.12, 0.04, kBrass, 1);
  }
  if (open <= 0) {
    p.poly({{0.02, 0.4}, {0.98, 0.4}, {0.9, 0.06}, {0.1, 0.06}}, shade(c, 1.15));
    for (int i = 0; i < 3; ++i) {
      p.flat(0.24 + i * 0.22, 0.14, 0.06, 0.22, kDark, 2);
      p.body(0.22 + i * 0.22, 0.2 + (i % 2) * 0.06, 0.1, 0.06, kBrass, 2);
    }
  } else {
    p.flat(0.1, 0.1, 0.8, 0.3, kDark, 2);
    for (int i = 0; i < 4; ++i) p.flat(0.14 + i * 0.19, 0.14, 0.15, 0.1, shade(c, 0.9), 1);
    p.body(0.02, 0.4, 0.96, 0.06 + 0.06 * open, shade(c, 1.15), 2);
  }
}

// The fruit crate: open-slatted boards with straw in the gaps and nails in its top slat.
void fruit_crate(Pen& p, Color c, double open) {
  p.flat(0.04, 0.18, 0.92, 0.8, hex(0xd8b860), 2);  // straw
  for (int i = 0; i < 4; ++i) p.body(0.02, 0.22 + i * 0.2, 0.96, 0.14, c, 2);
  p.body(0, 0.16, 0.08, 0.84, shade(c, 0.8));
  p.body(0.92, 0.16, 0.08, 0.84, shade(c, 0.8));
  p.disc(0.5, 0.6, 9, hex(0xc0392b, 0.85));  // a painted apple
  p.leaf(0.5, 0.5, 0.1, -60, kLeaf);
  if (open <= 0) {
    p.body(-0.02, 0.06, 1.04, 0.14, shade(c, 1.1), 2);
    for (double x : {0.06, 0.3, 0.7, 0.94}) p.disc(x, 0.13, 2.5, hex(0x9aa0a4));
  } else {
    p.flat(0.04, 0.14, 0.92, 0.06, kDark);
    p.poly({{0.0, 0.06}, {1.0, -0.04}, {1.02, 0.06}, {0.02, 0.16}}, shade(c, 1.1));
  }
}

// The garden tool trunk: a wooden tote with a bar handle, fork and trowel handles standing in
// it, three thumbwheels on a brass lock at its front.
void tool_trunk(Pen& p, Color c, double open) {
  p.line(0.06, 0.08, 0.06, 0.34, kIron, 3);
  p.line(0.94, 0.08, 0.94, 0.34, kIron, 3);
  p.line(0.06, 0.08, 0.94, 0.08, hex(0x8a5a36), 6);
  p.flat(0.2, 0.0 - 0.1 * open, 0.06, 0.34, hex(0xa06a3a), 2);
  p.flat(0.72, 0.04 - 0.1 * open, 0.06, 0.3, hex(0x6a8a4a), 2);
  p.body(0, 0.3, 1, 0.7, c, 4);
  p.line(0.02, 0.64, 0.98, 0.64, shade(c, 0.65), 2);
  const double w = 0.44, x = 0.28;
  p.body(x, 0.42 + 0.4 * open, w, 0.3, kBrass, 4);
  if (open < 0.5)
    for (int i = 0; i < 3; ++i) p.flat(x + 0.05 + i * 0.13, 0.47, 0.08, 0.2, kDark, 2);
}

// ---- the colour board wall -----------------------------------------------------------------

// The vent hatch: an iron hatch with louvres, four bolts and a round dial lock on its side.
void vent_hatch(Pen& p, Color c, double open) {
  p.body(0, 0, 1, 1, shade(c, 0.8), 4);
  p.flat(0.06, 0.06, 0.88, 0.88, kDark, 3);
  const double w = 0.88 * (1 - 0.8 * open);
  p.body(0.06, 0.06, w, 0.88, c, 3);
  for (int i = 0; i < 6; ++i) p.flat(0.12, 0.14 + i * 0.1, w - 0.12, 0.05, shade(c, 0.6), 2);
  if (open < 0.5) {
    p.body(0.56, 0.74, 0.34, 0.18, kBrass, 6);
    for (int i = 0; i < 3; ++i) p.disc(0.62 + i * 0.11, 0.83, 4, kDark);
  }
  for (Point b : {Point{0.04, 0.04}, Point{0.96, 0.04}, Point{0.04, 0.96}, Point{0.96, 0.96}})
    p.disc(b.x, b.y, 3, hex(0xb0b4b8));
}

// The grow lamp: a long reflector hood on an adjustable arm, over a tray of seedlings; a fuse
// holder on its arm. Lit, it throws a pink light on the seedlings.
void grow_lamp(Pen& p, Color c, double open) {
  p.body(0.86, 0.1, 0.08, 0.9, kIron, 2);  // the stand
  p.body(0.8, 0.92, 0.2, 0.08, kIron, 2);
  p.line(0.9, 0.14, 0.46, 0.14, kIron, 4);
  p.body(0.66, 0.08, 0.14, 0.14, kBrass, 4);  // the fuse holder
  p.flat(0.7, 0.11, 0.06, 0.08, kDark, 2);
  if (open > 0)
    p.poly({{0.06, 0.28}, {0.82, 0.28}, {0.9, 0.84}, {-0.02, 0.84}}, hex(0xf070c0, 0.3 * open),
           false);
  p.poly({{0.02, 0.3}, {0.86, 0.3}, {0.8, 0.16}, {0.08, 0.16}}, c);
  p.flat(0.08, 0.28, 0.72, 0.04, open > 0 ? hex(0xff9ad8) : hex(0x7a6a80), 2);
  p.body(0.0, 0.84, 0.84, 0.16, hex(0x3a2a1a), 3);  // the tray and its seedlings
  for (int i = 0; i < 6; ++i) {
    p.line(0.08 + i * 0.14, 0.84, 0.08 + i * 0.14, 0.74, kLeaf, 2);
    p.leaf(0.08 + i * 0.14, 0.75, 0.08, -150, kLeaf);
    p.leaf(0.08 + i * 0.14, 0.75, 0.08, -30, kLeaf);
  }
}

// The sprinkler valve: a water pipe rising from the floor, a red valve wheel, a socket for the
// hose fitting, and the sprinkler arm along the top.
void sprinkler_valve(Pen& p, Color c, double open) {
  p.body(0.0, 0.4, 1.0, 0.12, c, 6);
  p.body(0.22, 0.0, 0.08, 0.46, c, 3);
  p.body(0.62, 0.46, 0.08, 0.54, c, 3);
  p.body(0.18, 0.36, 0.16, 0.2, shade(c, 0.8), 3);
  p.body(0.58, 0.36, 0.16, 0.2, shade(c, 0.8), 3);
  // The seed feeder on the pipe: a glass funnel the tin of seeds sits in, so that the
  // sprinkler sows as it waters.
  p.flat(0.85, 0.46, 0.04, 0.06, kIron);
  p.poly({{0.78, 0.24}, {0.96, 0.24}, {0.89, 0.46}, {0.85, 0.46}}, hex(0xcfeef0, 0.8));
  p.flat(0.77, 0.22, 0.2, 0.04, kIron, 2);
  p.flat(0.22, 0.0, 0.5, 0.04, c, 2);  // up into the sprinkler arm
  for (int i = 0; i < 4; ++i) p.disc(0.3 + i * 0.12, 0.04, 3, kIron);
  // The wheel, a quarter turn round once opened, and the water spraying from the arm.
  const Point o = p.P(0.26, 0.46);
  const double r = p.W * 0.13;
  p.s.shape(
      1, 1,
      stroked(Shape(ellipse_shape({o.x - r, o.y - r, 2 * r, 2 * r})), hex(0xc0392b), r * 0.22));
  for (int i = 0; i < 4; ++i) {
    const double a = (open * 0.5 + i * 0.5 + 0.25) * M_PI;
    p.s.shape(
        1, 1,
        kit::line(o, {o.x + r * std::cos(a), o.y + r * std::sin(a)}, hex(0xc0392b), r * 0.16));
  }
  p.s.shape(1, 1, kit::disc(o, r * 0.24, hex(0x8a2a1a)));
  if (open > 0)
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 3; ++j)
        p.disc(0.3 + i * 0.12 + (j - 1) * 0.02, 0.1 + j * 0.06, 2.5, hex(0x7ec8f0));
}

// The glazed garden door: green frame, six panes with the garden behind, handle and lock plate.
void garden_door(Pen& p, Color c, double open) {
  // The garden behind it: sky, a hedge, a path.
  p.flat(0, 0, 1, 1, hex(0xbfe4f0));
  p.flat(0, 0.5, 1, 0.5, hex(0x6aa84a));
  p.poly({{0.3, 1}, {0.7, 1}, {0.56, 0.5}, {0.44, 0.5}}, hex(0xd8c8a0), false);
  p.flat(0, 0.42, 1, 0.1, hex(0x3f7a3a));
  p.flat(0, 0.96, 1, 0.04, hex(0x3a2a1a));
  // The door swings in on its left hinge: it narrows as it turns.
  const double w = 1 - 0.86 * open;
  p.body(0, 0, w, 1, c, 2);
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 2; ++k)
      p.flat(0.1 * w + k * 0.42 * w, 0.05 + r * 0.19, 0.38 * w, 0.16, kGlass, 1);
  p.body(0.08 * w, 0.64, 0.84 * w, 0.3, shade(c, 0.9), 2);
  if (w > 0.3) {
    p.body(w - 0.24, 0.5, 0.14, 0.1, kBrass, 3);  // the lock plate and its handle
    p.disc(w - 0.17, 0.57, 2.5, kDark);
    p.flat(w - 0.26, 0.515, 0.1, 0.02, kBrass, 1);
  }
}

struct Geometry {
  Rect lock, face, inside;  // fractions of the body's box
  Point socket;
};

Geometry geometry(int n) {
  switch (n) {
    case 1:
      return {{0.5, 0.34, 0.44, 0.4}, {0.06, 0.2, 0.88, 0.66}, {0.1, 0.24, 0.8, 0.58}, {0.5, 0.5}};
    case 2:
      return {{}, {0.1, 0.2, 0.8, 0.7}, {0.1, 0.2, 0.8, 0.7}, {0.5, 0.5}};
    case 3:
      return {{0.54, 0.4, 0.4, 0.48}, {0.04, 0.36, 0.92, 0.58}, {0.1, 0.3, 0.8, 0.4}, {0.74, 0.64}};
    case 4:
      return {{0.2, 0.1, 0.6, 0.5}, {0.2, 0.1, 0.6, 0.5}, {0.2, 0.3, 0.6, 0.4}, {0.5, 0.62}};
    case 5:
      return {{}, {0.3, 0.44, 0.4, 0.3}, {0.3, 0.5, 0.4, 0.3}, {0.5, 0.2}};
    case 6:
      return {{0.6, 0.62, 0.34, 0.3}, {0.2, 0.3, 0.6, 0.5}, {0.2, 0.3, 0.6, 0.5}, {0.72, 0.78}};
    case 7:
      return {{}, {0.12, 0.26, 0.76, 0.64}, {0.12, 0.26, 0.76, 0.64}, {0.5, 0.5}};
    case 8:
      return {{}, {0.1, 0.1, 0.8, 0.58}, {0.14, 0.7, 0.72, 0.2}, {0.5, 0.4}};
    case 9:
      return {{0.3, 0.46, 0.4, 0.36}, {0.1, 0.2, 0.8, 0.64}, {0.14, 0.26, 0.72, 0.54}, {0.5, 0.6}};
    case 10:
      return {{}, {0.08, 0.68, 0.84, 0.28}, {0.1, 0.66, 0.8, 0.2}, {0.5, 0.62}};
    case 11:
      return {{0.1, 0.08, 0.8, 0.7}, {0.1, 0.08, 0.8, 0.7}, {0.2, 0.16, 0.6, 0.5}, {0.5, 0.43}};
    case 12:
      return {{0.14, 0.06, 0.72, 0.66}, {0.1, 0.02, 0.8, 0.74}, {0.3, 0.2, 0.4, 0.36}, {0.5, 0.39}};
    case 13:
      return {{0.2, 0.0, 0.6, 0.5}, {0.12, 0.26, 0.76, 0.22}, {0.3, 0.7, 0.4, 0.24}, {0.5, 0.36}};
    case 14:
      return {{}, {0, 0, 1, 1}, {0.2, 0.2, 0.6, 0.6}, {0.8, 0.55}};
    case 15:
      return {{}, {0.08, 0.08, 0.68, 0.76}, {0.1, 0.1, 0.64, 0.7}, {0.92, 0.5}};
    case 16:
      return {{}, {0.1, 0.2, 0.8, 0.4}, {0.2, 0.3, 0.6, 0.5}, {0.5, 0.36}};
    case 17:
      return {{}, {0.1, 0.4, 0.7, 0.5}, {0.1, 0.36, 0.66, 0.4}, {0.43, 0.32}};
    case 18:
      return {{0.08, 0.44, 0.84, 0.36}, {0.08, 0.44, 0.84, 0.36}, {0.1, 0.1, 0.8, 0.3}, {0.5, 0.6}};
    case 19:
      return {{0.1, 0.06, 0.8, 0.34}, {0.1, 0.06, 0.8, 0.34}, {0.12, 0.12, 0.76, 0.26}, {0.5, 0.2}};
    case 20:
      return {{}, {0.04, 0.2, 0.92, 0.76}, {0.1, 0.24, 0.8, 0.6}, {0.5, 0.14}};
    case 21:
      return {{0.24, 0.38, 0.52, 0.4}, {0.1, 0.34, 0.8, 0.6}, {0.1, 0.36, 0.8, 0.5}, {0.5, 0.56}};
    case 22:
      return {
          {0.5, 0.66, 0.46, 0.3}, {0.06, 0.06, 0.88, 0.88}, {0.14, 0.14, 0.72, 0.72}, {0.5, 0.5}};
    case 23:
      return {{}, {0.1, 0.3, 0.7, 0.5}, {0.1, 0.3, 0.7, 0.5}, {0.73, 0.15}};
    default:
      return {{}, {0.2, 0.3, 0.6, 0.3}, {0.2, 0.3, 0.6, 0.3}, {0.87, 0.32}};
  }
}

Rect scaled(Rect f, Rect r) { return {r.x + f.x * r.w, r.y + f.y * r.h, f.w * r.w, f.h * r.h}; }

}  // namespace

std::string body_symbol(Library& lib, const SceneArt& a, double open, double crank) {
  const int q = static_cast<int>(std::lround(std::clamp(open, 0.0, 1.0) * 24));
  const int cq = static_cast<int>(std::lround(crank * 12)) % 12;
  const std::string name = "L3_Body" + std::to_string(a.n) + "_" + std::to_string(q) +
                           (cq ? "c" + std::to_string(cq) : "");
  if (lib.has(name)) return name;
  Symbol& s = lib.define(name);
  Pen p{s, a.wall.w, a.wall.h};
  const double o = q / 24.0;
  const Color c = a.colour;
  switch (a.n) {
    case 1:
      heating_panel(p, c, o);
      break;
    case 2:
      plaque(p, c, o);
      break;
    case 3:
      seed_tin(p, c, o);
      break;
    case 4:
      clay_pot(p, c, o);
      break;
    case 5:
      potting_bench(p, c, o);
      break;
    case 6:
      hanging_cage(p, c, o);
      break;
    case 7:
      framed_note(p, c, o);
      break;
    case 8:
      potting_cupboard(p, c, o);
      break;
    case 9:
      colour_vault(p, c, o);
      break;
    case 10:
      seed_cabinet(p, c, o);
      break;
    case 11:
      weather_clock(p, c, o);
      break;
    case 12:
      globe(p, c, o);
      break;
    case 13:
      music_box(p, c, o);
      break;
    case 14:
      garden_door(p, c, o);
      break;
    case 15:
      fuse_box(p, c, o);
      break;
    case 16:
      stone_urn(p, c, o);
      break;
    case 17:
      seed_chest(p, c, o, cq / 12.0);
      break;
    case 18:
      glow_panel(p, c, o);
      break;
    case 19:
      seed_bureau(p, c, o);
      break;
    case 20:
      fruit_crate(p, c, o);
      break;
    case 21:
      tool_trunk(p, c, o);
      break;
    case 22:
      vent_hatch(p, c, o);
      break;
    case 23:
      grow_lamp(p, c, o);
      break;
    default:
      sprinkler_valve(p, c, o);
      break;
  }
  return name;
}

BodyParts body_parts(const SceneArt& a, Rect r) {
  const Geometry g = geometry(a.n);
  return {scaled(g.lock, r),
          scaled(g.face, r),
          scaled(g.inside, r),
          {r.x + g.socket.x * r.w, r.y + g.socket.y * r.h}};
}

Point fit_point(const SceneArt& a, int item, Rect r) {
  Point f = geometry(a.n).socket;
  switch (a.n * 100 + item) {
    case 514:
      f = {0.105, 0.2};
      break;  // the twine on its peg
    case 513:
      f = {0.5, 0.26};
      break;  // the nozzle on the tap
    case 512:
      f = {0.85, 0.16};
      break;  // the bulb in its socket
    case 808:
      f = {0.23, 0.24};
      break;  // the cog on its axle
    case 803:
      f = {0.5, 0.27};
      break;  // the key in the pump's lock
    case 822:
      f = {0.84, 0.245};
      break;  // the sprinkler head on the spout
    case 809:
      f = {0.77, 0.49};
      break;  // the handle in its socket
    case 1005:
      f = {0.235, 0.64};
      break;  // the trowel on its hook
    case 1006:
      f = {0.735, 0.64};
      break;  // the can on its hook
    case 1016:
      f = {0.5, 0.875};
      break;  // the ring pull on the drawer behind the door
    default:
      break;
  }
  return {r.x + f.x * r.w, r.y + f.y * r.h};
}

Stand stand_of(int n) {
  switch (n) {
    case 1:
    case 2:
    case 6:
    case 7:
    case 15:
    case 18:
    case 22:
      return Stand::Wall;
    case 3:
    case 9:
    case 11:
    case 12:
    case 13:
      return Stand::Shelf;
    case 23:
      return Stand::Bench;
    default:
      return Stand::Floor;
  }
}

}  // namespace tov::l3
