// SPDX-License-Identifier: MIT
// The recurring puzzles on the scene test room: the order puzzle's exact success rule, its
// pressed look and gate; the dial's wrap and the extra tap after the gate; switches cycling
// through K states; the turn puzzle's turn, glows and restart; the glow sequence's glows, restart
// and lock handed to its solving animation; solved puzzles never re-armed.
#include <gtest/gtest.h>

#include <algorithm>

#include "hosts/common/game_sounds.h"
#include "kit/scene_kit.h"
#include "tests/support/scene_test_level.h"

namespace tov::scenetest {
namespace {

using namespace scenes;

struct Puzzles : ::testing::Test {
  SceneHost h;
  void SetUp() override { h.new_game(); }
  SceneLevel& c() { return h.ctl(); }
  // Opens scene n and, when it has an opener, its puzzle view.
  ClipPtr enter(int n, bool opener = true) {
    h.open_scene(n);
    ClipPtr up = h.closeup(n);
    if (up && opener) h.tap(SceneHost::centre(up->clip("clickmc")));
    return up;
  }
  ClipPtr control(int n, int i) {
    ClipPtr up = h.closeup(n);
    return up ? up->clip("c" + std::to_string(i)) : nullptr;
  }
  // Taps the order buttons of scene 3, letting each press release.
  void press(const std::vector<int>& buttons) {
    for (int b : buttons) {
      h.tap_control(3, b);
      h.wait(320);
    }
  }
  void back_and_reopen(int n) {
    h.down();  // back step to "a1"
    h.tap(SceneHost::centre(h.closeup(n)->clip("clickmc")));
  }
};

// ---- order puzzle (scene 3: 1, 2, 2; gate 2; solving label "a3"; flag 3) --------------------

TEST_F(Puzzles, OrderNeedsExactlyNCreditedTaps) {
  c().set_hit(2);
  ClipPtr up = enter(3);
  press({1, 1, 2});  // right, wrong, right
  EXPECT_EQ(c().puzzle_state(3).taps, 3);
  EXPECT_EQ(c().puzzle_state(3).correct, 2);
  press({2});
  h.wait(400);
  EXPECT_EQ(up->current_label(), "a2") << "a fourth tap cannot succeed";
  EXPECT_EQ(c().hit(3), 0);

  back_and_reopen(3);
  EXPECT_EQ(c().puzzle_state(3).taps, 0) << "entering the puzzle view resets the counters";
  press({1, 2});
  h.tap_control(3, 2);
  EXPECT_TRUE(h.rt->input_locked());
  EXPECT_FALSE(control(3, 1)->listens(TouchKind::Tap)) << "success disarms the buttons";
  h.wait(200);
  EXPECT_EQ(up->current_label(), "a2") << "the solving label waits 300 ms";
  h.wait(150);
  EXPECT_EQ(c().hit(3), 1);
  EXPECT_FALSE(c().DOWN_CLIP);
  h.wait(600);
  EXPECT_EQ(up->current_label(), "a4");
  EXPECT_FALSE(h.rt->input_locked());
  EXPECT_TRUE(up->clip("obj3_0")->listens(TouchKind::Tap));
}

TEST_F(Puzzles, OrderTappedBeforeItsGateMustBeEnteredAgain) {
  enter(3);
  press({1, 2, 2});
  h.wait(400);
  EXPECT_EQ(c().hit(3), 0);
  EXPECT_EQ(c().puzzle_state(3).correct, 0);
  c().set_hit(2);  // the clue is seen meanwhile
  press({1, 2, 2});
  h.wait(400);
  EXPECT_EQ(c().hit(3), 0) << "the taps already made still count against it";
  back_and_reopen(3);
  press({1, 2, 2});
  h.wait(1000);
  EXPECT_EQ(c().hit(3), 1);
}

TEST_F(Puzzles, OrderPressedLookAndLockLastTheirDelay) {
  for (bool keep : {false, true}) {
    SceneHost g;
    g.new_game();
    g.ctl().add_scenes({puzzle_scene(3, 3, order(range(1, 3), kOrder, 2, 3, keep), {kGear})});
    g.open_scene(3);
    g.tap(SceneHost::centre(g.closeup(3)->clip("clickmc")));
    ClipPtr b = g.closeup(3)->clip("c3");
    g.tap_control(3, 3);
    SCOPED_TRACE(keep ? "kept" : "released");
    EXPECT_EQ(b->current_frame(), 2);
    EXPECT_TRUE(g.rt->input_locked());
    g.wait(320);
    EXPECT_FALSE(g.rt->input_locked());
    EXPECT_EQ(b->current_frame(), keep ? 2 : 1);
    // Tapped again, a kept button counts as another tap.
    g.tap_control(3, 3);
    EXPECT_EQ(g.ctl().puzzle_state(3).taps, 2);
  }
}

// Taps at a typing pace land inside the 300 ms press lock of the tap before: each is kept and
// taken as that lock ends, so the right code solves and a wrong one shows the wrong sign.
TEST_F(Puzzles, OrderTapsAtATypingPaceAreAllCounted) {
  struct Case {
    std::vector<int> taps;
    bool solves;
  } cases[] = {{kOrder, true}, {{1, 2, 1}, false}, {{2, 2, 1}, false}};
  for (const Case& k : cases) {
    SceneHost g;
    for (const std::string& name : game_sound_names()) g.sound.register_sound(name);
    g.new_game();
    g.ctl().set_hit(2);
    g.open_scene(3);
    g.tap(SceneHost::centre(g.closeup(3)->clip("clickmc")));
    ClipPtr up = g.closeup(3);
    g.sound.played.clear();
    for (int b : k.taps) {
      g.tap_control(3, b);
      g.wait(150);
    }
    g.wait(400);
    SCOPED_TRACE(::testing::PrintToString(k.taps));
    EXPECT_EQ(g.ctl().puzzle_state(3).taps, 3) << "no tap is lost";
    EXPECT_EQ(g.ctl().hit(3), k.solves ? 1 : 0);
    const auto& s = g.sound.played;
    EXPECT_EQ(std::count(s.begin(), s.end(), "Wrong"), k.solves ? 0 : 1);
    EXPECT_EQ(up->find("wrongSign") && up->find("wrongSign")->visible(), !k.solves);
    if (!k.solves) {
      EXPECT_FALSE(g.rt->input_locked());
      EXPECT_EQ(up->current_label(), "a2");
    }
  }
}

TEST_F(Puzzles, OrderPressLockStillHoldsEverythingElse) {
  c().set_hit(2);
  ClipPtr up = enter(3);
  h.tap_control(3, 1);
  h.tap_control(3, 2);  // kept
  h.tap_control(3, 2);  // a second one while one waits is not
  h.down();             // the down arrow meets the lock
  EXPECT_EQ(up->current_label(), "a2");
  EXPECT_EQ(c().puzzle_state(3).taps, 1);
  h.wait(320);
  EXPECT_FALSE(h.rt->input_locked());
  EXPECT_EQ(c().puzzle_state(3).taps, 2) << "the kept tap is taken as the lock ends";
  h.down();
  EXPECT_EQ(up->current_label(), "a1") << "the back step answers once the lock is off";
}

// ---- dial puzzle (scene 4: dials of 4 digits, 3 and 2; gate 3; solving label "a2") ----------

TEST_F(Puzzles, DialWrapsFromItsLastFrame) {
  enter(4, false);
  ClipPtr d = control(4, 1);
  ASSERT_EQ(d->total_frames(), 4);
  const int expected[] = {2, 3, 4, 1, 2};
  for (int f : expected) {
    h.tap_control(4, 1);
    EXPECT_EQ(d->current_frame(), f);
  }
}

TEST_F(Puzzles, DialCombinationBeforeTheGateNeedsOneMoreTap) {
  ClipPtr up = enter(4, false);
  h.tap_control(4, 1, 2);
  h.tap_control(4, 2, 1);  // 3, 2: right, but the gate is shut
  EXPECT_FALSE(h.rt->input_locked());
  h.wait(300);
  EXPECT_EQ(up->current_label(), "a1");

  c().set_hit(3);
  h.wait(300);
  EXPECT_EQ(up->current_label(), "a1") << "only a tap checks the dials";
  h.tap_control(4, 2, 4);  // a full turn restores the combination
  EXPECT_TRUE(h.rt->input_locked());
  EXPECT_TRUE(control(4, 1)->listens(TouchKind::Tap)) << "the dials stay armed";
  h.wait(150);
  EXPECT_EQ(c().hit(4), 1);
  h.wait(600);
  EXPECT_EQ(up->current_label(), "a3");
  EXPECT_FALSE(h.rt->input_locked());
}

TEST_F(Puzzles, ReenteredDialsStartFromFrameOne) {
  enter(4, false);
  h.tap_control(4, 1, 3);
  h.down();
  enter(4, false);
  EXPECT_EQ(control(4, 1)->current_frame(), 1);
}

// ---- switch puzzle (scene 5: 2, 3, 1 of 3 states; gate 5; flag 6; uses up the gear) --------

TEST_F(Puzzles, SwitchesCycleThroughTheirStates) {
  for (int states : {2, 3}) {
    SceneHost g;
    g.new_game();
    g.ctl().add_scenes(
        {puzzle_scene(5, 6, switches(range(1, 3), states, {2, 2, 2}, {5}, 6), {kLens})});
    g.open_scene(5);
    g.tap(SceneHost::centre(g.closeup(5)->clip("clickmc")));
    ClipPtr sw = g.closeup(5)->clip("c1");
    SCOPED_TRACE(states);
    for (int t = 1; t <= 2 * states; ++t) {
      g.tap_control(5, 1);
      EXPECT_EQ(sw->current_frame(), t % states + 1);
    }
  }
}

TEST_F(Puzzles, SwitchesCountNothingWhileTheGateIsShutAndSolveAtOnce) {
  h.give(kGear);
  ClipPtr up = enter(5);
  h.tap_control(5, 1, 1);
  h.tap_control(5, 2, 2);  // 2, 3, 1: right, gate shut
  EXPECT_EQ(c().hit(6), 0);
  EXPECT_FALSE(h.rt->input_locked());

  c().set_hit(5);
  h.tap_control(5, 3, 3);  // a full cycle of the third switch keeps it on 1
  EXPECT_EQ(c().hit(6), 1) << "the solved flag is set at the tap";
  EXPECT_TRUE(h.rt->input_locked());
  EXPECT_FALSE(c().DOWN_CLIP);
  EXPECT_EQ(std::count(c().GME_ARRAY.begin(), c().GME_ARRAY.end(), int(kGear)), 0)
      << "the gear is used up";
  EXPECT_FALSE(control(5, 1)->listens(TouchKind::Tap));
  h.wait(200);
  EXPECT_EQ(up->current_label(), "a2");
  h.wait(150);
  EXPECT_EQ(up->current_label(), "a3");
  h.wait(600);
  EXPECT_EQ(up->current_label(), "a4");
  EXPECT_FALSE(h.rt->input_locked());
}

// ---- turn puzzle (scene 7: button 2 then button 1; gate 7; flag 8; two presses needed) ------

TEST_F(Puzzles, TurnWrongPressTurnsRedAndStartsOver) {
  c().set_hit(7);
  enter(7);
  ClipPtr rot = h.closeup(7)->clip("RotMc");
  h.tap_control(7, 2);  // right
  EXPECT_EQ(c().puzzle_state(7).correct, 1);
  ASSERT_EQ(rot->filters().size(), 1u);
  EXPECT_EQ(rot->filters()[0], LevelScenes::answer_glow());
  h.wait(1050);
  EXPECT_TRUE(rot->filters().empty());
  EXPECT_EQ(rot->rotation(), 0);

  h.tap_control(7, 2);  // wrong: button 1 comes second
  EXPECT_EQ(c().puzzle_state(7).taps, 0);
  EXPECT_EQ(c().puzzle_state(7).correct, 0);
  ASSERT_EQ(rot->filters().size(), 1u);
  EXPECT_EQ(rot->filters()[0], LevelScenes::wrong_glow());
  EXPECT_TRUE(h.rt->input_locked());
  h.wait(500);
  EXPECT_LT(rot->rotation(), -90) << "button 2 turns it anticlockwise";
  EXPECT_TRUE(h.rt->input_locked()) << "locked for the whole turn";
  h.wait(550);
  EXPECT_FALSE(h.rt->input_locked());
  EXPECT_TRUE(rot->filters().empty());
  EXPECT_EQ(rot->rotation(), 0);

  h.tap_control(7, 2);
  h.wait(1050);
  h.tap_control(7, 1);
  h.wait(1050);
  EXPECT_EQ(c().hit(8), 1);
  EXPECT_EQ(control(7, 1)->current_frame(), 2);
  EXPECT_FALSE(control(7, 2)->listens(TouchKind::Tap));
  h.wait(1000);
  EXPECT_EQ(h.closeup(7)->current_label(), "a4");
  EXPECT_FALSE(h.rt->input_locked());
}

TEST_F(Puzzles, TurnBeforeTheGateTurnsButSaysNotYet) {
  enter(7);
  for (int b : kTurns) {
    h.tap_control(7, b);
    EXPECT_TRUE(h.closeup(7)->clip("RotMc")->filters().empty()) << "not the red glow";
    EXPECT_TRUE(h.closeup(7)->find("notYetSign"));
    EXPECT_TRUE(h.rt->input_locked());
    h.wait(500);
    EXPECT_NE(h.closeup(7)->clip("RotMc")->rotation(), 0) << "the press still turns";
    h.wait(550);
    EXPECT_EQ(c().puzzle_state(7).correct, 0);
  }
  EXPECT_EQ(c().hit(8), 0);
}

// ---- glow sequence: the sequence puzzle with glowing buttons, judged at the press -----------

// A bare puzzle close-up over the room: buttons c1..c3 from "a2" on, "a3" the solving animation,
// "a4" the final rest.
ClipPtr glow_closeup(SceneHost& h) {
  Symbol& s = h.lib.define("GS_Up", 13);
  s.label(1, "a1").label(2, "a2").label(3, "a3").label(13, "a4");
  for (int i = 1; i <= 3; ++i) {
    scene_kit::make_order_button_symbol(h.lib, "GS_Button" + std::to_string(i), i);
    Transform t;
    t.x = 100.0 + 120 * i, t.y = 200;
    s.child(2, 13, "c" + std::to_string(i), "GS_Button" + std::to_string(i), t);
  }
  ClipPtr up = h.rt->make_clip("GS_Up", "gs");
  h.level->add_child(up);
  up->goto_and_stop("a2");
  // The solving animation locks, as an animation stage does.
  Runtime* rt = h.rt.get();
  up->set_label_handler("a3", [rt] { rt->set_input_locked(true); });
  return up;
}

TEST_F(Puzzles, GlowSequenceGlowsEachPressRestartsOnAMissAndHandsItsLockOn) {
  ClipPtr up = glow_closeup(h);
  const Puzzle p = glow_sequence(range(1, 3), {1, 1, 2, 2, 3}, /*gate*/ 2, /*solved*/ 24);
  c().arm_puzzle(50, up, p);
  auto press = [&](int b) { h.tap(SceneHost::centre(up->clip("c" + std::to_string(b)))); };
  auto glow_of = [&](int b) {
    ClipPtr c = up->clip("c" + std::to_string(b));
    return c ? c->filters() : std::vector<Glow>{Glow{}};
  };

  press(1);  // gate shut: not yet (no red), and nothing counts
  EXPECT_TRUE(glow_of(1).empty());
  EXPECT_TRUE(up->find("notYetSign"));
  EXPECT_TRUE(h.rt->input_locked());
  h.wait(320);
  EXPECT_FALSE(h.rt->input_locked());
  EXPECT_TRUE(glow_of(1).empty());

  c().set_hit(2);
  for (int b : {1, 1, 2}) {
    press(b);
    ASSERT_EQ(glow_of(b).size(), 1u);
    EXPECT_EQ(glow_of(b)[0], LevelScenes::answer_glow());
    h.wait(320);
  }
  EXPECT_EQ(c().puzzle_state(50).correct, 3);
  press(3);  // a miss starts the sequence over
  EXPECT_EQ(glow_of(3)[0], LevelScenes::wrong_glow());
  EXPECT_EQ(c().puzzle_state(50).correct, 0);
  h.wait(320);

  for (int b : {1, 1, 2, 2}) {
    press(b);
    h.wait(320);
  }
  EXPECT_EQ(c().hit(24), 0);
  press(3);  // the fifth counted press solves it at once
  EXPECT_EQ(c().hit(24), 1);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(up->clip("c" + std::to_string(i))->current_frame(), 2);
    EXPECT_FALSE(up->clip("c" + std::to_string(i))->listens(TouchKind::Tap));
  }
  h.wait(320);
  // The press's end released the lock and cleared the glow; then the solving label took it.
  EXPECT_TRUE(glow_of(3).empty());
  EXPECT_EQ(up->current_label(), "a3");
  EXPECT_TRUE(up->playing());
  EXPECT_TRUE(h.rt->input_locked()) << "the solving animation holds the lock";
}

// ---- every kind: before its gate an entry says "not yet"; after it the rule is as before ----

TEST(PuzzleGates, EveryKindSaysNotYetBeforeItsGateAndAcceptsAfterIt) {
  struct Kind {
    const char* name;
    int scene, gate, solved;
    bool opener;
    std::vector<std::pair<int, int>> right;  // control, taps
    double each_ms;
  } kinds[] = {
      {"order", 3, 2, 3, true, {{1, 1}, {2, 1}, {2, 1}}, 320},
      {"dial", 4, 3, 4, false, {{1, 2}, {2, 1}}, 40},
      {"switch", 5, 5, 6, true, {{1, 1}, {2, 2}}, 40},
      {"turn", 7, 7, 8, true, {{2, 1}, {1, 1}}, 1050},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    SceneHost g;
    for (const std::string& name : game_sound_names()) g.sound.register_sound(name);
    g.new_game();
    g.give(kGear);
    auto enter = [&] {
      g.open_scene(k.scene);
      if (k.opener) g.tap(SceneHost::centre(g.closeup(k.scene)->clip("clickmc")));
    };
    auto sign = [&] { return g.closeup(k.scene)->find("notYetSign"); };
    auto enter_right = [&](bool gate_open) {
      for (auto [ctl, times] : k.right) {
        for (int t = 0; t < times; ++t) {
          g.tap_control(k.scene, ctl);
          EXPECT_EQ(sign() != nullptr, !gate_open) << "control " << ctl;
          g.wait(k.each_ms);
        }
      }
    };
    enter();
    const double home = g.closeup(k.scene)->clip("c1")->x();
    enter_right(false);
    g.wait(1100);
    EXPECT_EQ(g.ctl().hit(k.solved), 0) << "still refused before the gate";
    EXPECT_FALSE(sign()) << "the sign goes after about a second";
    const auto& heard = g.sound.played;
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Wrong"), 0) << "never the wrong sign";
    if (k.scene == 7) {
      EXPECT_TRUE(g.closeup(7)->clip("RotMc")->filters().empty());
    }
    EXPECT_EQ(g.closeup(k.scene)->clip("c1")->x(), home) << "the shake ends where it began";

    g.ctl().set_hit(k.gate);
    g.down();  // back step (or the scene closes), then in again: the controls start afresh
    if (k.opener)
      g.tap(SceneHost::centre(g.closeup(k.scene)->clip("clickmc")));
    else
      enter();
    enter_right(true);
    g.wait(1500);
    EXPECT_EQ(g.ctl().hit(k.solved), 1) << "accepted once the gate is met";
  }
}

// A wrong entry after the gate still gives the wrong sign; before it, the same entry does not.
TEST(PuzzleGates, WrongAfterTheGateIsStillWrong) {
  for (bool gate : {false, true}) {
    SceneHost g;
    for (const std::string& name : game_sound_names()) g.sound.register_sound(name);
    g.new_game();
    if (gate) g.ctl().set_hit(2);
    g.open_scene(3);
    g.tap(SceneHost::centre(g.closeup(3)->clip("clickmc")));
    for (int b : {3, 3, 3}) {
      g.tap_control(3, b);
      g.wait(320);
    }
    SCOPED_TRACE(gate ? "gate met" : "gate shut");
    const auto& heard = g.sound.played;
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Wrong"), gate ? 1 : 0);
    EXPECT_EQ(g.closeup(3)->find("wrongSign")->visible(), gate);
    EXPECT_EQ(g.closeup(3)->find("notYetSign") != nullptr, !gate);
  }
}

// ---- every kind: a solved puzzle is never shown again ------------------------------------

TEST_F(Puzzles, SolvedPuzzleViewJumpsToTheFinalRestUnarmed) {
  struct Case {
    int scene, solved;
    const char* view;
    const char* final_label;
  } cases[] = {{3, 3, "a2", "a4"}, {4, 4, "a1", "a3"}, {5, 6, "a2", "a4"}, {7, 8, "a2", "a4"}};
  for (const Case& k : cases) {
    SceneHost g;
    g.new_game();
    g.ctl().set_hit(k.solved);
    g.open_scene(k.scene);
    ClipPtr up = g.closeup(k.scene);
    ASSERT_TRUE(up);
    SCOPED_TRACE(k.scene);
    EXPECT_EQ(up->current_label(), k.final_label) << "reopened at its furthest state";
    up->goto_and_stop(k.view);  // the puzzle view shown again (a back step and opener)
    EXPECT_EQ(up->current_label(), k.final_label);
    for (int i = 1; i <= 3; ++i) {
      if (ClipPtr ctl = up->clip("c" + std::to_string(i))) {
        EXPECT_FALSE(ctl->listens(TouchKind::Tap));
      }
    }
  }
}

}  // namespace
}  // namespace tov::scenetest
