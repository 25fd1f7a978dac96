// SPDX-License-Identifier: MIT
// The game's entry point for hosts: the shell is the game; it builds the main timeline from the
// art in the runtime's library and starts on the loader screen.
#include "shell/game.h"

#include "shell/MainClass.h"

namespace tov {

std::unique_ptr<Game> make_game(Runtime& rt, const Services& services) {
  return std::make_unique<MainClass>(rt, services);
}

std::unique_ptr<Keyboard> make_keyboard(Runtime& rt, Game& game) {
  auto kb = std::make_unique<Keyboard>(rt);
  kb->name_of = [&game](const Clip& c) { return game.name_of(c); };
  kb->on_focus = [&game](const std::string& name) { game.announce(name); };
  return kb;
}

}  // namespace tov
