// Draws the stage (the main timeline, then the overlay layer above it) through a Canvas, with
// the 800 x 480 stage stretched to the canvas size (exact fit: the aspect is not kept).
#pragma once
#include "render/canvas.h"
#include "runtime/runtime.h"

namespace tov {

// Clears to `background`, then draws every visible node in stacking order. Nodes with glow
// filters are drawn as layers with their glows; leaves wholly outside the output are skipped.
void draw_stage(Runtime& rt, Canvas& canvas, Color background = Color{1, 1, 1, 1});

// The matrix that takes stage units to the pixels of a width x height output.
Matrix stage_to_output(int width, int height);

}  // namespace tov
