// SPDX-License-Identifier: MIT
// The edge colours of the stage, box-blurred along the edge, stretched across each margin.
#include "render/stage_margins.h"

#include <algorithm>
#include <vector>

namespace tov {
namespace {

// How far in from its edge the stage is sampled: past the anti-aliased outline of a shape that
// ends exactly at the edge.
constexpr int kInset = 2;
// The blur along the edge, as a share of the edge's length: enough to melt small details (an
// arrow, a frame) into the colours of the wall and floor behind them.
constexpr int kBlurShare = 48;

// The box-blurred colours of `n` samples, each channel averaged over the samples within
// `radius` (fewer at the ends).
std::vector<uint32_t> blurred(const std::vector<uint32_t>& in, int radius) {
  int n = static_cast<int>(in.size());
  std::vector<uint32_t> out(in.size());
  uint64_t sum[4] = {0, 0, 0, 0};
  int lo = 0, hi = 0;  // the samples summed: [lo, hi)
  for (int i = 0; i < n; ++i) {
    int want_lo = std::max(0, i - radius), want_hi = std::min(n, i + radius + 1);
    for (; hi < want_hi; ++hi)
      for (int c = 0; c < 4; ++c) sum[c] += (in[hi] >> (8 * c)) & 0xff;
    for (; lo < want_lo; ++lo)
      for (int c = 0; c < 4; ++c) sum[c] -= (in[lo] >> (8 * c)) & 0xff;
    uint64_t count = static_cast<uint64_t>(hi - lo);
    uint32_t p = 0;
    for (int c = 0; c < 4; ++c) p |= static_cast<uint32_t>((sum[c] + count / 2) / count) << (8 * c);
    out[static_cast<size_t>(i)] = p;
  }
  return out;
}

}  // namespace

void fill_stage_margins(uint32_t* pixels, int stride, int width, int height, int x0, int y0, int x1,
                        int y1) {
  if (!pixels || width <= 0 || height <= 0 || stride < width) return;
  x0 = std::clamp(x0, 0, width), x1 = std::clamp(x1, 0, width);
  y0 = std::clamp(y0, 0, height), y1 = std::clamp(y1, 0, height);
  if (x1 <= x0 || y1 <= y0) return;
  auto px = [&](int x, int y) -> uint32_t& {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x)];
  };
  int rows = y1 - y0, cols = x1 - x0;
  auto column = [&](int x) {
    std::vector<uint32_t> v(static_cast<size_t>(rows));
    for (int y = y0; y < y1; ++y) v[static_cast<size_t>(y - y0)] = px(x, y);
    return blurred(v, std::max(1, rows / kBlurShare));
  };
  auto row = [&](int y) {
    std::vector<uint32_t> v(static_cast<size_t>(cols));
    for (int x = x0; x < x1; ++x) v[static_cast<size_t>(x - x0)] = px(x, y);
    return blurred(v, std::max(1, cols / kBlurShare));
  };
  // Sample everything before painting anything: a one-pixel stage samples its own pixels.
  std::vector<uint32_t> left, right, top, bottom;
  if (x0 > 0 || x1 < width) {
    left = column(std::min(x0 + kInset, x1 - 1));
    right = column(std::max(x1 - 1 - kInset, x0));
  }
  if (y0 > 0 || y1 < height) {
    top = row(std::min(y0 + kInset, y1 - 1));
    bottom = row(std::max(y1 - 1 - kInset, y0));
  }
  for (int y = 0; y < height; ++y) {
    size_t edge_row = static_cast<size_t>(std::clamp(y, y0, y1 - 1) - y0);
    if (!left.empty()) {
      if (x0 > 0) std::fill_n(&px(0, y), x0, left[edge_row]);
      if (x1 < width) std::fill_n(&px(x1, y), width - x1, right[edge_row]);
    }
    if (y < y0 && !top.empty())
      std::copy(top.begin(), top.end(), &px(x0, y));
    else if (y >= y1 && !bottom.empty())
      std::copy(bottom.begin(), bottom.end(), &px(x0, y));
  }
}

}  // namespace tov
