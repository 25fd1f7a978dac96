// SPDX-License-Identifier: MIT
// Room 1's twenty-three item pictures, each within 64 x 64 around its origin: the same picture
// shows in the bar slot, on the drag picture, as the ghost on a drop area and on pickup spots.
#include <cmath>

#include "rooms/room1/art.h"

namespace tov::l1 {

using namespace kit;

namespace {

// Draws an item's picture into a symbol, chosen by item number. draw_item() switches on the number
// and places shapes around the origin, with y growing downwards, while bar(), key() and cog() work
// out the outlines that would be tedious to list by hand. Call order matters, because later shapes
// cover earlier ones: that is how holes, joints and highlights are made. Nothing is kept between
// calls, and the colours below are shared so that metal, wood and paper match across items.
const Color kGold = Color::hex(0xe0b442);
const Color kGoldDark = Color::hex(0x9c7424);
const Color kIron = Color::hex(0x6c7077);
const Color kIronDark = Color::hex(0x3c3f44);
const Color kWood = Color::hex(0x9a6a3c);
const Color kPaper = Color::hex(0xf4ead2);
const Color kInk = Color::hex(0x2b2118);

// Draws a straight bar from a to b as a four-cornered polygon, moving each end half the width to
// both sides along the line's normal. From (-22, 22) to (-22, -10) with width 6 the normal offset
// is (3, 0), so the bar spans x -25 to -19. The ends are square and stop exactly at a and b.
void bar(Symbol& s, Point a, Point b, double w, Color c) {
  double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  // Equal end points give no direction and would divide by zero, so nothing is drawn.
  if (len <= 0) return;
  double nx = -dy / len * w / 2, ny = dx / len * w / 2;
  s.shape(
      1, 1,
      poly({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
           c));
}

// Draws a key lying on its side, with the bow at the left starting at x -28. Only the bow's size
// varies: the shaft starts 2 units inside it and is 56 - bow wide, so it ends at x 26 whatever the
// size. A bow of 22 gives a shaft from -8, 34 wide. The teeth can therefore stand at fixed places.
// The hole is a dark oval painted on the bow, not a real opening.
void key(Symbol& s, Color c, Color dark, double bow) {
  s.shape(1, 1, stroked(oval({-28, -bow / 2, bow, bow}, c), dark, 2));
  s.shape(1, 1, oval({-28 + bow * 0.3, -bow * 0.2, bow * 0.4, bow * 0.4}, Color::hex(0x4a2d1b)));
  s.shape(1, 1, stroked(box({-28 + bow - 2, -4, 56 - bow, 8}, c), dark, 1.5));
  s.shape(1, 1, box({16, 4, 6, 10}, c));
  s.shape(1, 1, box({24, 4, 4, 7}, c));
}

// Walks 32 points round the circle, 11.25 degrees apart, in pairs that alternate between the inner
// and outer radius, which makes 8 teeth. Points 0 and 1 lie at 0.78 r, 2 and 3 at r, so r = 26
// gives about 20.3 and 26.
void cog(Symbol& s, double r, Color c, Color dark) {
  std::vector<Point> pts;
  for (int i = 0; i < 32; ++i) {
    double a = i * M_PI / 16, rr = (i / 2) % 2 ? r : r * 0.78;
    pts.push_back({rr * std::cos(a), rr * std::sin(a)});
  }
  s.shape(1, 1, stroked(poly(pts, c), dark, 1.5));
  s.shape(1, 1, oval({-r * 0.3, -r * 0.3, r * 0.6, r * 0.6}, Color::hex(0x2a1d12)));
}

}  // namespace

// The numbers must keep matching the item numbers used by the room's tables, since the case alone
// decides which picture an item gets.
void draw_item(Symbol& s, int k) {
  switch (k) {
    case 1:  // a coin
      s.shape(1, 1, stroked(oval({-24, -24, 48, 48}, kGold), kGoldDark, 3));
      s.shape(1, 1,
              stroked(filled(ellipse_shape({-17, -17, 34, 34}), Fill::none()), kGoldDark, 1.5));
      // Its face: a struck numeral one.
      s.shape(1, 1,
              poly({{-3, -12},
                    {4, -12},
                    {4, 9},
                    {9, 9},
                    {9, 13},
                    {-8, 13},
                    {-8, 9},
                    {-2, 9},
                    {-2, -6},
                    {-7, -3},
                    {-8, -7}},
                   kGoldDark));
      break;
    case 2:  // a cog
      cog(s, 26, Color::hex(0xb0b6bd), kIronDark);
      break;
    case 3:  // scissors
      bar(s, {-20, -20}, {22, 14}, 6, Color::hex(0xc3c8cf));
      // The blades cross at (1, -3); this darker one comes second and so lies on top.
      bar(s, {-20, 14}, {22, -20}, 6, Color::hex(0xa9aeb5));
      s.shape(
          1, 1,
          stroked(filled(ellipse_shape({12, 8, 18, 18}), Fill::none()), Color::hex(0xc0392b), 5));
      s.shape(
          1, 1,
          stroked(filled(ellipse_shape({12, -28, 18, 18}), Fill::none()), Color::hex(0xc0392b), 5));
      break;
    case 4:  // an old letter
      s.shape(1, 1, stroked(box({-28, -20, 56, 40}, kPaper, 3), Color::hex(0xa89270), 2));
      s.shape(1, 1,
              poly({{-28, -20}, {0, 4}, {28, -20}, {28, -16}, {0, 8}, {-28, -16}},
                   Color::hex(0xd8c8a4)));
      // The seal comes last to cover the point of the flap, which lies between y 4 and 8.
      s.shape(1, 1, oval({-7, -2, 14, 14}, Color::hex(0xa3213a)));
      break;
    case 5:  // a spanner
      bar(s, {-18, 18}, {14, -14}, 9, kIron);
      s.shape(1, 1, stroked(oval({4, -30, 26, 26}, kIron), kIronDark, 1.5));
      s.shape(1, 1, box({13, -24, 10, 10}, Color::hex(0x2a1d12)));
      s.shape(1, 1, stroked(oval({-28, 12, 18, 18}, kIron), kIronDark, 1.5));
      break;
    case 6:  // a lens
      s.shape(1, 1, stroked(oval({-26, -26, 52, 52}, Color::hex(0xbfe3f2, 0.85)), kGoldDark, 5));
      s.shape(1, 1, oval({-16, -18, 14, 10}, Color{1, 1, 1, 0.8}));
      break;
    case 7:  // an iron key
      key(s, kIron, kIronDark, 22);
      break;
    case 8:  // a photograph
      s.shape(1, 1,
              stroked(box({-24, -28, 48, 56}, Color::hex(0xfbfbf6), 2), Color::hex(0x9a9a90), 1.5));
      s.shape(1, 1, box({-19, -23, 38, 36}, Color::hex(0x7a6a58)));
      s.shape(1, 1, oval({-8, -18, 16, 16}, Color::hex(0xe8cfa8)));
      s.shape(1, 1, box({-12, -2, 24, 15}, Color::hex(0x3b4a66)));
      break;
    case 9:  // a candle
      s.shape(1, 1, vbox({-9, -16, 18, 44}, Color::hex(0xfbf6e8), Color::hex(0xe2d4b2), 3));
      s.shape(1, 1, box({-1, -24, 2, 8}, kInk));
      // The flame is mostly transparent, so the wick's tip shows through it. Its top at y -32 is
      // the very edge of the 64 x 64 picture.
      s.shape(1, 1, oval({-5, -32, 10, 12}, Color::hex(0xffb030, 0.35)));
      break;
    case 10:  // a locket
      bar(s, {-14, -28}, {0, -16}, 2, kGoldDark);
      bar(s, {14, -28}, {0, -16}, 2, kGoldDark);
      // Drawn after the chain so that the case, whose top is at y -18, hides where both halves
      // meet at (0, -16).
      s.shape(1, 1, stroked(oval({-20, -18, 40, 46}, kGold), kGoldDark, 2.5));
      s.shape(1, 1, oval({-9, -5, 18, 20}, Color::hex(0x3a6fc4)));
      break;
    case 11:  // a battery
      s.shape(1, 1, vbox({-14, -22, 28, 48}, Color::hex(0x3f9a5b), Color::hex(0x24663a), 4));
      s.shape(1, 1, box({-14, 8, 28, 18}, Color::hex(0x2b2b2b), 3));
      s.shape(1, 1, box({-6, -28, 12, 6}, Color::hex(0xb9bec6), 2));
      // Its plus mark, embossed on the green.
      s.shape(1, 1, box({-7, -11, 14, 4}, Color::hex(0xffffff)));
      s.shape(1, 1, box({-2, -16, 4, 14}, Color::hex(0xffffff)));
      break;
    case 12:  // a hammer
      bar(s, {-20, 24}, {10, -6}, 8, kWood);
      s.shape(1, 1,
              stroked(poly({{-2, -22}, {20, -28}, {30, -10}, {8, -4}}, kIron), kIronDark, 1.5));
      break;
    case 13:  // an oil can
      s.shape(
          1, 1,
          stroked(poly({{-24, 26}, {14, 26}, {14, -6}, {-4, -14}, {-24, -6}}, Color::hex(0xc0392b)),
                  Color::hex(0x7a2118), 2));
      bar(s, {8, -8}, {30, -28}, 4, Color::hex(0xb9bec6));
      // An unfilled ring straddling the can's left edge at x -24, so its outer half reads as a
      // handle.
      s.shape(
          1, 1,
          stroked(filled(ellipse_shape({-30, -4, 14, 22}), Fill::none()), Color::hex(0x7a2118), 3));
      break;
    case 14:  // the door key, big and golden
      key(s, kGold, kGoldDark, 26);
      // Placed for a bow of 26, whose centre is at x -28 + 13 = -15. A different bow size would
      // move the hole but not this stone.
      s.shape(1, 1, poly({{-15, -6}, {-11, -2}, {-15, 2}, {-19, -2}}, Color::hex(0xa3213a)));
      break;
    case 15:  // a screwdriver
      bar(s, {-26, 22}, {-6, 2}, 12, Color::hex(0xe3a91c));
      // Starts where the handle ends and keeps its 45 degree slope, so the two read as one
      // straight tool.
      bar(s, {-6, 2}, {22, -26}, 4, Color::hex(0xb9bec6));
      break;
    case 16:  // a painting piece
      s.shape(1, 1,
              stroked(poly({{-24, -24}, {24, -24}, {24, 10}, {10, 24}, {-24, 24}},
                           Color::hex(0x9cb9c9)),
                      Color::hex(0x8a6a3a), 3));
      // The last two points repeat the piece's cut corner, from (24, 10) to (10, 24), so the green
      // stays inside the outline.
      s.shape(
          1, 1,
          poly({{-24, 24}, {-6, 0}, {10, 14}, {24, 0}, {24, 10}, {10, 24}}, Color::hex(0x5f8a4e)));
      s.shape(1, 1, oval({6, -18, 12, 12}, Color::hex(0xf2d36b)));
      break;
    case 17:  // a door knob
      s.shape(1, 1, box({-6, 4, 12, 22}, kGoldDark));
      s.shape(1, 1, stroked(oval({-20, -26, 40, 36}, kGold), kGoldDark, 2.5));
      s.shape(1, 1, oval({-10, -20, 12, 8}, Color{1, 1, 1, 0.6}));
      break;
    case 18:  // a magnifier
      bar(s, {8, 8}, {26, 26}, 8, kWood);
      s.shape(1, 1, stroked(oval({-28, -28, 42, 42}, Color::hex(0xcfeaf4, 0.8)), kIronDark, 4));
      break;
    case 19:  // a postcard
      s.shape(1, 1, stroked(box({-30, -20, 60, 40}, kPaper, 2), Color::hex(0xa89270), 1.5));
      s.shape(1, 1, box({12, -15, 13, 15}, Color::hex(0xc99a1c)));
      // Gives lines at y -10, -1 and 8. The .0 keeps the sum a double, as an int computed from i
      // would be a narrowing error inside the braces.
      for (int i = 0; i < 3; ++i)
        s.shape(1, 1, box({-24, -10.0 + i * 9, 30, 2}, Color::hex(0x9a8a70)));
      break;
    case 20:  // a light bulb
      s.shape(
          1, 1,
          stroked(oval({-18, -30, 36, 38}, Color::hex(0xfff3b0, 0.95)), Color::hex(0xb59a3a), 2));
      s.shape(1, 1, box({-10, 6, 20, 18}, Color::hex(0xa9aeb5), 2));
      for (int i = 0; i < 3; ++i) s.shape(1, 1, box({-10, 9.0 + i * 5, 20, 1.5}, kIronDark));
      break;
    case 21:  // a crank handle
      bar(s, {-22, 22}, {-22, -10}, 6, kIron);
      bar(s, {-22, -10}, {18, -10}, 6, kIron);
      bar(s, {18, -10}, {18, -26}, 6, kIron);
      // The grip is centred on the first bar's x of -22 and drawn last, covering that bar's lower
      // end.
      s.shape(1, 1, vbox({-28, 12, 12, 18}, Color::hex(0xc0392b), Color::hex(0x7a2118), 4));
      break;
    case 22:  // a brass key, small
      key(s, Color::hex(0xc9a55a), Color::hex(0x7d6128), 18);
      break;
    case 23:  // a crowbar
      bar(s, {-24, 26}, {18, -20}, 7, Color::hex(0xc0392b));
      s.shape(1, 1, poly({{14, -24}, {26, -30}, {30, -24}, {20, -16}}, Color::hex(0x8a2a20)));
      s.shape(1, 1, poly({{-24, 26}, {-30, 22}, {-27, 29}}, Color::hex(0x8a2a20)));
      break;
    // A number outside 1 to 23 still gets a picture, a plain grey plate.
    default:
      s.shape(1, 1, box({-24, -24, 48, 48}, Color::hex(0x8a8f96), 8));
      break;
  }
}

}  // namespace tov::l1
