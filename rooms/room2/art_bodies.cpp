// SPDX-License-Identifier: MIT
// Room 2's own furniture: one drawing per hotspot, each a workshop thing with the silhouette
// and the part its name promises (the locker's card reader, the chest's nine drawers, the wall
// light's bulb cage, the projector's lens barrel), at any stage from shut (0) to open (1). Doors
// swing on their hinges, lids lift from their back edge, drawers slide out; nothing floats.
#include <algorithm>
#include <cmath>

#include "rooms/room2/art.h"

namespace tov::l2 {

namespace {

using kit::darker;
using kit::lighter;
using kit::mix;

Color hex(uint32_t c, double a = 1) { return Color::hex(c, a); }

const Color kDark = hex(0x1c252d);
const Color kSteel = hex(0x8d9ba6);
const Color kBrass = hex(0xc9a44a);
const Color kRubber = hex(0x2a3036);
const Color kGlass = hex(0xbfe3f2, 0.45);

// The thing's own frame of reference: fractions of its box.
struct Box {
  Rect r;
  double X(double f) const { return r.x + f * r.w; }
  double Y(double f) const { return r.y + f * r.h; }
  Rect R(double x, double y, double w, double h) const { return {X(x), Y(y), w * r.w, h * r.h}; }
};

// A painted or plated panel lit from above, with a dark edge.
void slab(Symbol& s, int f, int l, Rect r, Color c, double radius = 3) {
  s.shape(f, l, kit::vbox(r, lighter(c, 0.18), darker(c, 0.22), radius, darker(c, 0.55), 1.5));
}
void rivets(Symbol& s, int f, int l, Rect r, double in, double d = 5) {
  for (double x : {r.x + in, r.right() - in - d})
    for (double y : {r.y + in, r.bottom() - in - d}) {
      s.shape(f, l, kit::oval({x, y, d, d}, hex(0xdde4ea)));
      s.shape(f, l, kit::oval({x + d * 0.3, y + d * 0.4, d * 0.7, d * 0.6}, hex(0x55626c, 0.6)));
    }
}
void knob(Symbol& s, int f, int l, Point c, double r, Color col) {
  s.shape(f, l, kit::disc({c.x + 1, c.y + 2}, r, hex(0x000000, 0.3)));
  s.shape(f, l, kit::disc(c, r, col));
  s.shape(f, l, kit::disc({c.x - r * 0.3, c.y - r * 0.3}, r * 0.35, lighter(col, 0.5)));
}
void bar_handle(Symbol& s, int f, int l, Rect r, Color col) {
  s.shape(f, l, kit::vbox(r, lighter(col, 0.4), darker(col, 0.3), std::min(r.w, r.h) / 2));
}
void keyhole(Symbol& s, int f, int l, Point c, double k) {
  s.shape(f, l, kit::disc(c, 4 * k, kDark));
  s.shape(f, l,
          kit::poly({{c.x - 2.5 * k, c.y},
                     {c.x + 2.5 * k, c.y},
                     {c.x + 3.5 * k, c.y + 10 * k},
                     {c.x - 3.5 * k, c.y + 10 * k}},
                    kDark));
}
// The dark inside of an opening.
void hollow(Symbol& s, int f, int l, Rect r, double radius = 2) {
  s.shape(f, l, kit::vbox(r, hex(0x10161b), hex(0x2a343c), radius));
}
// A door hinged on the left (dir +1) or right (dir -1) of `r`, swinging open towards the viewer.
void door(Symbol& s, int f, int l, Rect r, Color c, double open, int dir, bool glass = false) {
  const double w = r.w * (1 - 0.78 * open), flare = r.h * 0.07 * open;
  const double hx = dir > 0 ? r.x : r.right(), ex = hx + dir * w;
  std::vector<Point> q = {{hx, r.y}, {ex, r.y - flare}, {ex, r.bottom() + flare}, {hx, r.bottom()}};
  const Color body = open > 0 ? darker(c, 0.12 * open) : c;
  if (glass) {
    // A frame round a pane: what stands behind shows through it.
    const double in = 0.12;
    std::vector<Point> g = {{hx + dir * w * in, r.y + r.h * 0.08},
                            {ex - dir * w * in, r.y + r.h * 0.08 - flare * 0.8},
                            {ex - dir * w * in, r.bottom() - r.h * 0.08 + flare * 0.8},
                            {hx + dir * w * in, r.bottom() - r.h * 0.08}};
    s.shape(f, l, kit::poly(g, kGlass));
    Shape frame = polygon_shape(q);
    frame.stroke = {body, std::max(4.0, r.w * 0.1)};
    s.shape(f, l, frame);
    s.shape(f, l,
            kit::poly({g[0], {g[0].x + dir * w * 0.25, g[0].y}, {g[3].x, g[0].y + r.h * 0.3}},
                      Color::hex(0xffffff, 0.25)));
  } else {
    s.shape(f, l, kit::poly(q, body));
  }
  s.shape(f, l, kit::line({hx, r.y}, {hx, r.bottom()}, darker(c, 0.5), 2));
  s.shape(f, l, kit::line({ex, r.y - flare}, {ex, r.bottom() + flare}, lighter(c, 0.3), 1.5));
}
// A lid hinged on the back top edge of a box whose top is at y, lifting up and back.
void lid(Symbol& s, int f, int l, Rect box_top, Color c, double open) {
  const double lh = box_top.h;
  if (open <= 0) {
    slab(s, f, l, box_top, c, 3);
    return;
  }
  // Tipped back on its hinge it shows its underside, foreshortened.
  const double hinge = box_top.y, rise = std::min(box_top.w * 0.14, 44.0) * open;
  hollow(s, f, l, {box_top.x + 3, hinge, box_top.w - 6, lh + 4});
  s.shape(f, l,
          kit::poly({{box_top.x - 2, hinge},
                     {box_top.right() + 2, hinge},
                     {box_top.right() - 4, hinge - rise - lh},
                     {box_top.x + 4, hinge - rise - lh}},
                    mix(c, hex(0x000000), 0.18)));
  s.shape(f, l,
          kit::line({box_top.x + 4, hinge - rise - lh}, {box_top.right() - 4, hinge - rise - lh},
                    lighter(c, 0.35), 2));
}
// A small number wheel's window, as a lock shows it on the wall: white, a dark slit across.
void number_window(Symbol& s, int f, int l, Point c, double w) {
  s.shape(f, l, kit::box({c.x - w / 2, c.y - w * 0.65, w, w * 1.3}, hex(0xf4f1e6), 2));
  s.shape(f, l, kit::box({c.x - w / 2, c.y - 0.5, w, 1}, hex(0x55626c, 0.6)));
}
void slots(Symbol& s, int f, int l, Rect r, int n) {
  for (int i = 0; i < n; ++i) {
    double y = r.y + r.h * (i + 0.5) / n;
    s.shape(f, l, kit::box({r.x, y - 1.5, r.w, 3}, kDark, 1.5));
  }
}
void legs(Symbol& s, int f, int l, Box b, double top, Color c, double w = 0.06) {
  for (double x : {0.04, 0.96 - w})
    s.shape(f, l, kit::hbox(b.R(x, top, w, 1 - top), lighter(c, 0.1), darker(c, 0.35)));
}
void gear_shape(Symbol& s, int f, int l, Point c, double r, Color col, int teeth = 10) {
  std::vector<Point> pts;
  for (int i = 0; i < teeth * 2; ++i) {
    double a = i * M_PI / teeth, rad = (i % 2) ? r : r * 0.8;
    pts.push_back({c.x + rad * std::cos(a), c.y + rad * std::sin(a)});
  }
  s.shape(f, l, kit::poly(pts, col));
  s.shape(f, l, kit::disc(c, r * 0.3, darker(col, 0.5)));
}
}  // namespace

Stand stand_of(int n) {
  switch (n) {
    case 1:
    case 10:
    case 8:
    case 16:
    case 18:
    case 21:
    case 22:
    case 23:
    case 27:
    case 31:
    case 33:
      return Stand::Floor;
    case 4:
    case 5:
    case 9:
    case 12:
    case 14:
    case 24:
    case 26:
    case 28:
    case 30:
      return Stand::Shelf;
    default:
      return Stand::Wall;
  }
}

Rect thing_closeup(int n, Rect wall) {
  // As large as the room area allows above the down arrow (y 352), centred.
  // The projector stands to the left, leaving the wall free for the card it throws.
  if (n == 30) return {70, 170, 180, 180 * wall.h / wall.w};
  const Rect area{120, 72, 460, 276};
  const double k = std::min({area.w / wall.w, area.h / wall.h, 4.2});
  const double w = wall.w * k, h = wall.h * k;
  return {350 - w / 2, area.bottom() - h, w, h};
}

Rect thing_inside(int n, Rect r) {
  Box b{r};
  switch (n) {
    case 1:
      return b.R(0.3, -0.05, 0.4, 0.3);  // on the bench top
    case 4:
    case 5:
    case 9:
    case 12:
    case 16:
    case 24:
      return b.R(0.3, 0.0, 0.4, 0.3);  // in the mouth of the open box
    case 29:
      return b.R(0.15, 0.62, 0.4, 0.36);  // behind its little door
    case 8:
    case 11:
      return b.R(0.25, 0.2, 0.55, 0.6);
    case 10:
      return b.R(0.2, 0.3, 0.6, 0.35);
    case 13:
      return b.R(0.2, 0.35, 0.6, 0.3);
    case 14:
      return b.R(0.2, 0.66, 0.6, 0.24);  // in the lamp's base
    case 18:
      return b.R(0.3, 0.45, 0.4, 0.3);  // in the pulled-out drawer
    case 19:
      return b.R(0.2, 0.35, 0.6, 0.45);
    case 21:
      return b.R(0.36, 0.42, 0.28, 0.22);  // in the drawer pulled out
    case 23:
      return b.R(0.3, 0.0, 0.4, 0.3);
    case 25:
      return b.R(0.25, 0.25, 0.55, 0.5);
    case 27:
      return b.R(0.25, 0.62, 0.5, 0.2);
    case 28:
      return b.R(0.1, 0.1, 0.8, 0.4);
    case 31:
      return b.R(0.2, 0.55, 0.6, 0.35);
    default:
      return b.R(0.2, 0.2, 0.6, 0.6);
  }
}

Point thing_socket(int n, Rect r) {
  Box b{r};
  switch (n) {
    case 4:
      return {b.X(0.5), b.Y(0.55)};  // the screw heads
    case 7:
      return {b.X(0.5), b.Y(0.5)};  // the fan's empty hub
    case 10:
      return {b.X(0.5), b.Y(0.42)};  // the card reader
    case 12:
      return {b.X(0.75), b.Y(0.55)};  // the case's spring catch
    case 15:
      return {b.X(0.5), b.Y(0.55)};  // the empty bulb holder
    case 16:
      return {b.X(0.5), b.Y(0.5)};  // the wire twists
    case 17:
      return {b.X(0.35), b.Y(0.36)};  // the empty fuse clips
    case 20:
      return {b.X(0.5), b.Y(0.42)};  // the clock's missing gear
    case 22:
      return {b.X(0.82), b.Y(0.55)};  // the winding shaft
    case 24:
      return {b.X(0.5), b.Y(0.6)};  // the bolts
    case 25:
      return {b.X(0.78), b.Y(0.5)};  // the stiff hinge
    case 28:
      return {b.X(0.5), b.Y(0.35)};  // down the jar's neck
    case 29:
      return {b.X(0.8), b.Y(0.5)};  // the winch's square shaft
    case 30:
      return {b.X(0.86), b.Y(0.45)};  // the empty lens barrel
    case 32:
      return {b.X(0.5), b.Y(0.78)};  // the battery box
    default:
      return b.r.centre();
  }
}

Point fitted_at(int n, Rect r, double open) {
  Point p = thing_socket(n, r);
  // The locker's card reader is on its door, and swings open with it.
  if (n == 10) p.x = r.x + r.w * (0.07 + 0.86 * (1 - 0.78 * std::clamp(open, 0.0, 1.0)) * 0.5);
  return p;
}

Rect thing_lock(int n, Rect r) {
  Box b{r};
  switch (n) {
    case 3:
      return b.R(0.25, 0.3, 0.5, 0.4);  // the panel's cover latch
    case 8:
      return b.R(0.25, 0.2, 0.5, 0.55);  // the dial plate
    case 9:
      return b.R(0.24, 0.3, 0.52, 0.2);  // the combination hasp
    case 13:
      return b.R(0.12, 0.68, 0.76, 0.17);  // the cabinet's number plate
    case 14:
      return b.R(0.25, 0.62, 0.5, 0.28);  // the lamp's base plate
    case 18:
      return b.R(0.3, 0.35, 0.4, 0.3);  // the drawer's lock
    case 21:
      return b.R(0.25, 0.25, 0.5, 0.5);  // the drawer fronts
    case 23:
      return b.R(0.2, 0.3, 0.6, 0.3);  // the keyboard lid
    case 27:
      return b.R(0.25, 0.3, 0.5, 0.25);  // the dial window
    case 31:
      return b.R(0.25, 0.55, 0.5, 0.3);  // the cupboard below the books
    case 33:
      return b.R(0.2, 0.35, 0.6, 0.28);  // the wheel lock
    default:
      return b.R(0.25, 0.3, 0.5, 0.4);
  }
}

Rect draw_thing(Symbol& s, int f, int l, int n, Rect r, Color c, double open) {
  Box b{r};
  const double o = std::clamp(open, 0.0, 1.0);
  switch (n) {
    case 1: {  // the workbench: thick beech top, a vice, a shelf of timber below
      slab(s, f, l, b.R(0, 0, 1, 0.16), lighter(c, 0.1), 2);
      legs(s, f, l, b, 0.16, darker(c, 0.2), 0.07);
      s.shape(f, l, kit::box(b.R(0.05, 0.74, 0.9, 0.07), darker(c, 0.25)));
      for (int i = 0; i < 3; ++i)
        s.shape(
            f, l,
            kit::hbox(b.R(0.15 + i * 0.22, 0.6, 0.2, 0.14), lighter(c, 0.05), darker(c, 0.15), 2));
      // The vice at the right end.
      slab(s, f, l, b.R(0.78, -0.14, 0.14, 0.16), hex(0x3d6e99));
      s.shape(f, l, kit::box(b.R(0.72, -0.06, 0.26, 0.04), kSteel, 1));
      s.shape(f, l, kit::disc({b.X(0.98), b.Y(-0.04)}, r.h * 0.04, kRubber));
      break;
    }
    case 2: {  // the wall chart: a sheet pinned to the bricks, a scale in rows
      s.shape(f, l, kit::box({r.x + 3, r.y + 4, r.w, r.h}, hex(0x000000, 0.2), 2));
      s.shape(f, l, kit::vbox(r, hex(0xf7f3e4), hex(0xe6dfc6), 2, hex(0xa89d7a), 1.2));
      s.shape(f, l, kit::box(b.R(0.06, 0.08, 0.88, 0.12), c, 1));
      for (int i = 0; i < 5; ++i)
        s.shape(f, l,
                kit::line({b.X(0.08), b.Y(0.32 + i * 0.13)}, {b.X(0.92), b.Y(0.32 + i * 0.13)},
                          hex(0x9aa8b4), 1.2));
      for (int i = 0; i < 4; ++i)
        s.shape(f, l,
                kit::box(b.R(0.12 + i * 0.2, 0.7 - 0.08 * i, 0.1, 0.16 + 0.08 * i),
                         mix(c, hex(0x3d6e99), 0.4), 1));
      for (double x : {0.06, 0.94})
        s.shape(f, l, kit::disc({b.X(x), b.Y(0.04)}, 3.5, hex(0xc0392b)));
      break;
    }
    case 3: {  // the button panel: a grey electrical panel, a hinged cover with a window
      slab(s, f, l, r, darker(c, 0.1), 4);
      rivets(s, f, l, r, 4, 4);
      const Rect in = b.R(0.1, 0.1, 0.8, 0.8);
      hollow(s, f, l, in);
      for (int i = 0; i < 16; ++i)
        s.shape(f, l, kit::disc(face_control(3, r, i, 16), in.w * 0.06, scene_kit::button_colour(i)));
      door(s, f, l, in, c, o, -1, true);
      if (o < 0.5) s.shape(f, l, kit::box(b.R(0.14, 0.45, 0.08, 0.14), kBrass, 2));
      break;
    }
    case 4: {  // the screwed box: a steel box whose lid is held by four big screws
      slab(s, f, l, b.R(0, 0.22, 1, 0.78), c);
      s.shape(f, l, kit::box(b.R(0.05, 0.6, 0.9, 0.04), darker(c, 0.3)));
      lid(s, f, l, b.R(0, 0.05, 1, 0.17), lighter(c, 0.08), o);
      if (o <= 0)
        for (double x : {0.08, 0.86})
          for (double y : {0.09, 0.13}) {
            Point p{b.X(x + 0.03), b.Y(y)};
            if (y > 0.1) continue;
            s.shape(f, l, kit::disc({p.x, b.Y(0.135)}, r.h * 0.05, hex(0xdfe6ea)));
            s.shape(f, l,
                    kit::line({p.x - r.h * 0.035, b.Y(0.135)}, {p.x + r.h * 0.035, b.Y(0.135)},
                              kDark, 1.5));
          }
      break;
    }
    case 5: {  // the three-key box: a red cash box with three brass keys on its front
      slab(s, f, l, b.R(0, 0.3, 1, 0.7), c, 4);
      lid(s, f, l, b.R(0, 0.12, 1, 0.18), lighter(c, 0.1), o);
      for (int i = 0; i < 3; ++i) {
        const Point p{b.X(0.25 + i * 0.25), b.Y(0.62)};
        s.shape(f, l, kit::disc(p, r.h * 0.11, kBrass));
        keyhole(s, f, l, {p.x, p.y - r.h * 0.04}, r.h / 90);
      }
      bar_handle(s, f, l, b.R(0.38, 0.88, 0.24, 0.07), kSteel);
      break;
    }
    case 6: {  // the tile board: a steel frame holding a four-by-four of tiles
      slab(s, f, l, r, hex(0x2c3a46), 6);
      rivets(s, f, l, r, 4, 4);
      break;
    }
    case 7: {  // the wall fan: a round guard on a bracket; its blade is missing at first
      const Point cc{b.X(0.5), b.Y(0.5)};
      const double R = std::min(r.w, r.h) * 0.48;
      s.shape(f, l, kit::box(b.R(0.44, 0.5, 0.12, 0.5), darker(c, 0.3), 2));
      s.shape(f, l, kit::disc(cc, R, darker(c, 0.4)));
      s.shape(f, l, kit::disc(cc, R * 0.92, hex(0x2a343c)));
      if (o >= 0.5) {
        for (int i = 0; i < 3; ++i) {
          Transform t = kit::at(cc.x, cc.y);
          t.rotation = i * 120 + 20;
          s.shape(f, l, kit::oval({-R * 0.1, -R * 0.18, R * 0.85, R * 0.36}, hex(0x8fb3c9)), t);
        }
      }
      s.shape(f, l, kit::disc(cc, R * 0.14, kSteel));
      for (int i = 1; i <= 3; ++i)
        s.shape(f, l,
                stroked(filled(ellipse_shape({cc.x - R * i / 3.2, cc.y - R * i / 3.2,
                                              2 * R * i / 3.2, 2 * R * i / 3.2}),
                               Fill::none()),
                        lighter(c, 0.3), 1.5));
      for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        s.shape(
            f, l,
            kit::line(cc, {cc.x + R * std::cos(a), cc.y + R * std::sin(a)}, lighter(c, 0.3), 1.2));
      }
      break;
    }
    case 8: {  // the five-dial safe: a squat floor safe, a dial plate across its door
      slab(s, f, l, r, darker(c, 0.05), 5);
      const Rect d = b.R(0.08, 0.08, 0.84, 0.8);
      hollow(s, f, l, d);
      door(s, f, l, d, c, o, 1);
      if (o < 0.4) {
        s.shape(f, l, kit::vbox(b.R(0.16, 0.34, 0.68, 0.2), hex(0xd9c27a), hex(0xa8893a), 3));
        for (int i = 0; i < 5; ++i)
          s.shape(f, l, kit::box(b.R(0.2 + i * 0.125, 0.37, 0.1, 0.14), hex(0xf4f1e6), 2));
        bar_handle(s, f, l, b.R(0.72, 0.62, 0.08, 0.2), kSteel);
      }
      s.shape(f, l, kit::box(b.R(0.06, 0.92, 0.14, 0.08), kRubber));
      s.shape(f, l, kit::box(b.R(0.8, 0.92, 0.14, 0.08), kRubber));
      break;
    }
    case 9: {  // the tool chest: a red chest with a tray lid and a hasp
      slab(s, f, l, b.R(0, 0.28, 1, 0.72), c, 3);
      for (int i = 0; i < 2; ++i) {
        s.shape(f, l, kit::box(b.R(0.04, 0.5 + i * 0.24, 0.92, 0.02), darker(c, 0.35)));
        bar_handle(s, f, l, b.R(0.4, 0.57 + i * 0.24, 0.2, 0.06), kSteel);
      }
      lid(s, f, l, b.R(0, 0.14, 1, 0.14), lighter(c, 0.08), o);
      // Its combination hasp: a steel plate of four number wheels under the lid's tongue.
      if (o <= 0) s.shape(f, l, kit::box(b.R(0.44, 0.22, 0.12, 0.1), kSteel, 2));
      slab(s, f, l, b.R(0.24, 0.3, 0.52, 0.2), kSteel, 4);
      for (int i = 0; i < 4; ++i) number_window(s, f, l, face_control(9, r, i, 4), r.w * 0.08);
      break;
    }
    case 10: {  // the numbered locker: a tall steel locker, its number stencilled, a card reader
      slab(s, f, l, r, c, 3);
      const Rect d = b.R(0.07, 0.04, 0.86, 0.92);
      hollow(s, f, l, d);
      if (o > 0) s.shape(f, l, kit::box(b.R(0.1, 0.62, 0.8, 0.02), kSteel));
      door(s, f, l, d, c, o, 1);
      if (o < 0.4) {
        slots(s, f, l, b.R(0.25, 0.08, 0.5, 0.12), 4);
        // Its number, painted: a seven.
        s.shape(f, l, kit::box(b.R(0.36, 0.21, 0.28, 0.12), hex(0xf2f6f8), 2));
        s.shape(f, l, kit::line({b.X(0.43), b.Y(0.235)}, {b.X(0.57), b.Y(0.235)}, kDark, 3));
        s.shape(f, l, kit::line({b.X(0.57), b.Y(0.235)}, {b.X(0.47), b.Y(0.31)}, kDark, 3));
        s.shape(f, l, kit::vbox(b.R(0.3, 0.37, 0.4, 0.11), hex(0x2a343c), hex(0x11181d), 3));
        s.shape(f, l, kit::box(b.R(0.36, 0.41, 0.28, 0.015), hex(0x55c46a)));
        bar_handle(s, f, l, b.R(0.74, 0.5, 0.07, 0.16), kSteel);
        slots(s, f, l, b.R(0.25, 0.8, 0.5, 0.1), 3);
      }
      break;
    }
    case 11: {  // the keypad safe: set in the tiles, ten keys on its door
      s.shape(f, l, kit::box({r.x - 4, r.y - 4, r.w + 8, r.h + 8}, darker(c, 0.5), 3));
      slab(s, f, l, r, c, 2);
      const Rect d = b.R(0.06, 0.06, 0.88, 0.88);
      hollow(s, f, l, d);
      door(s, f, l, d, c, o, 1);
      if (o < 0.4) {
        s.shape(f, l, kit::box(b.R(0.12, 0.48, 0.76, 0.4), hex(0x2a343c), 4));
        for (int i = 0; i < 10; ++i) {
          const Point p = face_control(11, r, i, 10);
          s.shape(f, l,
                  kit::box({p.x - r.w * 0.055, p.y - r.h * 0.065, r.w * 0.11, r.h * 0.13},
                           hex(0xd8e0e6), 1.5));
        }
        knob(s, f, l, {b.X(0.5), b.Y(0.28)}, r.h * 0.1, kSteel);
      }
      break;
    }
    case 12: {  // the drafting case: a flat wooden case with brass corners and a catch
      slab(s, f, l, b.R(0, 0.35, 1, 0.65), c, 2);
      lid(s, f, l, b.R(0, 0.15, 1, 0.2), lighter(c, 0.12), o);
      for (double x : {0.0, 0.92}) s.shape(f, l, kit::box(b.R(x, 0.35, 0.08, 0.65), kBrass, 1));
      s.shape(f, l, kit::box(b.R(0.7, 0.42, 0.1, 0.2), kBrass, 2));
      bar_handle(s, f, l, b.R(0.38, 0.85, 0.24, 0.08), darker(c, 0.4));
      break;
    }
    case 13: {  // the glass cabinet: a teal wall cabinet, glass door, bottles on its shelves
      slab(s, f, l, r, c, 3);
      const Rect in = b.R(0.08, 0.08, 0.84, 0.84);
      hollow(s, f, l, in);
      for (double y : {0.36, 0.64}) s.shape(f, l, kit::box(b.R(0.1, y, 0.8, 0.03), darker(c, 0.3)));
      for (int i = 0; i < 3; ++i)
        s.shape(f, l,
                kit::box(b.R(0.18 + i * 0.24, 0.18, 0.1, 0.18),
                         hex(i == 1 ? 0xd9a13a : 0x8fc3b0, 0.9), 3));
      door(s, f, l, in, c, o, 1, true);
      if (o < 0.4) {
        slab(s, f, l, b.R(0.12, 0.68, 0.76, 0.17), kBrass, 3);
        for (int i = 0; i < 4; ++i) number_window(s, f, l, face_control(13, r, i, 4), r.w * 0.07);
      }
      break;
    }
    case 14: {  // the signal lamp: a railway lantern, a lens in front, a plate on its base
      s.shape(f, l, kit::box(b.R(0.42, 0, 0.16, 0.08), kDark, 3));
      slab(s, f, l, b.R(0.12, 0.08, 0.76, 0.56), c, 8);
      const Point lc{b.X(0.5), b.Y(0.36)};
      s.shape(f, l, kit::disc(lc, r.w * 0.26, darker(c, 0.5)));
      s.shape(f, l, kit::disc(lc, r.w * 0.21, o > 0 ? hex(0xffe28a) : hex(0x7a2a22)));
      s.shape(f, l,
              kit::disc({lc.x - r.w * 0.06, lc.y - r.w * 0.06}, r.w * 0.06, hex(0xffffff, 0.5)));
      slab(s, f, l, b.R(0.05, 0.64, 0.9, 0.3), darker(c, 0.25), 3);
      if (o > 0) hollow(s, f, l, b.R(0.12, 0.68, 0.76, 0.22 * o));
      for (int i = 0; i < 2 && o <= 0; ++i) {
        const Point p = face_control(14, r, i, 2);
        s.shape(f, l, kit::disc(p, r.w * 0.12, kBrass));
        s.shape(f, l, kit::disc(p, r.w * 0.085, scene_kit::button_colour(i)));
      }
      break;
    }
    case 15: {  // the wall light: a bulkhead lamp, a glass dome in a wire cage, a bulb holder
      slab(s, f, l, b.R(0.22, 0, 0.56, 0.22), darker(c, 0.35), 4);
      rivets(s, f, l, b.R(0.22, 0, 0.56, 0.22), 3, 4);
      const Rect dome = b.R(0.08, 0.18, 0.84, 0.8);
      s.shape(f, l, kit::oval(dome, o >= 0.5 ? hex(0xfff6c8, 0.75) : hex(0xdfeaf0, 0.55)));
      if (o >= 0.5) s.shape(f, l, kit::oval(dome.grown(r.w * 0.08), hex(0xfff6c8, 0.3)));
      s.shape(f, l,
              kit::vbox(b.R(0.4, 0.18, 0.2, 0.2), lighter(kBrass, 0.2), darker(kBrass, 0.3), 2));
      const Color bar = darker(c, 0.55);
      for (int i = 0; i < 5; ++i) {
        const double x = 0.14 + i * 0.18;
        s.shape(f, l, kit::line({b.X(0.5), b.Y(0.2)}, {b.X(x), b.Y(0.86)}, bar, 3));
      }
      s.shape(f, l, stroked(filled(ellipse_shape(dome), Fill::none()), bar, 4));
      s.shape(f, l, kit::line({b.X(0.1), b.Y(0.62)}, {b.X(0.9), b.Y(0.62)}, bar, 3));
      s.shape(f, l, kit::oval(b.R(0.18, 0.26, 0.16, 0.22), hex(0xffffff, 0.35)));
      break;
    }
    case 16: {  // the wired crate: pine slats held shut by twisted wire
      slab(s, f, l, b.R(0, 0.2, 1, 0.8), c, 2);
      for (int i = 1; i < 4; ++i)
        s.shape(f, l,
                kit::line({b.X(0), b.Y(0.2 + i * 0.2)}, {b.X(1), b.Y(0.2 + i * 0.2)},
                          darker(c, 0.35), 1.5));
      lid(s, f, l, b.R(0, 0.06, 1, 0.14), lighter(c, 0.1), o);
      if (o <= 0)
        for (double x : {0.3, 0.7}) {
          s.shape(f, l, kit::line({b.X(x), b.Y(0.02)}, {b.X(x), b.Y(1)}, hex(0x5a646c), 2.5));
          s.shape(f, l, kit::disc({b.X(x), b.Y(0.13)}, r.h * 0.05, hex(0x5a646c)));
        }
      break;
    }
    case 17: {  // the fuse box: a grey box with a hinged lid, fuse clips and a knife switch
      slab(s, f, l, r, c, 3);
      const Rect in = b.R(0.08, 0.08, 0.84, 0.62);
      hollow(s, f, l, in);
      for (double x : {0.22, 0.48}) {
        s.shape(f, l, kit::box(b.R(x, 0.3, 0.05, 0.12), hex(0xc07a45), 1));
        s.shape(f, l, kit::box(b.R(x + 0.12, 0.3, 0.05, 0.12), hex(0xc07a45), 1));
      }
      door(s, f, l, in, lighter(c, 0.05), std::min(1.0, o * 2), 1);
      s.shape(f, l, kit::box(b.R(0.78, 0.74, 0.08, 0.2), hex(0x2a343c), 2));
      s.shape(f, l, kit::line({b.X(0.82), b.Y(0.84)}, {b.X(0.95), b.Y(0.72)}, hex(0xc0392b), 4));
      s.shape(f, l,
              kit::poly({{b.X(0.06), b.Y(0.92)}, {b.X(0.15), b.Y(0.76)}, {b.X(0.24), b.Y(0.92)}},
                        hex(0xe8c23a)));
      for (int i = 0; i < 2; ++i) number_window(s, f, l, face_control(17, r, i, 2), r.w * 0.09);
      break;
    }
    case 18: {  // the switch desk: an operator's desk with a row of rotary switches
      slab(s, f, l, b.R(0, 0, 1, 0.14), lighter(c, 0.15), 2);
      slab(s, f, l, b.R(0.04, 0.14, 0.92, 0.24), darker(c, 0.05), 0);
      for (int i = 0; i < 5; ++i) {
        const Point p{b.X(0.16 + i * 0.17), b.Y(0.26)};
        knob(s, f, l, p, r.h * 0.075, hex(0x2a343c));
        s.shape(f, l, kit::line(p, {p.x, p.y - r.h * 0.06}, hex(0xf2f6f8), 2));
      }
      legs(s, f, l, b, 0.38, darker(c, 0.2), 0.08);
      const Rect dr = b.R(0.2, 0.38 + 0.12 * o, 0.6, 0.22);
      if (o > 0) hollow(s, f, l, b.R(0.2, 0.38, 0.6, 0.22));
      slab(s, f, l, dr, c, 2);
      keyhole(s, f, l, {dr.x + dr.w / 2, dr.y + dr.h * 0.3}, r.h / 110);
      break;
    }
    case 19: {  // the parts cage: a wire basket on a hook, its door a flap of mesh
      s.shape(f, l, kit::line({b.X(0.5), b.Y(-0.08)}, {b.X(0.5), b.Y(0.1)}, kDark, 2.5));
      s.shape(f, l, kit::line({b.X(0.1), b.Y(0.22)}, {b.X(0.5), b.Y(0.1)}, darker(c, 0.3), 2));
      s.shape(f, l, kit::line({b.X(0.9), b.Y(0.22)}, {b.X(0.5), b.Y(0.1)}, darker(c, 0.3), 2));
      const Rect body = b.R(0.06, 0.22, 0.88, 0.76);
      s.shape(f, l, kit::box(body, hex(0x1c252d, 0.25), 3));
      for (int i = 0; i <= 6; ++i)
        s.shape(f, l,
                kit::line({body.x + body.w * i / 6, body.y},
                          {body.x + body.w * i / 6, body.bottom()}, darker(c, 0.15), 1.5));
      for (int i = 0; i <= 4; ++i)
        s.shape(f, l,
                kit::line({body.x, body.y + body.h * i / 4},
                          {body.right(), body.y + body.h * i / 4}, darker(c, 0.15), 1.5));
      // Its flap drops open from the bottom edge.
      const Rect flap = b.R(0.3, 0.4, 0.4, 0.4);
      if (o > 0) {
        s.shape(f, l,
                kit::box({flap.x, flap.bottom(), flap.w, flap.h * 0.35 * o}, darker(c, 0.2), 2));
      } else {
        s.shape(f, l, stroked(filled(rect_shape(flap), Fill::none()), lighter(c, 0.2), 2.5));
        s.shape(f, l, kit::disc({flap.x + flap.w / 2, flap.y + 3}, 3, kBrass));
      }
      break;
    }
    case 20: {  // the gear clock: a round wall clock with its works showing; one gear missing
      const Point cc{b.X(0.5), b.Y(0.5)};
      const double R = std::min(r.w, r.h) * 0.48;
      s.shape(f, l, kit::disc(cc, R, darker(c, 0.2)));
      s.shape(f, l, kit::disc(cc, R * 0.86, hex(0xeef2e6)));
      for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        s.shape(
            f, l,
            kit::line({cc.x + R * 0.74 * std::cos(a), cc.y + R * 0.74 * std::sin(a)},
                      {cc.x + R * 0.82 * std::cos(a), cc.y + R * 0.82 * std::sin(a)}, kDark, 2));
      }
      gear_shape(s, f, l, {cc.x - R * 0.3, cc.y + R * 0.28}, R * 0.26, kBrass);
      gear_shape(s, f, l, {cc.x + R * 0.32, cc.y + R * 0.3}, R * 0.2, darker(kBrass, 0.15), 8);
      if (o >= 0.5)
        gear_shape(s, f, l, {cc.x, cc.y - R * 0.16}, R * 0.22, kBrass);
      else
        s.shape(f, l, kit::disc({cc.x, cc.y - R * 0.16}, R * 0.06, kDark));
      s.shape(f, l, kit::line(cc, {cc.x + R * 0.45, cc.y - R * 0.35}, kDark, 3));
      s.shape(f, l, kit::line(cc, {cc.x - R * 0.1, cc.y - R * 0.62}, kDark, 2));
      s.shape(f, l, kit::disc(cc, R * 0.06, kDark));
      break;
    }
    case 21: {  // the nine-drawer chest: three rows of three small drawers
      slab(s, f, l, b.R(0, 0, 1, 0.1), lighter(c, 0.12), 2);
      slab(s, f, l, b.R(0.02, 0.1, 0.96, 0.8), c, 0);
      for (int i = 0; i < 9; ++i) {
        const int row = i / 3, col = i % 3;
        Rect d = b.R(0.06 + col * 0.3, 0.14 + row * 0.25, 0.28, 0.22);
        if (o > 0 && i == 4) {
          hollow(s, f, l, d);
          d.y += d.h * 0.35 * o, d.x -= d.w * 0.08 * o, d.w *= 1 + 0.16 * o;
        }
        slab(s, f, l, d, lighter(c, 0.05), 2);
        knob(s, f, l, {d.x + d.w / 2, d.y + d.h / 2}, r.h * 0.025, kBrass);
      }
      legs(s, f, l, b, 0.9, darker(c, 0.3), 0.1);
      break;
    }
    case 22: {  // the shutter: a steel roller shutter in the wall, its winding shaft at the side
      s.shape(f, l, kit::box({r.x - 5, r.y - 5, r.w + 10, r.h + 5}, darker(c, 0.5), 3));
      hollow(s, f, l, r, 0);
      const double up = o * 0.85;
      const Rect sh{r.x, r.y, r.w * 0.78, r.h * (1 - up)};
      slab(s, f, l, b.R(0, 0, 0.78, 0.1), darker(c, 0.15), 2);
      if (sh.h > 2) {
        s.shape(f, l, kit::vbox(sh, lighter(c, 0.1), darker(c, 0.15)));
        for (double y = sh.y + 12; y < sh.bottom() - 2; y += 12)
          s.shape(f, l, kit::line({sh.x, y}, {sh.right(), y}, darker(c, 0.4), 1.5));
      }
      slab(s, f, l, b.R(0.78, 0, 0.22, 1), darker(c, 0.25), 2);
      s.shape(f, l, kit::disc({b.X(0.89), b.Y(0.55)}, r.w * 0.06, kDark));
      s.shape(f, l, kit::box({b.X(0.89) - 4, b.Y(0.55) - 4, 8, 8}, kSteel, 1));
      break;
    }
    case 23: {  // the five-key organ: a little pump organ with a fold-down key lid
      slab(s, f, l, b.R(0.04, 0, 0.92, 0.3), darker(c, 0.1), 4);
      for (int i = 0; i < 5; ++i)
        s.shape(f, l, kit::box(b.R(0.16 + i * 0.15, 0.05, 0.06, 0.2), kBrass, 2));
      slab(s, f, l, b.R(0, 0.3, 1, 0.12), lighter(c, 0.1), 2);
      if (o > 0) {
        for (int i = 0; i < 5; ++i)
          s.shape(f, l, kit::box(b.R(0.08 + i * 0.17, 0.44, 0.15, 0.12), hex(0xf4f1e6), 2));
      } else {
        slab(s, f, l, b.R(0.04, 0.42, 0.92, 0.14), c, 2);
      }
      slab(s, f, l, b.R(0.06, 0.56, 0.88, 0.36), c, 2);
      for (double x : {0.25, 0.6}) slab(s, f, l, b.R(x, 0.92, 0.15, 0.08), kRubber, 2);
      break;
    }
    case 24: {  // the bolted chest: a steel ammunition chest, its lid held by two bolts
      slab(s, f, l, b.R(0, 0.26, 1, 0.74), c, 3);
      for (double x : {0.1, 0.82})
        s.shape(f, l, kit::box(b.R(x, 0.26, 0.08, 0.74), darker(c, 0.2)));
      bar_handle(s, f, l, b.R(0.4, 0.45, 0.2, 0.08), darker(c, 0.45));
      lid(s, f, l, b.R(0, 0.1, 1, 0.16), lighter(c, 0.1), o);
      if (o <= 0)
        for (double x : {0.26, 0.66}) {
          s.shape(f, l, kit::box(b.R(x, 0.12, 0.08, 0.3), kSteel, 2));
          s.shape(f, l, kit::disc({b.X(x + 0.04), b.Y(0.18)}, r.h * 0.05, hex(0xdfe6ea)));
        }
      break;
    }
    case 25: {  // the stiff cupboard: an orange wall cupboard, a rusty hinge
      slab(s, f, l, r, darker(c, 0.15), 3);
      const Rect d = b.R(0.06, 0.06, 0.88, 0.88);
      hollow(s, f, l, d);
      s.shape(f, l, kit::box(b.R(0.08, 0.55, 0.84, 0.03), darker(c, 0.4)));
      door(s, f, l, d, c, o, -1);
      if (o < 0.4) {
        s.shape(f, l, kit::box(b.R(0.14, 0.14, 0.72, 0.3), lighter(c, 0.08), 2));
        s.shape(f, l, kit::box(b.R(0.14, 0.52, 0.72, 0.34), lighter(c, 0.08), 2));
        for (double y : {0.16, 0.72})
          s.shape(f, l, kit::box(b.R(0.86, y, 0.1, 0.1), hex(0x8a5a36), 1));
        knob(s, f, l, {b.X(0.2), b.Y(0.5)}, r.w * 0.05, kBrass);
      }
      break;
    }
    case 26: {  // the dial globe: a steel sphere of meridians with three number dials
      const Point cc{b.X(0.5), b.Y(0.42)};
      const double R = std::min(r.w, r.h) * 0.4;
      s.shape(f, l, kit::box(b.R(0.3, 0.88, 0.4, 0.12), darker(c, 0.4), 3));
      s.shape(f, l, kit::box(b.R(0.46, 0.78, 0.08, 0.12), darker(c, 0.3)));
      s.shape(f, l,
              filled(ellipse_shape({cc.x - R, cc.y - R, 2 * R, 2 * R}),
                     Fill::vertical(cc.y - R, cc.y + R, lighter(c, 0.3), darker(c, 0.3))));
      for (double k : {0.35, 0.7})
        s.shape(
            f, l,
            stroked(filled(ellipse_shape({cc.x - R * k, cc.y - R, 2 * R * k, 2 * R}), Fill::none()),
                    lighter(c, 0.45), 1.5));
      s.shape(f, l, kit::line({cc.x - R, cc.y}, {cc.x + R, cc.y}, lighter(c, 0.45), 1.5));
      if (o > 0)
        hollow(s, f, l, {cc.x - R * 0.5, cc.y - R * 0.4 - R * 0.3 * o, R, R * 0.3 * o + 2});
      for (int i = 0; i < 3; ++i) {
        const Point p = face_control(26, r, i, 3);
        s.shape(f, l, kit::box({p.x - R * 0.17, p.y - R * 0.17, R * 0.34, R * 0.34}, hex(0xf2f6f8), 2));
      }
      s.shape(f, l,
              stroked(filled(ellipse_shape({cc.x - R * 1.1, cc.y - R * 1.1, 2.2 * R, 2.2 * R}),
                             Fill::none()),
                      kBrass, 3));
      break;
    }
    case 27: {  // the fortune machine: an arcade cabinet with a dial window and a card tray
      slab(s, f, l, b.R(0.04, 0, 0.92, 0.12), darker(c, 0.2), 8);
      slab(s, f, l, b.R(0, 0.1, 1, 0.9), c, 4);
      s.shape(f, l, kit::oval(b.R(0.2, 0.02, 0.6, 0.07), hex(0xf5d27a)));
      s.shape(f, l, kit::vbox(b.R(0.15, 0.3, 0.7, 0.2), hex(0x1c2a3a), hex(0x0e151c), 4));
      for (int i = 0; i < 4; ++i)
        s.shape(f, l, kit::box(b.R(0.2 + i * 0.16, 0.34, 0.12, 0.12), hex(0xf4f1e6), 2));
      const Rect tray = b.R(0.25, 0.64, 0.5, 0.14);
      hollow(s, f, l, tray);
      if (o > 0)
        s.shape(f, l,
                kit::box({tray.x + 6, tray.y - tray.h * 0.6 * o, tray.w - 12, tray.h * 0.8},
                         hex(0xf1ead8), 2));
      s.shape(f, l, kit::box(b.R(0.7, 0.16, 0.1, 0.06), kDark, 2));
      for (double x : {0.08, 0.8}) slab(s, f, l, b.R(x, 0.9, 0.12, 0.1), kRubber, 2);
      break;
    }
    case 28: {  // the deep jar: a tall stoneware jar, a narrow neck, its cork out when opened
      const Rect body = b.R(0.04, 0.26, 0.92, 0.74);
      s.shape(f, l,
              filled(round_rect_shape(body, r.w * 0.35),
                     Fill::linear(
                         {body.x, 0}, {body.right(), 0},
                         {{0, darker(c, 0.3)}, {0.35, lighter(c, 0.3)}, {1, darker(c, 0.4)}})));
      s.shape(f, l, kit::box(b.R(0.28, 0.1, 0.44, 0.2), darker(c, 0.15), 3));
      s.shape(f, l, kit::box(b.R(0.22, 0.1, 0.56, 0.05), lighter(c, 0.2), 2));
      if (o <= 0)
        s.shape(f, l, kit::box(b.R(0.32, 0.0, 0.36, 0.12), hex(0xb08a5c), 2));
      else
        hollow(s, f, l, b.R(0.32, 0.1, 0.36, 0.05));
      s.shape(f, l, kit::box(b.R(0.04, 0.55, 0.92, 0.05), lighter(c, 0.35)));
      break;
    }
    case 29: {  // the winch box: a grey winch on a wall plate, its drum, the square shaft
      slab(s, f, l, b.R(0, 0.1, 0.7, 0.8), c, 3);
      rivets(s, f, l, b.R(0, 0.1, 0.7, 0.8), 4, 5);
      const Rect drum = b.R(0.12, 0.3, 0.46, 0.42);
      s.shape(
          f, l,
          filled(round_rect_shape(drum, 6),
                 Fill::vertical(drum.y, drum.bottom(), lighter(kSteel, 0.2), darker(kSteel, 0.3))));
      const double turns = 3 + o * 4;
      for (int i = 0; i < static_cast<int>(turns); ++i)
        s.shape(f, l,
                kit::line({drum.x + 4 + i * drum.w / 8, drum.y},
                          {drum.x + 4 + i * drum.w / 8, drum.bottom()}, hex(0x5a4a36), 2));
      slab(s, f, l, b.R(0.7, 0.3, 0.22, 0.4), darker(c, 0.2), 3);
      s.shape(f, l, kit::box({b.X(0.8) - 5, b.Y(0.5) - 5, 10, 10}, kDark, 1));
      // Its little door, under the drum, drops open.
      const Rect d = b.R(0.2, 0.74, 0.3, 0.12);
      if (o > 0)
        hollow(s, f, l, d);
      else
        slab(s, f, l, d, lighter(c, 0.1), 2);
      break;
    }
    case 30: {  // the projector: a box on legs with a lens barrel in front, a reel on top
      for (double x : {0.18, 0.62})
        s.shape(f, l, kit::line({b.X(x + 0.1), b.Y(0.7)}, {b.X(x), b.Y(1)}, kDark, 3));
      for (double cx : {0.3, 0.58}) {
        const Point p{b.X(cx), b.Y(0.18)};
        s.shape(f, l, kit::disc(p, r.h * 0.17, darker(c, 0.35)));
        s.shape(f, l, kit::disc(p, r.h * 0.05, kSteel));
      }
      slab(s, f, l, b.R(0.08, 0.3, 0.66, 0.42), c, 5);
      slots(s, f, l, b.R(0.16, 0.38, 0.3, 0.2), 3);
      s.shape(f, l, kit::box(b.R(0.74, 0.38, 0.16, 0.16), darker(c, 0.4), 2));
      s.shape(f, l, kit::disc({b.X(0.88), b.Y(0.46)}, r.h * 0.1, darker(c, 0.5)));
      if (o > 0)
        s.shape(f, l, kit::disc({b.X(0.88), b.Y(0.46)}, r.h * 0.07, hex(0xfff3b0)));
      else
        s.shape(f, l, kit::disc({b.X(0.88), b.Y(0.46)}, r.h * 0.06, kDark));
      break;
    }
    case 31: {  // the bookcase safe: a steel bookcase, a safe door in its lower half
      slab(s, f, l, r, c, 2);
      for (int sh = 0; sh < 2; ++sh) {
        const double y = 0.06 + sh * 0.24;
        hollow(s, f, l, b.R(0.06, y, 0.88, 0.2));
        static const uint32_t books[] = {0x8e3b2f, 0x3b5a8e, 0x4e7a46,
                                         0xb08a3a, 0x5d6d7e, 0x6a3b6e};
        for (int i = 0; i < 6; ++i)
          s.shape(f, l,
                  kit::hbox(b.R(0.09 + i * 0.13 + sh * 0.02, y + 0.03 + 0.01 * (i % 3), 0.11,
                                0.17 - 0.01 * (i % 3)),
                            lighter(hex(books[(i + sh) % 6]), 0.1),
                            darker(hex(books[(i + sh) % 6]), 0.2), 1));
      }
      const Rect d = b.R(0.08, 0.54, 0.84, 0.4);
      hollow(s, f, l, d);
      door(s, f, l, d, darker(kSteel, 0.2), o, 1);
      if (o < 0.4) {
        for (int i = 0; i < 4; ++i)
          s.shape(f, l, kit::box(b.R(0.18 + i * 0.17, 0.66, 0.13, 0.1), hex(0xf4f1e6), 2));
        bar_handle(s, f, l, b.R(0.4, 0.82, 0.2, 0.05), kBrass);
      }
      break;
    }
    case 32: {  // the signal panel: a board of four lamps in a row, its battery box below
      slab(s, f, l, r, c, 4);
      for (int i = 0; i < 4; ++i) {
        const Point p{b.X(0.18 + i * 0.21), b.Y(0.32)};
        s.shape(f, l, kit::disc(p, r.w * 0.085, kDark));
        s.shape(f, l,
                kit::disc(p, r.w * 0.065,
                          o > 0 ? lighter(scene_kit::button_colour(i + 4), 0.3) : hex(0x3a444c)));
      }
      const Rect bat = b.R(0.25, 0.58, 0.5, 0.34);
      hollow(s, f, l, bat);
      s.shape(f, l, kit::box({bat.x + 3, bat.y + 3, bat.w - 6, 3}, hex(0xc07a45)));
      break;
    }
    case 33: {  // the exit: a steel door with a wheel lock, rivets and a frame in the wall
      s.shape(f, l, kit::box({r.x - 8, r.y - 8, r.w + 16, r.h + 8}, hex(0x2c3a46), 4));
      hollow(s, f, l, r, 0);
      if (o > 0)
        s.shape(f, l, kit::vbox(b.R(0.02, 0.02, 0.96, 0.98), hex(0xe6f4ff), hex(0xb9d3e6)));
      const Rect d = r;
      const double w = d.w * (1 - 0.8 * o), flare = d.h * 0.05 * o;
      std::vector<Point> q = {
          {d.x, d.y}, {d.x + w, d.y - flare}, {d.x + w, d.bottom() + flare}, {d.x, d.bottom()}};
      s.shape(f, l,
              filled(polygon_shape(q),
                     Fill::vertical(d.y, d.bottom(), lighter(c, 0.25), darker(c, 0.2))));
      s.shape(f, l, stroked(filled(polygon_shape(q), Fill::none()), darker(c, 0.5), 2));
      if (o < 0.3) {
        rivets(s, f, l, d, 6, 6);
        for (double y : {0.12, 0.88})
          s.shape(f, l, kit::box(b.R(0.1, y, 0.8, 0.02), darker(c, 0.3)));
        const Point wc{b.X(0.5), b.Y(0.49)};
        const double R = r.w * 0.26;
        s.shape(f, l,
                stroked(filled(ellipse_shape({wc.x - R, wc.y - R, 2 * R, 2 * R}), Fill::none()),
                        hex(0xc9d3da), 4));
        for (int i = 0; i < 3; ++i) {
          double a = i * M_PI / 3;
          s.shape(f, l,
                  kit::line({wc.x - R * std::cos(a), wc.y - R * std::sin(a)},
                            {wc.x + R * std::cos(a), wc.y + R * std::sin(a)}, hex(0xc9d3da), 3));
        }
        s.shape(f, l, kit::disc(wc, R * 0.2, hex(0x5a6874)));
        s.shape(f, l, kit::box(b.R(0.22, 0.18, 0.56, 0.07), hex(0x2f9a4f), 3));
      }
      break;
    }
    default:
      slab(s, f, l, r, c);
      break;
  }
  return thing_inside(n, r);
}

Rect face_body(int n) {
  // Each drawn so its controls stand at least 70 apart, clear of the frame's corners, the score
  // and the down arrow; the parts that reach past the room area are cut off by its edges.
  switch (n) {
    case 3:  return {150, 13, 400, 400};    // the panel, its cover swung open
    case 5:  return {150, 90, 400, 226};    // the box's front with its three key rosettes
    case 8:  return {70, -31, 560, 560};    // the safe's door and its dial plate
    case 9:  return {40, 36, 620, 447};     // the chest's front under its lid
    case 11: return {113, -82, 474, 444};   // the safe's door and its keypad
    case 13: return {140, -185, 420, 523};  // the foot of the cabinet's door
    case 14: return {200, -89, 300, 429};   // the lamp's base
    case 17: return {170, -94, 360, 421};   // the box's lower panel
    case 18: return {133, 106, 435, 360};   // the desk's switch panel
    case 21: return {190, 55, 320, 320};    // the chest's nine drawers
    case 23: return {144, 0, 412, 430};     // the organ, its key lid folded back
    case 26: return {135, -13, 430, 452};   // the globe's dial band
    case 27: return {130, -9, 440, 560};    // the machine, its reel window and card tray
    case 31: return {138, -253, 424, 681};  // the safe door in the bookcase
    case 33: return {80, -358, 500, 1163};  // the exit door round its wheel lock
    default: return {120, 72, 460, 276};
  }
}

Point face_control(int n, Rect r, int i, int count) {
  Box b{r};
  switch (n) {
    case 3:  // the panel's four rows of four
      return {b.X(0.212 + (i % 4) * 0.192), b.Y(0.244 + (i / 4) * 0.17)};
    case 5:
      return {b.X(0.25 + i * 0.25), b.Y(0.62)};
    case 8:
      return {b.X(0.25 + i * 0.125), b.Y(0.44)};
    case 9:
      return {b.X(0.32 + i * 0.12), b.Y(0.4)};
    case 11:  // two rows of five
      return {b.X(0.2 + (i % 5) * 0.15), b.Y(0.59 + (i / 5) * 0.18)};
    case 13:
      return {b.X(0.2 + i * 0.2), b.Y(0.765)};
    case 14:
      return {b.X(0.3 + i * 0.4), b.Y(0.79)};
    case 17:
      return {b.X(0.4 + i * 0.22), b.Y(0.84)};
    case 18:
      return {b.X(0.16 + i * 0.17), b.Y(0.26)};
    case 21:  // a knob on each drawer, three rows of three
      return {b.X(0.2 + (i % 3) * 0.3), b.Y(0.25 + (i / 3) * 0.25)};
    case 23:
      return {b.X(0.155 + i * 0.17), b.Y(0.5)};
    case 26: {  // on the globe's band, below its equator
      const double R = std::min(r.w, r.h) * 0.4;
      return {b.X(0.5) + (i - (count - 1) / 2.0) * R * 0.42, b.Y(0.42) + R * 0.37};
    }
    case 27:
      return {b.X(0.26 + i * 0.16), b.Y(0.4)};
    case 31:
      return {b.X(0.245 + i * 0.17), b.Y(0.71)};
    default:
      return {b.X((i + 0.5) / std::max(count, 1)), b.Y(0.5)};
  }
}

void draw_face(Symbol& s, int f, int l, int n, Rect r, Color c, int count) {
  // The panel's cover and the organ's key lid stand open: their controls are behind them.
  draw_thing(s, f, l, n, r, c, n == 3 || n == 23 ? 1 : 0);
  Box b{r};
  auto each = [&](auto&& well) {
    for (int i = 0; i < count; ++i) well(face_control(n, r, i, count));
  };
  switch (n) {
    case 8:
    case 9:
    case 13:
    case 17:
    case 26:
    case 27:
    case 31:
    {
      // Number wheels turn in one window cut into the plate: a dark slot, lit along its lower
      // lip; the globe's in a brass band, the machine's behind a brass bezel.
      const Point p0 = face_control(n, r, 0, count), p1 = face_control(n, r, count - 1, count);
      const Rect slot{p0.x - 40, p0.y - 50, p1.x - p0.x + 80, 100};
      if (n == 26 || n == 27)
        s.shape(f, l, kit::vbox(slot.grown(10), lighter(kBrass, 0.25), darker(kBrass, 0.3), 12));
      s.shape(f, l, kit::box(slot, darker(c, 0.75), 10));
      s.shape(f, l, kit::box({slot.x + 4, slot.bottom() - 6, slot.w - 8, 4}, hex(0xffffff, 0.25), 2));
      break;
    }
    case 18:
      // The desk's switches stand in a black bakelite strip along its panel.
      s.shape(f, l, kit::box(b.R(0.06, 0.15, 0.88, 0.22), hex(0x1c2329, 0.85), 6));
      break;
    case 3:
    case 5:
    case 14:
      // Push buttons sit in brass rosettes let into the front.
      each([&](Point p) {
        s.shape(f, l, kit::disc(p, 42, darker(kBrass, 0.35)));
        s.shape(f, l, kit::disc(p, 38, darker(c, 0.6)));
      });
      break;
    case 11:
      // The keypad's display above its keys.
      s.shape(f, l, kit::box(b.R(0.2, 0.44, 0.6, 0.035), hex(0x55c46a, 0.8), 2));
      break;
    case 21:
      // A brass back plate behind each drawer's enamel knob.
      each([&](Point p) {
        s.shape(f, l, kit::box({p.x - 40, p.y - 36, 80, 72}, darker(kBrass, 0.2), 8));
        s.shape(f, l, kit::box({p.x - 36, p.y - 32, 72, 64}, lighter(kBrass, 0.15), 6));
      });
      break;
    case 23: {
      // The keybed under the folded lid: the keys hang from its back rail.
      const Rect bed = b.R(0.04, 0.34, 0.92, 0.32);
      s.shape(f, l, kit::vbox(bed, hex(0x10161b), hex(0x2a343c), 4));
      s.shape(f, l, kit::box({bed.x, bed.y, bed.w, 10}, darker(c, 0.3), 2));
      break;
    }
    default:
      break;
  }
}

}  // namespace tov::l2
