// SPDX-License-Identifier: MIT
// The game as a host sees it: build it over a runtime and the services, then drive the runtime.
#pragma once
#include <memory>

#include "runtime/keyboard.h"
#include "runtime/runtime.h"
#include "runtime/services/services.h"

namespace tov {

class Game {
 public:
  virtual ~Game() = default;
  // The live level controller's save record as it would be written now ({} when none is live).
  virtual Json state() const = 0;
  // What the player calls a tappable thing ("Tool chest", "a brass key", "Next wall").
  virtual std::string name_of(const Clip& c) const = 0;
};

// The keyboard of play by keys over the game, naming things (its focus and its reveal's tags)
// by the game's names.
std::unique_ptr<Keyboard> make_keyboard(Runtime& rt, const Game& game);

// Makes the main timeline from the art already in rt.library(), sets it as the stage root and
// starts the shell on the loader screen.
std::unique_ptr<Game> make_game(Runtime& rt, const Services& services);

}  // namespace tov
