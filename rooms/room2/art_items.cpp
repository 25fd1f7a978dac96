// SPDX-License-Identifier: MIT
// Room 2's item pictures: each item its own small drawing within 64 x 64 around the origin, in
// the workshop's metals, woods and paint colours.
#include <cmath>

#include "rooms/room2/art.h"

namespace tov::l2 {

namespace {

Color hex(uint32_t c) { return Color::hex(c); }
Color shade(Color c, double k) { return kit::shade(c, k); }

Shape rr(Rect r, Color c, double radius = 4) {
  Shape s = round_rect_shape(r, radius);
  s.fill = Fill::vertical(r.y, r.bottom(), shade(c, 1.3), shade(c, 0.85));
  s.stroke = {shade(c, 0.5), 1.5};
  return s;
}
Shape ov(Rect r, Color c) {
  Shape s = ellipse_shape(r);
  s.fill = Fill::vertical(r.y, r.bottom(), shade(c, 1.3), shade(c, 0.85));
  s.stroke = {shade(c, 0.5), 1.5};
  return s;
}
Shape poly(std::vector<Point> p, Color c) {
  Shape s = polygon_shape(std::move(p));
  s.fill = Fill::solid(c);
  s.stroke = {shade(c, 0.5), 1.5};
  return s;
}
Shape line(Point a, Point b, Color c, double w) {
  Shape s = path_shape({{PathOp::Op::Move, {a}}, {PathOp::Op::Line, {b}}});
  s.stroke = {c, w};
  return s;
}

void gear(Symbol& s, Point c, double r, Color col) {
  std::vector<Point> pts;
  for (int i = 0; i < 24; ++i) {
    double a = i * M_PI / 12, rad = (i % 2) ? r : r * 0.78;
    pts.push_back({c.x + rad * std::cos(a), c.y + rad * std::sin(a)});
  }
  s.shape(1, 1, poly(pts, col));
  s.shape(1, 1, ov({c.x - r * 0.3, c.y - r * 0.3, r * 0.6, r * 0.6}, hex(0x2a3138)));
}

}  // namespace

void draw_item(Symbol& s, int k) {
  const Color steel = hex(0x9aa9b5), dark = hex(0x3b4650), brass = hex(0xd2a948),
              red = hex(0xc0453a), blue = hex(0x3a72b0), green = hex(0x3f9a52),
              wood = hex(0x9c6b42), paper = hex(0xf1ead8), yellow = hex(0xe3b526),
              copper = hex(0xc07a45);
  switch (k) {
    case 1:  // a crank handle: an L of steel with a red grip
      s.shape(1, 1, rr({-24, -26, 10, 46}, steel, 3));
      s.shape(1, 1, rr({-24, 12, 44, 10}, steel, 3));
      s.shape(1, 1, rr({12, -6, 12, 30}, red, 5));
      break;
    case 2:  // a tin box with a lid
      s.shape(1, 1, rr({-26, -10, 52, 34}, hex(0x6aa6c9), 4));
      s.shape(1, 1, rr({-28, -20, 56, 12}, shade(hex(0x6aa6c9), 1.2), 4));
      s.shape(1, 1, ov({-6, 0, 12, 12}, brass));
      break;
    case 3:  // a notebook with an elastic band
      s.shape(1, 1, rr({-22, -28, 44, 56}, green, 3));
      s.shape(1, 1, rr({-22, -28, 8, 56}, shade(green, 0.7), 2));
      s.shape(1, 1, line({10, -28}, {10, 28}, hex(0x1d2630), 3));
      break;
    case 4:  // a fuse: glass body between two caps
      s.shape(1, 1, rr({-18, -10, 36, 20}, hex(0xd8eef7), 6));
      s.shape(1, 1, line({-18, 0}, {18, 0}, copper, 2));
      s.shape(1, 1, rr({-28, -12, 12, 24}, steel, 3));
      s.shape(1, 1, rr({16, -12, 12, 24}, steel, 3));
      break;
    case 5:  // a punch card with holes
      s.shape(1, 1, poly({{-28, -20}, {22, -20}, {28, -14}, {28, 20}, {-28, 20}}, paper));
      for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 3; ++j)
          if ((i + j) % 2 == 0) s.shape(1, 1, rr({-22.0 + i * 10, -12.0 + j * 10, 5, 7}, dark, 1));
      break;
    case 6:  // an oil can with a long spout
      s.shape(1, 1, ov({-26, -6, 36, 30}, red));
      s.shape(1, 1, poly({{6, -2}, {28, -24}, {30, -20}, {10, 4}}, steel));
      s.shape(1, 1, rr({-14, -14, 12, 10}, steel, 2));
      break;
    case 7:  // a rolled blueprint
      s.shape(1, 1, rr({-26, -18, 52, 36}, blue, 3));
      for (int i = 0; i < 3; ++i)
        s.shape(1, 1, line({-18, -8.0 + i * 8}, {18, -8.0 + i * 8}, hex(0xcfe3f5), 1.5));
      s.shape(1, 1, ov({-30, -20, 10, 40}, shade(blue, 1.2)));
      break;
    case 8:  // a brass gear
      gear(s, {0, 0}, 28, brass);
      break;
    case 9:  // a wrench
      s.shape(1, 1, poly({{-6, -12}, {6, -12}, {4, 28}, {-4, 28}}, steel));
      s.shape(1, 1, ov({-16, -30, 32, 28}, steel));
      s.shape(1, 1, rr({-6, -32, 12, 14}, hex(0x2a3138), 2));
      break;
    case 10:  // a fan blade: three vanes round a hub
      for (int i = 0; i < 3; ++i) {
        double t = i * 2 * M_PI / 3 - M_PI / 2, c = std::cos(t), n = std::sin(t);
        s.shape(1, 1,
                poly({{4 * -n, 4 * c},
                      {28 * c - 9 * n, 28 * n + 9 * c},
                      {28 * c + 9 * n, 28 * n - 9 * c},
                      {-4 * -n, -4 * c}},
                     hex(0x8fb3c9)));
      }
      s.shape(1, 1, ov({-8, -8, 16, 16}, dark));
      break;
    case 11:  // a horseshoe magnet
      s.shape(1, 1,
              poly({{-24, -28},
                    {-10, -28},
                    {-10, 8},
                    {10, 8},
                    {10, -28},
                    {24, -28},
                    {24, 14},
                    {14, 26},
                    {-14, 26},
                    {-24, 14}},
                   red));
      s.shape(1, 1, rr({-24, -30, 14, 10}, steel, 1));
      s.shape(1, 1, rr({10, -30, 14, 10}, steel, 1));
      break;
    case 12:  // a hand wheel: a spoked wheel with a knob
      s.shape(1, 1, ov({-24, -24, 48, 48}, wood));
      s.shape(1, 1, ov({-14, -14, 28, 28}, shade(wood, 1.3)));
      s.shape(1, 1, ov({-5, -5, 10, 10}, dark));
      s.shape(1, 1, rr({12, -28, 10, 18}, red, 4));
      break;
    case 13:  // a lens in a brass ring
      s.shape(1, 1, ov({-26, -26, 52, 52}, brass));
      s.shape(1, 1, ov({-20, -20, 40, 40}, hex(0xbfe6f5)));
      s.shape(1, 1, ov({-12, -14, 10, 8}, hex(0xffffff)));
      break;
    case 14:  // a key card with a chip
      s.shape(1, 1, rr({-28, -18, 56, 36}, hex(0xeef3f6), 4));
      s.shape(1, 1, rr({-20, -8, 14, 12}, yellow, 2));
      s.shape(1, 1, rr({0, -10, 22, 6}, blue, 2));
      s.shape(1, 1, rr({0, 2, 16, 4}, steel, 2));
      break;
    case 15:  // pliers
      s.shape(1, 1, poly({{-4, -30}, {4, -30}, {8, 0}, {22, 28}, {14, 30}, {0, 6}}, steel));
      s.shape(1, 1, poly({{4, -30}, {-4, -30}, {-8, 0}, {-22, 28}, {-14, 30}, {0, 6}}, steel));
      s.shape(1, 1, rr({-22, 10, 10, 20}, red, 3));
      s.shape(1, 1, rr({12, 10, 10, 20}, red, 3));
      break;
    case 16:  // a light bulb
      s.shape(1, 1, ov({-20, -30, 40, 40}, hex(0xfff3b0)));
      s.shape(1, 1, rr({-10, 8, 20, 18}, steel, 3));
      s.shape(1, 1, line({-6, -6}, {0, 2}, copper, 2));
      s.shape(1, 1, line({6, -6}, {0, 2}, copper, 2));
      break;
    case 17:  // a spring: a coil seen from the side, its turns in front and behind
      for (int i = 0; i < 7; ++i) {
        const double y = -24.0 + i * 7.5;
        s.shape(1, 1, line({-14, y + 3.5}, {14, y}, shade(steel, 0.6), 3));
        s.shape(1, 1, line({-14, y + 3.5}, {14, y + 7.5}, steel, 4));
      }
      s.shape(1, 1, line({14, -24}, {22, -30}, steel, 3));
      s.shape(1, 1, line({-14, 28.5}, {-22, 30}, steel, 3));
      break;
    case 18:  // a battery
      s.shape(1, 1, rr({-14, -24, 28, 50}, green, 4));
      s.shape(1, 1, rr({-6, -30, 12, 6}, steel, 2));
      s.shape(1, 1, rr({-14, 4, 28, 22}, dark, 3));
      // Its plus sign, painted on.
      s.shape(1, 1, rr({-2.5, -19, 5, 14}, hex(0xffffff), 1));
      s.shape(1, 1, rr({-7, -14.5, 14, 5}, hex(0xffffff), 1));
      break;
    case 19:  // a tube with a screw cap
      s.shape(1, 1, rr({-10, -26, 20, 52}, copper, 8));
      s.shape(1, 1, rr({-12, -30, 24, 12}, steel, 3));
      s.shape(1, 1, line({-6, -6}, {6, -6}, shade(copper, 0.6), 2));
      break;
    case 20:  // a screwdriver
      s.shape(1, 1, rr({-7, -30, 14, 28}, yellow, 5));
      s.shape(1, 1, rr({-3, -2, 6, 28}, steel, 2));
      s.shape(1, 1, poly({{-3, 26}, {3, 26}, {1, 31}, {-1, 31}}, dark));
      break;
    case 21:  // a drive belt: a loop of rubber
      s.shape(1, 1,
              stroked(filled(round_rect_shape({-26, -18, 52, 36}, 18), Fill::none()), dark, 7));
      s.shape(1, 1,
              stroked(filled(round_rect_shape({-26, -18, 52, 36}, 18), Fill::none()), hex(0x5a6570),
                      2));
      break;
    default:  // a spare part: a nut and bolt
      s.shape(1, 1, poly({{-14, -24}, {14, -24}, {24, -8}, {14, 8}, {-14, 8}, {-24, -8}}, steel));
      s.shape(1, 1, rr({-5, 8, 10, 22}, shade(steel, 0.8), 2));
      break;
  }
}

void draw_item_open(Symbol& s, int k) {
  const Color steel = hex(0x9aa9b5), green = hex(0x3f9a52), paper = hex(0xf1ead8),
              copper = hex(0xc07a45), tin = hex(0x6aa6c9);
  switch (k) {
    case 2:  // the tin box, its lid thrown back
      s.shape(1, 1, poly({{-28, -12}, {28, -12}, {22, -34}, {-22, -34}}, shade(tin, 1.2)));
      s.shape(1, 1, rr({-26, -10, 52, 34}, tin, 4));
      s.shape(1, 1, rr({-22, -8, 44, 8}, hex(0x2a3138), 2));
      break;
    case 3:  // the notebook, open at its pages
      s.shape(1, 1, rr({-32, -24, 64, 48}, green, 3));
      s.shape(1, 1, rr({-29, -21, 28, 42}, paper, 2));
      s.shape(1, 1, rr({1, -21, 28, 42}, paper, 2));
      for (int i = 0; i < 4; ++i) {
        s.shape(1, 1, line({-25, -12.0 + i * 8}, {-5, -12.0 + i * 8}, hex(0x9aa8b4), 1.5));
        s.shape(1, 1, line({5, -12.0 + i * 8}, {25, -12.0 + i * 8}, hex(0x9aa8b4), 1.5));
      }
      break;
    case 19:  // the tube, its cap unscrewed beside it
      s.shape(1, 1, rr({-22, -22, 20, 48}, copper, 8));
      s.shape(1, 1, ov({-20, -26, 16, 8}, hex(0x2a3138)));
      s.shape(1, 1, rr({8, 8, 24, 12}, steel, 3));
      s.shape(1, 1, line({12, 12}, {28, 12}, shade(steel, 0.6), 1.5));
      break;
    default:
      draw_item(s, k);
      break;
  }
}

}  // namespace tov::l2
