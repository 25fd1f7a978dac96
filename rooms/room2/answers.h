// SPDX-License-Identifier: MIT
// Room 2's puzzle answers, the tile swap's tables, the wheel's frame windows and the item names:
// the one table both the puzzles and the clues read, so a clue can never disagree with the lock
// it opens. Plain data, no logic.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/answers.h"

namespace tov::level2 {

// The shapes every room's answers share (engine/answers.h): an order table with its buttons c<i>
// and gate flag, and a dial's target frames with its gate flag.
using OrderAnswer = answers::OrderAnswer;
using DialAnswer = answers::DialAnswer;

// clang-format off
inline const std::vector<OrderAnswer>& order_answers() {
  static const std::vector<OrderAnswer> a = {
      {3,  {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, {9, 14, 16, 7, 4},        36},
      {5,  {1, 2, 3},                                  {2, 3, 1},                                18},
      {11, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},             {6, 2, 10},                               41},
      {14, {1, 2},                                     {1, 1, 1, 1, 1, 1, 2, 2, 2},              38},
      {21, {1, 2, 3, 4, 5, 6, 7, 8, 9},                {1, 9, 5},                                12},
      {23, {1, 2, 3, 4, 5},                            {1, 2, 2, 2, 3, 3, 4, 4, 4, 5, 5},        21},
  };
  return a;
}

inline const std::vector<DialAnswer>& dial_answers() {
  static const std::vector<DialAnswer> a = {
      {8,  {5, 2, 4, 8, 9},    45},
      {9,  {2, 5, 3, 7},       30},
      {13, {5, 3, 1, 4},       8},
      {17, {7, 5},             1},
      {18, {1, 2, 2, 1, 2},    5},
      {26, {8, 13, 3},         40},
      {27, {4, 2, 3, 1},       23},
      {31, {5, 8, 10, 6},      39},
  };
  return a;
}
// clang-format on

inline const OrderAnswer* order_answer(int scene) { return answers::find(order_answers(), scene); }
inline const DialAnswer* dial_answer(int scene) { return answers::find(dial_answers(), scene); }

// Frames of a dial's art: at least nine digits, and enough to reach its highest target.
inline int dial_frames(const DialAnswer& a) {
  int m = 9;
  for (int t : a.targets) m = t > m ? t : m;
  return m;
}

// ---- the tile swap of scene 6 (tiles numbered row by row, tile 1 top left) -------------------
constexpr int kTiles = 16;
constexpr int kTileColours = 4;
// clang-format off
inline constexpr std::array<int, kTiles + 1> kTileStart = {0,
    3, 4, 1, 3,
    1, 2, 4, 1,
    4, 2, 4, 2,
    1, 3, 2, 3};
inline constexpr std::array<int, kTiles + 1> kTileGoal = {0,
    1, 1, 3, 3,
    1, 1, 3, 3,
    2, 2, 4, 4,
    2, 2, 4, 4};
inline const std::vector<std::vector<int>>& tile_neighbours() {
  static const std::vector<std::vector<int>> n = {{},
      {2, 5},  {1, 6},        {4, 7},         {3, 8},
      {1, 6},  {2, 5, 7, 10}, {3, 8, 6, 11},  {4, 7},
      {10, 13}, {9, 14, 6, 11}, {12, 15, 7, 10}, {11, 16},
      {9, 14}, {10, 13},      {11, 16},       {12, 15}};
  return n;
}
// clang-format on

// ---- the timed stop of scene 33: the wheel's 200 frames and its symbol windows ---------------
constexpr int kWheelFrames = 200;
using WheelWindow = answers::WheelWindow;  // symbol 0: a miss
// clang-format off
inline const std::vector<WheelWindow>& wheel_windows() {
  static const std::vector<WheelWindow> w = {
      {1, 42, 0}, {43, 76, 1}, {77, 108, 3}, {109, 134, 0}, {135, 162, 2}, {163, 200, 4}};
  return w;
}
// clang-format on
// The order the symbols must be lit in.
inline constexpr std::array<int, 4> kSymbolOrder = {1, 2, 3, 4};
// The window of symbol s, or {0, 0, 0}.
inline WheelWindow symbol_window(int s) {
  for (const WheelWindow& w : wheel_windows())
    if (w.symbol == s) return w;
  return {0, 0, 0};
}

// ---- where each clue lies ---------------------------------------------------------------------
struct ClueSource {
  int puzzle_scene;
  int clue_scene;   // 0 when the clue is a window view
  int clue_label;   // the close-up label (or window view label) that shows it
  int window_view;  // 0 when the clue is a scene
};

// clang-format off
inline const std::vector<ClueSource>& clue_sources() {
  static const std::vector<ClueSource> c = {
      {17, 2, 1, 0},  {18, 4, 5, 0},  {5, 15, 5, 0},  {3, 30, 5, 0},   {13, 7, 5, 0},
      {27, 20, 3, 0}, {21, 11, 3, 0}, {14, 32, 3, 0}, {23, 17, 5, 0},  {9, 26, 3, 0},
      {31, 6, 3, 0},  {26, 0, 3, 1},  {11, 0, 3, 2},  {8, 0, 1, 5},
  };
  return c;
}
// clang-format on

// Item names, item 1 first: shown when an item is picked up and while its slot is pressed.
inline const std::vector<std::string>& item_names() {
  static const std::vector<std::string> names = {
      "a crank handle", "a tin box",    "a notebook", "a fuse",     "a punch card",
      "an oil can",     "a blueprint",  "a gear",     "a wrench",   "a fan blade",
      "a magnet",       "a hand wheel", "a lens",     "a key card", "pliers",
      "a light bulb",   "a spring",     "a battery",  "a tube",     "a screwdriver",
      "a drive belt",   "a spare part",
  };
  return names;
}

}  // namespace tov::level2
