// SPDX-License-Identifier: MIT
// An image surface the stage is drawn into frame after frame, with one retained CairoCanvas that
// redraws only what changed:
// what the desktop window streams to the screen, and what tests use to check that retained
// frames match fresh ones.
#pragma once
#include <cairo.h>

#include <memory>

#include "render/cairo_canvas.h"
#include "render/draw.h"
#include "render/png.h"
#include "runtime/runtime.h"

namespace tov {

class StageSurface {
 public:
  // A size outside 1..kMaxImageSide is clamped into it. Without `retain` the canvas keeps no
  // pixels from frame to frame (every frame is drawn shape by shape, as a screenshot is).
  StageSurface(int width, int height, bool retain = true);
  ~StageSurface();
  StageSurface(const StageSurface&) = delete;
  StageSurface& operator=(const StageSurface&) = delete;

  // Drops the retained pixels and starts again at the new size (a resized window).
  void resize(int width, int height);
  // Draws only what changed since the last draw (the first one, and one after a resize, whole);
  // false when nothing did.
  bool draw(Runtime& rt, Color background = Color{1, 1, 1, 1},
            StageScale scale = StageScale::Stretch);
  // What the last draw covered, in output pixels.
  const std::vector<Rect>& drawn_regions() const { return redraw_.regions(); }

  int width() const { return width_; }
  int height() const { return height_; }
  // Premultiplied ARGB32 pixels, `stride` bytes per row; valid until the next resize.
  cairo_surface_t* surface() const { return surface_; }
  const unsigned char* data() const;
  int stride() const;
  StageImage image() const;
  const CairoCanvas::Stats& stats() const { return canvas_->stats(); }
  CairoCanvas& canvas() { return *canvas_; }

 private:
  void release();
  bool retain_ = true;
  int width_ = 0, height_ = 0;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  std::unique_ptr<CairoCanvas> canvas_;
  StageRedraw redraw_;
};

}  // namespace tov
