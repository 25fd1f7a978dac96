// SPDX-License-Identifier: MIT
// Room 1 played: every clue read back from the screen opens its own lock (and only once its gate
// is set), the back step of the puzzle views, the dark frame m24 that only wall clip 34 wakes,
// the solved looks and the window views. Its walkthrough runs in walkthrough_test.cpp.
#include "rooms/room1/Level1.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "rooms/room1/answers.h"
#include "tests/support/drawn.h"
#include "tests/support/level_host.h"

namespace tov {
namespace {

using leveltest::LevelHost;

int view_of(int n) { return n == 34 ? 2 : n <= 13 ? 1 : n <= 24 ? 2 : 3; }
std::string hotspot(int n) {
  return "Clip" + std::to_string(view_of(n)) + ".m" + std::to_string(n);
}
std::string closeup(int n) { return hotspot(n) + ".m" + std::to_string(n) + "_1"; }

// A new game of room 1 on the real art, driven by touches on the virtual clock.
struct Room1 : LevelHost {
  LevelBase* lv = nullptr;

  Room1() {
    lv = enter(1);
    tap("Play_level");
  }

  int view() const { return frame() - 1; }
  void to_view(int v) {
    for (int guard = 0; view() < v && guard < 3; ++guard) tap("RightBtn");
    for (int guard = 0; view() > v && guard < 3; ++guard) tap("LeftBtn");
  }
  // Shows the view again (as turning away and back does), so every look is derived anew.
  void reshow(int v) {
    to_view(v == 3 ? 2 : v + 1);
    to_view(v);
  }
  void open(int n) {
    to_view(view_of(n));
    tap(hotspot(n));
  }
  bool is_open(int n) const { return lv->GME_TOPCOUNT == n; }
  bool wait_label(const std::string& path, const std::string& name, double ms = 3000) {
    for (double t = 0; t <= ms; t += Runtime::kFrameMs) {
      if (label_of(path) == name) return true;
      rt->tick();
    }
    return false;
  }
};

// ---------------------------------------------------------------------------------------------
// Puzzles and their clues

struct PuzzleCase {
  int scene;
  bool opener;     // behind a puzzle opener (puzzle view "a2") or not ("a1")
  int clue_scene;  // the scene whose last look shows the clue, 0 for a window view
  int window;      // the window view that shows it, 0 for a scene
};

std::vector<PuzzleCase> puzzle_cases() {
  std::vector<PuzzleCase> out;
  for (const auto& c : level1::clue_sources())
    out.push_back({c.puzzle_scene, c.puzzle_scene != 12 && c.puzzle_scene != 15, c.clue_scene,
                   c.window_view});
  return out;
}

const Puzzle& puzzle_of(const Room1& h, int scene) {
  static const Puzzle none;
  const SceneRow* row = h.lv->scene_row(scene);
  if (!row) return none;
  for (const Stage& s : row->stages)
    if (s.puzzle.kind != PuzzleKind::None) return s.puzzle;
  return none;
}

// The solved flag of a scene: the flag its first rest label jumps on.
int solved_flag(const Room1& h, int scene) {
  const SceneRow* row = h.lv->scene_row(scene);
  if (!row || row->stages.empty() || row->stages[0].skip.empty()) return 0;
  return row->stages[0].skip[0].n;
}

int window_item(int w) { return w == 1 ? 4 : w == 2 ? 10 : 19; }

// Shows the clue of a puzzle the way a player reaches it, its source already done, and returns
// the values its pieces k1..kN stand for (a keypad's 0 stands on frame 10).
std::vector<int> read_clue(Room1& h, const PuzzleCase& c,
                           std::vector<drawn_test::Drawn>* pieces = nullptr) {
  std::string card;
  if (c.window) {
    h.give(window_item(c.window));
    h.tap(Room1::slot(window_item(c.window)));
    const std::string view = "IN_WIN_PAN.in_" + std::to_string(c.window);
    if (c.window == 2) {
      h.tap(view + ".clickmc");
      EXPECT_TRUE(h.wait_label(view, "a3"));
    }
    card = view + ".clue";
  } else {
    if (c.clue_scene == 24)
      h.lv->COMPLETE_ARR[24] = 0;  // as wall clip 34 leaves it
    else
      h.lv->set_hit(solved_flag(h, c.clue_scene));
    h.reshow(view_of(c.clue_scene));
    h.open(c.clue_scene);
    EXPECT_TRUE(h.is_open(c.clue_scene));
    card = closeup(c.clue_scene) + ".clue";
  }
  std::vector<int> values;
  ClipPtr clue = h.at(card);
  EXPECT_TRUE(clue) << card;
  for (int i = 1; clue && clue->clip("k" + std::to_string(i)); ++i) {
    int f = clue->clip("k" + std::to_string(i))->current_frame();
    values.push_back(c.scene == 23 && f == 10 ? 0 : f);
    if (pieces) pieces->push_back(drawn_test::drawn(clue->clip("k" + std::to_string(i))));
  }
  if (c.window)
    h.tap("CloseBtn");
  else
    h.down();
  return values;
}

// Opens the puzzle's scene, enters its puzzle view and puts in `answer`.
void enter_answer(Room1& h, const PuzzleCase& c, const Puzzle& p, const std::vector<int>& answer) {
  if (!h.is_open(c.scene)) h.open(c.scene);
  const std::string up = closeup(c.scene);
  if (c.opener) h.tap(up + ".clickmc");
  ASSERT_EQ(h.label_of(up), c.opener ? "a2" : "a1") << "puzzle view of scene " << c.scene;
  if (p.kind == PuzzleKind::Order) {
    for (int b : answer) {
      h.tap(up + ".c" + std::to_string(b));
      h.wait(350);  // the pressed look locks input for 300 ms
    }
  } else {
    int taps = 0;
    for (size_t i = 0; i < answer.size(); ++i)
      for (int t = 1; t < answer[i]; ++t, ++taps) h.tap(up + ".c" + std::to_string(i + 1));
    // Dials are checked on a tap: an answer of first frames only takes a full turn of one.
    if (!taps) {
      ClipPtr d = h.at(up + ".c1");
      for (int t = 0; d && t < d->total_frames(); ++t) h.tap(up + ".c1");
    }
  }
  h.wait(1000);
}

TEST(Room1Puzzles, EveryClueOnScreenOpensItsLockOnceItsGateIsSet) {
  const auto cases = puzzle_cases();
  ASSERT_EQ(cases.size(), 13u);
  for (const PuzzleCase& c : cases) {
    SCOPED_TRACE("puzzle of scene " + std::to_string(c.scene));
    Room1 h;
    const Puzzle& p = puzzle_of(h, c.scene);
    ASSERT_NE(p.kind, PuzzleKind::None);
    ASSERT_EQ(p.gates.size(), 1u);
    const int gate = p.gates[0], solved = solved_flag(h, c.scene);
    ASSERT_GT(solved, 0);

    std::vector<drawn_test::Drawn> pieces;
    const std::vector<int> clue = read_clue(h, c, &pieces);
    EXPECT_EQ(clue, p.answer) << "the clue must show what the lock accepts";
    EXPECT_EQ(h.lv->hit(gate), 1) << "showing the clue sets the gate";

    // What each piece draws is what the lock's control shows for that value.
    h.open(c.scene);
    if (c.opener) h.tap(closeup(c.scene) + ".clickmc");
    drawn_test::expect_pieces_draw(h.at(closeup(c.scene)), p, pieces, clue);
    h.down();
    if (h.is_open(c.scene)) h.down();

    // The same answer before the gate is set: counted, never credited.
    h.lv->HIT_ID_ARR[gate] = 0;
    enter_answer(h, c, p, clue);
    EXPECT_EQ(h.lv->hit(solved), 0);
    EXPECT_EQ(h.label_of(closeup(c.scene)), c.opener ? "a2" : "a1");
    EXPECT_FALSE(h.rt->input_locked());

    // With the gate set the puzzle view is entered again (a back step and the opener, or the
    // scene reopened when it has no opener) and the answer solves it.
    h.lv->set_hit(gate);
    h.down();
    EXPECT_EQ(h.is_open(c.scene), c.opener);
    enter_answer(h, c, p, clue);
    EXPECT_EQ(h.lv->hit(solved), 1);
    EXPECT_EQ(h.label_of(closeup(c.scene)), c.opener ? "a4" : "a3");
    EXPECT_FALSE(h.rt->input_locked());
  }
}

TEST(Room1Puzzles, DownArrowStepsBackOutOfAPuzzleViewOrClosesASceneWithoutOpener) {
  for (const PuzzleCase& c : puzzle_cases()) {
    SCOPED_TRACE("scene " + std::to_string(c.scene));
    Room1 h;
    const std::string up = closeup(c.scene);
    h.open(c.scene);
    ASSERT_TRUE(h.is_open(c.scene));
    if (c.opener) {
      h.tap(up + ".clickmc");
      ASSERT_EQ(h.label_of(up), "a2");
      h.down();
      EXPECT_TRUE(h.is_open(c.scene)) << "a back step leaves the scene open";
      EXPECT_EQ(h.label_of(up), "a1");
      h.tap(up + ".clickmc");
      EXPECT_EQ(h.label_of(up), "a2") << "the back step arms the opener again";
      h.down();
      h.down();
    } else {
      EXPECT_EQ(h.label_of(up), "a1");
      h.down();
    }
    EXPECT_FALSE(h.is_open(c.scene));
    EXPECT_EQ(h.label_of(hotspot(c.scene)), "a1");
  }
}

// ---------------------------------------------------------------------------------------------
// The dark frame and the lamp

TEST(Room1DarkFrame, OpensOnlyOnceItem20HasLitTheLampOnAViewWithoutAnOpenScene) {
  Room1 h;
  h.to_view(2);
  h.tap(hotspot(24));
  EXPECT_FALSE(h.is_open(24)) << "m24 starts disarmed";
  EXPECT_EQ(h.lv->hit(26), 0);

  // Dropped while a scene is open, the bulb goes back to its slot and sets nothing.
  h.give(20);
  h.open(14);
  ASSERT_TRUE(h.is_open(14));
  h.drag(20, "Clip2.m34.hitMc");
  EXPECT_EQ(h.lv->hit(27), 0);
  EXPECT_TRUE(h.in_bar(20));
  EXPECT_TRUE(h.need(Room1::slot(20))->visible());
  EXPECT_EQ(h.label_of("Clip2.m34"), "a1");
  h.down();

  h.drag(20, "Clip2.m34.hitMc");
  EXPECT_EQ(h.lv->hit(27), 1);
  EXPECT_FALSE(h.in_bar(20));
  ASSERT_TRUE(h.wait_label("Clip2.m34", "a4"));
  EXPECT_FALSE(h.rt->input_locked()) << "the lamp's \"a3\" unlocks before the re-enable delay";
  ASSERT_EQ(h.lv->hit(28), 0);
  h.tap(hotspot(24));
  EXPECT_FALSE(h.is_open(24)) << "not before the re-enable has run";

  for (int t = 0; t < 30 && !h.lv->hit(28); ++t) h.rt->tick();
  ASSERT_EQ(h.lv->hit(28), 1);
  EXPECT_EQ(h.lv->COMPLETE_ARR[24], 0);
  h.tap(hotspot(24));  // without leaving the view
  EXPECT_TRUE(h.is_open(24));
  EXPECT_EQ(h.lv->hit(26), 1) << "seeing the frame is the clue";
  h.down();

  // The lamp stays lit and the frame opens on later visits, until the music box (flag 1) is
  // solved.
  h.reshow(2);
  EXPECT_EQ(h.label_of("Clip2.m34"), "a4");
  h.open(24);
  EXPECT_TRUE(h.is_open(24));
  h.down();
  h.lv->set_hit(1);
  h.reshow(2);
  h.tap(hotspot(24));
  EXPECT_FALSE(h.is_open(24));
}

// The player need not stand still while the lamp lights: a scene opened during the re-enable
// delay, or a walk to another view before or after the lamp reaches "a4", still leaves the
// frame openable once the player is back on view "a2" with no scene open.
TEST(Room1DarkFrame, WakesEvenWhenThePlayerMovesOnBeforeTheReEnableRuns) {
  enum class Meanwhile { OpenScene, LeaveBeforeA4, LeaveAfterA4 };
  for (Meanwhile m : {Meanwhile::OpenScene, Meanwhile::LeaveBeforeA4, Meanwhile::LeaveAfterA4}) {
    SCOPED_TRACE(static_cast<int>(m));
    Room1 h;
    h.give(20);
    h.to_view(2);
    h.drag(20, "Clip2.m34.hitMc");
    ASSERT_EQ(h.lv->hit(27), 1);
    if (m == Meanwhile::LeaveBeforeA4) {
      ASSERT_TRUE(h.wait_label("Clip2.m34", "a3"));
      for (int t = 0; t < 60 && h.rt->input_locked(); ++t) h.rt->tick();
      ASSERT_FALSE(h.rt->input_locked());
      ASSERT_EQ(h.label_of("Clip2.m34"), "a3") << "the lamp still lights as the player leaves";
      h.to_view(3);
      ASSERT_EQ(h.view(), 3);
    } else {
      ASSERT_TRUE(h.wait_label("Clip2.m34", "a4"));
      ASSERT_EQ(h.lv->hit(28), 0);
      if (m == Meanwhile::OpenScene) {
        h.open(14);
        ASSERT_TRUE(h.is_open(14));
      } else {
        h.to_view(3);
        ASSERT_EQ(h.view(), 3);
      }
    }
    h.wait(500);
    if (m == Meanwhile::OpenScene) {
      EXPECT_EQ(h.lv->hit(28), 1);
      h.down();
      ASSERT_FALSE(h.is_open(14));
    } else {
      h.to_view(2);
      h.wait(500);
      EXPECT_EQ(h.lv->hit(28), 1);
    }
    EXPECT_EQ(h.lv->COMPLETE_ARR[24], 0);
    h.tap(hotspot(24));
    EXPECT_TRUE(h.is_open(24));
    EXPECT_EQ(h.lv->hit(26), 1);
    EXPECT_FALSE(h.rt->input_locked());
  }
}

// ---------------------------------------------------------------------------------------------
// The exit door

TEST(Room1Door, TheKeyClosesTheSceneByItselfAndTheDoorOpensUnderTheLock) {
  Room1 h;
  h.give(14);
  h.open(13);
  ASSERT_TRUE(h.is_open(13));
  EXPECT_EQ(h.label_of("Clip1.m13.m13_2"), "<missing>") << "the wall look is not shown while open";
  h.drag(14, closeup(13) + ".hitMc");
  EXPECT_EQ(h.lv->hit(13), 1);
  EXPECT_FALSE(h.in_bar(14));
  ASSERT_TRUE(h.wait_label(closeup(13), "a3"));
  EXPECT_TRUE(h.rt->input_locked());
  EXPECT_TRUE(h.is_open(13)) << "the reveal waits before it closes the scene";

  // Without a tap the scene closes, the door is set in the wall and swings open.
  for (int t = 0; t < 30 && h.is_open(13); ++t) h.rt->tick();
  ASSERT_FALSE(h.is_open(13));
  EXPECT_EQ(h.lv->hit(14), 1);
  EXPECT_EQ(h.label_of("Clip1.m13.m13_2"), "a2");
  EXPECT_EQ(h.lv->hit(15), 1) << "the door opens as soon as it shows";
  EXPECT_FALSE(h.need("RightBtn")->visible());
  EXPECT_TRUE(h.shell->LevelCompletbg);
  EXPECT_TRUE(h.rt->input_locked());
  h.tap("HOME_BTN");
  EXPECT_FALSE(h.visible("HomeMc")) << "no input reaches the game while the door runs";

  // This host has no break: the level-complete page follows the open door at once.
  ASSERT_TRUE(h.wait_label("", "FinalPage"));
  EXPECT_FALSE(h.rt->input_locked());
}

// Sent to the background while the key's reveal waits: the record holds the lock flag and the
// open door scene, and a continue must still set the door in the wall and open it.
TEST(Room1Door, SavedDuringTheRevealAContinueStillOpensTheDoor) {
  Room1 h;
  h.give(14);
  h.open(13);
  h.drag(14, closeup(13) + ".hitMc");
  ASSERT_TRUE(h.wait_label(closeup(13), "a3"));
  ASSERT_EQ(h.lv->hit(14), 0);
  h.lv->SAVE_FUN();

  h.start_shell();
  h.lv = h.enter(1);
  h.tap("LOADBTN");
  ASSERT_EQ(h.lv->hit(13), 1);
  for (int t = 0; t < 60 && h.lv->hit(15) == 0; ++t) h.rt->tick();
  EXPECT_EQ(h.lv->hit(14), 1);
  EXPECT_EQ(h.lv->hit(15), 1) << "the door opens after the continue";
  EXPECT_TRUE(h.wait_label("", "FinalPage"));
  EXPECT_FALSE(h.rt->input_locked());
}

// ---------------------------------------------------------------------------------------------
// Looks derived from the flags

TEST(Room1Looks, SolvedScenesShowTheirLastLookAndHideTakenItems) {
  struct Case {
    int scene, offers;
    bool picture;  // the solved look shows the offered item
  };
  // Every scene that hands out an item; the screwed-down box (3) shows no cog once open.
  const Case cases[] = {{2, 1, true},   {3, 2, false},  {4, 3, true},   {7, 4, true},
                        {9, 5, true},   {12, 6, true},  {15, 7, true},  {16, 8, true},
                        {17, 9, true},  {18, 10, true}, {19, 11, true}, {21, 12, true},
                        {22, 13, true}, {23, 14, true}, {25, 15, true}, {26, 16, true},
                        {27, 17, true}, {28, 18, true}, {29, 19, true}, {30, 20, true},
                        {31, 21, true}, {32, 22, true}};
  Room1 h;
  for (const Case& c : cases) {
    SCOPED_TRACE("scene " + std::to_string(c.scene));
    const std::string item = ".obj" + std::to_string(c.offers) + "_0";
    h.lv->set_hit(solved_flag(h, c.scene));
    h.reshow(view_of(c.scene));
    EXPECT_EQ(h.label_of(hotspot(c.scene)), "a3");
    ClipPtr picture = h.at(hotspot(c.scene) + item);
    if (c.picture) {
      ASSERT_TRUE(picture);
      EXPECT_TRUE(picture->visible()) << "shown until the item is taken";
    } else {
      EXPECT_FALSE(picture && picture->visible());
    }
    // Reopened, the scene stands on its last rest with the item ready to take.
    h.open(c.scene);
    ASSERT_TRUE(h.is_open(c.scene)) << "a tap on the middle of the solved look opens the scene";
    ClipPtr spot = h.at(closeup(c.scene) + item);
    ASSERT_TRUE(spot);
    EXPECT_TRUE(spot->visible());
    EXPECT_FALSE(h.rt->input_locked());
    h.tap(closeup(c.scene) + item);
    EXPECT_EQ(h.lv->taken(c.offers), 1);
    h.wait(600);
    h.down();
    EXPECT_EQ(h.label_of(hotspot(c.scene)), "a3");
    picture = h.at(hotspot(c.scene) + item);
    EXPECT_FALSE(picture && picture->visible());
    h.tap(hotspot(c.scene));
    EXPECT_FALSE(h.is_open(c.scene)) << "done once its item is taken";
  }
}

TEST(Room1Window, TheLocketStaysOpenOnceTappedAndTheOtherViewsAreCluesOnSight) {
  Room1 h;
  h.give(10);
  h.tap(Room1::slot(10));
  EXPECT_FALSE(h.lv->dragging()) << "an inspected item opens its view, never a drag";
  ASSERT_EQ(h.label_of("IN_WIN_PAN"), "a2");
  EXPECT_EQ(h.label_of("IN_WIN_PAN.in_2"), "a1");
  EXPECT_EQ(h.lv->hit(39), 0) << "the closed locket is no clue yet";
  h.tap("IN_WIN_PAN.in_2.clickmc");
  EXPECT_EQ(h.lv->hit(39), 1);
  EXPECT_TRUE(h.wait_label("IN_WIN_PAN.in_2", "a3"));
  EXPECT_FALSE(h.rt->input_locked());
  h.tap("CloseBtn");
  EXPECT_EQ(h.label_of("IN_WIN_PAN"), "empty");
  h.tap(Room1::slot(10));
  EXPECT_EQ(h.label_of("IN_WIN_PAN.in_2"), "a3") << "open at once the second time";
  h.tap("CloseBtn");

  for (int w : {1, 3}) {
    SCOPED_TRACE("window view " + std::to_string(w));
    const int flag = w == 1 ? 38 : 40;
    h.give(window_item(w));
    EXPECT_EQ(h.lv->hit(flag), 0);
    h.tap(Room1::slot(window_item(w)));
    EXPECT_EQ(h.label_of("IN_WIN_PAN"), "a" + std::to_string(w));
    EXPECT_EQ(h.lv->hit(flag), 1);
    h.tap("CloseBtn");
  }
}

TEST(Room1Window, WorksRightAfterAContinueWithoutTurningTheView) {
  // The start of play sets the window up after the first view has been shown: a player who
  // continues and presses the locket at once must still find it working.
  Room1 h;
  h.give(10);
  h.to_view(2);
  h.lv->SAVE_FUN();
  h.start_shell();
  h.lv = h.enter(1);
  h.tap("LOADBTN");
  ASSERT_EQ(h.view(), 2);
  h.tap(Room1::slot(10));
  h.tap("IN_WIN_PAN.in_2.clickmc");
  EXPECT_EQ(h.lv->hit(39), 1);
}

}  // namespace
}  // namespace tov
