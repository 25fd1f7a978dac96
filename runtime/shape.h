// SPDX-License-Identifier: MIT
// What a leaf of the display tree draws: vector shapes with fills and strokes, text styles,
// and glow filters. Plain data: the art builds it, the renderers read it.
#pragma once
#include <string>
#include <vector>

#include "runtime/geometry.h"

namespace tov {

struct GradientStop {
  double offset = 0;  // 0..1
  Color color;
};

struct Fill {
  enum class Kind { None, Solid, Linear };
  Kind kind = Kind::None;
  Color color;
  Point from, to;  // linear gradient axis, in the shape's own coordinates
  std::vector<GradientStop> stops;

  static Fill none() { return {}; }
  static Fill solid(Color c) { return {Kind::Solid, c, {}, {}, {}}; }
  static Fill linear(Point from, Point to, std::vector<GradientStop> stops) {
    return {Kind::Linear, {}, from, to, std::move(stops)};
  }
  // Vertical gradient from top colour to bottom colour over [y0, y1].
  static Fill vertical(double y0, double y1, Color top, Color bottom) {
    return linear({0, y0}, {0, y1}, {{0, top}, {1, bottom}});
  }
};

struct Stroke {
  Color color;
  double width = 0;  // 0 = no stroke
};

struct PathOp {
  enum class Op { Move, Line, Curve, Close };
  Op op = Op::Move;
  Point p[3];  // Move/Line: p[0]; Curve: control 1, control 2, end
};

struct Shape {
  enum class Kind { Rect, RoundRect, Ellipse, Polygon, Path };
  Kind kind = Kind::Rect;
  Rect rect;                  // Rect, RoundRect, Ellipse (bounding box)
  double radius = 0;          // RoundRect corner radius
  std::vector<Point> points;  // Polygon
  std::vector<PathOp> path;   // Path
  Fill fill;
  Stroke stroke;

  Rect bounds() const;               // in the shape's own coordinates, stroke included
  Rect paint_bounds() const;         // bounds() and the reach of a polygon's or path's mitred joins
  bool contains(Point local) const;  // by the shape's visible area (fill or stroke)
};

// Whether two shapes draw the same pixels: everything a renderer that keeps pixels between
// frames compares before it draws a shape again.
bool same_pixels(const Shape& x, const Shape& y);

// Shape constructors, short and chainable: rect(...).filled(c).stroked(c, w)
Shape rect_shape(Rect r);
Shape round_rect_shape(Rect r, double radius);
Shape ellipse_shape(Rect r);
Shape polygon_shape(std::vector<Point> pts);
Shape path_shape(std::vector<PathOp> ops);
inline Shape filled(Shape s, Fill f) {
  s.fill = std::move(f);
  return s;
}
inline Shape filled(Shape s, Color c) {
  s.fill = Fill::solid(c);
  return s;
}
inline Shape stroked(Shape s, Color c, double width) {
  s.stroke = {c, width};
  return s;
}

enum class Align { Left, Centre, Right };

struct TextStyle {
  Rect box{0, 0, 200, 24};  // text is laid out inside this box, in the field's own coordinates
  double size = 16;
  Color color{0, 0, 0, 1};
  Align align = Align::Left;
  bool bold = false;
};

struct Glow {
  Color color = Color::hex(0xff0000);
  double alpha = 1;
  double blur_x = 6, blur_y = 6;
  double strength = 2;
  int quality = 1;
  bool inner = false;
  bool operator==(const Glow&) const = default;
};

}  // namespace tov
