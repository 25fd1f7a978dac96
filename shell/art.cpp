// SPDX-License-Identifier: MIT
// The whole library: the shell's screens and dialogs, then the three level clips they hold.
#include "shell/art.h"

#include "kit/art_kit.h"
#include "shell/shell_art.h"

#if __has_include("kit/level_art.h")
#include "kit/level_art.h"
#define TOV_HAVE_LEVEL_ART 1
#endif

namespace tov {

void build_art(Library& lib) {
  build_shell_art(lib);
#ifdef TOV_HAVE_LEVEL_ART
  build_level_art(lib);
#else
  // Until the rooms' art exists, each level clip is a bare labelled page.
  for (int n = 1; n <= 3; ++n) {
    Symbol& s = lib.define("MainGameMc" + std::to_string(n), 1);
    s.label(1, "PLAYPAGE");
    kit::backdrop(s, 1, 1, kit::kDusk, kit::kNight);
    kit::label(s, 1, 1, "Room " + std::to_string(n), {200, 200, 400, 60}, 32, kit::kPaper);
  }
#endif
}

}  // namespace tov
