// SPDX-License-Identifier: MIT
// The shared drawing helpers (see art_kit.h).
#include "kit/art_kit.h"

#include <algorithm>
#include <cmath>

#include "runtime/runtime.h"

namespace tov::kit {

// At k of 1 or more each channel moves towards white by k - 1 of the room left; below 1 it is
// scaled down. A channel of 0.5 gives 0.65 at k = 1.3 and 0.3 at k = 0.6. From k = 2 on the result
// is pure white, held there by the clamp.
Color shade(Color c, double k) {
  auto f = [k](double v) { return std::clamp(k >= 1 ? v + (1 - v) * (k - 1) : v * k, 0.0, 1.0); };
  return {f(c.r), f(c.g), f(c.b), c.a};
}

// t is not clamped, so a value outside 0..1 runs past the two colours.
Color mix(Color a, Color b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
// The white end takes c's own alpha, so the mix leaves transparency as it was; darker does the
// same with black.
Color lighter(Color c, double t) { return mix(c, Color{1, 1, 1, c.a}, t); }
Color darker(Color c, double t) { return mix(c, Color{0, 0, 0, c.a}, t); }

namespace {
// Undoes the sRGB curve on each channel before weighting them, so the channels must lie in 0..1.
// Alpha plays no part.
double luminance(Color c) {
  auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
}  // namespace

// The order of the arguments does not matter. The 0.05 keeps the divisor above zero: white on
// black gives 1.05 / 0.05 = 21.
double contrast(Color a, Color b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Returns base unchanged when it already reads well enough; otherwise it steps away from the ink
// until the worst spot passes.
Color legible_under(Color base, Color ink, double ratio) {
  const bool light_ink = luminance(ink) > 0.4;
  Color c = base;
  // A button face runs from lighter(base, 0.16) under a faint white sheen at its top to
  // darker(base, 0.18) at its foot: light ink must read on the top, dark ink on the foot.
  auto worst = [&](Color f) {
    // The two mixes towards white compound: 1 - 0.84 * 0.90 is about 24% of the way.
    return contrast(light_ink ? lighter(lighter(f, 0.16), 0.10) : darker(f, 0.18), ink);
  };
  // Each step goes 6% of the remaining way to black or white. The limit of 40 ends the search for
  // a ratio that cannot be reached, and the last colour tried is then returned, so a caller with
  // an unusual ratio should check it with contrast.
  for (int i = 0; i < 40 && worst(c) < ratio; ++i)
    c = light_ink ? darker(c, 0.06) : lighter(c, 0.06);
  return c;
}

Shape box(Rect r, Color c, double radius) {
  return filled(radius > 0 ? round_rect_shape(r, radius) : rect_shape(r), c);
}

// The gradient runs between the box's own top and bottom edges, so it moves with the box. With w
// at 0 the stroke is left at its default and edge is ignored.
Shape vbox(Rect r, Color top, Color bottom, double radius, Color edge, double w) {
  Shape s = radius > 0 ? round_rect_shape(r, radius) : rect_shape(r);
  s.fill = Fill::vertical(r.y, r.bottom(), top, bottom);
  if (w > 0) s.stroke = {edge, w};
  return s;
}

Shape hbox(Rect r, Color left, Color right, double radius) {
  Shape s = radius > 0 ? round_rect_shape(r, radius) : rect_shape(r);
  // Both gradient points share y = 0, which keeps the blend purely horizontal whatever the height
  // of the box.
  s.fill = Fill::linear({r.x, 0}, {r.right(), 0}, {{0, left}, {1, right}});
  return s;
}

Shape oval(Rect r, Color c) { return filled(ellipse_shape(r), c); }

Shape disc(Point c, double r, Color col) {
  Shape s = ellipse_shape({c.x - r, c.y - r, 2 * r, 2 * r});
  s.fill = Fill::vertical(c.y - r, c.y + r, shade(col, 1.3), col);
  s.stroke = {shade(col, 0.6), std::max(1.0, r * 0.08)};
  return s;
}

Shape poly(std::vector<Point> pts, Color c) { return filled(polygon_shape(std::move(pts)), c); }

Shape line(Point a, Point b, Color c, double w) {
  Shape s = path_shape({{PathOp::Op::Move, {a}}, {PathOp::Op::Line, {b}}});
  s.stroke = {c, w};
  return s;
}

// Points alternate between radius r and r * inner, so inner is a fraction and not a length. Five
// tips give ten points 36 degrees apart. y grows downwards, so a turn of -90 puts the first tip at
// the top.
std::vector<Point> star_points(Point c, double r, double inner, int tips, double turn) {
  std::vector<Point> pts;
  for (int i = 0; i < tips * 2; ++i) {
    double a = (turn + i * 180.0 / tips) * M_PI / 180, rr = i % 2 ? r * inner : r;
    pts.push_back({c.x + rr * std::cos(a), c.y + rr * std::sin(a)});
  }
  return pts;
}

// Six sides give corners 60 degrees apart, the first one at angle turn.
std::vector<Point> regular(Point c, double r, int sides, double turn) {
  std::vector<Point> pts;
  for (int i = 0; i < sides; ++i) {
    double a = (turn + i * 360.0 / sides) * M_PI / 180;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

PathOp mv(double x, double y) { return {PathOp::Op::Move, {{x, y}}}; }
PathOp ln(double x, double y) { return {PathOp::Op::Line, {{x, y}}}; }
// The two control points go first and the end point last.
PathOp cv(double x1, double y1, double x2, double y2, double x, double y) {
  return {PathOp::Op::Curve, {{x1, y1}, {x2, y2}, {x, y}}};
}
PathOp cl() { return {PathOp::Op::Close, {}}; }

// Sets position and scale only; a caller that wants rotation or alpha sets it on the result.
Transform at(double x, double y, double scale) {
  Transform t;
  t.x = x, t.y = y, t.scale_x = t.scale_y = scale;
  return t;
}

TextStyle text_style(Rect box, double size, Color c, Align a, bool bold) {
  TextStyle s;
  s.box = box;
  s.size = std::max(size, kMinText);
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

// Builds the same shape as vbox, but takes the radius before the colours; mind the order when
// swapping one for the other.
Shape gradient_box(Rect r, double radius, Color top, Color bottom, Color edge, double edge_width) {
  Shape s = radius > 0 ? round_rect_shape(r, radius) : rect_shape(r);
  s.fill = Fill::vertical(r.y, r.bottom(), top, bottom);
  if (edge_width > 0) s.stroke = {edge, edge_width};
  return s;
}

void backdrop(Symbol& s, int first, int last, Color top, Color bottom) {
  s.shape(first, last,
          gradient_box({0, 0, Runtime::kStageWidth, Runtime::kStageHeight}, 0, top, bottom));
}

void veil(Symbol& s, int first, int last, double alpha) {
  s.shape(first, last,
          filled(rect_shape({0, 0, Runtime::kStageWidth, Runtime::kStageHeight}),
                 Color::hex(0x0b0f16, alpha)));
}

void panel(Symbol& s, int first, int last, Rect box, Color top, Color bottom, double radius) {
  // The shadow goes in before the body so that the body covers all but its offset edge. It reaches
  // 3 units right of the box and 6 below it, so leave that room in a layout.
  s.shape(first, last,
          filled(round_rect_shape({box.x + 3, box.y + 6, box.w, box.h}, radius),
                 Color::hex(0x000000, 0.25)));
  s.shape(first, last, gradient_box(box, radius, top, bottom, shade(bottom, 0.7), 2));
}

// Applies the same size floor as text_style, but bold is off by default here and on there.
void label(Symbol& s, int first, int last, const std::string& text, Rect box, double size,
           Color color, Align align, bool bold, const std::string& name) {
  TextStyle st;
  st.box = box;
  st.size = std::max(size, kMinText);
  st.color = color;
  st.align = align;
  st.bold = bold;
  s.text(first, last, name, text, st);
}

Symbol& button(Library& lib, const std::string& symbol, const std::string& text, Point size,
               Color base, Color text_color, double text_size) {
  // A size of 40 x 30 becomes 56 x 60, so the symbol can be larger than asked; place neighbours by
  // the raised size.
  double w = std::max(size.x, kMinTapW), h = std::max(size.y, kMinTapH);
  // h is at least 60 by now, so the cap decides and the radius is 14.
  double r = std::min(h / 2, 14.0);
  Symbol& s = lib.define(symbol, 1);
  // A darker copy 4 units lower shows as a lip under the face, so the art is h + 4 high.
  s.shape(1, 1, filled(round_rect_shape({0, 4, w, h}, r), shade(base, 0.55)));
  s.shape(1, 1, gradient_box({0, 0, w, h}, r, shade(base, 1.25), base, shade(base, 0.7), 1.5));
  s.shape(1, 1,
          filled(round_rect_shape({6, 3, w - 12, h * 0.4}, r * 0.8), Color::hex(0xffffff, 0.18)));
  // Empty text adds no field, which leaves the face free for an icon.
  if (!text.empty())
    label(s, 1, 1, text, {4, 0, w - 8, h}, text_size, text_color, Align::Centre, true);
  return s;
}

Symbol& round_button(Library& lib, const std::string& symbol, const std::string& glyph,
                     double diameter, Color base, Color glyph_color) {
  double d = std::max(diameter, kMinTapH);
  Symbol& s = lib.define(symbol, 1);
  s.shape(1, 1, filled(ellipse_shape({0, 3, d, d}), shade(base, 0.55)));
  // This local hides the disc() helper for the rest of the function.
  Shape disc = ellipse_shape({0, 0, d, d});
  disc.fill = Fill::vertical(0, d, shade(base, 1.3), base);
  disc.stroke = {shade(base, 0.7), 1.5};
  s.shape(1, 1, disc);
  // The glyph is half the diameter, so at least 30 units, well over kMinText.
  label(s, 1, 1, glyph, {0, 0, d, d}, d * 0.5, glyph_color, Align::Centre, true);
  return s;
}

}  // namespace tov::kit
