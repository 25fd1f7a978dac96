// SPDX-License-Identifier: MIT
// Draws the stage (the main timeline, then the overlay layer above it) through a Canvas. The
// 800 x 480 stage is stretched to the canvas size (exact fit: the aspect is not kept) or, with
// StageScale::Fit, scaled evenly into it and centred, the margins continuing the stage's edges.
#pragma once
#include "render/canvas.h"
#include "runtime/runtime.h"
#include "runtime/settings.h"

namespace tov {

// Clears to `background`, then draws every visible node in stacking order. Nodes with glow
// filters are drawn as layers with their glows; leaves wholly outside the output are skipped.
void draw_stage(Runtime& rt, Canvas& canvas, Color background = Color{1, 1, 1, 1},
                StageScale scale = StageScale::Stretch);

// Where the stage lies on a width x height output, in output pixels (the whole output when
// stretched; centred on whole pixels when fitted).
Rect stage_rect(double width, double height, StageScale scale = StageScale::Stretch);

// The matrix that takes stage units to the pixels of a width x height output.
Matrix stage_to_output(int width, int height, StageScale scale = StageScale::Stretch);

// The stage point under an output point (pointer input); a point in a margin lies off the stage.
Point output_to_stage(Point p, double width, double height, StageScale scale = StageScale::Stretch);

}  // namespace tov
