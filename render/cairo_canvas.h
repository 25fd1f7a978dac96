// The cairo backend of Canvas: draws vector shapes, gradients, text and glow layers straight
// at the output resolution of a cairo context (an image surface for PNGs and the desktop
// window). One canvas may be kept and reused frame after frame: it caches font faces and text
// layouts and keeps its scratch buffers.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/canvas.h"

namespace tov {

class CairoCanvas : public Canvas {
 public:
  // Draws into `cr` (not owned), whose device space is width x height pixels.
  CairoCanvas(cairo_t* cr, int width, int height);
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

 private:
  struct Layer {
    cairo_surface_t* surface = nullptr;  // null: the layer is wholly outside, draw nothing
    cairo_t* cr = nullptr;
    int x = 0, y = 0, w = 0, h = 0;  // the surface's place in output pixels
    std::vector<Glow> glows;
    double alpha = 1;
  };
  // A laid-out text: glyphs in the text's own coordinates, ready for cairo_show_glyphs.
  struct TextLayout {
    std::vector<cairo_glyph_t> glyphs;
    uint64_t last_used = 0;
  };

  cairo_t* target() const;
  bool set_matrix();  // current matrix onto the target; false when it cannot be drawn with
  void path(const Shape& s);
  void set_fill(const Fill& f, double alpha);
  const TextLayout& layout(const TextStyle& style, const std::string& text);
  void glow_mask(const Layer& l, const Glow& g, const std::vector<uint8_t>& alpha_in);
  void composite_mask(const Layer& l, Color c, double alpha);

  cairo_t* cr_;
  int width_, height_;
  std::vector<Matrix> stack_;
  std::vector<Layer> layers_;
  cairo_font_face_t* faces_[2] = {nullptr, nullptr};  // regular, bold
  cairo_font_options_t* font_options_ = nullptr;
  std::unordered_map<std::string, TextLayout> layouts_;
  uint64_t use_clock_ = 0;
  std::string key_;  // scratch for layout keys
  // Scratch for glows: the layer's alpha, the blurred mask and a running-sum row.
  std::vector<uint8_t> alpha_, alpha_tmp_, mask_;
  std::vector<uint32_t> work_;
};

}  // namespace tov
