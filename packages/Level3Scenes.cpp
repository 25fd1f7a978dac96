// Room 3's scenes: one row per zoom scene in the shapes of the scene layer (every one but scene
// 18 choosing its wall look m<n>_2 from the flags), the glow sequence of scene 18, the fan on
// wall "a3" that drops item 18 once the sequence is solved, the colour board on wall "a4" that
// scene 24's closed look turns, and the two window views. The puzzles take their answers from
// art/level3_answers.h, the table the clues are drawn from, so a clue and its lock can never
// disagree.
#include <memory>

#include "art/level3_answers.h"
#include "packages/Level3.h"

namespace tov {

namespace {

using namespace scenes;

constexpr double kGlowMs = 300;  // a glow button's answer or wrong glow

Puzzle switches_of(int scene) {
  const level3::SwitchAnswer* a = level3::switch_answer(scene);
  if (!a) return {};
  return switches(range(1, static_cast<int>(a->targets.size())), a->states, a->targets, a->gates,
                  a->solved, a->delay_ms, a->uses_up);
}

Puzzle turn_of(int scene) {
  const level3::TurnAnswer* a = level3::turn_answer(scene);
  return a ? turn(a->expected, a->gate, a->solved) : Puzzle{};
}

// A switch or turn puzzle behind its opener whose wall look shows "a2" once solved, with the
// offered item's picture there until it is taken.
SceneRow locked_scene(int n, Puzzle p, int solved, int offers) {
  SceneRow r =
      puzzle_scene(n, solved, std::move(p), offers ? std::vector<int>{offers} : std::vector<int>{});
  r.no_spots().wall({{{flag(solved)}, 2}});
  if (offers) r.spot(2, offers);
  return r;
}

SceneRow switch_scene(int n) {
  const level3::SwitchAnswer* a = level3::switch_answer(n);
  return locked_scene(n, switches_of(n), a ? a->solved : 0, a ? a->offers : 0);
}

SceneRow turn_scene(int n) {
  const level3::TurnAnswer* a = level3::turn_answer(n);
  return locked_scene(n, turn_of(n), a ? a->solved : 0, a ? a->offers : 0);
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

void add_level3_scenes(Level3& level) {
  std::vector<SceneRow> rows = {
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
      // reacts on the wall.
      [] {
        SceneRow r;
        r.n = 18;
        r.stages = {rest(1).jump_when({flag(31)}, 4).opener(2),
                    rest(2).jump_when({flag(31)}, 4).then([](LevelScenes& lv, const ClipPtr& up) {
                      static_cast<Level3&>(lv).arm_glow(up);
                    }),
                    anim(3).clear_down(), rest(4).reveal_close(32, 200, {flag(31)})};
        r.after_closed_look([](LevelScenes& lv, const ClipPtr&) {
          if (lv.hit(31) && lv.hit(32)) static_cast<Level3&>(lv).FanMcFun();
        });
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
        r.wall({{{flag(24)}, 3}, {{flag(23)}, 3}, {{flag(22)}, 2}});
        r.after_closed_look(
            [](LevelScenes& lv, const ClipPtr&) { static_cast<Level3&>(lv).colour_board(); });
        return r;
      }(),
  };
  level.add_scenes(std::move(rows));
}

// ---------------------------------------------------------------------------------------------
// The glow sequence of scene 18 (NUM_CHANGE_FUN_Z_18, Z_18_RemGlowFun)

void Level3::arm_glow(const ClipPtr& up) {
  if (!up) return;
  Z_18_Count = 0;
  Z_18_CheckCount = 0;
  std::weak_ptr<Clip> wu = up;
  for (int i = 1; i <= 3; ++i) {
    ClipPtr b = up->clip("c" + std::to_string(i));
    if (!b) continue;
    b->attrs.num = i;
    b->set_focus_excluded(true);
    b->set_hand_cursor(true);
    b->on_tap(guarded([this, wu](const TouchEvent& ev) {
                ClipPtr u = wu.lock();
                // The buttons answer only while the puzzle view shows.
                if (!u || !ev.current || u->current_label() != "a2") return;
                NUM_CHANGE_FUN_Z_18(u, ev.current);
              }),
              "Z_18");
  }
}

void Level3::NUM_CHANGE_FUN_Z_18(const ClipPtr& up, const ClipPtr& button) {
  const std::vector<int>& seq = level3::glow_answer().sequence;
  const int b = static_cast<int>(button->attrs.num);
  Z_18_Count += 1;
  const bool right = Z_18_Count <= static_cast<int>(seq.size()) && seq[Z_18_Count - 1] == b &&
                     hit(level3::glow_answer().gate);
  if (right) {
    DisabledFunc();
    Z_18_CheckCount += 1;
    button->add_glow(answer_glow());
  } else {
    Z_18_Count = 0;
    Z_18_CheckCount = 0;
    button->add_glow(wrong_glow());
    DisabledFunc();
  }
  std::weak_ptr<Clip> wu = up;
  rt.after(kGlowMs, guarded([this, wu] { Z_18_RemGlowFun(wu.lock()); }));
  if (Z_18_CheckCount == static_cast<int>(seq.size())) {
    for (int i = 1; i <= 3; ++i) {
      if (ClipPtr c = up->clip("c" + std::to_string(i))) {
        c->goto_and_stop(2);
        c->off(TouchKind::Tap, "Z_18");
        c->set_hand_cursor(false);
      }
    }
    DisabledFunc();
    set_hit(level3::glow_answer().solved);
    DOWN_CLIP = nullptr;
    rt.after(kGlowMs, guarded([wu] {
               if (ClipPtr u = wu.lock()) u->goto_and_play("a3");
             }));
  }
}

void Level3::Z_18_RemGlowFun(const ClipPtr& up) {
  EnabledFunc();
  if (!up) return;
  for (int i = 1; i <= 3; ++i)
    if (ClipPtr c = up->clip("c" + std::to_string(i))) c->clear_filters();
}

// ---------------------------------------------------------------------------------------------
// The fan on wall "a3" (FanMcFun, FanMcCLIPS_FUN_1.._3)

void Level3::scene_group_extra(int view) {
  LevelScenes::scene_group_extra(view);
  if (view == 3) FanMcFun();
}

void Level3::FanMcFun() {
  ClipPtr box = GAME_LEVEL && GAME_LEVEL->current_frame() == 4 ? view_container(4) : nullptr;
  FanMcCLIP = box ? box->clip("FanMc") : nullptr;
  if (!FanMcCLIP) return;
  std::weak_ptr<Clip> wf = FanMcCLIP;
  FanMcCLIP->set_label_handler("a3", guarded([this, wf] {
                                 ClipPtr f = wf.lock();
                                 if (!f) return;
                                 f->stop();
                                 EnabledFunc();
                                 SINGLE_OBJECT_PROC_FUN(f, Json::array({"", Json::array({18})}));
                               }));
  FanMcCLIP->set_label_handler("a2", guarded([this] { DisabledFunc(); }));
  FanMcCLIP->set_label_handler("a1", guarded([this, wf] {
                                 ClipPtr f = wf.lock();
                                 if (!f) return;
                                 if (hit(33)) {
                                   f->goto_and_stop("a3");
                                 } else if (hit(31)) {
                                   DisabledFunc();
                                   set_hit(33);
                                   f->goto_and_play("a2");
                                 } else {
                                   f->stop();
                                 }
                               }));
}

// ---------------------------------------------------------------------------------------------
// The colour board on wall "a4": shown once scene 24 revealed it, plain again once scene 9's
// switches are set.

void Level3::colour_board() {
  ClipPtr box = GAME_LEVEL && GAME_LEVEL->current_frame() == 5 ? view_container(5) : nullptr;
  ClipPtr board = box ? box->clip("ColourMc") : nullptr;
  if (hit(24)) {
    if (board) board->goto_and_stop(1);
  } else if (hit(23)) {
    EnabledFunc();
    if (board) board->goto_and_stop(2);
  }
}

// ---------------------------------------------------------------------------------------------
// The window views: the flower press (item 2, view 1) takes the leaf and the lens and gives the
// brass key; the seed catalogue (item 15, view 2) is the clue of scene 19 the moment it shows.

void Level3::window_view_setup(int w, const ClipPtr& view) {
  if (w == 2) {
    set_hit(28);
    ObjectTakenOuterFun();
    return;
  }
  if (w != 1 || !view) return;
  std::weak_ptr<Clip> wv = view;
  view->set_label_handler("a5", guarded([this, wv] {
                            ClipPtr v = wv.lock();
                            if (!v) return;
                            v->stop();
                            EnabledFunc();
                            ObjectTakenOuterFun();
                            SINGLE_OBJECT_PROC_FUN(v, Json::array({"", Json::array({3})}));
                          }));
  view->set_label_handler("a4", guarded([this] { DisabledFunc(); }));
  view->set_label_handler("a3", guarded([this, wv] {
                            ClipPtr v = wv.lock();
                            if (!v) return;
                            if (hit(15)) {
                              v->goto_and_stop("a5");
                              if (ClipPtr spot = v->clip("obj3_0"))
                                if (taken(3)) spot->set_visible(false);
                              return;
                            }
                            EnabledFunc();
                            ObjectTakenOuterFun();
                            v->stop();
                          }));
  view->set_label_handler("a2", guarded([this] { DisabledFunc(); }));
  view->set_label_handler("a1", guarded([this, wv] {
                            ClipPtr v = wv.lock();
                            if (!v) return;
                            if (hit(14))
                              v->goto_and_stop("a3");
                            else
                              v->stop();
                          }));
}

}  // namespace tov
