// SPDX-License-Identifier: MIT
// The names a player knows things by, for the reveal's tags, the keyboard focus and what a
// screen reader is told: a hotspot by its close-up's title, an item by its short name, the
// arrows and buttons by what they do. Worked out from a clip's instance name and those above it.
//
//   player_name(find_room(rooms, 2), *clip)   // "Tool chest", "a brass key", "Next wall"
#pragma once
#include <string>

#include "rooms/room.h"
#include "runtime/node.h"

namespace tov {

// `room` is the room being played (null off the game screen).
std::string player_name(const Room* room, const Clip& c);

}  // namespace tov
