/*
 * Creates the game as a MainClass and passes ownership to the caller.
 */
#include "packages/game.h"

#include "packages/MainClass.h"

namespace tov {

std::unique_ptr<Game> make_game(Runtime& rt, const Services& services) {
  return std::make_unique<MainClass>(rt, services);
}

}  // namespace tov
