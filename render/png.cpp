// SPDX-License-Identifier: MIT
// Offscreen stage rendering into cairo image surfaces, and PNG output.
#include "render/png.h"

#include <cairo.h>

#include <cstring>

#include "render/cairo_canvas.h"
#include "render/draw.h"

namespace tov {
namespace {

// Checked before any surface is made; `what` opens the message, and a null error just drops it.
bool size_ok(int w, int h, std::string* error, const std::string& what) {
  if (w >= 1 && h >= 1 && w <= kMaxImageSide && h <= kMaxImageSide) return true;
  if (error)
    *error = what + ": image size " + std::to_string(w) + "x" + std::to_string(h) +
             " is outside 1.." + std::to_string(kMaxImageSide);
  return false;
}

// The stage drawn into a fresh image surface; null (with a message) when there is none.
cairo_surface_t* render_surface(Runtime& rt, int w, int h, std::string* error,
                                const std::string& what, StageScale scale) {
  if (!size_ok(w, h, error, what)) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  // Cairo reports failure through an error surface instead of a null pointer, so the status is
  // tested, and the error surface is destroyed like any other.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    if (error) *error = what + ": " + cairo_status_to_string(cairo_surface_status(s));
    cairo_surface_destroy(s);
    return nullptr;
  }
  cairo_t* cr = cairo_create(s);
  {
    // The inner block ends the canvas's life before the context it draws with is destroyed.
    CairoCanvas canvas(cr, w, h, false);
    draw_stage(rt, canvas, Color{1, 1, 1, 1}, scale);
  }
  cairo_destroy(cr);
  // Pending drawing must reach memory before the callers read the pixels. The caller owns the
  // returned surface and destroys it.
  cairo_surface_flush(s);
  return s;
}

}  // namespace

uint32_t StageImage::argb(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  return pixels[static_cast<size_t>(y) * width + x];
}

Color StageImage::pixel(int x, int y) const {
  uint32_t p = argb(x, y);
  double a = (p >> 24) / 255.0;
  // Leaves before the division below, which would otherwise divide by zero.
  if (a <= 0) return {0, 0, 0, 0};
  // Dividing by alpha undoes the premultiplication: 0x80400000 has alpha 128 / 255 and red 64 /
  // 255, so red comes out as 0.5. The cap holds a channel larger than its alpha at 1.
  auto ch = [&](int shift) { return std::min(1.0, ((p >> shift) & 0xff) / 255.0 / a); };
  return {ch(16), ch(8), ch(0), a};
}

StageImage render_stage_image(Runtime& rt, int width, int height, std::string* error,
                              StageScale scale) {
  StageImage img;
  cairo_surface_t* s = render_surface(rt, width, height, error, "stage image", scale);
  if (!s) return img;
  img.width = width, img.height = height;
  img.pixels.resize(static_cast<size_t>(width) * height);
  const unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  // Copied row by row because cairo's stride is in bytes and may include padding, while the image
  // is packed at width pixels per row.
  for (int y = 0; y < height; ++y)
    std::memcpy(&img.pixels[static_cast<size_t>(y) * width], data + static_cast<size_t>(y) * stride,
                sizeof(uint32_t) * width);
  cairo_surface_destroy(s);
  return img;
}

bool write_stage_png(Runtime& rt, const std::string& path, int width, int height,
                     std::string* error, StageScale scale) {
  cairo_surface_t* s = render_surface(rt, width, height, error, path, scale);
  if (!s) return false;
  cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
  // Destroyed before the status is looked at, so success and failure both release the surface.
  cairo_surface_destroy(s);
  if (st != CAIRO_STATUS_SUCCESS) {
    if (error) *error = "cannot write PNG " + path + ": " + cairo_status_to_string(st);
    return false;
  }
  return true;
}

}  // namespace tov
