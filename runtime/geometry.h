// SPDX-License-Identifier: MIT
// Plain geometry for the display tree: points, rectangles, 2D affine matrices, colours.
// Everything is in stage units (800 x 480 stage) unless a function says otherwise.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tov {

// The room area: the stage (800 x 480) left of the inventory bar, where the walls and the
// close-ups show.
constexpr double kRoomAreaW = 700, kRoomAreaH = 480;

struct Point {
  double x = 0, y = 0;
};

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return !(w > 0 && h > 0); }
  double right() const { return x + w; }
  double bottom() const { return y + h; }
  Point centre() const { return {x + w / 2, y + h / 2}; }
  bool contains(Point p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  bool intersects(const Rect& o) const {
    return !empty() && !o.empty() && x <= o.right() && o.x <= right() && y <= o.bottom() &&
           o.y <= bottom();
  }
  // Out by `by` on every side.
  Rect grown(double by) const { return {x - by, y - by, w + 2 * by, h + 2 * by}; }
  Rect united(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }
};

// | a c tx |
// | b d ty |
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  // Translation, then rotation (degrees, clockwise on screen), then scale: the usual
  // placement transform of a child in its parent.
  static Matrix placement(double x, double y, double sx, double sy, double rotation_deg) {
    double r = rotation_deg * M_PI / 180.0, cs = std::cos(r), sn = std::sin(r);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this * o: apply o first, then this.
  Matrix operator*(const Matrix& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Matrix inverted() const {
    double det = a * d - b * c;
    if (std::fabs(det) < 1e-12) return {0, 0, 0, 0, 0, 0};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  Rect apply(const Rect& r) const {
    if (r.empty()) return {};
    Point p[4] = {apply(Point{r.x, r.y}), apply(Point{r.right(), r.y}),
                  apply(Point{r.x, r.bottom()}), apply(Point{r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (auto& q : p) {
      l = std::min(l, q.x), t = std::min(t, q.y), rr = std::max(rr, q.x), bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
  }
};

struct Color {
  double r = 0, g = 0, b = 0, a = 1;
  static Color hex(uint32_t rgb, double alpha = 1) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
  }
  Color with_alpha(double alpha) const { return {r, g, b, alpha}; }
  bool operator==(const Color&) const = default;
};

}  // namespace tov
