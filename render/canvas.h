// The drawing surface a renderer backend offers. draw_stage() (render/draw.h) walks the display
// tree and calls these; cairo (desktop, PNG) and the browser's 2D canvas (web) implement them.
// Coordinates passed here are already in output pixels through the current matrix.
#pragma once
#include <string>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/shape.h"

namespace tov {

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual int width() const = 0;   // output pixels
  virtual int height() const = 0;
  virtual void clear(Color c) = 0;
  // Matrix stack: push multiplies the current matrix by m.
  virtual void push(const Matrix& m) = 0;
  virtual void pop() = 0;
  // Leaf drawing with the accumulated alpha of the node and its ancestors.
  virtual void draw_shape(const Shape& s, double alpha) = 0;
  virtual void draw_text(const TextStyle& style, const std::string& text, double alpha) = 0;
  // A layer: what is drawn between begin and end is composited once, with the glows applied
  // around (outer) or inside (inner) its opaque parts. `bounds` is the layer's extent in the
  // current coordinates, so a backend may keep its offscreen surface small.
  virtual void begin_layer(const Rect& bounds) = 0;
  virtual void end_layer(const std::vector<Glow>& glows) = 0;
};

}  // namespace tov
