// SPDX-License-Identifier: MIT
// The hint that opens at the player's step. Each room keeps a chain: for every step of its
// walkthrough page, the flags that step sets (rooms/roomN/hint_chain.cpp, made from the room's
// walkthrough by tools/hint_chain.py). The first step whose flags are not all set in the live
// record is where the player stands; when the hint link is the room's bundled walkthrough page,
// it opens there ("walkthrough-2.html#step-14"). Any other link opens as it is.
//
//   if (const HintChain* c = hint_chain(2)) link = hint_link(link, 2, hint_step(*c, level));
#pragma once
#include <string>
#include <vector>

#include "engine/LevelState.h"

namespace tov {

// 'h': hit flag n; 't': the take flag of piece `piece` of item n.
struct ChainFlag {
  char kind = 'h';
  int n = 0;
  int piece = 0;
};
using HintChain = std::vector<std::vector<ChainFlag>>;  // step 1 is entry 0

// The first step (from 1) with a flag still 0; a step that sets nothing only walks and is
// skipped. 0 when every step is done.
int hint_step(const HintChain& chain, const LevelState& st);

// Whether `link` is room `level`'s own walkthrough page as the game bundles it
// ("walkthrough-<level>.html" or "room<level>/walkthrough.html", any folder, no fragment).
bool is_bundled_walkthrough(const std::string& link, int level);
// `link` with "#step-<step>" when it is the bundled page and step > 0; otherwise unchanged.
std::string hint_link(const std::string& link, int level, int step);

// Room `level`'s chain (rooms/hint_chains.cpp); null for a room without one.
const HintChain* hint_chain(int level);

}  // namespace tov
