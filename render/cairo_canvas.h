// SPDX-License-Identifier: MIT
// The cairo backend of Canvas: draws vector shapes, gradients, text and glow layers straight
// at the output resolution of a cairo context (an image surface for PNGs and the desktop
// window).
//
// A canvas kept from frame to frame (retain = true) also keeps what it drew: a shape or text
// that shows again with the same content and the same transform, give or take whole pixels of
// translation, is composited from the pixels rendered for it at this resolution instead of being
// rasterised again. Those are the same vector pixels, never a scaled bitmap; anything that moves
// by fractions of a pixel, turns or scales is drawn afresh.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/canvas.h"
#include "render/pixel_ops.h"

namespace tov {

class CairoCanvas : public Canvas {
 public:
  // Draws into `cr` (not owned, and it must outlive the canvas), whose device space is
  // width x height pixels. Retaining pays off only for a canvas that draws many frames.
  CairoCanvas(cairo_t* cr, int width, int height, bool retain = true);
  ~CairoCanvas() override;
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }
  void clear(Color c) override;
  void push(const Matrix& m) override;
  void pop() override;
  void draw_shape(const Shape& s, double alpha) override;
  void draw_text(const TextStyle& style, const std::string& text, double alpha) override;
  void begin_layer(const Rect& bounds, const std::vector<Glow>& glows, double alpha) override;
  void end_layer() override;
  void finish() override;
  void fill_margins(const Rect& inner) override;
  bool set_region(const Rect& r) override;
  Rect text_extent(const TextStyle& style, const std::string& text) override;
  bool keeps_pictures() const override { return retain_ && cr_; }
  Kept begin_kept(uint64_t unit, uint64_t look, const Rect& extent, Point reach) override;
  void end_kept() override;
  bool kept_cover(uint64_t look, const Rect& extent, Point reach, Rect* opaque) override;
  // Drops every kept picture (as though no frame of them had been drawn yet).
  void forget_kept();
  // The bytes kept pictures may hold: by default enough for every wall and close-up of a room at
  // 1920 x 1080. Past it the least recently shown go first.
  static constexpr size_t kDefaultKeptBudget = size_t(160) << 20;
  void set_kept_budget(size_t bytes) { kept_budget_ = bytes; }

  // What the retained pixels did in the frames so far (for benchmarks and tests).
  struct Stats {
    uint64_t reused = 0, rendered = 0, direct = 0;
    size_t bytes = 0;  // pixels held now
    // Kept pictures of standing parts: composited from the kept pixels, painted and kept.
    uint64_t kept_reused = 0, kept_painted = 0;
    size_t kept_bytes = 0;  // of `bytes`
  };
  const Stats& stats() const { return stats_; }
  // Whether retained pixels are blended eight at a time (AVX2, when the processor has it) or
  // four at a time; both give the same pixels. For tests and benchmarks.
  bool wide_blend() const { return wide_; }
  void set_wide_blend(bool on);

 private:
  // Pixels rendered for one shape or text: `x, y` is its place relative to the whole-pixel
  // part of the translation it was rendered with.
  struct Sprite {
    cairo_surface_t* surface = nullptr;
    const unsigned char* data = nullptr;
    int stride = 0;
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<pixels::Runs> solid;  // one per row
    // A band: an opaque, pixel-aligned rectangle whose rows are each one colour (solid or
    // top-to-bottom gradient fills); `surface` is then one pixel wide and rows are filled.
    bool band = false;
    // Wholly opaque pixels in one rectangle, in the sprite's own pixels (maybe empty).
    int ox0 = 0, oy0 = 0, ox1 = 0, oy1 = 0;
  };
  // The transform of a sprite: the linear part and the fraction of a pixel of the translation.
  struct SpriteKey {
    double a = 0, b = 0, c = 0, d = 0, fx = 0, fy = 0;
    bool operator==(const SpriteKey&) const = default;
  };
  struct ShapeEntry {
    Shape shape;
    SpriteKey key;
    Sprite sprite;
    uint64_t used = 0;
    bool uncacheable = false;
  };
  struct TextEntry {
    Sprite sprite;
    uint64_t used = 0;
    bool uncacheable = false;
  };
  // A surface drawn both by cairo and by writing its pixels: each kind of access must be told
  // about the other (flush before writing, mark dirty before cairo draws again).
  struct Pixels {
    cairo_surface_t* surface = nullptr;
    unsigned char* data = nullptr;
    int stride = 0, w = 0, h = 0;
    bool cairo_pending = false, direct_pending = false;
  };
  struct Layer {
    cairo_surface_t* surface = nullptr;  // null: the layer is wholly outside, draw nothing
    cairo_t* cr = nullptr;
    Pixels pixels;
    int x = 0, y = 0, w = 0, h = 0;  // the surface's place in output pixels
    std::vector<Glow> glows;
    double alpha = 1;
    // A picture being painted to be kept: where it goes under `look`, and where it lands in the
    // target below once painted.
    bool kept = false;
    uint64_t look = 0;
    int bx = 0, by = 0;
    Sprite sprite;
  };
  struct KeptEntry {
    Sprite sprite;
    uint64_t used = 0;
  };
  struct UnitSeen {
    uint64_t look = 0, frame = 0;
  };
  // A laid-out text: glyphs in the text's own coordinates, ready for cairo_show_glyphs.
  struct TextLayout {
    std::vector<cairo_glyph_t> glyphs;
    Rect ink;  // the glyphs' extent, in the text's own coordinates
    uint64_t last_used = 0;
  };

  cairo_t* target() const;
  Pixels& pixels();
  static Pixels pixels_of(cairo_surface_t* s, int w, int h);  // a fresh image surface's
  void before_cairo();   // cairo is about to draw on the target
  void before_direct();  // its pixels are about to be written
  void settle_clear();   // clears the rows the deferred clear still owes
  // Whether retained pixels can be composited straight into the target's memory.
  bool target_direct() const;
  // The current matrix to the target's pixels; false when nothing can be drawn with it.
  bool device_matrix(Matrix& m) const;
  const TextLayout& layout(const TextStyle& style, const std::string& text);
  void paint_glyphs(cairo_t* cr, const TextStyle& style, const TextLayout& l, double alpha);
  bool split(const Matrix& m, SpriteKey& k, int& ix, int& iy) const;
  template <class Paint>
  Sprite make_sprite(const SpriteKey& k, const Rect& local, Paint paint);
  Sprite make_band(const SpriteKey& k, const Shape& s);
  void blit(const Sprite& s, int x, int y, double alpha);
  void blit_band(const Sprite& s, int x, int y, double alpha);
  void release(Sprite& s);
  void find_runs(Sprite& s);
  bool make_room(size_t bytes);
  // The key of a kept picture for `look` at the current matrix; false when none can be kept.
  bool kept_key(uint64_t look, uint64_t& key, SpriteKey& k, int& ix, int& iy) const;
  void evict();
  void glow_mask(const Layer& l, const Glow& g, const std::vector<uint8_t>& alpha_in);
  void composite_mask(const Layer& l, Color c, double alpha);

  cairo_t* cr_;
  int width_, height_;
  bool retain_;
  bool base_direct_ = false;
  // The target's pixels; base_ views the part of them inside the region.
  Pixels base_;
  unsigned char* base_data_ = nullptr;
  int rx0_ = 0, ry0_ = 0, rx1_ = 0, ry1_ = 0;  // the region drawn in, output pixels
  // The clear is deferred row by row: a row that an opaque sprite covers from edge to edge is
  // never cleared at all (the usual full-screen background).
  std::vector<uint8_t> pending_rows_;
  int pending_count_ = 0;
  uint32_t clear_pixel_ = 0;
  std::vector<Matrix> stack_;
  std::vector<Layer> layers_;
  cairo_font_face_t* faces_[2] = {nullptr, nullptr};  // regular, bold
  cairo_font_options_t* font_options_ = nullptr;
  std::unordered_map<std::string, TextLayout> layouts_;
  std::unordered_map<const Shape*, ShapeEntry> shapes_;
  std::unordered_map<std::string, TextEntry> texts_;
  std::unordered_map<uint64_t, KeptEntry> kept_;  // by look and sprite key
  std::unordered_map<uint64_t, UnitSeen> units_;  // the last look of each place in the tree
  size_t kept_budget_ = kDefaultKeptBudget;
  int painting_kept_ = 0;  // kept pictures being painted: leaves go straight to them
  uint64_t use_clock_ = 0;
  uint64_t frame_ = 0;
  bool too_big_ = false;
  bool wide_ = false;  // why the last make_sprite gave nothing: size (else: budget)
  Stats stats_;
  std::string key_;  // scratch for layout and sprite keys
  // Scratch for glows: the layer's alpha, its blurred copy, the mask and a running-sum row.
  std::vector<uint8_t> alpha_, alpha_tmp_, mask_;
  std::vector<uint32_t> work_;
};

// Frees cairo's and the font library's process-wide caches, so a leak checker sees a clean
// exit. Call it once at the very end, when no canvas, surface or font is left.
void release_render_caches();

}  // namespace tov
