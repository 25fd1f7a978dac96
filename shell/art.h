// SPDX-License-Identifier: MIT
// The game's artwork: builds every symbol the game shows into a library. The game addresses the
// art only by instance name and frame label.
#pragma once
#include "rooms/room.h"
#include "runtime/symbol.h"

namespace tov {

// Defines every symbol of the shell and of every room in `rooms`; the main timeline is the
// symbol "MainTimeline".
void build_art(Library& lib, const Rooms& rooms = game_rooms());

}  // namespace tov
