// SPDX-License-Identifier: MIT
// The shapes of a room's answers: one type per puzzle kind and one for where its clue is shown.
// A room's answers file (rooms/room1/answers.h for room 1) fills one table per kind with these;
// the scene rows build their puzzles from the same tables and the clue art draws from them, so
// a clue can never disagree with the lock it opens. Plain data, no logic beyond lookups; a
// room's rows and its art both include it.
//
//   inline const std::vector<answers::DialAnswer>& dial_answers() {
//     static const std::vector<answers::DialAnswer> a = {{4, {5, 9, 3, 7}, 39}};
//     return a;
//   }
//   const answers::DialAnswer* d = answers::find(dial_answers(), 4);  // null when missing
#pragma once
#include <string_view>
#include <vector>

namespace tov::answers {

// Buttons c<i> tapped in an order: the order table, tap by tap, counts while `gate` is set.
struct OrderAnswer {
  int scene = 0;
  std::vector<int> buttons;  // the button numbers c<i> of the close-up
  std::vector<int> order;    // the order table, tap by tap
  int gate = 0;              // the hit flag that must be set
};

// Dials c1, c2, ... turned to a combination: one target frame per dial.
struct DialAnswer {
  int scene = 0;
  std::vector<int> targets;  // target frame of dial c1, c2, ...
  int gate = 0;
};

// Switches c1, c2, ... with `states` states each (frames 1..states), set to their targets.
struct SwitchAnswer {
  int scene = 0;
  int states = 2;
  std::vector<int> targets;  // target state of switch c1, c2, ...
  std::vector<int> gates;    // no switch counts while any of these is 0
};

// Buttons pressed in a sequence, one press at a time, each judged as it comes: the turn
// puzzles (buttons 1 and 2: a clockwise and an anticlockwise turn of the picture) and the glow
// sequence (each button glows green or red as it is pressed).
struct SequenceAnswer {
  int scene = 0;
  std::vector<int> buttons;  // the button numbers c<i> of the close-up
  std::vector<int> presses;  // the expected button, press by press
  int gate = 0;
};
using TurnAnswer = SequenceAnswer;          // buttons {1, 2}: 1 clockwise, 2 anticlockwise
using GlowSequenceAnswer = SequenceAnswer;  // any buttons, each glows as it is pressed

// A grid of tiles, each showing one of `colours` frames; a swap exchanges the frames of two
// joined tiles. Solved when every tile shows its goal frame.
struct TileSwapGoal {
  int scene = 0;
  int columns = 4;  // tiles are numbered row by row from 1
  int colours = 4;
  std::vector<int> start;                    // start frame of tile 1, 2, ...
  std::vector<int> goal;                     // goal frame of tile 1, 2, ...
  std::vector<std::vector<int>> neighbours;  // tiles joined to tile 1, 2, ...
};

// A running wheel stopped by taps: a tap inside a symbol's window of wheel frames lights that
// symbol when the symbols before it in `order` are lit; a tap in a miss window clears them all.
struct WheelWindow {
  int first = 0, last = 0;  // wheel frames, both included
  int symbol = 0;           // the symbol it lights; 0 for a miss
};
struct TimedStopAnswer {
  int scene = 0;
  std::vector<int> order;            // the symbols in the order they must be lit
  std::vector<WheelWindow> windows;  // in the order they are tested
  int gate = 0;                      // the first symbol counts only while this is set
};

// Where the clue of a puzzle is shown: a zoom scene, a window view, or a wall clip by name.
struct ClueSource {
  int puzzle_scene = 0;
  int clue_scene = 0;               // 0 when the clue is not a scene
  int window_view = 0;              // 0 when the clue is not a window view
  std::string_view wall_clip = {};  // empty when the clue is not a wall clip
  // A clue shown in parts: this one holds the answer's entries first .. first + count - 1
  // (count 0: all of them from first), its pieces k1, k2, ... in that order.
  int first = 1;
  int count = 0;
};

// The answer of `scene` in a table of any kind above, or null.
template <class Answer>
const Answer* find(const std::vector<Answer>& table, int scene) {
  for (const Answer& a : table)
    if (a.scene == scene) return &a;
  return nullptr;
}

}  // namespace tov::answers
