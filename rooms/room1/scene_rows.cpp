// SPDX-License-Identifier: MIT
// Room 1's scenes: one row per zoom scene in the shapes of the scene layer, wall clip 34 that
// re-enables hotspot 24, and one row per window view of the inspection window. The puzzles take
// their answers from rooms/room1/answers.h, the table the clues are drawn from, so a clue and its
// lock can never disagree.
#include "rooms/room1/answers.h"
#include "rooms/room1/Level1.h"

namespace tov {

namespace {

using namespace scenes;

Puzzle order_of(int scene) {
  const level1::OrderAnswer* a = level1::order_answer(scene);
  return a ? order(*a) : Puzzle{};
}

Puzzle dials_of(int scene) {
  const level1::DialAnswer* a = level1::dial_answer(scene);
  return a ? dial(*a) : Puzzle{};
}

}  // namespace

std::vector<SceneRow> level1_scene_rows() {
  return {
      // ---- view "a1"
      puzzle_scene(1, 1, order_of(1)),
      item_scene(2, 2, {1}),
      // The box shows no picture of its item once solved.
      item_scene(3, 3, {2}).no_spots(),
      puzzle_scene(4, 4, dials_of(4), {3}, /*uses up*/ {10}),
      clue_scene(5, 5),
      clue_scene(6, 6),
      item_scene(7, 7, {4}),
      clue_scene(8, 8),
      puzzle_scene(9, 9, dials_of(9), {5}),
      clue_scene(10, 10),
      puzzle_scene(11, 11, order_of(11)),
      open_puzzle_scene(12, 12, order_of(12), {6}),
      door_scene(13, {.lock = 13, .reveal = 14, .opened = 15, .shows_on = 14}, 120),
      // ---- view "a2"
      clue_scene(14, 16),
      open_puzzle_scene(15, 17, dials_of(15), {7}),
      item_scene(16, 18, {8}),
      item_scene(17, 19, {9}),
      item_scene(18, 20, {10}),
      puzzle_scene(19, 21, dials_of(19), {11}),
      clue_scene(20, 22),
      puzzle_scene(21, 23, dials_of(21), {12}, /*uses up*/ {19}),
      puzzle_scene(22, 24, dials_of(22), {13}),
      puzzle_scene(23, 25, order_of(23), {14}, /*uses up*/ {4}),
      // Starts done (completion entry 24 is 1) until wall clip 34 clears it; its "a3" only
      // stops there, like "a1".
      clue_view(24, 26).look({}, 3),
      // ---- view "a3"
      item_scene(25, 29, {15}),
      item_scene(26, 30, {16}),
      puzzle_scene(27, 31, dials_of(27), {17}),
      item_scene(28, 32, {18}),
      item_scene(29, 33, {19}),
      puzzle_scene(30, 34, dials_of(30), {20}),
      item_scene(31, 35, {21}),
      puzzle_scene(32, 36, order_of(32), {22}),
      clue_scene(33, 37),
      // ---- wall clip 34 on view "a2": item 20's wall rule plays it from "a1"; "a3" unlocks
      // and lets it play on; 120 ms after "a4" hotspot 24 can be opened.
      wall_clip(34, 2,
                {rest(1).jump_when({flag(27)}, 4), anim(2), play_on(3, 0).unlocks(),
                 rest(4).reenables(28, 24, 120)}),
      // ---- the window views: the letter (item 4) and the postcard (item 19) are clues the
      // moment they are shown; the locket (item 10) opens on a tap and stays open.
      window_clue(1, 38),
      window_tap(2, 39),
      window_clue(3, 40),
  };
}

void add_level1_scenes(LevelScenes& level) { level.add_scenes(level1_scene_rows()); }

}  // namespace tov
