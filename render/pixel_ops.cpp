// SPDX-License-Identifier: MIT
// Row loops for blending and blurring; see pixel_ops.h.
#include "render/pixel_ops.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tov::pixels {
namespace {

#ifdef __SSE2__
// Four premultiplied pixels of s over d, in 16-bit lanes: d * (255 - alpha of s) / 255 + s.
inline __m128i over4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128);
  auto scale = [&](__m128i dx, __m128i sx) {
    // Both shuffles with 0xff copy the fourth lane of each pixel, its alpha, over all four of its
    // channels.
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sx, 0xff), 0xff);
    // Division by 255 without dividing: with t = x * k + 128, (t + (t >> 8)) >> 8 is the rounded
    // quotient. For x = 200 and k = 127, t is 25528, plus 99 gives 25627, and the shift leaves 100
    // (25400 / 255 is 99.6). The largest t is 65153, so the sums still fit an unsigned 16-bit
    // lane.
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(dx, _mm_sub_epi16(c255, a)), c128);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  };
  __m128i lo = scale(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero));
  __m128i hi = scale(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero));
  // In premultiplied pixels no channel of s exceeds its alpha and the scaled d is at most 255 -
  // alpha, so the sum stays within a byte.
  return _mm_adds_epu8(s, _mm_packus_epi16(lo, hi));
}

// Four pixels times alpha (0..255) / 255.
inline __m128i scale4(__m128i s, __m128i alpha16) {
  const __m128i zero = _mm_setzero_si128(), c128 = _mm_set1_epi16(128);
  auto scale = [&](__m128i x) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, alpha16), c128);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  };
  return _mm_packus_epi16(scale(_mm_unpacklo_epi8(s, zero)), scale(_mm_unpackhi_epi8(s, zero)));
}
#endif

#if defined(__GNUC__) && defined(__x86_64__)
#define TOV_AVX2 1
#include <immintrin.h>
// The same blend eight pixels at a time, for processors that have AVX2 (checked at run time).
__attribute__((target("avx2"))) __m256i over8(__m256i s, __m256i d) {
  const __m256i zero = _mm256_setzero_si256(), c255 = _mm256_set1_epi16(255),
                c128 = _mm256_set1_epi16(128);
  // A lambda is a function of its own, so it carries the target attribute itself in order to use
  // AVX2 intrinsics.
  auto scale = [&](__m256i dx, __m256i sx) __attribute__((target("avx2"))) {
    __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sx, 0xff), 0xff);
    __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(dx, _mm256_sub_epi16(c255, a)), c128);
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
  };
  // The 256-bit unpack and pack both work within each 128-bit half, so packing lo and hi puts the
  // pixels back in their original order without a permute.
  __m256i lo = scale(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(s, zero));
  __m256i hi = scale(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(s, zero));
  return _mm256_adds_epu8(s, _mm256_packus_epi16(lo, hi));
}

// The eight-pixel form of scale4; alpha16 holds the same alpha in every 16-bit lane.
__attribute__((target("avx2"))) __m256i scale8(__m256i s, __m256i alpha16) {
  const __m256i zero = _mm256_setzero_si256(), c128 = _mm256_set1_epi16(128);
  auto scale = [&](__m256i x) __attribute__((target("avx2"))) {
    __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, alpha16), c128);
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
  };
  return _mm256_packus_epi16(scale(_mm256_unpacklo_epi8(s, zero)),
                             scale(_mm256_unpackhi_epi8(s, zero)));
}

// Handles whole blocks of eight and returns how many pixels are done, leaving the rest to the
// caller: for n = 19 it returns 16.
__attribute__((target("avx2"))) inline int over_row_avx2(uint32_t* dst, const uint32_t* src,
                                                         int n) {
  const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xff000000u)),
                zero = _mm256_setzero_si256();
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    __m256i sa = _mm256_and_si256(s, alpha);
    // The mask has one bit per byte, so all 32 bits set means that all eight alphas are zero.
    // Premultiplied pixels of zero alpha add no colour, so the target stays as it is.
    if (static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, zero))) == 0xffffffffu)
      continue;
    auto* d = reinterpret_cast<__m256i*>(dst + i);
    if (static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, alpha))) == 0xffffffffu) {
      _mm256_storeu_si256(d, s);
      continue;
    }
    _mm256_storeu_si256(d, over8(s, _mm256_loadu_si256(d)));
  }
  return i;
}

// Has no shortcuts for opaque blocks: blit_rows takes this path only with alpha below 255, which
// leaves no scaled pixel opaque.
__attribute__((target("avx2"))) inline int over_row_alpha_avx2(uint32_t* dst, const uint32_t* src,
                                                               int n, uint32_t alpha) {
  const __m256i a16 = _mm256_set1_epi16(static_cast<short>(alpha));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    // The source is scaled first, its alpha included, so that over8 lets through more of the
    // target as the sprite fades.
    __m256i s = scale8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)), a16);
    auto* d = reinterpret_cast<__m256i*>(dst + i);
    _mm256_storeu_si256(d, over8(s, _mm256_loadu_si256(d)));
  }
  return i;
}

const bool kHaveAvx2 = __builtin_cpu_supports("avx2");
#endif

// Premultiplied source over destination, one row. Blocks of wholly transparent or wholly
// opaque source pixels skip the arithmetic; the rest is the same rounding as scale_pixel.
inline void over_row(uint32_t* dst, const uint32_t* src, int n) {
  int i = 0;
#ifdef __SSE2__
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xff000000u)), zero = _mm_setzero_si128();
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i sa = _mm_and_si128(s, alpha);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) == 0xffff) continue;
    auto* d = reinterpret_cast<__m128i*>(dst + i);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, alpha)) == 0xffff) {
      _mm_storeu_si128(d, s);
      continue;
    }
    _mm_storeu_si128(d, over4(s, _mm_loadu_si128(d)));
  }
#endif
  // Finishes the up to three pixels left by the SSE2 loop, or the whole row without SSE2. The
  // plain 32-bit add relies on premultiplied input, where no channel carries into the next:
  // 0x80400000 over 0xffffffff gives 0x80400000 + 0x7f7f7f7f = 0xffbf7f7f.
  for (; i < n; ++i) dst[i] = src[i] + scale_pixel(dst[i], 255 - (src[i] >> 24));
}

void over_row_alpha(uint32_t* dst, const uint32_t* src, int n, uint32_t alpha) {
  int i = 0;

#ifdef __SSE2__
  const __m128i a16 = _mm_set1_epi16(static_cast<short>(alpha));
  for (; i + 4 <= n; i += 4) {
    __m128i s = scale4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), a16);
    auto* d = reinterpret_cast<__m128i*>(dst + i);
    _mm_storeu_si128(d, over4(s, _mm_loadu_si128(d)));
  }
#endif
  for (; i < n; ++i) {
    uint32_t s = scale_pixel(src[i], alpha);
    dst[i] = s + scale_pixel(dst[i], 255 - (s >> 24));
  }
}

// The row walk shared by both instruction sets. It is forced inline so that each wrapper gets its
// own copy, compiled for that wrapper's target, into which the Ops loops can be inlined too.
template <class Ops>
__attribute__((always_inline)) inline void blit_rows(const BlitRows& j) {
  for (int row = j.y0; row < j.y1; ++row) {
    // Runs are indexed by source row but pending by target row, so y0 must not lie above oy.
    const Runs& run = j.runs[row - j.oy];
    auto* line = reinterpret_cast<uint32_t*>(j.dst + static_cast<size_t>(row) * j.dstride);
    if (j.pending && j.pending[row]) {
      // A row this sprite paints opaque from edge to edge needs no clear under it.
      j.pending[row] = 0;
      // The flag and the count change together, so the count keeps matching the rows still owed a
      // clear.
      --*j.pending_count;
      if (!(j.a8 >= 255 && j.ox + run.l <= 0 && j.ox + run.r >= j.dw))
        std::fill_n(line, j.dw, j.clear_pixel);
    }
    // Sprite columns, clipped to the target: [lo, l) blend, [l, r) copy, [r, hi) blend.
    int lo = std::max(run.lo, j.x0 - j.ox), hi = std::min(run.hi, j.x1 - j.ox);
    // This test comes after the deferred clear, so a row where the sprite paints nothing is still
    // cleared.
    if (hi <= lo) continue;
    uint32_t* d = line + j.ox + lo;
    const auto* sr =
        reinterpret_cast<const uint32_t*>(j.src + static_cast<size_t>(row - j.oy) * j.sstride) + lo;
    // With a fading alpha the opaque run is no longer opaque, so the whole span is blended and
    // nothing is copied.
    if (j.a8 < 255) {
      Ops::over_alpha(d, sr, hi - lo, j.a8);
      continue;
    }
    // The clamps keep lo <= l <= r <= hi, so the three pieces cover the span exactly once. A run
    // {0, 10, 200, 210} clipped to [50, 120) gives l = 50 and r = 120: 70 pixels are copied and
    // both blends have length zero.
    int l = std::clamp(run.l, lo, hi), r = std::clamp(run.r, l, hi);
    if (r - l < 64) {  // short runs: the blend's own opaque shortcut is cheaper than a split
      Ops::over(d, sr, hi - lo);
      continue;
    }
    Ops::over(d, sr, l - lo);
    std::memcpy(d + (l - lo), sr + (l - lo), sizeof(uint32_t) * (r - l));
    Ops::over(d + (r - lo), sr + (r - lo), hi - r);
  }
}

struct GenericRows {
  static void over(uint32_t* d, const uint32_t* s, int n) { over_row(d, s, n); }
  static void over_alpha(uint32_t* d, const uint32_t* s, int n, uint32_t a) {
    over_row_alpha(d, s, n, a);
  }
};
void blit_rows_narrow(const BlitRows& j) { blit_rows<GenericRows>(j); }

#ifdef TOV_AVX2
// Runs the AVX2 loop, then finishes the last zero to seven pixels with the same scalar formula as
// the generic loops, so the result doesn't depend on the block size.
struct Avx2Rows {
  __attribute__((target("avx2"))) static void over(uint32_t* d, const uint32_t* s, int n) {
    for (int i = over_row_avx2(d, s, n); i < n; ++i)
      d[i] = s[i] + scale_pixel(d[i], 255 - (s[i] >> 24));
  }
  __attribute__((target("avx2"))) static void over_alpha(uint32_t* d, const uint32_t* s, int n,
                                                         uint32_t a) {
    for (int i = over_row_alpha_avx2(d, s, n, a); i < n; ++i) {
      uint32_t p = scale_pixel(s[i], a);
      d[i] = p + scale_pixel(d[i], 255 - (p >> 24));
    }
  }
};
// Must be called only when kHaveAvx2 is true; elsewhere its instructions would fault.
__attribute__((target("avx2"))) void blit_rows_avx2(const BlitRows& j) { blit_rows<Avx2Rows>(j); }
#endif

// One box-blur pass over `lines` lines of `n` values each (values `step` apart, lines
// `line_step` apart), radius r, with `outside` standing for every value beyond the ends.
void box_pass(uint8_t* data, int n, int step, int lines, int line_step, int r, uint8_t outside,
              std::vector<uint32_t>& row) {
  // The line is copied out first because results overwrite it in place while the window still
  // needs the original values behind it.
  row.resize(static_cast<size_t>(n));
  const uint32_t div = static_cast<uint32_t>(2 * r + 1);
  for (int l = 0; l < lines; ++l) {
    uint8_t* p = data + static_cast<ptrdiff_t>(l) * line_step;
    for (int i = 0; i < n; ++i) row[i] = p[static_cast<ptrdiff_t>(i) * step];
    auto at = [&](int j) -> uint32_t { return j < 0 || j >= n ? outside : row[j]; };
    uint32_t sum = 0;
    for (int j = -r; j <= r; ++j) sum += at(j);
    for (int i = 0; i < n; ++i) {
      // Adding div / 2 rounds to nearest. With r = 1, outside 0 and values 30, 60, 90, the sums
      // are 90, 180 and 150, giving 30, 60 and 50.
      p[static_cast<ptrdiff_t>(i) * step] = static_cast<uint8_t>((sum + div / 2) / div);
      // Slides the window one place by adding the value that enters and dropping the one that
      // leaves, so the cost per value doesn't grow with r.
      sum += at(i + r + 1);
      sum -= at(i - r);
    }
  }
}

}  // namespace

void box_blur(uint8_t* data, int w, int h, double rx, double ry, int passes, uint8_t outside,
              std::vector<uint32_t>& row) {
  // Radii are rounded to whole pixels; one below 0.5 becomes 0 and its direction is skipped.
  int ix = static_cast<int>(std::lround(rx)), iy = static_cast<int>(std::lround(ry));
  for (int p = 0; p < passes; ++p) {
    // Across, values are 1 apart and lines w apart; down, the two steps swap, so the same pass
    // serves both.
    if (ix > 0) box_pass(data, w, 1, h, w, ix, outside, row);
    if (iy > 0) box_pass(data, h, w, w, 1, iy, outside, row);
  }
}

bool have_wide_blend() {
#ifdef TOV_AVX2
  return kHaveAvx2;
#else
  return false;
#endif
}

void blit_rows(const BlitRows& j, bool wide) {
#ifdef TOV_AVX2
  // `wide` is only a request: without AVX2 in the build or the processor, the narrow loops run
  // instead.
  if (wide && kHaveAvx2) return blit_rows_avx2(j);
#else
  (void)wide;
#endif
  blit_rows_narrow(j);
}

}  // namespace tov::pixels
