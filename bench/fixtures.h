// SPDX-License-Identifier: MIT
// Display trees the benchmarks run on: a busy tree for ticking and a full screen for drawing.
#pragma once
#include <map>
#include <string>

#include "runtime/runtime.h"

namespace tov::bench {

// Per-iteration microseconds of each benchmark, the best of its runs, for the summary at the
// end: on a shared machine the best run is the one least disturbed by other work.
std::map<std::string, double>& results();
void record(const std::string& key, double us);

// 2,000 clips under the root, `playing` of them on multi-frame symbols whose frames swap
// shapes in and out, the rest standing still.
void build_tick_tree(Library& lib, Runtime& rt, int clips = 2000, int playing = 200);

// A room-like screen: a gradient wall and floor, furniture, many small items and buttons
// (rects, rounded rects, ellipses, polygons, curved paths, some gradients and strokes) and
// text fields, `shapes` shapes and `texts` texts in all, nothing playing.
void build_screen(Library& lib, Runtime& rt, int shapes = 300, int texts = 30);

}  // namespace tov::bench
