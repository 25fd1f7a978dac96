// SPDX-License-Identifier: MIT
// The whole library: the shell's screens and dialogs, then the level clip of every room.
#include "shell/art.h"

#include "shell/shell_art.h"

namespace tov {

void build_art(Library& lib, const Rooms& rooms) {
  build_shell_art(lib, rooms);
  build_level_art(lib, rooms);
}

}  // namespace tov
