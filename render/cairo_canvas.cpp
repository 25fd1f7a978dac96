// Cairo drawing of shapes, text and glow layers. Every value that reaches cairo is checked
// first: a non-finite coordinate, a singular matrix or a broken UTF-8 string would put the
// context into a sticky error state and blank every later frame.
#include "render/cairo_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace tov {
namespace {

constexpr double kKappa = 0.5522847498307936;  // cubic Bezier quarter-circle handle length
constexpr double kMaxBlur = 1024;              // output pixels
constexpr int kMaxQuality = 15;
constexpr size_t kMaxLayouts = 1024;

bool finite(double v) { return std::isfinite(v); }
bool finite(Point p) { return finite(p.x) && finite(p.y); }
bool finite(const Rect& r) { return finite(r.x) && finite(r.y) && finite(r.w) && finite(r.h); }

double clamp01(double v) { return finite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; }

// Replaces every byte that is not part of a well-formed UTF-8 sequence with '?'.
void sanitize_utf8(const std::string& in, std::string& out) {
  out.clear();
  out.reserve(in.size());
  const auto* s = reinterpret_cast<const unsigned char*>(in.data());
  size_t n = in.size();
  for (size_t i = 0; i < n;) {
    unsigned char c = s[i];
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    bool ok = len > 0 && i + len <= n && c != 0;
    for (int k = 1; ok && k < len; ++k) ok = (s[i + k] & 0xc0) == 0x80;
    if (ok && len > 1) {
      uint32_t cp = c & (0x7f >> len);
      for (int k = 1; k < len; ++k) cp = (cp << 6) | (s[i + k] & 0x3f);
      static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
      ok = cp >= kMin[len] && cp <= 0x10ffff && !(cp >= 0xd800 && cp <= 0xdfff);
    }
    if (!ok) {
      out.push_back('?');
      ++i;
    } else {
      out.append(in, i, len);
      i += len;
    }
  }
}

// One box-blur pass over `lines` lines of `n` values each (values `step` apart, lines
// `line_step` apart), radius r, with `outside` standing for every value beyond the ends.
void box_pass(uint8_t* data, int n, int step, int lines, int line_step, int r, uint8_t outside,
              std::vector<uint32_t>& row) {
  row.resize(static_cast<size_t>(n));
  const uint32_t div = static_cast<uint32_t>(2 * r + 1);
  for (int l = 0; l < lines; ++l) {
    uint8_t* p = data + static_cast<ptrdiff_t>(l) * line_step;
    for (int i = 0; i < n; ++i) row[i] = p[static_cast<ptrdiff_t>(i) * step];
    auto at = [&](int j) -> uint32_t { return j < 0 || j >= n ? outside : row[j]; };
    uint32_t sum = 0;
    for (int j = -r; j <= r; ++j) sum += at(j);
    for (int i = 0; i < n; ++i) {
      p[static_cast<ptrdiff_t>(i) * step] = static_cast<uint8_t>((sum + div / 2) / div);
      sum += at(i + r + 1);
      sum -= at(i - r);
    }
  }
}

void box_blur(uint8_t* data, int w, int h, double rx, double ry, int passes, uint8_t outside,
              std::vector<uint32_t>& row) {
  int ix = static_cast<int>(std::lround(rx)), iy = static_cast<int>(std::lround(ry));
  for (int p = 0; p < passes; ++p) {
    if (ix > 0) box_pass(data, w, 1, h, w, ix, outside, row);
    if (iy > 0) box_pass(data, h, w, w, 1, iy, outside, row);
  }
}

Glow sane(Glow g) {
  g.blur_x = finite(g.blur_x) ? std::clamp(g.blur_x, 0.0, kMaxBlur) : 0;
  g.blur_y = finite(g.blur_y) ? std::clamp(g.blur_y, 0.0, kMaxBlur) : 0;
  g.quality = std::clamp(g.quality, 1, kMaxQuality);
  g.strength = finite(g.strength) ? std::clamp(g.strength, 0.0, 255.0) : 0;
  g.alpha = clamp01(g.alpha);
  g.color = {clamp01(g.color.r), clamp01(g.color.g), clamp01(g.color.b), 1};
  return g;
}

}  // namespace

CairoCanvas::CairoCanvas(cairo_t* cr, int width, int height)
    : cr_(cr), width_(std::max(0, width)), height_(std::max(0, height)) {
  stack_.reserve(64);
  stack_.push_back({});
  faces_[0] = cairo_toy_font_face_create("DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                         CAIRO_FONT_WEIGHT_NORMAL);
  faces_[1] = cairo_toy_font_face_create("DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                         CAIRO_FONT_WEIGHT_BOLD);
  // Unhinted metrics: a text lays out the same at every output size, so its cached layout
  // (in its own coordinates) serves them all.
  font_options_ = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(font_options_, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(font_options_, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(font_options_, CAIRO_ANTIALIAS_GRAY);
  if (cr_) cairo_set_font_options(cr_, font_options_);
}

CairoCanvas::~CairoCanvas() {
  // Layers left open are dropped, not composited: the target may already be gone.
  for (Layer& l : layers_) {
    if (l.cr) cairo_destroy(l.cr);
    if (l.surface) cairo_surface_destroy(l.surface);
  }
  for (auto* f : faces_) cairo_font_face_destroy(f);
  cairo_font_options_destroy(font_options_);
}

cairo_t* CairoCanvas::target() const {
  return layers_.empty() ? cr_ : layers_.back().cr;
}

void CairoCanvas::clear(Color c) {
  if (!cr_) return;
  cairo_identity_matrix(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr_, clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a));
  cairo_paint(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
}

void CairoCanvas::push(const Matrix& m) { stack_.push_back(stack_.back() * m); }

void CairoCanvas::pop() {
  if (stack_.size() > 1) stack_.pop_back();
}

bool CairoCanvas::set_matrix() {
  cairo_t* cr = target();
  if (!cr) return false;
  Matrix m = stack_.back();
  if (!layers_.empty()) m = Matrix::translate(-layers_.back().x, -layers_.back().y) * m;
  if (!finite(m.a) || !finite(m.b) || !finite(m.c) || !finite(m.d) || !finite(m.tx) ||
      !finite(m.ty) || std::fabs(m.a * m.d - m.b * m.c) < 1e-12)
    return false;
  cairo_matrix_t cm;
  cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
  cairo_set_matrix(cr, &cm);
  return true;
}

void CairoCanvas::path(const Shape& s) {
  cairo_t* cr = target();
  const Rect& r = s.rect;
  switch (s.kind) {
    case Shape::Kind::Rect:
      if (!finite(r) || r.empty()) return;
      cairo_rectangle(cr, r.x, r.y, r.w, r.h);
      break;
    case Shape::Kind::RoundRect: {
      if (!finite(r) || r.empty()) return;
      double rad = finite(s.radius) ? std::clamp(s.radius, 0.0, std::min(r.w, r.h) / 2) : 0;
      if (rad <= 0) {
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        break;
      }
      cairo_new_sub_path(cr);
      cairo_arc(cr, r.right() - rad, r.y + rad, rad, -M_PI / 2, 0);
      cairo_arc(cr, r.right() - rad, r.bottom() - rad, rad, 0, M_PI / 2);
      cairo_arc(cr, r.x + rad, r.bottom() - rad, rad, M_PI / 2, M_PI);
      cairo_arc(cr, r.x + rad, r.y + rad, rad, M_PI, 3 * M_PI / 2);
      cairo_close_path(cr);
      break;
    }
    case Shape::Kind::Ellipse: {
      if (!finite(r) || r.empty()) return;
      double rx = r.w / 2, ry = r.h / 2, cx = r.x + rx, cy = r.y + ry;
      double kx = rx * kKappa, ky = ry * kKappa;
      cairo_move_to(cr, cx + rx, cy);
      cairo_curve_to(cr, cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
      cairo_curve_to(cr, cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
      cairo_curve_to(cr, cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
      cairo_curve_to(cr, cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
      cairo_close_path(cr);
      break;
    }
    case Shape::Kind::Polygon:
      if (s.points.size() < 2) return;
      for (const Point& p : s.points)
        if (!finite(p)) return;
      cairo_move_to(cr, s.points[0].x, s.points[0].y);
      for (size_t i = 1; i < s.points.size(); ++i) cairo_line_to(cr, s.points[i].x, s.points[i].y);
      cairo_close_path(cr);
      break;
    case Shape::Kind::Path:
      for (const PathOp& op : s.path) {
        int used = op.op == PathOp::Op::Curve ? 3 : op.op == PathOp::Op::Close ? 0 : 1;
        for (int k = 0; k < used; ++k)
          if (!finite(op.p[k])) {
            cairo_new_path(cr);
            return;
          }
      }
      for (const PathOp& op : s.path) {
        switch (op.op) {
          case PathOp::Op::Move:
            cairo_move_to(cr, op.p[0].x, op.p[0].y);
            break;
          case PathOp::Op::Line:
            cairo_line_to(cr, op.p[0].x, op.p[0].y);
            break;
          case PathOp::Op::Curve:
            // A curve with no start point starts at its first control point, as cairo does.
            if (!cairo_has_current_point(cr)) cairo_move_to(cr, op.p[0].x, op.p[0].y);
            cairo_curve_to(cr, op.p[0].x, op.p[0].y, op.p[1].x, op.p[1].y, op.p[2].x, op.p[2].y);
            break;
          case PathOp::Op::Close:
            if (cairo_has_current_point(cr)) cairo_close_path(cr);
            break;
        }
      }
      break;
  }
}

void CairoCanvas::set_fill(const Fill& f, double alpha) {
  cairo_t* cr = target();
  if (f.kind == Fill::Kind::Solid) {
    const Color& c = f.color;
    cairo_set_source_rgba(cr, clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a) * alpha);
    return;
  }
  cairo_pattern_t* pat = cairo_pattern_create_linear(f.from.x, f.from.y, f.to.x, f.to.y);
  for (const GradientStop& s : f.stops) {
    const Color& c = s.color;
    cairo_pattern_add_color_stop_rgba(pat, clamp01(s.offset), clamp01(c.r), clamp01(c.g),
                                      clamp01(c.b), clamp01(c.a) * alpha);
  }
  cairo_set_source(cr, pat);
  cairo_pattern_destroy(pat);
}

void CairoCanvas::draw_shape(const Shape& s, double alpha) {
  alpha = clamp01(alpha);
  bool fill = s.fill.kind == Fill::Kind::Solid ||
              (s.fill.kind == Fill::Kind::Linear && !s.fill.stops.empty() && finite(s.fill.from) &&
               finite(s.fill.to));
  bool stroke = finite(s.stroke.width) && s.stroke.width > 0;
  if ((!fill && !stroke) || alpha <= 0 || !set_matrix()) return;
  cairo_t* cr = target();
  path(s);
  if (fill) {
    set_fill(s.fill, alpha);
    if (stroke)
      cairo_fill_preserve(cr);
    else
      cairo_fill(cr);
  }
  if (stroke) {
    const Color& c = s.stroke.color;
    cairo_set_source_rgba(cr, clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a) * alpha);
    cairo_set_line_width(cr, std::min(s.stroke.width, 1e4));
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
}

const CairoCanvas::TextLayout& CairoCanvas::layout(const TextStyle& style,
                                                    const std::string& text) {
  // The key holds everything the glyph positions depend on.
  key_.clear();
  double nums[5] = {style.size, style.box.x, style.box.y, style.box.w, style.box.h};
  key_.append(reinterpret_cast<const char*>(nums), sizeof nums);
  key_.push_back(static_cast<char>(style.bold));
  key_.push_back(static_cast<char>(style.align));
  key_.append(text);
  auto it = layouts_.find(key_);
  if (it != layouts_.end()) {
    it->second.last_used = ++use_clock_;
    return it->second;
  }
  if (layouts_.size() >= kMaxLayouts) {
    // Keep the newer half: texts that change every frame (a score) must not grow the cache.
    uint64_t cut = use_clock_ - kMaxLayouts / 2;
    for (auto i = layouts_.begin(); i != layouts_.end();)
      i = i->second.last_used < cut ? layouts_.erase(i) : std::next(i);
  }
  TextLayout& out = layouts_[key_];
  out.last_used = ++use_clock_;

  std::string clean;
  sanitize_utf8(text, clean);
  cairo_matrix_t fm, ctm;
  cairo_matrix_init_scale(&fm, style.size, style.size);
  cairo_matrix_init_identity(&ctm);
  cairo_scaled_font_t* font =
      cairo_scaled_font_create(faces_[style.bold ? 1 : 0], &fm, &ctm, font_options_);
  if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) {
    cairo_scaled_font_destroy(font);
    return out;
  }
  auto advance = [&](const std::string& s) {
    cairo_text_extents_t e;
    cairo_scaled_font_text_extents(font, s.c_str(), &e);
    return e.x_advance;
  };
  // Lines: hard breaks at '\n', soft breaks between words that would overflow the box.
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= clean.size()) {
    size_t nl = clean.find('\n', start);
    std::string para = clean.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!para.empty() && para.back() == '\r') para.pop_back();
    std::string line;
    size_t p = 0;
    while (p <= para.size()) {
      size_t sp = para.find(' ', p);
      std::string word = para.substr(p, sp == std::string::npos ? std::string::npos : sp - p);
      std::string candidate = line.empty() ? word : line + " " + word;
      if (!line.empty() && advance(candidate) > style.box.w) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      if (sp == std::string::npos) break;
      p = sp + 1;
    }
    lines.push_back(line);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  cairo_font_extents_t fe;
  cairo_scaled_font_extents(font, &fe);
  double block = (lines.size() - 1) * fe.height + fe.ascent + fe.descent;
  double baseline = style.box.y + (style.box.h - block) / 2 + fe.ascent;
  for (const std::string& line : lines) {
    if (!line.empty()) {
      double w = advance(line);
      double x = style.align == Align::Left     ? style.box.x
                 : style.align == Align::Centre ? style.box.x + (style.box.w - w) / 2
                                                : style.box.right() - w;
      cairo_glyph_t* glyphs = nullptr;
      int count = 0;
      if (cairo_scaled_font_text_to_glyphs(font, x, baseline, line.c_str(),
                                           static_cast<int>(line.size()), &glyphs, &count,
                                           nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS)
        out.glyphs.insert(out.glyphs.end(), glyphs, glyphs + count);
      cairo_glyph_free(glyphs);
    }
    baseline += fe.height;
  }
  cairo_scaled_font_destroy(font);
  return out;
}

void CairoCanvas::draw_text(const TextStyle& style, const std::string& text, double alpha) {
  alpha = clamp01(alpha);
  if (text.empty() || alpha <= 0 || !finite(style.size) || style.size <= 0 ||
      style.size > 4096 || !finite(style.box) || !set_matrix())
    return;
  const TextLayout& l = layout(style, text);
  if (l.glyphs.empty()) return;
  cairo_t* cr = target();
  const Color& c = style.color;
  cairo_set_font_face(cr, faces_[style.bold ? 1 : 0]);
  cairo_set_font_size(cr, style.size);
  cairo_set_source_rgba(cr, clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a) * alpha);
  cairo_show_glyphs(cr, l.glyphs.data(), static_cast<int>(l.glyphs.size()));
}

void CairoCanvas::begin_layer(const Rect& bounds, const std::vector<Glow>& glows, double alpha) {
  Layer l;
  l.alpha = clamp01(alpha);
  double mx = 0, my = 0;
  for (const Glow& g : glows) {
    l.glows.push_back(sane(g));
    const Glow& s = l.glows.back();
    if (!s.inner) {
      mx = std::max(mx, std::ceil(std::lround(s.blur_x) * s.quality));
      my = std::max(my, std::ceil(std::lround(s.blur_y) * s.quality));
    }
  }
  // The layer covers the node's device bounds plus the reach of its outer glows, but no more
  // than the area (output or enclosing layer) that glows could still reach into.
  Rect dev = finite(bounds) ? stack_.back().apply(bounds) : Rect{};
  Rect limit = layers_.empty() ? Rect{0, 0, double(width_), double(height_)}
                               : Rect{double(layers_.back().x), double(layers_.back().y),
                                      double(layers_.back().w), double(layers_.back().h)};
  bool live = layers_.empty() || layers_.back().surface;
  if (live && finite(dev) && !dev.empty()) {
    double l0 = std::max(dev.x - mx, limit.x - mx), t0 = std::max(dev.y - my, limit.y - my);
    double r0 = std::min(dev.right() + mx, limit.right() + mx);
    double b0 = std::min(dev.bottom() + my, limit.bottom() + my);
    int x0 = static_cast<int>(std::floor(l0)), y0 = static_cast<int>(std::floor(t0));
    int x1 = static_cast<int>(std::ceil(r0)), y1 = static_cast<int>(std::ceil(b0));
    if (x1 > x0 && y1 > y0) {
      l.x = x0, l.y = y0, l.w = x1 - x0, l.h = y1 - y0;
      l.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, l.w, l.h);
      if (cairo_surface_status(l.surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(l.surface);
        l.surface = nullptr;
      } else {
        l.cr = cairo_create(l.surface);
        cairo_set_font_options(l.cr, font_options_);
      }
    }
  }
  layers_.push_back(std::move(l));
}

void CairoCanvas::glow_mask(const Layer& l, const Glow& g, const std::vector<uint8_t>& a) {
  // mask_ is a cairo A8 image: rows `stride` apart. The blur runs on a tight copy first.
  size_t n = static_cast<size_t>(l.w) * l.h;
  std::vector<uint8_t>& tight = alpha_tmp_;
  tight.resize(n);
  if (g.inner) {
    for (size_t i = 0; i < n; ++i) tight[i] = static_cast<uint8_t>(255 - a[i]);
  } else {
    std::memcpy(tight.data(), a.data(), n);
  }
  box_blur(tight.data(), l.w, l.h, g.blur_x, g.blur_y, g.quality, g.inner ? 255 : 0, work_);
  int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, l.w);
  mask_.assign(static_cast<size_t>(stride) * l.h, 0);
  uint32_t k = static_cast<uint32_t>(std::lround(g.strength * 256));
  for (int y = 0; y < l.h; ++y) {
    const uint8_t* src = tight.data() + static_cast<size_t>(y) * l.w;
    const uint8_t* in = a.data() + static_cast<size_t>(y) * l.w;
    uint8_t* dst = mask_.data() + static_cast<size_t>(y) * stride;
    for (int x = 0; x < l.w; ++x) {
      uint32_t v = std::min<uint32_t>(255, (src[x] * k) >> 8);
      // The inner glow only shows where the layer itself is.
      if (g.inner) v = (v * in[x] + 127) / 255;
      dst[x] = static_cast<uint8_t>(v);
    }
  }
}

void CairoCanvas::composite_mask(const Layer& l, Color c, double alpha) {
  cairo_t* cr = target();
  int ox = layers_.empty() ? 0 : layers_.back().x, oy = layers_.empty() ? 0 : layers_.back().y;
  int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, l.w);
  cairo_surface_t* m =
      cairo_image_surface_create_for_data(mask_.data(), CAIRO_FORMAT_A8, l.w, l.h, stride);
  cairo_identity_matrix(cr);
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
  cairo_mask_surface(cr, m, l.x - ox, l.y - oy);
  cairo_surface_destroy(m);
}

void CairoCanvas::end_layer() {
  if (layers_.empty()) return;
  Layer l = std::move(layers_.back());
  layers_.pop_back();
  if (!l.surface) return;
  cairo_t* cr = target();
  if (cr && l.alpha > 0) {
    cairo_surface_flush(l.surface);
    const unsigned char* data = cairo_image_surface_get_data(l.surface);
    int stride = cairo_image_surface_get_stride(l.surface);
    size_t n = static_cast<size_t>(l.w) * l.h;
    alpha_.resize(n);
    for (int y = 0; y < l.h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
      uint8_t* out = alpha_.data() + static_cast<size_t>(y) * l.w;
      for (int x = 0; x < l.w; ++x) out[x] = static_cast<uint8_t>(row[x] >> 24);
    }
    // Outer glows under the layer, then the layer, then inner glows over it.
    for (const Glow& g : l.glows)
      if (!g.inner && g.alpha > 0) {
        glow_mask(l, g, alpha_);
        composite_mask(l, g.color, g.alpha * l.alpha);
      }
    int ox = layers_.empty() ? 0 : layers_.back().x, oy = layers_.empty() ? 0 : layers_.back().y;
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, l.surface, l.x - ox, l.y - oy);
    cairo_paint_with_alpha(cr, l.alpha);
    for (const Glow& g : l.glows)
      if (g.inner && g.alpha > 0) {
        glow_mask(l, g, alpha_);
        composite_mask(l, g.color, g.alpha * l.alpha);
      }
  }
  cairo_destroy(l.cr);
  cairo_surface_destroy(l.surface);
}

}  // namespace tov
