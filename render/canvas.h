// SPDX-License-Identifier: MIT
// The drawing surface a renderer backend offers. draw_stage() (render/draw.h) walks the display
// tree and calls these; cairo (desktop, PNG) and the browser's 2D canvas (web) implement them.
// Geometry passed to the leaf calls is in the leaf's own coordinates; the current matrix (the
// product of everything pushed) takes it to output pixels.
#pragma once
#include <string>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/shape.h"

namespace tov {

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual int width() const = 0;  // output pixels
  virtual int height() const = 0;
  virtual void clear(Color c) = 0;
  // Matrix stack: push multiplies the current matrix by m (m applies first).
  virtual void push(const Matrix& m) = 0;
  virtual void pop() = 0;
  // Leaf drawing with the accumulated alpha of the node and its ancestors (inside a layer: up
  // to the layer).
  virtual void draw_shape(const Shape& s, double alpha) = 0;
  virtual void draw_text(const TextStyle& style, const std::string& text, double alpha) = 0;
  // A layer: what is drawn between begin and end is composited once, with `alpha`, and with
  // the glows applied around (outer) or inside (inner) its opaque parts. `bounds` is the
  // layer's extent in the current coordinates, so a backend may keep its offscreen surface
  // small. Glow blur sizes are in output pixels (the caller scales them from stage units).
  virtual void begin_layer(const Rect& bounds, const std::vector<Glow>& glows, double alpha) = 0;
  virtual void end_layer() = 0;
  // The frame is complete: a backend that defers work (the clear) settles it here.
  virtual void finish() {}
  // After finish, when the stage covers only `inner` (output pixels, whole-pixel edges) of the
  // output: everything outside it is painted over with the colours along the stage's nearest
  // edge, softened along that edge, so the screen's own background runs on into the margins
  // and nothing drawn off the stage shows there.
  virtual void fill_margins(const Rect& inner) { (void)inner; }

  // Partial frames, on an output that keeps its pixels: until the next call, clear() and all
  // drawing touch only the pixels inside `r` (output pixels, whole-pixel edges) and every other
  // pixel keeps what the last frame left there. An empty rect means the whole output again.
  // A backend that cannot keep to a region says so, and is always drawn whole.
  virtual bool set_region(const Rect& r) {
    (void)r;
    return false;
  }
  // Kept pictures of parts of the tree that stand still (a wall's background, a close-up's
  // backdrop, a glowing group): `look` sums up everything the part's pixels depend on except
  // the current matrix, by content, so a fresh instance of the same art finds the picture kept
  // for the last one. `extent` is what the part paints, in the current coordinates, grown by
  // `reach` output pixels (glows). `unit` names the place in the tree the part stands in: a
  // part whose look there changed since the last frame is moving, and is drawn as usual.
  //   Drawn:    the kept picture was composited; the caller draws nothing of the part.
  //   Painting: the caller draws the part as usual, then calls end_kept(), which keeps what it
  //             drew and composites it.
  //   Plain:    the caller draws the part as usual.
  enum class Kept { Drawn, Painting, Plain };
  virtual bool keeps_pictures() const { return false; }
  virtual Kept begin_kept(uint64_t unit, uint64_t look, const Rect& extent, Point reach) {
    (void)unit, (void)look, (void)extent, (void)reach;
    return Kept::Plain;
  }
  virtual void end_kept() {}
  // Whether begin_kept with these would composite a kept picture; if so, `opaque` is the part
  // of it that covers what lies below wholly (output pixels, maybe empty). Asking keeps the
  // picture for this frame.
  virtual bool kept_cover(uint64_t look, const Rect& extent, Point reach, Rect* opaque) {
    (void)look, (void)extent, (void)reach, (void)opaque;
    return false;
  }
  // The extent of what draw_text paints, in the text's own coordinates. The default is the
  // box, grown by a line's height for glyphs that stick out of it.
  virtual Rect text_extent(const TextStyle& style, const std::string& text) {
    (void)text;
    return style.box.grown(style.size);
  }
};

}  // namespace tov
