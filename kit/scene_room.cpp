// SPDX-License-Identifier: MIT
// The kit's rooms (see scene_kit.h): the three palettes, walls with their floor plane in gentle
// perspective, light sources, soft shadows, shelves, set dressing and the close-up backdrop.
#include <algorithm>
#include <cmath>

#include "kit/scene_kit.h"

namespace tov::scene_kit {

using namespace kit;

namespace {

// Draws flat vector rooms by adding shapes to a Symbol, where later shapes lie over earlier ones,
// so the order of calls is the depth order. draw_wall builds a whole room from a plan: ceiling,
// back wall, panelling, side walls, floor, skirting, light source, dressing, and a last shade at
// the front. closeup_backdrop builds the simpler setting behind a single large object, from a wall
// and usually a surface in perspective. Both take their colours from a Palette and share the
// helpers for glows and shadows. The shadow, shelf and caption functions can also be called alone,
// and f and l pass unchanged through them all to the Symbol.
constexpr double kW = kRoomW;    // the room area's width
// Shared by draw_wall, panelling and floor_plane: the back wall runs from kSide to the width less
// kSide, and the side walls and floor must meet it at those same x values.
constexpr double kSide = 34;     // the side walls' depth at the ceiling and the floor
constexpr double kCeiling = 14;  // the ceiling strip above the back wall

Color hex(uint32_t c, double a = 1) { return Color::hex(c, a); }

// The braces fill Palette by position. All the values are colours, so two swapped arguments still
// compile and simply paint the wrong parts; keep this order in step with the struct and with the
// three calls below.
Palette make(uint32_t wt, uint32_t wb, uint32_t side, uint32_t ff, uint32_t fn, uint32_t sk,
             uint32_t trim, uint32_t wood, uint32_t wd, uint32_t metal, uint32_t brass,
             uint32_t accent, uint32_t light, uint32_t paper, uint32_t ink) {
  return {hex(wt),    hex(wb),     hex(side),  hex(ff),    hex(fn),
          hex(sk),    hex(trim),   hex(wood),  hex(wd),    hex(metal),
          hex(brass), hex(accent), hex(light), hex(paper), hex(ink)};
}

// A light of colour c spreading from `at`: three ellipses, each wider and fainter.
void glow(Symbol& s, int f, int l, Point at, double rx, double ry, Color c, double alpha) {
  // Painted from the outside in: sizes 1, 0.7 and 0.4 with alpha factors 0.45, 0.75 and 1.05. The
  // layers overlap, so the middle gathers all three: an alpha of 0.2 gives layers of 0.09, 0.15
  // and 0.21. The smaller ones must come last to brighten the centre.
  for (int i = 0; i < 3; ++i) {
    double k = 1 - i * 0.3;
    s.shape(f, l,
            oval({at.x - rx * k, at.y - ry * k, 2 * rx * k, 2 * ry * k},
                 c.with_alpha(alpha * (0.45 + i * 0.3))));
  }
}

// Here w is the glass alone. The frame, sill, curtains and rod reach beyond it, by up to 40 units
// at each side, so a plan must leave that room around its light box. fy is the floor line, used to
// land the beam.
void window(Symbol& s, int f, int l, const Palette& p, Rect w, double fy) {
  // The beam first, so the window's frame stands over its top.
  s.shape(f, l,
          poly({{w.x + 6, w.bottom()},
                {w.right() - 6, w.bottom()},
                {w.right() + w.w * 0.9, fy + 60},
                {w.x + w.w * 0.2, fy + 60}},
               p.light.with_alpha(0.10)));
  // The pool where the beam meets the floor. It needs the floor painted already, which is why
  // draw_wall adds the light after floor_plane.
  glow(s, f, l, {w.x + w.w * 0.9, fy + 44}, w.w * 0.9, 26, p.light, 0.22);
  // The halo is wider than the window and goes in before the frame and glass, so it shows on the
  // wall around them and does not wash out the view.
  glow(s, f, l, w.centre(), w.w * 1.1, w.h * 0.9, p.light, 0.18);
  Color frame = lighter(p.trim, 0.1);
  s.shape(f, l, box({w.x - 10, w.y - 10, w.w + 20, w.h + 20}, darker(frame, 0.2), 4));
  s.shape(f, l, vbox({w.x - 7, w.y - 7, w.w + 14, w.h + 14}, lighter(frame, 0.2), frame, 3));
  // Sky and a far hill through the glass.
  s.shape(f, l, vbox(w, mix(hex(0x8fc3ea), p.light, 0.35), mix(hex(0xe8f3fb), p.light, 0.5)));
  s.shape(f, l,
          poly({{w.x, w.bottom()},
                {w.x, w.y + w.h * 0.72},
                {w.x + w.w * 0.4, w.y + w.h * 0.6},
                {w.right(), w.y + w.h * 0.76},
                {w.right(), w.bottom()}},
               mix(hex(0x7fa36a), p.light, 0.3)));
  s.shape(f, l,
          oval({w.x + w.w * 0.12, w.y + w.h * 0.12, w.w * 0.28, w.h * 0.1}, hex(0xffffff, 0.7)));
  // Mullions, a pane's gleam and the sill.
  s.shape(f, l, box({w.x + w.w / 2 - 3, w.y, 6, w.h}, frame));
  // The crossbar sits at 45% of the height, a little above the middle, and the gleam below ends at
  // 42% to stay in the upper pane.
  s.shape(f, l, box({w.x, w.y + w.h * 0.45 - 3, w.w, 6}, frame));
  s.shape(f, l,
          poly({{w.x + w.w * 0.58, w.y + 4},
                {w.x + w.w * 0.7, w.y + 4},
                {w.x + w.w * 0.56, w.y + w.h * 0.42},
                {w.x + w.w * 0.52, w.y + w.h * 0.42}},
               hex(0xffffff, 0.35)));
  s.shape(f, l, vbox({w.x - 16, w.bottom() + 8, w.w + 32, 10}, lighter(frame, 0.3), frame, 2));
  s.shape(f, l, box({w.x - 12, w.bottom() + 18, w.w + 24, 5}, hex(0x000000, 0.18)));
  // Curtains drawn back at both sides.
  for (int side = 0; side < 2; ++side) {
    // Each curtain is 26 wide and stands 4 clear of the glass: the left one covers w.x - 30 to w.x
    // - 4, the right one w.right() + 4 to w.right() + 30.
    double x = side ? w.right() + 4 : w.x - 30;
    Color c = p.accent;
    // The gradient runs across the cloth, dark at both edges and light in the middle, which makes
    // the flat shape look gathered.
    s.shape(
        f, l,
        filled(path_shape({mv(x, w.y - 14), ln(x + 26, w.y - 14),
                           cv(x + (side ? 6 : 20), w.y + w.h * 0.4, x + (side ? 0 : 26),
                              w.y + w.h * 0.7, x + (side ? 12 : 14), w.bottom() + 30),
                           ln(x + (side ? 0 : 26) - (side ? 0 : 26), w.bottom() + 30), cl()}),
               Fill::linear({x, 0}, {x + 26, 0},
                            {{0, darker(c, 0.25)}, {0.5, lighter(c, 0.12)}, {1, darker(c, 0.3)}})));
  }
  // The rod comes last to cover the curtains' top edge: they start at w.y - 14 and it spans w.y -
  // 18 to w.y - 12. It also sticks out 10 beyond each curtain.
  s.shape(f, l, box({w.x - 40, w.y - 18, w.w + 80, 6}, p.brass, 3));
}

void lamp(Symbol& s, int f, int l, const Palette& p, Rect r, double fy) {
  // The rim of the shade, 55% down the box. The shade hangs above this point, while the beam, the
  // halo, the lit rim and the bulb are all placed from it.
  Point c{r.x + r.w / 2, r.y + r.h * 0.55};
  // The cone opens from 0.7 to 3.2 times the box width: a lamp 100 wide casts a beam 70 wide at
  // the rim and 320 wide at fy + 70.
  s.shape(f, l,
          poly({{c.x - r.w * 0.35, c.y},
                {c.x + r.w * 0.35, c.y},
                {c.x + r.w * 1.6, fy + 70},
                {c.x - r.w * 1.6, fy + 70}},
               p.light.with_alpha(0.12)));
  glow(s, f, l, {c.x, fy + 40}, r.w * 1.7, 30, p.light, 0.25);
  glow(s, f, l, c, r.w * 1.5, r.h * 1.2, p.light, 0.28);
  // The cord starts at y 0, the very top of the room, so the lamp hangs from the ceiling wherever
  // its box is placed.
  s.shape(f, l, line({c.x, 0}, {c.x, r.y}, darker(p.metal, 0.4), 2));
  s.shape(f, l, box({c.x - 6, r.y, 12, 8}, p.brass, 2));
  s.shape(f, l,
          filled(path_shape({mv(c.x - r.w * 0.14, r.y + 8), ln(c.x + r.w * 0.14, r.y + 8),
                             ln(c.x + r.w * 0.5, c.y), ln(c.x - r.w * 0.5, c.y), cl()}),
                 Fill::linear({c.x - r.w / 2, 0}, {c.x + r.w / 2, 0},
                              {{0, darker(p.accent, 0.2)},
                               {0.4, lighter(p.accent, 0.25)},
                               {1, darker(p.accent, 0.35)}})));
  // The lit underside of the shade, centred on the rim line. It follows the shade so that its
  // upper half covers the straight lower edge, and the bulb then goes on top.
  s.shape(f, l, oval({c.x - r.w * 0.5, c.y - 5, r.w, 10}, lighter(p.light, 0.4)));
  s.shape(f, l, oval({c.x - 8, c.y - 2, 16, 12}, hex(0xfffbe8)));
}

void skylight(Symbol& s, int f, int l, const Palette& p, Rect r, double fy) {
  s.shape(f, l,
          poly({{r.x, r.bottom()},
                {r.right(), r.bottom()},
                {r.right() + 60, fy + 50},
                {r.x - 20, fy + 50}},
               p.light.with_alpha(0.12)));
  // The shift of 20 centres the pool under the slanted beam, whose foot runs from r.x - 20 to
  // r.right() + 60.
  glow(s, f, l, {r.x + r.w / 2 + 20, fy + 40}, r.w, 28, p.light, 0.25);
  s.shape(f, l, box({r.x - 6, r.y - 6, r.w + 12, r.h + 12}, p.trim, 3));
  s.shape(f, l, vbox(r, hex(0x9fd0f0), mix(hex(0xe8f6ff), p.light, 0.4)));
  // Three bars at a quarter, half and three quarters of the width, each moved back by half its 4
  // units of thickness.
  for (int i = 1; i < 4; ++i) s.shape(f, l, box({r.x + r.w * i / 4 - 2, r.y, 4, r.h}, p.trim));
  s.shape(f, l, box({r.x, r.y + r.h / 2 - 2, r.w, 4}, p.trim));
}

// Decorates the back wall between the side walls. The kW parameter hides the constant of that
// name: it is the clamped width from draw_wall, so the patterns follow the plan. draw_wall paints
// the side walls, floor and skirting afterwards, and they cover what spills over the edges here.
void panelling(Symbol& s, int f, int l, const Palette& p, int kind, double fy, double kW) {
  Color line_c = darker(p.wall_bottom, 0.25).with_alpha(0.35);
  Color hi = lighter(p.wall_top, 0.4).with_alpha(0.35);
  switch (kind) {
    case 1:  // tall panels
      // Panels are 94 wide at a pitch of 110, leaving gaps of 16. They end at fy - 30, clear of
      // the skirting, whose highlight starts at fy - 17.
      for (double x = kSide + 16; x + 90 <= kW - kSide; x += 110) {
        s.shape(
            f, l,
            stroked(filled(round_rect_shape({x, 40, 94, fy - 70}, 4), Fill::none()), line_c, 2));
        s.shape(f, l, line({x + 2, 42}, {x + 92, 42}, hi, 1.5));
      }
      break;
    case 2:  // glazed tiles on the lower wall
      s.shape(f, l,
              box({kSide, fy - 150, kW - 2 * kSide, 150},
                  lighter(p.wall_bottom, 0.15).with_alpha(0.6)));
      // Rows of 25 in a band of 150 give six lines, from fy - 150 to fy - 25. The floor line
      // itself is left out, as the skirting covers it.
      for (double y = fy - 150; y < fy; y += 25)
        s.shape(f, l, line({kSide, y}, {kW - kSide, y}, line_c, 1));
      for (double x = kSide; x < kW - kSide; x += 25)
        s.shape(f, l, line({x, fy - 150}, {x, fy}, line_c, 1));
      break;
    case 3:  // brick courses
      // Courses are 22 high and bricks 48 long, with odd rows shifted by half a brick. The last
      // course may dip below the floor line: at fy 300 it starts at 282 and its joints end at 304.
      // The floor painted later hides that, so floor_plane must stay after this call.
      for (int row = 0; row * 22 < fy - 40; ++row) {
        double y = 40 + row * 22;
        s.shape(f, l, line({kSide, y}, {kW - kSide, y}, line_c, 1.2));
        for (double x = kSide + (row % 2) * 24; x < kW - kSide; x += 48)
          s.shape(f, l, line({x, y}, {x, y + 22}, line_c, 1.2));
      }
      break;
    case 4:  // tall glass panes in white frames, greenery beyond
      for (double x = kSide + 10; x + 100 <= kW - kSide; x += 106) {
        Rect pane{x, 26, 96, fy - 150};
        s.shape(f, l, vbox(pane, hex(0xcfe9f2, 0.55), hex(0x9cc98a, 0.5), 3));
        s.shape(f, l, oval({x + 10, pane.bottom() - 70, 80, 90}, hex(0x5f8f4a, 0.35)));
        // The frame is stroked after the foliage, so the leaves pass behind it and behind the
        // centre bar.
        s.shape(f, l, stroked(filled(rect_shape(pane), Fill::none()), lighter(p.trim, 0.2), 5));
        s.shape(f, l, line({x + 48, 26}, {x + 48, pane.bottom()}, lighter(p.trim, 0.2), 3));
      }
      break;
    // Also the choice for 0 and for any number without a case of its own, so an unknown panel kind
    // still gives a finished wall.
    default: {  // wainscot: a chair rail and low panels
      double rail = fy - 120;
      s.shape(
          f, l,
          box({kSide, rail, kW - 2 * kSide, 120}, darker(p.wall_bottom, 0.12).with_alpha(0.55)));
      s.shape(f, l, vbox({kSide, rail - 6, kW - 2 * kSide, 9}, lighter(p.trim, 0.25), p.trim));
      s.shape(f, l, box({kSide, rail + 3, kW - 2 * kSide, 3}, hex(0x000000, 0.15)));
      // The low panels end at rail + 100, which is fy - 20, just above the skirting.
      for (double x = kSide + 14; x + 100 <= kW - kSide; x += 120) {
        s.shape(f, l,
                stroked(filled(rect_shape({x, rail + 18, 104, 82}), Fill::none()), line_c, 2));
        s.shape(f, l, line({x + 2, rail + 99}, {x + 104, rail + 99}, hi, 1.5));
      }
      break;
    }
  }
}

// The floor is a six-sided shape: its back edge is as wide as the back wall, it widens to the full
// room at `corner`, then drops straight to 480. It uses the same kind number as panelling, here to
// choose how many cross joints to draw.
void floor_plane(Symbol& s, int f, int l, const Palette& p, int kind, double fy, double kW) {
  // Must equal the `corner` in draw_wall, where the side walls and their skirting end; if the two
  // differ, a gap or an overlap shows along the side walls.
  const double corner = fy + 38;
  std::vector<Point> fl = {{kSide, fy}, {kW - kSide, fy}, {kW, corner},
                           {kW, 480},   {0, 480},         {0, corner}};
  s.shape(f, l, filled(polygon_shape(fl), Fill::vertical(fy, 480, p.floor_far, p.floor_near)));
  Color joint = darker(p.floor_near, 0.35).with_alpha(0.45);
  // Boards (or flagstones) run towards the vanishing point at the middle of the back wall.
  for (int i = -7; i <= 7; ++i) {
    // Joints are 45 apart at the back and 105 apart at the front, so if extended upwards they all
    // meet on the centre line; with fy 300 that point is at y 165.
    double x0 = kW / 2 + i * 45, x1 = kW / 2 + i * 105, y1 = 480;
    // Cut where a board leaves the room area at its sides.
    if (x1 < 0 || x1 > kW) {
      // Shortens the joint along its own slope, so its direction stays true. With width 700, fy
      // 300 and i 7 it runs from 665 towards 1085; k is 35 / 420, about 0.083, and it stops at x
      // 700, y 315. The middle joint (i 0) is vertical and is not cut, so the divisor is not zero
      // here.
      double edge = x1 < 0 ? 0 : kW, k = (edge - x0) / (x1 - x0);
      x1 = edge, y1 = fy + (480 - fy) * k;
    }
    s.shape(f, l, line({x0, fy}, {x1, y1}, joint, 1.2));
  }
  // Tiles and glass panes get the closer flagstone joints, the other kinds get the few joints of
  // long boards.
  int rows = kind == 4 || kind == 2 ? 6 : 3;
  for (int k = 1; k <= rows; ++k) {
    double t = static_cast<double>(k) / (rows + 1);
    // Squaring t packs the rows together at the back and spreads them towards the viewer. With fy
    // 300 and three rows they fall at about 316, 363 and 442.
    double y = fy + (480 - fy) * t * t * 1.4;
    // Of six rows the last lands past the front edge, since 1.4 * (6/7)^2 is about 1.03, so five
    // are drawn.
    if (y < 480) s.shape(f, l, line({0, y}, {kW, y}, joint.with_alpha(0.3), 1));
  }
  // A sheen along the back of the floor.
  s.shape(f, l, box({kSide, fy, kW - 2 * kSide, 10}, lighter(p.floor_far, 0.3).with_alpha(0.3)));
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference. The
// same goes for workshop and conservatory.
const Palette& study() {
  static const Palette p =
      make(0xecd3a8, 0xc69360, 0x9c6e46, 0x8e5a34, 0x4e2c17, 0x5e3620, 0x8a5a36, 0x8a5a36, 0x5e3a22,
           0x7d8792, 0xd6b05a, 0x9c3f2a, 0xffdf9a, 0xfaf3e6, 0x2b2118);
  return p;
}

const Palette& workshop() {
  static const Palette p =
      make(0xcfdde6, 0x8ea9bc, 0x6e889b, 0x66737d, 0x343f48, 0x3e4e5c, 0x5d7386, 0x9a7a56, 0x5e4a36,
           0x8a97a3, 0xc9a44a, 0x2f77ad, 0xe6f4ff, 0xf4f7fa, 0x1f2a33);
  return p;
}

const Palette& conservatory() {
  static const Palette p =
      make(0xe0efd2, 0x9cc288, 0x7ea56c, 0x9a9682, 0x5a5846, 0x55703f, 0xeef0e4, 0x8a6a44, 0x5a4630,
           0x6f7f6f, 0xc8a24a, 0x3b8a48, 0xf8ffd8, 0xfbfaf0, 0x22301e);
  return p;
}

// The order of the steps matters: each one covers the rough edges of those before it. The dressing
// follows the light so that furniture stands in front of the beam, and the shade at the front goes
// over everything.
void draw_wall(Symbol& s, int f, int l, const Palette& p, const WallPlan& w) {
  // Hides the file's kW on purpose of the plan: everything below follows w.width, held between 100
  // and 800.
  const double kW = std::clamp(w.width, 100.0, 800.0);
  // The upper limit keeps the floor on the picture: a floor_y of 460 becomes 440, which puts
  // `corner` at 478, just above the bottom at 480.
  const double fy = std::clamp(w.floor_y, 200.0, 440.0), corner = fy + 38;
  // Ceiling strip, back wall, side walls.
  s.shape(
      f, l,
      poly({{0, 0}, {kW, 0}, {kW - kSide, kCeiling}, {kSide, kCeiling}}, darker(p.wall_top, 0.18)));
  s.shape(f, l, vbox({kSide, kCeiling, kW - 2 * kSide, fy - kCeiling}, p.wall_top, p.wall_bottom));
  panelling(s, f, l, p, w.panels, fy, kW);
  for (int side = 0; side < 2; ++side) {
    // x0 is the outer edge and x1 the edge at the back wall. The gradient runs from x0 to x1, so
    // both side walls are darkest at the outside although the right one is drawn from right to
    // left.
    double x0 = side ? kW : 0, x1 = side ? kW - kSide : kSide;
    s.shape(f, l,
            filled(polygon_shape({{x0, 0}, {x1, kCeiling}, {x1, fy}, {x0, corner}}),
                   Fill::linear({x0, 0}, {x1, 0}, {{0, darker(p.side, 0.2)}, {1, p.side}})));
  }
  // The corners darken away from the light.
  s.shape(f, l, hbox({kSide, kCeiling, 90, fy - kCeiling}, hex(0x000000, 0.14), hex(0x000000, 0)));
  s.shape(
      f, l,
      hbox({kW - kSide - 90, kCeiling, 90, fy - kCeiling}, hex(0x000000, 0), hex(0x000000, 0.14)));
  floor_plane(s, f, l, p, w.panels, fy, kW);
  // Skirting on the back wall and along both side walls.
  s.shape(f, l,
          vbox({kSide, fy - 16, kW - 2 * kSide, 16}, lighter(p.skirting, 0.2),
               darker(p.skirting, 0.15)));
  // A thin highlight lying across the skirting's top edge at fy - 16, so it must follow the
  // skirting.
  s.shape(f, l, box({kSide, fy - 17, kW - 2 * kSide, 2}, lighter(p.skirting, 0.45)));
  // The side skirting grows from 16 high at the back wall to 20 at the front, in keeping with the
  // perspective. The right side mirrors it.
  s.shape(f, l,
          poly({{0, corner - 20}, {kSide, fy - 16}, {kSide, fy}, {0, corner}},
               darker(p.skirting, 0.2)));
  s.shape(f, l,
          poly({{kW, corner - 20}, {kW - kSide, fy - 16}, {kW - kSide, fy}, {kW, corner}},
               darker(p.skirting, 0.2)));
  // There is no default case: a light value other than these three adds no light source, and the
  // rest of the room is still drawn.
  switch (w.light) {
    case LightSource::Window:
      window(s, f, l, p, w.light_box, fy);
      break;
    case LightSource::Lamp:
      lamp(s, f, l, p, w.light_box, fy);
      break;
    case LightSource::Skylight:
      skylight(s, f, l, p, w.light_box, fy);
      break;
  }
  // Pieces are drawn in list order, so a plan should name what stands further back first.
  for (const DressPiece& d : w.dressing) draw_dressing(s, f, l, p, d);
  // A little darker towards the front edge of the floor.
  s.shape(f, l, vbox({0, 440, kW, 40}, hex(0x000000, 0), hex(0x000000, 0.22)));
}

// A shadow on the ground under r. Call it before drawing the object, because nearly half of the
// shadow lies above r.bottom() and would otherwise cover the object's foot.
void soft_shadow(Symbol& s, int f, int l, Rect r, double strength) {
  double cx = r.x + r.w / 2, y = r.bottom();
  // The depth follows the width within limits: 100 wide gives 16, while anything under 50 wide
  // gets 8 and anything over 162.5 gets 26.
  double w = r.w * 1.08, h = std::clamp(r.w * 0.16, 8.0, 26.0);
  // Three ellipses of equal strength at sizes 1, 1.18 and 1.36. The edge softens because the outer
  // rings have fewer layers: at strength 1 the rim is 0.13 dark and the middle about 0.34.
  for (int i = 0; i < 3; ++i) {
    double k = 1 + i * 0.18;
    s.shape(
        f, l,
        oval({cx - w * k / 2, y - h * k * 0.45, w * k, h * k}, Color{0, 0, 0, 0.13 * strength}));
  }
}

void wall_shadow(Symbol& s, int f, int l, Rect r, double strength) {
  // Cast on the wall behind, a little below and to the left of the object (the light comes
  // from the upper right), softening outwards.
  for (int i = 0; i < 3; ++i) {
    // Grows by 2, 5 and 8 around a copy of r moved 4 left and 5 down. The shadow therefore reaches
    // 12 past the left side but 4 past the right, and 13 below but 3 above.
    const double g = 2 + i * 3;
    s.shape(f, l,
            filled(round_rect_shape({r.x - 4 - g, r.y + 5 - g, r.w + 2 * g, r.h + 2 * g}, 6 + g),
                   Color{0, 0, 0, 0.09 * strength}));
  }
}

// Chooses by the bottom edge: an object ending exactly on kFloorLine already counts as standing on
// the floor. The test uses that constant and not a plan's floor_y, so a room with another floor
// height is judged by the same line.
void object_shadow(Symbol& s, int f, int l, Rect r, double strength) {
  if (r.bottom() >= kFloorLine)
    soft_shadow(s, f, l, r, strength);
  else
    wall_shadow(s, f, l, r, strength);
}

// r.y is the top of the front edge, and the top face rises 6 above it. Shadow and brackets go in
// first so that the board covers their upper ends.
void wall_shelf(Symbol& s, int f, int l, const Palette& p, Rect r) {
  // The board is at least 8 thick, so a flatter r gives a shelf that reaches below r.bottom().
  const double th = std::max(8.0, r.h);
  // Its shadow on the wall, the brackets, the top face in perspective and the front edge.
  s.shape(f, l, vbox({r.x + 4, r.y + th, r.w - 8, 16}, Color{0, 0, 0, 0.22}, Color{0, 0, 0, 0}));
  // The extra 6 is the bracket's own width, which leaves both brackets the same distance from
  // their ends.
  for (double x : {r.x + r.w * 0.14, r.right() - r.w * 0.14 - 6}) {
    s.shape(
        f, l,
        poly({{x, r.y + th}, {x + 6, r.y + th}, {x + 6, r.y + th + 22}}, darker(p.wood_dark, 0.1)));
    s.shape(f, l, box({x, r.y + th, 3, 22}, darker(p.wood_dark, 0.3)));
  }
  s.shape(f, l,
          poly({{r.x + 6, r.y - 6}, {r.right() - 6, r.y - 6}, {r.right(), r.y}, {r.x, r.y}},
               lighter(p.wood, 0.25)));
  s.shape(f, l, vbox({r.x, r.y, r.w, th}, lighter(p.wood, 0.05), darker(p.wood, 0.3), 1.5));
  s.shape(f, l, box({r.x, r.y, r.w, 1.5}, lighter(p.wood, 0.45)));
}

// Draws nothing, as it passes Caption::Off. To get a visible caption, call the overload below with
// another value.
void caption(Symbol& s, int f, int l, const std::string& text, Rect object, Color pill, bool bold) {
  caption(s, f, l, text, object, pill, bold, Caption::Off);
}

void caption(Symbol& s, int f, int l, const std::string& text, Rect object, Color pill, bool bold,
             Caption shown) {
  if (shown == Caption::Off) return;
  // About the advance of a letter of 14 units, and a margin either side.
  const double w = std::max(object.w * 0.8, (bold ? 9.0 : 8.2) * text.size() + 12);
  // Centred 3 below the object; a pill wider than the object sticks out equally on both sides. The
  // corner radius of 10 is half the height, which makes the ends round.
  const Rect r{object.x + object.w / 2 - w / 2, object.bottom() + 3, w, 20};
  s.shape(f, l, filled(round_rect_shape(r, 10), pill));
  label(s, f, l, text, r, 14, kWhite, Align::Centre, bold);
}

void draw_dressing(Symbol& s, int f, int l, const Palette& p, const DressPiece& d) {
  const Rect r = d.box;
  switch (d.kind) {
    case Dressing::Rug: {
      // The back edge is drawn in by a tenth at each side for perspective: a rug 200 wide is 160
      // wide at the back. The borders inside repeat this inset with their own margins, and the
      // fringe hangs 4 below r.
      double in = r.w * 0.1;
      s.shape(
          f, l,
          poly({{r.x + in, r.y}, {r.right() - in, r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}},
               darker(p.accent, 0.25)));
      s.shape(f, l,
              poly({{r.x + in + 8, r.y + 4},
                    {r.right() - in - 8, r.y + 4},
                    {r.right() - 10, r.bottom() - 5},
                    {r.x + 10, r.bottom() - 5}},
                   p.accent));
      s.shape(f, l,
              poly({{r.x + in + 22, r.y + 9},
                    {r.right() - in - 22, r.y + 9},
                    {r.right() - 28, r.bottom() - 11},
                    {r.x + 28, r.bottom() - 11}},
                   mix(p.accent, p.brass, 0.45)));
      Point c = r.centre();
      s.shape(f, l,
              poly({{c.x, r.y + 12},
                    {c.x + r.w * 0.18, c.y},
                    {c.x, r.bottom() - 13},
                    {c.x - r.w * 0.18, c.y}},
                   darker(p.accent, 0.1)));
      for (double x = r.x + 4; x < r.right(); x += 8)
        s.shape(
            f, l,
            line({x, r.bottom()}, {x, r.bottom() + 4}, lighter(p.paper, 0.0).with_alpha(0.7), 1.5));
      break;
    }
    case Dressing::Desk: {
      soft_shadow(s, f, l, r, 0.8);
      s.shape(f, l, vbox({r.x, r.y, r.w, 12}, lighter(p.wood, 0.3), p.wood, 2));
      s.shape(f, l, box({r.x + 6, r.y + 12, r.w - 12, r.h * 0.22}, darker(p.wood, 0.15)));
      // The legs are 8 wide, so starting at r.x + 8 and r.right() - 16 leaves a margin of 8 on
      // both sides.
      for (double x : {r.x + 8, r.right() - 16})
        s.shape(f, l, hbox({x, r.y + 12, 8, r.h - 12}, darker(p.wood, 0.1), darker(p.wood, 0.4)));
      break;
    }
    case Dressing::PictureRail:
      // The rail has a fixed thickness of 7 and a shadow of 3; the height of r is not used.
      s.shape(f, l, vbox({r.x, r.y, r.w, 7}, lighter(p.trim, 0.3), p.trim));
      s.shape(f, l, box({r.x, r.y + 7, r.w, 3}, hex(0x000000, 0.15)));
      break;
    case Dressing::Plant: {
      double pot_h = r.h * 0.32;
      Rect pot{r.x + r.w * 0.25, r.bottom() - pot_h, r.w * 0.5, pot_h};
      soft_shadow(s, f, l, pot, 0.8);
      // The leaves come before the pot so that it hides where they join. Their angles run from
      // -150 to -30 in steps of 20, an even fan around upright.
      for (int i = 0; i < 7; ++i) {
        Transform t;
        t.x = r.x + r.w / 2, t.y = pot.y + 2, t.rotation = -150 + i * 20;
        // Lengths repeat as 0.45, 0.55 and 0.65 of the height. The longest is still shorter than
        // the 0.68 above the pot, so the plant stays inside the top of its box.
        double len = r.h * (0.45 + 0.1 * (i % 3));
        s.shape(f, l,
                filled(ellipse_shape({0, -r.w * 0.09, len, r.w * 0.18}),
                       i % 2 ? hex(0x4f8a3a) : hex(0x3a6e2c)),
                t);
      }
      s.shape(f, l,
              poly({{pot.x, pot.y},
                    {pot.right(), pot.y},
                    {pot.right() - pot.w * 0.12, pot.bottom()},
                    {pot.x + pot.w * 0.12, pot.bottom()}},
                   hex(0xb5623a)));
      s.shape(f, l, vbox({pot.x - 3, pot.y, pot.w + 6, 7}, hex(0xd07a4a), hex(0xa0522d), 2));
      break;
    }
    case Dressing::Shelf: {
      // The board takes the bottom 9 units of r, which is why the books and the vase below stand
      // on r.bottom() - 9.
      wall_shelf(s, f, l, p, {r.x, r.bottom() - 9, r.w, 9});
      static const uint32_t books[] = {0x8e3b2f, 0x3b5a8e, 0x4e7a46, 0xb08a3a, 0x6a3b6e};
      double x = r.x + 8;
      // Stops early on a short shelf: with r.w 60 the books start at 8 and 21, and the next at 38
      // fails because 52 is not less than 52. The 5 must match the length of the table above.
      for (int i = 0; i < 5 && x + 14 < r.right() - 8; ++i) {
        double h = r.h * (0.6 + 0.08 * (i % 3)) - 9, bw = 12 + (i % 2) * 4;
        s.shape(f, l,
                hbox({x, r.bottom() - 9 - h, bw, h}, lighter(hex(books[i]), 0.15),
                     darker(hex(books[i]), 0.2), 1));
        x += bw + 1;
      }
      // The vase follows the last book drawn, so it moves left when fewer books fit.
      s.shape(
          f, l,
          oval({x + 6, r.bottom() - 9 - r.h * 0.35, r.h * 0.3, r.h * 0.35}, hex(0x6fa8b8, 0.8)));
      break;
    }
    case Dressing::Curtain:
      s.shape(f, l,
              filled(rect_shape(r), Fill::linear({r.x, 0}, {r.right(), 0},
                                                 {{0, darker(p.accent, 0.3)},
                                                  {0.3, p.accent},
                                                  {0.6, darker(p.accent, 0.2)},
                                                  {1, lighter(p.accent, 0.1)}})));
      break;
    case Dressing::Stool: {
      soft_shadow(s, f, l, r, 0.8);
      s.shape(f, l, oval({r.x, r.y, r.w, r.h * 0.22}, lighter(p.wood, 0.2)));
      // The right leg is 0.08 of the width and starts 0.2 from the right edge, so it keeps the
      // same 0.12 margin as the left leg.
      for (double x : {r.x + r.w * 0.12, r.x + r.w * 0.45, r.right() - r.w * 0.2})
        s.shape(f, l, box({x, r.y + r.h * 0.12, r.w * 0.08, r.h * 0.88}, darker(p.wood, 0.25)));
      break;
    }
    case Dressing::Crate:
      soft_shadow(s, f, l, r, 0.8);
      s.shape(f, l,
              vbox(r, lighter(p.wood, 0.15), darker(p.wood, 0.2), 2, darker(p.wood, 0.5), 1.5));
      // Lines at one and two thirds of the height. The margin of 2 stops rounding from adding a
      // third line on the bottom edge.
      for (double y = r.y + r.h / 3; y < r.bottom() - 2; y += r.h / 3)
        s.shape(f, l, line({r.x, y}, {r.right(), y}, darker(p.wood, 0.45), 1.5));
      s.shape(f, l,
              line({r.x + 4, r.y + 4}, {r.right() - 4, r.bottom() - 4}, darker(p.wood, 0.35), 3));
      break;
    case Dressing::Pipe:
      s.shape(f, l, vbox(r, lighter(p.metal, 0.35), darker(p.metal, 0.3), r.h / 2));
      // Collars every 120 units; the limit keeps each collar, 10 wide, from running past the
      // pipe's right end.
      for (double x = r.x + 30; x < r.right() - 10; x += 120)
        s.shape(f, l, box({x, r.y - 3, 10, r.h + 6}, darker(p.metal, 0.2), 2));
      break;
    case Dressing::Vine:
      for (int i = 0; i < 9; ++i) {
        // The remainders scatter the leaves without a random source, so the vine looks the same on
        // each drawing. The heights go 0, 0.7, 0.4, 0.1, 0.8 and so on, with none repeated among
        // the nine.
        double x = r.x + r.w * i / 9.0, y = r.y + r.h * ((i * 37) % 10) / 10.0;
        Transform t;
        t.x = x, t.y = y, t.rotation = (i * 53) % 180;
        s.shape(f, l,
                filled(ellipse_shape({-12, -5, 24, 10}), i % 2 ? hex(0x4f8a3a) : hex(0x6aa24e)), t);
      }
      s.shape(
          f, l,
          stroked(filled(path_shape({mv(r.x, r.y), cv(r.x + r.w * 0.3, r.y + r.h, r.x + r.w * 0.6,
                                                      r.y, r.right(), r.y + r.h * 0.5)}),
                         Fill::none()),
                  hex(0x3a5a2a), 2));
      break;
  }
}

// Turns the yes or no into a Backdrop: true is the floor, false the table.
void closeup_backdrop(Symbol& s, int f, int l, const Palette& p, const std::string& title,
                      bool floor) {
  closeup_backdrop(s, f, l, p, title, floor ? Backdrop::Floor : Backdrop::Table);
}

namespace {

// The back wall of a close-up down to `to`, in the room's light from the upper right.
void backdrop_wall(Symbol& s, int f, int l, const Palette& p, double to) {
  s.shape(f, l, vbox({0, 0, kW, to}, darker(p.wall_top, 0.05), darker(p.wall_bottom, 0.2)));
  // This glow reaches down to y 380, below the wall when `to` is less, so the surface in front
  // must be painted after the wall.
  glow(s, f, l, {470, 120}, 380, 260, p.light, 0.2);
  s.shape(f, l, hbox({0, 0, 140, to}, hex(0x000000, 0.22), hex(0x000000, 0)));
  s.shape(f, l, box({0, 0, 40, to}, hex(0x000000, 0.1)));
}

// A top running back in perspective from `top` to the foot of the room area.
void backdrop_top(Symbol& s, int f, int l, double top, Color far, Color near, int seams) {
  s.shape(f, l,
          filled(polygon_shape({{40, top}, {kW - 40, top}, {kW, 480}, {0, 480}}),
                 Fill::vertical(top, 480, far, near)));
  for (int i = -seams; i <= seams; ++i)
    s.shape(f, l,
            line({350.0 + i * 310.0 / seams, top}, {350.0 + i * 400.0 / seams, 480},
                 darker(near, 0.3).with_alpha(0.35), 1));
  s.shape(f, l, box({40, top, kW - 80, 3}, lighter(far, 0.35)));
}

}  // namespace

// Paints the chosen setting, then a shade along the foot, then the title, so the title is not
// dimmed. It uses the file's fixed kW, not a plan's width.
void closeup_backdrop(Symbol& s, int f, int l, const Palette& p, const std::string& title,
                      Backdrop on) {
  switch (on) {
    case Backdrop::Table:
    case Backdrop::Floor: {
      const bool floor = on == Backdrop::Floor;
      // The floor's far edge is higher than the table's, so more of the surface shows and the
      // viewer seems to look further down.
      const double top = floor ? 330 : 360;
      backdrop_wall(s, f, l, p, top);
      if (floor) {
        // Skirting where the wall meets the floorboards.
        s.shape(f, l,
                vbox({0, top - 22, kW, 22}, lighter(p.skirting, 0.1), darker(p.skirting, 0.2)));
        backdrop_top(s, f, l, top, p.floor_far, p.floor_near, 7);
      } else {
        backdrop_top(s, f, l, top, lighter(p.wood, 0.1), darker(p.wood, 0.2), 5);
        // The table's front edge.
        s.shape(f, l, vbox({0, 462, kW, 18}, darker(p.wood, 0.3), darker(p.wood, 0.5)));
      }
      break;
    }
    case Backdrop::Wall: {
      // Hung on the wall: the wall fills the view, a dado rail and panelling below it.
      backdrop_wall(s, f, l, p, 480);
      s.shape(f, l, vbox({0, 384, kW, 10}, lighter(p.trim, 0.25), darker(p.trim, 0.2)));
      s.shape(f, l,
              vbox({0, 394, kW, 86}, darker(p.wall_bottom, 0.12), darker(p.wall_bottom, 0.3)));
      // Panels 140 wide with gaps of 30; a width of 700 takes four, starting at 30, 200, 370 and
      // 540.
      for (double x = 30; x < kW; x += 170)
        s.shape(f, l,
                stroked(filled(round_rect_shape({x, 408, 140, 60}, 4), Fill::none()),
                        darker(p.wall_bottom, 0.4).with_alpha(0.6), 2));
      break;
    }
    case Backdrop::Shelf: {
      // On a shelf: the wall behind, the shelf board in front, books leaning at both ends.
      backdrop_wall(s, f, l, p, 480);
      s.shape(f, l, vbox({0, 352, kW, 14}, lighter(p.wood, 0.3), p.wood));
      s.shape(f, l, vbox({0, 366, kW, 26}, p.wood, darker(p.wood, 0.35)));
      s.shape(f, l, vbox({0, 392, kW, 30}, hex(0x000000, 0.3), hex(0x000000, 0)));
      for (double x : {110.0, 590.0}) {
        s.shape(f, l,
                hbox({x, 392, 12, 50}, darker(p.wood_dark, 0.1), darker(p.wood_dark, 0.4), 2));
        s.shape(f, l, box({x - 3, 392, 18, 6}, darker(p.wood_dark, 0.3), 2));
      }
      // Books standing at both ends, clear of the middle where the thing stands.
      static const uint32_t books[] = {0x8e3b2f, 0x3b5a8e, 0x4e7a46, 0xb08a3a};
      // One x for each entry in books. The left pair is measured from the left edge and the right
      // pair back from kW, with each book 24 wide.
      static const double book_x[] = {6, 32, kW - 32, kW - 60};
      for (int i = 0; i < 4; ++i) {
        // Heights alternate between 184 and 208, and each book is placed upwards from y 352, the
        // top of the shelf board.
        const double h = 184 + (i % 2) * 24;
        s.shape(f, l,
                hbox({book_x[i], 352 - h, 24, h}, lighter(hex(books[i]), 0.1),
                     darker(hex(books[i]), 0.25), 2));
        s.shape(f, l, box({book_x[i] + 4, 352 - h + 24, 16, 3}, hex(0xe8c97a, 0.8)));
      }
      break;
    }
    case Backdrop::Workbench: {
      // On the workbench: a pegboard behind, the bench's thick planked top, a vice at its end.
      backdrop_wall(s, f, l, p, 350);
      // The rows of holes stop at y 320, above the bench's far edge at 350.
      for (double y = 40; y < 330; y += 28)
        for (double x = 60; x < kW - 20; x += 28)
          s.shape(f, l, disc({x, y}, 2.2, darker(p.wall_bottom, 0.45).with_alpha(0.55)));
      backdrop_top(s, f, l, 350, lighter(p.wood, 0.2), darker(p.wood, 0.1), 3);
      s.shape(f, l, vbox({0, 452, kW, 28}, darker(p.wood, 0.25), darker(p.wood, 0.55)));
      // The vice spans y 320 to 360, across the bench's far edge, so it has to be drawn after the
      // bench top.
      s.shape(f, l, vbox({6, 320, 34, 40}, lighter(p.metal, 0.2), darker(p.metal, 0.3), 4));
      s.shape(f, l, box({0, 334, 8, 12}, darker(p.metal, 0.4), 2));
      break;
    }
  }
  s.shape(f, l, vbox({0, 440, kW, 40}, hex(0x000000, 0), hex(0x000000, 0.3)));
  // An empty title leaves out the dark plate too, not just the words.
  if (!title.empty()) {
    s.shape(f, l, box({10, 434, 290, 36}, hex(0x000000, 0.55), 12));
    s.text(f, l, "title", title, text_style({22, 434, 276, 36}, 18, p.paper, Align::Left));
  }
}

}  // namespace tov::scene_kit
