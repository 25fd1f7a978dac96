// SPDX-License-Identifier: MIT
// The inspection window on the test level: opening by a slot press, the close button, using up
// the inspected item by what is taken from its view, and the rules judged on window views
// (window rule, window lens rule, both halves of the keep rule).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/support/test_level.h"

namespace tov::testlevel {
namespace {

const char* const kIn1 = "IN_WIN_PAN.in_1.hitMc";
const char* const kIn2 = "IN_WIN_PAN.in_2.hitMc";

struct Window : ::testing::Test {
  Host h;
  TestLevel& c() { return *h.ctl; }
  void SetUp() override { c().start(); }
  ClipPtr slot(int k) { return h.at("PAN_MC.CONT_MC.md" + std::to_string(k)); }
  ClipPtr win() { return h.at("IN_WIN_PAN"); }
  bool in_bar(int k) {
    return std::find(c().GME_ARRAY.begin(), c().GME_ARRAY.end(), k) != c().GME_ARRAY.end();
  }
  void press_slot(int k) {
    Point p = h.centre(slot(k));
    h.rt->press(p);
    h.rt->release(p);
    h.rt->tick();
  }
};

TEST_F(Window, APressOpensTheViewAndAnotherItemsPressDoesNothing) {
  c().give(kLetter);
  c().give(kBox);
  press_slot(kLetter);
  EXPECT_EQ(win()->current_label(), "a1");
  EXPECT_TRUE(h.need("CloseBtn")->visible());
  EXPECT_TRUE(c().GME_IN_WIN_PRESSED);
  EXPECT_EQ(c().GME_IN_WIN_NUM, 1);
  EXPECT_FALSE(c().dragging());
  EXPECT_TRUE(slot(kLetter)->visible());
  EXPECT_TRUE(h.need("IN_WIN_PAN.in_1.obj11_0")->listens(TouchKind::Tap)) << "the view set itself up";
  // An arrow-visibility update keeps the close button while the view shows; pressing the item
  // again keeps the view and the button.
  c().BTN_VISIBLE_FUN();
  EXPECT_TRUE(h.need("CloseBtn")->visible());
  press_slot(kLetter);
  EXPECT_TRUE(h.need("CloseBtn")->visible());
  EXPECT_EQ(win()->current_label(), "a1");
  press_slot(kBox);
  EXPECT_EQ(win()->current_label(), "a1");
  EXPECT_FALSE(c().dragging());
  h.tap("CloseBtn");
  EXPECT_EQ(win()->current_label(), "empty");
  EXPECT_FALSE(h.need("CloseBtn")->visible());
  EXPECT_FALSE(c().GME_IN_WIN_PRESSED);
  EXPECT_EQ(c().GME_IN_WIN_NUM, 0);
  press_slot(kBox);
  EXPECT_EQ(win()->current_label(), "a2");
  EXPECT_EQ(c().GME_IN_WIN_NUM, 2);
}

TEST_F(Window, AnInspectableItemWithARuleIsNotDraggedWhileAnotherViewShows) {
  // Give the box a scene rule as well: being inspectable must still win over dragging.
  c().OBJECT_PROC_ARR[kBox] = Json::parse(R"(["", 1, 1, 1, 1, ["", 20], ["", 1], ["", "a1"]])");
  c().give(kLetter);
  c().give(kBox);
  press_slot(kLetter);
  ASSERT_EQ(win()->current_label(), "a1");
  Point p = h.centre(slot(kBox));
  h.rt->press(p);
  h.rt->tick();
  EXPECT_FALSE(c().dragging());
  EXPECT_FALSE(c().PAN_PRESSED);
  EXPECT_TRUE(slot(kBox)->visible()) << "the slot stays in the bar";
  h.rt->release(p);
  h.rt->tick();
  EXPECT_EQ(win()->current_label(), "a1");
  EXPECT_FALSE(c().GME_IN_WIN_PRESSED);
  // With the window empty the same press opens the box's own view, not a drag.
  h.tap("CloseBtn");
  press_slot(kBox);
  EXPECT_EQ(win()->current_label(), "a2");
  EXPECT_FALSE(c().dragging());
}

TEST_F(Window, ConsumptionByRequirementCodes) {
  struct Case {
    const char* reqs;             // GME_IN_WIN_OBJ_ARR entry 1
    std::vector<int> takes;       // items taken (piece 1)
    std::vector<int> gem_pieces;  // pieces of item 4 taken
    bool used_up;
  } cases[] = {
      {R"([[0], [11]])", {11}, {}, true},
      {R"([[0], [11]])", {}, {}, false},
      {R"([[1], [0]])", {11, 3}, {}, false},
      {R"([[2], ["4_2"]])", {}, {2}, true},
      {R"([[2], ["4_2"]])", {}, {1, 3}, false},
      {R"([[0, 0], [11, 3]])", {11}, {}, false},
      {R"([[0, 0], [11, 3]])", {11, 3}, {}, true},
      {R"([[0, 1], [11, 0]])", {11}, {}, false},
      {R"([[0], []])", {11}, {}, false},
      {R"([[2], ["4-2"]])", {}, {2}, false},
      {R"([[2], [42]])", {}, {2}, false},
      {R"([[2], ["x_2"]])", {}, {2}, false},
      {R"([[], []])", {11}, {}, false},
      {R"(7)", {11}, {}, false},
  };
  for (const Case& k : cases) {
    Host g;
    g.ctl->start();
    g.ctl->GME_IN_WIN_OBJ_ARR[1] = Json::parse(k.reqs);
    g.ctl->give(kLetter);
    g.need("IN_WIN_PAN")->goto_and_stop("a1");
    for (int t : k.takes) g.ctl->set_taken(t);
    for (int p : k.gem_pieces) g.ctl->set_taken(kGem, p);
    g.ctl->IN_WIN_OBJ_FUN();
    bool gone = std::find(g.ctl->GME_ARRAY.begin(), g.ctl->GME_ARRAY.end(), kLetter) ==
                g.ctl->GME_ARRAY.end();
    EXPECT_EQ(gone, k.used_up) << k.reqs;
    EXPECT_EQ(g.need("IN_WIN_PAN")->current_label(), "a1") << k.reqs;
  }
  // With the window empty nothing is used up, whatever is taken.
  c().give(kLetter);
  c().set_taken(kStamp);
  c().IN_WIN_OBJ_FUN();
  EXPECT_TRUE(in_bar(kLetter));
}

TEST_F(Window, WindowRuleHitsOnlyItsOwnView) {
  c().give(kStamp);
  c().give(kLetter);
  c().give(kBox);
  h.drag(h.centre(slot(kStamp)), {350, 240});  // where the views' drop area is
  EXPECT_EQ(c().hit(14), 0) << "window empty";
  EXPECT_TRUE(slot(kStamp)->visible());
  press_slot(kLetter);
  h.drag_item(kStamp, kIn1);
  EXPECT_EQ(c().hit(14), 0) << "another window frame";
  EXPECT_TRUE(slot(kStamp)->visible());
  h.tap("CloseBtn");
  press_slot(kBox);
  ClipPtr in2 = h.at("IN_WIN_PAN.in_2");
  h.drag_item(kStamp, kIn2);
  EXPECT_EQ(c().hit(14), 1);
  EXPECT_TRUE(in2->playing());
  EXPECT_TRUE(h.rt->input_locked());
  EXPECT_FALSE(in_bar(kStamp));
  h.wait(300);
  EXPECT_EQ(in2->current_label(), "a3");
  EXPECT_FALSE(h.rt->input_locked());
  // Its flag set, the view is inert for the rule.
  c().give(kStamp);
  in2->goto_and_stop("a1");
  h.drag_item(kStamp, kIn2);
  EXPECT_TRUE(in_bar(kStamp));
}

// Judged in every room whose rules have one (none of the game's rooms does).
TEST(WindowLens, HitsAgainEveryTime) {
  for (int level : {1, 3}) {
    Host g(level);
    g.ctl->start();
    g.ctl->give(kGlass);
    g.ctl->give(kLetter);
    Point p = g.centre(g.at("PAN_MC.CONT_MC.md9"));
    g.rt->press(p);
    g.rt->release(p);
    ClipPtr in1 = g.at("IN_WIN_PAN.in_1");
    ClipPtr glass = g.at("PAN_MC.CONT_MC.md12");
    for (int round = 1; round <= 2; ++round) {
      g.drag_item(kGlass, kIn1);
      SCOPED_TRACE(level);
      EXPECT_EQ(g.ctl->hit(15), 1) << round;
      EXPECT_TRUE(in1->playing()) << round;
      EXPECT_FALSE(glass->visible()) << round;
      g.wait(300);
      EXPECT_EQ(in1->current_label(), "a1");
      EXPECT_TRUE(glass->visible()) << "the view hands it back";
      EXPECT_EQ(std::count(g.ctl->GME_ARRAY.begin(), g.ctl->GME_ARRAY.end(), kGlass), 1);
    }
  }
}

TEST(WindowLens, ARuleOfAnUnknownCodeJudgesNothingAndReturnsTheItem) {
  Host g(3);
  g.ctl->start();
  g.ctl->give(kGlass);
  g.ctl->give(kLetter);
  g.ctl->OBJECT_PROC_ARR[kGlass][1] = 9;
  Point p = g.centre(g.at("PAN_MC.CONT_MC.md9"));
  g.rt->press(p);
  g.rt->release(p);
  g.drag_item(kGlass, kIn1);
  EXPECT_EQ(g.ctl->hit(15), 0);
  EXPECT_FALSE(g.at("IN_WIN_PAN.in_1")->playing());
  EXPECT_TRUE(g.at("PAN_MC.CONT_MC.md12")->visible()) << "the item goes back to its place";
}

TEST_F(Window, KeepRuleJudgesTheSceneOrTheWindowHalf) {
  c().give(kCharm);
  c().give(kLetter);
  c().give(kBox);
  // Scene half, window empty.
  h.open_scene(1);
  ClipPtr up = h.at("Clip1.m1.m1_1");
  h.drag_item(kCharm, "Clip1.m1.m1_1.hitMc");
  EXPECT_EQ(c().hit(16), 1);
  EXPECT_TRUE(up->playing());
  EXPECT_TRUE(in_bar(kCharm));
  EXPECT_FALSE(slot(kCharm)->visible());
  h.wait(300);
  h.tap("DownBtn");
  slot(kCharm)->set_visible(true);  // as the scene script would
  // Window half: the wrong view returns it, the right one keeps it.
  press_slot(kLetter);
  h.drag_item(kCharm, kIn1);
  EXPECT_EQ(c().hit(17), 0);
  EXPECT_TRUE(slot(kCharm)->visible());
  h.tap("CloseBtn");
  press_slot(kBox);
  h.drag_item(kCharm, kIn2);
  EXPECT_EQ(c().hit(17), 1);
  EXPECT_TRUE(h.need("IN_WIN_PAN.in_2")->playing());
  EXPECT_TRUE(in_bar(kCharm));
  EXPECT_FALSE(slot(kCharm)->visible());
}

TEST_F(Window, ItemsCanBeTakenWhileAViewShows) {
  c().give(kLetter);
  press_slot(kLetter);
  h.tap("RightBtn");
  h.tap("Clip2.obj12_0");
  EXPECT_EQ(c().taken(kGlass), 1);
  EXPECT_EQ(win()->current_label(), "a1");
  EXPECT_TRUE(in_bar(kLetter)) << "view 1 waits for item 11, not 12";
}

TEST_F(Window, TheCloseButtonStaysWhileAViewShowsThroughTurnsAndScenes) {
  // Turning to another wall and opening or closing a scene all update the arrows; none of them
  // may take the close button away from a window that still shows a view.
  c().give(kLetter);
  press_slot(kLetter);
  ASSERT_EQ(win()->current_label(), "a1");
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* view_label;  // the level clip's view after the step
    int open_scene;
  };
  const std::vector<Step> steps = {
      {"wall turn", [&] { h.tap("RightBtn"); }, "a2", 0},
      {"scene opened", [&] { h.tap("Clip2.m4"); }, "a2", 4},
      {"scene closed", [&] { h.tap("DownBtn"); }, "a2", 0},
      {"turn back", [&] { h.tap("LeftBtn"); }, "a1", 0},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    st.act();
    ASSERT_EQ(h.level->current_label(), st.view_label);
    ASSERT_EQ(c().GME_TOPCOUNT, st.open_scene);
    EXPECT_EQ(win()->current_label(), "a1");
    EXPECT_TRUE(h.need("CloseBtn")->visible());
  }
  // After a scene was opened and closed the button still closes the window, and later arrow
  // updates keep it hidden.
  h.open_scene(1);
  ASSERT_EQ(c().GME_TOPCOUNT, 1);
  ASSERT_TRUE(h.need("CloseBtn")->visible());
  h.tap("CloseBtn");
  EXPECT_EQ(win()->current_label(), "empty");
  EXPECT_FALSE(h.need("CloseBtn")->visible());
  h.tap("DownBtn");
  h.tap("RightBtn");
  EXPECT_EQ(h.level->current_label(), "a2");
  EXPECT_FALSE(h.need("CloseBtn")->visible());
}

}  // namespace
}  // namespace tov::testlevel
