// SPDX-License-Identifier: MIT
// Display trees the benchmarks run on: a busy tree for ticking and a full screen for drawing.
#pragma once
#include "runtime/runtime.h"

namespace tov::bench {

// 2,000 clips under the root, `playing` of them on multi-frame symbols whose frames swap
// shapes in and out, the rest standing still.
void build_tick_tree(Library& lib, Runtime& rt, int clips = 2000, int playing = 200);

// A room-like screen: a gradient wall and floor, furniture, many small items and buttons
// (rects, rounded rects, ellipses, polygons, curved paths, some gradients and strokes) and
// text fields, `shapes` shapes and `texts` texts in all, nothing playing.
void build_screen(Library& lib, Runtime& rt, int shapes = 300, int texts = 30);

}  // namespace tov::bench
