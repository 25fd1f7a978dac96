// SPDX-License-Identifier: MIT
// Owns the surface, its cairo context and the retained canvas, in that order of making.
#include "render/stage_surface.h"

#include <algorithm>
#include <cstring>

#include "render/draw.h"

namespace tov {

// surface_ is still null here, so resize can't return early and always builds the surface.
StageSurface::StageSurface(int width, int height, bool retain) : retain_(retain) {
  resize(width, height);
}

StageSurface::~StageSurface() { release(); }

// Tears down in reverse order of making, since the canvas uses the context and the context draws
// on the surface. Nulling the pointers lets it run again without freeing twice.
void StageSurface::release() {
  canvas_.reset();
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
  cr_ = nullptr;
  surface_ = nullptr;
}

void StageSurface::resize(int width, int height) {
  width = std::clamp(width, 1, kMaxImageSide);
  height = std::clamp(height, 1, kMaxImageSide);
  // Compared after clamping, so asking for 0 and then for -5 both mean 1 and keep the retained
  // pixels.
  if (surface_ && width == width_ && height == height_) return;
  release();
  width_ = width, height_ = height;
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  cr_ = cairo_create(surface_);
  canvas_ = std::make_unique<CairoCanvas>(cr_, width_, height_, retain_);
  // The new surface is blank, so the list of what was drawn before no longer describes it.
  redraw_.reset();
}

bool StageSurface::draw(Runtime& rt, Color background, StageScale scale) {
  bool drew = redraw_.draw(rt, *canvas_, background, scale);
  // Makes the finished pixels visible to direct reads through data().
  cairo_surface_flush(surface_);
  return drew;
}

const unsigned char* StageSurface::data() const { return cairo_image_surface_get_data(surface_); }

int StageSurface::stride() const { return cairo_image_surface_get_stride(surface_); }

StageImage StageSurface::image() const {
  StageImage img;
  const unsigned char* d = data();
  if (!d) return img;
  img.width = width_, img.height = height_;
  img.pixels.resize(static_cast<size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y)
    std::memcpy(&img.pixels[static_cast<size_t>(y) * width_], d + static_cast<size_t>(y) * stride(),
                sizeof(uint32_t) * width_);
  return img;
}

}  // namespace tov
