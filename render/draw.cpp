// SPDX-License-Identifier: MIT
// The display-tree walk shared by every backend: visibility, alpha, transforms, glow layers and
// cheap culling of leaves that fall outside the output.
#include "render/draw.h"

#include <algorithm>
#include <cmath>

namespace tov {
namespace {

// Deeper trees are art or code gone wrong; drawing stops there instead of exhausting the stack.
constexpr int kMaxDepth = 256;

bool finite(const Matrix& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty);
}

// Most nodes are not rotated: skip the sine and cosine for them.
Matrix local_matrix(const Node& n) {
  if (n.rotation() == 0) return {n.scale_x(), 0, 0, n.scale_y(), n.x(), n.y()};
  return n.local_matrix();
}

class Walker {
 public:
  Walker(Canvas& canvas, StageScale scale) : canvas_(canvas) {
    stage_ = stage_to_output(canvas.width(), canvas.height(), scale);
    sx_ = stage_.a;
    sy_ = stage_.d;
    cull_ = stage_rect(canvas.width(), canvas.height(), scale);
  }

  void draw_top(const Clip& top) {
    Matrix stage = stage_;
    canvas_.push(stage);
    draw(top, stage, 1.0, 0);
    canvas_.pop();
  }

 private:
  // `parent` is the matrix of the parent's coordinates to output pixels.
  void draw(const Node& n, const Matrix& parent, double alpha, int depth) {
    if (!n.visible() || depth > kMaxDepth) return;
    double a = alpha * n.alpha();
    if (!(a > 0)) return;  // also skips NaN
    Matrix local = local_matrix(n);
    Matrix m = parent * local;
    if (!finite(m) || std::fabs(m.a * m.d - m.b * m.c) < 1e-12) return;
    a = std::min(a, 1.0);
    canvas_.push(local);
    if (!n.filters().empty()) {
      draw_layer(n, m, a, depth);
    } else {
      draw_content(n, m, a, depth);
    }
    canvas_.pop();
  }

  void draw_content(const Node& n, const Matrix& m, double a, int depth) {
    switch (n.kind()) {
      case NodeKind::Shape: {
        const Shape& s = static_cast<const ShapeNode&>(n).shape();
        // Path bounds flatten the curves; cairo clips those cheaply enough by itself.
        if (s.kind != Shape::Kind::Path && !m.apply(s.bounds()).intersects(cull_)) return;
        canvas_.draw_shape(s, a);
        break;
      }
      case NodeKind::Text: {
        const auto& t = static_cast<const TextNode&>(n);
        if (t.text().empty() || !m.apply(t.style().box).intersects(cull_)) return;
        canvas_.draw_text(t.style(), t.text(), a);
        break;
      }
      case NodeKind::Clip:
        for (const NodePtr& c : static_cast<const Clip&>(n).children()) draw(*c, m, a, depth + 1);
        break;
    }
  }

  void draw_layer(const Node& n, const Matrix& m, double a, int depth) {
    Rect bounds = n.local_bounds();
    if (bounds.empty()) return;
    // Glows are given in stage units; the canvas wants output pixels.
    std::vector<Glow> glows = n.filters();
    double mx = 0, my = 0;
    for (Glow& g : glows) {
      g.blur_x *= sx_;
      g.blur_y *= sy_;
      if (!g.inner) {
        mx = std::max(mx, g.blur_x * std::max(1, g.quality));
        my = std::max(my, g.blur_y * std::max(1, g.quality));
      }
    }
    // A leaf just outside the output may still glow into it.
    Rect outer = cull_;
    Rect wide{cull_.x - mx, cull_.y - my, cull_.w + 2 * mx, cull_.h + 2 * my};
    if (!m.apply(bounds).intersects(wide)) return;
    cull_ = wide;
    canvas_.begin_layer(bounds, glows, a);
    draw_content(n, m, 1.0, depth);
    canvas_.end_layer();
    cull_ = outer;
  }

  Canvas& canvas_;
  Matrix stage_;
  double sx_ = 1, sy_ = 1;
  Rect cull_;
};

}  // namespace

Rect stage_rect(double width, double height, StageScale scale) {
  if (scale == StageScale::Stretch || !(width > 0) || !(height > 0)) return {0, 0, width, height};
  double s = std::min(width / Runtime::kStageWidth, height / Runtime::kStageHeight);
  double w = Runtime::kStageWidth * s, h = Runtime::kStageHeight * s;
  // The side that fills the output does so exactly; the other is centred on a whole pixel, so
  // retained pixels stay aligned.
  if (w > width - 0.5) w = width;
  if (h > height - 0.5) h = height;
  return {std::round((width - w) / 2), std::round((height - h) / 2), w, h};
}

Matrix stage_to_output(int width, int height, StageScale scale) {
  Rect r = stage_rect(width, height, scale);
  return {r.w / Runtime::kStageWidth, 0, 0, r.h / Runtime::kStageHeight, r.x, r.y};
}

Point output_to_stage(Point p, double width, double height, StageScale scale) {
  Rect r = stage_rect(width, height, scale);
  if (!(r.w > 0) || !(r.h > 0)) return {0, 0};
  return {(p.x - r.x) * Runtime::kStageWidth / r.w, (p.y - r.y) * Runtime::kStageHeight / r.h};
}

void draw_stage(Runtime& rt, Canvas& canvas, Color background, StageScale scale) {
  canvas.clear(background);
  if (canvas.width() <= 0 || canvas.height() <= 0) return canvas.finish();
  Walker walker(canvas, scale);
  if (rt.root()) walker.draw_top(*rt.root());
  if (rt.overlay()) walker.draw_top(*rt.overlay());
  canvas.finish();
  Rect r = stage_rect(canvas.width(), canvas.height(), scale);
  if (r.x > 0 || r.y > 0 || r.w < canvas.width() || r.h < canvas.height()) canvas.fill_margins(r);
}

}  // namespace tov
