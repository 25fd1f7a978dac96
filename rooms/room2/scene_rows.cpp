// SPDX-License-Identifier: MIT
// Room 2's scenes: one row per zoom scene in the shapes of the scene layer (the clue chains of
// scenes 4, 15 and 30, the two stages of scene 7, the item stage and dials of scene 17, the
// passage of scene 22, the tile swap of scene 6 and the timed stop with the exit door of scene
// 33 included), the five window views, and the mending of a game saved between a step and its
// follow-up. The puzzles take their answers from rooms/room2/answers.h, the table the clues are
// drawn from.
#include "rooms/room2/answers.h"
#include "rooms/room2/Level2.h"

namespace tov {

namespace {

using namespace scenes;

Puzzle order_of(int scene, int solve_label = 3) {
  const level2::OrderAnswer* a = level2::order_answer(scene);
  // Scene 3's buttons keep their pressed look until the puzzle view is entered again.
  return a ? order(a->buttons, a->order, a->gate, solve_label, scene == 3) : Puzzle{};
}

Puzzle dials_of(int scene, int solve_label = 3) {
  const level2::DialAnswer* a = level2::dial_answer(scene);
  if (!a) return {};
  return dial(range(1, static_cast<int>(a->targets.size())), a->targets, a->gate, solve_label);
}

// "a1" rest for the item (jumps to "a3" once `look` is set), "a2" animation, "a3" plays on by
// itself into "a4" (or, once `clue` is set, goes to "a5"), "a4" sets the clue, "a5" final rest.
SceneRow clue_chain(int n, int look, int clue) {
  SceneRow r = chain_scene(
      n, {rest(1).jump_when({flag(look)}, 3), anim(2), play_on(3, 4).jump_when({flag(clue)}, 5),
          anim(4, {clue}), rest(5).unlocks()});
  r.look({flag(look)}, 3);
  return r;
}

// Two rest labels for two items (scene 7) or for an item and then dials (scene 17); the hotspot
// shows its second closed look "a4" after the first stage and its solved look "a3" at the end.
SceneRow two_stages(int n, int first, int second, Puzzle dials = {}) {
  const bool has_dials = dials.kind != PuzzleKind::None;
  Stage middle = rest(3).jump_when({flag(second)}, 5).unlocks();
  if (has_dials) middle.holds(std::move(dials));
  SceneRow r = chain_scene(
      n, {rest(1).jump_when({flag(first)}, 3), anim(2), middle,
          anim(4, has_dials ? std::vector<int>{second} : std::vector<int>{}), rest(5).unlocks()});
  r.look({flag(second)}, 3).look({flag(first)}, 4);
  return r;
}

Level2& room(LevelScenes& s) { return static_cast<Level2&>(s); }

}  // namespace

std::vector<SceneRow> level2_scene_rows() {
  // Scene 17's dials record their flag in the solving animation "a4".
  Puzzle dials17 = dials_of(17, 4);

  // Scene 22: 120 ms after "a3" the passage opens (flag 26 and the right arrow of view "a2"),
  // input comes back and the scene closes itself.
  SceneRow passage =
      chain_scene(22, {rest(1).jump_when({flag(25)}, 3), anim(2),
                       rest(3).reveal_close(26, 120, {}, /*unlock first*/ true, [](LevelScenes& s) {
                         if (s.GME_BTNARR.is_array() && s.GME_BTNARR.size() > 3 &&
                             s.GME_BTNARR[3].is_array() && s.GME_BTNARR[3].size() > 1)
                           s.GME_BTNARR[3][1] = 1;
                       })});
  passage.look({flag(25)}, 3);

  // Scene 6, the tile swap: "a1" holds the tiles (set up by its script), "a2" solving
  // animation, "a3" final rest showing the clue of scene 31.
  SceneRow tiles =
      chain_scene(6, {rest(1).jump_when({flag(39)}, 3).then([](LevelScenes& s, const ClipPtr& up) {
                        room(s).Z_6_CLIP_MoveFun1(up);
                      }),
                      anim(2, {39}), rest(3).unlocks()});
  tiles.look({flag(39)}, 3);

  // Scene 33, the timed stop behind its opener and the exit door on the wall: "a3" (flag 46 is
  // set by the winning tap) uses item 5 up; "a4" releases the door to the wall 120 ms later.
  SceneRow exit =
      chain_scene(33, {rest(1).jump_when({flag(46)}, 4).opener(2),
                       rest(2).jump_when({flag(46)}, 4).then([](LevelScenes& s, const ClipPtr& up) {
                         room(s).func(up);
                       }),
                       anim(3).clear_down().use_up({5}), rest(4).reveal_close(47, 120)});
  exit.with_door({.lock = 46, .reveal = 47, .opened = 48, .shows_on = 47});

  std::vector<SceneRow> rows = {
      // ---- view "a1"
      pickup_scene(1, 1),
      clue_view(2, 1),
      puzzle_scene(3, 2, order_of(3), {2}),
      clue_chain(4, 3, 5),
      open_puzzle_scene(5, 6, order_of(5, 2), {3}),
      tiles,
      two_stages(7, 7, 8),
      puzzle_scene(8, 9, dials_of(8), {4}, /*uses up*/ {7}),
      puzzle_scene(9, 10, dials_of(9), {5}),
      item_scene(10, 11, {6}),
      // ---- view "a2"
      open_puzzle_scene(11, 12, order_of(11, 2), {}, /*uses up*/ {3}),
      item_scene(12, 13, {7}),
      puzzle_scene(13, 14, dials_of(13), {8}),
      puzzle_scene(14, 15, order_of(14), {9}),
      clue_chain(15, 16, 18),
      item_scene(16, 19, {10}),
      two_stages(17, 20, 21, dials17),
      puzzle_scene(18, 22, dials_of(18), {11}),
      pickup_scene(19, 12),
      clue_scene(20, 23),
      puzzle_scene(21, 24, order_of(21), {13}),
      passage,
      // ---- view "a3"
      puzzle_scene(23, 27, order_of(23), {14}),
      item_scene(24, 28, {15}),
      item_scene(25, 29, {16}),
      open_puzzle_scene(26, 30, dials_of(26, 2), {}, /*uses up*/ {2}),
      puzzle_scene(27, 31, dials_of(27), {17}),
      item_scene(28, 32, {18}),
      item_scene(29, 33, {19}),
      clue_chain(30, 34, 36),
      puzzle_scene(31, 37, dials_of(31), {20}),
      clue_scene(32, 38),
      exit,
      // ---- the window views: the tin box, the notebook and the tube open on a tap and stay
      // open (the tube then offers the drive belt); the punch card plays its clue by itself
      // the first time; the blueprint is a clue the moment it shows.
      window_tap(1, 40),
      window_tap(2, 41),
      window_tap(3, 42, {21}),
      window_view(4, {play_on(1, 2).jump_when({flag(44)}, 3), anim(2, {44}), rest(3).unlocks()}),
      window_clue(5, 45),
  };
  return rows;
}

void add_level2_scenes(Level2& level) { level.add_scenes(level2_scene_rows()); }

// ---------------------------------------------------------------------------------------------
// A record saved between flag 25 and flag 26, or between 46 and 47, with that scene no longer
// open would leave the passage or the door shut for good: the room could never be finished.
// The follow-up the scene would have run is run here instead, once, at the view's next entry.

void Level2::scene_setup(int n) {
  if (n == 22 && hit(25) && !hit(26) && GME_TOPCOUNT != 22 && !reveal_pending(22)) {
    set_hit(26);
    if (GME_BTNARR.is_array() && GME_BTNARR.size() > 3 && GME_BTNARR[3].is_array() &&
        GME_BTNARR[3].size() > 1)
      GME_BTNARR[3][1] = 1;
    LevelScenes::scene_setup(n);
    BTN_VISIBLE_FUN();
    return;
  }
  if (n == 33 && hit(46) && !hit(47) && GME_TOPCOUNT != 33 && !reveal_pending(33)) set_hit(47);
  LevelScenes::scene_setup(n);
}

}  // namespace tov
