// SPDX-License-Identifier: MIT
// Where the hint opens the walkthrough (see hint_step.h).
#include "engine/hint_step.h"

namespace tov {

namespace {
// Finds the player's walkthrough step from the live flags and attaches it to the hint link.
// hint_step yields a one-based step or 0, and hint_link adds the fragment only for a step above 0
// on a link that is_bundled_walkthrough accepts.
bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

int hint_step(const HintChain& chain, const LevelState& st) {
  for (size_t i = 0; i < chain.size(); ++i) {
    for (const ChainFlag& f : chain[i]) {
      // A piece number below 1 means piece 1, so {'t', 4} tests the first piece of item 4.
      const int v = f.kind == 't' ? st.taken(f.n, f.piece < 1 ? 1 : f.piece) : st.hit(f.n);
      if (v != 1) return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

bool is_bundled_walkthrough(const std::string& link, int level) {
  // A link that already has a fragment or a query is refused, so hint_link never adds a second
  // fragment.
  if (link.find('#') != std::string::npos || link.find('?') != std::string::npos) return false;
  const std::string n = std::to_string(level);
  for (const std::string& tail : {"walkthrough-" + n + ".html", "room" + n + "/walkthrough.html"}) {
    if (!ends_with(link, tail)) continue;
    // The whole file name: "xwalkthrough-2.html" is someone else's page.
    const size_t at = link.size() - tail.size();
    if (at == 0 || link[at - 1] == '/' || link[at - 1] == ':') return true;
  }
  return false;
}

std::string hint_link(const std::string& link, int level, int step) {
  if (step < 1 || !is_bundled_walkthrough(link, level)) return link;
  return link + "#step-" + std::to_string(step);
}

}  // namespace tov
