// SPDX-License-Identifier: MIT
// Made by tools/hint_chain.py from walkthrough.script: the flags each step of the room's
// walkthrough page sets ('h' hit flag n, 't' take flag of item n, piece p), step by step. A step
// with none only walks. The hint opens the page at the first step not done.
#include "rooms/hint_chains.h"

namespace tov::level3 {

const HintChain& hint_chain() {
  static const HintChain chain = {
      /*  1 */ {{'h', 1, 0}, {'h', 2, 0}, {'h', 3, 0}, {'t', 1, 1}},
      /*  2 */ {{'h', 4, 0}, {'h', 5, 0}, {'h', 6, 0}},
      /*  3 */ {{'h', 7, 0}, {'h', 8, 0}, {'h', 9, 0}, {'t', 2, 1}, {'t', 4, 1}, {'t', 5, 1}},
      /*  4 */ {{'h', 10, 0}, {'t', 6, 1}},
      /*  5 */ {{'h', 11, 0}, {'h', 12, 0}, {'t', 7, 1}, {'t', 22, 1}},
      /*  6 */ {{'h', 14, 0}, {'h', 15, 0}, {'t', 3, 1}},
      /*  7 */ {{'h', 16, 0}, {'h', 17, 0}, {'h', 18, 0}, {'h', 19, 0}, {'h', 20, 0}, {'t', 8, 1}, {'t', 9, 1}, {'t', 10, 1}},
      /*  8 */ {{'h', 21, 0}, {'h', 22, 0}, {'h', 23, 0}, {'t', 11, 1}},
      /*  9 */ {{'h', 24, 0}, {'h', 25, 0}, {'h', 26, 0}, {'h', 27, 0}, {'t', 12, 1}, {'t', 13, 1}, {'t', 14, 1}, {'t', 15, 1}},
      /* 10 */ {{'h', 28, 0}, {'h', 29, 0}, {'t', 16, 1}},
      /* 11 */ {{'h', 13, 0}, {'h', 30, 0}, {'t', 17, 1}},
      /* 12 */ {{'h', 31, 0}, {'h', 32, 0}, {'h', 33, 0}, {'t', 18, 1}},
      /* 13 */ {{'h', 34, 0}, {'h', 35, 0}, {'h', 36, 0}, {'h', 37, 0}, {'t', 19, 1}, {'t', 20, 1}},
      /* 14 */ {{'h', 38, 0}, {'h', 39, 0}, {'h', 43, 0}, {'t', 21, 1}},
      /* 15 */ {{'h', 40, 0}, {'h', 41, 0}, {'h', 42, 0}},
  };
  return chain;
}

}  // namespace tov::level3
