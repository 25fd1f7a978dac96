// SPDX-License-Identifier: MIT
// The pixel loops of the cairo backend: premultiplied ARGB32 blending of retained pixels into a
// target, row by row (eight pixels at a time with AVX2 where the processor has it, four with
// SSE2, one otherwise; all give the same pixels), and the box blur that glows are made of.
#pragma once
#include <cstdint>
#include <vector>

namespace tov::pixels {

// Each of the four 8-bit channels of p times a / 255, rounded.
inline uint32_t scale_pixel(uint32_t p, uint32_t a) {
  uint32_t rb = (p & 0x00ff00ffu) * a + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  uint32_t ag = ((p >> 8) & 0x00ff00ffu) * a + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
  return rb | ag;
}

// Per row of retained pixels: [lo, hi) holds every pixel that is not transparent, [l, r) a run
// of wholly opaque ones, which are copied instead of blended.
struct Runs {
  int lo, l, r, hi;
};

// One block of retained pixels composited into a target.
struct BlitRows {
  unsigned char* dst = nullptr;  // the target's pixels
  int dstride = 0, dw = 0;
  const unsigned char* src = nullptr;  // the retained pixels, one Runs per row
  int sstride = 0;
  const Runs* runs = nullptr;
  int ox = 0, oy = 0;                  // the source's top left in the target
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the part inside the target
  uint32_t a8 = 255;                   // alpha applied to the source, 0..255
  // Rows still owed a deferred clear (null when none): a row the source covers opaque from
  // edge to edge is simply painted; any other is cleared to clear_pixel first.
  uint8_t* pending = nullptr;
  int* pending_count = nullptr;
  uint32_t clear_pixel = 0;
};

bool have_wide_blend();
void blit_rows(const BlitRows& j, bool wide);

// `passes` box blurs of radius rx across and ry down over a w x h plane of 8-bit values;
// `outside` stands for every value beyond the edges. `row` is scratch.
void box_blur(uint8_t* data, int w, int h, double rx, double ry, int passes, uint8_t outside,
              std::vector<uint32_t>& row);

}  // namespace tov::pixels
