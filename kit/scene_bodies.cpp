// SPDX-License-Identifier: MIT
// The kit's furniture bodies (see scene_kit.h). Every body is drawn at any size and at any stage
// between closed and open, so one function serves the wall, the close-up and its animation.
// Sizes scale with u (a hundredth of the body's smaller side); details such as wood grain,
// screws and glass gleams grow with it, so a close-up shows more than the small wall look.
#include <algorithm>
#include <cmath>

#include "kit/scene_kit.h"

namespace tov::scene_kit {

using namespace kit;

namespace {

// Shortens Color::hex for the many fixed colours below. The second argument is the opacity, so
// hex(0x000000, 0.4) is a black that lets 60% of what lies beneath show through.
Color hex(uint32_t c, double a = 1) { return Color::hex(c, a); }
// Black at a quarter opacity. Bodies paint it first, as a copy of their outline moved a few u
// right and down, so that the body covers the rest and just a soft edge stays visible.
const Color kShadow{0, 0, 0, 0.25};
// The one dark tone for whatever lies behind an opening: box interiors, keyholes, slots and empty
// screw holes. Sharing it makes a small hole and a wide open cupboard read as the same darkness.
const Color kInside = Color::hex(0x1c130c);
const Color kIron = Color::hex(0x3a3836);

// Carries what the body functions would otherwise pass along at every stroke: the target symbol,
// the two numbers handed on to its shape call, the scale u and the palette. The symbol and palette
// are held by reference, so a Pen must not outlive them; draw_body makes one on its stack for a
// single body.
struct Pen {
  Symbol& s;
  int f, l;
  double u;
  const Palette& p;
  // Adds one shape to the symbol. The bodies depend on the order of these calls, since a later
  // shape lies over an earlier one: shadow first, then the body, its inside, its contents, and
  // glass or handles last. Moving a call can therefore hide a detail.
  void operator()(Shape sh, Transform t = {}) const { s.shape(f, l, std::move(sh), t); }

  // A wooden surface: gradient body and a few grain lines that follow it.
  void wood(Rect r, Color c, double radius = 0, double edge = 1.5) const {
    (*this)(vbox(r, lighter(c, 0.16), darker(c, 0.18), radius, darker(c, 0.5), edge * u));
    // One grain line for every 7u of height, held between 1 and 14. A plank 140 high at u = 2 gets
    // 140 / 14 = 10 lines; a strip lower than 7u still gets one, and a tall cabinet does not fill
    // up with lines.
    int lines = std::clamp(static_cast<int>(r.h / (7 * u)), 1, 14);
    // Dividing by lines + 1 spaces the grain evenly and keeps it off the edges: three lines fall
    // at a quarter, a half and three quarters of the height.
    for (int i = 1; i <= lines; ++i) {
      double y = r.y + r.h * i / (lines + 1);
      // Gives neighbouring lines a different bend: i = 1, 2, 3 yield 0, +1.6u and -1.6u, then the
      // pattern repeats. It depends on i alone and not on chance, so redrawing the same board for
      // the next animation step does not make its grain jump.
      double wob = (i % 3 - 1) * 1.6 * u;
      (*this)(stroked(
          filled(path_shape({mv(r.x + 3 * u, y), cv(r.x + r.w * 0.3, y + wob, r.x + r.w * 0.6,
                                                    y - wob, r.right() - 3 * u, y + wob * 0.5)}),
                 Fill::none()),
          darker(c, 0.3).with_alpha(0.35), std::max(0.6, 0.5 * u)));
    }
  }
  // Brushed metal: a band of light across the middle.
  void metal(Rect r, Color c, double radius = 0) const {
    // A radius of zero takes the plain rectangle. Both branches end with the same fill and stroke,
    // set below on the shape itself because the gradient needs its own direction.
    Shape m = radius > 0 ? round_rect_shape(r, radius) : rect_shape(r);
    // The axis leans, moving right by 30% of the width on its way down. The colour climbs to its
    // brightest at 0.45 and drops to the base colour by 0.55; that short drop is what makes the
    // hard edge of the reflected band.
    m.fill = Fill::linear(
        {r.x, r.y}, {r.x + r.w * 0.3, r.bottom()},
        {{0, lighter(c, 0.25)}, {0.45, lighter(c, 0.4)}, {0.55, c}, {1, darker(c, 0.3)}});
    // The outline grows with u, as the wood's does, so small wall drawings keep a thin edge and
    // close-ups a firm one.
    m.stroke = {darker(c, 0.45), 1.5 * u};
    (*this)(m);
  }
  // A knob, hub or ring in the room's own brass. It reads the palette rather than a fixed colour,
  // so the fittings follow the room.
  void brass_disc(Point c, double r) const { (*this)(disc(c, r, p.brass)); }
  // A screw head with a single slot. `turn` is the slot's angle in degrees; callers vary it so
  // that a row of screws does not look stamped.
  void screw(Point c, double r, double turn = 30) const {
    (*this)(disc(c, r, lighter(p.metal, 0.25)));
    // The slot runs through the centre, 0.7 r to either side along this angle. With turn = 30 and
    // r = 10 its ends lie about 6.1 across and 3.5 down from the centre. The line is kept at least
    // 1 unit thick, so that it survives at wall size.
    double a = turn * M_PI / 180;
    (*this)(line({c.x - r * 0.7 * std::cos(a), c.y - r * 0.7 * std::sin(a)},
                 {c.x + r * 0.7 * std::cos(a), c.y + r * 0.7 * std::sin(a)}, darker(p.metal, 0.55),
                 std::max(1.0, r * 0.3)));
  }
  // A dark head with a small light spot above and to the left. Its colours are fixed and do not
  // follow the palette, unlike those of screws and brass.
  void nail(Point c, double r) const {
    (*this)(oval({c.x - r, c.y - r, 2 * r, 2 * r}, hex(0x2a2624)));
    (*this)(oval({c.x - r * 0.5, c.y - r * 0.6, r * 0.7, r * 0.6}, hex(0xb8b2aa)));
  }
  // Shaded from the colour of the plate it sits in: a darker disc with a lighter one shifted up
  // and left. Pass the plate's own colour as `base`, or the rivet will look like a foreign part.
  void rivet(Point c, double r, Color base) const {
    (*this)(oval({c.x - r, c.y - r, 2 * r, 2 * r}, darker(base, 0.35)));
    (*this)(oval({c.x - r * 0.6, c.y - r * 0.7, r * 1.1, r * 1.1}, lighter(base, 0.35)));
  }
  // Here r is a unit of size and not the outer radius: the brass plate measures 3r by 3.8r, and
  // the hole within it runs from 0.9r above the centre to 1.1r below. The round part and the
  // flared slot overlap so that no seam shows.
  void keyhole(Point c, double r) const {
    (*this)(oval({c.x - r * 1.5, c.y - r * 1.7, r * 3, r * 3.8}, p.brass));
    (*this)(oval({c.x - r * 0.5, c.y - r * 0.9, r, r}, kInside));
    (*this)(poly({{c.x - r * 0.3, c.y - r * 0.3},
                  {c.x + r * 0.3, c.y - r * 0.3},
                  {c.x + r * 0.5, c.y + r * 1.1},
                  {c.x - r * 0.5, c.y + r * 1.1}},
                 kInside));
  }
  // A see-through pane with a slanted gleam. It has to be drawn after whatever stands behind it,
  // as the tint and the gleam work by lying over those shapes.
  void glass(Rect r, double radius = 0) const {
    (*this)(filled(
        radius > 0 ? round_rect_shape(r, radius) : rect_shape(r),
        Fill::linear(
            {r.x, r.y}, {r.right(), r.bottom()},
            {{0, hex(0xdff0f5, 0.55)}, {0.5, hex(0xa8c8d4, 0.35)}, {1, hex(0x7a9aa8, 0.5)}})));
    (*this)(poly({{r.x + r.w * 0.15, r.y + 2 * u},
                  {r.x + r.w * 0.32, r.y + 2 * u},
                  {r.x + r.w * 0.12, r.bottom() - 2 * u},
                  {r.x + r.w * 0.02, r.bottom() - 2 * u}},
                 hex(0xffffff, 0.35)));
  }
  // The depth of an opening in three layers: the dark ground, a shade that fades out over the
  // upper 35%, and a lighter strip for the floor over the lowest 12%. It fills the rectangle, so
  // contents must be drawn after it.
  void inside(Rect r, double radius = 0) const {
    (*this)(box(r, kInside, radius));
    (*this)(vbox({r.x, r.y, r.w, r.h * 0.35}, hex(0x000000, 0.4), hex(0x000000, 0)));
    (*this)(box({r.x + 2 * u, r.bottom() - r.h * 0.12, r.w - 4 * u, r.h * 0.12}, hex(0x3a2a1c)));
  }
  // A door hinged on the left of `in`, open by t; `face` draws the closed door into its rect,
  // foreshortened as it swings.
  template <class Face>
  void swing(Rect in, Color c, double t, Face face, bool hinge_right = false,
             bool dark_inside = true) const {
    // Shut, or so nearly shut that no gap would show: the front is drawn at full size and nothing
    // behind it. The other bodies use the same 0.001 to choose between closed and open details, so
    // the parts change over together.
    if (t <= 0.001) {
      face(in);
      return;
    }
    // Callers that have already painted a view behind the door pass false; the dark fill would
    // otherwise cover the daylight of a doorway.
    if (dark_inside) inside(in);
    // The width of the leaf shrinks a little faster than t grows: at t = 0.4 it is 1 - 0.42 = 58%
    // of the opening. `lift` belongs to the later stage and makes the free edge up to 7% of the
    // height longer at the top and again at the bottom.
    double w = in.w * std::max(0.14, 1 - t * 1.05), lift = in.h * 0.07 * t;
    // Up to here the viewer still sees the front, squeezed sideways. From 0.55 on the front is no
    // longer drawn, so anything a face paints (dials, plates, knobs) disappears at that moment.
    if (t < 0.55) {
      // The hinge side stays put while the free edge moves towards it. With hinge_right the
      // rectangle therefore starts at right() - w instead of at the left edge.
      Rect d = hinge_right ? Rect{in.right() - w, in.y, w, in.h} : Rect{in.x, in.y, w, in.h};
      // The face gets the narrowed rectangle and must place its details by that rectangle, not by
      // the opening, or they would float beside the leaf. The black veil laid over it next deepens
      // to 30% as the door turns from the light.
      face(d);
      (*this)(box(d, hex(0x000000, 0.3 * t / 0.55)));
      // The two stages exclude each other; falling through would add the standing back to a leaf
      // that still shows its front.
      return;
    }
    // Past half way the door shows its edge and then its back, standing out from the hinge.
    double x0 = hinge_right ? in.right() : in.x;
    // The back stands outside the opening, past its hinge: 28% of the opening's width at t = 1, so
    // 56 units for an opening 200 wide. A body near the edge of its picture needs that much room
    // beside it.
    double x1 = hinge_right ? in.right() + in.w * 0.28 * t : in.x - in.w * 0.28 * t;
    (*this)(
        stroked(poly({{x0, in.y}, {x1, in.y - lift}, {x1, in.bottom() + lift}, {x0, in.bottom()}},
                     darker(c, 0.25)),
                darker(c, 0.55), 1.2 * u));
  }
};

// A lid over a box body [r.x, y, r.w, h]: closed flat on top, open it rises and tips back.
void lid(const Pen& d, Rect body, double lid_h, Color c, double t, bool domed = false) {
  // `body` is the box without its lid, so body.y is the rim, and everything here is measured
  // upwards from it. Draw the body first: the lid and the dark opening lie over its upper edge.
  const double u = d.u;
  // The closed lid is a shape of its own, flat or domed. The domed flag matters in this branch
  // alone; a raised lid shows its inner side and looks the same for both kinds.
  if (t <= 0.001) {
    // The lid juts out 2u at either side and reaches 2u below the rim, so no gap can open between
    // it and the box.
    Rect lr{body.x - 2 * u, body.y - lid_h, body.w + 4 * u, lid_h + 2 * u};
    // The sides rise to 55% of lid_h below the top line, then one curve joins them. With its
    // control points a quarter of lid_h above that line, the crown ends up at (2 * 0.55 - 6 *
    // 0.25) / 8 = -0.05, a twentieth of lid_h above the rectangle.
    if (domed) {
      d(filled(path_shape({mv(lr.x, lr.bottom()), ln(lr.x, lr.y + lid_h * 0.55),
                           cv(lr.x, lr.y - lid_h * 0.25, lr.right(), lr.y - lid_h * 0.25,
                              lr.right(), lr.y + lid_h * 0.55),
                           ln(lr.right(), lr.bottom()), cl()}),
               Fill::vertical(lr.y, lr.bottom(), lighter(c, 0.3), darker(c, 0.1))));
    } else {
      d.wood(lr, lighter(c, 0.05), 3 * u);
    }
    // A dark line along the lid's lower edge marks the seam. Without it a lid in nearly the same
    // colour would run into the body.
    d(box({lr.x, lr.bottom() - 2 * u, lr.w, 2 * u}, darker(c, 0.45)));
    return;
  }
  // The dark inside over the rim, then the lid standing up behind it.
  d(box({body.x + 3 * u, body.y - 2 * u, body.w - 6 * u, body.h * 0.18 + 4 * u}, kInside, 2 * u));
  // Seen from the front, the raised lid shows its inner side standing behind the rim.
  double up = lid_h * (0.5 + 0.7 * t);
  // The raised lid grows from half of lid_h, just after opening, to 1.2 times lid_h at t = 1, and
  // draws in by 3% of the width on either side. The narrowing suggests that it leans away from the
  // viewer.
  Rect lr{body.x + body.w * 0.03 * t, body.y - up - 2 * u, body.w * (1 - 0.06 * t), up};
  d(vbox(lr, darker(c, 0.3), darker(c, 0.05), 4 * u, darker(c, 0.55), 1.5 * u));
  // The sunken panel of the inner side. Its margins are in u, not in parts of the lid, so the
  // border keeps its width while the lid rises.
  d(box({lr.x + 6 * u, lr.y + 5 * u, lr.w - 12 * u, lr.h - 10 * u}, darker(c, 0.45).with_alpha(0.6),
        3 * u));
}

// Two short legs at the bottom of r, to be drawn before the body that rests on them. `h` is their
// height and the caller must leave that much free under the body.
void feet(const Pen& d, Rect r, Color c, double h) {
  // These are left edges: 6% in from the left, and 6% plus the leg's own 10% in from the right.
  // Both legs thus stand the same distance from their side.
  for (double x : {r.x + r.w * 0.06, r.right() - r.w * 0.06 - r.w * 0.1})
    d(hbox({x, r.bottom() - h, r.w * 0.1, h}, darker(c, 0.15), darker(c, 0.45), d.u));
}

// ---- cabinets and cupboards ------------------------------------------------------------------

Rect cabinet_carcass(const Pen& d, Rect r, Color c, double cornice) {
  // The common frame of the four cabinets. From top to bottom it divides r into cornice, body and
  // feet: with r.h = 200 and a cornice of 18, the feet take 14 and the body 168.
  const double u = d.u;
  double fh = r.h * 0.07;
  feet(d, r, c, fh);
  Rect body{r.x + r.w * 0.03, r.y + cornice, r.w * 0.94, r.h - cornice - fh};
  d.wood(body, c, 2 * u);
  // A cornice of zero leaves the body starting at the top of r; the bureau asks for this because
  // it puts its own pediment there.
  if (cornice > 0) {
    d(poly({{r.x, r.y + cornice},
            {r.right(), r.y + cornice},
            {r.right() - r.w * 0.03, r.y},
            {r.x + r.w * 0.03, r.y}},
           lighter(c, 0.2)));
    // The shadow line under the cornice, drawn after the body and the cornice so that it covers
    // where they meet.
    d(box({r.x, r.y + cornice - 2 * u, r.w, 2 * u}, darker(c, 0.35)));
  }
  // Callers place their openings and drawers as parts of this rectangle, not of r, so they stay
  // clear of the cornice and the feet.
  return body;
}

// A glass-fronted cabinet. The shelves and bottles are painted before the doors because the glass
// is see-through; of the two doors just the right one opens.
void cabinet(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  Rect body = cabinet_carcass(d, r, c, r.h * 0.09);
  Rect in{body.x + body.w * 0.08, body.y + body.h * 0.06, body.w * 0.84, body.h * 0.86};
  // Shelves and bottles seen through the glass.
  d(box(in, darker(c, 0.55)));
  for (double k : {0.33, 0.66}) d(box({in.x, in.y + in.h * k, in.w, 2.5 * u}, darker(c, 0.2)));
  // Three bottles, starting at 15%, 43% and 71% of the opening, each 12% wide. The same loop
  // serves both halves, so a bottle may stand behind the meeting line of the doors.
  for (int i = 0; i < 3; ++i)
    d(vbox({in.x + in.w * (0.15 + 0.28 * i), in.y + in.h * 0.12, in.w * 0.12, in.h * 0.2},
           hex(0x6f9fa8, 0.8), hex(0x3f6f78, 0.8), 2 * u));
  for (int side = 0; side < 2; ++side) {
    // The opening is halved, and swing treats each half as an opening of its own. The dark inside
    // of an open door thus fills its half and leaves the other half's bottles in view.
    Rect door{in.x + side * in.w / 2, in.y, in.w / 2, in.h};
    auto face = [&](Rect dr) {
      d(stroked(filled(rect_shape(dr), Fill::none()), lighter(c, 0.1), 4 * u));
      d.glass({dr.x + 2 * u, dr.y + 2 * u, dr.w - 4 * u, dr.h - 4 * u});
      d(box({dr.x, dr.y + dr.h * 0.5 - u, dr.w, 2 * u}, lighter(c, 0.1)));
      // The knob sits on the edge where the doors meet: the left edge of the right door, the right
      // edge of the left one. Its distance is in u, so it stays near that edge while the leaf
      // narrows.
      d.brass_disc({side ? dr.x + 5 * u : dr.right() - 5 * u, dr.y + dr.h * 0.55}, 2.6 * u);
    };
    // The left door gets t = 0 and so is drawn shut at any stage. The hinge on the right applies
    // to the door that moves, which opens away from the middle.
    d.swing(door, c, side ? t : 0, face, true);
  }
}

// A single-door cupboard whose front has lost its knob. The opening is 84% by 86% of the carcass
// body, and the door fills it when shut.
void cupboard(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  Rect body = cabinet_carcass(d, r, c, r.h * 0.06);
  Rect in{body.x + body.w * 0.08, body.y + body.h * 0.06, body.w * 0.84, body.h * 0.86};
  d.inside(in);
  d(box({in.x, in.y + in.h * 0.5, in.w, 2 * u}, darker(c, 0.3)));
  auto face = [&](Rect dr) {
    d.wood(dr, lighter(c, 0.05), 2 * u);
    // The raised panel is an outline with a second, lighter one 3u inside it. Both come from the
    // rectangle the face receives, so they are squeezed along with the door.
    Rect panel{dr.x + dr.w * 0.14, dr.y + dr.h * 0.1, dr.w * 0.72, dr.h * 0.8};
    d(stroked(filled(rect_shape(panel), Fill::none()), darker(c, 0.3), 2 * u));
    d(stroked(
        filled(rect_shape({panel.x + 3 * u, panel.y + 3 * u, panel.w - 6 * u, panel.h - 6 * u}),
               Fill::none()),
        lighter(c, 0.25), u));
    // No knob: only the empty hole and its two screw holes.
    Point k{dr.right() - dr.w * 0.1, dr.y + dr.h * 0.5};
    // The knob hole is 7u across, with a screw hole above and one below, each 5.6u to 8u from the
    // centre. Being sized in u they stay round while the door narrows; just their place follows
    // the door.
    d(oval({k.x - 3.5 * u, k.y - 3.5 * u, 7 * u, 7 * u}, kInside));
    d(oval({k.x - 1.2 * u, k.y - 8 * u, 2.4 * u, 2.4 * u}, kInside));
    d(oval({k.x - 1.2 * u, k.y + 5.6 * u, 2.4 * u, 2.4 * u}, kInside));
  };
  d.swing(in, c, t, face);
}

// Six small drawers above, one hinged door below. The drawers are part of the look and ignore t;
// opening the body moves the lower door.
void apothecary(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  Rect body = cabinet_carcass(d, r, c, r.h * 0.07);
  Rect top{body.x + body.w * 0.06, body.y + body.h * 0.05, body.w * 0.88, body.h * 0.36};
  // i % 3 gives the column and i / 3 the row, so i = 4 is the middle drawer of the lower row.
  // Taking u off at every side leaves a gap of 2u between neighbours.
  for (int i = 0; i < 6; ++i) {
    Rect dr{top.x + (i % 3) * top.w / 3 + u, top.y + (i / 3) * top.h / 2 + u, top.w / 3 - 2 * u,
            top.h / 2 - 2 * u};
    d.wood(dr, lighter(c, 0.08), u, 1);
    d(box({dr.x + dr.w * 0.25, dr.y + dr.h * 0.18, dr.w * 0.5, dr.h * 0.28}, hex(0xf1e6c8), u));
    d(oval({dr.x + dr.w / 2 - 2.5 * u, dr.y + dr.h * 0.6, 5 * u, 4 * u}, d.p.brass));
  }
  // The lower opening is measured from the drawers' bottom edge, so changing their height moves it
  // too. In parts of the body: 0.05 + 0.36 + 0.05 = 0.46 down, then 0.5 high, which leaves 4% at
  // the foot.
  Rect in{body.x + body.w * 0.06, top.bottom() + body.h * 0.05, body.w * 0.88, body.h * 0.5};
  auto face = [&](Rect dr) {
    d.wood(dr, lighter(c, 0.04), 2 * u);
    d(stroked(filled(rect_shape({dr.x + dr.w * 0.1, dr.y + dr.h * 0.12, dr.w * 0.8, dr.h * 0.76}),
                     Fill::none()),
              darker(c, 0.35), 1.5 * u));
    d(poly({{dr.x + dr.w * 0.44, dr.y + dr.h * 0.2},
            {dr.x + dr.w * 0.56, dr.y + dr.h * 0.2},
            {dr.x + dr.w * 0.56, dr.y + dr.h * 0.32},
            {dr.x + dr.w * 0.44, dr.y + dr.h * 0.32}},
           hex(0xd23b32)));
  };
  d.swing(in, c, t, face);
}

// A two-door cabinet under a pediment, with a numbered plate in each door panel. The doors hinge
// at the outer sides and open together.
void bureau(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  Rect body = cabinet_carcass(d, r, c, 0);
  // A pediment over the doors.
  d(poly({{r.x, body.y + 2 * u}, {r.x + r.w / 2, r.y - r.h * 0.08}, {r.right(), body.y + 2 * u}},
         lighter(c, 0.15)));
  // A darker triangle inside the first gives the pediment its rim. The outer peak rises 8% of the
  // height above r, so a caller that places a bureau close under something must leave that room.
  d(poly({{r.x + r.w * 0.2, body.y},
          {r.x + r.w / 2, r.y - r.h * 0.03},
          {r.right() - r.w * 0.2, body.y}},
         darker(c, 0.2)));
  Rect in{body.x + body.w * 0.08, body.y + body.h * 0.08, body.w * 0.84, body.h * 0.84};
  d.inside(in);
  for (int side = 0; side < 2; ++side) {
    // As in the cabinet, each half is an opening of its own; here both receive t, and the hinge
    // side follows `side`.
    Rect door{in.x + side * in.w / 2, in.y, in.w / 2, in.h};
    auto face = [&](Rect dr) {
      d.wood(dr, lighter(c, 0.06), u);
      for (int k = 0; k < 2; ++k) {
        // Two plates to a door, starting at 14% and 56% of its height. Their width shrinks with
        // the leaf, while their height stays the same throughout the swing.
        Rect plate{dr.x + dr.w * 0.25, dr.y + dr.h * (0.14 + 0.42 * k), dr.w * 0.5, dr.h * 0.24};
        d(vbox(plate, lighter(d.p.brass, 0.3), darker(d.p.brass, 0.2), 2 * u,
               darker(d.p.brass, 0.5), u));
        // Figures smaller than this would be unreadable, so small drawings keep blank plates. The
        // plate is about 0.19 of the body's height, which puts the change near r.h = 107. The
        // numbers run 1 + 2k + side: 1 and 2 in the upper row, 3 and 4 below.
        if (plate.h >= 20)
          d.s.text(d.f, d.l, "", std::to_string(1 + k * 2 + side),
                   text_style(plate, plate.h * 0.7, hex(0x241606)));
      }
    };
    d.swing(door, c, t, face, side == 1);
  }
}

// ---- safes and strongboxes -------------------------------------------------------------------

Rect safe_shell(const Pen& d, Rect r, Color c) {
  // The metal housing shared by the safes, the switchboard and the fuse box: shadow, casing, two
  // stub feet. It draws no door; the rectangle it returns is where the caller hangs one.
  const double u = d.u;
  d(box({r.x + 3 * u, r.y + 5 * u, r.w, r.h}, kShadow, 8 * u));
  d.metal(r, c, 7 * u);
  d(box({r.x + r.w * 0.1, r.bottom() - 3 * u, r.w * 0.16, 5 * u}, kIron, u));
  d(box({r.right() - r.w * 0.26, r.bottom() - 3 * u, r.w * 0.16, 5 * u}, kIron, u));
  // Nine percent is left as casing on every side, and the remaining 82% is the door opening.
  return {r.x + r.w * 0.09, r.y + r.h * 0.09, r.w * 0.82, r.h * 0.82};
}

// The part the three safes have in common. `extra` paints what tells them apart on the door and
// receives the door's current rectangle, so dials and keys are squeezed with it and vanish once
// the door shows its back.
template <class Extra>
void safe_common(const Pen& d, Rect r, Color c, double t, Extra extra) {
  const double u = d.u;
  Rect in = safe_shell(d, r, c);
  auto face = [&](Rect dr) {
    d.metal(dr, lighter(c, 0.08), 4 * u);
    d(stroked(
        filled(round_rect_shape({dr.x + 4 * u, dr.y + 4 * u, dr.w - 8 * u, dr.h - 8 * u}, 3 * u),
               Fill::none()),
        darker(c, 0.3), u));
    // Two hinge blocks, centred on the left edge so that half of each lies over the casing. They
    // belong to the face and travel with it.
    for (double y : {0.18, 0.82})
      d(box({dr.x - 3 * u, dr.y + dr.h * y - 5 * u, 6 * u, 10 * u}, kIron, 2 * u));
    // Called last, so the safe's own fittings lie over the plate, its inner line and the hinges.
    extra(dr);
  };
  d.swing(in, c, t, face);
  // The shelf has to come after swing, which fills the opening with the dark inside and would
  // cover a shelf drawn earlier.
  if (t > 0.001) d(box({in.x, in.y + in.h * 0.55, in.w, 2.5 * u}, darker(c, 0.4)));
}

// A dial safe. The dial and the three-spoked handle are drawn in the `extra` hook of safe_common,
// so t reaches them just through the width of the door.
void safe(const Pen& d, Rect r, Color c, double t) {
  safe_common(d, r, c, t, [&](Rect dr) {
    const double u = d.u;
    Point ce{dr.x + dr.w * 0.45, dr.y + dr.h * 0.5};
    // The radius follows the smaller side of the door. As the leaf narrows the dial becomes
    // smaller but stays a circle, and it cannot outgrow its plate.
    double rr = std::min(dr.w, dr.h) * 0.2;
    d(disc(ce, rr * 1.2, darker(c, 0.15)));
    d(disc(ce, rr, lighter(c, 0.3)));
    // Twelve marks, 30 degrees apart, between 75% and 95% of the radius.
    for (int i = 0; i < 12; ++i) {
      double a = i * M_PI / 6;
      d(line({ce.x + rr * 0.75 * std::cos(a), ce.y + rr * 0.75 * std::sin(a)},
             {ce.x + rr * 0.95 * std::cos(a), ce.y + rr * 0.95 * std::sin(a)}, darker(c, 0.5),
             0.8 * u));
    }
    d.brass_disc(ce, rr * 0.3);
    // The handle: three spokes.
    Point h{dr.right() - dr.w * 0.16, dr.y + dr.h * 0.5};
    // Spokes at -90, 30 and 150 degrees. As y grows downwards, -90 points straight up.
    for (int i = 0; i < 3; ++i) {
      double a = (-90 + i * 120) * M_PI / 180;
      d(line(h, {h.x + rr * 0.8 * std::cos(a), h.y + rr * 0.8 * std::sin(a)}, d.p.brass, 2.5 * u));
    }
    d.brass_disc(h, 3 * u);
  });
}

void keypad_safe(const Pen& d, Rect r, Color c, double t) {
  safe_common(d, r, c, t, [&](Rect dr) {
    const double u = d.u;
    // The keypad takes the right part of the door. The display and the keys are placed by this
    // rectangle, so moving or resizing the pad takes them along.
    Rect pad{dr.x + dr.w * 0.4, dr.y + dr.h * 0.18, dr.w * 0.44, dr.h * 0.64};
    d(box(pad, hex(0x26292e), 3 * u));
    d(box({pad.x + pad.w * 0.1, pad.y + pad.h * 0.05, pad.w * 0.8, pad.h * 0.12}, hex(0x1f3a2a),
          u));
    for (int i = 0; i < 12; ++i) {
      // Twelve keys in three columns and four rows. They share 80% of the pad's width and 72% of
      // its height: a pad 120 wide gives cells of 32. Taking 0.6u off each side of a cell leaves
      // 1.2u between keys.
      double kw = pad.w * 0.8 / 3, kh = pad.h * 0.72 / 4;
      d(box({pad.x + pad.w * 0.1 + (i % 3) * kw + 0.6 * u,
             pad.y + pad.h * 0.22 + (i / 3) * kh + 0.6 * u, kw - 1.2 * u, kh - 1.2 * u},
            hex(0xd9d4c8), u));
    }
    d(oval({dr.x + dr.w * 0.12, dr.y + dr.h * 0.45, 6 * u, 6 * u}, hex(0xd23b32)));
  });
}

// The safe with a battery-driven lock: a dark display above and an empty socket below.
// body_socket's point for this body is the middle of that socket, about half way across and 62%
// down.
void electric_safe(const Pen& d, Rect r, Color c, double t) {
  safe_common(d, r, c, t, [&](Rect dr) {
    const double u = d.u;
    d(box({dr.x + dr.w * 0.15, dr.y + dr.h * 0.14, dr.w * 0.7, dr.h * 0.24}, hex(0x0f2418), 3 * u));
    d(box({dr.x + dr.w * 0.2, dr.y + dr.h * 0.22, dr.w * 0.6, dr.h * 0.08}, hex(0x2f5a3a, 0.7), u));
    // The battery socket with its two poles.
    Rect sock{dr.x + dr.w * 0.3, dr.y + dr.h * 0.5, dr.w * 0.4, dr.h * 0.3};
    d(box(sock, hex(0x15171a), 3 * u));
    d(box({sock.x + sock.w * 0.1, sock.y + sock.h * 0.35, sock.w * 0.8, sock.h * 0.3},
          hex(0x2c3036), 2 * u));
    // This bar and the next cross at the same centre, 14% across and 17% down the socket, and form
    // the plus sign. The single pale bar at the other end is the minus.
    d(box({sock.x + sock.w * 0.08, sock.y + sock.h * 0.12, sock.w * 0.12, sock.h * 0.1},
          hex(0xd23b32)));
    d(box({sock.x + sock.w * 0.12, sock.y + sock.h * 0.04, sock.w * 0.04, sock.h * 0.26},
          hex(0xd23b32)));
    d(box({sock.right() - sock.w * 0.2, sock.y + sock.h * 0.12, sock.w * 0.12, sock.h * 0.1},
          hex(0xe0e0e0)));
    // A cable that leaves the door's right edge and ends above its top, on the casing. It is drawn
    // by the face and goes when the front does.
    d(line({dr.right() - 4 * u, dr.y + dr.h * 0.3}, {dr.right() + 6 * u, dr.y - 4 * u},
           hex(0x222222), 2 * u));
  });
}

void strongbox(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  // The height is shared out as 40% for lid and handle and 60% for the box. The lid itself is just
  // 0.6 * 0.3 = 18% high, which leaves room above it for the arch of the handle.
  double lh = r.h * 0.3;
  Rect body{r.x, r.y + lh + r.h * 0.1, r.w, r.h - lh - r.h * 0.1};
  d(box({body.x + 3 * u, body.y + 5 * u, body.w, body.h}, kShadow, 4 * u));
  d.metal(body, c, 3 * u);
  for (double x : {0.12, 0.88}) {
    d(box({r.x + r.w * x - 3 * u, body.y, 6 * u, body.h}, darker(c, 0.25)));
    // Rivets every 9u from 4u below the rim, stopping short of the bottom by 3u. A box 60u high
    // gets them at 4, 13, 22, 31, 40 and 49; the next, at 58, would be past the limit of 57.
    for (double y = body.y + 4 * u; y < body.bottom() - 3 * u; y += 9 * u)
      d.rivet({r.x + r.w * x, y}, 1.4 * u, c);
  }
  // The handle is drawn before the lid, which then covers its two ends. It leaves at 0.3, since
  // the rising lid would pass through an arch that stayed in place.
  if (t < 0.3) {
    // The handle arches over the lid.
    d(stroked(filled(path_shape({mv(r.x + r.w * 0.36, r.y + lh + r.h * 0.08),
                                 cv(r.x + r.w * 0.36, r.y, r.x + r.w * 0.64, r.y, r.x + r.w * 0.64,
                                    r.y + lh + r.h * 0.08)}),
                     Fill::none()),
              kIron, 3.5 * u));
  }
  Rect lb{body.x, body.y, body.w, body.h};
  lid(d, lb, lh * 0.6, c, t);
  // The lock plate comes after the lid so that it lies over the front, whatever the stage.
  Rect plate{r.x + r.w * 0.38, body.y + body.h * 0.2, r.w * 0.24, body.h * 0.55};
  d(vbox(plate, lighter(c, 0.35), darker(c, 0.1), 2 * u, darker(c, 0.5), u));
}

// ---- boxes and chests ------------------------------------------------------------------------

void chest(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  // The lid takes 38% of the height. The same value goes to lid() as the height, so the closed
  // dome reaches up to about the top of r.
  double lh = r.h * 0.38;
  Rect body{r.x, r.y + lh, r.w, r.h - lh};
  d.wood(body, c, 3 * u);
  lid(d, body, lh, c, t, true);
  for (double x : {0.16, 0.84}) {
    // Shut, the iron straps run over lid and box as one piece, from near the top for 90% of the
    // height. Open, they are cut back to the box, or they would cross the dark inside and the
    // raised lid.
    d(box({r.x + r.w * x - 3 * u, t > 0.001 ? body.y : r.y + lh * 0.1, 6 * u,
           t > 0.001 ? body.h : r.h * 0.9},
          kIron));
    d.rivet({r.x + r.w * x, body.y + body.h * 0.5}, 1.6 * u, kIron);
  }
  d(box({r.x - 2 * u, body.y + body.h * 0.4, 4 * u, 10 * u}, kIron, u));
  d(box({r.right() - 2 * u, body.y + body.h * 0.4, 4 * u, 10 * u}, kIron, u));
  // The lock plate laps 6u over the lid while the chest is shut. Once open it starts at the rim,
  // so that it does not hang in front of the opening.
  Rect plate{r.x + r.w * 0.42, body.y - (t > 0.001 ? 0 : 6 * u), r.w * 0.16, body.h * 0.45};
  d(vbox(plate, lighter(d.p.brass, 0.3), darker(d.p.brass, 0.2), 2 * u));
  d(oval({plate.x + plate.w / 2 - 2 * u, plate.y + plate.h * 0.45, 4 * u, 6 * u}, kInside));
}

void music_box(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  double lh = r.h * 0.46;  // a deep lid: its buttons sit on its front
  // The box is 92% of the width; the last 8% belongs to the winding key, whose shaft starts at
  // body.right(). Anything centred on the object should use the body, not r.
  Rect body{r.x, r.y + lh, r.w * 0.92, r.h - lh};
  d.wood(body, c, 3 * u);
  d(box({body.x, body.y + body.h * 0.45, body.w, 2 * u}, d.p.brass));
  for (Point k : {Point{body.x, body.bottom()}, Point{body.right(), body.bottom()}})
    d(box({k.x - 4 * u, k.y - 8 * u, 8 * u, 8 * u}, d.p.brass, u));
  // The winding key on its right side.
  double kx = body.right(), ky = body.y + body.h * 0.45;
  d(box({kx, ky - 1.5 * u, r.w * 0.04, 3 * u}, d.p.brass));
  d(oval({kx + r.w * 0.03, ky - 7 * u, 5 * u, 14 * u}, d.p.brass));
  // The open look is complete in this branch and returns, which keeps the closed lid and its inlay
  // from being painted over the comb and the mirror.
  if (t > 0.001) {
    // Inside: the brass comb and its drum.
    d(box({body.x + 4 * u, body.y - 2 * u, body.w - 8 * u, body.h * 0.3}, kInside, 2 * u));
    d(vbox({body.x + body.w * 0.2, body.y, body.w * 0.6, body.h * 0.16}, lighter(d.p.brass, 0.3),
           darker(d.p.brass, 0.2), 4 * u));
    // The open lid shows its mirror.
    double up = lh * (0.5 + 0.4 * t);
    // The raised lid reaches at most 0.9 of its closed height above the rim, so the open box needs
    // no more room at the top than the shut one.
    Rect lr{body.x + 2 * u, body.y - up - 2 * u, body.w - 4 * u, up};
    d(vbox(lr, darker(c, 0.2), c, 3 * u, darker(c, 0.5), 1.5 * u));
    d(vbox({lr.x + lr.w * 0.15, lr.y + lr.h * 0.15, lr.w * 0.7, lr.h * 0.7}, hex(0xe8f2f4),
           hex(0x9fb6bc), 3 * u));
    return;
  }
  // The closed lid starts at the top of r and overlaps the rim by 2u, with the same 2u of overhang
  // as lid() gives. It is drawn here because it stands much deeper than a common lid and carries
  // an inlay.
  Rect lr{body.x - 2 * u, r.y, body.w + 4 * u, lh + 2 * u};
  d.wood(lr, lighter(c, 0.1), 4 * u);
  // The inlay: a brass frame on the lid (its buttons sit on the body's face).
  d(stroked(filled(round_rect_shape(
                       {lr.x + lr.w * 0.08, lr.y + lr.h * 0.2, lr.w * 0.84, lr.h * 0.6}, 2 * u),
                   Fill::none()),
            d.p.brass, 1.2 * u));
}

void writing_box(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  // The box is the lower 55%; the space above holds the slanted lid, the inkwell and the pen. The
  // pen's tip rises 8% of the height above r.
  Rect body{r.x, r.y + r.h * 0.45, r.w, r.h * 0.55};
  d.wood(body, c, 2 * u);
  d(box({body.x, body.bottom() - 5 * u, body.w, 5 * u}, darker(c, 0.3)));
  // Inkwell and pen on its back ledge.
  d(box({r.right() - r.w * 0.22, r.y + r.h * 0.1, r.w * 0.12, r.h * 0.14}, hex(0x1a2a44), 2 * u));
  d(line({r.right() - r.w * 0.16, r.y + r.h * 0.1}, {r.right() - r.w * 0.02, r.y - r.h * 0.08},
         hex(0xf2efe6), 2 * u));
  if (t > 0.001) {
    d(box({body.x + 4 * u, body.y - 2 * u, body.w - 8 * u, body.h * 0.3}, kInside, 2 * u));
    // From 20% of the height just after opening to 42% at t = 1. The rim lies 45% down, so the
    // raised lid still ends 3% below the top of r.
    double up = r.h * 0.2 + r.h * 0.22 * t;
    Rect lr{body.x + 4 * u, body.y - up, body.w - 8 * u, up};
    d(vbox(lr, darker(c, 0.25), c, 2 * u, darker(c, 0.5), 1.2 * u));
    d(box({lr.x + lr.w * 0.1, lr.y + lr.h * 0.15, lr.w * 0.8, lr.h * 0.7}, hex(0x2f5a3a), 2 * u));
    // Leaves before the slanted lid is drawn; otherwise the shut lid would cover the opened one.
    return;
  }
  // The slanted lid, lower at the front, with its green leather.
  d(poly(
      {{r.x, body.y}, {r.right(), body.y}, {r.right(), r.y + r.h * 0.24}, {r.x, r.y + r.h * 0.36}},
      lighter(c, 0.15)));
  // The leather's upper edge slopes roughly as the lid's does, staying 3 to 4% of the height below
  // it, so an even wooden border remains.
  d(poly({{r.x + r.w * 0.08, body.y - r.h * 0.03},
          {r.right() - r.w * 0.08, body.y - r.h * 0.03},
          {r.right() - r.w * 0.08, r.y + r.h * 0.29},
          {r.x + r.w * 0.08, r.y + r.h * 0.38}},
         hex(0x3a6a44)));
}

void drawer_desk(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  // The desk from top to bottom: a top of 13%, a body of 50% and legs of 37%. The top is wider
  // than the body and so overhangs it.
  d.wood({r.x, r.y, r.w, r.h * 0.13}, lighter(c, 0.15), 2 * u);
  Rect body{r.x + r.w * 0.04, r.y + r.h * 0.13, r.w * 0.92, r.h * 0.5};
  d.wood(body, darker(c, 0.05), u);
  // The legs are 8% wide and start at 5% and 87%, which leaves 5% outside either of them.
  for (double x : {0.05, 0.87})
    d(hbox({r.x + r.w * x, body.bottom(), r.w * 0.08, r.h * 0.37}, darker(c, 0.1),
           darker(c, 0.45)));
  d(box({r.x + r.w * 0.12, r.bottom() - r.h * 0.1, r.w * 0.76, r.h * 0.04}, darker(c, 0.35)));
  Rect front{body.x + body.w * 0.1, body.y + body.h * 0.15, body.w * 0.8, body.h * 0.7};
  if (t > 0.001) {
    // The drawer travels up to 30% of the desk's height. It moves down and widens by 5% of the
    // desk's width at either side, which reads as coming towards the viewer. The box painted at
    // its old place is the gap it leaves.
    double slide = r.h * 0.3 * t;
    d(box({front.x, front.y, front.w, front.h}, kInside, u));
    // The drawer comes out towards the viewer: its sides, then its front lower and wider.
    Rect out{front.x - r.w * 0.05 * t, front.y + slide, front.w + r.w * 0.1 * t, front.h};
    d(poly({{front.x, front.y}, {front.right(), front.y}, {out.right(), out.y}, {out.x, out.y}},
           darker(c, 0.35)));
    // The hollow of the drawer, seen from above, covers nine tenths of the distance travelled; the
    // last tenth shows the side pieces behind it.
    d(box({out.x + 3 * u, out.y - slide * 0.9, out.w - 6 * u, slide * 0.9}, hex(0x2a1c12)));
    // From here on `front` means the front at its present place, so the board and its handle below
    // need no second version for the open state.
    front = out;
  }
  d.wood(front, lighter(c, 0.1), 2 * u);
  d(box({front.x + front.w * 0.38, front.y + front.h * 0.22, front.w * 0.24, front.h * 0.14},
        d.p.brass, 2 * u));
  // The keyhole is part of the locked look and is left out once the drawer has moved.
  if (t <= 0.001) d.keyhole({front.x + front.w / 2, front.y + front.h * 0.62}, 1.6 * u);
}

// ---- frames ---------------------------------------------------------------------------------

void landscape(const Pen& d, Rect in, double t, bool missing_corner) {
  // Fills the given rectangle completely, so the frame has to be there first. `missing_corner`
  // leaves a bare patch at the top right until t is practically 1.
  d(vbox(in, hex(0x9cc3d9), hex(0xe6f0e0)));
  d(poly({{in.x, in.bottom()},
          {in.x + in.w * 0.35, in.y + in.h * 0.45},
          {in.x + in.w * 0.6, in.y + in.h * 0.7},
          {in.x + in.w * 0.8, in.y + in.h * 0.4},
          {in.right(), in.bottom()}},
         hex(0x5f8a4e)));
  // Height and width both come from in.w, which keeps the sun round in a picture of any
  // proportions.
  d(oval({in.x + in.w * 0.12, in.y + in.h * 0.12, in.w * 0.14, in.w * 0.14}, hex(0xfff0a8)));
  // The patch is 32% by 38% of the picture. body_socket aims at half of that, 16% in from the
  // right and 19% down, which is the middle of the gap. Change the two together.
  if (missing_corner && t < 0.999)
    d(box({in.right() - in.w * 0.32, in.y, in.w * 0.32, in.h * 0.38}, hex(0x3a2a20)));
}

void gilt(const Pen& d, Rect r, double bw) {
  // The frame is one solid rectangle and not four strips; the picture drawn afterwards covers its
  // middle. The light, dark, light gradient along the diagonal gives the gilding its sheen.
  Shape g = rect_shape(r);
  g.fill = Fill::linear({r.x, r.y}, {r.right(), r.bottom()},
                        {{0, lighter(d.p.brass, 0.35)},
                         {0.5, darker(d.p.brass, 0.15)},
                         {1, lighter(d.p.brass, 0.2)}});
  g.stroke = {darker(d.p.brass, 0.5), 1.2 * d.u};
  d(g);
  // A groove a little inside the middle of the moulding, at 45% of its width. The same inset is
  // taken twice from the size, hence 0.9.
  d(stroked(filled(rect_shape({r.x + bw * 0.45, r.y + bw * 0.45, r.w - bw * 0.9, r.h - bw * 0.9}),
                   Fill::none()),
            darker(d.p.brass, 0.35), d.u));
}

void photo_frame(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  // The easel leg behind, the frame, the mount and the glass.
  d(poly({{r.x + r.w * 0.6, r.y + r.h * 0.3},
          {r.x + r.w * 0.7, r.y + r.h * 0.3},
          {r.right() - r.w * 0.05, r.bottom()},
          {r.right() - r.w * 0.15, r.bottom()}},
         darker(c, 0.4)));
  // The frame is narrower and slightly shorter than r, so the easel leg behind it can show at the
  // lower right and reach the ground.
  Rect fr{r.x + r.w * 0.08, r.y, r.w * 0.84, r.h * 0.96};
  d(box({fr.x + 2 * u, fr.y + 4 * u, fr.w, fr.h}, kShadow, 2 * u));
  d(vbox(fr, lighter(c, 0.35), darker(c, 0.15), 2 * u, darker(c, 0.5), 1.5 * u));
  Rect mount{fr.x + fr.w * 0.1, fr.y + fr.h * 0.1, fr.w * 0.8, fr.h * 0.8};
  d(box(mount, hex(0xf4ecdc)));
  Rect in{mount.x + mount.w * 0.14, mount.y + mount.h * 0.14, mount.w * 0.72, mount.h * 0.72};
  // t does not move anything here: the picture's ground blends from a dull to a bright paper tone.
  // Half way it is an even mix of the two.
  d(box(in, mix(hex(0xd8ccb4), hex(0xf8f2e4), t)));
  d(stroked(filled(rect_shape(in), Fill::none()), hex(0xb0a488), u));
  // The glass covers mount and picture, so it comes after both. Shapes a caller adds later will
  // lie over the glass.
  d.glass(mount);
}

void plaque(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  d(box({r.x + 2 * u, r.y + 4 * u, r.w, r.h}, kShadow, 4 * u));
  d.wood(r, c, 4 * u);
  Rect pl{r.x + r.w * 0.1, r.y + r.h * 0.14, r.w * 0.8, r.h * 0.72};
  d(vbox(pl, lighter(d.p.brass, 0.35), darker(d.p.brass, 0.1), 2 * u, darker(d.p.brass, 0.5), u));
  // Four screws, 4u in from the corners of the plate. They stay at any stage, so a plaque that is
  // to look unscrewed needs more than t.
  for (Point s :
       {Point{pl.x + 4 * u, pl.y + 4 * u}, Point{pl.right() - 4 * u, pl.y + 4 * u},
        Point{pl.x + 4 * u, pl.bottom() - 4 * u}, Point{pl.right() - 4 * u, pl.bottom() - 4 * u}})
    d.screw(s, 2 * u);
  // Five engraved lines, at 20, 33, 46, 59 and 72% of the plate, alternately 70% and 60% long.
  // From t = 0.5 the plate is left blank, so that other lettering can take their place.
  if (t < 0.5)
    for (int i = 0; i < 5; ++i)
      d(box(
          {pl.x + pl.w * 0.15, pl.y + pl.h * (0.2 + i * 0.13), pl.w * (i % 2 ? 0.6 : 0.7), 1.2 * u},
          darker(d.p.brass, 0.55)));
}

void painting(const Pen& d, Rect r, Color, double t) {
  // The third parameter has no name because the gilding takes its colour from the palette; it
  // stays so that the call looks like that of the other bodies. The moulding is 11% of the smaller
  // side and thus equally wide all round.
  const double u = d.u, bw = std::min(r.w, r.h) * 0.11;
  d(box({r.x + 3 * u, r.y + 5 * u, r.w, r.h}, kShadow, 2 * u));
  gilt(d, r, bw);
  // Round ornaments centred on the corners, so half of each sticks out beyond r, by 5.5% of the
  // smaller side.
  for (Point k : {Point{r.x, r.y}, Point{r.right(), r.y}, Point{r.x, r.bottom()},
                  Point{r.right(), r.bottom()}})
    d(oval({k.x - bw * 0.5, k.y - bw * 0.5, bw, bw}, lighter(d.p.brass, 0.3)));
  landscape(d, {r.x + bw, r.y + bw, r.w - 2 * bw, r.h - 2 * bw}, t, true);
}

void plain_frame(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u, bw = std::min(r.w, r.h) * 0.12;
  d(box({r.x + 2 * u, r.y + 4 * u, r.w, r.h}, kShadow, 2 * u));
  d(vbox(r, lighter(c, 0.25), darker(c, 0.2), 2 * u, darker(c, 0.6), 1.5 * u));
  Rect in{r.x + bw, r.y + bw, r.w - 2 * bw, r.h - 2 * bw};
  // The ground turns from nearly black to a dim brown as t grows, a lighter surface for whatever
  // the caller puts in the frame. Nothing in the frame itself moves.
  d(box(in, mix(hex(0x15110e), hex(0x3a302a), t)));
  d(poly({{in.x, in.y}, {in.x + in.w * 0.3, in.y}, {in.x, in.y + in.h * 0.5}},
         hex(0xffffff, 0.08)));
}

// ---- round things
// --------------------------------------------------------------------------------

void clock(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  // Arched case on a plinth, a round face, a pendulum window.
  double cw = r.w * 0.84, cx = r.x + r.w / 2;
  // The case is 84% of the width and 90% of the height. The plinth starts at 88%, so the two
  // overlap by 2% and no wall shows between them.
  Rect cs{cx - cw / 2, r.y, cw, r.h * 0.9};
  d(box({cs.x + 3 * u, cs.y + 5 * u, cs.w, cs.h}, kShadow, 6 * u));
  d(filled(path_shape({mv(cs.x, cs.bottom()), ln(cs.x, cs.y + cs.h * 0.4),
                       cv(cs.x, cs.y - cs.h * 0.05, cs.right(), cs.y - cs.h * 0.05, cs.right(),
                          cs.y + cs.h * 0.4),
                       ln(cs.right(), cs.bottom()), cl()}),
           Fill::vertical(cs.y, cs.bottom(), lighter(c, 0.25), darker(c, 0.2))));
  d(vbox({r.x, r.y + r.h * 0.88, r.w, r.h * 0.12}, lighter(c, 0.2), darker(c, 0.3), 2 * u));
  // The radius of the dial. The marks, hands, glass and gleam are parts of it, so the face can be
  // resized here alone.
  double fr = cw * 0.36;
  Point fc{cx, cs.y + cs.h * 0.38};
  d(disc(fc, fr * 1.12, d.p.brass));
  d(oval({fc.x - fr, fc.y - fr, 2 * fr, 2 * fr}, hex(0xf6eedb)));
  // Twelve hour marks. i % 3 is zero at 0, 3, 6 and 9, and those four are drawn with 1.8u instead
  // of 0.8u.
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    d(line({fc.x + fr * 0.78 * std::cos(a), fc.y + fr * 0.78 * std::sin(a)},
           {fc.x + fr * 0.92 * std::cos(a), fc.y + fr * 0.92 * std::sin(a)}, hex(0x2b2118),
           (i % 3 ? 0.8 : 1.8) * u));
  }
  // The glass rim swings open to the left. Its left edge moves from fr to 2.1 fr beside the centre
  // while its width falls from 2 fr to 0.8 fr, so at t = 1 it spans -2.1 fr to -1.3 fr and leaves
  // the dial free.
  if (t > 0.001)
    d(stroked(filled(ellipse_shape(
                         {fc.x - fr * (1 + 1.1 * t), fc.y - fr, 2 * fr * (1 - 0.6 * t), 2 * fr}),
                     hex(0xdff0f5, 0.3)),
              d.p.brass, 2.5 * u));
  // The painted hands go at half way, while the hub below remains. Hands that a caller adds for
  // the open clock then do not compete with them.
  if (t < 0.5) {
    d(line(fc, {fc.x, fc.y - fr * 0.62}, hex(0x2b2118), 2 * u));
    d(line(fc, {fc.x + fr * 0.45, fc.y + fr * 0.2}, hex(0x2b2118), 2.4 * u));
  }
  d(oval({fc.x - 2 * u, fc.y - 2 * u, 4 * u, 4 * u}, hex(0x2b2118)));
  d(poly({{fc.x - fr * 0.7, fc.y - fr * 0.6},
          {fc.x - fr * 0.3, fc.y - fr * 0.9},
          {fc.x - fr * 0.8, fc.y + fr * 0.2}},
         hex(0xffffff, 0.25)));
  Rect pw{cx - cw * 0.2, cs.y + cs.h * 0.7, cw * 0.4, cs.h * 0.24};
  d(box(pw, darker(c, 0.55), 2 * u));
  // The pendulum hangs 3u left of the middle at t = 0 and 3u right of it at t = 1. The bob below
  // repeats the same offset; change both or it comes off its rod.
  d(line({pw.x + pw.w / 2, pw.y}, {pw.x + pw.w / 2 + (t - 0.5) * 6 * u, pw.bottom() - 5 * u},
         d.p.brass, 1.2 * u));
  d(disc({pw.x + pw.w / 2 + (t - 0.5) * 6 * u, pw.bottom() - 5 * u}, 3.5 * u, d.p.brass));
}

void globe(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  // The radius is limited by width and by height, whichever is tighter. In the close-up's 270 by
  // 284 these are 113.4 and 96.6, so the height decides. With at most 0.34 of the height the ball
  // leaves room for its stand.
  double gr = std::min(r.w * 0.42, r.h * 0.34);
  Point gc{r.x + r.w / 2, r.y + gr + r.h * 0.04};
  // Stand: a turned column on three feet.
  d(hbox({gc.x - 3 * u, gc.y + gr, 6 * u, r.bottom() - gc.y - gr - r.h * 0.06}, d.p.brass,
         darker(d.p.brass, 0.4)));
  d(poly({{gc.x - r.w * 0.3, r.bottom()},
          {gc.x + r.w * 0.3, r.bottom()},
          {gc.x + 5 * u, r.bottom() - r.h * 0.1},
          {gc.x - 5 * u, r.bottom() - r.h * 0.1}},
         darker(d.p.wood, 0.1)));
  // How far the upper half rises when the globe opens: up to 70% of the radius.
  double lift = gr * 0.7 * t;
  Rect ball{gc.x - gr, gc.y - gr, 2 * gr, 2 * gr};
  // The closed globe with its two land masses and the equator band, all placed as parts of the
  // rectangle it is given.
  auto sphere = [&](Rect b) {
    d(filled(ellipse_shape(b),
             Fill::linear({b.x, b.y}, {b.right(), b.bottom()},
                          {{0, lighter(c, 0.35)}, {0.6, c}, {1, darker(c, 0.35)}})));
    d(oval({b.x + b.w * 0.2, b.y + b.h * 0.22, b.w * 0.3, b.h * 0.22}, hex(0x7a9a4a)));
    d(oval({b.x + b.w * 0.55, b.y + b.h * 0.5, b.w * 0.22, b.h * 0.28}, hex(0x7a9a4a)));
    d(stroked(filled(ellipse_shape({b.x, b.y + b.h * 0.42, b.w, b.h * 0.16}), Fill::none()),
              hex(0xffffff, 0.3), 0.8 * u));
  };
  // Opened along the equator: first the dark cut, then the lower bowl, then the cap raised by
  // `lift`. The two halves are plain curves without the land masses of the closed ball.
  if (t > 0.001) {
    d(oval({ball.x, gc.y - gr * 0.2, ball.w, gr * 0.4}, kInside));
    d(filled(
        path_shape(
            {mv(ball.x, gc.y),
             cv(ball.x, gc.y + gr * 1.35, ball.right(), gc.y + gr * 1.35, ball.right(), gc.y),
             cv(ball.right(), gc.y + gr * 0.25, ball.x, gc.y + gr * 0.25, ball.x, gc.y), cl()}),
        Fill::vertical(gc.y, gc.y + gr, c, darker(c, 0.35))));
    d(filled(path_shape({mv(ball.x, gc.y - lift),
                         cv(ball.x, gc.y - lift - gr * 1.35, ball.right(), gc.y - lift - gr * 1.35,
                            ball.right(), gc.y - lift),
                         cl()}),
             Fill::vertical(gc.y - lift - gr, gc.y - lift, lighter(c, 0.35), c)));
  } else {
    sphere(ball);
  }
  // The meridian ring and the axis.
  d(stroked(filled(ellipse_shape({gc.x - gr * 1.12, gc.y - gr * 1.12, gr * 2.24, gr * 2.24}),
                   Fill::none()),
            d.p.brass, 2.5 * u));
  // The axis and the ring outside it come last and do not depend on t, so they hold the two halves
  // together visually.
  d(line({gc.x + gr * 0.3, gc.y - gr * 1.15}, {gc.x - gr * 0.3, gc.y + gr * 1.15},
         darker(d.p.brass, 0.2), 1.5 * u));
}

void telescope(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  // Tripod: three legs from a head to the floor.
  Point head{r.x + r.w * 0.5, r.y + r.h * 0.5};
  // Three legs from the head to the floor. The middle one is darker, which sets it behind the
  // others.
  for (double x : {0.18, 0.5, 0.82})
    d(line(head, {r.x + r.w * x, r.bottom()}, darker(d.p.wood, x == 0.5 ? 0.35 : 0.1), 3 * u));
  d(disc(head, 4 * u, d.p.brass));
  // The tube, pointing up to the right, wider at the lens.
  Point e{r.x + r.w * 0.12, r.y + r.h * 0.62}, o{r.right() - r.w * 0.04, r.y + r.h * 0.06};
  // (nx, ny) is the tube's direction turned by a right angle and brought to length 1; adding and
  // taking a multiple of it gives the two sides of the tube. For 400 by 262 the axis is (336,
  // -146.7), 366.6 long, and the normal (0.40, 0.92). An r without any size would divide by zero
  // here.
  double dx = o.x - e.x, dy = o.y - e.y, len = std::hypot(dx, dy), nx = -dy / len, ny = dx / len;
  const double k = std::min(r.w, r.h);
  // Half the thickness at the eyepiece and at the lens. Both come from the smaller side, so a wide
  // r makes the tube longer but not fatter.
  double w0 = k * 0.07, w1 = k * 0.12;
  d(filled(polygon_shape({{e.x + nx * w0, e.y + ny * w0},
                          {o.x + nx * w1, o.y + ny * w1},
                          {o.x - nx * w1, o.y - ny * w1},
                          {e.x - nx * w0, e.y - ny * w0}}),
           Fill::linear({e.x + nx * w1, e.y + ny * w1}, {e.x - nx * w1, e.y - ny * w1},
                        {{0, lighter(c, 0.35)}, {0.5, c}, {1, darker(c, 0.35)}})));
  // This k hides the outer one and means the place along the tube. The half width there is
  // interpolated between w0 and w1, then widened by 15% so the ring stands out: at 0.62 it is w0
  // plus 62% of the difference.
  for (double k : {0.3, 0.62, 0.96}) {
    Point b{e.x + dx * k, e.y + dy * k};
    double w = (w0 + (w1 - w0) * k) * 1.15;
    d(line({b.x + nx * w, b.y + ny * w}, {b.x - nx * w, b.y - ny * w}, darker(d.p.brass, 0.2),
           3 * u));
  }
  // The eyepiece, and the lens at the front: dark without it, gleaming once fitted.
  d(line({e.x, e.y}, {e.x - dx * 0.08, e.y - dy * 0.08}, darker(c, 0.4), w0 * 1.2));
  Point lc{o.x, o.y};
  // The lens is a narrow ellipse because the opening is seen at a slant. It changes from dark to
  // glass at once when t passes 0.5, with the gleam on the next line tied to the same limit.
  d(oval({lc.x - w1 * 0.6, lc.y - w1, w1 * 1.2, w1 * 2}, t > 0.5 ? hex(0xbfe4f2) : kInside));
  if (t > 0.5) d(oval({lc.x - w1 * 0.3, lc.y - w1 * 0.7, w1 * 0.4, w1 * 0.6}, hex(0xffffff, 0.8)));
}

void sconce(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  // A back plate on the wall, the arm, the drip pan; the parchment hangs beside it.
  Rect plate{r.x + r.w * 0.06, r.y + r.h * 0.2, r.w * 0.2, r.h * 0.6};
  d(filled(path_shape({mv(plate.x, plate.y + plate.h * 0.15),
                       cv(plate.x, plate.y - plate.h * 0.1, plate.right(), plate.y - plate.h * 0.1,
                          plate.right(), plate.y + plate.h * 0.15),
                       ln(plate.right(), plate.y + plate.h * 0.8),
                       ln(plate.x + plate.w / 2, plate.bottom()),
                       ln(plate.x, plate.y + plate.h * 0.8), cl()}),
           Fill::vertical(plate.y, plate.bottom(), lighter(c, 0.3), darker(c, 0.25))));
  // The outline of the plate, repeating the filled path above point by point. A change to one has
  // to be made in the other as well.
  d(stroked(filled(path_shape({mv(plate.x, plate.y + plate.h * 0.15),
                               cv(plate.x, plate.y - plate.h * 0.1, plate.right(),
                                  plate.y - plate.h * 0.1, plate.right(), plate.y + plate.h * 0.15),
                               ln(plate.right(), plate.y + plate.h * 0.8),
                               ln(plate.x + plate.w / 2, plate.bottom()),
                               ln(plate.x, plate.y + plate.h * 0.8), cl()}),
                   Fill::none()),
            darker(c, 0.5), 1.5 * u));
  d(stroked(filled(rect_shape({plate.x + plate.w * 0.3, plate.y + plate.h * 0.2, plate.w * 0.4,
                               plate.h * 0.5}),
                   Fill::none()),
            darker(c, 0.45), 1.2 * u));
  // The middle of the drip pan. The arm ends here, and the cup, the candle and the spike are
  // placed from this point, so it can be moved without touching them.
  Point pan{plate.x + plate.w / 2 + r.w * 0.05, r.y + r.h * 0.56};
  d(stroked(filled(path_shape({mv(plate.x + plate.w / 2, plate.y + plate.h * 0.75),
                               cv(plate.x + plate.w / 2 + r.w * 0.12, plate.y + plate.h * 0.9,
                                  pan.x, pan.y + r.h * 0.1, pan.x, pan.y)}),
                   Fill::none()),
            darker(c, 0.3), 4 * u));
  // The drip pan and its candle cup, dark inside until a candle stands in it.
  d(stroked(oval({pan.x - r.w * 0.13, pan.y - 3.5 * u, r.w * 0.26, 7 * u}, lighter(c, 0.2)),
            darker(c, 0.45), u));
  d(vbox({pan.x - r.w * 0.05, pan.y - 7 * u, r.w * 0.1, 6 * u}, lighter(c, 0.35), darker(c, 0.2),
         u));
  d(oval({pan.x - r.w * 0.04, pan.y - 8.5 * u, r.w * 0.08, 3 * u}, darker(c, 0.6)));
  // The candle stands 30% of the height tall with its foot at the pan's centre, and its middle is
  // close to body_socket's point for the sconce.
  Rect candle{pan.x - r.w * 0.035, pan.y - r.h * 0.3, r.w * 0.07, r.h * 0.3};
  if (t > 0.001) {
    d(hbox(candle, hex(0xfaf3e0), hex(0xd9c9a6), u));
    // The flame grows one and a half times as fast as t and is full at two thirds; the min stops
    // it there. The halo and the flame itself are both multiples of this length.
    double fl = r.h * 0.14 * std::min(1.0, t * 1.5);
    d(oval({candle.x - r.w * 0.04, candle.y - fl * 2.2, candle.w + r.w * 0.08, fl * 2.6},
           hex(0xffd27a, 0.35)));
    d(filled(path_shape({mv(candle.x + candle.w / 2, candle.y - fl * 1.4),
                         cv(candle.right() + 2 * u, candle.y - fl * 0.6, candle.right(), candle.y,
                            candle.x + candle.w / 2, candle.y),
                         cv(candle.x, candle.y, candle.x - 2 * u, candle.y - fl * 0.6,
                            candle.x + candle.w / 2, candle.y - fl * 1.4),
                         cl()}),
             hex(0xffb030)));
  } else {
    d(line({pan.x, pan.y - 3 * u}, {pan.x, pan.y - 9 * u}, darker(c, 0.3),
           1.5 * u));  // the empty spike
  }
  // The parchment takes its place from body_inside, the rectangle draw_body returns. What a caller
  // writes into that rectangle therefore lands on the parchment even if the numbers change.
  Rect in = body_inside(Body::Sconce, r);
  d(stroked(box(in, mix(hex(0x6a5a44), hex(0xf4e6c4), t), 3 * u), darker(c, 0.4), 1.2 * u));
  d(box({in.x + in.w * 0.3, in.y - 3 * u, in.w * 0.4, 5 * u}, darker(c, 0.2), u));
  // The candle's light falls over the parchment, so it is painted last. It is very thin, 14% at
  // most, and leaves writing readable.
  if (t > 0.001)
    d(oval({in.x - r.w * 0.3, in.y - in.h * 0.1, in.w + r.w * 0.3, in.h * 1.2},
           hex(0xffd27a, 0.14 * t)));
}

// ---- boxes that name their fastening -----------------------------------------------------------

void crate(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  double lh = r.h * 0.18;
  Rect body{r.x, r.y + lh, r.w, r.h - lh};
  d.wood(body, c, u);
  // Seams at one third and two thirds make three planks of the front. The nails below use 1/6, 1/2
  // and 5/6, the middle of each plank.
  for (double k : {1 / 3.0, 2 / 3.0})
    d(box({body.x, body.y + body.h * k - u, body.w, 2 * u}, darker(c, 0.5)));
  for (double x : {body.x, body.right() - r.w * 0.1})
    d.wood({x, body.y, r.w * 0.1, body.h}, darker(c, 0.08), 0, 1);
  for (double x : {body.x + r.w * 0.05, body.right() - r.w * 0.05})
    for (double k : {1 / 6.0, 0.5, 5 / 6.0}) d.nail({x, body.y + body.h * k}, 1.6 * u);
  // The open crate: straw over a dark gap, and the pried-off plank on the ground. The return keeps
  // the shut lid and its nails from being drawn as well.
  if (t > 0.001) {
    d(box({body.x + 3 * u, body.y, body.w - 6 * u, body.h * 0.25}, kInside));
    for (int i = 0; i < 9; ++i)
      d(line({body.x + body.w * (0.1 + i * 0.09), body.y + 2 * u},
             {body.x + body.w * (0.16 + i * 0.08), body.y - 4 * u}, hex(0xe0c070), 1.2 * u));
    // The lid plank pried off lies at the crate's foot, its nails still in it.
    Transform tr;
    // The plank is drawn from its own origin and then placed and tilted by this transform. The
    // rectangle must start at (0, 0), or the tilt would also swing it away from the crate's foot.
    tr.x = r.x + r.w * 0.14, tr.y = r.bottom() - lh * 0.25, tr.rotation = -3;
    d(vbox({0, 0, r.w * 0.72, lh * 0.6}, lighter(c, 0.12), darker(c, 0.15), u), tr);
    for (double k : {0.08, 0.92}) {
      // Each nail copies the plank's placement and tilt and is moved along it by its share of the
      // length, 0.72 of the crate's width.
      Transform nt = tr;
      nt.x += r.w * 0.72 * k;
      d(line({0, 0}, {2 * u, -5 * u}, hex(0x8a8a8a), 1.4 * u), nt);
    }
    return;
  }
  d.wood({r.x - u, r.y, r.w + 2 * u, lh}, lighter(c, 0.1), u);
  for (double k : {0.05, 0.3, 0.7, 0.95}) d.nail({r.x + r.w * k, r.y + lh / 2}, 1.8 * u);
}

void screw_box(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  Rect body{r.x, r.y + r.h * 0.2, r.w, r.h * 0.8};
  d.wood(body, c, 3 * u);
  d(box({body.x, body.y + body.h * 0.55, body.w, 2 * u}, darker(c, 0.35)));
  Rect top{r.x + 2 * u, r.y, r.w - 4 * u, r.h * 0.3};
  // The lid slides 16% of the width to the right and, two lines on, 16% of the height upwards,
  // which bares the dark inside at the left and below.
  double off = r.w * 0.16 * t;
  // Drawn at the lid's old place before the lid itself, so that just the part the lid has left
  // remains visible.
  if (t > 0.001) d(box({top.x + 3 * u, top.y + 3 * u, top.w - 6 * u, top.h}, kInside, 2 * u));
  Rect lt{top.x + off, top.y - r.h * 0.16 * t, top.w, top.h};
  d.metal(lt, lighter(d.p.metal, 0.1), 2 * u);
  // The order matters: the loop below treats the first two as the lid's screws, which come out,
  // and the last two as the body's, which stay.
  std::vector<Point> corners = {{top.x + 6 * u, top.y + top.h * 0.5},
                                {top.right() - 6 * u, top.y + top.h * 0.5},
                                {body.x + 6 * u, body.bottom() - 7 * u},
                                {body.right() - 6 * u, body.bottom() - 7 * u}};
  for (size_t i = 0; i < corners.size(); ++i) {
    Point sp = corners[i];
    // The lid's screws or their holes go along with its slide to the right; those of the body keep
    // their place.
    if (i < 2) sp.x += off;
    if (t > 0.001 && i < 2) {
      d(oval({sp.x - 2 * u, sp.y - 2 * u, 4 * u, 4 * u}, kInside));  // the holes the screws left
      // ... and the screws themselves lie in front of the box.
      Point loose{body.right() - r.w * (0.12 + 0.1 * i), body.bottom() + 3 * u};
      // Two loose screws lie just under the box, 12% and 22% of the width in from its right side.
      // They are turned 80 degrees, and the small bar added next is the shank.
      d.screw(loose, 3 * u, 80);
      d(box({loose.x + 2 * u, loose.y - 1.2 * u, 7 * u, 2.4 * u}, lighter(d.p.metal, 0.1), u));
    } else {
      // Turns of 30, 70, 110 and 150 degrees for i = 0 to 3, so that no two slots are parallel.
      d.screw(sp, 3.6 * u, 30 + i * 40);
    }
  }
}

void padlock_box(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  double lh = r.h * 0.3;
  Rect body{r.x, r.y + lh, r.w, r.h - lh};
  d.wood(body, c, 3 * u);
  // The flat lid from the shared helper. The metal bands, the hasp and the lock are drawn after it
  // because they lie on the front.
  lid(d, body, lh, c, t);
  for (double x : {0.08, 0.92})
    d(box({r.x + r.w * x - 2 * u, body.y, 4 * u, body.h}, darker(d.p.metal, 0.2)));
  // The hasp over the lid's edge and the padlock through its staple.
  Point st{r.x + r.w / 2, body.y + body.h * 0.22};
  // While shut, the hasp starts 30% of the lid's height above the rim and so bridges lid and box.
  // Open, it hangs from the rim.
  d(box({st.x - 5 * u, body.y - (t > 0.001 ? 0 : lh * 0.3), 10 * u, body.h * 0.34},
        darker(d.p.metal, 0.1), 2 * u));
  double lw = r.w * 0.2, lk = r.h * 0.26;
  // The place from which shackle and lock body are both drawn. Open, it moves right by a quarter
  // of the width and down by 42% of the box, so the lock hangs aside from the hasp.
  Point lk_top{st.x + (t > 0.001 ? r.w * 0.25 : 0), st.y + (t > 0.001 ? body.h * 0.42 : 0)};
  d(stroked(filled(path_shape({mv(lk_top.x - lw * 0.3, lk_top.y + lk * 0.4),
                               ln(lk_top.x - lw * 0.3, lk_top.y),
                               cv(lk_top.x - lw * 0.3, lk_top.y - lk * 0.5, lk_top.x + lw * 0.3,
                                  lk_top.y - lk * 0.5, lk_top.x + lw * 0.3,
                                  lk_top.y - (t > 0.001 ? lk * 0.3 : 0))}),
                   Fill::none()),
            lighter(d.p.metal, 0.3), 3 * u));
  // The lock body starts 0.3 lk below the shackle's top point and so covers the end of its longer
  // leg.
  Rect lb{lk_top.x - lw / 2, lk_top.y + lk * 0.3, lw, lk};
  d(vbox(lb, lighter(d.p.brass, 0.3), darker(d.p.brass, 0.3), 3 * u, darker(d.p.brass, 0.55), u));
  d(oval({lb.x + lb.w / 2 - 1.6 * u, lb.y + lb.h * 0.4, 3.2 * u, 5 * u}, kInside));
}

void parcel(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  // The upper 12% of r stays free for the bow, whose loops rise above the knot, and for the flaps
  // once the paper is open.
  Rect b{r.x, r.y + r.h * 0.12, r.w, r.h * 0.88};
  d(vbox(b, lighter(c, 0.12), darker(c, 0.2), 2 * u, darker(c, 0.45), 1.2 * u));
  d(poly({{b.x, b.y},
          {b.right(), b.y},
          {b.right() - b.w * 0.06, b.y + b.h * 0.12},
          {b.x + b.w * 0.06, b.y + b.h * 0.12}},
         darker(c, 0.08)));
  d(box({b.x + b.w * 0.08, b.y + b.h * 0.58, b.w * 0.28, b.h * 0.26}, hex(0xf7f2e6), u));
  for (int i = 0; i < 3; ++i)
    d(box({b.x + b.w * 0.11, b.y + b.h * (0.63 + i * 0.06), b.w * 0.2, 0.8 * u}, hex(0x5a4a3a)));
  const Color string = hex(0xb03a2e);
  // Tied up: string, bow and nothing of the inside. The branch returns, so the flaps and the loose
  // string below belong to the cut parcel alone.
  if (t < 0.001) {
    d(box({b.x + b.w * 0.5 - 1.2 * u, b.y, 2.4 * u, b.h}, string));
    d(box({b.x, b.y + b.h * 0.42, b.w, 2.4 * u}, string));
    // The knot sits where the two strings cross, half way across and 42% down the paper. The loops
    // and the loose ends start from it; the string's position above uses the same two numbers.
    Point k{b.x + b.w * 0.5, b.y + b.h * 0.42};
    d(filled(
        path_shape(
            {mv(k.x, k.y),
             cv(k.x - r.w * 0.2, k.y - r.h * 0.35, k.x - r.w * 0.2, k.y + r.h * 0.05, k.x, k.y),
             cv(k.x + r.w * 0.2, k.y - r.h * 0.35, k.x + r.w * 0.2, k.y + r.h * 0.05, k.x, k.y),
             cl()}),
        string));
    d(line(k, {k.x - r.w * 0.08, k.y + r.h * 0.22}, string, 2 * u));
    d(line(k, {k.x + r.w * 0.1, k.y + r.h * 0.2}, string, 2 * u));
    return;
  }
  // Cut: the paper flaps fold open at the top, the string lies loose.
  d(box({b.x + 4 * u, b.y, b.w - 8 * u, b.h * 0.3}, kInside));
  // The flaps rise with t to 30% of the height. Their outer corners rise just 60% as far and lean
  // 10% of the width beyond the sides, which makes the paper look folded back.
  double up = r.h * 0.3 * t;
  d(poly({{b.x, b.y},
          {b.x + b.w * 0.5, b.y},
          {b.x + b.w * 0.35, b.y - up},
          {b.x - b.w * 0.1, b.y - up * 0.6}},
         lighter(c, 0.2)));
  d(poly({{b.right(), b.y},
          {b.x + b.w * 0.5, b.y},
          {b.x + b.w * 0.65, b.y - up},
          {b.right() + b.w * 0.1, b.y - up * 0.6}},
         c));
  d(stroked(filled(path_shape({mv(b.x + b.w * 0.1, b.bottom()),
                               cv(b.x + b.w * 0.3, b.bottom() - 6 * u, b.x + b.w * 0.5,
                                  b.bottom() + 4 * u, b.x + b.w * 0.8, b.bottom() - 2 * u)}),
                   Fill::none()),
            string, 2 * u));
}

void vase(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  // Whole, cracked or broken: up to 0.001 the vase is intact, between the limits it has a growing
  // crack, and from 0.999 the shards replace it. The last change is sudden, as the code has no
  // stages of falling apart.
  if (t < 0.999) {
    d(filled(path_shape({mv(r.x + r.w * 0.35, r.y), ln(r.x + r.w * 0.65, r.y),
                         cv(r.x + r.w * 0.6, r.y + r.h * 0.25, r.right(), r.y + r.h * 0.35,
                            r.right() - r.w * 0.05, r.y + r.h * 0.7),
                         cv(r.right() - r.w * 0.1, r.bottom(), r.x + r.w * 0.1, r.bottom(),
                            r.x + r.w * 0.05, r.y + r.h * 0.7),
                         cv(r.x, r.y + r.h * 0.35, r.x + r.w * 0.4, r.y + r.h * 0.25,
                            r.x + r.w * 0.35, r.y),
                         cl()}),
             Fill::linear(
                 {r.x, 0}, {r.right(), 0},
                 {{0, darker(c, 0.25)}, {0.35, lighter(c, 0.35)}, {0.6, c}, {1, darker(c, 0.4)}})));
    d(box({r.x + r.w * 0.12, r.y + r.h * 0.5, r.w * 0.76, 3 * u}, lighter(c, 0.55)));
    // A row of small diamonds under the band: four-cornered shapes with their centres from 20% to
    // 80% of the width.
    for (int i = 0; i < 5; ++i)
      d(poly(regular({r.x + r.w * (0.2 + i * 0.15), r.y + r.h * 0.58}, 2.6 * u, 4),
             lighter(c, 0.5)));
    d(oval({r.x + r.w * 0.35, r.y - 2 * u, r.w * 0.3, 5 * u}, darker(c, 0.5)));
    d(oval({r.x + r.w * 0.28, r.y + r.h * 0.3, r.w * 0.08, r.h * 0.25}, hex(0xffffff, 0.3)));
    if (t > 0.001) {
      // The crack is a zigzag from the middle, first k to the left and then k to the right. k
      // reaches 15% of the width, so at t = 0.5 the crack is 7.5% wide to either side.
      double k = t * r.w * 0.15;
      d(stroked(filled(path_shape({mv(r.x + r.w * 0.5, r.y + r.h * 0.3),
                                   ln(r.x + r.w * 0.5 - k, r.y + r.h * 0.5),
                                   ln(r.x + r.w * 0.5 + k, r.y + r.h * 0.65)}),
                       Fill::none()),
                kInside, 2 * u));
    }
    return;
  }
  d(filled(
      path_shape({mv(r.x + r.w * 0.05, r.y + r.h * 0.62), ln(r.x + r.w * 0.2, r.y + r.h * 0.52),
                  ln(r.x + r.w * 0.35, r.y + r.h * 0.63), ln(r.x + r.w * 0.5, r.y + r.h * 0.5),
                  ln(r.x + r.w * 0.66, r.y + r.h * 0.64), ln(r.x + r.w * 0.82, r.y + r.h * 0.53),
                  ln(r.right() - r.w * 0.04, r.y + r.h * 0.63),
                  ln(r.right() - r.w * 0.05, r.y + r.h * 0.7),
                  cv(r.right() - r.w * 0.1, r.bottom(), r.x + r.w * 0.1, r.bottom(),
                     r.x + r.w * 0.05, r.y + r.h * 0.7),
                  cl()}),
      Fill::vertical(r.y + r.h * 0.5, r.bottom(), c, darker(c, 0.3))));
  // Five shards along the ground, beginning 10% left of the vase and 28% apart. The last ends at
  // -0.1 + 4 * 0.28 + 0.16 = 1.18, so the broken vase is wider than r on both sides.
  for (int i = 0; i < 5; ++i) {
    double x = r.x - r.w * 0.1 + i * r.w * 0.28, y = r.bottom() - r.h * 0.05;
    d(poly({{x, y}, {x + r.w * 0.16, y + r.h * 0.03}, {x + r.w * 0.08, y - r.h * 0.06}},
           i % 2 ? c : lighter(c, 0.2)));
  }
}

void cage(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  // Hook, ring, dome of bars, base with its seed cup.
  d(stroked(filled(ellipse_shape({r.x + r.w * 0.44, r.y, r.w * 0.12, r.h * 0.08}), Fill::none()), c,
            2 * u));
  Rect dome{r.x + r.w * 0.08, r.y + r.h * 0.08, r.w * 0.84, r.h * 0.5};
  d(filled(ellipse_shape(dome), hex(0xffffff, 0.04)));
  d(stroked(filled(path_shape({mv(dome.x, dome.y + dome.h / 2),
                               cv(dome.x, dome.y - dome.h * 0.15, dome.right(),
                                  dome.y - dome.h * 0.15, dome.right(), dome.y + dome.h / 2)}),
                   Fill::none()),
            c, 2.5 * u));
  // Seven bars between the outer two. The sine is largest at i = 4, so the middle bar starts
  // highest and the others fall away to the sides like a dome. They end at 88% of the height, just
  // inside the base, which is drawn later and hides their feet.
  for (int i = 1; i < 8; ++i) {
    double x = dome.x + dome.w * i / 8,
           top = dome.y + dome.h * 0.5 - dome.h * 0.6 * std::sin(M_PI * i / 8);
    d(line({x, top}, {x, r.y + r.h * 0.88}, c, 1.4 * u));
  }
  d(line({dome.x, dome.y + dome.h / 2}, {dome.x, r.y + r.h * 0.88}, c, 2 * u));
  d(line({dome.right(), dome.y + dome.h / 2}, {dome.right(), r.y + r.h * 0.88}, c, 2 * u));
  d(box({r.x + r.w * 0.06, r.y + r.h * 0.36, r.w * 0.88, 2.5 * u}, c));
  d(line({r.x + r.w * 0.25, r.y + r.h * 0.6}, {r.x + r.w * 0.6, r.y + r.h * 0.6}, d.p.wood,
         2.5 * u));  // the perch
  d(vbox({r.x, r.y + r.h * 0.86, r.w, r.h * 0.14}, lighter(c, 0.3), darker(c, 0.3), 3 * u));
  // The cage door uses the same rectangle that draw_body returns, so the place a caller is told of
  // is the door opening.
  Rect in = body_inside(Body::Cage, r);
  if (t < 0.999) {
    // The door is narrowed towards its left edge as it opens, and its bars sit at quarters of the
    // present width. At 0.999 this form gives way to a narrow panel standing to the left of the
    // opening.
    double w = in.w * (1 - t);
    d(stroked(filled(rect_shape({in.x, in.y, w, in.h}), hex(0x000000, 0.08)), darker(c, 0.2),
              2.2 * u));
    for (int i = 1; i < 4; ++i)
      d(line({in.x + w * i / 4, in.y}, {in.x + w * i / 4, in.bottom()}, darker(c, 0.2), 1.5 * u));
    // The cog-shaped lock on the door.
    if (t < 0.3)
      d(poly(star_points({in.x + w * 0.85, in.y + in.h * 0.5}, 5 * u, 0.7, 8), hex(0x6a6e74)));
  } else {
    d(stroked(filled(rect_shape({in.x - in.w * 0.3, in.y, in.w * 0.25, in.h}), Fill::none()),
              darker(c, 0.2), 2.2 * u));
  }
}

void toolbox(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  // The upper 30% holds lid and handle when shut and the trays when open; the box below is the
  // same in both states.
  double lh = r.h * 0.3;
  Rect body{r.x, r.y + lh, r.w, r.h - lh};
  d(poly({{body.x, body.y},
          {body.right(), body.y},
          {body.right() - body.w * 0.04, body.bottom()},
          {body.x + body.w * 0.04, body.bottom()}},
         c));
  d(vbox({body.x, body.y, body.w, body.h * 0.2}, lighter(c, 0.2), c));
  // Rust patches and the two latches.
  for (Point k : {Point{0.2, 0.6}, Point{0.7, 0.75}, Point{0.5, 0.35}})
    d(oval({body.x + body.w * k.x, body.y + body.h * k.y, body.w * 0.12, body.h * 0.15},
           hex(0x8a4a1c, 0.55)));
  for (double x : {0.22, 0.78})
    d(box({body.x + body.w * x - 4 * u, body.y - 2 * u, 8 * u, 10 * u}, lighter(d.p.metal, 0.2),
          u));
  if (t > 0.001) {
    // Cantilever trays rise with the lid.
    d(box({body.x + 3 * u, body.y - 2 * u, body.w - 6 * u, body.h * 0.22}, kInside));
    // The trays rise by up to 80% of the lid's height. The right one climbs the full distance and
    // the left one 60% of it, and both move outwards by a fifth, which gives the stepped look of
    // an unfolded toolbox.
    double up = lh * 0.8 * t;
    for (int side = 0; side < 2; ++side) {
      Rect tray{body.x + (side ? body.w * 0.52 + up * 0.2 : -up * 0.2),
                body.y - up * (0.6 + 0.4 * side) - lh * 0.3, body.w * 0.48, lh * 0.6};
      d(vbox(tray, lighter(c, 0.15), darker(c, 0.2), 2 * u, darker(c, 0.5), u));
    }
    // Ends the open look here, so the shut lid and the carrying handle are not drawn over the
    // trays.
    return;
  }
  d(poly({{r.x + r.w * 0.02, body.y},
          {r.right() - r.w * 0.02, body.y},
          {r.right() - r.w * 0.1, r.y + lh * 0.5},
          {r.x + r.w * 0.1, r.y + lh * 0.5}},
         lighter(c, 0.15)));
  d(stroked(
      filled(round_rect_shape({r.x + r.w * 0.33, r.y, r.w * 0.34, lh * 0.8}, 4 * u), Fill::none()),
      darker(d.p.metal, 0.3), 3 * u));
}

void bookshelf(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  d(box({r.x + 3 * u, r.y + 5 * u, r.w, r.h}, kShadow, 3 * u));
  d.wood(r, c, 3 * u);
  Rect top{r.x + r.w * 0.08, r.y + r.h * 0.06, r.w * 0.84, r.h * 0.42};
  d(box(top, darker(c, 0.55)));
  // One cover colour per book. The loop below counts to seven on its own, so the table and the
  // loop have to keep the same length.
  static const uint32_t books[] = {0x8e3b2f, 0x3b5a8e, 0x4e7a46, 0xb08a3a,
                                   0x6a3b6e, 0x8e5a2f, 0x2f6a6a};
  for (int i = 0; i < 7; ++i) {
    // The seven books share the width evenly. Their heights repeat as 72, 78 and 84% of the shelf,
    // and they are measured from the bottom so that they stand on the board.
    double bw = top.w / 7, h = top.h * (0.72 + 0.06 * (i % 3));
    Rect bk{top.x + i * bw + 0.5 * u, top.bottom() - h, bw - u, h};
    d(hbox(bk, lighter(hex(books[i]), 0.15), darker(hex(books[i]), 0.25), u));
    d(box({bk.x, bk.y + bk.h * 0.15, bk.w, 1.2 * u}, d.p.brass));
    d(box({bk.x, bk.y + bk.h * 0.8, bk.w, 1.2 * u}, d.p.brass));
  }
  d(box({r.x + r.w * 0.04, top.bottom(), r.w * 0.92, r.h * 0.04}, lighter(c, 0.25)));
  // The small cupboard under the shelf lies exactly in the body_inside rectangle. Moving it there
  // moves the drawn door as well; it must stay below the board, which ends at 52% of the height.
  Rect in = body_inside(Body::Bookshelf, r);
  auto face = [&](Rect dr) {
    d.wood(dr, lighter(c, 0.05), 2 * u);
    d(stroked(filled(rect_shape({dr.x + dr.w * 0.1, dr.y + dr.h * 0.12, dr.w * 0.8, dr.h * 0.76}),
                     Fill::none()),
              darker(c, 0.35), 1.2 * u));
    d.brass_disc({dr.right() - dr.w * 0.12, dr.y + dr.h * 0.5}, 2.4 * u);
  };
  d.swing(in, c, t, face);
}

void fortune_box(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  // A cabinet with a glass dome: the crystal ball inside, the coin slot and the card slot below.
  Rect cab{r.x, r.y + r.h * 0.38, r.w, r.h * 0.62};
  d(box({cab.x + 3 * u, cab.y + 5 * u, cab.w, cab.h}, kShadow, 4 * u));
  d.wood(cab, c, 4 * u);
  // The dome ends at 44% of the height while the cabinet starts at 38%, so the glass sinks behind
  // the brass ring drawn over the joint.
  Rect dome{r.x + r.w * 0.12, r.y, r.w * 0.76, r.h * 0.44};
  d(filled(path_shape({mv(dome.x, dome.bottom()),
                       cv(dome.x, dome.y - dome.h * 0.3, dome.right(), dome.y - dome.h * 0.3,
                          dome.right(), dome.bottom()),
                       cl()}),
           hex(0x2a1f3a)));
  // The ball goes between two copies of the dome's outline: the dark one before it is the back,
  // the pale see-through one after it the glass in front. Drawn after both, the ball would seem to
  // lie on the glass. t brightens it.
  d(disc({dome.x + dome.w / 2, dome.y + dome.h * 0.6}, dome.w * 0.22,
         mix(hex(0x8a6ad0), hex(0xe0d0ff), t)));
  d(filled(path_shape({mv(dome.x, dome.bottom()),
                       cv(dome.x, dome.y - dome.h * 0.3, dome.right(), dome.y - dome.h * 0.3,
                          dome.right(), dome.bottom()),
                       cl()}),
           hex(0xbfe0f0, 0.25)));
  d(box({dome.x - 3 * u, dome.bottom() - 2 * u, dome.w + 6 * u, 5 * u}, d.p.brass, 2 * u));
  Rect sign{cab.x + cab.w * 0.1, cab.y + cab.h * 0.08, cab.w * 0.8, cab.h * 0.2};
  d(box(sign, hex(0xf1e3b8), 2 * u));
  // Below 110 units the word would be too small to read, so seven ovals stand in for its seven
  // letters. The sign is 80% of the width, so lettering begins at a body about 138 wide.
  if (sign.w >= 110)
    d.s.text(d.f, d.l, "", "FORTUNE", text_style(sign, sign.h * 0.7, darker(c, 0.75)));
  else
    for (int i = 0; i < 7; ++i)
      d(oval(
          {sign.x + sign.w * (0.1 + i * 0.115), sign.y + sign.h * 0.3, sign.w * 0.07, sign.h * 0.4},
          darker(c, 0.4)));
  d(box({cab.x + cab.w * 0.2, cab.y + cab.h * 0.42, cab.w * 0.2, 3 * u}, kInside, u));  // coin slot
  d(box({cab.x + cab.w * 0.5, cab.y + cab.h * 0.74, cab.w * 0.32, 4 * u}, kInside,
        u));  // card slot
  // The card comes up out of its slot: its top rises by 20% of the cabinet's height while its
  // length grows to 22%. The lower end thus stays at the slot instead of floating above it.
  if (t > 0.001)
    d(box({cab.x + cab.w * 0.53, cab.y + cab.h * 0.74 - cab.h * 0.2 * t, cab.w * 0.26,
           cab.h * 0.22 * t},
          hex(0xfaf3e0), u));
}

void switchboard(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  // The housing and its opening are the safes'; the cover, the slots and the opened leaf are the
  // switchboard's own.
  Rect in = safe_shell(d, r, c);
  // Behind the cover: a row of lever slots on a dark panel.
  auto slots = [&] {
    d(box(in, hex(0x1b1d22), 3 * u));
    // Eight slots, 11.5% apart from 6% on. The last ends at 0.06 + 7 * 0.115 + 0.05 = 0.915,
    // inside the panel.
    for (int i = 0; i < 8; ++i)
      d(box({in.x + in.w * (0.06 + i * 0.115), in.y + in.h * 0.3, in.w * 0.05, in.h * 0.4},
            hex(0x0b0c0e), u));
  };
  auto face = [&](Rect dr) {
    d.metal(dr, lighter(c, 0.1), 3 * u);
    for (int i = 0; i < 5; ++i)
      d(box({dr.x + dr.w * 0.15, dr.y + dr.h * (0.12 + i * 0.07), dr.w * 0.7, 1.6 * u},
            darker(c, 0.4), u));
    // A warning sign and the cover's latch.
    Point w{dr.x + dr.w / 2, dr.y + dr.h * 0.7};
    // The warning triangle is sized by the cover's height alone, and the bolt on it follows the
    // same centre.
    d(poly({{w.x, w.y - dr.h * 0.14},
            {w.x + dr.h * 0.14, w.y + dr.h * 0.1},
            {w.x - dr.h * 0.14, w.y + dr.h * 0.1}},
           hex(0xf2c21b)));
    d(poly({{w.x + 1.5 * u, w.y - dr.h * 0.08},
            {w.x - 2.5 * u, w.y + 1.5 * u},
            {w.x + 0.5 * u, w.y + 1.5 * u},
            {w.x - 1.5 * u, w.y + dr.h * 0.07},
            {w.x + 3 * u, w.y - 1.5 * u},
            {w.x, w.y - 1.5 * u}},
           hex(0x1b1d22)));
    d(box({dr.right() - dr.w * 0.1, dr.y + dr.h * 0.42, dr.w * 0.05, dr.h * 0.16}, d.p.brass, u));
  };
  d.swing(in, c, t, face);
  if (t > 0.001) {
    // The slots are painted after swing because its dark inside would cover them. They fill the
    // opening, and so the opened cover is drawn here as a leaf outside it.
    slots();
    // The same 28% of the opening's width that swing uses for a door standing open, so the two
    // leaves reach equally far at the left.
    double back = in.w * 0.28 * t;
    d(poly({{in.x, in.y},
            {in.x - back, in.y - 4 * u},
            {in.x - back, in.bottom() + 4 * u},
            {in.x, in.bottom()}},
           darker(c, 0.25)));
  }
}

void hatch(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  // The frame stands out 2u beyond r on every side, so r is the hatch proper and not the outer
  // edge.
  d(box({r.x - 2 * u, r.y - 2 * u, r.w + 4 * u, r.h + 4 * u}, darker(c, 0.45), 3 * u));
  Rect in{r.x + r.w * 0.06, r.y + r.h * 0.06, r.w * 0.88, r.h * 0.88};
  auto face = [&](Rect dr) {
    d.metal(dr, c, 3 * u);
    d(stroked(filled(rect_shape({dr.x + dr.w * 0.18, dr.y + dr.h * 0.18, dr.w * 0.64, dr.h * 0.64}),
                     Fill::none()),
              darker(c, 0.25), 1.5 * u));
    d(box({dr.x + dr.w * 0.4, dr.y + dr.h * 0.46, dr.w * 0.2, dr.h * 0.08}, darker(c, 0.35),
          2 * u));
    // Four big hex bolts hold it shut.
    for (Point k : {Point{dr.x + dr.w * 0.1, dr.y + dr.h * 0.1},
                    Point{dr.right() - dr.w * 0.1, dr.y + dr.h * 0.1},
                    Point{dr.x + dr.w * 0.1, dr.bottom() - dr.h * 0.1},
                    Point{dr.right() - dr.w * 0.1, dr.bottom() - dr.h * 0.1}}) {
      // Two six-sided shapes on one centre, the smaller and darker one reading as the bolt's
      // sunken head. They are part of the face and leave with it.
      d(poly(regular(k, 5.5 * u, 6, 0), lighter(d.p.metal, 0.2)));
      d(poly(regular(k, 3.2 * u, 6, 0), darker(d.p.metal, 0.2)));
    }
  };
  // The four removed bolts lie 6u below r, at 20, 40, 60 and 80% of the width. Room for them is
  // needed under an open hatch.
  if (t > 0.001) {
    // The bolts lie below the open hatch.
    for (int i = 0; i < 4; ++i)
      d(poly(regular({r.x + r.w * (0.2 + 0.2 * i), r.bottom() + 6 * u}, 4 * u, 6, 0),
             lighter(d.p.metal, 0.2)));
  }
  d.swing(in, c, t, face);
}

void piano(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  Rect body{r.x + r.w * 0.04, r.y + r.h * 0.14, r.w * 0.92, r.h * 0.66};
  d(box({body.x + 3 * u, body.y + 5 * u, body.w, body.h}, kShadow, 3 * u));
  d(vbox(body, lighter(c, 0.25), darker(c, 0.25), 3 * u, darker(c, 0.55), 1.5 * u));
  d(box({body.x + body.w * 0.1, body.y + body.h * 0.12, body.w * 0.8, body.h * 0.22},
        lighter(c, 0.12), 2 * u));
  for (double x : {0.08, 0.88})
    d(hbox({r.x + r.w * x, body.bottom(), r.w * 0.05, r.bottom() - body.bottom()}, lighter(c, 0.1),
           darker(c, 0.35)));
  // The keyboard is the lower part of the case, and body_face points callers at roughly this area.
  Rect keys{body.x + body.w * 0.04, body.y + body.h * 0.46, body.w * 0.92, body.h * 0.46};
  d(box(keys, hex(0xf7f2e6), 2 * u));
  // Nine dividing lines make ten white keys.
  for (int i = 1; i < 10; ++i) {
    double x = keys.x + keys.w * i / 10;
    d(box({x - 0.4 * u, keys.y, 0.8 * u, keys.h}, hex(0x8a8478)));
    // A black key sits on a dividing line unless the line is the third or seventh of an octave.
    // Over i = 1 to 9 that leaves out 3 and 7 and gives the groups of two and three that a real
    // keyboard has.
    if (i % 7 != 3 && i % 7 != 0) d(box({x - 2 * u, keys.y, 4 * u, keys.h * 0.58}, hex(0x15110e)));
  }
  // The top lid: shut it lies flat, open it stands up and shows the dark inside.
  if (t > 0.001) {
    d(box({body.x + 4 * u, body.y, body.w - 8 * u, body.h * 0.36}, kInside, 2 * u));
    // The raised lid grows upwards from the case to 30% of the piano's height. As the case starts
    // 14% down, the open lid ends above r.
    double up = r.h * 0.3 * t;
    d(vbox({body.x + 2 * u, body.y - up, body.w - 4 * u, up}, darker(c, 0.3), darker(c, 0.05),
           2 * u));
  } else {
    d(vbox({body.x - 2 * u, body.y - 4 * u, body.w + 4 * u, 7 * u}, lighter(c, 0.3), c, 3 * u));
  }
}

// Daylight beyond an open door and the floor of the hall outside.
void doorway(const Pen& d, Rect in) {
  // Warm light for the whole opening, then the floor as a shape that narrows from the full width
  // at the bottom to the middle 44% at 72% of the height. The narrowing gives the view its depth.
  d(vbox(in, hex(0xfff6d8), hex(0xf2c46b)));
  d(poly({{in.x, in.bottom()},
          {in.right(), in.bottom()},
          {in.x + in.w * 0.72, in.y + in.h * 0.72},
          {in.x + in.w * 0.28, in.y + in.h * 0.72}},
         hex(0xd9a35a)));
}

void door(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  d(vbox(r, lighter(c, 0.2), darker(c, 0.2), 4 * u, darker(c, 0.5), 1.5 * u));
  // The leaf reaches the bottom of r, so the frame has a head and two sides but no sill.
  // body_inside uses the same four numbers for this body; keep them equal.
  Rect in{r.x + r.w * 0.09, r.y + r.h * 0.04, r.w * 0.82, r.h * 0.96};
  auto face = [&](Rect dr) {
    d.wood(dr, c, 2 * u);
    // Two panels of 40% of the height, starting at 6% and 52%. The lighter line at the foot of
    // each is the edge that catches the light.
    for (double y : {0.06, 0.52}) {
      Rect pn{dr.x + dr.w * 0.14, dr.y + dr.h * y, dr.w * 0.72, dr.h * 0.4};
      d(stroked(filled(rect_shape(pn), Fill::none()), darker(c, 0.35), 2 * u));
      d(line({pn.x + 2 * u, pn.bottom() - 2 * u}, {pn.right() - 2 * u, pn.bottom() - 2 * u},
             lighter(c, 0.3), u));
    }
    d(vbox({dr.right() - dr.w * 0.16, dr.y + dr.h * 0.44, dr.w * 0.08, dr.h * 0.14},
           lighter(d.p.brass, 0.3), darker(d.p.brass, 0.2), 2 * u));
    d(disc({dr.right() - dr.w * 0.12, dr.y + dr.h * 0.47}, 3.2 * u, d.p.brass));
    d(oval({dr.right() - dr.w * 0.13, dr.y + dr.h * 0.53, 2 * u, 3.5 * u}, kInside));
  };
  // The daylight must be there before the leaf is drawn over it. A shut door skips it, as nothing
  // of it could be seen.
  if (t > 0.001) doorway(d, in);
  // The last false tells swing not to darken the opening, which would hide the doorway just
  // painted; the one before it puts the hinge on the left.
  d.swing(in, c, t, face, false, false);
}

void steel_door(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  // A steel frame, the doorway beyond it, and the riveted leaf with its wheel handle.
  d(vbox(r, lighter(c, 0.25), darker(c, 0.3), 3 * u, darker(c, 0.6), 2 * u));
  // The opening is a little wider than that of the wooden door. The leaf runs to the floor here
  // too.
  Rect in{r.x + r.w * 0.08, r.y + r.h * 0.04, r.w * 0.84, r.h * 0.96};
  auto face = [&](Rect dr) {
    d(vbox(dr, lighter(c, 0.15), darker(c, 0.25), 2 * u, darker(c, 0.55), 1.5 * u));
    for (double y : {0.08, 0.5, 0.92})
      d(box({dr.x, dr.y + dr.h * y - 3 * u, dr.w, 6 * u}, darker(c, 0.15)));
    // The rivets are a sixth of the leaf's width apart but not closer than 8u, so a narrowing leaf
    // shows fewer of them instead of a solid row. With a leaf of 240 and u = 2.5 the step is 40:
    // 15, 55, 95, 135, 175 and 215.
    for (double y : {0.08, 0.5, 0.92})
      for (double x = dr.x + 6 * u; x < dr.right() - 4 * u; x += std::max(8 * u, dr.w / 6))
        d(disc({x, dr.y + dr.h * y}, 1.8 * u, lighter(c, 0.45)));
    const Point w{dr.x + dr.w * 0.5, dr.y + dr.h * 0.3};
    // Whichever is smaller, so the wheel stays round and within the leaf as this narrows.
    const double wr = std::min(dr.w * 0.22, dr.h * 0.08);
    d(stroked(filled(ellipse_shape({w.x - wr, w.y - wr, 2 * wr, 2 * wr}), Fill::none()),
              darker(c, 0.5), 3 * u));
    // The angles are radians, 0, 60 and 120 degrees. Each line runs right through the hub, so
    // three lines give six spokes.
    for (double a : {0.0, 1.047, 2.094})
      d(line({w.x - std::cos(a) * wr, w.y - std::sin(a) * wr},
             {w.x + std::cos(a) * wr, w.y + std::sin(a) * wr}, darker(c, 0.5), 2 * u));
    d(disc(w, 3 * u, d.p.brass));
  };
  if (t > 0.001) doorway(d, in);
  d.swing(in, c, t, face, false, false);
}

void lamp_body(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  Point top{r.x + r.w / 2, r.y + r.h * 0.5};
  // The glow goes first, behind the lamp. It spreads 60% of the width beyond either side and 30%
  // of the height above r, and it grows stronger with t.
  if (t > 0.001)
    d(oval({r.x - r.w * 0.6, r.y - r.h * 0.3, r.w * 2.2, r.h * 1.3},
           d.p.light.with_alpha(0.3 * t)));
  d(hbox({top.x - 2 * u, top.y, 4 * u, r.h * 0.42}, d.p.brass, darker(d.p.brass, 0.4)));
  d(vbox({r.x + r.w * 0.25, r.bottom() - r.h * 0.1, r.w * 0.5, r.h * 0.1}, lighter(d.p.brass, 0.2),
         darker(d.p.brass, 0.3), 3 * u));
  // The shade knows two looks, lit and unlit, and changes between them as soon as t leaves zero;
  // the gradual part of switching on is the glow.
  d(filled(polygon_shape({{r.x + r.w * 0.28, r.y},
                          {r.right() - r.w * 0.28, r.y},
                          {r.right(), top.y},
                          {r.x, top.y}}),
           Fill::vertical(r.y, top.y, t > 0.001 ? lighter(d.p.light, 0.2) : lighter(c, 0.2),
                          t > 0.001 ? d.p.light : darker(c, 0.2))));
}

void workbench(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  d.wood({r.x, r.y + r.h * 0.2, r.w, r.h * 0.14}, lighter(c, 0.1), u);
  for (double x : {0.04, 0.9})
    d(hbox({r.x + r.w * x, r.y + r.h * 0.34, r.w * 0.06, r.h * 0.66}, c, darker(c, 0.4)));
  d(box({r.x + r.w * 0.06, r.y + r.h * 0.8, r.w * 0.88, r.h * 0.05}, darker(c, 0.3)));
  // The vice at the left end.
  d.metal({r.x + r.w * 0.05, r.y, r.w * 0.16, r.h * 0.22}, d.p.metal, 2 * u);
  d(line({r.x + r.w * 0.02, r.y + r.h * 0.12}, {r.x + r.w * 0.24, r.y + r.h * 0.12},
         darker(d.p.metal, 0.3), 2 * u));
  // The drawer's front in its shut position, under the bench top. It is not const because the open
  // branch moves it.
  Rect dr{r.x + r.w * 0.4, r.y + r.h * 0.34, r.w * 0.36, r.h * 0.2};
  if (t > 0.001) {
    // The dark gap is painted at the old place before the front moves down by up to 12% of the
    // height, so the upper part of the gap stays open to view.
    d(box(dr, kInside));
    dr.y += r.h * 0.12 * t;
  }
  d.wood(dr, lighter(c, 0.05), u);
  d(box({dr.x + dr.w * 0.4, dr.y + dr.h * 0.4, dr.w * 0.2, dr.h * 0.2}, d.p.metal, u));
}

void pipes(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  // The thickness of the pipes comes from the height alone. Half of it as the radius gives them
  // round ends, and the clamps are sized from it too.
  double pw = r.h * 0.16;
  d(vbox({r.x, r.y + r.h * 0.55, r.w, pw}, lighter(c, 0.35), darker(c, 0.3), pw / 2));
  d(hbox({r.x + r.w * 0.2, r.y, pw, r.h * 0.6}, lighter(c, 0.35), darker(c, 0.3), pw / 2));
  d(hbox({r.right() - r.w * 0.2 - pw, r.y + r.h * 0.6, pw, r.h * 0.4}, lighter(c, 0.35),
         darker(c, 0.3), pw / 2));
  for (double x : {0.18, 0.78})
    d(box({r.x + r.w * x, r.y + r.h * 0.52, pw * 0.5, pw * 1.4}, darker(c, 0.2), u));
  // The valve wheel, turned by t.
  Point v{r.x + r.w * 0.5, r.y + r.h * 0.63};
  double vr = r.h * 0.22;
  d(stroked(filled(ellipse_shape({v.x - vr, v.y - vr, 2 * vr, 2 * vr}), Fill::none()),
            hex(0xc0392b), 3.5 * u));
  // Four spokes a quarter turn apart, turned by half a turn over the whole range of t: at t = 0.25
  // they stand at 45 degrees.
  for (int i = 0; i < 4; ++i) {
    double a = (i * 90 + t * 180) * M_PI / 180;
    d(line(v, {v.x + vr * std::cos(a), v.y + vr * std::sin(a)}, hex(0xa8322a), 2.4 * u));
  }
  d(disc(v, vr * 0.25, hex(0xc0392b)));
}

void fuse_box(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  // The housing gets 84% of the width. The rest is kept for the lever on its right side, which
  // would otherwise be covered by the box or stick out of r.
  Rect in = safe_shell(d, {r.x, r.y, r.w * 0.84, r.h}, c);
  auto face = [&](Rect dr) {
    d.metal(dr, lighter(c, 0.1), 2 * u);
    d(poly({{dr.x + dr.w / 2, dr.y + dr.h * 0.25},
            {dr.x + dr.w * 0.7, dr.y + dr.h * 0.6},
            {dr.x + dr.w * 0.3, dr.y + dr.h * 0.6}},
           hex(0xf2c21b)));
  };
  d.swing(in, c, t, face);
  // Painted after swing, as its dark inside would hide the fuses. The panel fills the opening; i %
  // 3 and i / 3 spread the six fuses over three columns and two rows.
  if (t > 0.001) {
    d(box(in, hex(0x24272c), 2 * u));
    for (int i = 0; i < 6; ++i)
      d(vbox({in.x + in.w * (0.1 + (i % 3) * 0.3), in.y + in.h * (0.15 + (i / 3) * 0.42),
              in.w * 0.2, in.h * 0.3},
             hex(0xe8e0d0), hex(0xb8ae9a), u));
  }
  // The lever on its side.
  Point pv{r.x + r.w * 0.9, r.y + r.h * 0.5};
  // The lever is drawn in one position whatever t is. To show it thrown, something else has to be
  // drawn in its place.
  d(box({pv.x - 3 * u, pv.y - r.h * 0.2, 6 * u, r.h * 0.4}, darker(c, 0.3), 2 * u));
  d(line(pv, {pv.x + r.w * 0.06, pv.y - r.h * 0.25}, hex(0x222222), 3 * u));
  d(disc({pv.x + r.w * 0.06, pv.y - r.h * 0.25}, 4 * u, hex(0xc0392b)));
}

void plant_pot(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  double ph = r.h * 0.4;
  Rect pot{r.x + r.w * 0.15, r.bottom() - ph, r.w * 0.7, ph};
  // The cast cuts off the fraction, so leaves appear one at a time: five at t = 0, seven at 0.5
  // and nine at 1.
  int leaves = 5 + static_cast<int>(t * 4);
  for (int i = 0; i < leaves; ++i) {
    Transform tr;
    // The leaves fan out from one point at the pot's rim, from -160 to -20 degrees, which is
    // upwards because y grows downwards. The max guards the division should the number of leaves
    // ever be cut to one.
    tr.x = r.x + r.w / 2, tr.y = pot.y + 2 * u,
    tr.rotation = -160 + i * (140.0 / std::max(1, leaves - 1));
    double len = r.h * (0.4 + 0.1 * (i % 3));
    d(filled(ellipse_shape({0, -r.w * 0.08, len, r.w * 0.16}),
             i % 2 ? hex(0x4f8a3a) : hex(0x3a6e2c)),
      tr);
  }
  // The flower opens at once past half way. It comes after the leaves and before the pot, so it
  // lies over the former.
  if (t > 0.5) d(disc({r.x + r.w / 2, r.y + r.h * 0.15}, r.w * 0.1, hex(0xe25a8a)));
  d(poly({{pot.x, pot.y},
          {pot.right(), pot.y},
          {pot.right() - pot.w * 0.12, pot.bottom()},
          {pot.x + pot.w * 0.12, pot.bottom()}},
         c));
  d(vbox({pot.x - 3 * u, pot.y, pot.w + 6 * u, ph * 0.2}, lighter(c, 0.2), darker(c, 0.1), 2 * u));
  d(box({pot.x + pot.w * 0.2, pot.y + ph * 0.45, pot.w * 0.6, 1.5 * u}, darker(c, 0.25)));
}

void bench(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  const Color iron = hex(0x2f3430);
  // The iron legs stand behind the planks, so they are drawn first. The second line of each runs
  // slanting to the ground, 6% of the width further right.
  for (double x : {0.08, 0.86}) {
    d(line({r.x + r.w * x, r.y}, {r.x + r.w * x, r.bottom()}, iron, 3 * u));
    d(line({r.x + r.w * x, r.y + r.h * 0.55}, {r.x + r.w * (x + 0.06), r.bottom()}, iron, 3 * u));
  }
  for (int i = 0; i < 3; ++i)
    d.wood({r.x, r.y + r.h * (0.05 + i * 0.12), r.w, r.h * 0.08}, c, u, 1);
  // The seat rises by up to a quarter of the bench's height, uncovering the storage below. At t =
  // 1 its upper edge has moved from 50% to 25% of the height.
  Rect seat{r.x - r.w * 0.02, r.y + r.h * 0.5 - r.h * 0.25 * t, r.w * 1.04, r.h * 0.1};
  // The dark storage lies behind the seat and the front board, so it has to be drawn before both.
  if (t > 0.001) d(box({r.x + 3 * u, r.y + r.h * 0.52, r.w - 6 * u, r.h * 0.2}, kInside));
  d.wood(seat, lighter(c, 0.1), u, 1);
  d.wood({r.x, r.y + r.h * 0.6, r.w, r.h * 0.2}, darker(c, 0.1), u, 1);
}

void fan(const Pen& d, Rect r, Color c, double t) {
  const double u = d.u;
  Point ce = r.centre();
  double fr = std::min(r.w, r.h) * 0.46;
  d(disc(ce, fr, darker(c, 0.3)));
  for (int i = 0; i < 4; ++i) {
    Transform tr;
    // The blade is an ellipse that starts at the hub, so the rotation swings it round the fan's
    // centre. Four blades stand 90 degrees apart, and t turns them by up to 45.
    tr.x = ce.x, tr.y = ce.y, tr.rotation = i * 90 + t * 45;
    d(filled(ellipse_shape({0, -fr * 0.18, fr * 0.85, fr * 0.36}), lighter(c, 0.3)), tr);
  }
  // Running, its blades blur into a pale disc.
  if (t > 0.001)
    d(oval({ce.x - fr * 0.9, ce.y - fr * 0.9, fr * 1.8, fr * 1.8},
           lighter(c, 0.5).with_alpha(0.45 * t)));
  d(disc(ce, fr * 0.15, d.p.brass));
  // The grille, with rings at one, two and three thirds of the radius and eight rays, is in front
  // of the blades and of their blur and therefore comes last.
  for (int k = 1; k <= 3; ++k)
    d(stroked(filled(ellipse_shape(
                         {ce.x - fr * k / 3, ce.y - fr * k / 3, fr * 2 * k / 3, fr * 2 * k / 3}),
                     Fill::none()),
              lighter(d.p.metal, 0.3).with_alpha(0.8), 1.2 * u));
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4;
    d(line(ce, {ce.x + fr * std::cos(a), ce.y + fr * std::sin(a)},
           lighter(d.p.metal, 0.3).with_alpha(0.8), u));
  }
}

}  // namespace

// Tells callers which part of a body they may fill, as shares of r. It takes no t, so the answer
// holds for the shut and the open body alike. The sconce, the cage and the bookshelf draw by it;
// the others have their own numbers, so a change to their drawing may call for a change here too.
Rect body_inside(Body b, Rect r) {
  // Turns shares of the body into a rectangle. For a safe at (180, 64), 340 by 286, the shares
  // 0.15, 0.15, 0.7 and 0.7 give (231, 106.9), 238 by 200.2.
  auto k = [&](double x, double y, double w, double h) {
    return Rect{r.x + r.w * x, r.y + r.h * y, r.w * w, r.h * h};
  };
  switch (b) {
    case Body::Cabinet:
      return k(0.2, 0.2, 0.6, 0.6);
    case Body::Cupboard:
    case Body::Bureau:
      return k(0.18, 0.16, 0.64, 0.64);
    case Body::Apothecary:
      return k(0.15, 0.5, 0.7, 0.36);
    case Body::Safe:
    case Body::KeypadSafe:
    case Body::ElectricSafe:
    case Body::Switchboard:
      // A little smaller than the 82% that safe_shell leaves for the door, so contents keep a
      // margin to the casing.
      return k(0.15, 0.15, 0.7, 0.7);
    case Body::Strongbox:
      return k(0.15, 0.45, 0.7, 0.4);
    case Body::Chest:
      return k(0.12, 0.42, 0.76, 0.48);
    case Body::MusicBox:
    case Body::WritingBox:
      return k(0.1, 0.5, 0.72, 0.4);
    case Body::DrawerDesk:
      return k(0.18, 0.3, 0.64, 0.4);
    case Body::PhotoFrame:
      return k(0.27, 0.17, 0.46, 0.62);
    case Body::Plaque:
      return k(0.12, 0.16, 0.76, 0.68);
    case Body::Painting:
    case Body::Frame:
      return k(0.13, 0.13, 0.74, 0.74);
    case Body::Clock:
      return k(0.25, 0.12, 0.5, 0.5);
    case Body::Globe:
      return k(0.2, 0.12, 0.6, 0.5);
    case Body::Telescope:
      return k(0.15, 0.1, 0.7, 0.5);
    case Body::Sconce:
      // The parchment beside the candle, not the plate or the arm. sconce() calls back into this
      // case to draw it.
      return k(0.38, 0.1, 0.58, 0.8);
    case Body::Crate:
    case Body::ScrewBox:
    case Body::PadlockBox:
      return k(0.12, 0.36, 0.76, 0.52);
    case Body::Parcel:
      return k(0.12, 0.2, 0.76, 0.66);
    case Body::Vase:
      return k(0.15, 0.5, 0.7, 0.4);
    case Body::Cage:
      return k(0.2, 0.4, 0.6, 0.42);
    case Body::Toolbox:
      return k(0.1, 0.4, 0.8, 0.5);
    case Body::Bookshelf:
      return k(0.12, 0.55, 0.76, 0.38);
    case Body::FortuneBox:
      return k(0.15, 0.45, 0.7, 0.45);
    case Body::Hatch:
      return k(0.1, 0.1, 0.8, 0.8);
    case Body::Piano:
      return k(0.1, 0.16, 0.8, 0.24);
    case Body::Door:
    case Body::SteelDoor:
      // The same shares as the opening in door(), so a caller can cover exactly what the leaf
      // leaves free.
      return k(0.09, 0.04, 0.82, 0.96);
    case Body::Lamp:
    case Body::Fan:
    case Body::Pipes:
      return k(0.2, 0.2, 0.6, 0.6);
    case Body::Workbench:
      return k(0.4, 0.34, 0.36, 0.3);
    case Body::FuseBox:
      return k(0.1, 0.1, 0.65, 0.8);
    case Body::PlantPot:
      return k(0.2, 0.1, 0.6, 0.5);
    case Body::Bench:
      return k(0.1, 0.5, 0.8, 0.25);
  }
  // Reached by a value without a case of its own: the whole of r is returned, so that a new body
  // still gives a usable area before it has its numbers.
  return r;
}

// The point on a body where an item is applied or a part is fitted. Like body_inside it takes no
// t. Most cases are shares of r; a few are taken from the inside rectangle and move with it.
Point body_socket(Body b, Rect r) {
  Rect in = body_inside(b, r);
  switch (b) {
    case Body::Cupboard:
      return {r.x + r.w * 0.76, r.y + r.h * 0.5};
    case Body::Chest:
    case Body::Strongbox:
      return {r.x + r.w / 2, r.y + r.h * 0.62};
    case Body::DrawerDesk:
      return {r.x + r.w / 2, r.y + r.h * 0.42};
    case Body::Painting:
      // The middle of the missing corner in landscape(), which is 0.32 wide and 0.38 high: half of
      // each is 0.16 and 0.19.
      return {in.right() - in.w * 0.16, in.y + in.h * 0.19};
    case Body::Sconce:
      // About the middle of the candle, whose lower end stands at 56% and whose upper end at 26%
      // of the height.
      return {r.x + r.w * 0.2, r.y + r.h * 0.42};
    case Body::Vase:
      return {r.x + r.w / 2, r.y + r.h * 0.55};
    case Body::Crate:
      return {r.x + r.w / 2, r.y + r.h * 0.12};
    case Body::ScrewBox:
      return {r.x + r.w * 0.5, r.y + r.h * 0.3};
    case Body::Parcel:
      return {r.x + r.w * 0.5, r.y + r.h * 0.45};
    case Body::Cage:
      return {in.x + in.w * 0.8, in.y + in.h * 0.5};
    case Body::Toolbox:
      return {r.x + r.w * 0.5, r.y + r.h * 0.55};
    case Body::ElectricSafe:
      // The middle of the battery socket. In safe_common's opening it lies at 0.09 + 0.82 * 0.65 =
      // 0.62 of the height.
      return {r.x + r.w * 0.5, r.y + r.h * 0.62};
    case Body::FortuneBox:
      // Just above the coin slot, which is centred at 30% of the width. The card slot further
      // right is not meant here.
      return {r.x + r.w * 0.3, r.y + r.h * 0.62};
    case Body::Hatch:
      return {r.x + r.w * 0.5, r.y + r.h * 0.5};
    case Body::Telescope:
      return {r.right() - r.w * 0.1, r.y + r.h * 0.16};
    case Body::Globe:
      return {r.x + r.w * 0.5, r.y + r.h * 0.36};
    case Body::Door:
    case Body::SteelDoor:
      return {r.x + r.w * 0.78, r.y + r.h * 0.52};
    case Body::PhotoFrame:
      return in.centre();
    default:
      return in.centre();
  }
}

// The area on the front of a shut body where controls or marks have room. It differs from
// body_inside, which is about what lies behind the front: for a chest it is the box below the lid.
Rect body_face(Body b, Rect r) {
  auto k = [&](double x, double y, double w, double h) {
    return Rect{r.x + r.w * x, r.y + r.h * y, r.w * w, r.h * h};
  };
  switch (b) {
    case Body::MusicBox:
      // The front of the deep lid, which takes the upper 46% of the height, and not the box below
      // it. The width stops short of the winding key.
      return k(0.03, 0.02, 0.87, 0.45);
    case Body::Piano:
      // The keyboard, while body_inside gives the space under the piano's top lid.
      return k(0.08, 0.46, 0.84, 0.34);
    case Body::Chest:
    case Body::Strongbox:
    case Body::PadlockBox:
    case Body::WritingBox:
      return k(0.05, 0.46, 0.9, 0.5);
    case Body::Clock:
      return k(0.08, 0.6, 0.84, 0.3);
    case Body::Apothecary:
      return k(0.1, 0.52, 0.8, 0.4);
    case Body::Bookshelf:
      return k(0.1, 0.52, 0.8, 0.42);
    default:
      return k(0.12, 0.12, 0.76, 0.76);
  }
}

// The place and size of a body in its close-up. The proportions matter as much as the size, since
// the bodies stretch to the rectangle they get, and its smaller side sets u and with it the
// thickness of details.
Rect closeup_box(Body b) {
  // Every box ends above y 352, so the down arrow (y 366 on) never covers the object's foot.
  switch (b) {
    // Low, wide objects. The top at 112 leaves space for raised lids, and the foot is at 112 + 236
    // = 348. With 236 as the smaller side u is 2.36.
    case Body::Chest:
    case Body::MusicBox:
    case Body::WritingBox:
    case Body::Strongbox:
    case Body::Crate:
    case Body::ScrewBox:
    case Body::PadlockBox:
    case Body::Parcel:
    case Body::Toolbox:
    case Body::Piano:
      return {130, 112, 440, 236};
    case Body::DrawerDesk:
    case Body::Workbench:
    case Body::Bench:
      return {120, 70, 460, 280};
    case Body::Painting:
    case Body::Plaque:
      return {150, 76, 400, 270};
    case Body::PhotoFrame:
    case Body::Frame:
      return {210, 76, 280, 272};
    case Body::Clock:
      return {235, 84, 230, 264};
    case Body::Lamp:
    case Body::Door:
    case Body::SteelDoor:
      return {225, 68, 250, 282};
    case Body::Globe:
      return {215, 66, 270, 284};
    case Body::Telescope:
      return {150, 90, 400, 262};
    case Body::Pipes:
    case Body::Fan:
      return {150, 66, 400, 284};
    case Body::Sconce:
      return {120, 70, 460, 280};
    case Body::Vase:
    case Body::PlantPot:
      return {265, 70, 170, 276};
    case Body::Cage:
      return {220, 60, 260, 290};
    // Upright furniture without a case of its own, such as cabinets and safes: u is 2.86 and the
    // foot is at 350. A body that grows above r, such as the bureau with its pediment, has 64
    // units free at the top.
    default:
      return {180, 64, 340, 286};
  }
}

// The single way in to the body functions: it sets up the pen, limits t and picks the function. It
// adds shapes to `s` and removes none, so animation steps need a different f or a fresh symbol.
Rect draw_body(Symbol& s, int f, int l, Body b, Rect r, Color c, double t, const Palette& p) {
  // u is a hundredth of the smaller side but at least 0.6, so that lines stay visible on the wall:
  // a body 50 wide gets 0.6 instead of 0.5, one of 236 gets 2.36.
  Pen d{s, f, l, std::max(0.6, std::min(r.w, r.h) / 100), p};
  // The bodies take t to be between 0 and 1. An easing curve that overshoots to 1.1, say, is cut
  // to 1 here; without this, lids would outgrow their space and opacities pass their limits.
  t = std::clamp(t, 0.0, 1.0);
  // A new body needs its case here and its numbers in body_inside; in body_socket, body_face and
  // closeup_box it can live with the default. A value without a case draws nothing, yet the
  // rectangle below is still returned.
  switch (b) {
    case Body::Cabinet:
      cabinet(d, r, c, t);
      break;
    case Body::Cupboard:
      cupboard(d, r, c, t);
      break;
    case Body::Apothecary:
      apothecary(d, r, c, t);
      break;
    case Body::Bureau:
      bureau(d, r, c, t);
      break;
    case Body::Safe:
      safe(d, r, c, t);
      break;
    case Body::KeypadSafe:
      keypad_safe(d, r, c, t);
      break;
    case Body::ElectricSafe:
      electric_safe(d, r, c, t);
      break;
    case Body::Strongbox:
      strongbox(d, r, c, t);
      break;
    case Body::Chest:
      chest(d, r, c, t);
      break;
    case Body::MusicBox:
      music_box(d, r, c, t);
      break;
    case Body::WritingBox:
      writing_box(d, r, c, t);
      break;
    case Body::DrawerDesk:
      drawer_desk(d, r, c, t);
      break;
    case Body::PhotoFrame:
      photo_frame(d, r, c, t);
      break;
    case Body::Plaque:
      plaque(d, r, c, t);
      break;
    case Body::Painting:
      painting(d, r, c, t);
      break;
    case Body::Frame:
      plain_frame(d, r, c, t);
      break;
    case Body::Clock:
      clock(d, r, c, t);
      break;
    case Body::Globe:
      globe(d, r, c, t);
      break;
    case Body::Telescope:
      telescope(d, r, c, t);
      break;
    case Body::Sconce:
      sconce(d, r, c, t);
      break;
    case Body::Crate:
      crate(d, r, c, t);
      break;
    case Body::ScrewBox:
      screw_box(d, r, c, t);
      break;
    case Body::PadlockBox:
      padlock_box(d, r, c, t);
      break;
    case Body::Parcel:
      parcel(d, r, c, t);
      break;
    case Body::Vase:
      vase(d, r, c, t);
      break;
    case Body::Cage:
      cage(d, r, c, t);
      break;
    case Body::Toolbox:
      toolbox(d, r, c, t);
      break;
    case Body::Bookshelf:
      bookshelf(d, r, c, t);
      break;
    case Body::FortuneBox:
      fortune_box(d, r, c, t);
      break;
    case Body::Switchboard:
      switchboard(d, r, c, t);
      break;
    case Body::Hatch:
      hatch(d, r, c, t);
      break;
    case Body::Piano:
      piano(d, r, c, t);
      break;
    case Body::Door:
      door(d, r, c, t);
      break;
    case Body::SteelDoor:
      steel_door(d, r, c, t);
      break;
    case Body::Lamp:
      lamp_body(d, r, c, t);
      break;
    case Body::Workbench:
      workbench(d, r, c, t);
      break;
    case Body::Pipes:
      pipes(d, r, c, t);
      break;
    case Body::FuseBox:
      fuse_box(d, r, c, t);
      break;
    case Body::PlantPot:
      plant_pot(d, r, c, t);
      break;
    case Body::Bench:
      bench(d, r, c, t);
      break;
    case Body::Fan:
      fan(d, r, c, t);
      break;
  }
  // The place for contents, handed back so the caller need not ask for it separately. What is
  // drawn there afterwards lies over the body, including a shut door, so callers should check t
  // themselves.
  return body_inside(b, r);
}

}  // namespace tov::scene_kit
