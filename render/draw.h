// SPDX-License-Identifier: MIT
// Draws the stage (the main timeline, then the overlay layer above it) through a Canvas. The
// 800 x 480 stage is stretched to the canvas size (exact fit: the aspect is not kept) or, with
// StageScale::Fit, scaled evenly into it and centred, the margins continuing the stage's edges.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "render/canvas.h"
#include "runtime/runtime.h"
#include "runtime/settings.h"

namespace tov {

// Clears to `background`, then draws every visible node in stacking order. Nodes with glow
// filters are drawn as layers with their glows; leaves wholly outside the output are skipped.
void draw_stage(Runtime& rt, Canvas& canvas, Color background = Color{1, 1, 1, 1},
                StageScale scale = StageScale::Stretch);

// What a leaf paints, in its own coordinates (a text that sticks out of its box included),
// measured once for each look of the leaf.
Rect paint_extent(const Node& leaf, Canvas& canvas);

// Draws the stage on a canvas that keeps its pixels, frame after frame, redrawing only what
// changed: each frame it lists what every visible leaf (or glowing group) paints and where, and
// redraws the union of the places of what changed, appeared, went or moved in the stacking
// order, before and after, clipped to those places. A frame where most of the picture changed,
// the first one, and any after a change of size, background or scale, are drawn whole.
class StageRedraw {
 public:
  // Returns false when nothing needed drawing.
  bool draw(Runtime& rt, Canvas& canvas, Color background = Color{1, 1, 1, 1},
            StageScale scale = StageScale::Stretch);
  // The next frame is drawn whole (the pixels were lost, or the canvas is another one).
  void reset() { drawn_ = false; }
  // What the last draw covered, in output pixels with whole-pixel edges: the whole output for
  // a whole frame, nothing when nothing changed.
  const std::vector<Rect>& regions() const { return regions_; }
  bool last_was_whole() const { return whole_; }

  // What one item of the list paints: a leaf's stamp (for a glowing group, a sum of its own
  // and all its items'), matrix and alpha decide its pixels.
  struct Item {
    const Node* node;
    uint64_t stamp;
    Matrix m;
    double alpha;
    Rect box;  // output pixels, clipped to the output
    bool same(const Item& o) const {
      return node == o.node && stamp == o.stamp && alpha == o.alpha && m.a == o.m.a &&
             m.b == o.m.b && m.c == o.m.c && m.d == o.m.d && m.tx == o.m.tx && m.ty == o.m.ty;
    }
  };

 private:
  void find_regions(double width, double height);

  std::vector<Item> items_, next_;
  std::unordered_map<const Node*, size_t> index_;
  std::vector<Rect> boxes_, regions_;
  bool drawn_ = false, whole_ = false;
  int width_ = 0, height_ = 0;
  Color background_;
  StageScale scale_ = StageScale::Stretch;
};

// Where the stage lies on a width x height output, in output pixels (the whole output when
// stretched; centred on whole pixels when fitted).
Rect stage_rect(double width, double height, StageScale scale = StageScale::Stretch);

// The matrix that takes stage units to the pixels of a width x height output.
Matrix stage_to_output(int width, int height, StageScale scale = StageScale::Stretch);

// The stage point under an output point (pointer input); a point in a margin lies off the stage.
Point output_to_stage(Point p, double width, double height, StageScale scale = StageScale::Stretch);

}  // namespace tov
