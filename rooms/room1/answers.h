// SPDX-License-Identifier: MIT
// Room 1's puzzle answers: the one table both the puzzles and the clues read, so a clue can never
// disagree with the lock it opens. Plain data in the shapes of engine/answers.h, no logic.
#pragma once
#include <vector>

#include "engine/answers.h"

namespace tov::level1 {

using OrderAnswer = answers::OrderAnswer;
using DialAnswer = answers::DialAnswer;
using ClueSource = answers::ClueSource;

inline const std::vector<OrderAnswer>& order_answers() {
  static const std::vector<OrderAnswer> a = {
      {1, {1, 2, 3}, {1, 2, 2, 3, 3, 3}, 26},
      {11, {1, 2}, {1, 1, 2, 2, 2, 2}, 16},
      {12, {1, 2, 3}, {3, 1, 2}, 10},
      {23, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {3, 6, 9}, 38},
      {32, {1, 2, 3, 4}, {1, 2, 2, 3, 3, 3, 4, 4}, 5},
  };
  return a;
}

inline const std::vector<DialAnswer>& dial_answers() {
  static const std::vector<DialAnswer> a = {
      {4, {5, 9, 3, 7}, 39}, {9, {5, 2, 3}, 22},
      {15, {3, 2, 1}, 1},    {19, {5, 7, 2}, 11},
      {21, {3, 1, 6}, 40},   {22, {6, 2, 4}, 6},
      {27, {6, 7, 4, 2}, 8}, {30, {2, 1, 1, 1, 2, 1, 2, 1}, 37},
  };
  return a;
}

inline const OrderAnswer* order_answer(int scene) { return answers::find(order_answers(), scene); }
inline const DialAnswer* dial_answer(int scene) { return answers::find(dial_answers(), scene); }

// Which scene or window view shows the clue of which puzzle.
inline const std::vector<ClueSource>& clue_sources() {
  static const std::vector<ClueSource> c = {
      {15, 1, 0}, {32, 5, 0}, {22, 6, 0},  {27, 8, 0}, {12, 10, 0}, {19, 11, 0}, {11, 14, 0},
      {9, 20, 0}, {1, 24, 0}, {30, 33, 0}, {23, 0, 1}, {4, 0, 2},   {21, 0, 3},
  };
  return c;
}

}  // namespace tov::level1
