// SPDX-License-Identifier: MIT
// Each room's hint chain (made by tools/hint_chain.py; see engine/hint_step.h).
#pragma once
#include "engine/hint_step.h"

namespace tov {
namespace level1 {
const HintChain& hint_chain();
}
namespace level2 {
const HintChain& hint_chain();
}
namespace level3 {
const HintChain& hint_chain();
}
}  // namespace tov
