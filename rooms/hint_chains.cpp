// SPDX-License-Identifier: MIT
// Which hint chain each level number stands for.
#include "rooms/hint_chains.h"

namespace tov {

const HintChain* hint_chain(int level) {
  switch (level) {
    case 1:
      return &level1::hint_chain();
    case 2:
      return &level2::hint_chain();
    case 3:
      return &level3::hint_chain();
  }
  return nullptr;
}

}  // namespace tov
