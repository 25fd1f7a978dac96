// SPDX-License-Identifier: MIT
// The game's artwork: builds every symbol the game shows into a library. The game addresses the
// art only by instance name and frame label.
#pragma once
#include "runtime/symbol.h"

namespace tov {

// Defines every symbol; the main timeline is the symbol "MainTimeline".
void build_art(Library& lib);

}  // namespace tov
