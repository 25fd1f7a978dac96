// SPDX-License-Identifier: MIT
// Cairo drawing of shapes, text and glow layers. Every value that reaches cairo is checked
// first: a non-finite coordinate, a singular matrix or a broken UTF-8 string would put the
// context into a sticky error state and blank every later frame.
#include "render/cairo_canvas.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "render/pixel_ops.h"
#include "render/stage_margins.h"

namespace tov {
namespace {

constexpr double kKappa = 0.5522847498307936;  // cubic Bezier quarter-circle handle length
constexpr double kMaxBlur = 1024;              // output pixels
constexpr int kMaxQuality = 15;
constexpr size_t kMaxLayouts = 1024;
constexpr double kMaxSpriteSide = 8192;
// 96 MiB for the pixels of shapes and texts. Kept pictures are counted apart, against
// kept_budget_.
constexpr size_t kMaxRetainedBytes = size_t(96) << 20;

bool finite(double v) { return std::isfinite(v); }
bool finite(Point p) { return finite(p.x) && finite(p.y); }
bool finite(const Rect& r) { return finite(r.x) && finite(r.y) && finite(r.w) && finite(r.h); }

// NaN and both infinities become 0, so an infinite alpha hides a thing rather than making it
// opaque.
double clamp01(double v) { return finite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; }

// Replaces every byte that is not part of a well-formed UTF-8 sequence with '?'.
void sanitize_utf8(const std::string& in, std::string& out) {
  out.clear();
  out.reserve(in.size());
  const auto* s = reinterpret_cast<const unsigned char*>(in.data());
  size_t n = in.size();
  for (size_t i = 0; i < n;) {
    unsigned char c = s[i];
    // The lead byte tells the length by its top bits: 0xC3 starts two bytes, 0xE2 three. A
    // continuation byte on its own, or 0xF8 and above, gives 0 and is replaced.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    // A zero byte is refused as well: layout() measures through c_str(), which would end the text
    // there.
    bool ok = len > 0 && i + len <= n && c != 0;
    for (int k = 1; ok && k < len; ++k) ok = (s[i + k] & 0xc0) == 0x80;
    if (ok && len > 1) {
      // Strips the length bits from the lead byte, then adds six bits for each further byte. 0xC3
      // 0xA9 gives 3, then 3 * 64 + 0x29 = 0xE9.
      uint32_t cp = c & (0x7f >> len);
      for (int k = 1; k < len; ++k) cp = (cp << 6) | (s[i + k] & 0x3f);
      static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
      // Refuses what decodes but is not valid UTF-8: a value written longer than needed (0xC0 0xAF
      // gives 0x2F, below 0x80), one past the Unicode range, or a surrogate half.
      ok = cp >= kMin[len] && cp <= 0x10ffff && !(cp >= 0xd800 && cp <= 0xdfff);
    }
    if (!ok) {
      out.push_back('?');
      // Moves on by a single byte, so that a good sequence right after a broken one is still
      // found.
      ++i;
    } else {
      out.append(in, i, len);
      i += len;
    }
  }
}

// Brings a glow into the ranges that glow_mask() counts on. Quality is at least 1, and the
// colour's own alpha is fixed at 1, since the glow's separate alpha carries the opacity.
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

namespace {

// Adds the shape's outline to the current path, in the shape's own coordinates. Geometry that
// cannot be drawn adds nothing, so the fill or stroke that follows has no effect instead of
// putting the context into an error state.
void build_path(cairo_t* cr, const Shape& s) {
  const Rect& r = s.rect;
  switch (s.kind) {
    case Shape::Kind::Rect:
      if (!finite(r) || r.empty()) return;
      cairo_rectangle(cr, r.x, r.y, r.w, r.h);
      break;
    case Shape::Kind::RoundRect: {
      if (!finite(r) || r.empty()) return;
      // The radius is held to half the shorter side, or the corner arcs would overlap: a 100 by 40
      // box with radius 30 gets 20.
      double rad = finite(s.radius) ? std::clamp(s.radius, 0.0, std::min(r.w, r.h) / 2) : 0;
      if (rad <= 0) {
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        break;
      }
      // Without a new sub-path, the first arc would be joined by a line to whatever point was
      // current.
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
        // The number of points an operation uses: three for a curve, none for a close, one
        // otherwise. All points are checked before the first is drawn, so a bad one near the end
        // leaves no half-built path.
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

void set_fill(cairo_t* cr, const Fill& f, double alpha) {
  if (f.kind == Fill::Kind::Solid) {
    const Color& c = f.color;
    cairo_set_source_rgba(cr, clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a) * alpha);
    return;
  }
  // The end points are in the shape's coordinates. They are not checked here: draw_shape() lets a
  // gradient through only with finite ends and at least one stop.
  cairo_pattern_t* pat = cairo_pattern_create_linear(f.from.x, f.from.y, f.to.x, f.to.y);
  for (const GradientStop& s : f.stops) {
    const Color& c = s.color;
    cairo_pattern_add_color_stop_rgba(pat, clamp01(s.offset), clamp01(c.r), clamp01(c.g),
                                      clamp01(c.b), clamp01(c.a) * alpha);
  }
  cairo_set_source(cr, pat);
  // The context holds its own reference to the pattern by now, so this drops just ours.
  cairo_pattern_destroy(pat);
}

// Fill, then stroke over it, at the given alpha, in the matrix already set on cr. A translucent
// shape with both is one picture at that alpha, its outline covering its face, as its retained
// pixels show it on later frames: fill and stroke each at the alpha would let the face show
// through the outline on the first frame only.
void paint_shape(cairo_t* cr, const Shape& s, bool fill, bool stroke, double alpha) {
  if (fill && stroke && alpha < 1) {
    // The group only as large as the shape: its device box out to whole pixels, so that the
    // clip cuts no edge.
    const Rect b = s.paint_bounds();
    double dx[4] = {b.x, b.right(), b.x, b.right()}, dy[4] = {b.y, b.y, b.bottom(), b.bottom()};
    // All four corners are taken to device space, because under a rotation any of them may be the
    // outermost.
    for (int i = 0; i < 4; ++i) cairo_user_to_device(cr, &dx[i], &dy[i]);
    double left = std::floor(*std::min_element(dx, dx + 4)) - 1,
           top = std::floor(*std::min_element(dy, dy + 4)) - 1,
           right = std::ceil(*std::max_element(dx, dx + 4)) + 1,
           bottom = std::ceil(*std::max_element(dy, dy + 4)) + 1;
    cairo_matrix_t user;
    cairo_get_matrix(cr, &user);
    cairo_save(cr);
    // The box is in device pixels, so the clip is set under the identity matrix; the user matrix
    // is then put back for painting the shape.
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_clip(cr);
    cairo_set_matrix(cr, &user);
    cairo_push_group(cr);
    // At alpha 1 the group branch is not entered again, so the recursion ends after one step.
    paint_shape(cr, s, fill, stroke, 1);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    return;
  }
  build_path(cr, s);
  if (fill) {
    set_fill(cr, s.fill, alpha);
    // The stroke below needs the same path, and a plain fill would use it up.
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

// Replaces the context's matrix rather than multiplying into it, so the matrix passed in must hold
// the whole transform down to the target's pixels.
void set_cairo_matrix(cairo_t* cr, const Matrix& m) {
  cairo_matrix_t cm;
  cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
  cairo_set_matrix(cr, &cm);
}

}  // namespace

// Without a target, the fonts and the transform stack are still set up, so text_extent() works,
// while drawing stops in device_matrix(). The stack's first entry stays for the life of the
// canvas.
CairoCanvas::CairoCanvas(cairo_t* cr, int width, int height, bool retain)
    : cr_(cr),
      width_(std::max(0, width)),
      height_(std::max(0, height)),
      retain_(retain),
      rx1_(width_),
      ry1_(height_) {
  set_wide_blend(true);
  stack_.reserve(64);
  stack_.push_back({});
  faces_[0] =
      cairo_toy_font_face_create("DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  faces_[1] =
      cairo_toy_font_face_create("DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  // Unhinted metrics: a text lays out the same at every output size, so its cached layout
  // (in its own coordinates) serves them all.
  font_options_ = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(font_options_, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(font_options_, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(font_options_, CAIRO_ANTIALIAS_GRAY);
  if (!cr_) return;
  cairo_set_font_options(cr_, font_options_);
  // Retained pixels are composited straight into the target's memory, which needs a plain
  // 32-bit image surface; any other target is always drawn through cairo.
  cairo_surface_t* t = cairo_get_target(cr_);
  // Direct writes take a coordinate as a pixel position as it stands, so a surface with a device
  // scale or offset must go through cairo.
  double sx = 1, sy = 1, ox = 0, oy = 0;
  cairo_surface_get_device_scale(t, &sx, &sy);
  cairo_surface_get_device_offset(t, &ox, &oy);
  if (retain_ && cairo_surface_get_type(t) == CAIRO_SURFACE_TYPE_IMAGE && sx == 1 && sy == 1 &&
      ox == 0 && oy == 0 && cairo_image_surface_get_data(t)) {
    cairo_format_t f = cairo_image_surface_get_format(t);
    // The surface must be at least as large as the canvas, or direct writes would run past its
    // memory.
    base_direct_ = (f == CAIRO_FORMAT_ARGB32 || f == CAIRO_FORMAT_RGB24) &&
                   cairo_image_surface_get_width(t) >= width_ &&
                   cairo_image_surface_get_height(t) >= height_;
  }
  if (base_direct_) {
    base_ = {t,
             cairo_image_surface_get_data(t),
             cairo_image_surface_get_stride(t),
             width_,
             height_,
             true,
             false};
    // set_region() moves base_.data, so the address of the first pixel is kept apart to measure
    // each new region from.
    base_data_ = base_.data;
    // One mark per row: 1 means the row still owes its clear. pending_count_ must equal the number
    // of marks set.
    pending_rows_.assign(static_cast<size_t>(height_), 0);
  }
}

CairoCanvas::~CairoCanvas() {
  // Layers left open are dropped, not composited: the target may already be gone.
  for (Layer& l : layers_) {
    // A kept layer's sprite names the same surface as the layer, so it is destroyed here once and
    // the sprite is left alone.
    if (l.cr) cairo_destroy(l.cr);
    if (l.surface) cairo_surface_destroy(l.surface);
  }
  for (auto& [k, e] : shapes_) release(e.sprite);
  for (auto& [k, e] : texts_) release(e.sprite);
  forget_kept();
  for (auto* f : faces_) cairo_font_face_destroy(f);
  cairo_font_options_destroy(font_options_);
}

CairoCanvas::Pixels CairoCanvas::pixels_of(cairo_surface_t* s, int w, int h) {
  return {s, cairo_image_surface_get_data(s), cairo_image_surface_get_stride(s), w, h, false,
          false};
}

// May be null inside a layer that got no surface; device_matrix() then fails and drawing is
// skipped.
cairo_t* CairoCanvas::target() const { return layers_.empty() ? cr_ : layers_.back().cr; }

CairoCanvas::Pixels& CairoCanvas::pixels() {
  return layers_.empty() ? base_ : layers_.back().pixels;
}

void CairoCanvas::set_wide_blend(bool on) { wide_ = on && pixels::have_wide_blend(); }

// Tells whether pixels may be written straight into the current target. A layer's own surface is a
// plain image and always qualifies when it exists; the base does when the constructor found it
// fit.
bool CairoCanvas::target_direct() const {
  return retain_ && (layers_.empty() ? base_direct_ : layers_.back().surface != nullptr);
}

// Must run before cairo draws into the current target. It pays off rows still waiting for their
// clear, which would otherwise wipe the drawing later, and tells cairo about pixels written behind
// its back.
void CairoCanvas::before_cairo() {
  if (layers_.empty()) settle_clear();
  Pixels& p = pixels();
  if (p.direct_pending && p.surface) cairo_surface_mark_dirty(p.surface);
  p.direct_pending = false;
  p.cairo_pending = true;
}

// The counterpart of before_cairo(), to be called before pixels are written straight into memory:
// the flush makes cairo finish its own drawing first, so the two land in the right order.
void CairoCanvas::before_direct() {
  Pixels& p = pixels();
  if (p.cairo_pending && p.surface) cairo_surface_flush(p.surface);
  p.cairo_pending = false;
  p.direct_pending = true;
}

// Carries out the clear that clear() only noted, for the rows no blit has reached yet. Rows are
// counted from the top of the current region, because base_ starts there.
void CairoCanvas::settle_clear() {
  if (pending_count_ == 0) return;
  if (base_.cairo_pending) cairo_surface_flush(base_.surface);
  base_.cairo_pending = false;
  base_.direct_pending = true;
  for (int y = 0; y < base_.h; ++y)
    if (pending_rows_[y]) {
      pending_rows_[y] = 0;
      std::fill_n(reinterpret_cast<uint32_t*>(base_.data + static_cast<size_t>(y) * base_.stride),
                  base_.w, clear_pixel_);
    }
  pending_count_ = 0;
}

// Starts a frame: the frame number is the clock by which the caches judge age. On a direct target
// the clear is just noted row by row, so a row that an opaque picture covers from edge to edge
// need not be written twice.
void CairoCanvas::clear(Color c) {
  ++frame_;
  evict();
  if (!cr_) return;
  if (base_direct_) {
    double a = clamp01(c.a);
    auto ch = [&](double v, int shift) {
      // Channels are multiplied by alpha, as cairo stores them: red 1 at alpha 0.5 gives 127.5,
      // rounded to 128, in both the red and the alpha byte.
      return static_cast<uint32_t>(std::lround(clamp01(v) * a * 255)) << shift;
    };
    clear_pixel_ =
        (static_cast<uint32_t>(std::lround(a * 255)) << 24) | ch(c.r, 16) | ch(c.g, 8) | ch(c.b, 0);
    std::fill_n(pending_rows_.begin(), base_.h, 1);
    pending_count_ = base_.h;
    return;
  }
  cairo_identity_matrix(cr_);
  // SOURCE replaces the old pixels even when the colour is translucent. OVER must be put back, as
  // later drawing relies on it.
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr_, clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a));
  cairo_paint(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
}

// To be called once drawing is done and before the target's pixels are read. The clear is settled
// first because it writes pixels itself, which the mark below must include.
void CairoCanvas::finish() {
  if (!base_direct_) return;
  settle_clear();
  if (base_.direct_pending) cairo_surface_mark_dirty(base_.surface);
  base_.direct_pending = false;
  if (base_.cairo_pending) cairo_surface_flush(base_.surface);
  base_.cairo_pending = false;
}

// Limits drawing to a part of the output, and an empty rectangle gives back the whole. On false
// nothing has changed and the earlier region still holds. It is refused while a layer is open, as
// layers are placed by the region they began in.
bool CairoCanvas::set_region(const Rect& r) {
  if (!cr_ || !layers_.empty()) return false;
  int x0 = 0, y0 = 0, x1 = width_, y1 = height_;
  if (!r.empty()) {
    if (!finite(r)) return false;
    auto whole = [](double v, int hi) {
      // Edges go to the nearest whole pixel inside the canvas: -3.2 becomes 0 and 10.6 becomes 11.
      // A region that shrinks to nothing is refused below.
      return static_cast<int>(std::clamp<double>(std::lround(v), 0, hi));
    };
    x0 = whole(r.x, width_), y0 = whole(r.y, height_);
    x1 = whole(r.right(), width_), y1 = whole(r.bottom(), height_);
    if (x1 <= x0 || y1 <= y0) return false;
  }
  finish();  // what the last region still owes
  rx0_ = x0, ry0_ = y0, rx1_ = x1, ry1_ = y1;
  // A cairo clip can only shrink, so the old region has to be lifted before the new one is set.
  cairo_reset_clip(cr_);
  if (x0 > 0 || y0 > 0 || x1 < width_ || y1 < height_) {
    cairo_identity_matrix(cr_);
    cairo_new_path(cr_);
    cairo_rectangle(cr_, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr_);
  }
  if (base_direct_) {
    // base_ now starts at the region's first pixel, four bytes to a pixel: with x0 10, y0 2 and a
    // stride of 400 that is 840 bytes in. blit() takes the same corner off its positions.
    base_.data = base_data_ + static_cast<size_t>(y0) * base_.stride + static_cast<size_t>(x0) * 4;
    base_.w = x1 - x0, base_.h = y1 - y0;
    // Row marks belong to the region they were made in, so a new region needs its own clear().
    std::fill(pending_rows_.begin(), pending_rows_.end(), 0);
    pending_count_ = 0;
  }
  return true;
}

void CairoCanvas::fill_margins(const Rect& inner) {
  if (!cr_ || !layers_.empty()) return;
  cairo_surface_t* t = cairo_get_target(cr_);
  if (cairo_surface_get_type(t) != CAIRO_SURFACE_TYPE_IMAGE) return;
  cairo_format_t f = cairo_image_surface_get_format(t);
  if (f != CAIRO_FORMAT_ARGB32 && f != CAIRO_FORMAT_RGB24) return;
  // The margins are written straight into memory: cairo must finish before that and be told of the
  // change after it.
  cairo_surface_flush(t);
  unsigned char* data = cairo_image_surface_get_data(t);
  if (!data) return;
  int w = std::min(width_, cairo_image_surface_get_width(t));
  int h = std::min(height_, cairo_image_surface_get_height(t));
  fill_stage_margins(reinterpret_cast<uint32_t*>(data), cairo_image_surface_get_stride(t) / 4, w, h,
                     static_cast<int>(std::lround(inner.x)), static_cast<int>(std::lround(inner.y)),
                     static_cast<int>(std::lround(inner.right())),
                     static_cast<int>(std::lround(inner.bottom())));
  cairo_surface_mark_dirty(t);
}

// The new matrix applies first and the enclosing ones after it, so a child is placed in its
// parent's coordinates.
void CairoCanvas::push(const Matrix& m) { stack_.push_back(stack_.back() * m); }

void CairoCanvas::pop() {
  // The bottom entry stays, so back() is valid even after one pop too many.
  if (stack_.size() > 1) stack_.pop_back();
}

// Gives the matrix down to the current target's pixels; on false the caller must not draw. Inside
// a layer the layer's corner is taken off: a node at x 130 in a layer that starts at 100 lands at
// 30. Non-finite and nearly singular matrices are refused, since cairo could not invert them.
bool CairoCanvas::device_matrix(Matrix& m) const {
  if (!target()) return false;
  m = stack_.back();
  if (!layers_.empty()) m = Matrix::translate(-layers_.back().x, -layers_.back().y) * m;
  return finite(m.a) && finite(m.b) && finite(m.c) && finite(m.d) && finite(m.tx) && finite(m.ty) &&
         std::fabs(m.a * m.d - m.b * m.c) >= 1e-12;
}

// ---------------------------------------------------------------------------------------------
// Retained pixels

bool CairoCanvas::split(const Matrix& m, SpriteKey& k, int& ix, int& iy) const {
  // Keeps the casts below within the range of an int.
  if (std::fabs(m.tx) > 1e6 || std::fabs(m.ty) > 1e6) return false;
  // Splits the translation into whole pixels and a fraction from 0 up to 1, and only the fraction
  // enters the key, so a picture moved by whole pixels is reused. Floor keeps this true for
  // negatives: -2.25 becomes -3 and 0.75.
  double fx = std::floor(m.tx), fy = std::floor(m.ty);
  ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  k = {m.a, m.b, m.c, m.d, m.tx - fx, m.ty - fy};
  return true;
}

// Renders the picture once at full opacity and returns it, or returns a sprite with no surface.
// too_big_ tells the caller why: true means the size or extent rules it out, which will not change
// for this key, while false means that a later frame may succeed.
template <class Paint>
CairoCanvas::Sprite CairoCanvas::make_sprite(const SpriteKey& k, const Rect& local, Paint paint) {
  Sprite sp;
  too_big_ = true;  // until the size checks pass
  Matrix m0{k.a, k.b, k.c, k.d, k.fx, k.fy};
  Rect d = m0.apply(local);
  if (!finite(d) || d.empty()) return sp;
  // One pixel of slack on each side for antialiasing.
  double x0 = std::floor(d.x) - 1, y0 = std::floor(d.y) - 1;
  double x1 = std::ceil(d.right()) + 1, y1 = std::ceil(d.bottom()) + 1;
  double area = (x1 - x0) * (y1 - y0);
  // Huge shapes (a background scaled far past the stage) are cheaper drawn than held.
  if (x1 - x0 > kMaxSpriteSide || y1 - y0 > kMaxSpriteSide ||
      area > 2.0 * std::max(1, width_) * std::max(1, height_))
    return sp;
  too_big_ = false;
  // Past the budget, draw instead of holding more (eviction makes room in later frames).
  if (stats_.bytes - stats_.kept_bytes + static_cast<size_t>(area) * 4 > kMaxRetainedBytes)
    return sp;
  // The corner is relative to the whole pixels that split() took off; blit() adds them back.
  sp.x = static_cast<int>(x0), sp.y = static_cast<int>(y0);
  // Rows padded to whole blocks of eight pixels, so blending them needs no odd tails.
  sp.w = (static_cast<int>(x1 - x0) + 7) & ~7, sp.h = static_cast<int>(y1 - y0);
  sp.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sp.w, sp.h);
  if (cairo_surface_status(sp.surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(sp.surface);
    return Sprite{};
  }
  cairo_t* cr = cairo_create(sp.surface);
  cairo_set_font_options(cr, font_options_);
  // Shifts the picture so that its corner, slack included, falls on the surface's first pixel.
  Matrix m = Matrix::translate(-x0, -y0) * m0;
  cairo_matrix_t cm;
  cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
  cairo_set_matrix(cr, &cm);
  paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(sp.surface);
  // Must come before the byte count, as it fills in the stride that count uses.
  find_runs(sp);
  stats_.bytes += static_cast<size_t>(sp.stride) * sp.h;
  ++stats_.rendered;
  return sp;
}

// Records four columns for each row: start of the visible part, start and end of its opaque run,
// end of the visible part. In a row of 16 with pixels 3 to 12 visible and 5 to 10 opaque, that is
// 0, 5, 11, 16: the outer two are widened to blocks of eight.
void CairoCanvas::find_runs(Sprite& sp) {
  // Runs of wholly opaque pixels are copied rather than blended.
  const unsigned char* data = cairo_image_surface_get_data(sp.surface);
  int stride = cairo_image_surface_get_stride(sp.surface);
  sp.solid.resize(static_cast<size_t>(sp.h));
  for (int y = 0; y < sp.h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    int lo = 0, hi = sp.w;
    while (lo < hi && !(row[lo] >> 24)) ++lo;
    while (hi > lo && !(row[hi - 1] >> 24)) --hi;
    int l = lo;
    while (l < hi && (row[l] >> 24) != 0xff) ++l;
    // Just the first opaque run counts; opaque pixels after a gap are blended, which gives the
    // same result more slowly.
    int r = l;
    while (r < hi && (row[r] >> 24) == 0xff) ++r;
    if (l == r) l = r = hi;  // no opaque run: blend all of [lo, hi)
    sp.solid[y] = {lo & ~7, l, r, std::min(sp.w, (hi + 7) & ~7)};
  }
  sp.data = data;
  sp.stride = stride;
  // One rectangle of opaque pixels: the longest band of rows whose opaque runs are nearly as
  // wide as the widest, narrowed to what all of them cover.
  int widest = 0;
  for (const pixels::Runs& r : sp.solid) widest = std::max(widest, r.r - r.l);
  sp.ox0 = sp.oy0 = sp.ox1 = sp.oy1 = 0;
  // Rows with under eight opaque pixels at best give no rectangle; its four edges stay 0, which
  // kept_cover() reads as none.
  if (widest < 8) return;
  long best = 0;
  for (int y = 0; y < sp.h;) {
    // A row joins a band when its run reaches nine tenths of the widest: with a widest run of 100,
    // a run of 90 joins and one of 89 ends the band.
    if (sp.solid[y].r - sp.solid[y].l < widest * 9 / 10) {
      ++y;
      continue;
    }
    int x0 = sp.solid[y].l, x1 = sp.solid[y].r, y1 = y;
    for (; y1 < sp.h && sp.solid[y1].r - sp.solid[y1].l >= widest * 9 / 10; ++y1)
      x0 = std::max(x0, sp.solid[y1].l), x1 = std::min(x1, sp.solid[y1].r);
    // Measured by the narrowed width, so a long band whose rows barely overlap can lose to a
    // shorter one. If they do not overlap at all, the area is 0.
    long a = x1 > x0 ? long(x1 - x0) * (y1 - y) : 0;
    if (a > best) best = a, sp.ox0 = x0, sp.ox1 = x1, sp.oy0 = y, sp.oy1 = y1;
    y = y1;
  }
}

// Holds a plain rectangle as a column one pixel wide: 800 by 600 takes 600 pixels instead of
// 480000. This works when the edges fall on whole pixels, each row has one colour and all are
// opaque; otherwise the sprite has no surface and the caller falls back to make_sprite(). The
// caller has checked that the colour does not vary along a row.
CairoCanvas::Sprite CairoCanvas::make_band(const SpriteKey& k, const Shape& s) {
  Sprite sp;
  Matrix m0{k.a, k.b, k.c, k.d, k.fx, k.fy};
  Rect d = m0.apply(s.rect);
  // The tolerance lets through edges that miss a whole pixel merely by rounding in the matrix
  // arithmetic.
  auto whole = [](double v) { return std::fabs(v - std::round(v)) < 1e-6; };
  if (!finite(d) || d.empty() || !whole(d.x) || !whole(d.y) || !whole(d.right()) ||
      !whole(d.bottom()) || d.h > kMaxSpriteSide || d.w > kMaxSpriteSide)
    return sp;
  sp.x = static_cast<int>(std::lround(d.x)), sp.y = static_cast<int>(std::lround(d.y));
  sp.w = static_cast<int>(std::lround(d.right())) - sp.x;
  sp.h = static_cast<int>(std::lround(d.bottom())) - sp.y;
  if (sp.w <= 0 || sp.h <= 0) return Sprite{};
  // Rows of one colour: render the first column only, exactly as cairo draws it.
  sp.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, sp.h);
  if (cairo_surface_status(sp.surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(sp.surface);
    return Sprite{};
  }
  cairo_t* cr = cairo_create(sp.surface);
  set_cairo_matrix(cr, Matrix::translate(-sp.x, -sp.y) * m0);
  paint_shape(cr, s, true, false, 1);
  cairo_destroy(cr);
  cairo_surface_flush(sp.surface);
  sp.data = cairo_image_surface_get_data(sp.surface);
  sp.stride = cairo_image_surface_get_stride(sp.surface);
  for (int y = 0; y < sp.h; ++y)
    if ((*reinterpret_cast<const uint32_t*>(sp.data + static_cast<size_t>(y) * sp.stride) >> 24) !=
        0xff) {
      // Destroyed directly and not through release(), which would take off bytes that have not
      // been added yet.
      cairo_surface_destroy(sp.surface);
      return Sprite{};  // translucent: an ordinary sprite blends it
    }
  sp.band = true;
  stats_.bytes += static_cast<size_t>(sp.stride) * sp.h;
  ++stats_.rendered;
  return sp;
}

// Draws a one-pixel column across its full width, clipped to the target. The position is already
// relative to the region, since blit() has taken the corner off.
void CairoCanvas::blit_band(const Sprite& s, int x, int y, double alpha) {
  before_direct();
  Pixels& p = pixels();
  const int ox = x + s.x, oy = y + s.y;
  int x0 = std::max(0, ox), y0 = std::max(0, oy);
  int x1 = std::min(p.w, ox + s.w), y1 = std::min(p.h, oy + s.h);
  ++stats_.reused;
  if (x1 <= x0 || y1 <= y0) return;
  uint32_t a8 = static_cast<uint32_t>(std::lround(alpha * 255));
  // Just the base can owe a clear; layers start out transparent.
  bool clearing = layers_.empty() && pending_count_ > 0;
  for (int row = y0; row < y1; ++row) {
    uint32_t c =
        *reinterpret_cast<const uint32_t*>(s.data + static_cast<size_t>(row - oy) * s.stride);
    auto* line = reinterpret_cast<uint32_t*>(p.data + static_cast<size_t>(row) * p.stride);
    if (clearing && pending_rows_[row]) {
      pending_rows_[row] = 0;
      --pending_count_;
      // A row covered from edge to edge by opaque pixels needs no clear. Any other row is cleared
      // over its full width first, since its mark is already gone.
      if (!(a8 >= 255 && x0 == 0 && x1 == p.w)) std::fill_n(line, p.w, clear_pixel_);
    }
    if (a8 >= 255) {
      std::fill(line + x0, line + x1, c);
    } else {
      // Source over target with premultiplied pixels: the colour is scaled by the alpha, and the
      // target keeps the share the scaled colour leaves open. An opaque colour at a8 128 keeps
      // about half of what was there.
      uint32_t sc = pixels::scale_pixel(c, a8), keep = 255 - (sc >> 24);
      for (int i = x0; i < x1; ++i) line[i] = sc + pixels::scale_pixel(line[i], keep);
    }
  }
}

// Places a sprite at the whole pixels from split(). The alpha comes in here and not in the sprite,
// so a picture that fades keeps its pixels.
void CairoCanvas::blit(const Sprite& s, int x, int y, double alpha) {
  if (layers_.empty()) x -= rx0_, y -= ry0_;  // the target's pixels start at the region
  if (s.band) return blit_band(s, x, y, alpha);
  before_direct();
  Pixels& p = pixels();
  pixels::BlitRows j;
  j.dst = p.data, j.dstride = p.stride, j.dw = p.w;
  j.src = s.data;
  j.sstride = s.stride;
  j.runs = s.solid.data();
  j.ox = x + s.x, j.oy = y + s.y;  // the sprite's top left in the target
  // The part of the sprite that lands inside the target.
  j.x0 = std::max(0, j.ox), j.y0 = std::max(0, j.oy);
  j.x1 = std::min(p.w, j.ox + s.w), j.y1 = std::min(p.h, j.oy + s.h);
  ++stats_.reused;
  if (j.x1 <= j.x0 || j.y1 <= j.y0) return;
  j.a8 = static_cast<uint32_t>(std::lround(alpha * 255));
  if (layers_.empty() && pending_count_ > 0) {
    // Rows still owing their clear are handed over with their counter, so that clearing and
    // blending can share one pass.
    j.pending = pending_rows_.data();
    j.pending_count = &pending_count_;
    j.clear_pixel = clear_pixel_;
  }
  pixels::blit_rows(j, wide_);
}

// Takes off the same byte count that was added when the sprite was made, and leaves an empty
// sprite, so a second call does nothing. kept_bytes is not touched: whoever drops a kept picture
// adjusts that itself.
void CairoCanvas::release(Sprite& s) {
  if (s.surface) {
    stats_.bytes -= static_cast<size_t>(cairo_image_surface_get_stride(s.surface)) * s.h;
    cairo_surface_destroy(s.surface);
  }
  s = Sprite{};
}

void CairoCanvas::evict() {
  // Every so often, and whenever over budget, drop what recent frames did not show.
  bool over = stats_.bytes - stats_.kept_bytes > kMaxRetainedBytes;
  if (frame_ % 64 != 0 && !over) return;
  // Units not drawn for more than 256 frames are forgotten, and count as new when they come back.
  for (auto i = units_.begin(); i != units_.end();)
    i = frame_ - i->second.frame > 256 ? units_.erase(i) : std::next(i);
  // clear() has already raised the frame number, so over budget only what the frame just finished
  // used survives: at frame 128 that is 127 and later. Without an overrun, entries last used
  // before frame 64 go. Kept pictures are not dropped here but in make_room().
  uint64_t keep_after = over ? frame_ - 1 : (frame_ > 64 ? frame_ - 64 : 0);
  for (auto i = shapes_.begin(); i != shapes_.end();) {
    if (i->second.used < keep_after) {
      release(i->second.sprite);
      i = shapes_.erase(i);
    } else {
      ++i;
    }
  }
  for (auto i = texts_.begin(); i != texts_.end();) {
    if (i->second.used < keep_after) {
      release(i->second.sprite);
      i = texts_.erase(i);
    } else {
      ++i;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Kept pictures of standing parts

namespace {
// Folds one number into a hash by its bits. The order of the calls matters, and 0.0 and -0.0 give
// different results, which at worst costs a second picture.
uint64_t mix(uint64_t h, double d) {
  uint64_t v;
  std::memcpy(&v, &d, sizeof v);
  v += 0x9e3779b97f4a7c15ull + h;
  v = (v ^ (v >> 30)) * 0xbf58476d1ce4e5b9ull;
  v = (v ^ (v >> 27)) * 0x94d049bb133111ebull;
  return v ^ (v >> 31);
}
}  // namespace

// Makes the kept pictures fit the budget with the new bytes added, and tells whether they do. With
// a budget of 100, 90 in use and 20 wanted, the oldest go until at most 55 are left, so that the
// next few pictures need no search.
bool CairoCanvas::make_room(size_t bytes) {
  if (stats_.kept_bytes + bytes <= kept_budget_) return true;
  // The least recently shown go first, down to three quarters of the budget; never one shown in
  // this frame.
  std::vector<std::pair<uint64_t, uint64_t>> order;  // last shown, key
  for (const auto& [key, e] : kept_)
    if (e.used < frame_) order.emplace_back(e.used, key);
  std::sort(order.begin(), order.end());
  for (const auto& [used, key] : order) {
    if (stats_.kept_bytes + bytes <= kept_budget_ * 3 / 4) break;
    auto it = kept_.find(key);
    // Must come before release(), which empties the sprite and its size.
    stats_.kept_bytes -= static_cast<size_t>(it->second.sprite.stride) * it->second.sprite.h;
    release(it->second.sprite);
    kept_.erase(it);
  }
  return stats_.kept_bytes + bytes <= kept_budget_;
}

// Drops the pictures and the record of units alike, so a unit seen next counts as new and may be
// painted into a picture at once.
void CairoCanvas::forget_kept() {
  for (auto& [key, e] : kept_) release(e.sprite);
  kept_.clear();
  units_.clear();
  stats_.kept_bytes = 0;
}

bool CairoCanvas::kept_key(uint64_t look, uint64_t& key, SpriteKey& k, int& ix, int& iy) const {
  Matrix m;
  if (!device_matrix(m) || !split(m, k, ix, iy)) return false;
  // The caller's look value covers the content; the matrix parts added here cover scale, rotation
  // and the fraction of a pixel. The whole pixels stay out, so a move by whole pixels finds the
  // same picture.
  key = look;
  for (double v : {k.a, k.b, k.c, k.d, k.fx, k.fy}) key = mix(key, v);
  return true;
}

// Asks without drawing whether a picture is held for this look, and which rectangle it covers with
// opaque pixels, in output pixels. That rectangle is empty if it has none, and is left unset when
// the result is false.
bool CairoCanvas::kept_cover(uint64_t look, const Rect& extent, Point reach, Rect* opaque) {
  (void)extent, (void)reach;
  uint64_t key = 0;
  SpriteKey k;
  int ix = 0, iy = 0;
  if (!retain_ || painting_kept_ > 0 || !layers_.empty() || !target_direct() ||
      !kept_key(look, key, k, ix, iy))
    return false;
  auto it = kept_.find(key);
  if (it == kept_.end()) return false;
  it->second.used = frame_;  // it is drawn in this frame: not to be pushed out before that
  const Sprite& sp = it->second.sprite;
  *opaque = sp.ox1 > sp.ox0 ? Rect{double(ix + sp.x + sp.ox0), double(iy + sp.y + sp.oy0),
                                   double(sp.ox1 - sp.ox0), double(sp.oy1 - sp.oy0)}
                            : Rect{};
  return true;
}

// Drawn means the picture is already on the target. Painting means the caller draws the content
// and then calls end_kept(). Plain means the caller draws as usual and must not call end_kept(),
// which could close an enclosing picture instead.
CairoCanvas::Kept CairoCanvas::begin_kept(uint64_t unit, uint64_t look, const Rect& extent,
                                          Point reach) {
  // Inside a picture being painted, everything goes into that picture.
  if (!retain_ || painting_kept_ > 0 || !target_direct() || !finite(extent) || extent.empty() ||
      !finite(reach))
    return Kept::Plain;
  uint64_t key = 0;
  SpriteKey k;
  int ix = 0, iy = 0;
  if (!kept_key(look, key, k, ix, iy)) return Kept::Plain;
  UnitSeen& seen = units_[unit];
  // A unit is moving when its key differs from the one at its last call; frame 0 means it was not
  // seen before. The record is renewed before the lookup, so a unit that comes to rest gets its
  // picture on the second call in the same state.
  const bool moving = seen.frame != 0 && seen.look != key;
  seen = {key, frame_};
  if (auto it = kept_.find(key); it != kept_.end()) {
    it->second.used = frame_;
    ++stats_.kept_reused;
    blit(it->second.sprite, ix, iy, 1);
    return Kept::Drawn;
  }
  // What changes from frame to frame is drawn as it stands (its leaves keep their own pixels).
  if (moving) return Kept::Plain;
  Matrix m0{k.a, k.b, k.c, k.d, k.fx, k.fy};
  Rect d = m0.apply(extent);
  // The reach is added in output pixels, after the matrix, so it does not grow with the part's
  // scale. One more pixel on each side leaves room for antialiasing.
  double x0 = std::floor(d.x - reach.x) - 1, y0 = std::floor(d.y - reach.y) - 1;
  double x1 = std::ceil(d.right() + reach.x) + 1, y1 = std::ceil(d.bottom() + reach.y) + 1;
  if (!finite(d) || x1 - x0 > kMaxSpriteSide || y1 - y0 > kMaxSpriteSide ||
      (x1 - x0) * (y1 - y0) > 2.0 * std::max(1, width_) * std::max(1, height_))
    return Kept::Plain;
  Sprite sp;
  sp.x = static_cast<int>(x0), sp.y = static_cast<int>(y0);
  sp.w = (static_cast<int>(x1 - x0) + 7) & ~7, sp.h = static_cast<int>(y1 - y0);
  // Room is made before the surface is created. On failure nothing has been opened, so plain
  // drawing can go on.
  if (!make_room(static_cast<size_t>(sp.w) * 4 * sp.h)) return Kept::Plain;
  sp.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sp.w, sp.h);
  if (cairo_surface_status(sp.surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(sp.surface);
    return Kept::Plain;
  }
  // Painted as a layer whose surface is the picture: its place in output pixels is the whole
  // pixels of the translation (as a layer's are) plus the picture's own offset.
  Layer l;
  l.surface = sp.surface;
  l.cr = cairo_create(sp.surface);
  cairo_set_font_options(l.cr, font_options_);
  l.pixels = pixels_of(sp.surface, sp.w, sp.h);
  SpriteKey ka;
  int ax = 0, ay = 0;
  // Split from the full matrix in output pixels, because device_matrix() takes l.x and l.y off
  // that one. ix and iy are relative to the enclosing target and serve the final blit instead.
  split(stack_.back(), ka, ax, ay);
  l.x = ax + sp.x, l.y = ay + sp.y, l.w = sp.w, l.h = sp.h;
  l.kept = true;
  l.look = key;
  l.bx = ix, l.by = iy;
  // Layer and sprite name one surface. end_kept() hands it to the cache, so it must not be
  // destroyed with the layer.
  l.sprite = sp;
  layers_.push_back(std::move(l));
  // While this is above zero, shapes and texts draw without their own retained pixels and
  // begin_kept() answers Plain, so that content is not stored twice.
  ++painting_kept_;
  return Kept::Painting;
}

// Closes the picture, files it under its key and draws it for this frame. The call is ignored
// unless a kept layer is on top, so layers begun inside must be ended first.
void CairoCanvas::end_kept() {
  if (layers_.empty() || !layers_.back().kept) return;
  Layer l = std::move(layers_.back());
  // Popped before the blit below, which has to land in the enclosing target.
  layers_.pop_back();
  --painting_kept_;
  cairo_destroy(l.cr);
  if (l.pixels.direct_pending) cairo_surface_mark_dirty(l.surface);
  cairo_surface_flush(l.surface);
  Sprite sp = std::move(l.sprite);
  // Sets the sprite's data and stride, on which the byte count and the blit depend.
  find_runs(sp);
  size_t bytes = static_cast<size_t>(sp.stride) * sp.h;
  stats_.bytes += bytes;
  stats_.kept_bytes += bytes;
  ++stats_.kept_painted;
  KeptEntry& e = kept_[l.look];
  // A picture already filed under this key is replaced, and its bytes come off both counters.
  if (e.sprite.surface) {
    stats_.kept_bytes -= static_cast<size_t>(e.sprite.stride) * e.sprite.h;
    release(e.sprite);
  }
  e.sprite = std::move(sp);
  e.used = frame_;
  blit(e.sprite, l.bx, l.by, 1);
}

void CairoCanvas::draw_shape(const Shape& s, double alpha) {
  alpha = clamp01(alpha);
  // A gradient with no stops or with a non-finite end is not filled, but the shape's stroke is
  // still drawn.
  bool fill = s.fill.kind == Fill::Kind::Solid ||
              (s.fill.kind == Fill::Kind::Linear && !s.fill.stops.empty() && finite(s.fill.from) &&
               finite(s.fill.to));
  bool stroke = finite(s.stroke.width) && s.stroke.width > 0;
  Matrix m;
  if ((!fill && !stroke) || alpha <= 0 || !device_matrix(m)) return;
  SpriteKey k;
  int ix = 0, iy = 0;
  if (painting_kept_ == 0 && target_direct() && split(m, k, ix, iy)) {
    // Drawn directly the first time and whenever it changed or moved by a fraction of a pixel;
    // from the second frame in the same state on, from its retained pixels.
    auto [it, fresh] = shapes_.try_emplace(&s);
    ShapeEntry& e = it->second;
    e.used = frame_;
    // Entries are found by the shape's address, so the stored copy is compared too: it catches a
    // shape that was edited, or another one now living at the same address.
    bool same = !fresh && same_pixels(e.shape, s);
    if (!same || !(e.key == k)) {
      if (!same) e.shape = s;
      e.key = k;
      e.uncacheable = false;
      // Old pixels go at once, and this frame draws directly. A shape that changes in each frame
      // therefore costs no sprite that would be used just once.
      release(e.sprite);
    } else if (!e.uncacheable) {
      if (!e.sprite.surface) {
        const Rect local = s.paint_bounds();
        // A band needs rows of one colour: no outline, no rotation or skew, and a gradient, if
        // there is one, that runs straight up or down.
        if (!stroke && s.kind == Shape::Kind::Rect && k.b == 0 && k.c == 0 &&
            (s.fill.kind == Fill::Kind::Solid || s.fill.from.x == s.fill.to.x))
          e.sprite = make_band(k, s);
        if (!e.sprite.surface)
          e.sprite =
              make_sprite(k, local, [&](cairo_t* cr) { paint_shape(cr, s, fill, stroke, 1); });
        // Only a picture ruled out by its size is given up until its key changes; one refused for
        // lack of budget is tried again in later frames.
        e.uncacheable = !e.sprite.surface && too_big_;
      }
      if (e.sprite.surface) {
        blit(e.sprite, ix, iy, alpha);
        return;
      }
    }
  }
  ++stats_.direct;
  // The direct way, for a first sight, a change, a target without direct access or a picture not
  // worth holding.
  before_cairo();
  cairo_t* cr = target();
  set_cairo_matrix(cr, m);
  paint_shape(cr, s, fill, stroke, alpha);
}

// Breaks the text into lines and places its glyphs, or returns the stored result. The reference
// leads into the cache, where a later call may drop it. The colour is not part of the key, so
// recolouring a text reuses its layout. key_ is left holding the key, which draw_text() builds on.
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
    // The clock counts calls, so with the clock at 5000 the entries last used before 4488 go,
    // which leaves about 512.
    for (auto i = layouts_.begin(); i != layouts_.end();)
      i = i->second.last_used < cut ? layouts_.erase(i) : std::next(i);
  }
  // Entered before the font is made: if that fails, the empty layout stays stored, and the text is
  // treated as having nothing to draw instead of being tried again at each call.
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
  // The test includes the end, so that text ending in a line break gets a last empty line: "a\n"
  // makes two lines, which moves the centred block up.
  while (start <= clean.size()) {
    size_t nl = clean.find('\n', start);
    std::string para =
        clean.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    // Text with CR LF line ends would otherwise carry the CR into measuring and drawing.
    if (!para.empty() && para.back() == '\r') para.pop_back();
    std::string line;
    size_t p = 0;
    while (p <= para.size()) {
      size_t sp = para.find(' ', p);
      std::string word = para.substr(p, sp == std::string::npos ? std::string::npos : sp - p);
      std::string candidate = line.empty() ? word : line + " " + word;
      // A word wider than the box still gets a line, alone and unbroken, and sticks out. A doubled
      // space inside a line is kept, while spaces at the start of a paragraph vanish, because an
      // empty line takes the next word without a separator.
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
  // There is at least one line here, even for empty text, so the subtraction cannot wrap. Two
  // lines with height 24, ascent 18 and descent 6 make a block of 48; in a box 100 high at y 0,
  // the first baseline falls at 26 + 18 = 44. A block taller than its box sticks out equally at
  // both ends.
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
      // Given a null array, cairo allocates the glyphs itself; they are copied out and then freed
      // below.
      if (cairo_scaled_font_text_to_glyphs(font, x, baseline, line.c_str(),
                                           static_cast<int>(line.size()), &glyphs, &count, nullptr,
                                           nullptr, nullptr) == CAIRO_STATUS_SUCCESS)
        out.glyphs.insert(out.glyphs.end(), glyphs, glyphs + count);
      cairo_glyph_free(glyphs);
    }
    // Empty lines move the baseline on as well, so blank lines keep their height.
    baseline += fe.height;
  }
  if (!out.glyphs.empty()) {
    cairo_text_extents_t e;
    cairo_scaled_font_glyph_extents(font, out.glyphs.data(), static_cast<int>(out.glyphs.size()),
                                    &e);
    // The bearings are measured from the first glyph's origin.
    out.ink = {out.glyphs[0].x + e.x_bearing - 1, out.glyphs[0].y + e.y_bearing - 1, e.width + 2,
               e.height + 2};
  }
  cairo_scaled_font_destroy(font);
  return out;
}

// Applies the same limits as draw_text(), so a text that would not be drawn measures as empty. The
// result is in the text's own coordinates, with a pixel of slack on each side.
Rect CairoCanvas::text_extent(const TextStyle& style, const std::string& text) {
  if (text.empty() || !finite(style.size) || style.size <= 0 || style.size > 4096 ||
      !finite(style.box))
    return {};
  const TextLayout& l = layout(style, text);
  return l.glyphs.empty() ? Rect{} : l.ink;
}

void CairoCanvas::paint_glyphs(cairo_t* cr, const TextStyle& style, const TextLayout& l,
                               double alpha) {
  const Color& c = style.color;
  // The face and size must match those that layout() measured with, or the stored glyph positions
  // would not fit the glyphs.
  cairo_set_font_face(cr, faces_[style.bold ? 1 : 0]);
  cairo_set_font_size(cr, style.size);
  cairo_set_source_rgba(cr, clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a) * alpha);
  cairo_show_glyphs(cr, l.glyphs.data(), static_cast<int>(l.glyphs.size()));
}

void CairoCanvas::draw_text(const TextStyle& style, const std::string& text, double alpha) {
  alpha = clamp01(alpha);
  Matrix m;
  if (text.empty() || alpha <= 0 || !finite(style.size) || style.size <= 0 || style.size > 4096 ||
      !finite(style.box) || !device_matrix(m))
    return;
  const TextLayout& l = layout(style, text);
  // Covers text with no visible glyphs and a layout whose font could not be made.
  if (l.glyphs.empty()) return;
  SpriteKey k;
  int ix = 0, iy = 0;
  if (painting_kept_ == 0 && target_direct() && split(m, k, ix, iy)) {
    // Texts are retained by what they show (layout, colour, transform), so the same label in
    // two places shares its pixels. key_ still holds the layout key.
    double colour[4] = {style.color.r, style.color.g, style.color.b, style.color.a};
    key_.append(reinterpret_cast<const char*>(colour), sizeof colour);
    // The raw bytes of the key are appended, so just an exactly equal transform finds the sprite.
    // The next layout() call starts key_ afresh.
    key_.append(reinterpret_cast<const char*>(&k), sizeof k);
    auto [it, fresh] = texts_.try_emplace(key_);
    TextEntry& e = it->second;
    e.used = frame_;
    // The first sight goes to the direct way below; a sprite is made when the same text comes back
    // in the same state, so a running counter does not fill the cache.
    if (!fresh && !e.uncacheable) {
      if (!e.sprite.surface) {
        e.sprite = make_sprite(k, l.ink, [&](cairo_t* cr) { paint_glyphs(cr, style, l, 1); });
        e.uncacheable = !e.sprite.surface && too_big_;
      }
      if (e.sprite.surface) {
        blit(e.sprite, ix, iy, alpha);
        return;
      }
    }
  }
  ++stats_.direct;
  before_cairo();
  cairo_t* cr = target();
  set_cairo_matrix(cr, m);
  paint_glyphs(cr, style, l, alpha);
}

// Opens an off-screen layer that later drawing goes into. One is pushed even when it has nothing
// to show and gets no surface, so each call must be matched by an end_layer().
void CairoCanvas::begin_layer(const Rect& bounds, const std::vector<Glow>& glows, double alpha) {
  Layer l;
  l.alpha = clamp01(alpha);
  double mx = 0, my = 0;
  for (const Glow& g : glows) {
    l.glows.push_back(sane(g));
    const Glow& s = l.glows.back();
    if (!s.inner) {
      // A glow reaches as far as its blur times its passes: blur 6 at quality 3 needs 18 pixels
      // more on each side. Inner glows stay within the layer and need none.
      mx = std::max(mx, std::ceil(std::lround(s.blur_x) * s.quality));
      my = std::max(my, std::ceil(std::lround(s.blur_y) * s.quality));
    }
  }
  // The layer covers the node's device bounds plus the reach of its outer glows, but no more
  // than the area (output or enclosing layer) that glows could still reach into.
  Rect dev = finite(bounds) ? stack_.back().apply(bounds) : Rect{};
  Rect limit = layers_.empty() ? Rect{double(rx0_), double(ry0_), double(rx1_ - rx0_),
                                      double(ry1_ - ry0_)}
                               : Rect{double(layers_.back().x), double(layers_.back().y),
                                      double(layers_.back().w), double(layers_.back().h)};
  // Inside a layer without a surface there is nothing to draw onto, so its inner layers get none
  // either.
  bool live = layers_.empty() || layers_.back().surface;
  if (live && finite(dev) && !dev.empty()) {
    // The limit is widened by the same reach, because something just outside the output can still
    // glow into it: with a reach of 18 and an output that starts at 0, the layer begins no further
    // left than -18.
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
        // Leaves the layer as one without a surface: what is drawn into it is skipped, and
        // end_layer() just drops it.
        l.surface = nullptr;
      } else {
        l.cr = cairo_create(l.surface);
        cairo_set_font_options(l.cr, font_options_);
        l.pixels = pixels_of(l.surface, l.w, l.h);
      }
    }
  }
  layers_.push_back(std::move(l));
}

// Fills mask_ with the strength of one glow at each pixel of the layer, from the layer's alpha in
// a. For an inner glow the alpha is turned round first, so that the blur spreads the outside
// inwards.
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
  // The edge value stands for what lies beyond the layer: for an inner glow that is outside, hence
  // 255 in the inverted copy, and for an outer glow it is empty.
  pixels::box_blur(tight.data(), l.w, l.h, g.blur_x, g.blur_y, g.quality, g.inner ? 255 : 0, work_);
  int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, l.w);
  mask_.assign(static_cast<size_t>(stride) * l.h, 0);
  // Strength as a whole number of 256ths: strength 2 gives 512, which turns 100 into 200 and holds
  // 200 at 255. Even strength 255 times a full pixel stays well within 32 bits.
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

// Paints the colour through mask_ onto the enclosing target. Layer positions are in output pixels,
// so the enclosing layer's corner is taken off first.
void CairoCanvas::composite_mask(const Layer& l, Color c, double alpha) {
  cairo_t* cr = target();
  int ox = layers_.empty() ? 0 : layers_.back().x, oy = layers_.empty() ? 0 : layers_.back().y;
  int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, l.w);
  cairo_surface_t* m =
      cairo_image_surface_create_for_data(mask_.data(), CAIRO_FORMAT_A8, l.w, l.h, stride);
  cairo_identity_matrix(cr);
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
  cairo_mask_surface(cr, m, l.x - ox, l.y - oy);
  // This surface only borrows the memory of mask_, so it has to go before the next glow refills
  // that buffer.
  cairo_surface_destroy(m);
}

// Draws the top layer with its glows onto the target beneath it. The layer is popped first, so
// that target() and before_cairo() speak of the enclosing one. At alpha 0 nothing is drawn, but
// the surface is still freed.
void CairoCanvas::end_layer() {
  if (layers_.empty()) return;
  Layer l = std::move(layers_.back());
  layers_.pop_back();
  if (!l.surface) return;
  cairo_t* cr = target();
  if (cr && l.alpha > 0) {
    before_cairo();
    // cairo must learn of the pixels written straight into the layer before it reads them.
    if (l.pixels.direct_pending) cairo_surface_mark_dirty(l.surface);
    cairo_surface_flush(l.surface);
    const unsigned char* data = cairo_image_surface_get_data(l.surface);
    int stride = cairo_image_surface_get_stride(l.surface);
    size_t n = static_cast<size_t>(l.w) * l.h;
    // Kept apart from the buffer glow_mask() blurs in, because each of the layer's glows starts
    // again from the untouched alpha.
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
        // The glow fades with its layer, so its own alpha is multiplied by the layer's.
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

void release_render_caches() {
  // Resets state shared by the whole process, so it belongs at the very end, when no canvas,
  // surface or font is left. cairo goes first, since its font caches still hold objects of the
  // font library that is shut down next.
  cairo_debug_reset_static_data();
  // The font library comes in with cairo but is not linked here: look its cleanup up.
  using Fini = void (*)();
  // The lookup gives null when that library is not loaded, and then there is nothing to clean up.
  if (auto fini = reinterpret_cast<Fini>(dlsym(RTLD_DEFAULT, "FcFini"))) fini();
}

}  // namespace tov
