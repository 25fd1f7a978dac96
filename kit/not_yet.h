// SPDX-License-Identifier: MIT
// The "not yet" sign: a calm slate tag that a locked control shows when an entry comes before
// its gate (a clue unseen, power still off). It is neither the red wrong sign nor silence: it
// says the control works but waits for something else. One text field `txt`, centred on the
// symbol's origin, 320 x 44 units.
//
//   kit::define_not_yet_sign(lib);  // once; later calls leave the first
//   ClipPtr sign = rt.make_clip(kit::kNotYetSymbol, "notYetSign");
//   sign->text("txt")->set_text("It won't budge yet.");
#pragma once
#include "runtime/symbol.h"

namespace tov::kit {

inline constexpr const char* kNotYetSymbol = "Kit_NotYet";
inline constexpr double kNotYetW = 320, kNotYetH = 44;

void define_not_yet_sign(Library& lib);

}  // namespace tov::kit
