// Room 1's drawing helpers: shapes in the study's palette, the puzzle emblems, the order
// buttons' glyphs and the furniture bodies, each drawn at any size and at any stage between
// closed and open so the same code serves the wall, the close-up and its animation.
#include <algorithm>
#include <cmath>

#include "art/level1_art.h"

namespace tov::l1 {

// Draws the puzzle emblems, the order buttons' glyphs and the furniture of room 1 out of plain
// shapes. For furniture, draw_body clamps the opening stage t, derives a detail unit u from the
// size and hands both to the painter for the object's body type; the painter adds shapes for
// frames f to l, and the scene number picks extra details. Paint order is the layering, so shadows
// and dark insides come before fronts and doors. The painters and the caller get the opening's
// rectangle from the same interior_of, which keeps contents and drawn openings aligned. Nothing is
// remembered between calls.
Color mix(Color a, Color b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
// The white target carries c's own alpha, so a translucent colour stays equally translucent.
Color lighter(Color c, double t) { return mix(c, Color{1, 1, 1, c.a}, t); }
// Mixing towards black scales the channels by 1 - t: darker(c, 0.2) leaves 80% of each.
Color darker(Color c, double t) { return mix(c, Color{0, 0, 0, c.a}, t); }

Shape box(Rect r, Color c, double radius) {
  return filled(radius > 0 ? round_rect_shape(r, radius) : rect_shape(r), c);
}

// The gradient runs from the box's own top to its bottom, so both colours are reached at any
// position and height. With w at 0 the edge colour is ignored and no stroke is set.
Shape vbox(Rect r, Color top, Color bottom, double radius, Color edge, double w) {
  Shape s = radius > 0 ? round_rect_shape(r, radius) : rect_shape(r);
  s.fill = Fill::vertical(r.y, r.bottom(), top, bottom);
  if (w > 0) s.stroke = {edge, w};
  return s;
}

Shape oval(Rect r, Color c) { return filled(ellipse_shape(r), c); }
Shape poly(std::vector<Point> pts, Color c) { return filled(polygon_shape(std::move(pts)), c); }

Transform at(double x, double y, double scale) {
  Transform t;
  t.x = x, t.y = y, t.scale_x = t.scale_y = scale;
  return t;
}

TextStyle text_style(Rect box, double size, Color c, Align a, bool bold) {
  TextStyle s;
  s.box = box;
  // Text asked for below 14 units is raised to 14, so a box meant for smaller text must still have
  // room for it.
  s.size = std::max(size, 14.0);
  s.color = c;
  s.align = a;
  s.bold = bold;
  return s;
}

void place(Symbol& s, int first, int last, const std::string& name, const std::string& symbol,
           Transform t, int frame, bool visible) {
  Placement p;
  p.kind = Placement::Kind::Instance;
  p.first = first, p.last = last;
  p.name = name, p.symbol = symbol, p.transform = t, p.visible = visible, p.frame = frame;
  s.place(p);
}

namespace {

// Corners alternate between r and r * inner, 180 / tips degrees apart. With the default turn the
// first tip lies at (c.x, c.y - r), straight up, because y grows downwards.
std::vector<Point> star_points(Point c, double r, double inner, int tips, double turn = -90) {
  std::vector<Point> pts;
  for (int i = 0; i < tips * 2; ++i) {
    double a = (turn + i * 180.0 / tips) * M_PI / 180, rr = i % 2 ? r * inner : r;
    pts.push_back({c.x + rr * std::cos(a), c.y + rr * std::sin(a)});
  }
  return pts;
}

// With six sides and turn 0 the first corner lies at (c.x + r, c.y), which leaves flat edges at
// the top and bottom.
std::vector<Point> regular(Point c, double r, int sides, double turn = -90) {
  std::vector<Point> pts;
  for (int i = 0; i < sides; ++i) {
    double a = (turn + i * 360.0 / sides) * M_PI / 180;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

PathOp mv(double x, double y) { return {PathOp::Op::Move, {{x, y}}}; }
PathOp ln(double x, double y) { return {PathOp::Op::Line, {{x, y}}}; }
// The first two points are the control points and the last is where the curve ends; it starts
// wherever the previous step of the path stopped.
PathOp cv(double x1, double y1, double x2, double y2, double x, double y) {
  return {PathOp::Op::Curve, {{x1, y1}, {x2, y2}, {x, y}}};
}
PathOp cl() { return {PathOp::Op::Close, {}}; }

}  // namespace

// The sizes below are fractions of r around c, so an emblem keeps its proportions on a small tag
// and a large close-up. The outline is the emblem's own colour taken 35% towards black.
void emblem(Symbol& s, int f, int l, Emblem e, Point c, double r, Color k) {
  Color edge = darker(k, 0.35);
  auto put = [&](Shape sh) {
    // The outline grows with the emblem at 8% of r but stays at least 1 unit wide, so it does not
    // fade out on small emblems: r = 28 gives 2.24, r = 10 gives 1.
    s.shape(f, l, stroked(std::move(sh), edge, std::max(1.0, r * 0.08)));
  };
  switch (e) {
    case Emblem::Star:
      put(poly(star_points(c, r, 0.45, 5), k));
      break;
    case Emblem::Moon:
      // Both curves join the same two end points and bulge left by different amounts. Half way
      // along, the outer one is at about -0.89r and the inner one at -0.36r, which leaves a
      // crescent about half r thick.
      put(filled(path_shape({mv(c.x + r * 0.2, c.y - r),
                             cv(c.x - r * 1.25, c.y - r * 0.9, c.x - r * 1.25, c.y + r * 0.9,
                                c.x + r * 0.2, c.y + r),
                             cv(c.x - r * 0.55, c.y + r * 0.55, c.x - r * 0.55, c.y - r * 0.55,
                                c.x + r * 0.2, c.y - r),
                             cl()}),
                 k));
      break;
    case Emblem::Heart:
      // Starts at the bottom tip, climbs the left lobe to the notch at 0.45r above the centre,
      // then mirrors the same control points for the right lobe.
      put(filled(
          path_shape(
              {mv(c.x, c.y + r),
               cv(c.x - r * 1.4, c.y - r * 0.1, c.x - r * 0.8, c.y - r * 1.3, c.x, c.y - r * 0.45),
               cv(c.x + r * 0.8, c.y - r * 1.3, c.x + r * 1.4, c.y - r * 0.1, c.x, c.y + r), cl()}),
          k));
      break;
    case Emblem::Sun:
      put(poly(star_points(c, r, 0.7, 10), k));
      // The light core is added directly and not through put, so it has no outline and must follow
      // the rays to be seen.
      s.shape(f, l, oval({c.x - r * 0.5, c.y - r * 0.5, r, r}, lighter(k, 0.35)));
      break;
    case Emblem::Diamond:
      put(poly({{c.x, c.y - r}, {c.x + r * 0.7, c.y}, {c.x, c.y + r}, {c.x - r * 0.7, c.y}}, k));
      break;
    case Emblem::Clover:
      // Three discs of diameter r sit 120 degrees apart, the first straight up. Their centres are
      // about 0.78r from one another, less than a diameter, so they overlap and the emblem has no
      // gap in the middle.
      for (double a : {-90.0, 30.0, 150.0}) {
        double x = c.x + r * 0.45 * std::cos(a * M_PI / 180),
               y = c.y + r * 0.45 * std::sin(a * M_PI / 180);
        put(oval({x - r * 0.5, y - r * 0.5, r, r}, k));
      }
      break;
    case Emblem::Ring:
      s.shape(f, l,
              stroked(filled(ellipse_shape({c.x - r * 0.8, c.y - r * 0.8, r * 1.6, r * 1.6}),
                             Fill::none()),
                      k, r * 0.38));
      break;
    case Emblem::Hexagon:
      put(poly(regular(c, r, 6, 0), k));
      break;
    case Emblem::Drop:
      // The tip is at the top and the two sides mirror each other. The bottom curve's control
      // points lie at 1.05r, but the curve itself only gets down to about 0.86r.
      put(filled(
          path_shape(
              {mv(c.x, c.y - r),
               cv(c.x + r * 0.3, c.y - r * 0.4, c.x + r * 0.8, c.y, c.x + r * 0.8, c.y + r * 0.3),
               cv(c.x + r * 0.8, c.y + r * 1.05, c.x - r * 0.8, c.y + r * 1.05, c.x - r * 0.8,
                  c.y + r * 0.3),
               cv(c.x - r * 0.8, c.y, c.x - r * 0.3, c.y - r * 0.4, c.x, c.y - r), cl()}),
          k));
      break;
    case Emblem::Bell:
      put(filled(path_shape({mv(c.x - r * 0.85, c.y + r * 0.6),
                             cv(c.x - r * 0.6, c.y + r * 0.3, c.x - r * 0.75, c.y - r * 0.9, c.x,
                                c.y - r * 0.9),
                             cv(c.x + r * 0.75, c.y - r * 0.9, c.x + r * 0.6, c.y + r * 0.3,
                                c.x + r * 0.85, c.y + r * 0.6),
                             cl()}),
                 k));
      // The clapper takes the outline colour and hangs from 0.55r to 0.99r, just overlapping the
      // bell's rim at 0.6r so that the two touch.
      s.shape(f, l, oval({c.x - r * 0.22, c.y + r * 0.55, r * 0.44, r * 0.44}, edge));
      break;
    case Emblem::Leaf:
      put(filled(path_shape({mv(c.x - r * 0.9, c.y + r * 0.9),
                             cv(c.x - r * 1.0, c.y - r * 0.3, c.x - r * 0.1, c.y - r * 1.0,
                                c.x + r * 0.95, c.y - r * 0.95),
                             cv(c.x + r * 0.9, c.y + r * 0.2, c.x + r * 0.2, c.y + r * 1.0,
                                c.x - r * 0.9, c.y + r * 0.9),
                             cl()}),
                 k));
      // The vein is an open path of two points. It needs an empty fill and its own stroke, and it
      // is added after the leaf so the leaf does not cover it.
      s.shape(f, l,
              stroked(filled(path_shape({mv(c.x - r * 0.8, c.y + r * 0.8),
                                         ln(c.x + r * 0.6, c.y - r * 0.6)}),
                             Fill::none()),
                      edge, std::max(1.0, r * 0.08)));
      break;
    case Emblem::Bolt:
      put(poly({{c.x + r * 0.25, c.y - r},
                {c.x - r * 0.6, c.y + r * 0.15},
                {c.x - r * 0.02, c.y + r * 0.15},
                {c.x - r * 0.3, c.y + r},
                {c.x + r * 0.6, c.y - r * 0.2},
                {c.x + r * 0.05, c.y - r * 0.2}},
               k));
      break;
    case Emblem::Crown:
      // The middle point rises to 0.85r and the outer ones only to 0.55r, with the dips between
      // them level with the centre.
      put(poly({{c.x - r * 0.9, c.y + r * 0.7},
                {c.x - r * 0.95, c.y - r * 0.55},
                {c.x - r * 0.45, c.y},
                {c.x, c.y - r * 0.85},
                {c.x + r * 0.45, c.y},
                {c.x + r * 0.95, c.y - r * 0.55},
                {c.x + r * 0.9, c.y + r * 0.7}},
               k));
      break;
  }
}

// Numbers other than 1 to 3 fall to the last colour, so button 4 needs no case of its own.
Color button_colour(int b) {
  switch (b) {
    case 1:
      return Color::hex(0xd23b32);
    case 2:
      return Color::hex(0x2f6fd0);
    case 3:
      return Color::hex(0x2f9a45);
    default:
      return Color::hex(0xe3a91c);
  }
}

// Shape and colour both follow b: a circle, a triangle, a square, and a star for any other number.
// Buttons 1 to 4 can therefore be told apart by outline alone. Keep the cases in step with
// button_colour, which supplies the fill.
void button_glyph(Symbol& s, int f, int l, int b, Point c, double r) {
  Color k = button_colour(b), edge = darker(k, 0.4);
  double w = std::max(1.0, r * 0.1);
  switch (b) {
    case 1:
      s.shape(f, l, stroked(oval({c.x - r * 0.8, c.y - r * 0.8, r * 1.6, r * 1.6}, k), edge, w));
      break;
    case 2:
      s.shape(f, l,
              stroked(poly({{c.x, c.y - r * 0.9},
                            {c.x + r * 0.9, c.y + r * 0.7},
                            {c.x - r * 0.9, c.y + r * 0.7}},
                           k),
                      edge, w));
      break;
    case 3:
      s.shape(f, l, stroked(box({c.x - r * 0.72, c.y - r * 0.72, r * 1.44, r * 1.44}, k), edge, w));
      break;
    default:
      s.shape(f, l, stroked(poly(star_points(c, r * 0.95, 0.45, 5), k), edge, w));
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Furniture bodies

Rect interior_of(const SceneArt& a, Rect r) {
  // The openings are fractions of r, so the wall look and the close-up share one layout. A cabinet
  // of 100 x 200 at the origin gives x 13, y 26 and 74 x 148. Changing a fraction moves both what
  // the painter draws and where draw_body tells its caller the inside is.
  switch (a.body) {
    case Body::Cabinet:
      return {r.x + r.w * 0.13, r.y + r.h * 0.13, r.w * 0.74, r.h * 0.74};
    case Body::Chest:
      return {r.x + r.w * 0.1, r.y + r.h * 0.06, r.w * 0.8, r.h * 0.5};
    case Body::Drawer:
      return {r.x + r.w * 0.16, r.y + r.h * 0.16, r.w * 0.68, r.h * 0.42};
    case Body::Frame:
      return {r.x + r.w * 0.12, r.y + r.h * 0.13, r.w * 0.76, r.h * 0.74};
    case Body::Round: {
      // Round bodies use the shorter side as their diameter, as round_body does. For 300 x 200 the
      // diameter is 200 and the area is 180 x 100 around the centre.
      double d = std::min(r.w, r.h);
      Point c = r.centre();
      return {c.x - d * 0.45, c.y - d * 0.25, d * 0.9, d * 0.5};
    }
    case Body::Vase:
      return {r.x + r.w * 0.15, r.y + r.h * 0.3, r.w * 0.7, r.h * 0.45};
    case Body::Sconce:
      return {r.x + r.w * 0.36, r.y + r.h * 0.1, r.w * 0.6, r.h * 0.8};
    case Body::Shelf:
      return {r.x + r.w * 0.1, r.y + r.h * 0.55, r.w * 0.8, r.h * 0.37};
    case Body::Cage:
      return {r.x + r.w * 0.2, r.y + r.h * 0.38, r.w * 0.6, r.h * 0.45};
    case Body::Door:
      return {r.x + r.w * 0.1, r.y + r.h * 0.06, r.w * 0.8, r.h * 0.9};
  }
  // A body type without a case above gets the whole rectangle as its inside.
  return r;
}

namespace {

const Color kShadow{0, 0, 0, 0.25};
const Color kBrass = Color::hex(0xd6b05a);
const Color kDark = Color::hex(0x20150e);

// Offset by 2u right and 4u down at the body's own size, so only a strip at two sides stays
// visible. It has to be drawn before the body, which it would otherwise darken.
void shadow(Symbol& s, int f, int l, Rect r, double u) {
  s.shape(f, l, box({r.x + 2 * u, r.y + 4 * u, r.w, r.h}, kShadow, 6 * u));
}

// A door hinged on the left of `in`, swung open by t (0 closed .. 1 open).
void hinged_door(Symbol& s, int f, int l, Rect in, Color c, double t, double u, bool knob) {
  // The closed door is a separate drawing, with an inset panel and perhaps a knob. The small
  // threshold lets a stage that is almost zero count as closed instead of drawing a barely turned
  // door.
  if (t <= 0.001) {
    s.shape(f, l, vbox(in, lighter(c, 0.12), darker(c, 0.12), 3 * u, darker(c, 0.45), 1.5 * u));
    s.shape(
        f, l,
        stroked(filled(rect_shape({in.x + in.w * 0.1, in.y + in.h * 0.1, in.w * 0.8, in.h * 0.8}),
                       Fill::none()),
                darker(c, 0.3), 1.5 * u));
    // The hinge is on the left, so the knob sits near the right edge.
    if (knob)
      s.shape(f, l, oval({in.right() - in.w * 0.17, in.y + in.h * 0.46, 7 * u, 7 * u}, kBrass));
    return;
  }
  // Past half way the door shows its edge, then lies flat against the wall on the left.
  double w = in.w * std::max(0.1, 1 - t * 1.05), lift = in.h * 0.08 * t;
  // From half way on, the darker colour stands for the door's other side. The width before that
  // shrinks with t, to 47.5% at t = 0.5, and stops at 10% from about t = 0.86.
  Color face = t < 0.5 ? c : darker(c, 0.25);
  // From t = 0.9 the free edge jumps to the left of the hinge, 16% of the opening's width beyond
  // it, so the whole opening is uncovered. A caller that opens the door fully needs that room on
  // the left.
  double x0 = in.x, x1 = in.x + (t < 0.9 ? w : -in.w * 0.16);
  s.shape(f, l,
          stroked(poly({{x0, in.y}, {x1, in.y - lift}, {x1, in.bottom() + lift}, {x0, in.bottom()}},
                       face),
                  darker(c, 0.5), 1.2 * u));
}

void cabinet(Symbol& s, int f, int l, const SceneArt& a, Rect r, double t, double u) {
  Color c = a.colour;
  shadow(s, f, l, r, u);
  s.shape(f, l, vbox(r, lighter(c, 0.25), darker(c, 0.2), 6 * u, darker(c, 0.5), 2 * u));
  Rect in = interior_of(a, r);
  // The dark inside and its shelf are painted even when closed. The door comes later and hides
  // them, so opening it needs no extra drawing here.
  s.shape(f, l, box(in, darker(c, 0.65), 3 * u));
  s.shape(f, l, box({in.x, in.y + in.h * 0.62, in.w, 3 * u}, darker(c, 0.4)));
  // Bolts on metal boxes, feet on wooden ones.
  for (Point p :
       {Point{r.x + 6 * u, r.y + 6 * u}, Point{r.right() - 10 * u, r.y + 6 * u},
        Point{r.x + 6 * u, r.bottom() - 10 * u}, Point{r.right() - 10 * u, r.bottom() - 10 * u}})
    s.shape(f, l, oval({p.x, p.y, 4 * u, 4 * u}, lighter(c, 0.45)));
  hinged_door(s, f, l, in, lighter(c, 0.06), t, u, true);
  // The marks below do not turn with the door, so they are dropped once it has moved noticeably.
  // At t = 0.3 the door is still 68.5% of the opening wide and the marks end at 68%, so they still
  // lie on it; raising this limit would leave them hanging over the dark inside.
  if (t > 0.3) return;
  // What tells these boxes apart on their doors.
  const Color ink = darker(c, 0.6);
  // The area for the marks ends at 68% of the width, which keeps it clear of the knob at 83%.
  Rect d{in.x + in.w * 0.18, in.y + in.h * 0.18, in.w * 0.5, in.h * 0.64};
  switch (a.n) {
    case 20:  // the fortune box: a coin slot and a card slot
      s.shape(f, l, box({d.x, d.y, d.w, 4 * u}, kDark, u));
      s.shape(f, l, box({d.x, d.bottom() - 6 * u, d.w, 6 * u}, kDark, u));
      break;
    case 23:  // the keypad safe
      // Nine keys fill three columns and three rows. Both steps use d.w / 3, so the keys are
      // square and the pad is as high as it is wide: i = 5 lands in the last column of the middle
      // row.
      for (int i = 0; i < 9; ++i)
        s.shape(f, l,
                box({d.x + (i % 3) * d.w / 3 + u, d.y + (i / 3) * d.w / 3 + u, d.w / 3 - 2 * u,
                     d.w / 3 - 2 * u},
                    Color::hex(0xd9d4c8), u));
      break;
    case 28:  // the electric safe: a dark display
      s.shape(f, l, box({d.x, d.y, d.w, d.h * 0.35}, Color::hex(0x1f3a2a), 2 * u));
      break;
    case 30:  // the switchboard: lever slots
      for (int i = 0; i < 4; ++i)
        s.shape(f, l, box({d.x + i * d.w / 4 + d.w / 12, d.y, d.w / 10, d.h * 0.6}, ink, u));
      break;
    case 31:  // the bolted hatch
      // The corner bolts are 8u wide and 3u from the edges, hence the 11u taken off on the right
      // and at the bottom.
      for (Point p : {Point{in.x + 3 * u, in.y + 3 * u}, Point{in.right() - 11 * u, in.y + 3 * u},
                      Point{in.x + 3 * u, in.bottom() - 11 * u},
                      Point{in.right() - 11 * u, in.bottom() - 11 * u}})
        s.shape(f, l, stroked(oval({p.x, p.y, 8 * u, 8 * u}, lighter(c, 0.3)), ink, u));
      break;
    default:
      break;
  }
}

void chest(Symbol& s, int f, int l, const SceneArt& a, Rect r, double t, double u) {
  Color c = a.colour;
  double lid_h = r.h * 0.38;
  Rect body{r.x, r.y + lid_h, r.w, r.h - lid_h};
  // The shadow belongs to the lower body only, because the lid moves away from it.
  shadow(s, f, l, body, u);
  if (t > 0.001) {
    // The lid swings up and back; the dark inside shows over the rim.
    double lift = r.h * 0.14 * t, lh = lid_h * (1 - 0.5 * t);
    // The lid rises by up to 14% of the height, halves its own height and narrows by 3% at either
    // side, which reads as tipping backwards. For a height of 100 it ends up between -14 and 5,
    // above r, so the caller must leave space there.
    Rect lid{r.x + r.w * 0.03 * t, r.y - lift, r.w * (1 - 0.06 * t), lh};
    // The dark inside goes in before the lid and the body. At a height of 100 it spans 8 to 51,
    // and the body covers it from 38 down, so it seems to sink behind the rim.
    s.shape(f, l,
            box({r.x + r.w * 0.04, r.y + r.h * 0.08, r.w * 0.92, lid_h + r.h * 0.05},
                darker(c, 0.7), 3 * u));
    s.shape(f, l, vbox(lid, darker(c, 0.25), darker(c, 0.05), 5 * u, darker(c, 0.5), 1.5 * u));
  } else {
    // The closed lid is 4u higher than its share, so it runs under the body drawn next and no gap
    // can show at the joint.
    s.shape(
        f, l,
        vbox({r.x, r.y, r.w, lid_h + 4 * u}, lighter(c, 0.3), c, 10 * u, darker(c, 0.5), 2 * u));
  }
  s.shape(f, l, vbox(body, lighter(c, 0.12), darker(c, 0.25), 4 * u, darker(c, 0.5), 2 * u));
  for (double x : {0.18, 0.82})
    s.shape(f, l, box({r.x + r.w * x - 3 * u, body.y, 6 * u, body.h}, darker(c, 0.3)));
  s.shape(f, l, box({r.x + r.w * 0.42, body.y + 2 * u, r.w * 0.16, body.h * 0.38}, kBrass, 2 * u));
  switch (a.n) {
    case 17:  // the crate's planks
      for (double y : {0.3, 0.62})
        s.shape(f, l, box({body.x, body.y + body.h * y, body.w, 2 * u}, darker(c, 0.35)));
      break;
    case 25:  // the toolbox's handle
      // The handle is drawn where the closed lid holds it and does not move with the lid, so it is
      // left out once the lid is clearly lifting. It stands 14% of the height above r.
      if (t < 0.3)
        s.shape(
            f, l,
            stroked(filled(round_rect_shape(
                               {r.x + r.w * 0.35, r.y - r.h * 0.14, r.w * 0.3, r.h * 0.2}, 4 * u),
                           Fill::none()),
                    darker(c, 0.3), 3 * u));
      break;
    case 29:  // the parcel's string
      // The string runs across lid and body and would float in the air with the lid up, so it goes
      // at the same stage as the toolbox's handle.
      if (t < 0.3) {
        s.shape(f, l, box({r.x + r.w * 0.47, r.y, r.w * 0.06, r.h}, Color::hex(0xb03a2e)));
        s.shape(f, l, box({r.x, body.y + body.h * 0.45, r.w, r.h * 0.06}, Color::hex(0xb03a2e)));
      }
      break;
    case 32: {  // the toy piano's keys
      Rect k{r.x + r.w * 0.06, body.y + body.h * 0.5, r.w * 0.88, body.h * 0.42};
      s.shape(f, l, box(k, Color::hex(0xf7f2e6), 2 * u));
      // Seven lines divide the strip into eight white keys. Black keys sit on the lines except
      // after the third and seventh key, the gaps of a scale from C to C. The keys are on the
      // body, so they stay at any t.
      for (int i = 1; i < 8; ++i) {
        double x = k.x + k.w * i / 8;
        s.shape(f, l, box({x - 0.5 * u, k.y, u, k.h}, Color::hex(0x8a8478)));
        if (i != 3 && i != 7) s.shape(f, l, box({x - 2.5 * u, k.y, 5 * u, k.h * 0.55}, kDark));
      }
      break;
    }
    default:
      break;
  }
}

void drawer(Symbol& s, int f, int l, const SceneArt& a, Rect r, double t, double u) {
  Color c = a.colour;
  shadow(s, f, l, r, u);
  s.shape(f, l,
          vbox({r.x, r.y, r.w, r.h * 0.14}, lighter(c, 0.3), c, 3 * u, darker(c, 0.5), 1.5 * u));
  Rect body{r.x + r.w * 0.04, r.y + r.h * 0.14, r.w * 0.92, r.h * 0.7};
  s.shape(f, l, vbox(body, c, darker(c, 0.25), 2 * u, darker(c, 0.5), 1.5 * u));
  for (double x : {0.06, 0.86})
    s.shape(f, l, box({r.x + r.w * x, r.y + r.h * 0.84, r.w * 0.08, r.h * 0.16}, darker(c, 0.35)));
  Rect front{r.x + r.w * 0.14, r.y + r.h * 0.2, r.w * 0.72, r.h * 0.3};
  // The front slides down by up to 28% of the height and widens by 8% of the width, as if coming
  // nearer. At a height of 100 its top goes from 20 to 48.
  if (t > 0.001) {
    Rect in = interior_of(a, r);
    double slide = r.h * 0.28 * t;
    // The dark inside grows by half the slide, so its lower edge stays behind the front: at a
    // height of 100 and t = 1 it ends at 55, while the front covers 48 to 78.
    s.shape(f, l, box({in.x, in.y, in.w, in.h * 0.6 + slide * 0.5}, darker(c, 0.7), 2 * u));
    front = {front.x - r.w * 0.04 * t, front.y + slide, front.w + r.w * 0.08 * t, front.h};
  }
  s.shape(f, l, vbox(front, lighter(c, 0.18), darker(c, 0.1), 2 * u, darker(c, 0.5), 1.5 * u));
  // The handle is placed from the moved front, so it slides and widens along with it.
  s.shape(f, l,
          box({front.x + front.w * 0.4, front.y + front.h * 0.4, front.w * 0.2, front.h * 0.18},
              kBrass, 2 * u));
}

void frame(Symbol& s, int f, int l, const SceneArt& a, Rect r, double t, double u) {
  Color c = a.colour;
  shadow(s, f, l, r, u);
  s.shape(f, l, vbox(r, lighter(c, 0.3), darker(c, 0.2), 3 * u, darker(c, 0.5), 2 * u));
  Rect in = interior_of(a, r);
  Color canvas = a.n == 24 ? Color::hex(0x2a211c) : Color::hex(0xefe3c8);
  if (a.n == 14) canvas = Color::hex(0x9cb9c9);
  // The background brightens gradually, from 10% darker than the canvas colour at t = 0 to 20%
  // lighter at t = 1.
  s.shape(f, l, box(in, mix(darker(canvas, 0.1), lighter(canvas, 0.2), t)));
  if (a.n == 14) {
    // A landscape with one corner missing until the piece is back.
    s.shape(f, l,
            poly({{in.x, in.bottom()},
                  {in.x + in.w * 0.35, in.y + in.h * 0.45},
                  {in.x + in.w * 0.6, in.y + in.h * 0.7},
                  {in.x + in.w * 0.8, in.y + in.h * 0.4},
                  {in.right(), in.bottom()}},
                 Color::hex(0x5f8a4e)));
    // The dark patch covers the top right corner until the very end and then vanishes in one step;
    // it does not shrink with t. It must be drawn after the hills.
    if (t < 0.999)
      s.shape(
          f, l,
          box({in.right() - in.w * 0.32, in.y, in.w * 0.32, in.h * 0.38}, Color::hex(0x3a2a20)));
  } else if (a.n == 8 && t < 0.5) {
    // Four thin lines at 20, 37, 54 and 71% of the inner height, gone from the middle of the
    // animation on.
    for (int i = 0; i < 4; ++i)
      s.shape(f, l,
              box({in.x + in.w * 0.15, in.y + in.h * (0.2 + i * 0.17), in.w * 0.7, 1.5 * u},
                  Color::hex(0x9a8a70)));
  }
}

void round_body(Symbol& s, int f, int l, const SceneArt& a, Rect r, double t, double u) {
  Color c = a.colour;
  double d = std::min(r.w, r.h);
  Point ce = r.centre();
  // The face is a square centred in r: for 300 x 200 it is 200 x 200 with 50 free on the left and
  // right. Details below are measured from it or its centre, so a wide r does not stretch them.
  Rect face{ce.x - d / 2, ce.y - d / 2, d, d};
  // The stand reaches 8% of the diameter below the face, so it leaves r when the height is the
  // shorter side. It is drawn first to let the globe cover its upper end.
  if (a.n == 10) {  // the globe on its stand
    s.shape(f, l, box({ce.x - d * 0.06, face.bottom() - d * 0.05, d * 0.12, d * 0.1}, kBrass));
    s.shape(f, l,
            box({ce.x - d * 0.25, face.bottom() + d * 0.03, d * 0.5, d * 0.05}, kBrass, 2 * u));
  }
  // The tube goes in before the face, which hides its near end. It runs up and to the right past
  // the circle, to 62% of the diameter from the centre.
  if (a.n == 33)  // the telescope's tube behind its eyepiece
    s.shape(f, l,
            poly({{ce.x - d * 0.2, ce.y},
                  {ce.x + d * 0.55, ce.y - d * 0.55},
                  {ce.x + d * 0.62, ce.y - d * 0.42},
                  {ce.x + d * 0.1, ce.y + d * 0.2}},
                 darker(c, 0.2)));
  // The body is round, so it casts an oval with the same offset instead of using shadow, which
  // draws a box.
  s.shape(f, l, oval({face.x + 2 * u, face.y + 4 * u, d, d}, kShadow));
  s.shape(f, l,
          stroked(filled(ellipse_shape(face),
                         Fill::vertical(face.y, face.bottom(), lighter(c, 0.3), darker(c, 0.2))),
                  darker(c, 0.5), 2 * u));
  Rect glass{face.x + d * 0.1, face.y + d * 0.1, d * 0.8, d * 0.8};
  Color inner = a.n == 11   ? Color::hex(0xf3e8cf)
                : a.n == 10 ? Color::hex(0x7fb3c8)
                            : Color::hex(0x1f2a33);
  s.shape(f, l, oval(glass, mix(inner, lighter(inner, 0.5), t)));
  // The long hand points up and the short one right, so the clock reads three until it is half
  // open.
  if (a.n == 11 && t < 0.5) {  // clock hands
    s.shape(f, l,
            poly({{ce.x - u, ce.y},
                  {ce.x + u, ce.y},
                  {ce.x + u, ce.y - d * 0.3},
                  {ce.x - u, ce.y - d * 0.3}},
                 kDark));
    s.shape(f, l,
            poly({{ce.x, ce.y - u},
                  {ce.x, ce.y + u},
                  {ce.x + d * 0.22, ce.y + u},
                  {ce.x + d * 0.22, ce.y - u}},
                 kDark));
  }
  if (a.n == 10 && t < 0.5) {  // continents
    s.shape(
        f, l,
        oval({glass.x + d * 0.12, glass.y + d * 0.15, d * 0.3, d * 0.22}, Color::hex(0x7a9a4a)));
    s.shape(
        f, l,
        oval({glass.x + d * 0.45, glass.y + d * 0.42, d * 0.22, d * 0.26}, Color::hex(0x7a9a4a)));
  }
}

void vase(Symbol& s, int f, int l, const SceneArt& a, Rect r, double t, double u) {
  Color c = a.colour;
  // The vase stays whole right up to the end of the animation, then the broken version replaces it
  // in a single step.
  if (t < 0.999) {
    // The crack's two lower points move apart by k to the left and right. For a width of 100 and t
    // = 0.5 that is 7.5 each way; at t = 0 no crack is drawn.
    double k = t * r.w * 0.15;  // the cracks spread before it falls apart
    s.shape(
        f, l,
        stroked(filled(path_shape({mv(r.x + r.w * 0.35, r.y), ln(r.x + r.w * 0.65, r.y),
                                   cv(r.x + r.w * 0.6, r.y + r.h * 0.25, r.right(),
                                      r.y + r.h * 0.35, r.right() - r.w * 0.05, r.y + r.h * 0.7),
                                   cv(r.right() - r.w * 0.1, r.bottom(), r.x + r.w * 0.1,
                                      r.bottom(), r.x + r.w * 0.05, r.y + r.h * 0.7),
                                   cv(r.x, r.y + r.h * 0.35, r.x + r.w * 0.4, r.y + r.h * 0.25,
                                      r.x + r.w * 0.35, r.y),
                                   cl()}),
                       Fill::vertical(r.y, r.bottom(), lighter(c, 0.3), darker(c, 0.3))),
                darker(c, 0.5), 2 * u));
    s.shape(f, l, box({r.x + r.w * 0.1, r.y + r.h * 0.5, r.w * 0.8, 4 * u}, lighter(c, 0.5)));
    if (t > 0.001)
      s.shape(f, l,
              stroked(filled(path_shape({mv(r.x + r.w * 0.5, r.y + r.h * 0.3),
                                         ln(r.x + r.w * 0.5 - k, r.y + r.h * 0.5),
                                         ln(r.x + r.w * 0.5 + k, r.y + r.h * 0.65)}),
                             Fill::none()),
                      kDark, 2 * u));
    return;
  }
  // The broken bottom half still stands, jagged, among its shards.
  s.shape(
      f, l,
      stroked(
          filled(
              path_shape(
                  {mv(r.x + r.w * 0.03, r.y + r.h * 0.55), ln(r.x + r.w * 0.2, r.y + r.h * 0.45),
                   ln(r.x + r.w * 0.35, r.y + r.h * 0.56), ln(r.x + r.w * 0.5, r.y + r.h * 0.44),
                   ln(r.x + r.w * 0.66, r.y + r.h * 0.57), ln(r.x + r.w * 0.82, r.y + r.h * 0.46),
                   ln(r.right() - r.w * 0.03, r.y + r.h * 0.55),
                   ln(r.right() - r.w * 0.05, r.y + r.h * 0.7),
                   cv(r.right() - r.w * 0.1, r.bottom(), r.x + r.w * 0.1, r.bottom(),
                      r.x + r.w * 0.05, r.y + r.h * 0.7),
                   cl()}),
              Fill::vertical(r.y + r.h * 0.45, r.bottom(), c, darker(c, 0.3))),
          darker(c, 0.5), 2 * u));
  // Shards on the floor.
  for (int i = 0; i < 5; ++i) {
    // Five shards start at 5, 24, 43, 62 and 81% of the width and are 16% wide, so the last ends
    // at 97% and the row stays within r. Their lowest points touch the bottom of r.
    double x = r.x + r.w * (0.05 + i * 0.19), y = r.bottom() - r.h * 0.12;
    s.shape(f, l,
            poly({{x, y}, {x + r.w * 0.16, y + r.h * 0.04}, {x + r.w * 0.08, y + r.h * 0.12}},
                 i % 2 ? c : darker(c, 0.2)));
  }
}

void sconce(Symbol& s, int f, int l, const SceneArt& a, Rect r, double t, double u) {
  Color c = a.colour;
  // The holder on the left, the parchment on the right.
  s.shape(f, l,
          box({r.x + r.w * 0.08, r.y + r.h * 0.25, r.w * 0.1, r.h * 0.55}, darker(c, 0.2), 2 * u));
  s.shape(f, l, vbox({r.x, r.y + r.h * 0.58, r.w * 0.32, r.h * 0.1}, lighter(c, 0.3), c, 3 * u));
  Rect in = interior_of(a, r);
  // The parchment goes from dark brown to pale with t, as if the growing light made it readable.
  Color paper = mix(Color::hex(0x5a4a3a), Color::hex(0xf4e6c4), t);
  s.shape(f, l, stroked(box(in, paper, 3 * u), darker(c, 0.4), 1.5 * u));
  // At t = 0 the holder is empty; the candle appears at full size with the first step and only its
  // flame grows.
  if (t > 0.001) {
    Rect candle{r.x + r.w * 0.09, r.y + r.h * 0.3, r.w * 0.14, r.h * 0.28};
    s.shape(f, l, vbox(candle, Color::hex(0xfaf3e0), Color::hex(0xe3d5b6), 2 * u));
    // The flame's height follows t up to 12% of r.h. It is placed 1.2 heights above the candle's
    // top, so its lower end floats slightly clear of it.
    double fl = r.h * 0.12 * t;
    s.shape(f, l,
            oval({candle.x - r.w * 0.02, candle.y - fl * 1.2, candle.w + r.w * 0.04, fl},
                 Color::hex(0xffb030, 0.9)));
    // The glow is laid over the finished drawing at no more than 12% opacity, so it tints the
    // parchment without hiding it. It starts 30% of r.w left of the parchment to take in the
    // candle as well.
    s.shape(f, l,
            oval({in.x - r.w * 0.3, in.y, in.w + r.w * 0.3, in.h}, Color::hex(0xffd27a, 0.12 * t)));
  }
}

void shelf(Symbol& s, int f, int l, const SceneArt& a, Rect r, double t, double u) {
  Color c = a.colour;
  shadow(s, f, l, r, u);
  s.shape(f, l, vbox(r, lighter(c, 0.2), darker(c, 0.1), 3 * u, darker(c, 0.5), 2 * u));
  Rect top{r.x + r.w * 0.08, r.y + r.h * 0.07, r.w * 0.84, r.h * 0.4};
  s.shape(f, l, box(top, darker(c, 0.55)));
  // The table's length, the loop's limit and the division by 6 belong together: another number of
  // books needs all three changed.
  static const uint32_t books[] = {0x8e3b2f, 0x3b5a8e, 0x4e7a46, 0xb08a3a, 0x6a3b6e, 0x8e5a2f};
  for (int i = 0; i < 6; ++i) {
    double bw = top.w / 6;
    // Heights repeat every three books, at 75, 80 and 85% of the compartment, and the books are
    // measured up from its floor so that they stand on the board.
    double h = top.h * (0.75 + 0.05 * (i % 3));
    s.shape(f, l, box({top.x + i * bw + u, top.bottom() - h, bw - 2 * u, h}, Color::hex(books[i])));
  }
  s.shape(f, l, box({r.x + r.w * 0.05, top.bottom(), r.w * 0.9, r.h * 0.05}, lighter(c, 0.25)));
  Rect in = interior_of(a, r);
  s.shape(f, l, box(in, darker(c, 0.65)));
  // The cupboard below the books opens with the same door as the cabinet. The dark inside must
  // already be there, since the door only uncovers it.
  hinged_door(s, f, l, in, c, t, u, true);
}

void cage(Symbol& s, int f, int l, const SceneArt& a, Rect r, double t, double u) {
  Color c = a.colour;
  Rect dome{r.x + r.w * 0.08, r.y + r.h * 0.04, r.w * 0.84, r.h * 0.5};
  s.shape(f, l, stroked(filled(ellipse_shape(dome), Fill::none()), c, 3 * u));
  // Five bars stand at the inner sixths of the dome's width. They run 2% of the height into the
  // base, which is drawn after them and covers their ends.
  for (int i = 1; i < 6; ++i) {
    double x = r.x + r.w * (0.08 + 0.84 * i / 6);
    s.shape(f, l, box({x - u, r.y + r.h * 0.2, 2 * u, r.h * 0.68}, c));
  }
  s.shape(f, l, box({r.x + r.w * 0.06, r.y + r.h * 0.28, r.w * 0.88, 3 * u}, c));
  s.shape(f, l,
          vbox({r.x, r.y + r.h * 0.86, r.w, r.h * 0.14}, lighter(c, 0.3), darker(c, 0.3), 3 * u));
  // The knob starts 4% of the height above r, so the cage is slightly taller than its rectangle.
  s.shape(f, l, oval({r.x + r.w * 0.45, r.y - r.h * 0.04, r.w * 0.1, r.h * 0.1}, c));
  Rect in = interior_of(a, r);
  // The door narrows in a straight line with t, and its three bars are spaced over the current
  // width, so they close up with it. At the end it is replaced by an open leaf left of the
  // opening, a quarter as wide, with a gap of 5%.
  if (t < 0.999) {
    // The little door with its cog-shaped lock.
    double w = in.w * (1 - t);
    s.shape(f, l,
            stroked(filled(rect_shape({in.x, in.y, w, in.h}), Color{0.3, 0.2, 0.1, 0.15}),
                    darker(c, 0.2), 2.5 * u));
    for (int i = 1; i < 4; ++i)
      s.shape(f, l, box({in.x + w * i / 4 - u, in.y, 2 * u, in.h}, darker(c, 0.2)));
  } else {
    s.shape(f, l,
            stroked(filled(rect_shape({in.x - in.w * 0.3, in.y, in.w * 0.25, in.h}), Fill::none()),
                    darker(c, 0.2), 2.5 * u));
  }
}

}  // namespace

// The entry point for furniture: t is 0 for closed and 1 for open, and f and l are the first and
// last frame the shapes stay on. An animation can call it for successive frames with a rising t.
// The returned inside does not depend on t, so contents placed in it stay put while the body
// opens.
Rect draw_body(Symbol& s, int f, int l, const SceneArt& a, Rect r, double t) {
  // One u is a hundredth of the shorter side: 2.4 for 240 x 300. The floor of 0.6 keeps edges and
  // knobs from getting too thin on small wall objects, where 50 x 50 would give 0.5.
  double u = std::max(0.6, std::min(r.w, r.h) / 100);
  // The painters compare t with limits near 0 and 1 and scale sizes by 1 - t, so a value outside
  // the range would give wrong or negative sizes.
  t = std::clamp(t, 0.0, 1.0);
  switch (a.body) {
    case Body::Cabinet:
      cabinet(s, f, l, a, r, t, u);
      break;
    case Body::Chest:
      chest(s, f, l, a, r, t, u);
      break;
    case Body::Drawer:
      drawer(s, f, l, a, r, t, u);
      break;
    case Body::Frame:
      frame(s, f, l, a, r, t, u);
      break;
    case Body::Round:
      round_body(s, f, l, a, r, t, u);
      break;
    case Body::Vase:
      vase(s, f, l, a, r, t, u);
      break;
    case Body::Sconce:
      sconce(s, f, l, a, r, t, u);
      break;
    case Body::Shelf:
      shelf(s, f, l, a, r, t, u);
      break;
    case Body::Cage:
      cage(s, f, l, a, r, t, u);
      break;
    // Nothing is added for a door, but the caller still receives its inside.
    case Body::Door:
      break;  // drawn by the exit door's own symbols
  }
  return interior_of(a, r);
}

}  // namespace tov::l1
