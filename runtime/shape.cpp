// SPDX-License-Identifier: MIT
#include "runtime/shape.h"

#include <cmath>

namespace tov {
namespace {

// Measures, hit-tests, builds and compares shapes in their own coordinates. Paths are first
// flattened to points, so polygons and paths share one bounding-box routine and one crossing test.
// Fill and stroke decide whether a shape can be hit, and the stroke width also widens the boxes.
bool in_polygon(const std::vector<Point>& pts, Point p) {
  bool inside = false;
  // j trails i and starts at the last point, which closes the outline. With no points, size() - 1
  // wraps round, but the loop never runs.
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const Point &a = pts[i], &b = pts[j];
    // Counts edges to the right of p; each one flips the answer. In a square from 0 to 10, the
    // point (5, 5) has only the edge x = 10 to its right, so it is inside. The first test skips
    // horizontal edges, which keeps the division from having a zero divisor.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

// Curves flattened coarsely: enough for hit testing and bounds.
std::vector<Point> flatten(const std::vector<PathOp>& ops) {
  std::vector<Point> out;
  Point cur;
  for (const auto& op : ops) {
    switch (op.op) {
      case PathOp::Op::Move:
      case PathOp::Op::Line:
        cur = op.p[0];
        out.push_back(cur);
        break;
      case PathOp::Op::Curve:
        // The start point is already in the list when an earlier op put it there, so t runs from
        // 1/8 to 1. cur must stay at the start until the loop ends, since every sample is computed
        // from it.
        for (int i = 1; i <= 8; ++i) {
          double t = i / 8.0, u = 1 - t;
          Point q{u * u * u * cur.x + 3 * u * u * t * op.p[0].x + 3 * u * t * t * op.p[1].x +
                      t * t * t * op.p[2].x,
                  u * u * u * cur.y + 3 * u * u * t * op.p[0].y + 3 * u * t * t * op.p[1].y +
                      t * t * t * op.p[2].y};
          out.push_back(q);
        }
        cur = op.p[2];
        break;
      // Adds no point, because in_polygon() joins the last point to the first itself.
      case PathOp::Op::Close:
        break;
    }
  }
  return out;
}

Rect bounds_of(const std::vector<Point>& pts) {
  if (pts.empty()) return {};
  double l = pts[0].x, t = pts[0].y, r = l, b = t;
  for (auto& p : pts)
    l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
  return {l, t, r - l, b - t};
}

}  // namespace

Rect Shape::bounds() const {
  Rect r;
  switch (kind) {
    case Kind::Rect:
    case Kind::RoundRect:
    case Kind::Ellipse:
      r = rect;
      break;
    case Kind::Polygon:
      r = bounds_of(points);
      break;
    case Kind::Path:
      r = bounds_of(flatten(path));
      break;
  }
  // Half the stroke lies outside the outline: width 4 grows the box by 2. A box with neither width
  // nor height is left ungrown.
  if (stroke.width > 0 && (r.w > 0 || r.h > 0)) r = r.grown(stroke.width / 2);
  return r;
}

Rect Shape::paint_bounds() const {
  // bounds() already includes half a stroke width, so 4.5 more makes five: for width 2, 1 + 9 =
  // 10.
  Rect r = bounds();
  // Miter joins of polygons and paths may stick out up to five stroke widths.
  if (stroke.width > 0 && (kind == Kind::Polygon || kind == Kind::Path))
    r = r.grown(4.5 * stroke.width);
  return r;
}

bool Shape::contains(Point p) const {
  if (fill.kind == Fill::Kind::None && stroke.width <= 0) return false;
  switch (kind) {
    case Kind::Rect:
    case Kind::RoundRect:
      return bounds().contains(p);
    case Kind::Ellipse: {
      double rx = rect.w / 2 + stroke.width / 2, ry = rect.h / 2 + stroke.width / 2;
      // Keeps the divisions below from having a zero radius.
      if (rx <= 0 || ry <= 0) return false;
      double dx = (p.x - (rect.x + rect.w / 2)) / rx, dy = (p.y - (rect.y + rect.h / 2)) / ry;
      // Scaled by the radii, the ellipse becomes a unit circle. With radii 10 and 5, an offset of
      // (6, 0) gives 0.36, a hit; (9, 4) gives 1.45, a miss although it lies within the box.
      return dx * dx + dy * dy <= 1.0;
    }
    case Kind::Polygon:
      return points.size() >= 3 && in_polygon(points, p);
    case Kind::Path: {
      auto pts = flatten(path);
      return pts.size() >= 3 && in_polygon(pts, p);
    }
  }
  return false;
}

// Like the other constructors, leaves fill and stroke at their defaults, so contains() is false
// until one of them is set.
Shape rect_shape(Rect r) {
  Shape s;
  s.kind = Shape::Kind::Rect;
  s.rect = r;
  return s;
}
Shape round_rect_shape(Rect r, double radius) {
  Shape s;
  s.kind = Shape::Kind::RoundRect;
  s.rect = r;
  s.radius = radius;
  return s;
}
Shape ellipse_shape(Rect r) {
  Shape s;
  s.kind = Shape::Kind::Ellipse;
  s.rect = r;
  return s;
}
Shape polygon_shape(std::vector<Point> pts) {
  Shape s;
  s.kind = Shape::Kind::Polygon;
  s.points = std::move(pts);
  return s;
}
Shape path_shape(std::vector<PathOp> ops) {
  Shape s;
  s.kind = Shape::Kind::Path;
  s.path = std::move(ops);
  return s;
}

static bool same_point(Point p, Point q) { return p.x == q.x && p.y == q.y; }

// Everything a shape's pixels depend on.
bool same_pixels(const Shape& x, const Shape& y) {
  // Comparing the list sizes here lets the loops below index both shapes by one counter. Fields
  // the kind does not use count too, so a differing radius makes two plain rectangles unequal.
  if (x.kind != y.kind || x.rect.x != y.rect.x || x.rect.y != y.rect.y || x.rect.w != y.rect.w ||
      x.rect.h != y.rect.h || x.radius != y.radius || x.points.size() != y.points.size() ||
      x.path.size() != y.path.size() || x.fill.kind != y.fill.kind ||
      x.fill.color != y.fill.color || !same_point(x.fill.from, y.fill.from) ||
      !same_point(x.fill.to, y.fill.to) || x.fill.stops.size() != y.fill.stops.size() ||
      x.stroke.color != y.stroke.color || x.stroke.width != y.stroke.width)
    return false;
  for (size_t i = 0; i < x.points.size(); ++i)
    if (!same_point(x.points[i], y.points[i])) return false;
  for (size_t i = 0; i < x.path.size(); ++i) {
    if (x.path[i].op != y.path[i].op) return false;
    for (int k = 0; k < 3; ++k)
      if (!same_point(x.path[i].p[k], y.path[i].p[k])) return false;
  }
  for (size_t i = 0; i < x.fill.stops.size(); ++i)
    if (x.fill.stops[i].offset != y.fill.stops[i].offset ||
        x.fill.stops[i].color != y.fill.stops[i].color)
      return false;
  return true;
}

}  // namespace tov
