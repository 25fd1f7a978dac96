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

// What each leaf of the tree paints, in its own coordinates, kept by node and stamp from frame
// to frame, so a curved path is flattened and a text laid out once rather than every frame.
class PaintExtents {
 public:
  Rect of(const Node& leaf, Canvas& canvas);
  // Once a frame: now and then forgets the leaves that recent frames did not ask about.
  void end_frame();

 private:
  struct Entry {
    uint64_t stamp = 0, seen = 0;
    Rect extent;
  };
  std::unordered_map<const Node*, Entry> map_;
  uint64_t frame_ = 0;
};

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

  // What one item of the list paints: `sig` sums up everything that decides its pixels.
  struct Item {
    const Node* node;
    uint64_t sig;
    Rect box;  // output pixels, clipped to the output
  };

 private:
  void find_regions(double width, double height);

  std::vector<Item> items_, next_;
  std::unordered_map<const Node*, size_t> index_;
  std::vector<Rect> boxes_, regions_;
  PaintExtents extents_;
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
