#include "hosts/web/web_canvas.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

// The script side of each call lives in site/app.js under Module.tovCanvas.
// clang-format off
EM_JS(void, js_clear, (double r, double g, double b, double a),
      { Module.tovCanvas.clear(r, g, b, a); });
EM_JS(void, js_transform, (double a, double b, double c, double d, double e, double f),
      { Module.tovCanvas.transform(a, b, c, d, e, f); });
EM_JS(void, js_begin_path, (), { Module.tovCanvas.beginPath(); });
EM_JS(void, js_rect, (double x, double y, double w, double h),
      { Module.tovCanvas.rect(x, y, w, h); });
EM_JS(void, js_round_rect, (double x, double y, double w, double h, double r),
      { Module.tovCanvas.roundRect(x, y, w, h, r); });
EM_JS(void, js_ellipse, (double x, double y, double w, double h),
      { Module.tovCanvas.ellipse(x, y, w, h); });
EM_JS(void, js_move, (double x, double y), { Module.tovCanvas.moveTo(x, y); });
EM_JS(void, js_line, (double x, double y), { Module.tovCanvas.lineTo(x, y); });
EM_JS(void, js_curve, (double a, double b, double c, double d, double e, double f),
      { Module.tovCanvas.curveTo(a, b, c, d, e, f); });
EM_JS(void, js_close, (), { Module.tovCanvas.closePath(); });
EM_JS(void, js_fill_solid, (double r, double g, double b, double a),
      { Module.tovCanvas.fillSolid(r, g, b, a); });
EM_JS(void, js_gradient_begin, (double x0, double y0, double x1, double y1),
      { Module.tovCanvas.gradientBegin(x0, y0, x1, y1); });
EM_JS(void, js_gradient_stop, (double o, double r, double g, double b, double a),
      { Module.tovCanvas.gradientStop(o, r, g, b, a); });
EM_JS(void, js_fill_gradient, (double alpha), { Module.tovCanvas.fillGradient(alpha); });
EM_JS(void, js_stroke, (double r, double g, double b, double a, double width),
      { Module.tovCanvas.stroke(r, g, b, a, width); });
EM_JS(void, js_text,
      (const char* text, double x, double y, double w, double h, double size, int bold, int align,
       double r, double g, double b, double a),
      { Module.tovCanvas.text(UTF8ToString(text), x, y, w, h, size, bold, align, r, g, b, a); });
EM_JS(void, js_layer_begin, (double x, double y, double w, double h),
      { Module.tovCanvas.layerBegin(x, y, w, h); });
EM_JS(void, js_layer_glow,
      (double r, double g, double b, double a, double bx, double by, double strength, int quality,
       int inner),
      { Module.tovCanvas.layerGlow(r, g, b, a, bx, by, strength, quality, inner); });
EM_JS(void, js_layer_end, (double alpha), { Module.tovCanvas.layerEnd(alpha); });
EM_JS(void, js_margins, (double x, double y, double w, double h),
      { Module.tovCanvas.margins(x, y, w, h); });
// clang-format on

namespace tov {
namespace {
double clamp01(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; }
bool finite(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}
}  // namespace

void WebCanvas::clear(Color c) { js_clear(c.r, c.g, c.b, c.a); }

void WebCanvas::fill_margins(const Rect& inner) {
  if (finite(inner) && !inner.empty()) js_margins(inner.x, inner.y, inner.w, inner.h);
}

void WebCanvas::push(const Matrix& m) { stack_.push_back(stack_.back() * m); }

void WebCanvas::pop() {
  if (stack_.size() > 1) stack_.pop_back();
}

void WebCanvas::set_transform() {
  Matrix m = Matrix::translate(-layer_origin_.back().x, -layer_origin_.back().y) * stack_.back();
  js_transform(m.a, m.b, m.c, m.d, m.tx, m.ty);
}

void WebCanvas::draw_shape(const Shape& s, double alpha) {
  alpha = clamp01(alpha);
  if (alpha <= 0) return;
  bool fill = s.fill.kind != Fill::Kind::None, stroke = s.stroke.width > 0;
  if (!fill && !stroke) return;
  set_transform();
  js_begin_path();
  switch (s.kind) {
    case Shape::Kind::Rect:
      if (!finite(s.rect)) return;
      js_rect(s.rect.x, s.rect.y, s.rect.w, s.rect.h);
      break;
    case Shape::Kind::RoundRect:
      if (!finite(s.rect)) return;
      js_round_rect(s.rect.x, s.rect.y, s.rect.w, s.rect.h,
                    std::clamp(s.radius, 0.0, std::min(s.rect.w, s.rect.h) / 2));
      break;
    case Shape::Kind::Ellipse:
      if (!finite(s.rect) || s.rect.w <= 0 || s.rect.h <= 0) return;
      js_ellipse(s.rect.x, s.rect.y, s.rect.w, s.rect.h);
      break;
    case Shape::Kind::Polygon:
      if (s.points.size() < 2) return;
      js_move(s.points[0].x, s.points[0].y);
      for (size_t i = 1; i < s.points.size(); ++i) js_line(s.points[i].x, s.points[i].y);
      js_close();
      break;
    case Shape::Kind::Path:
      for (const auto& op : s.path) {
        switch (op.op) {
          case PathOp::Op::Move:
            js_move(op.p[0].x, op.p[0].y);
            break;
          case PathOp::Op::Line:
            js_line(op.p[0].x, op.p[0].y);
            break;
          case PathOp::Op::Curve:
            js_curve(op.p[0].x, op.p[0].y, op.p[1].x, op.p[1].y, op.p[2].x, op.p[2].y);
            break;
          case PathOp::Op::Close:
            js_close();
            break;
        }
      }
      break;
  }
  if (s.fill.kind == Fill::Kind::Solid) {
    const Color& c = s.fill.color;
    js_fill_solid(clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a) * alpha);
  } else if (s.fill.kind == Fill::Kind::Linear) {
    js_gradient_begin(s.fill.from.x, s.fill.from.y, s.fill.to.x, s.fill.to.y);
    for (const auto& st : s.fill.stops)
      js_gradient_stop(clamp01(st.offset), clamp01(st.color.r), clamp01(st.color.g),
                       clamp01(st.color.b), clamp01(st.color.a));
    js_fill_gradient(alpha);
  }
  if (stroke) {
    const Color& c = s.stroke.color;
    js_stroke(clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a) * alpha,
              std::min(s.stroke.width, 1e4));
  }
}

void WebCanvas::draw_text(const TextStyle& st, const std::string& text, double alpha) {
  alpha = clamp01(alpha);
  if (text.empty() || alpha <= 0 || !std::isfinite(st.size) || st.size <= 0 || !finite(st.box))
    return;
  set_transform();
  js_text(text.c_str(), st.box.x, st.box.y, st.box.w, st.box.h, std::min(st.size, 1000.0),
          st.bold ? 1 : 0, static_cast<int>(st.align), clamp01(st.color.r), clamp01(st.color.g),
          clamp01(st.color.b), clamp01(st.color.a) * alpha);
}

void WebCanvas::begin_layer(const Rect& bounds, const std::vector<Glow>& glows, double alpha) {
  // The layer's pixel rectangle: its bounds through the current matrix, grown by the glows'
  // reach, clipped to the output.
  Rect px = stack_.back().apply(bounds);
  double grow = 0;
  for (const auto& g : glows) grow = std::max(grow, std::max(g.blur_x, g.blur_y) * 2);
  px = {px.x - grow, px.y - grow, px.w + 2 * grow, px.h + 2 * grow};
  double l = std::max(0.0, std::floor(px.x)), t = std::max(0.0, std::floor(px.y));
  double r = std::min<double>(w_, std::ceil(px.right())),
         b = std::min<double>(h_, std::ceil(px.bottom()));
  if (!finite(px) || r <= l || b <= t) l = t = 0, r = b = 1;
  js_layer_begin(l, t, r - l, b - t);
  for (const auto& g : glows)
    js_layer_glow(clamp01(g.color.r), clamp01(g.color.g), clamp01(g.color.b), clamp01(g.alpha),
                  std::clamp(g.blur_x, 0.0, 255.0), std::clamp(g.blur_y, 0.0, 255.0),
                  std::clamp(g.strength, 0.0, 255.0), std::clamp(g.quality, 1, 3), g.inner ? 1 : 0);
  layer_alpha_.push_back(clamp01(alpha));
  layer_origin_.push_back({l, t});
}

void WebCanvas::end_layer() {
  if (layer_origin_.size() <= 1) return;
  layer_origin_.pop_back();
  double a = layer_alpha_.back();
  layer_alpha_.pop_back();
  js_layer_end(a);
}

}  // namespace tov
