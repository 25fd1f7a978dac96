// SPDX-License-Identifier: MIT
// Room 3's scenes: one row per zoom scene in the shapes of the scene layer (every one but scene
// 18 choosing its wall look m<n>_2 from the flags), the fan on wall "a3" that drops item 18
// once the glow sequence of scene 18 is solved, the colour board on wall "a4" that scene 24
// lights, and the two window views. The puzzles take their answers from rooms/room3/answers.h,
// the table the clues are drawn from, so a clue and its lock can never disagree.
#include <memory>

#include "rooms/room3/answers.h"
#include "rooms/room3/Level3.h"

namespace tov {

namespace {

using namespace scenes;

// The solved flag, delay, used-up item and offer of each puzzle come from its outcome row; the
// answer itself from the answer table the clues are drawn from.
level3::Outcome outcome_of(int scene) {
  const level3::Outcome* o = level3::outcome(scene);
  return o ? *o : level3::Outcome{scene};
}

// A switch or turn puzzle behind its opener whose wall look shows "a2" once solved, with the
// offered item's picture there until it is taken.
SceneRow locked_scene(int n, Puzzle p, const level3::Outcome& o) {
  SceneRow r = puzzle_scene(n, o.solved, std::move(p),
                            o.offers ? std::vector<int>{o.offers} : std::vector<int>{});
  r.no_spots().wall({{{flag(o.solved)}, 2}});
  if (o.offers) r.spot(2, o.offers);
  return r;
}

SceneRow switch_scene(int n) {
  const level3::SwitchAnswer* a = level3::switch_answer(n);
  const level3::Outcome o = outcome_of(n);
  return locked_scene(n, a ? switches(*a, o.solved, o.delay_ms, o.uses_up) : Puzzle{}, o);
}

SceneRow turn_scene(int n) {
  const level3::TurnAnswer* a = level3::turn_answer(n);
  const level3::Outcome o = outcome_of(n);
  return locked_scene(n, a ? turn(*a, o.solved) : Puzzle{}, o);
}

// An item or clue scene: "a1" rest for the item, "a2" animation, "a3" final rest; its wall look
// shows "a2" once the item is in.
SceneRow used_scene(int n, int flag_set, int offers = 0) {
  SceneRow r = item_scene(n, flag_set, offers ? std::vector<int>{offers} : std::vector<int>{});
  r.no_spots().wall({{{flag(flag_set)}, 2}});
  if (offers) r.spot(2, offers);
  return r;
}

// A clue view: opening the scene sets its flag; the close-up has no handlers.
SceneRow note_scene(int n, int f) {
  SceneRow r;
  r.n = n;
  r.opens_setting({f});
  r.wall({{{flag(f)}, 2}});
  return r;
}

}  // namespace

std::vector<SceneRow> level3_scene_rows() {
  return {
      // ---- view "a1"
      switch_scene(1),
      note_scene(2, 1),
      // Its final rest closes the scene by itself; the door key then lies on the wall look.
      [] {
        SceneRow r = switch_scene(3);
        r.no_spots().spot(2, 21, /*arm*/ true);
        *r.stage(4) = rest(4).reveal_close(43, 200, {flag(39)});
        return r;
      }(),
      [] {
        SceneRow r = tap_scene(4, 10, {6});
        r.no_spots().wall({{{flag(10)}, 2}}).spot(2, 6);
        return r;
      }(),
      // Three items in a row, then item 15.
      [] {
        SceneRow r = chain_scene(5, {rest(1).jump_when({flag(25)}, 3), anim(2),
                                     rest(3).jump_when({flag(26)}, 5).unlocks(), anim(4),
                                     rest(5).jump_when({flag(27)}, 7).unlocks(), anim(6),
                                     rest(7).unlocks().offer({15})});
        r.wall({{{flag(27)}, 4}, {{flag(26)}, 3}, {{flag(25)}, 2}}).spot(4, 15);
        return r;
      }(),
      used_scene(6, 38),
      // ---- view "a2"
      note_scene(7, 2),
      // The first tap opens the mechanism, then four items in a row, then item 10.
      [] {
        SceneRow r =
            chain_scene(8, {rest(1).jump_when({flag(16)}, 3).trigger(2, 16, true, /*locks*/ true),
                            anim(2), rest(3).jump_when({flag(17)}, 5).unlocks(), anim(4),
                            rest(5).jump_when({flag(18)}, 7).unlocks(), anim(6),
                            rest(7).jump_when({flag(19)}, 9).unlocks(), anim(8),
                            rest(9).jump_when({flag(20)}, 11).unlocks(), anim(10),
                            rest(11).unlocks().offer({10})});
        r.wall(
             {{{flag(20)}, 6}, {{flag(19)}, 5}, {{flag(18)}, 4}, {{flag(17)}, 3}, {{flag(16)}, 2}})
            .spot(6, 10);
        return r;
      }(),
      switch_scene(9),
      // Items 5 and 6, then items 7 and 22 on "a5"; only a later visit, with both taken, moves
      // on to "a6", where item 16 leads to item 17.
      [] {
        SceneRow r = chain_scene(
            10,
            {rest(1).jump_when({flag(11)}, 3), anim(2), rest(3).jump_when({flag(12)}, 5).unlocks(),
             anim(4), rest(5).jump_when({item(7), item(22)}, 6).unlocks().offer({7, 22}),
             rest(6).jump_when({flag(13)}, 8), anim(7), rest(8).unlocks().offer({17})});
        r.wall({{{flag(13)}, 4}, {{flag(12)}, 3}, {{flag(11)}, 2}})
            .spot(4, 17)
            .spot(3, 7)
            .spot(3, 22);
        return r;
      }(),
      turn_scene(11),
      turn_scene(12),
      turn_scene(13),
      door_scene(14, {.lock = 40, .reveal = 41, .opened = 42, .shows_on = 40}, 120, {flag(40)}),
      used_scene(15, 34),
      // ---- view "a3"
      used_scene(16, 36),
      // The first tap opens it, item 1 goes in, and every later tap plays the clue of the turn
      // puzzles again ("a7" returns to "a5"). The clue stays on "a5" once it has been shown.
      [] {
        SceneRow r = chain_scene(
            17, {rest(1).jump_when({flag(4)}, 3).trigger(2, 4), anim(2),
                 rest(3).jump_when({flag(5)}, 5).unlocks(), anim(4),
                 rest(5).unlocks().trigger(6, 6).then([](LevelScenes& lv, const ClipPtr& up) {
                   if (ClipPtr clue = up->clip("clue")) clue->set_visible(lv.hit(6));
                 }),
                 anim(6), jump(7, 5).unlocks()});
        r.wall({{{flag(7), flag(8), flag(9)}, 4}, {{flag(5)}, 3}, {{flag(4)}, 2}});
        return r;
      }(),
      // The glow sequence behind its opener; solved, the scene closes by itself and the fan
      // reacts on the wall. It has no wall look of its own.
      [] {
        const level3::GlowSequenceAnswer& g = level3::glow_answer();
        const int solved = outcome_of(g.scene).solved;
        SceneRow r = puzzle_scene(g.scene, solved, glow_sequence(g, solved));
        r.looks.clear();
        r.no_spots();
        *r.stage(4) = rest(4).reveal_close(32, 200, {flag(solved)});
        r.wakes_wall_clip("FanMc", {flag(31), flag(32)});
        return r;
      }(),
      switch_scene(19),
      used_scene(20, 21, 11),
      switch_scene(21),
      // ---- view "a4"
      switch_scene(22),
      used_scene(23, 30),
      // Item 11, then a tap that reveals the colour board on the wall.
      [] {
        SceneRow r = chain_scene(24, {rest(1).jump_when({flag(22)}, 3), anim(2),
                                      rest(3)
                                          .unlocks()
                                          .trigger(4, 0, /*play*/ false, /*locks*/ true)
                                          .then([](LevelScenes& lv, const ClipPtr& up) {
                                            ClipPtr tap = up->clip("clickmc");
                                            if (tap && lv.hit(23)) {
                                              tap->off(TouchKind::Tap, "scene_tap");
                                              tap->set_hand_cursor(false);
                                            }
                                          }),
                                      rest(4).reveal_close(23, 300, {flag(22)})});
        // Revealed, the wall look releases the lock the tap took.
        r.wall({{{flag(24)}, 3}, {{flag(23)}, 3, /*unlock*/ true}, {{flag(22)}, 2}});
        return r;
      }(),
      // ---- wall clips: the fan turns once when the glow panel is solved and then holds item
      // 18; the colour board shows scene 9's colours once the valve is opened, until scene 9 is
      // solved.
      wall_clip("FanMc", 3,
                {play_on(1, 2).jump_when({flag(33)}, 3).only_when({flag(31)}).set({33}), anim(2),
                 rest(3).unlocks().offer({18})}),
      wall_picture("ColourMc", 4, {{{flag(24)}, 1}, {{flag(23)}, 2}}),
      // ---- window views: the flower press (item 2) takes the leaf, then the lens, and gives
      // the brass key; the seed catalogue (item 15) is the clue of scene 19 the moment it shows.
      window_view(1, {rest(1).jump_when({flag(14)}, 3), anim(2),
                      rest(3).jump_when({flag(15)}, 5).unlocks().refreshes_bar(), anim(4),
                      rest(5).unlocks().refreshes_bar().offer({3})}),
      window_view(2, {}).opens_setting({28}).opens_refreshing_bar(),
  };
}

void add_level3_scenes(Level3& level) { level.add_scenes(level3_scene_rows()); }

}  // namespace tov
