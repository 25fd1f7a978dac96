// SPDX-License-Identifier: MIT
// Room 3's puzzle answers and item names: the one table both the puzzles and the clues read, so a
// clue can never disagree with the lock it opens. Plain data, no logic.
#pragma once
#include <string>
#include <vector>

namespace tov::level3 {

// A row of switches c1..cN with `states` positions each (frames 1..K).
struct SwitchAnswer {
  int scene;
  int states;
  std::vector<int> targets;  // target position of c1, c2, ...
  std::vector<int> gates;    // hit flags that must all be set
  int solved;                // hit flag set at success
  int delay_ms;              // from success to the solving label
  int uses_up;               // item used up at success (0: none)
  int offers;                // item offered by the final rest (0: none)
};

// Two turn buttons: c1 turns the picture clockwise, c2 anticlockwise.
struct TurnAnswer {
  int scene;
  std::vector<int> expected;  // the button of each counted press
  int gate;
  int solved;
  int offers;
};

// Three glow buttons tapped in a row.
struct GlowAnswer {
  int scene;
  std::vector<int> sequence;
  int gate;
  int solved;
};

inline const std::vector<SwitchAnswer>& switch_answers() {
  static const std::vector<SwitchAnswer> a = {
      {1, 2, {2, 2, 1, 1, 1, 1}, {1, 2}, 3, 500, 0, 1}, {3, 3, {3, 2}, {38}, 39, 300, 0, 21},
      {9, 4, {4, 3, 2}, {23}, 24, 300, 0, 12},          {19, 3, {2, 1, 3}, {28}, 29, 300, 15, 16},
      {21, 6, {6, 4, 5}, {36}, 37, 300, 0, 20},         {22, 8, {5, 3, 5}, {34}, 35, 300, 0, 19},
  };
  return a;
}

inline const std::vector<TurnAnswer>& turn_answers() {
  static const std::vector<TurnAnswer> a = {
      {11, {2}, 6, 7, 4},
      {12, {1}, 6, 8, 2},
      {13, {1}, 6, 9, 5},
  };
  return a;
}

inline const GlowAnswer& glow_answer() {
  static const GlowAnswer a = {18, {1, 1, 2, 2, 3}, 30, 31};
  return a;
}

inline const SwitchAnswer* switch_answer(int scene) {
  for (const auto& a : switch_answers())
    if (a.scene == scene) return &a;
  return nullptr;
}

inline const TurnAnswer* turn_answer(int scene) {
  for (const auto& a : turn_answers())
    if (a.scene == scene) return &a;
  return nullptr;
}

// Where the clue of each puzzle shows: the final look of a close-up, a window view, or the
// colour board on the wall (frame 2 of ColourMc). Scene 1's clue is split over two notes (its
// first three switches in scene 2, the last three in scene 7); scene 17's clue holds the turns
// of scenes 11, 12 and 13 in that order.
struct ClueSource {
  int puzzle_scene;
  int clue_scene;   // 0 when the clue is not in a close-up
  int window_view;  // 0 when the clue is not in a window view
  int first = 1;    // the clue's pieces k1.. stand for the answer's entries first..
  int count = 0;    // ... first + count - 1 (0: all of them)
};

inline const std::vector<ClueSource>& clue_sources() {
  static const std::vector<ClueSource> c = {
      {1, 2, 0, 1, 3}, {1, 7, 0, 4, 3}, {3, 6, 0},   {9, 0, 0},   {19, 0, 2},
      {21, 16, 0},     {22, 15, 0},     {11, 17, 0}, {18, 23, 0},
  };
  return c;
}

// Item names, item 1 first: short, shown when an item is taken and while its slot is pressed.
inline const std::vector<std::string>& item_names() {
  static const std::vector<std::string> names = {
      "a seed packet",  "a flower press",   "a brass key",   "a lens",        "a trowel",
      "a watering can", "a pressed leaf",   "a cog",         "a pump handle", "a pruning knife",
      "a tin of seeds", "a glass bulb",     "a hose nozzle", "a twine spool", "a seed catalogue",
      "a copper ring",  "a fuse",           "a brass lever", "a hammer",      "a cage key",
      "the door key",   "a sprinkler head",
  };
  return names;
}

}  // namespace tov::level3
