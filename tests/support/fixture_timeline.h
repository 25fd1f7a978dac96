// SPDX-License-Identifier: MIT
// A small main timeline for host and script tests, built straight from symbols so the tests do
// not depend on the game's art. Everything sits at known stage positions:
//
//   MainTimeline  4 frames, labels a1 (1), a2 (2), a3 (3); stands still on frame 1
//     panel       Panel at (100, 100), 300 x 200
//       button    Button at (20, 20) inside the panel: stage 120..180 x 120..180
//     under       Button at (500, 100): stage 500..560 x 100..160
//     cover       Cover at (490, 90), 100 x 100, stacked above `under`
//     score       text field "0" at (600, 400), box 120 x 30
//     hidden      Button at (100, 350), invisible
//     spinner     Spinner at (700, 20), plays: 30 frames, labels s1 (1), s2 (15)
//     dialog      Dialog at (0, -800), off the stage, with its button `yes`
#pragma once
#include "runtime/symbol.h"

namespace tov::fixture {

void build_fixture_timeline(Library& lib);

constexpr const char* kMain = "MainTimeline";

}  // namespace tov::fixture
