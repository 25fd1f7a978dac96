// Placeholder main timeline until the screens' art lands: five labelled screens.
#include "art/art.h"

namespace tov {

void build_art(Library& lib) {
  auto& m = lib.define("MainTimeline", 5);
  for (int f = 1; f <= 5; ++f) m.label(f, "a" + std::to_string(f));
}

}  // namespace tov
