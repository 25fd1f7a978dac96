// SPDX-License-Identifier: MIT
// The margins of a fitted stage: when the stage keeps its proportions on a screen of another
// shape, the bands beside it (or above and below it) are painted with the colours along the
// stage's nearest edge, softened along that edge, so the screen's own background runs on to
// the screen's border instead of a black or white bar. Used by the cairo backend; the browser
// does the same with its canvas.
#pragma once
#include <cstdint>

namespace tov {

// `pixels`: a premultiplied ARGB32 image of width x height, `stride` pixels per row. The stage
// covers the columns [x0, x1) and rows [y0, y1); every pixel outside that box is repainted.
// Nothing happens when the box is empty after clamping to the image.
void fill_stage_margins(uint32_t* pixels, int stride, int width, int height, int x0, int y0, int x1,
                        int y1);

}  // namespace tov
