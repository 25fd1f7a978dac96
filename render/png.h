// SPDX-License-Identifier: MIT
// Renders the stage to an image of any size and writes it as PNG: screenshots from the
// headless host and the tests. The image is drawn by CairoCanvas, so it is what the desktop
// window shows at that size.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/settings.h"

namespace tov {

constexpr int kMaxImageSide = 16384;

struct StageImage {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // premultiplied 0xAARRGGBB, row after row, width per row
  // The colour at a pixel, un-premultiplied, 0..1 per channel; transparent outside the image.
  Color pixel(int x, int y) const;
  uint32_t argb(int x, int y) const;
};

// The stage drawn at width x height, stretched (exact fit) or fitted (render/draw.h). An image
// size outside 1..kMaxImageSide on either side gives an empty image and, when asked, a message.
StageImage render_stage_image(Runtime& rt, int width, int height, std::string* error = nullptr,
                              StageScale scale = StageScale::Stretch);

// Renders and writes a PNG. False with a message naming the file when it cannot be written.
bool write_stage_png(Runtime& rt, const std::string& path, int width, int height,
                     std::string* error = nullptr, StageScale scale = StageScale::Stretch);

}  // namespace tov
