// SPDX-License-Identifier: MIT
// The kit's marks, clues and puzzle pieces (see scene_kit.h): emblems and their flat tags, the
// order buttons' symbols, buttons, plates, dials, levers, lamps, glow buttons, tiles, the wheel
// and the clue cards.
#include <algorithm>
#include <cmath>

#include "kit/scene_kit.h"

namespace tov::scene_kit {

using namespace kit;

namespace {

// Takes a 24-bit colour plus a separate opacity, so the translucent glosses and shades below pass
// their alpha as the second argument.
Color hex(uint32_t c, double a = 1) { return Color::hex(c, a); }
const Color kInk = Color::hex(0x2b2118);
const Color kPaperC = Color::hex(0xfaf3e6);
const Color kBrass = Color::hex(0xd6b05a);
// Black at 30 percent. The pieces draw it first and shifted a few units down and right, so
// whatever is added next covers most of it and leaves a thin edge.
const Color kShadow{0, 0, 0, 0.3};

// Works on its own copy of the shape: the fill is removed and the stroke replaced, so the line
// itself becomes the picture. The ring emblem, the key's bow, the wave and the spiral depend on
// this, since a fill would close up their open middles.
Shape outline(Shape s, Color c, double w) {
  s.fill = Fill::none();
  s.stroke = {c, w};
  return s;
}

}  // namespace

// ---- emblems ---------------------------------------------------------------------------------

void draw_emblem(Symbol& s, int f, int l, Emblem e, Point c, double r, Color k) {
  // f and l are the first and last frame the emblem shows on. Each case builds its figure from
  // multiples of r around c, with y growing downwards, so c.y - r is the top. Scaling or moving an
  // emblem therefore needs no change to its numbers, and the edge colour is derived from k to stay
  // in the same hue.
  Color edge = darker(k, 0.35);
  auto put = [&](Shape sh) {
    // The outline scales with the emblem but is held at 1 or more, which takes effect below r =
    // 12.5. At the tag's r = 14 it is 1.12.
    s.shape(f, l, stroked(std::move(sh), edge, std::max(1.0, r * 0.08)));
  };
  switch (e) {
    case Emblem::Circle:
      // The circle stops at 0.85 r, while the square's half side is 0.75 r, which puts its corners
      // at about 1.06 r. The differing factors keep the figures close in apparent size.
      put(oval({c.x - r * 0.85, c.y - r * 0.85, r * 1.7, r * 1.7}, k));
      break;
    case Emblem::Square:
      put(box({c.x - r * 0.75, c.y - r * 0.75, r * 1.5, r * 1.5}, k));
      break;
    case Emblem::Triangle:
      put(poly(regular(c, r, 3), k));
      break;
    case Emblem::Cross:
      put(emblem_shape(e, {c.x - r, c.y - r, 2 * r, 2 * r}, k));
      break;
    case Emblem::Star:
      put(poly(star_points(c, r, 0.45, 5), k));
      break;
    case Emblem::Moon:
      // Two curves share the same end points at x + 0.2 r. Halfway down, the outer one bulges to
      // about -0.89 r and the inner one to about -0.36 r, so the crescent is roughly half an r
      // thick at its middle and tapers to points.
      put(filled(path_shape({mv(c.x + r * 0.2, c.y - r),
                             cv(c.x - r * 1.25, c.y - r * 0.9, c.x - r * 1.25, c.y + r * 0.9,
                                c.x + r * 0.2, c.y + r),
                             cv(c.x - r * 0.55, c.y + r * 0.55, c.x - r * 0.55, c.y - r * 0.55,
                                c.x + r * 0.2, c.y - r),
                             cl()}),
                 k));
      break;
    case Emblem::Heart:
      // The path starts at the bottom tip, climbs the left lobe to the notch at 0.45 r above the
      // centre, then mirrors the same control points down the right side. Both curves must change
      // together to keep the heart symmetrical.
      put(filled(
          path_shape(
              {mv(c.x, c.y + r),
               cv(c.x - r * 1.4, c.y - r * 0.1, c.x - r * 0.8, c.y - r * 1.3, c.x, c.y - r * 0.45),
               cv(c.x + r * 0.8, c.y - r * 1.3, c.x + r * 1.4, c.y - r * 0.1, c.x, c.y + r), cl()}),
          k));
      break;
    case Emblem::Sun:
      put(poly(star_points(c, r, 0.7, 10), k));
      // The pale centre goes straight to the symbol instead of through put, so it has no dark
      // outline, and it comes after the rays because later shapes paint over earlier ones.
      s.shape(f, l, oval({c.x - r * 0.5, c.y - r * 0.5, r, r}, lighter(k, 0.35)));
      break;
    case Emblem::Diamond:
      put(poly({{c.x, c.y - r}, {c.x + r * 0.7, c.y}, {c.x, c.y + r}, {c.x - r * 0.7, c.y}}, k));
      break;
    case Emblem::Clover:
      // Three leaves 120 degrees apart, with -90 pointing up because y grows downwards. Their
      // centres lie about 0.78 r from each other and each leaf is r across, so they overlap and
      // leave no hole in the middle.
      for (double a : {-90.0, 30.0, 150.0}) {
        double x = c.x + r * 0.45 * std::cos(a * M_PI / 180),
               y = c.y + r * 0.45 * std::sin(a * M_PI / 180);
        put(oval({x - r * 0.5, y - r * 0.5, r, r}, k));
      }
      break;
    case Emblem::Ring:
      // This one skips put, whose edge stroke would replace the coloured one. The stroke is the
      // ring: centred on 0.8 r and 0.38 r wide, it covers about 0.61 r to 0.99 r and leaves the
      // hole see-through.
      s.shape(
          f, l,
          outline(ellipse_shape({c.x - r * 0.8, c.y - r * 0.8, r * 1.6, r * 1.6}), k, r * 0.38));
      break;
    case Emblem::Hexagon:
      put(poly(regular(c, r, 6, 0), k));
      break;
    case Emblem::Drop:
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
      // The clapper uses the edge colour and is painted after the body, overlapping its lower rim
      // at 0.6 r so that no gap shows.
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
      // The vein follows the leaf's diagonal and stops short of both tips. It repeats the
      // outline's width rule so the two lines match at any size.
      s.shape(f, l,
              line({c.x - r * 0.8, c.y + r * 0.8}, {c.x + r * 0.6, c.y - r * 0.6}, edge,
                   std::max(1.0, r * 0.08)));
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

// The name is the key: if the library already has it, that symbol is reused and e and colour are
// ignored. Callers wanting a different look must pass a different name, as emblem_tag does. The
// drawing is centred near the origin, so the tag is placed by its middle.
std::string make_emblem_tag(Library& lib, const std::string& name, Emblem e, Color colour) {
  if (lib.has(name)) return name;
  Symbol& s = lib.define(name);
  // A flat card tag: cut corners at the top, a punched hole and its string; never a button.
  std::vector<Point> tag = {{-20, -16}, {-10, -27}, {10, -27}, {20, -16}, {20, 27}, {-20, 27}};
  s.shape(1, 1, stroked(poly(tag, kPaperC), darker(colour, 0.2), 2.5));
  // The hole is a white disc painted on the card, not an opening, so the background does not show
  // through it.
  s.shape(1, 1, stroked(oval({-4, -22, 8, 8}, hex(0xffffff)), darker(colour, 0.3), 1.5));
  // The string starts at the top of the hole and ends at y = -30, three units above the card's top
  // edge at -27.
  s.shape(1, 1, line({0, -22}, {6, -30}, hex(0x8a6a44), 2));
  s.shape(1, 1, box({-17, 20, 34, 4}, colour));
  // At centre y = 3 and r = 14 the emblem spans about -11 to 17, which fits between the hole
  // ending at -14 and the colour strip starting at 20. A larger radius would run into one of them.
  draw_emblem(s, 1, 1, e, {0, 3}, 14, colour);
  return name;
}

// Builds a name from the emblem's number and the red, green and blue channels, so equal requests
// share one symbol. Colour 0xd6b05a gives the ending _214_176_90. The underscores matter: without
// them 1, 23 and 12, 3 would read the same.
std::string emblem_tag(Library& lib, Emblem e, Color c) {
  // Channels run from 0 to 1. Rounding, not truncating, keeps a channel that came from a byte on
  // that same byte despite floating-point error.
  auto h = [](double v) { return std::to_string(static_cast<int>(std::lround(v * 255))); };
  return make_emblem_tag(
      lib,
      "Kit_Tag" + std::to_string(static_cast<int>(e)) + "_" + h(c.r) + "_" + h(c.g) + "_" + h(c.b),
      e, c);
}

// ---- order-button symbols --------------------------------------------------------------------

void draw_glyph(Symbol& s, int f, int l, Glyph g, Point c, double r, Color k) {
  // Follows the same scheme as draw_emblem: f to l is the frame range, and r scales every offset
  // from c. Filled parts go through put and get a dark edge, while thin parts go through stroke
  // and are plain lines in k with none.
  Color edge = darker(k, 0.45);
  double w = std::max(1.0, r * 0.09);
  auto put = [&](Shape sh) { s.shape(f, l, stroked(std::move(sh), edge, w)); };
  auto stroke = [&](Point a, Point b, double width) { s.shape(f, l, line(a, b, k, width)); };
  const double x = c.x, y = c.y;
  switch (g) {
    case Glyph::Note:
      put(oval({x - r * 0.75, y + r * 0.35, r * 0.75, r * 0.55}, k));
      stroke({x - r * 0.05, y + r * 0.6}, {x - r * 0.05, y - r * 0.85}, r * 0.18);
      put(poly({{x - r * 0.05, y - r * 0.9},
                {x + r * 0.7, y - r * 0.5},
                {x + r * 0.7, y - r * 0.2},
                {x - r * 0.05, y - r * 0.55}},
               k));
      break;
    case Glyph::Key:
      // The bow is centred at -0.55 r with radius 0.4 r, so its right side lies at -0.15 r,
      // exactly where the shaft begins. Moving one means moving the other.
      s.shape(f, l,
              outline(ellipse_shape({x - r * 0.95, y - r * 0.4, r * 0.8, r * 0.8}), k, r * 0.22));
      stroke({x - r * 0.15, y}, {x + r * 0.95, y}, r * 0.22);
      stroke({x + r * 0.55, y}, {x + r * 0.55, y + r * 0.45}, r * 0.2);
      stroke({x + r * 0.85, y}, {x + r * 0.85, y + r * 0.35}, r * 0.2);
      break;
    case Glyph::Anchor:
      // The ring's lowest point is at y - 0.55 r, where the shank starts, so the two join without
      // a gap.
      s.shape(f, l,
              outline(ellipse_shape({x - r * 0.2, y - r * 0.95, r * 0.4, r * 0.4}), k, r * 0.14));
      stroke({x, y - r * 0.55}, {x, y + r * 0.85}, r * 0.18);
      stroke({x - r * 0.45, y - r * 0.3}, {x + r * 0.45, y - r * 0.3}, r * 0.16);
      s.shape(f, l,
              outline(path_shape({mv(x - r * 0.8, y + r * 0.2),
                                  cv(x - r * 0.7, y + r * 0.95, x + r * 0.7, y + r * 0.95,
                                     x + r * 0.8, y + r * 0.2)}),
                      k, r * 0.18));
      break;
    case Glyph::Flame:
      // Three tongues of fire over a round base, the middle one tallest.
      put(filled(
          path_shape(
              {mv(x - r * 0.7, y + r * 0.3),
               cv(x - r * 0.9, y - r * 0.2, x - r * 0.6, y - r * 0.5, x - r * 0.45, y - r * 0.6),
               cv(x - r * 0.4, y - r * 0.25, x - r * 0.25, y - r * 0.2, x - r * 0.2, y - r * 0.3),
               cv(x - r * 0.25, y - r * 0.7, x - r * 0.05, y - r * 0.9, x + r * 0.05, y - r),
               cv(x + r * 0.15, y - r * 0.6, x + r * 0.3, y - r * 0.45, x + r * 0.3, y - r * 0.25),
               cv(x + r * 0.4, y - r * 0.35, x + r * 0.5, y - r * 0.5, x + r * 0.55, y - r * 0.65),
               cv(x + r * 0.85, y - r * 0.3, x + r * 0.95, y + r * 0.1, x + r * 0.7, y + r * 0.45),
               cv(x + r * 0.5, y + r * 0.95, x - r * 0.5, y + r * 0.95, x - r * 0.7, y + r * 0.3),
               cl()}),
          k));
      // The inner flame is a paler shade of k with no edge, and must follow the outer flame to be
      // seen on top of it.
      s.shape(f, l,
              filled(path_shape(
                         {mv(x - r * 0.3, y + r * 0.5),
                          cv(x - r * 0.35, y + r * 0.1, x - r * 0.1, y - r * 0.1, x, y - r * 0.35),
                          cv(x + r * 0.15, y, x + r * 0.4, y + r * 0.15, x + r * 0.3, y + r * 0.5),
                          cv(x + r * 0.15, y + r * 0.7, x - r * 0.15, y + r * 0.7, x - r * 0.3,
                             y + r * 0.5),
                          cl()}),
                     lighter(k, 0.55)));
      break;
    case Glyph::Fish:
      put(filled(
          path_shape({mv(x - r * 0.55, y),
                      cv(x - r * 0.2, y - r * 0.65, x + r * 0.6, y - r * 0.55, x + r * 0.75, y),
                      cv(x + r * 0.6, y + r * 0.55, x - r * 0.2, y + r * 0.65, x - r * 0.55, y),
                      cl()}),
          k));
      // The tail's tip reaches 0.1 r inside the body, which starts at -0.55 r. Without that
      // overlap the two outlined shapes would only touch at a point.
      put(poly({{x - r * 0.45, y}, {x - r, y - r * 0.5}, {x - r, y + r * 0.5}}, k));
      s.shape(f, l, oval({x + r * 0.35, y - r * 0.18, r * 0.16, r * 0.16}, edge));
      break;
    case Glyph::Tree:
      put(poly({{x, y - r}, {x + r * 0.55, y - r * 0.25}, {x - r * 0.55, y - r * 0.25}}, k));
      put(poly({{x, y - r * 0.55}, {x + r * 0.75, y + r * 0.4}, {x - r * 0.75, y + r * 0.4}}, k));
      // The trunk begins at y + 0.4 r, the base of the lower branches, and takes the edge colour
      // to stand apart from the leaves.
      s.shape(f, l, box({x - r * 0.14, y + r * 0.4, r * 0.28, r * 0.55}, edge));
      break;
    case Glyph::Cup:
      put(filled(
          path_shape(
              {mv(x - r * 0.75, y - r * 0.85), ln(x + r * 0.75, y - r * 0.85),
               cv(x + r * 0.75, y + r * 0.1, x + r * 0.3, y + r * 0.2, x, y + r * 0.2),
               cv(x - r * 0.3, y + r * 0.2, x - r * 0.75, y + r * 0.1, x - r * 0.75, y - r * 0.85),
               cl()}),
          k));
      // The stem runs to 0.75 r, a little past the top of the foot at 0.72 r. The foot is drawn
      // afterwards and hides the stem's end.
      stroke({x, y + r * 0.2}, {x, y + r * 0.75}, r * 0.16);
      put(box({x - r * 0.5, y + r * 0.72, r, r * 0.2}, k));
      break;
    case Glyph::Eye:
      // The white and the pupil have fixed colours, so k tints just the iris and, through edge,
      // the outline.
      put(filled(
          path_shape({mv(x - r, y),
                      cv(x - r * 0.5, y - r * 0.75, x + r * 0.5, y - r * 0.75, x + r, y),
                      cv(x + r * 0.5, y + r * 0.75, x - r * 0.5, y + r * 0.75, x - r, y), cl()}),
          hex(0xffffff)));
      s.shape(f, l, disc({x, y}, r * 0.38, k));
      s.shape(f, l, oval({x - r * 0.14, y - r * 0.14, r * 0.28, r * 0.28}, hex(0x111111)));
      break;
    case Glyph::Wave:
      // Three lines at -0.55 r, 0 and +0.55 r. In each, the first half swells up and the second
      // half dips by the same amount, and both halves meet on the line's own height.
      for (int i = 0; i < 3; ++i) {
        double yy = y - r * 0.55 + i * r * 0.55;
        s.shape(
            f, l,
            outline(
                path_shape({mv(x - r, yy),
                            cv(x - r * 0.6, yy - r * 0.35, x - r * 0.4, yy - r * 0.35, x, yy),
                            cv(x + r * 0.4, yy + r * 0.35, x + r * 0.6, yy + r * 0.35, x + r, yy)}),
                k, r * 0.2));
      }
      break;
    case Glyph::Hourglass:
      // The waist is 0.16 r wide instead of closing to a point, which keeps the outline from
      // crossing itself.
      put(poly({{x - r * 0.65, y - r * 0.9},
                {x + r * 0.65, y - r * 0.9},
                {x + r * 0.08, y},
                {x + r * 0.65, y + r * 0.9},
                {x - r * 0.65, y + r * 0.9},
                {x - r * 0.08, y}},
               k));
      // The two end bars span 0.84 r to 1.0 r above and below the centre, so they cover the
      // glass's flat ends at 0.9 r.
      s.shape(f, l, box({x - r * 0.8, y - r * 1.0, r * 1.6, r * 0.16}, edge));
      s.shape(f, l, box({x - r * 0.8, y + r * 0.84, r * 1.6, r * 0.16}, edge));
      break;
    case Glyph::Umbrella:
      put(filled(
          path_shape({mv(x - r, y), cv(x - r, y - r * 1.1, x + r, y - r * 1.1, x + r, y),
                      cv(x + r * 0.7, y - r * 0.2, x + r * 0.35, y - r * 0.2, x, y),
                      cv(x - r * 0.35, y - r * 0.2, x - r * 0.7, y - r * 0.2, x - r, y), cl()}),
          k));
      // The handle starts 0.1 r above the point where the canopy's scallops meet, so it overlaps
      // the cloth before running down into its hook on the left.
      s.shape(f, l,
              outline(path_shape(
                          {mv(x, y - r * 0.1), ln(x, y + r * 0.7),
                           cv(x, y + r * 1.0, x - r * 0.4, y + r * 1.0, x - r * 0.4, y + r * 0.7)}),
                      edge, r * 0.14));
      break;
    case Glyph::House:
      put(poly({{x, y - r},
                {x + r * 0.95, y - r * 0.1},
                {x + r * 0.7, y - r * 0.1},
                {x + r * 0.7, y + r * 0.85},
                {x - r * 0.7, y + r * 0.85},
                {x - r * 0.7, y - r * 0.1},
                {x - r * 0.95, y - r * 0.1}},
               k));
      // The door's foot is at 0.25 r + 0.6 r = 0.85 r, level with the bottom of the walls.
      s.shape(f, l, box({x - r * 0.2, y + r * 0.25, r * 0.4, r * 0.6}, edge));
      break;
    case Glyph::Mushroom:
      put(filled(
          path_shape({mv(x - r, y + r * 0.05),
                      cv(x - r, y - r * 1.0, x + r, y - r * 1.0, x + r, y + r * 0.05), cl()}),
          k));
      // The stem keeps a fixed cream colour, as the spots keep white, so the cap alone carries k.
      // It starts at the cap's lower edge, y + 0.05 r.
      put(box({x - r * 0.28, y + r * 0.05, r * 0.56, r * 0.85}, hex(0xf3ead8), r * 0.12));
      for (Point p : {Point{x - r * 0.5, y - r * 0.35}, Point{x + r * 0.3, y - r * 0.5},
                      Point{x + r * 0.55, y - r * 0.1}})
        s.shape(f, l, oval({p.x - r * 0.12, p.y - r * 0.12, r * 0.24, r * 0.24}, hex(0xffffff)));
      break;
    case Glyph::Snowflake:
      for (int i = 0; i < 3; ++i) {
        double a = i * M_PI / 3 + M_PI / 2;
        Point d{r * std::cos(a), r * std::sin(a)};
        stroke({x - d.x, y - d.y}, {x + d.x, y + d.y}, r * 0.16);
        // Both ends of the line get a pair of barbs, starting 0.6 r from the centre. For the far
        // end, adding pi to the angle turns the barbs outwards too; without it they would fold
        // back over the centre. With a spread of 0.6 radians and a length of 0.3 r they reach
        // about 0.85 r along the arm.
        for (int sgn : {-1, 1}) {
          Point tip{x + sgn * d.x * 0.6, y + sgn * d.y * 0.6};
          double b1 = a + (sgn > 0 ? 0 : M_PI) + 0.6, b2 = a + (sgn > 0 ? 0 : M_PI) - 0.6;
          stroke(tip, {tip.x + r * 0.3 * std::cos(b1), tip.y + r * 0.3 * std::sin(b1)}, r * 0.12);
          stroke(tip, {tip.x + r * 0.3 * std::cos(b2), tip.y + r * 0.3 * std::sin(b2)}, r * 0.12);
        }
      }
      break;
    case Glyph::Arrow:
      put(poly({{x, y - r},
                {x + r * 0.85, y - r * 0.1},
                {x + r * 0.32, y - r * 0.1},
                {x + r * 0.32, y + r * 0.95},
                {x - r * 0.32, y + r * 0.95},
                {x - r * 0.32, y - r * 0.1},
                {x - r * 0.85, y - r * 0.1}},
               k));
      break;
    case Glyph::Flag:
      // The pole is centred at -0.7 r and 0.16 r wide, so its right side is at -0.62 r, where the
      // cloth is attached.
      stroke({x - r * 0.7, y - r}, {x - r * 0.7, y + r}, r * 0.16);
      put(filled(
          path_shape(
              {mv(x - r * 0.62, y - r * 0.9),
               cv(x - r * 0.1, y - r * 1.1, x + r * 0.3, y - r * 0.6, x + r * 0.9, y - r * 0.8),
               ln(x + r * 0.9, y),
               cv(x + r * 0.3, y + r * 0.2, x - r * 0.1, y - r * 0.3, x - r * 0.62, y - r * 0.1),
               cl()}),
          k));
      break;
    case Glyph::Boat:
      put(poly({{x - r, y + r * 0.35},
                {x + r, y + r * 0.35},
                {x + r * 0.65, y + r * 0.85},
                {x - r * 0.65, y + r * 0.85}},
               k));
      stroke({x, y + r * 0.35}, {x, y - r}, r * 0.1);
      // Each sail stands 0.08 r from the centre line while the mast takes up 0.05 r on each side,
      // which leaves a thin gap. The sails are paler than the hull but keep the same dark edge,
      // because put captured it from k.
      put(poly(
          {{x + r * 0.08, y - r * 0.95}, {x + r * 0.8, y + r * 0.2}, {x + r * 0.08, y + r * 0.2}},
          lighter(k, 0.6)));
      put(poly(
          {{x - r * 0.08, y - r * 0.6}, {x - r * 0.08, y + r * 0.2}, {x - r * 0.6, y + r * 0.2}},
          lighter(k, 0.4)));
      break;
    // The braces are required: ops is initialised inside the case, and C++ does not allow the jump
    // to a later case label to pass over that.
    case Glyph::Spiral: {
      // A snail-shell spiral, two turns from the middle out.
      std::vector<PathOp> ops;
      for (int i = 0; i <= 48; ++i) {
        // Steps of 15 degrees, so 48 of them make 720 degrees. The radius grows evenly from 0.08 r
        // to 0.94 r, which keeps the coils the same distance apart.
        double a = i * M_PI / 12, rr = r * 0.08 + r * 0.86 * i / 48;
        Point p{x + rr * std::cos(a), y + rr * std::sin(a)};
        // The first point has to open the path with a move; the others are joined to it by short
        // straight lines.
        ops.push_back(i ? ln(p.x, p.y) : mv(p.x, p.y));
      }
      s.shape(f, l, outline(path_shape(ops), k, r * 0.18));
      break;
    }
    case Glyph::Feather:
      put(filled(
          path_shape(
              {mv(x - r * 0.8, y + r * 0.9),
               cv(x - r * 0.7, y - r * 0.2, x, y - r * 0.9, x + r * 0.85, y - r * 0.95),
               cv(x + r * 0.7, y - r * 0.1, x + r * 0.1, y + r * 0.6, x - r * 0.8, y + r * 0.9),
               cl()}),
          k));
      s.shape(f, l, line({x - r * 0.95, y + r * 1.0}, {x + r * 0.6, y - r * 0.7}, edge, r * 0.1));
      // Barbs at a quarter, a half and three quarters of the way along the quill. At t = 0.5 the
      // start is x - 0.1 r, y + 0.075 r, which lies close to the quill line drawn just above, so
      // these numbers must follow any change to it.
      for (int i = 1; i < 4; ++i) {
        double t = i / 4.0;
        Point p{x - r * 0.8 + r * 1.4 * t, y + r * 0.85 - r * 1.55 * t};
        s.shape(f, l, line(p, {p.x + r * 0.25, p.y + r * 0.2}, lighter(k, 0.45), r * 0.07));
      }
      break;
  }
}

Glyph button_glyph(int i) {
  // The house and the feather come last: a house on a brown cap would pass for the home
  // button, a feather for the leaf emblem.
  static const Glyph g[] = {Glyph::Note,      Glyph::Anchor,   Glyph::Tree,  Glyph::Key,
                            Glyph::Fish,      Glyph::Cup,      Glyph::Flame, Glyph::Eye,
                            Glyph::Umbrella,  Glyph::Wave,     Glyph::Boat,  Glyph::Flag,
                            Glyph::Hourglass, Glyph::Mushroom, Glyph::Arrow, Glyph::Snowflake,
                            Glyph::Spiral,    Glyph::Feather,  Glyph::House};
  // The double remainder wraps in both directions, because C++ gives a negative remainder for a
  // negative i: -1 becomes kGlyphs - 1, the last usable entry. The table lists 19 glyphs, and
  // kGlyphs must not be larger than that or the read goes past its end.
  return g[((i % kGlyphs) + kGlyphs) % kGlyphs];
}

Color button_colour(int i) {
  static const uint32_t c[] = {0xc0392b, 0x2e86c1, 0x28b463, 0xd4ac0d, 0x8e44ad, 0xe67e22, 0x17a589,
                               0xd35490, 0x5d6d7e, 0x6e2c00, 0x1a5276, 0x7d8c1a, 0xa04000, 0x4a235a,
                               0x0e6655, 0xb7950b, 0x922b21, 0x515a5a, 0x2c7a7b};
  // Wraps like button_glyph, so 19 gives the first colour again and -1 the last. The 19 is the
  // table's length written out three times; adding or removing a colour means changing each of
  // them.
  return Color::hex(c[((i % 19) + 19) % 19]);
}

// The nominal size of the face, which make_symbol_button reads for its own layout. Drawing can go
// beyond it: the round button's shadow, for instance, extends 2 to the right and 6 below. Leaving
// out a default lets a compiler warn when a new style has no case.
Point button_size(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Key:
      return {60, 120};
    case ButtonStyle::Square:
      return {62, 62};
    case ButtonStyle::Stud:
      return {64, 64};
    case ButtonStyle::Round:
      break;
  }
  // Shared by Round, which breaks out of the switch, and by a value outside the enum, so each path
  // returns a size.
  return {72, 72};
}

Symbol& make_symbol_button(Library& lib, const std::string& name, Glyph g, Color c,
                           ButtonStyle style, const std::string& text) {
  // Frame 1 is the button at rest and frame 2 the button held down. Both are drawn in full by the
  // same loop, so a style's two looks stay aligned. The name is defined without first checking
  // whether it exists.
  Symbol& s = lib.define(name, 2);
  const Point sz = button_size(style);
  const double w = sz.x, h = sz.y;
  for (int f = 1; f <= 2; ++f) {
    const bool down = f == 2;
    // Pressing lowers the cap by 4 while the shadow stays put, and that change in distance is what
    // reads as depth.
    const double dy = down ? 4 : 0;
    Point centre{w / 2, h / 2 + dy};
    // Symbol radius from the shorter side: 72 gives 21.6. The Key style replaces both this and the
    // centre further down.
    double gr = std::min(w, h) * 0.3;
    switch (style) {
      case ButtonStyle::Round:
        // A brass bezel, the cap inside it.
        s.shape(f, f, oval({2, 6, w, h}, kShadow));
        s.shape(f, f,
                filled(ellipse_shape({0, 0, w, h}), Fill::linear({0, 0}, {w, h},
                                                                 {{0, lighter(kBrass, 0.35)},
                                                                  {0.5, kBrass},
                                                                  {1, darker(kBrass, 0.35)}})));
        // The cap is inset by 7 inside the bezel. The gradient's start and end repeat the cap's
        // own top and bottom, dy included, so the shading travels with the cap when it moves.
        s.shape(f, f,
                stroked(filled(ellipse_shape({7, 7 + dy, w - 14, h - 14}),
                               Fill::vertical(7 + dy, h - 7 + dy,
                                              down ? darker(c, 0.3) : lighter(c, 0.45),
                                              down ? darker(c, 0.05) : darker(c, 0.05))),
                        darker(c, 0.45), 2));
        // The gloss belongs to the raised cap; leaving it out on frame 2 makes the pressed cap
        // look turned away from the light.
        if (!down) s.shape(f, f, oval({w * 0.25, 11, w * 0.5, h * 0.18}, hex(0xffffff, 0.3)));
        break;
      case ButtonStyle::Key:
        s.shape(f, f, box({2, 5, w, h}, kShadow, 6));
        // The top edge drops by dy and the height shrinks by the same amount, so the key's bottom
        // stays at h and the key seems to tilt instead of slide.
        s.shape(f, f,
                vbox({0, dy, w, h - dy}, down ? hex(0xd8d2c4) : hex(0xfbf8f0),
                     down ? hex(0xb8b0a0) : hex(0xdcd4c4), 6, hex(0x8a8478), 2));
        s.shape(f, f, box({6, h - 14, w - 12, 6}, c.with_alpha(0.8), 3));
        // The symbol sits below the middle, at 0.58 of the height: 69.6 on a key 120 tall, plus 4
        // when pressed. Its radius follows the width, 18 for 60, leaving 12 on each side.
        centre = {w / 2, h * 0.58 + dy};
        gr = w * 0.3;
        break;
      case ButtonStyle::Square:
        s.shape(f, f, box({1, 5, w, h}, kShadow, 10));
        // At rest the face is neutral, and the button's colour fills it when pressed. This is why
        // the text colour below switches to paper for exactly that style and state.
        s.shape(f, f,
                vbox({0, dy, w, h - 2}, down ? lighter(c, 0.2) : hex(0xe9e4da),
                     down ? c : hex(0xbdb6a8), 10, hex(0x4a4540), 2));
        break;
      case ButtonStyle::Stud:
        s.shape(f, f, oval({2, 6, w, h}, kShadow));
        // Like Square, the cap is pale until pressed and then takes the button's colour, while the
        // brass rim is the same on both frames.
        s.shape(f, f,
                stroked(filled(ellipse_shape({0, dy, w, h - 2}),
                               Fill::vertical(dy, h, down ? darker(c, 0.2) : hex(0xfbf5e8),
                                              down ? c : hex(0xd8ccb4))),
                        darker(kBrass, 0.2), 4));
        break;
    }
    // A non-empty text takes the place of the symbol, so g is then unused. The text is centred by
    // its box over the whole face and ignores centre and gr; its size is 0.48 of the shorter side,
    // about 34.6 on a round button.
    if (!text.empty())
      s.text(f, f, "", text,
             text_style({0, dy, w, h - 2}, std::min(w, h) * 0.48,
                        down && style == ButtonStyle::Square ? kPaperC : hex(0x2b2b2b)));
    else
      draw_glyph(s, f, f, g, centre, gr,
                 style == ButtonStyle::Round ? (down ? hex(0xfff2a8) : hex(0xffffff)) : c);
    // Pressed: a lit rim says the tap counted.
    if (down)
      s.shape(f, f,
              outline(style == ButtonStyle::Key || style == ButtonStyle::Square
                          ? round_rect_shape({2, dy + 1, w - 4, h - dy - 4}, 6)
                          : ellipse_shape({3, 3 + dy * 0.5, w - 6, h - 6}),
                      hex(0xfff2a8), 3));
  }
  return s;
}

// ---- plates, dials, levers, lamps, glow buttons, tiles, the wheel ------------------------------

void control_plate(Symbol& s, int f, int l, Rect r, PlateStyle style, Color edge) {
  Color top, bottom;
  // Left unset here, so each plate style must assign both colours: the border, sheen and screws
  // are all worked out from them.
  switch (style) {
    case PlateStyle::Brass:
      top = lighter(kBrass, 0.3), bottom = darker(kBrass, 0.25);
      break;
    case PlateStyle::Steel:
      top = hex(0xc4ccd4), bottom = hex(0x7d8792);
      break;
    case PlateStyle::Wood:
      top = hex(0x9a6a42), bottom = hex(0x5e3a22);
      break;
    case PlateStyle::Enamel:
      top = hex(0xf6f1e6), bottom = hex(0xd8cfbc);
      break;
  }
  // An edge colour with zero alpha asks for a default, taken as a darker shade of the plate's
  // lower colour. Opacity is then set to 1 explicitly so the border is solid.
  if (edge.a <= 0) edge = darker(bottom, 0.4).with_alpha(1);
  s.shape(f, l, box({r.x + 3, r.y + 5, r.w, r.h}, Color{0, 0, 0, 0.25}, 8));
  s.shape(f, l, vbox(r, top, bottom, 8, edge, 3));
  // A thin sheen just under the top edge. Its inset of 6 on each side keeps it clear of the
  // rounded corners.
  s.shape(f, l, box({r.x + 6, r.y + 3, r.w - 12, 3}, lighter(top, 0.4).with_alpha(0.6), 2));
  // A screw in each corner.
  for (Point p : {Point{r.x + 9, r.y + 9}, Point{r.right() - 9, r.y + 9},
                  Point{r.x + 9, r.bottom() - 9}, Point{r.right() - 9, r.bottom() - 9}}) {
    s.shape(f, l, disc(p, 4, lighter(bottom, 0.35)));
    // The slot is slightly slanted and lies within the screw head's radius of 4: its half length
    // is about 2.9.
    s.shape(f, l, line({p.x - 2.5, p.y + 1.5}, {p.x + 2.5, p.y - 1.5}, darker(bottom, 0.5), 1.2));
  }
}

// These sizes repeat the literal measures used in make_digit_dial_symbol, 80 across for the knob
// and 64 by 88 for the drum. Change them together, or callers will lay out for a size that is not
// drawn.
Point dial_size(DialStyle style) {
  return style == DialStyle::Knob ? Point{80, 80} : Point{64, 88};
}

Symbol& make_digit_dial_symbol(Library& lib, const std::string& name, int digits, Color c,
                               DialStyle style) {
  // A count below 1 becomes 1, which gives the symbol at least one frame and keeps the angle step
  // below from dividing by zero.
  digits = std::max(digits, 1);
  Symbol& s = lib.define(name, digits);
  // Frame k shows the number k, except that a dial of exactly ten shows 0 on frame 10 and so reads
  // 1 to 9, then 0. A dial of six shows 1 to 6, and one of twelve shows a plain 10 on its tenth
  // frame.
  auto digit = [&](int k) { return std::to_string(digits == 10 && k == 10 ? 0 : k); };
  if (style == DialStyle::Knob) {
    const double d = 80;
    // The fixed parts span frames 1 to digits and are added once; the pointer and the digit are
    // what differ from frame to frame.
    s.shape(1, digits, oval({3, 6, d, d}, kShadow));
    s.shape(
        1, digits,
        filled(ellipse_shape({0, 0, d, d}),
               Fill::linear({0, 0}, {d, d},
                            {{0, lighter(kBrass, 0.4)}, {0.5, kBrass}, {1, darker(kBrass, 0.4)}})));
    // Grip marks every 15 degrees, from radius 36 out to the rim at 40.
    for (int i = 0; i < 24; ++i) {
      double a = i * M_PI / 12;
      s.shape(1, digits,
              line({40 + 36 * std::cos(a), 40 + 36 * std::sin(a)},
                   {40 + 40 * std::cos(a), 40 + 40 * std::sin(a)}, darker(kBrass, 0.45), 2));
    }
    s.shape(1, digits, stroked(oval({12, 12, 56, 56}, hex(0xf6eedb)), c, 3));
    for (int k = 1; k <= digits; ++k) {
      // Frame 1 points straight up and later frames go clockwise in equal steps. With ten digits
      // the step is 36 degrees, so frame 4 stands at -90 + 108 = 18 degrees.
      double a = (-90 + 360.0 * (k - 1) / digits) * M_PI / 180;
      // The tip is at radius 34 and the base at 26, so the pointer straddles the edge of the pale
      // face at radius 28 and stays clear of the digit in the middle.
      s.shape(k, k,
              poly({{40 + 34 * std::cos(a), 40 + 34 * std::sin(a)},
                    {40 + 26 * std::cos(a + 0.2), 40 + 26 * std::sin(a + 0.2)},
                    {40 + 26 * std::cos(a - 0.2), 40 + 26 * std::sin(a - 0.2)}},
                   c));
      s.text(k, k, "", digit(k), text_style({12, 12, 56, 56}, 30, kInk));
    }
    // The knob is finished here; everything below draws the drum.
    return s;
  }
  const double w = 64, h = 88;
  s.shape(1, digits, box({3, 5, w, h}, kShadow, 10));
  // A brass drum seen from the front: ridges above and below the digit window.
  s.shape(1, digits,
          filled(round_rect_shape({0, 0, w, h}, 10), Fill::linear({0, 0}, {w, 0},
                                                                  {{0, darker(kBrass, 0.35)},
                                                                   {0.35, lighter(kBrass, 0.35)},
                                                                   {0.65, kBrass},
                                                                   {1, darker(kBrass, 0.4)}})));
  // Two ridges above the window, which starts at y = 18, and two below it, which ends at y = 70.
  // Moving the window means moving these.
  for (double y : {6.0, 12.0, 76.0, 82.0})
    s.shape(1, digits, box({4, y, w - 8, 2}, darker(kBrass, 0.35).with_alpha(0.6)));
  s.shape(1, digits, stroked(vbox({8, 18, 48, 52}, hex(0xfbf5e6), hex(0xdccfb2), 6), c, 3));
  // A shade fading out over the window's top 12 units makes it look recessed. It is added before
  // the digits, so they are not dimmed by it.
  s.shape(1, digits, vbox({8, 18, 48, 12}, hex(0x000000, 0.18), hex(0x000000, 0), 6));
  for (int k = 1; k <= digits; ++k)
    s.text(k, k, "", digit(k), text_style({8, 18, 48, 52}, 38, kInk));
  return s;
}

// Frame 1 is down and frame 2 is up, the same order the lever piece on a clue card uses, so one
// number means the same position in both.
Symbol& make_lever_symbol(Library& lib, const std::string& name, Color c) {
  Symbol& s = lib.define(name, 2);
  const double w = 64, h = 104;
  for (int f = 1; f <= 2; ++f) {
    bool up = f == 2;
    s.shape(f, f, box({2, 5, w, h}, kShadow, 8));
    s.shape(f, f, vbox({0, 0, w, h}, hex(0x3a3e46), hex(0x1b1d22), 8, hex(0x8a8f96), 2));
    s.shape(f, f, box({w / 2 - 5, 18, 10, 62}, hex(0x0b0c0e), 5));
    // The lever arm and its knob: high and lit when up, low and dark when down.
    double ky = up ? 22 : 76;
    // The arm pivots at y = 49, the middle of the slot that runs from 18 to 80. The knob's two
    // heights, 22 and 76, are each 27 from it, so the arm keeps its length.
    s.shape(f, f, line({w / 2, 49}, {w / 2, ky}, hex(0xc4c9d0), 5));
    s.shape(f, f, disc({w / 2, ky}, 13, up ? c : hex(0x6b7078)));
    // The small light moves with the state, above the slot when up and at the foot of the plate
    // when down, so position and brightness both tell the two apart.
    s.shape(f, f, disc({w / 2, up ? 8.0 : 96.0}, 5, up ? hex(0xffe066) : hex(0x2a2d33)));
    s.text(f, f, "", up ? "UP" : "", text_style({0, 82, w, 20}, 16, hex(0xffe066)));
  }
  return s;
}

Symbol& make_lamp_symbol(Library& lib, const std::string& name, Color c, double d) {
  Symbol& s = lib.define(name, 2);
  for (int f = 1; f <= 2; ++f) {
    bool lit = f == 2;
    // The halo extends a quarter of d beyond the lamp on each side; for d = 40 it runs from -10 to
    // 50. The lit frame is therefore larger than the unlit one, which matters when lamps stand
    // close together. It is drawn first so it stays behind the body.
    if (lit) s.shape(f, f, oval({-d * 0.25, -d * 0.25, d * 1.5, d * 1.5}, c.with_alpha(0.3)));
    s.shape(f, f, disc({d / 2, d / 2}, d / 2, hex(0x6a6e74)));
    // The glass is inset by 0.14 d and the gradient runs over that same span, 0.14 d to 0.86 d, so
    // both ends of the shading are visible.
    s.shape(f, f,
            filled(ellipse_shape({d * 0.14, d * 0.14, d * 0.72, d * 0.72}),
                   Fill::vertical(d * 0.14, d * 0.86, lit ? lighter(c, 0.6) : darker(c, 0.55),
                                  lit ? c : darker(c, 0.75))));
    s.shape(f, f, oval({d * 0.28, d * 0.22, d * 0.24, d * 0.16}, hex(0xffffff, lit ? 0.8 : 0.2)));
  }
  return s;
}

Symbol& make_glow_button_symbol(Library& lib, const std::string& name, Glyph g, Color c) {
  Symbol& s = lib.define(name, 2);
  const double d = 72;
  for (int f = 1; f <= 2; ++f) {
    bool lit = f == 2;
    // As on the lamp, the halo appears on the lit frame alone and goes past the button's own box,
    // here by 14 on each side, from -14 to 86.
    if (lit) s.shape(f, f, oval({-14, -14, d + 28, d + 28}, c.with_alpha(0.35)));
    s.shape(f, f, oval({2, 6, d, d}, kShadow));
    s.shape(f, f, disc({d / 2, d / 2}, d / 2, hex(0x4a4e56)));
    s.shape(f, f,
            filled(ellipse_shape({8, 8, d - 16, d - 16}),
                   Fill::vertical(8, d - 8, lit ? lighter(c, 0.7) : darker(c, 0.35),
                                  lit ? lighter(c, 0.2) : darker(c, 0.6))));
    // The symbol is drawn on both frames, so the button can be recognised while dark; lighting it
    // changes the symbol from a shade of c to white.
    draw_glyph(s, f, f, g, {d / 2, d / 2}, 18, lit ? hex(0xffffff) : lighter(c, 0.2));
  }
  return s;
}

Color tile_colour(int k) {
  static const uint32_t c[] = {0xc0392b, 0x2e6fc1, 0x2f9a45, 0xe0a81c};
  // Tiles count from 1, hence k - 1. The result wraps both ways: 5 gives the first colour again
  // and 0 gives the fourth.
  return Color::hex(c[((k - 1) % 4 + 4) % 4]);
}

namespace {
// Tile k's face in `r`: its colour and a pattern of its own, so colour is never the only cue.
void tile_face(Symbol& s, int f, Rect r, int k) {
  Color c = tile_colour(k), pat = lighter(c, 0.45);
  s.shape(f, f, vbox(r, lighter(c, 0.15), darker(c, 0.15), r.w * 0.1, darker(c, 0.45), 2));
  // Line widths and dot sizes are written for a tile 72 wide and scaled by u. On the clue card's
  // 44-wide tile u is about 0.61, so a stripe 5 thick becomes about 3.
  const double u = r.w / 72;
  switch (k) {
    case 1:  // stripes
      for (int i = 0; i < 4; ++i)
        s.shape(
            f, f,
            box({r.x + r.w * 0.12, r.y + r.h * (0.18 + i * 0.18), r.w * 0.76, 5 * u}, pat, 2 * u));
      break;
    case 2:  // dots
      // A three by three grid: i % 3 is the column and i / 3 the row, with centres at 0.2, 0.46
      // and 0.72 of the side. Subtracting 5 u turns each centre into the corner that oval expects.
      for (int i = 0; i < 9; ++i)
        s.shape(f, f,
                oval({r.x + r.w * (0.2 + (i % 3) * 0.26) - 5 * u,
                      r.y + r.h * (0.2 + (i / 3) * 0.26) - 5 * u, 10 * u, 10 * u},
                     pat));
      break;
    case 3:  // checks
      // A four by four grid where cells with an even column plus row are filled, 8 of the 16. It
      // starts at 0.12 and ends at 0.12 + 4 * 0.19 = 0.88, so the margins are equal.
      for (int i = 0; i < 16; ++i)
        if ((i % 4 + i / 4) % 2 == 0)
          s.shape(f, f,
                  box({r.x + r.w * 0.12 + (i % 4) * r.w * 0.19,
                       r.y + r.h * 0.12 + (i / 4) * r.h * 0.19, r.w * 0.19, r.h * 0.19},
                      pat));
      break;
    // Takes tile 4 and also a k outside 1 to 3, so no tile is left without a pattern.
    default:  // zigzags
      for (int i = 0; i < 3; ++i) {
        std::vector<PathOp> ops;
        double y = r.y + r.h * (0.28 + i * 0.24);
        // Six slanted pieces across the tile, with even points 7 u below the line's height and odd
        // points 7 u above. The opening move uses the same +7 u as the other even points.
        for (int j = 0; j <= 6; ++j)
          ops.push_back(j ? ln(r.x + r.w * (0.12 + j * 0.127), y + (j % 2 ? -7 : 7) * u)
                          : mv(r.x + r.w * 0.12, y + 7 * u));
        Shape z = path_shape(ops);
        z.stroke = {pat, 4 * u};
        s.shape(f, f, z);
      }
      break;
  }
  // Added last so this faint gloss lies over the pattern as well as the base colour.
  s.shape(f, f,
          box({r.x + r.w * 0.08, r.y + r.h * 0.05, r.w * 0.84, r.h * 0.1}, hex(0xffffff, 0.22),
              r.w * 0.05));
}
}  // namespace

// Frame k shows tile k, the same numbering as tile_colour and the colour piece on clue cards, so
// one value selects matching tiles in both places.
Symbol& make_tile_symbol(Library& lib, const std::string& name, double size) {
  Symbol& s = lib.define(name, 4);
  for (int k = 1; k <= 4; ++k) {
    s.shape(k, k, box({2, 4, size, size}, kShadow, size * 0.1));
    tile_face(s, k, {0, 0, size, size}, k);
  }
  return s;
}

Symbol& make_wheel_symbol(Library& lib, const std::string& name, int frames, int symbols, Color c) {
  // Raising frames to at least 1 protects the rotation step's division, and symbols is held to 1
  // to 8 so the wedge angles are defined and the glyphs have room.
  frames = std::max(frames, 1);
  symbols = std::clamp(symbols, 1, 8);
  // The face is a symbol of its own, named after the wheel. If it already exists it is kept as it
  // is, whatever symbols and c are passed this time.
  const std::string face = name + "_face";
  if (!lib.has(face)) {
    Symbol& w = lib.define(face);
    const double r = 110;
    w.shape(1, 1, disc({0, 0}, r, darker(c, 0.2)));
    w.shape(1, 1, disc({0, 0}, r * 0.86, lighter(c, 0.25)));
    for (int i = 0; i < symbols; ++i) {
      // Wedges start at the top and run clockwise. With four symbols they begin at -90, 0, 90 and
      // 180 degrees.
      double a0 = -90 + 360.0 * i / symbols;
      std::vector<Point> wedge = {{0, 0}};
      // The wedge's outer side is made of eight short chords from its first angle to its last, and
      // the polygon closes through the centre. Fewer steps would make the edge visibly flat when
      // there are few wedges.
      for (int j = 0; j <= 8; ++j) {
        double a = (a0 + 360.0 / symbols * j / 8) * M_PI / 180;
        wedge.push_back({r * 0.84 * std::cos(a), r * 0.84 * std::sin(a)});
      }
      w.shape(1, 1, poly(wedge, mix(tile_colour(i + 1), lighter(c, 0.4), 0.35)));
      // Half a wedge further on is its middle: with four symbols the first glyph sits at -90 + 45
      // = -45 degrees, at radius 61.6.
      double am = (a0 + 180.0 / symbols) * M_PI / 180;
      // Tile colours repeat after four, so on a wheel of eight the first and fifth wedges look
      // alike in colour and the glyph is what tells them apart.
      draw_glyph(w, 1, 1, button_glyph(i), {r * 0.56 * std::cos(am), r * 0.56 * std::sin(am)}, 17,
                 tile_colour(i + 1));
    }
    w.shape(1, 1, disc({0, 0}, 16, kBrass));
  }
  // The pointer turns once round over the clip's frames; the face stays still.
  Symbol& s = lib.define(name, frames, true);
  // Added before the pointer so that the pointer is drawn over it, and held across the whole frame
  // range.
  s.child(1, frames, "face", face);
  for (int f = 1; f <= frames; ++f) {
    Transform t;
    // Frame 1 is upright, on the line where the first wedge begins. Dividing by frames, not frames
    // - 1, ends one step short of a full turn: with 12 frames the last is at 330 degrees, so
    // looping back to frame 1 continues evenly without repeating a position.
    t.rotation = 360.0 * (f - 1) / frames;
    s.shape(f, f, poly({{-7, 0}, {7, 0}, {0, -104}}, hex(0x1b1d22)), t);
  }
  // The cap covers the pointer's flat base, whose corners are 7 from the centre, and leaves a
  // brass rim of the hub showing around it.
  s.shape(1, frames, disc({0, 0}, 10, hex(0x1b1d22)));
  return s;
}

// ---- clue cards --------------------------------------------------------------------------------

namespace {

// Defines the card's piece symbol if needed, returns its name and writes the piece's width to w,
// which must not be null. Each case sets the width before checking the library, so the layout is
// right even when the symbol already exists. Names start with the card's name, so each card keeps
// pieces in its own colours.
std::string piece_symbol(Library& lib, const std::string& card, const ClueCard& c, double* w) {
  switch (c.piece) {
    case Piece::Digit: {
      const std::string name = card + "_digit";
      *w = 40;
      if (lib.has(name)) return name;
      Symbol& s = lib.define(name, 10);
      // Ten frames showing 1 to 9 and then 0, since 10 % 10 is 0. This is the same order as the
      // ten-digit dial, so a digit has the same frame on both.
      for (int f = 1; f <= 10; ++f) {
        s.shape(f, f,
                vbox({-20, -28, 40, 56}, lighter(c.colour, 0.8), lighter(c.colour, 0.55), 8,
                     darker(c.colour, 0.2), 2));
        s.text(f, f, "", std::to_string(f % 10),
               text_style({-20, -28, 40, 56}, 32, darker(c.colour, 0.45)));
      }
      return name;
    }
    case Piece::Glyph: {
      const std::string name = card + "_glyph";
      *w = 46;
      if (lib.has(name)) return name;
      // One frame per glyph in the card, and at least one even when the list is empty, so there is
      // something to define and draw.
      int n = std::max<int>(1, static_cast<int>(c.glyphs.size()));
      Symbol& s = lib.define(name, n);
      // Frames count from 1 and the lists from 0, hence b - 1. A missing colour or glyph is taken
      // from the shared button tables at the same index; with two glyphs and one colour, frame 2
      // uses its own glyph with button_colour(1).
      for (int b = 1; b <= n; ++b) {
        s.shape(b, b, stroked(oval({-23, -23, 46, 46}, kPaperC), hex(0xb9a98a), 2));
        Color col =
            b <= static_cast<int>(c.colours.size()) ? c.colours[b - 1] : button_colour(b - 1);
        Glyph g = b <= static_cast<int>(c.glyphs.size()) ? c.glyphs[b - 1] : button_glyph(b - 1);
        draw_glyph(s, b, b, g, {0, 0}, 15, col);
      }
      return name;
    }
    case Piece::Lever: {
      const std::string name = card + "_lever";
      *w = 34;
      if (lib.has(name)) return name;
      Symbol& s = lib.define(name, 2);
      // Smaller than make_lever_symbol and centred on the origin, but with the same frame order: 1
      // down with a grey knob, 2 up with a coloured one.
      for (int f = 1; f <= 2; ++f) {
        bool up = f == 2;
        s.shape(f, f, vbox({-17, -34, 34, 68}, hex(0x3a3e46), hex(0x1b1d22), 6));
        s.shape(f, f, box({-3, -22, 6, 44}, hex(0x0b0c0e), 3));
        s.shape(f, f, line({0, 0}, {0, up ? -20.0 : 20.0}, hex(0xc4c9d0), 4));
        s.shape(f, f, disc({0, up ? -20.0 : 20.0}, 9, up ? c.colour : hex(0x6b7078)));
      }
      return name;
    }
    case Piece::Colour: {
      const std::string name = card + "_colour";
      *w = 44;
      if (lib.has(name)) return name;
      Symbol& s = lib.define(name, 4);
      // Uses the real tiles' own drawing code, so the card's colours and patterns cannot drift
      // from theirs.
      for (int k = 1; k <= 4; ++k) tile_face(s, k, {-22, -22, 44, 44}, k);
      return name;
    }
    case Piece::Turn: {
      const std::string name = card + "_turn";
      *w = 46;
      if (lib.has(name)) return name;
      Symbol& s = lib.define(name, 2);
      for (int f = 1; f <= 2; ++f) {
        // The sign flips each angle, and so mirrors the arrow top to bottom. Since y grows
        // downwards, growing angles run clockwise: frame 1 is the clockwise arrow and frame 2 the
        // anticlockwise one.
        int dir = f == 1 ? 1 : -1;
        s.shape(f, f, stroked(oval({-23, -23, 46, 46}, kPaperC), hex(0xb9a98a), 2));
        std::vector<PathOp> ops;
        for (int i = 0; i <= 14; ++i) {
          // The arc starts at 45 degrees and covers 234 more in 14 steps, leaving a gap so it
          // reads as an arrow and not a ring.
          double t = dir * (M_PI * 0.25 + i * M_PI * 1.3 / 14);
          ops.push_back(i ? ln(14 * std::cos(t), 14 * std::sin(t))
                          : mv(14 * std::cos(t), 14 * std::sin(t)));
        }
        Shape arc = path_shape(ops);
        arc.stroke = {c.colour, 4};
        s.shape(f, f, arc);
        // The arrowhead sits at the arc's end, so 1.55 has to remain the sum of the 0.25 start and
        // the 1.3 sweep used above.
        double t = dir * (M_PI * 1.55);
        Point tip{14 * std::cos(t), 14 * std::sin(t)};
        s.shape(f, f,
                poly({{tip.x - 7, tip.y - 3 * dir},
                      {tip.x + 7, tip.y - 3 * dir},
                      {tip.x + 2 * dir, tip.y + 9 * dir}},
                     c.colour));
      }
      return name;
    }
  }
  // Each case above returns, so this is reached just for a value outside the listed pieces. The
  // width is then left as the caller set it.
  return "";
}

}  // namespace

std::string make_clue_card(Library& lib, const std::string& name, const ClueCard& c, Point* size) {
  // A starting width that stays in force if piece_symbol does not set one.
  double pw = 40;
  // Runs before the check for an existing card because the card's width depends on the piece's
  // width.
  std::string piece = piece_symbol(lib, name, c, &pw);
  const double gap = 8, n = static_cast<double>(c.values.size());
  // The emblem column takes 84, each value takes a piece plus a gap, and 8 closes the right side.
  // Three digits give 84 + 3 * 48 + 8 = 236; a card without values is 92 wide.
  const double w = 84 + n * (pw + gap) + 8, h = 96;
  // Filled in before the early return, so a caller reusing an existing card still gets its
  // measurements. Passing null skips it.
  if (size) *size = {w, h};
  if (lib.has(name)) return name;
  Symbol& s = lib.define(name);
  // The card is centred on the origin, so the positions below start from -w / 2, the left edge.
  s.shape(1, 1, box({-w / 2 + 3, -h / 2 + 5, w, h}, Color{0, 0, 0, 0.25}, 12));
  s.shape(1, 1, vbox({-w / 2, -h / 2, w, h}, kPaperC, hex(0xeee1c5), 12, c.colour, 4));
  // The divider stands 70 from the left edge, between the tag, which spans 18 to 58, and the first
  // piece at 84.
  s.shape(1, 1, box({-w / 2 + 70, -h / 2 + 10, 2, h - 20}, lighter(c.colour, 0.4)));
  // The tag is named by emblem and colour, not by card, so cards with the same pair share one tag
  // symbol.
  std::string tag = emblem_tag(lib, c.emblem, c.colour);
  place(s, 1, 1, "emblem", tag, at(-w / 2 + 38, 2));
  for (size_t i = 0; i < c.values.size(); ++i) {
    // The centre of piece i. With three digits the half width is 118, so the centres are -14, 34
    // and 82, and the last piece ends at 102, leaving 16 to the right edge.
    double cx = -w / 2 + 84 + i * (pw + gap) + pw / 2;
    // One piece symbol serves all the positions; each placement passes its own value along and is
    // named k1, k2 and so on, counting from 1.
    place(s, 1, 1, "k" + std::to_string(i + 1), piece, at(cx, 0), c.values[i]);
  }
  return name;
}

}  // namespace tov::scene_kit
