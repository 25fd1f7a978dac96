// SPDX-License-Identifier: MIT
// The game as a host sees it: build it over a runtime and the services, then drive the runtime.
#pragma once
#include <functional>
#include <memory>
#include <string>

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
  // What a screen reader is to hear goes to `say` (shell/Announcer.h), once per change; a host
  // hands it on (the page's live region) or records it.
  virtual void set_announce(std::function<void(const std::string&)> say) = 0;
  virtual void announce(const std::string& text) = 0;
};

// The keyboard of play by keys over the game, naming things (its focus and its reveal's tags)
// by the game's names; each change of focus is announced.
std::unique_ptr<Keyboard> make_keyboard(Runtime& rt, Game& game);

// Makes the main timeline from the art already in rt.library(), sets it as the stage root and
// starts the shell on the loader screen.
std::unique_ptr<Game> make_game(Runtime& rt, const Services& services);

}  // namespace tov
