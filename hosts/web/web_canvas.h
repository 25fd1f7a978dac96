// The browser's 2D canvas as a render backend: every call goes to the page's script (site/app.js)
// which draws on the <canvas>. Layers (glows) are offscreen canvases composited by the script.
#pragma once
#include <vector>

#include "render/canvas.h"

namespace tov {

class WebCanvas : public Canvas {
 public:
  WebCanvas(int width, int height) : w_(width), h_(height) {}
  void resize(int width, int height) { w_ = width, h_ = height; }
  int width() const override { return w_; }
  int height() const override { return h_; }
  void clear(Color c) override;
  void push(const Matrix& m) override;
  void pop() override;
  void draw_shape(const Shape& s, double alpha) override;
  void draw_text(const TextStyle& style, const std::string& text, double alpha) override;
  void begin_layer(const Rect& bounds, const std::vector<Glow>& glows, double alpha) override;
  void end_layer() override;
  void fill_margins(const Rect& inner) override;

 private:
  void set_transform();
  int w_, h_;
  std::vector<Matrix> stack_{Matrix{}};
  // Each open layer's pixel origin: drawing inside a layer is shifted by it.
  std::vector<Point> layer_origin_{Point{0, 0}};
  std::vector<double> layer_alpha_;
};

}  // namespace tov
