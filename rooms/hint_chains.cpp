// SPDX-License-Identifier: MIT
// The hint chain of each room of the registry (each room's record names its own).
#include "rooms/hint_chains.h"

#include "rooms/room.h"

namespace tov {

const HintChain* hint_chain(int level) {
  const Room* room = find_room(game_rooms(), level);
  return room && room->hint_chain ? &room->hint_chain() : nullptr;
}

}  // namespace tov
