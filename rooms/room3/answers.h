// SPDX-License-Identifier: MIT
// Room 3's puzzle answers and item names: the one table both the puzzles and the clues read, so a
// clue can never disagree with the lock it opens. Plain data in the shapes of engine/answers.h,
// no logic beyond lookups.
#pragma once
#include <string>
#include <vector>

#include "engine/answers.h"

namespace tov::level3 {

using SwitchAnswer = answers::SwitchAnswer;
using TurnAnswer = answers::TurnAnswer;  // c1 turns the picture clockwise, c2 anticlockwise
using GlowSequenceAnswer = answers::GlowSequenceAnswer;
using ClueSource = answers::ClueSource;

inline const std::vector<SwitchAnswer>& switch_answers() {
  static const std::vector<SwitchAnswer> a = {
      {1, 2, {2, 2, 1, 1, 1, 1}, {1, 2}}, {3, 3, {3, 2}, {38}},     {9, 4, {4, 3, 2}, {23}},
      {19, 3, {2, 1, 3}, {28}},           {21, 6, {6, 4, 5}, {36}}, {22, 8, {5, 3, 5}, {34}},
  };
  return a;
}

inline const std::vector<TurnAnswer>& turn_answers() {
  static const std::vector<TurnAnswer> a = {
      {11, {1, 2}, {2}, 6},
      {12, {1, 2}, {1}, 6},
      {13, {1, 2}, {1}, 6},
  };
  return a;
}

inline const GlowSequenceAnswer& glow_answer() {
  static const GlowSequenceAnswer a = {18, {1, 2, 3}, {1, 1, 2, 2, 3}, 30};
  return a;
}

inline const SwitchAnswer* switch_answer(int scene) { return answers::find(switch_answers(), scene); }
inline const TurnAnswer* turn_answer(int scene) { return answers::find(turn_answers(), scene); }

// What solving each puzzle does in this room: the hit flag it sets, the wait from success to the
// solving label, the item it uses up and the item its final rest offers (0: none).
struct Outcome {
  int scene = 0;
  int solved = 0;
  int delay_ms = 300;
  int uses_up = 0;
  int offers = 0;
};

inline const std::vector<Outcome>& outcomes() {
  static const std::vector<Outcome> o = {
      {1, 3, 500, 0, 1},   {3, 39, 300, 0, 21}, {9, 24, 300, 0, 12}, {19, 29, 300, 15, 16},
      {21, 37, 300, 0, 20}, {22, 35, 300, 0, 19}, {11, 7, 300, 0, 4},  {12, 8, 300, 0, 2},
      {13, 9, 300, 0, 5},   {18, 31, 300, 0, 0},
  };
  return o;
}

inline const Outcome* outcome(int scene) { return answers::find(outcomes(), scene); }

// Where the clue of each puzzle shows: the final look of a close-up, a window view, or the
// colour board on the wall (frame 2 of ColourMc). Scene 1's clue is split over two notes (its
// first three switches in scene 2, the last three in scene 7); scene 17's clue holds the turns
// of scenes 11, 12 and 13 in that order.
inline const std::vector<ClueSource>& clue_sources() {
  static const std::vector<ClueSource> c = {
      {1, 2, 0, {}, 1, 3}, {1, 7, 0, {}, 4, 3}, {3, 6, 0},   {9, 0, 0, "ColourMc"},
      {19, 0, 2},          {21, 16, 0},         {22, 15, 0}, {11, 17, 0},
      {18, 23, 0},
  };
  return c;
}

// The part of the clue of `puzzle` that scene `clue_scene` shows (the whole of it when the scene
// shows no part of it by itself).
inline ClueSource clue_in(int puzzle, int clue_scene) {
  for (const ClueSource& c : clue_sources())
    if (c.puzzle_scene == puzzle && c.clue_scene == clue_scene) return c;
  return {puzzle, clue_scene, 0};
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
