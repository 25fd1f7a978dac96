// SPDX-License-Identifier: MIT
#include "hosts/web/web_canvas.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>

// The script side of each call lives in site/app.js under Module.tovCanvas.
// clang-format off
EM_JS(void, js_frame_rect, (double x, double y, double w, double h),
      { Module.tovCanvas.frameRect(x, y, w, h); });
EM_JS(void, js_frame_begin, (double r, double g, double b, double a),
      { Module.tovCanvas.frameBegin(r, g, b, a); });
EM_JS(void, js_frame_end, (), { Module.tovCanvas.frameEnd(); });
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
EM_JS(void, js_text_bounds,
      (const char* text, double x, double y, double w, double h, double size, int bold, int align,
       double* out),
      {
        const r = Module.tovCanvas.textBounds(UTF8ToString(text), x, y, w, h, size, bold, align);
        for (let i = 0; i < 4; i++) HEAPF64[(out >> 3) + i] = r[i];
      });
EM_JS(void, js_layer_begin, (double x, double y, double w, double h, double key),
      { Module.tovCanvas.layerBegin(x, y, w, h, key); });
EM_JS(int, js_layer_cached, (double key, double x, double y),
      { return Module.tovCanvas.layerCached(key, x, y) ? 1 : 0; });
EM_JS(int, js_layer_known, (double key), { return Module.tovCanvas.layerKnown(key) ? 1 : 0; });
EM_JS(void, js_layer_glow,
      (double r, double g, double b, double a, double bx, double by, double strength, int quality,
       int inner),
      { Module.tovCanvas.layerGlow(r, g, b, a, bx, by, strength, quality, inner); });
EM_JS(void, js_layer_end, (double alpha), { Module.tovCanvas.layerEnd(alpha); });
EM_JS(void, js_base_begin,
      (double x, double y, double w, double h, double r, double g, double b, double a),
      { Module.tovCanvas.baseBegin(x, y, w, h, r, g, b, a); });
EM_JS(void, js_base_end, (), { Module.tovCanvas.baseEnd(); });
EM_JS(void, js_base_draw, (), { Module.tovCanvas.baseDraw(); });
EM_JS(void, js_clip_rect, (double x, double y, double w, double h),
      { Module.tovCanvas.clipRect(x, y, w, h); });
EM_JS(void, js_clip_begin, (), { Module.tovCanvas.clipBegin(); });
EM_JS(void, js_clip_end, (), { Module.tovCanvas.clipEnd(); });
EM_JS(void, js_margins, (double x, double y, double w, double h),
      { Module.tovCanvas.margins(x, y, w, h); });
// clang-format on

namespace tov {
namespace {

// Antialiasing reaches a pixel past a shape's bounds; rounding another.
constexpr double kPad = 2;
// Beyond this share of the canvas, one whole redraw is cheaper than many clipped ones.
constexpr double kFullShare = 0.6;
constexpr size_t kMaxRects = 24;
// Contents unseen for this many frames are forgotten.
constexpr uint64_t kForgetFrames = 120;
// A base is worth its copy only over this many units; it reaches this far around the changes
// (a share of their extent), so that the next few frames' changes fall inside it.
constexpr size_t kBaseUnits = 4;
constexpr double kBaseReach = 0.05;
// A base that served fewer frames than this was not worth its copy (what moves there moves too
// far, as a dragged item does): the next waits kBaseRest frames, twice as long after each such.
constexpr int kBaseMinUses = 3;
constexpr uint64_t kBaseRest = 8;

// Infinity and NaN become 0, so a broken alpha makes a thing vanish instead of reaching the
// script. std::clamp alone would pass NaN through.
double clamp01(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; }
bool finite(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

uint64_t mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h * 0xff51afd7ed558ccdull;
}
uint64_t mix(uint64_t h, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return mix(h, bits);
}
uint64_t mix(uint64_t h, const Matrix& m) {
  for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) h = mix(h, v);
  return h;
}
// A matrix to 1/65536 of a unit: the same picture moved to another place lands on matrices
// that differ in their last bits, and those must not tell two sprites apart.
uint64_t mix_rounded(uint64_t h, const Matrix& m) {
  for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
    h = mix(h, uint64_t(std::isfinite(v) ? std::llround(std::clamp(v, -1e12, 1e12) * 65536) : 0));
  return h;
}

// Everything a shape's pixels depend on (what same_pixels compares), as one number: two tiles
// drawn alike are the same picture, and one kept sprite serves both.
uint64_t pixels_hash(const Shape& s) {
  auto colour = [](uint64_t h, const Color& c) {
    return mix(mix(mix(mix(h, c.r), c.g), c.b), c.a);
  };
  uint64_t h = mix(mix(mix(mix(mix(uint64_t(s.kind) + 1, s.rect.x), s.rect.y), s.rect.w), s.rect.h),
                   s.radius);
  for (const Point& p : s.points) h = mix(mix(h, p.x), p.y);
  h = mix(h, uint64_t(s.points.size()));
  for (const PathOp& op : s.path) {
    h = mix(h, uint64_t(op.op));
    for (const Point& p : op.p) h = mix(mix(h, p.x), p.y);
  }
  h = mix(h, uint64_t(s.path.size()));
  h = colour(mix(h, uint64_t(s.fill.kind)), s.fill.color);
  h = mix(mix(mix(mix(h, s.fill.from.x), s.fill.from.y), s.fill.to.x), s.fill.to.y);
  for (const GradientStop& st : s.fill.stops) h = colour(mix(h, st.offset), st.color);
  h = mix(h, uint64_t(s.fill.stops.size()));
  return mix(colour(h, s.stroke.color), s.stroke.width);
}

// Whole output pixels covering r, inside the output; empty when r misses it.
Rect snap(const Rect& r, int w, int h) {
  // A box that is not finite gives no usable place, so the whole output is taken. Otherwise edges
  // round outwards: x = 10.3 with width 20.4 ends at 30.7 and becomes 10 to 31, a width of 21.
  if (!finite(r)) return {0, 0, double(w), double(h)};
  double l = std::max(0.0, std::floor(r.x)), t = std::max(0.0, std::floor(r.y));
  double rr = std::min<double>(w, std::ceil(r.right())),
         b = std::min<double>(h, std::ceil(r.bottom()));
  if (rr <= l || b <= t) return {};
  return {l, t, rr - l, b - t};
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap and are not
// merged.
bool overlaps(const Rect& a, const Rect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// The smallest rectangle around both. It can cover pixels that belong to neither, so a union may
// overlap a third rectangle that neither of the two touched.
Rect unite(const Rect& a, const Rect& b) {
  double l = std::min(a.x, b.x), t = std::min(a.y, b.y);
  return {l, t, std::max(a.right(), b.right()) - l, std::max(a.bottom(), b.bottom()) - t};
}

// Relies on draw_shape having turned away polygons with fewer than two points, since points[0] is
// read unchecked. The transform is set before the path is built, and the fill goes before the
// stroke so that the outline lies on top.
void emit_shape(const Shape& s, const Matrix& m, double alpha) {
  js_transform(m.a, m.b, m.c, m.d, m.tx, m.ty);
  js_begin_path();
  switch (s.kind) {
    case Shape::Kind::Rect:
      js_rect(s.rect.x, s.rect.y, s.rect.w, s.rect.h);
      break;
    case Shape::Kind::RoundRect:
      js_round_rect(s.rect.x, s.rect.y, s.rect.w, s.rect.h,
                    std::clamp(s.radius, 0.0, std::min(s.rect.w, s.rect.h) / 2));
      break;
    case Shape::Kind::Ellipse:
      js_ellipse(s.rect.x, s.rect.y, s.rect.w, s.rect.h);
      break;
    case Shape::Kind::Polygon:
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
    // Stops keep their own alpha; the shape's alpha is applied once, by the fill call that
    // follows.
    for (const auto& st : s.fill.stops)
      js_gradient_stop(clamp01(st.offset), clamp01(st.color.r), clamp01(st.color.g),
                       clamp01(st.color.b), clamp01(st.color.a));
    js_fill_gradient(alpha);
  }
  if (s.stroke.width > 0) {
    const Color& c = s.stroke.color;
    js_stroke(clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a) * alpha,
              std::min(s.stroke.width, 1e4));
  }
}

}  // namespace

void WebCanvas::clear(Color c) {
  background_ = c;
  ops_.clear();
  texts_.clear();
  layers_.clear();
  units_.clear();
  stack_.assign(1, Matrix{});
  layer_origin_.assign(1, Point{0, 0});
  snap_ = {0, 0};
  layer_alpha_.clear();
  layer_depth_ = 0;
  ++frame_;
}

void WebCanvas::push(const Matrix& m) { stack_.push_back(stack_.back() * m); }

// The base matrix stays, so a surplus pop is ignored and the stack is never left empty.
void WebCanvas::pop() {
  if (stack_.size() > 1) stack_.pop_back();
}

Matrix WebCanvas::current() const {
  return Matrix::translate(snap_.x - layer_origin_.back().x, snap_.y - layer_origin_.back().y) *
         stack_.back();
}

uint64_t WebCanvas::shape_content(const Shape& s, Rect* bounds) {
  auto [it, fresh] = seen_.try_emplace(&s);
  Seen& e = it->second;
  if (fresh || !same_pixels(e.shape, s)) {
    e.shape = s;
    e.id = pixels_hash(s);
    e.bounds = s.bounds();
  }
  e.frame = frame_;
  *bounds = e.bounds;
  return e.id;
}

uint32_t WebCanvas::text_content(const TextStyle& st, const std::string& text, Rect* bounds) {
  // The key is the text followed by a tail of fixed length: nine doubles and two single bytes, 74
  // bytes in all. The fixed length keeps text and style from running into each other. Colour is
  // part of it because the id stands for the pixels, not just the size.
  key_ = text;
  double v[9] = {st.box.x,   st.box.y,   st.box.w,   st.box.h,  st.size,
                 st.color.r, st.color.g, st.color.b, st.color.a};
  key_.append(reinterpret_cast<const char*>(v), sizeof v);
  key_.push_back(static_cast<char>(st.align));
  key_.push_back(st.bold ? 1 : 0);
  auto [it, fresh] = seen_text_.try_emplace(key_);
  SeenText& e = it->second;
  if (fresh) {
    // Measuring calls into JavaScript, so it is done once per distinct text and style. The size
    // limit of 1000 matches the one in replay, so the measured and the drawn text agree. Edges 10,
    // 20, 60, 35 become a box 50 wide and 15 high; unusable results fall back to the style's own
    // box.
    double out[4] = {0, 0, 0, 0};
    js_text_bounds(text.c_str(), st.box.x, st.box.y, st.box.w, st.box.h, std::min(st.size, 1000.0),
                   st.bold ? 1 : 0, static_cast<int>(st.align), out);
    e.id = next_id_++;
    e.bounds = {out[0], out[1], out[2] - out[0], out[3] - out[1]};
    if (!finite(e.bounds) || e.bounds.w < 0 || e.bounds.h < 0) e.bounds = st.box;
  }
  e.frame = frame_;
  *bounds = e.bounds;
  return e.id;
}

void WebCanvas::add_leaf(Op op, uint64_t content, const Rect& local, double pad) {
  uint64_t h = mix(mix(mix(uint64_t(op.kind) + 1, content), op.m), op.alpha);
  size_t at = ops_.size();
  if (layer_depth_ > 0) {
    Unit& u = units_[outer_unit_];
    u.hash = mix(u.hash, h);
    u.look = mix(mix_rounded(mix(mix(u.look, uint64_t(op.kind) + 1), content), op.m), op.alpha);
    u.last = at;
  } else {
    units_.push_back({h, op.m.apply(local).grown(pad), at, at});
  }
  ops_.push_back(std::move(op));
}

void WebCanvas::draw_shape(const Shape& s, double alpha) {
  alpha = clamp01(alpha);
  if (alpha <= 0) return;
  bool fill = s.fill.kind != Fill::Kind::None, stroke = s.stroke.width > 0;
  if (!fill && !stroke) return;
  switch (s.kind) {
    case Shape::Kind::Rect:
    case Shape::Kind::RoundRect:
      if (!finite(s.rect)) return;
      break;
    case Shape::Kind::Ellipse:
      if (!finite(s.rect) || s.rect.w <= 0 || s.rect.h <= 0) return;
      break;
    case Shape::Kind::Polygon:
      if (s.points.size() < 2) return;
      break;
    case Shape::Kind::Path:
      break;
  }
  if (fill && stroke && alpha < 1) {
    // One picture at that alpha, its outline covering its face, as the desktop draws it.
    begin_layer(s.paint_bounds(), {}, alpha);
    draw_shape(s, 1);
    end_layer();
    return;
  }
  Rect bounds;
  uint64_t id = shape_content(s, &bounds);
  add_leaf({OpKind::Shape, current(), alpha, &s, 0}, id, bounds, kPad);
}

void WebCanvas::draw_text(const TextStyle& st, const std::string& text, double alpha) {
  alpha = clamp01(alpha);
  if (text.empty() || alpha <= 0 || !std::isfinite(st.size) || st.size <= 0 || !finite(st.box))
    return;
  Rect bounds;
  uint32_t id = text_content(st, text, &bounds);
  // Text and style are copied, so unlike a shape they need not outlive the call. The operation
  // refers to them by index because texts_ may reallocate as it grows.
  texts_.push_back({st, text});
  add_leaf({OpKind::Text, current(), alpha, nullptr, uint32_t(texts_.size() - 1)}, id, bounds,
           kPad);
}

void WebCanvas::begin_layer(const Rect& bounds, const std::vector<Glow>& glows, double alpha) {
  // A glowing layer at the top stands on whole pixels, its content moved by less than half a
  // pixel: wherever it slides, it is the same picture, drawn once and then kept as a sprite.
  if (layer_depth_ == 0 && !glows.empty()) {
    const Matrix& m = stack_.back();
    snap_ = std::isfinite(m.tx) && std::isfinite(m.ty)
                ? Point{std::round(m.tx) - m.tx, std::round(m.ty) - m.ty}
                : Point{0, 0};
  }
  // The layer's pixel rectangle: its bounds through the current matrix, grown by the glows'
  // reach, clipped to the output.
  Rect px = (Matrix::translate(snap_.x, snap_.y) * stack_.back()).apply(bounds);
  double reach = 0;
  for (const auto& g : glows) reach = std::max(reach, std::max(g.blur_x, g.blur_y) * 2);
  px = px.grown(reach);
  double l = std::max(0.0, std::floor(px.x)), t = std::max(0.0, std::floor(px.y));
  double r = std::min<double>(w_, std::ceil(px.right())),
         b = std::min<double>(h_, std::ceil(px.bottom()));
  if (!finite(px) || r <= l || b <= t) l = t = 0, r = b = 1;
  LayerOp lo{l, t, r - l, b - t, {}};
  for (const auto& g : glows) {
    Glow s = g;
    s.color = {clamp01(g.color.r), clamp01(g.color.g), clamp01(g.color.b), 1};
    s.alpha = clamp01(g.alpha);
    s.blur_x = std::clamp(g.blur_x, 0.0, 255.0);
    s.blur_y = std::clamp(g.blur_y, 0.0, 255.0);
    s.strength = std::clamp(g.strength, 0.0, 255.0);
    s.quality = std::clamp(g.quality, 1, 3);
    lo.glows.push_back(s);
  }
  alpha = clamp01(alpha);
  // What the layer is, apart from where it stands: its size, alpha, glows and, inside another
  // layer, its place in that one.
  const Point outer = layer_depth_ == 0 ? Point{l, t} : layer_origin_[1];
  uint64_t look = mix(mix(mix(mix(uint64_t(7), l - outer.x), t - outer.y), r - l), b - t);
  look = mix(look, alpha);
  for (const Glow& g : lo.glows)
    for (double v : {g.color.r, g.color.g, g.color.b, g.alpha, g.blur_x, g.blur_y, g.strength,
                     double(g.quality), g.inner ? 1.0 : 0.0})
      look = mix(look, v);
  const uint64_t h = mix(mix(look, l), t);
  layers_.push_back(std::move(lo));
  size_t at = ops_.size();
  ops_.push_back({OpKind::LayerBegin, Matrix{}, alpha, nullptr, uint32_t(layers_.size() - 1)});
  if (layer_depth_ == 0) {
    outer_unit_ = units_.size();
    units_.push_back({h, Rect{l, t, r - l, b - t}.grown(kPad), at, at, look});
  } else {
    Unit& u = units_[outer_unit_];
    u.hash = mix(u.hash, h);
    u.look = mix(u.look, look);
    u.last = at;
  }
  ++layer_depth_;
  layer_alpha_.push_back(alpha);
  layer_origin_.push_back({l, t});
}

void WebCanvas::end_layer() {
  if (layer_origin_.size() <= 1) return;
  layer_origin_.pop_back();
  double a = layer_alpha_.back();
  layer_alpha_.pop_back();
  --layer_depth_;
  if (layer_depth_ == 0) snap_ = {0, 0};
  Unit& u = units_[outer_unit_];
  u.hash = mix(u.hash, uint64_t(11));
  u.look = mix(u.look, uint64_t(11));
  u.last = ops_.size();
  ops_.push_back({OpKind::LayerEnd, Matrix{}, a, nullptr, 0});
}

// The rectangles whose pixels differ from the last frame: where a unit appeared, went, or
// changed its place in the stacking order. Units that stay (same content, same transform, same
// order among the staying) keep their pixels.
// `lowest_changed`: the first unit from the bottom that is not kept (the count when none is).
std::vector<Rect> WebCanvas::dirty_rects(size_t* lowest_changed) const {
  *lowest_changed = 0;
  std::unordered_map<uint64_t, std::vector<size_t>> old_at;
  old_at.reserve(old_units_.size());
  for (size_t j = old_units_.size(); j-- > 0;) old_at[old_units_[j].hash].push_back(j);
  // match[i]: the old unit the new unit i is, or npos.
  constexpr size_t npos = size_t(-1);
  std::vector<size_t> match(units_.size(), npos);
  for (size_t i = 0; i < units_.size(); ++i) {
    auto it = old_at.find(units_[i].hash);
    if (it == old_at.end() || it->second.empty()) continue;
    match[i] = it->second.back();
    it->second.pop_back();
  }
  // The longest run of matches in increasing old order stays; every other match moved in the
  // stacking order.
  std::vector<size_t> tails, tail_at, prev(units_.size(), npos);
  for (size_t i = 0; i < units_.size(); ++i) {
    if (match[i] == npos) continue;
    size_t k = std::lower_bound(tails.begin(), tails.end(), match[i]) - tails.begin();
    if (k == tails.size()) {
      tails.push_back(match[i]);
      tail_at.push_back(i);
    } else {
      tails[k] = match[i];
      tail_at[k] = i;
    }
    prev[i] = k > 0 ? tail_at[k - 1] : npos;
  }
  std::vector<char> keep_new(units_.size(), 0), keep_old(old_units_.size(), 0);
  for (size_t i = tail_at.empty() ? npos : tail_at.back(); i != npos; i = prev[i]) {
    keep_new[i] = 1;
    keep_old[match[i]] = 1;
  }
  size_t lowest = 0;
  while (lowest < units_.size() && keep_new[lowest]) ++lowest;
  std::vector<Rect> rects;
  double area = 0, whole = double(w_) * h_;
  auto add = [&](const Rect& r) {
    Rect s = snap(r, w_, h_);
    if (s.empty()) return;
    rects.push_back(s);
    area += s.w * s.h;
  };
  for (size_t i = 0; i < units_.size(); ++i)
    if (!keep_new[i]) add(units_[i].box);
  for (size_t j = 0; j < old_units_.size(); ++j)
    if (!keep_old[j]) add(old_units_[j].box);
  if (area >= kFullShare * whole) return {Rect{0, 0, double(w_), double(h_)}};
  // Overlapping rectangles become one, so no pixel is cleared and drawn twice.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t a = 0; a < rects.size() && !merged; ++a)
      for (size_t b = a + 1; b < rects.size(); ++b)
        if (overlaps(rects[a], rects[b])) {
          rects[a] = unite(rects[a], rects[b]);
          rects.erase(rects.begin() + b);
          merged = true;
          break;
        }
  }
  area = 0;
  for (const Rect& r : rects) area += r.w * r.h;
  if (rects.size() > kMaxRects || area >= kFullShare * whole)
    return {Rect{0, 0, double(w_), double(h_)}};
  *lowest_changed = lowest;
  return rects;
}

// The base serves this frame when it still shows the bottom units as they are, and each
// rectangle to draw lies wholly inside it or wholly outside it (outside ones are drawn from the
// units as usual).
bool WebCanvas::base_fits(const std::vector<Rect>& rects) const {
  if (!base_valid_ || base_units_.size() > units_.size()) return false;
  for (size_t i = 0; i < base_units_.size(); ++i)
    if (units_[i].hash != base_units_[i]) return false;
  bool any_inside = false;
  for (const Rect& r : rects) {
    if (!overlaps(r, base_box_)) continue;
    if (r.x < base_box_.x || r.y < base_box_.y || r.right() > base_box_.right() ||
        r.bottom() > base_box_.bottom())
      return false;
    any_inside = true;
  }
  return any_inside;
}

// Draws the bottom `count` units, over `box`, onto the page's base picture.
void WebCanvas::build_base(const Rect& box, size_t count) {
  js_base_begin(box.x, box.y, box.w, box.h, clamp01(background_.r), clamp01(background_.g),
                clamp01(background_.b), clamp01(background_.a));
  base_units_.clear();
  for (size_t i = 0; i < count; ++i) {
    base_units_.push_back(units_[i].hash);
    if (overlaps(units_[i].box, box)) replay(units_[i]);
  }
  js_base_end();
  base_box_ = box;
  base_valid_ = true;
}

// The page's key for the sprite of a glowing layer at the top (what it shows, wherever it
// stands, cut to the 53 bits a number holds exactly); 0 for any other unit.
double WebCanvas::sprite_key(const Unit& u) const {
  if (u.first >= ops_.size() || ops_[u.first].kind != OpKind::LayerBegin ||
      layers_[ops_[u.first].index].glows.empty())
    return 0;
  return static_cast<double>((u.look >> 11) | 1);
}

// Whether a unit this frame draws glows that have no sprite yet: blurring them is this frame's
// big cost, and a base can wait for the next.
bool WebCanvas::new_sprites(const std::vector<Rect>& rects) const {
  for (const Unit& u : units_) {
    const double key = sprite_key(u);
    if (key == 0 || js_layer_known(key)) continue;
    for (const Rect& r : rects)
      if (overlaps(u.box, r)) return true;
  }
  return false;
}

void WebCanvas::replay(const Unit& u) {
  for (size_t i = u.first; i <= u.last && i < ops_.size(); ++i) {
    const Op& op = ops_[i];
    switch (op.kind) {
      case OpKind::Shape:
        emit_shape(*op.shape, op.m, op.alpha);
        ++leaves_drawn_;
        break;
      case OpKind::Text: {
        const TextOp& t = texts_[op.index];
        const TextStyle& st = t.style;
        js_transform(op.m.a, op.m.b, op.m.c, op.m.d, op.m.tx, op.m.ty);
        js_text(t.text.c_str(), st.box.x, st.box.y, st.box.w, st.box.h, std::min(st.size, 1000.0),
                st.bold ? 1 : 0, static_cast<int>(st.align), clamp01(st.color.r),
                clamp01(st.color.g), clamp01(st.color.b), clamp01(st.color.a) * op.alpha);
        ++leaves_drawn_;
        break;
      }
      case OpKind::LayerBegin: {
        const LayerOp& l = layers_[op.index];
        // A glowing layer at the top is kept finished by the page as a sprite, under what it
        // shows (wherever it stands), cut to the 53 bits a number holds exactly.
        const double key = i == u.first ? sprite_key(u) : 0;
        if (key != 0 && js_layer_cached(key, l.l, l.t)) return;  // the unit ends with its layer
        js_layer_begin(l.l, l.t, l.w, l.h, key);
        for (const Glow& g : l.glows)
          js_layer_glow(g.color.r, g.color.g, g.color.b, g.alpha, g.blur_x, g.blur_y, g.strength,
                        g.quality, g.inner ? 1 : 0);
        break;
      }
      case OpKind::LayerEnd:
        js_layer_end(op.alpha);
        break;
    }
  }
}

void WebCanvas::forget_old() {
  // The caches are swept on every 64th frame only, so entries outlive the limit a little. One last
  // used in frame 10 is 118 frames old at the sweep in frame 128 and stays; at frame 192 it is 182
  // old and goes.
  if (frame_ % 64 != 0) return;
  for (auto it = seen_.begin(); it != seen_.end();)
    it = frame_ - it->second.frame > kForgetFrames ? seen_.erase(it) : std::next(it);
  for (auto it = seen_text_.begin(); it != seen_text_.end();)
    it = frame_ - it->second.frame > kForgetFrames ? seen_text_.erase(it) : std::next(it);
}

// After finish: the margins of a fitted stage take on its edge colours. The stage's own pixels
// are kept between frames; the margins are painted again with every drawn frame.
void WebCanvas::fill_margins(const Rect& inner) {
  if (finite(inner) && !inner.empty()) js_margins(inner.x, inner.y, inner.w, inner.h);
}

void WebCanvas::finish() {
  // A layer left open by a broken walk is closed so the script's stack stays balanced.
  while (layer_origin_.size() > 1) end_layer();
  leaves_drawn_ = 0;
  redrawn_share_ = 0;
  if (w_ > 0 && h_ > 0) {
    const Rect all{0, 0, double(w_), double(h_)};
    bool whole = full_ || background_ != drawn_background_;
    size_t lowest = 0;
    std::vector<Rect> rects = whole ? std::vector<Rect>{all} : dirty_rects(&lowest);
    whole = whole || (rects.size() == 1 && rects[0].w >= w_ && rects[0].h >= h_);
    if (whole) base_valid_ = false;
    if (!rects.empty()) {
      Rect extent;
      for (const Rect& r : rects) extent = extent.united(r);
      // Changes next to the last frame's: something moves there, and what lies below it is
      // worth keeping (around both), unless this frame blurs new glows already.
      bool base = !whole && base_fits(rects);
      if (!whole && !base && base_valid_) {
        if (base_uses_ < kBaseMinUses) {
          base_misses_ = std::min(base_misses_ + 1, 5);
          base_rest_until_ = frame_ + (kBaseRest << (base_misses_ - 1));
        } else {
          base_misses_ = 0;
        }
        base_valid_ = false;
      }
      if (!whole && !base && frame_ >= base_rest_until_ && lowest >= kBaseUnits &&
          overlaps(extent, last_dirty_) && !new_sprites(rects)) {
        Rect around = extent.united(last_dirty_);
        build_base(snap(around.grown(kBaseReach * std::max(around.w, around.h)), w_, h_), lowest);
        base_uses_ = 0;
        base = base_fits(rects);
      }
      if (base) ++base_uses_;
      last_dirty_ = whole ? Rect{} : extent;
      double area = 0;
      for (const Rect& r : rects) {
        js_frame_rect(r.x, r.y, r.w, r.h);
        area += r.w * r.h;
      }
      redrawn_share_ = area / (double(w_) * h_);
      js_frame_begin(clamp01(background_.r), clamp01(background_.g), clamp01(background_.b),
                     clamp01(background_.a));
      auto touches = [&](const Unit& u, bool outside_only) {
        for (const Rect& r : rects)
          if (overlaps(u.box, r) && !(outside_only && overlaps(r, base_box_))) return true;
        return false;
      };
      size_t from = 0;
      if (base) {
        // The base where it reaches; below the base's own units, where it does not.
        js_base_draw();
        from = base_units_.size();
        bool outside = false;
        for (const Rect& r : rects)
          if (!overlaps(r, base_box_)) {
            js_clip_rect(r.x, r.y, r.w, r.h);
            outside = true;
          }
        if (outside) {
          js_clip_begin();
          for (size_t i = 0; i < from; ++i)
            if (touches(units_[i], true)) replay(units_[i]);
          js_clip_end();
        }
      }
      for (size_t i = from; i < units_.size(); ++i)
        if (touches(units_[i], false)) replay(units_[i]);
      js_frame_end();
    }
    full_ = false;
    drawn_background_ = background_;
  }
  old_units_.swap(units_);
  forget_old();
}

}  // namespace tov
