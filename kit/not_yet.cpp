// SPDX-License-Identifier: MIT
// The "not yet" sign's look (see not_yet.h).
#include "kit/not_yet.h"

#include "kit/art_kit.h"

namespace tov::kit {

void define_not_yet_sign(Library& lib) {
  if (lib.has(kNotYetSymbol)) return;
  Symbol& s = lib.define(kNotYetSymbol);
  const Rect r{-kNotYetW / 2, -kNotYetH / 2, kNotYetW, kNotYetH};
  s.shape(1, 1, box({r.x + 2, r.y + 4, r.w, r.h}, Color::hex(0x000000, 0.35), 14));
  // Slate blue with a pale edge: plainly not the red of a wrong answer.
  s.shape(1, 1, vbox(r, Color::hex(0x51657d), Color::hex(0x3a4a5e), 14, Color::hex(0xdfe7ef), 2));
  // A small padlock at the left says what kind of "no" this is.
  const double lx = r.x + 26, ly = 0;
  s.shape(1, 1, line({lx - 6, ly - 2}, {lx - 6, ly - 9}, kPaper, 3));
  s.shape(1, 1, line({lx + 6, ly - 2}, {lx + 6, ly - 9}, kPaper, 3));
  s.shape(1, 1, line({lx - 6, ly - 9}, {lx + 6, ly - 9}, kPaper, 3));
  s.shape(1, 1, box({lx - 10, ly - 3, 20, 15}, kPaper, 3));
  s.text(1, 1, "txt", "It won't budge yet.",
         text_style({r.x + 44, r.y + 9, r.w - 54, 28}, 19, kPaper, Align::Centre, true));
}

}  // namespace tov::kit
