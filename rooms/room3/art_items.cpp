// SPDX-License-Identifier: MIT
// Room 3's twenty-two item pictures, each within 64 x 64 around its origin: the same picture
// shows in the bar slot, on the drag picture, as the ghost on a drop area and on pickup spots.
// The flower press (item 2) and the seed catalogue (item 15) hold a child hit1 whose frames show
// how far the player got with them.
#include <cmath>

#include "kit/art_kit.h"
#include "rooms/room3/art.h"

namespace tov::l3 {

namespace {

using kit::shade;

// Paints each item as a stack of simple shapes in a symbol that the caller passes in. draw_item
// picks the stack by item number, and the helpers above it build shaded boxes, ovals, polygons,
// lines and leaves. Shapes added later lie over earlier ones, so the order of the calls is part of
// each picture. Most items use frame 1 of the passed symbol alone; the two with progress frames
// define a second symbol in the library and place it as a child.
const Color kBrass = Color::hex(0xd9ad45);
const Color kCopper = Color::hex(0xc46a36);
const Color kIron = Color::hex(0x6c7077);
const Color kWood = Color::hex(0x9a6a3c);
const Color kLeaf = Color::hex(0x4f9a3a);
const Color kPaper = Color::hex(0xf4ead2);
const Color kInk = Color::hex(0x2b2118);
// Slightly see-through, so what is drawn before the glass still shows: the leaf under the press's
// lens relies on this.
const Color kGlass = Color::hex(0xbfe3f0, 0.85);

Shape box(Rect r, Color c, double radius = 0) {
  Shape s = kit::gradient_box(r, radius, shade(c, 1.25), shade(c, 0.85), shade(c, 0.55), 1.5);
  return s;
}
// The gradient runs between r's own top and bottom, so the shading fits the oval wherever it
// stands.
Shape oval(Rect r, Color c) {
  Shape s = ellipse_shape(r);
  s.fill = Fill::vertical(r.y, r.bottom(), shade(c, 1.3), shade(c, 0.85));
  s.stroke = {shade(c, 0.55), 1.5};
  return s;
}
// Points go round the outline in order. The fill is flat, unlike box and oval; only the darker
// edge sets it off.
Shape poly(std::vector<Point> pts, Color c) {
  Shape s = polygon_shape(std::move(pts));
  s.fill = Fill::solid(c);
  s.stroke = {shade(c, 0.55), 1.5};
  return s;
}
void line(Symbol& s, int f, Point a, Point b, double w, Color c) {
  Shape p = path_shape({{PathOp::Op::Move, {a}}, {PathOp::Op::Line, {b}}});
  p.stroke = {c, w};
  s.shape(f, f, p);
}
// c is the stem end, not the centre, and deg turns the leaf about it. Since y grows downwards, a
// negative angle points up: from {0, 6} with len 12 and deg -60 the tip lands near {6, -4.4}.
// Everything goes on the single frame f.
void leaf(Symbol& s, int f, Point c, double len, double deg, Color col) {
  double a = deg * M_PI / 180, cs = std::cos(a), sn = std::sin(a);
  auto at = [&](double x, double y) { return Point{c.x + x * cs - y * sn, c.y + x * sn + y * cs}; };
  s.shape(f, f,
          poly({at(0, 0), at(len * 0.3, -len * 0.22), at(len * 0.7, -len * 0.18), at(len, 0),
                at(len * 0.7, len * 0.18), at(len * 0.3, len * 0.22)},
               col));
  line(s, f, at(0, 0), at(len * 0.9, 0), 1.5, shade(col, 0.6));
}
// Shared by items 3 and 21. The shaft starts at x -6, inside the bow that ends at -4, so no gap
// shows, and both teeth hang from its lower edge at y 4. The hole is a painted dark oval, not an
// opening.
void key(Symbol& s, Color c) {
  s.shape(1, 1, oval({-28, -12, 24, 24}, c));
  s.shape(1, 1, filled(ellipse_shape({-21, -5, 10, 10}), Color::hex(0x3a2a1a)));
  s.shape(1, 1, box({-6, -4, 34, 8}, c, 2));
  s.shape(1, 1, box({16, 4, 6, 10}, c));
  s.shape(1, 1, box({24, 4, 4, 7}, c));
}
void cog(Symbol& s, double r, Color c) {
  std::vector<Point> pts;
  for (int i = 0; i < 32; ++i) {
    // Integer division pairs the points: i = 0, 1 lie on the inner radius, 2, 3 on the outer, and
    // so on, which makes 8 flat-topped teeth from 32 points. With r = 25 the inner radius is 19.5.
    double a = i * M_PI / 16, rr = (i / 2) % 2 ? r : r * 0.78;
    pts.push_back({rr * std::cos(a), rr * std::sin(a)});
  }
  s.shape(1, 1, poly(pts, c));
  s.shape(1, 1, filled(ellipse_shape({-r * 0.3, -r * 0.3, r * 0.6, r * 0.6}), kInk));
}

}  // namespace

void draw_item(Library& lib, Symbol& s, int k) {
  switch (k) {
    case 1:  // a seed packet
      s.shape(1, 1, box({-20, -26, 40, 52}, Color::hex(0xe8c66a), 3));
      s.shape(1, 1, box({-14, -14, 28, 24}, kPaper, 2));
      s.shape(1, 1, filled(ellipse_shape({-6, -8, 12, 12}), Color::hex(0xe05a3a)));
      leaf(s, 1, {0, 6}, 12, -60, kLeaf);
      s.shape(1, 1, filled(rect_shape({-20, -26, 40, 6}), Color::hex(0xb8913e)));
      break;
    case 2: {  // the flower press: empty, with the leaf, with the leaf and the lens
      // The board and studs span all three frames, and each later frame adds to what the one
      // before shows.
      Symbol& p = lib.define("L3_PressState", 3);
      p.shape(1, 3, box({-26, -22, 52, 44}, kWood, 4));
      p.shape(1, 3, box({-20, -16, 40, 32}, Color::hex(0xefe3c4), 2));
      // Each point is a stud's top-left corner, not its centre: {20, 16} covers x 20 to 26 and y
      // 16 to 22.
      for (Point b : {Point{-24, -20}, Point{20, -20}, Point{-24, 16}, Point{20, 16}})
        p.shape(1, 3, oval({b.x, b.y, 6, 6}, kBrass));
      leaf(p, 2, {-12, 4}, 24, -25, kLeaf);
      // leaf() draws on one frame only, so the leaf must be repeated here to stay in view beside
      // the lens.
      leaf(p, 3, {-12, 4}, 24, -25, kLeaf);
      p.shape(3, 3, filled(ellipse_shape({-2, -14, 22, 22}), kGlass));
      p.shape(3, 3, stroked(filled(ellipse_shape({-2, -14, 22, 22}), Fill::none()), kBrass, 3));
      s.child(1, 1, "hit1", "L3_PressState");
      break;
    }
    case 3:  // a brass key
      key(s, kBrass);
      break;
    case 4:  // a lens
      // The handle goes first so that the glass and its rim cover its upper end.
      s.shape(1, 1, box({8, 8, 8, 22}, kWood, 3));
      s.shape(1, 1, filled(ellipse_shape({-20, -26, 40, 40}), kGlass));
      s.shape(1, 1, stroked(filled(ellipse_shape({-20, -26, 40, 40}), Fill::none()), kBrass, 4));
      s.shape(1, 1, filled(ellipse_shape({-12, -18, 10, 8}), Color::hex(0xffffff, 0.7)));
      break;
    case 5:  // a trowel
      s.shape(1, 1, poly({{-8, -28}, {8, -28}, {12, -4}, {0, 4}, {-12, -4}}, Color::hex(0xa9b3ba)));
      s.shape(1, 1, box({-3, 2, 6, 8}, kIron));
      s.shape(1, 1, box({-6, 8, 12, 22}, Color::hex(0x3f7f3a), 4));
      break;
    case 6:  // a watering can
      s.shape(1, 1, box({-18, -10, 30, 30}, Color::hex(0x4a8c5c), 4));
      s.shape(1, 1, poly({{10, 0}, {28, -20}, {31, -17}, {14, 8}}, Color::hex(0x4a8c5c)));
      s.shape(1, 1,
              stroked(filled(ellipse_shape({-26, -16, 18, 24}), Fill::none()), Color::hex(0x2f6a40),
                      4));
      break;
    case 7:  // a pressed leaf
      leaf(s, 1, {-24, 20}, 56, -40, Color::hex(0x7aa83a));
      leaf(s, 1, {-8, 10}, 22, -100, Color::hex(0x6a982a));
      break;
    case 8:  // a cog
      cog(s, 25, Color::hex(0xb0b6bd));
      break;
    case 9:  // a pump handle
      s.shape(1, 1, box({-24, -6, 40, 12}, kIron, 4));
      s.shape(1, 1, oval({8, -12, 22, 24}, kIron));
      s.shape(1, 1, box({-30, -10, 14, 20}, Color::hex(0x8a3b2a), 5));
      break;
    case 10:  // a pruning knife
      s.shape(1, 1, poly({{-4, -6}, {26, -22}, {18, -4}, {2, 4}}, Color::hex(0xc9d0d6)));
      s.shape(1, 1, box({-28, -4, 30, 14}, kWood, 6));
      break;
    case 11:  // a tin of seeds
      s.shape(1, 1, box({-20, -18, 40, 40}, Color::hex(0xc0392b), 4));
      s.shape(1, 1, box({-22, -24, 44, 10}, Color::hex(0xa3a9ae), 3));
      leaf(s, 1, {-8, 10}, 18, -50, kLeaf);
      leaf(s, 1, {6, 10}, 14, -120, kLeaf);
      break;
    case 12:  // a glass bulb
      s.shape(1, 1, filled(ellipse_shape({-18, -28, 36, 36}), Color::hex(0xfff4b0, 0.9)));
      s.shape(1, 1,
              stroked(filled(ellipse_shape({-18, -28, 36, 36}), Fill::none()), Color::hex(0xb8913e),
                      2));
      // Starts at y 6 while the bulb reaches y 8, so it covers the bulb's lowest edge.
      s.shape(1, 1, box({-9, 6, 18, 16}, Color::hex(0xa3a9ae), 2));
      line(s, 1, {-6, -2}, {6, -14}, 2, Color::hex(0xd08a1c));
      break;
    case 13:  // a hose nozzle
      s.shape(1, 1, poly({{-28, -8}, {10, -12}, {28, -4}, {28, 4}, {10, 12}, {-28, 8}}, kBrass));
      s.shape(1, 1, box({-30, -10, 12, 20}, Color::hex(0x2f6a40), 3));
      break;
    case 14:  // a twine spool
      s.shape(1, 1, box({-22, -24, 44, 8}, kWood, 2));
      s.shape(1, 1, box({-22, 16, 44, 8}, kWood, 2));
      s.shape(1, 1, box({-16, -16, 32, 32}, Color::hex(0xd9c08a), 3));
      // Gives five slanting threads, at y -12, -6, 0, 6 and 12. The last one ends at y 15, just
      // above the lower rim at 16.
      for (double y = -12; y < 16; y += 6) line(s, 1, {-16, y}, {16, y + 3}, 1.5, shade(kWood, 1));
      break;
    case 15: {  // the seed catalogue: closed, then open at its page
      // The two frames share nothing: frame 1 is the cover, frame 2 a pair of pages meeting at x
      // 0.
      Symbol& c = lib.define("L3_CatalogueState", 2);
      c.shape(1, 1, box({-20, -26, 40, 52}, Color::hex(0x2f7a57), 3));
      c.shape(1, 1, box({-12, -16, 24, 16}, kPaper, 2));
      leaf(c, 1, {-8, 12}, 18, -45, Color::hex(0xa8d86a));
      c.shape(2, 2, box({-30, -22, 30, 44}, kPaper, 2));
      c.shape(2, 2, box({0, -22, 30, 44}, kPaper, 2));
      // Four rows, at y -14, -6, 2 and 10, each drawn once per page with a margin of 5 at the
      // spine and the outer edge.
      for (double y = -14; y < 18; y += 8) {
        line(c, 2, {-25, y}, {-5, y}, 2, Color::hex(0x8a8f96));
        line(c, 2, {5, y}, {25, y}, 2, Color::hex(0x8a8f96));
      }
      s.child(1, 1, "hit1", "L3_CatalogueState");
      break;
    }
    case 16:  // a copper ring
      // With no fill, the middle stays open and the background shows through; the thick stroke is
      // the ring itself.
      s.shape(1, 1, stroked(filled(ellipse_shape({-22, -22, 44, 44}), Fill::none()), kCopper, 9));
      break;
    case 17:  // a fuse
      s.shape(1, 1, filled(rect_shape({-18, -10, 36, 20}), kGlass));
      // The caps overlap the glass by 2 units at each end, and the wire drawn last runs exactly
      // between them, from x -16 to 16.
      s.shape(1, 1, box({-28, -12, 12, 24}, kBrass, 2));
      s.shape(1, 1, box({16, -12, 12, 24}, kBrass, 2));
      line(s, 1, {-16, 0}, {16, 0}, 2, Color::hex(0x6c7077));
      break;
    case 18:  // a brass lever
      s.shape(1, 1, box({-5, -26, 10, 40}, kBrass, 4));
      s.shape(1, 1, oval({-11, -30, 22, 16}, Color::hex(0xc0392b)));
      // Drawn last to hide the lever's foot, which reaches y 14 while this base begins at 12.
      s.shape(1, 1, box({-20, 12, 40, 14}, kIron, 4));
      break;
    case 19:  // a hammer
      s.shape(1, 1, box({-4, -14, 8, 42}, kWood, 3));
      s.shape(1, 1, box({-22, -26, 44, 16}, kIron, 3));
      break;
    case 20:  // a cage key
      // An unfilled ring, so this bow is truly open, unlike the painted hole in key().
      s.shape(1, 1, stroked(filled(ellipse_shape({-26, -14, 24, 24}), Fill::none()), kBrass, 5));
      s.shape(1, 1, box({-4, -4, 30, 7}, kBrass, 2));
      s.shape(1, 1, box({16, 2, 5, 9}, kBrass));
      s.shape(1, 1, box({22, 2, 4, 6}, kBrass));
      break;
    case 21:  // the door key
      key(s, Color::hex(0xe8c35a));
      // Must follow key(): it covers the dark hole completely, with 1 unit to spare all round,
      // which tells this key from item 3.
      s.shape(1, 1, filled(ellipse_shape({-22, -6, 12, 12}), kLeaf));
      break;
    case 22:  // a sprinkler head
      s.shape(1, 1, oval({-24, -16, 48, 24}, kCopper));
      // Centres the holes at x -18, -9, 0, 9 and 18. The 9.0 keeps the sum a double; a
      // non-constant int would be a narrowing conversion inside the braces.
      for (int i = -2; i <= 2; ++i)
        s.shape(1, 1, filled(ellipse_shape({i * 9.0 - 2, -8, 4, 4}), kInk));
      s.shape(1, 1, box({-6, 6, 12, 20}, kBrass, 2));
      break;
    default:
      // A number outside 1 to 22 gets a plain grey tile, so a wrong number shows up as a picture
      // rather than as an empty symbol.
      s.shape(1, 1, box({-24, -24, 48, 48}, Color::hex(0x8a8f96), 8));
      break;
  }
}

}  // namespace tov::l3
