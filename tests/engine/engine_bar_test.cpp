// SPDX-License-Identifier: MIT
// The inventory bar and pickups on the test level: layout from the bar order, using items up,
// building the bar from the take flags, page scrolling with its stops and lock, single and
// multi-piece pickups with the flight, window consumption on pickup, bar picture changes.
#include <gtest/gtest.h>

#include "tests/support/test_level.h"

namespace tov::testlevel {
namespace {

struct Bar : ::testing::Test {
  Host h;
  TestLevel& c() { return *h.ctl; }
  void SetUp() override { c().start(); }
  ClipPtr slot(int k) { return h.at("PAN_MC.CONT_MC.md" + std::to_string(k)); }
  Point marker(int place) {
    NodePtr m = h.need("PAN_MC.CONT_MC")->find("nn" + std::to_string(place));
    return {m->x(), m->y()};
  }
  bool at_place(int item, int place) {
    Point p = marker(place);
    return slot(item)->x() == p.x && slot(item)->y() == p.y;
  }
  bool parked(int item) {
    ClipPtr s = slot(item);
    return s->x() == s->attrs.dx && s->y() == s->attrs.dy && s->x() == 200;
  }
  double content_y() { return h.need("PAN_MC.CONT_MC")->y(); }
  std::string count_text(int item) {
    auto t = slot(item)->text("stxt");
    return t->visible() ? t->text() : "";
  }
};

TEST_F(Bar, LayoutFollowsTheOrderAndUsingUpClosesTheGap) {
  for (int k : {kKey, kCoin, kHammer}) c().give(k);
  EXPECT_EQ(c().GME_ARRAY, (std::vector<int>{kHammer, kCoin, kKey}));
  EXPECT_TRUE(at_place(kHammer, 0));
  EXPECT_TRUE(at_place(kCoin, 1));
  EXPECT_TRUE(at_place(kKey, 2));

  c().OBJECT_SPLICE_FUN(kCoin);  // the middle one
  EXPECT_EQ(c().GME_ARRAY, (std::vector<int>{kHammer, kKey}));
  EXPECT_TRUE(at_place(kKey, 1));
  EXPECT_TRUE(parked(kCoin));
  EXPECT_EQ(c().taken(kCoin), 1) << "a used-up item stays taken";

  c().OBJECT_SPLICE_FUN(kPebble);  // not in the bar
  EXPECT_EQ(c().GME_ARRAY, (std::vector<int>{kHammer, kKey}));
  c().OBJECT_SPLICE_FUN(kHammer);
  c().OBJECT_SPLICE_FUN(kKey);
  EXPECT_TRUE(c().GME_ARRAY.empty());
  EXPECT_TRUE(parked(kKey) && parked(kHammer));
}

TEST(BarBuild, FromTakeFlagsPutsTheHighestOnTopAndCountsPieces) {
  // Level 1: the count text is the number of pieces taken (Level 3's layout step would show
  // the piece counter instead, tested below).
  Host g(1);
  g.ctl->start();
  TestLevel& c = *g.ctl;
  c.set_taken(kCoin);
  c.set_taken(kPin);
  c.set_taken(kGem, 1);
  c.set_taken(kGem, 3);
  c.OBJECT_PROC_FUN();
  EXPECT_EQ(c.GME_ARRAY, (std::vector<int>{kPin, kGem, kCoin}));
  ClipPtr gem = g.at("PAN_MC.CONT_MC.md4");
  EXPECT_EQ(gem->attrs.count, 2);
  EXPECT_TRUE(gem->text("stxt")->visible());
  EXPECT_EQ(gem->text("stxt")->text(), "2");
  NodePtr m1 = g.need("PAN_MC.CONT_MC")->find("nn1");
  EXPECT_EQ(gem->y(), m1->y());
  // Building again never lists an item twice.
  c.OBJECT_PROC_FUN();
  EXPECT_EQ(c.GME_ARRAY.size(), 3u);
}

TEST_F(Bar, ScrollingMovesByPagesAndStopsAtBothEnds) {
  auto tap_wait = [&](const char* arrow) {
    h.tap(h.centre(h.at(std::string("PAN_MC.") + arrow)));
    h.wait(600);
  };
  tap_wait("Down_Arr");
  EXPECT_EQ(content_y(), 0) << "the first page cannot scroll down";
  EXPECT_FALSE(h.rt->input_locked());
  for (int page = 1; page <= 8; ++page) {
    tap_wait("Up_Arr");
    EXPECT_DOUBLE_EQ(content_y(), -399.0 * page);
  }
  tap_wait("Up_Arr");
  EXPECT_DOUBLE_EQ(content_y(), -3192);
  EXPECT_FALSE(h.rt->input_locked());
  tap_wait("Down_Arr");
  EXPECT_DOUBLE_EQ(content_y(), -2793);
}

TEST_F(Bar, InputIsLockedDuringAScroll) {
  Point up = h.centre(h.at("PAN_MC.Up_Arr"));
  h.tap(up);
  EXPECT_TRUE(h.rt->input_locked());
  h.tap(up);  // ignored: the lock is on
  h.wait(600);
  EXPECT_FALSE(h.rt->input_locked());
  EXPECT_DOUBLE_EQ(content_y(), -399);
}

TEST_F(Bar, AScrollInterruptedByAPickupStillEndsOnAPage) {
  // Level 1 and 2 leave input free during the flight: a scroll can start while the bar returns
  // to its first page; the content must still come to rest on a page.
  Host g(1);
  g.ctl->start();
  g.tap("RightBtn");
  g.tap(g.centre(g.at("PAN_MC.Up_Arr")));
  g.wait(600);
  g.tap("Clip2.obj12_0");  // back to the first page in 0.2 s
  g.tap(g.centre(g.at("PAN_MC.Up_Arr")));
  g.wait(1000);
  double y = g.need("PAN_MC.CONT_MC")->y();
  EXPECT_DOUBLE_EQ(y, std::round(y / 399) * 399);
  EXPECT_FALSE(g.rt->input_locked());
}

TEST_F(Bar, APickupWhileScrolledShowsTheFirstPageWithTheItemOnTop) {
  for (int k : {kKey, kCoin, kPin, kLens, kCharm}) c().give(k);
  h.tap(h.centre(h.at("PAN_MC.Up_Arr")));
  h.wait(600);
  h.tap("RightBtn");
  ClipPtr spot = h.at("Clip2.obj12_0");
  Point touch = h.centre(spot);
  h.tap(touch);
  EXPECT_FALSE(spot->visible());
  EXPECT_EQ(c().taken(kGlass), 1);
  EXPECT_EQ(c().GME_ARRAY.front(), kGlass);
  ClipPtr called = h.at("called");
  EXPECT_EQ(called->current_frame(), kGlass);
  h.wait(250);
  EXPECT_DOUBLE_EQ(content_y(), 0);
  // Sine ease-in: at half time the picture has gone less than half way.
  double half = called->x();
  EXPECT_GT(half, touch.x);
  EXPECT_LT(half, touch.x + 0.5 * (735 - touch.x));
  h.wait(300);
  EXPECT_EQ(called->x(), 1000);
  EXPECT_EQ(called->y(), 800);
  EXPECT_TRUE(at_place(kGlass, 0));
  EXPECT_TRUE(at_place(kCharm, 1));
}

TEST(BarFlight, InputLockDuringTheFlightByLevel) {
  struct Case {
    int level;
    bool locked;
  } cases[] = {{1, false}, {2, false}, {3, true}};
  for (const Case& k : cases) {
    Host g(k.level);
    g.ctl->start();
    g.tap("RightBtn");
    g.tap("Clip2.obj12_0");
    EXPECT_EQ(g.rt->input_locked(), k.locked) << "level " << k.level;
    g.tap("LeftBtn");  // a touch during the flight
    EXPECT_EQ(g.ctl->GME_FRAME, k.locked ? 3 : 2) << "level " << k.level;
    g.wait(600);
    EXPECT_FALSE(g.rt->input_locked()) << "level " << k.level;
    EXPECT_EQ(g.ctl->GME_ARRAY, (std::vector<int>{kGlass})) << "level " << k.level;
  }
}

TEST(BarFlight, ALockTakenDuringTheFlightSurvivesTheLanding) {
  // Another holder (a wheel pause, a window's animation) takes the lock while the item flies:
  // the landing leaves it on, in the room whose flight locks and in the rooms whose does not.
  for (int level : {1, 3}) {
    Host g(level);
    g.ctl->start();
    g.tap("RightBtn");
    g.tap("Clip2.obj12_0");
    ASSERT_TRUE(g.ctl->flying());
    g.wait(100);
    g.ctl->DisabledFunc();
    g.wait(450);
    ASSERT_FALSE(g.ctl->flying()) << "level " << level;
    EXPECT_TRUE(g.rt->input_locked()) << "level " << level << ": the landing dropped a lock";
    g.ctl->EnabledFunc();  // the holder's own rest
    EXPECT_FALSE(g.rt->input_locked());
  }
}

TEST_F(Bar, ADragDuringAFlightLandsTheFlyingItemFirst) {
  Host g(1);
  g.ctl->start();
  g.ctl->give(kHammer);
  g.tap("RightBtn");
  g.tap("Clip2.obj12_0");
  ASSERT_TRUE(g.ctl->flying());
  Point hammer = g.centre(g.at("PAN_MC.CONT_MC.md3"));  // still on place 0 until the landing
  g.rt->press(hammer);
  g.rt->tick();
  EXPECT_TRUE(g.ctl->dragging());
  EXPECT_FALSE(g.ctl->flying());
  NodePtr m0 = g.need("PAN_MC.CONT_MC")->find("nn0");
  EXPECT_EQ(g.need("PAN_MC.CONT_MC.md12")->y(), m0->y()) << "the flown item took its place";
  g.rt->move({300, 300});
  g.wait(200);
  EXPECT_NEAR(g.need("called")->x(), 300, 1) << "the picture follows the finger, not the flight";
  g.rt->release({300, 300});
  g.rt->tick();
}

TEST(BarFlight, AFirstPieceTakenDuringAFlightKeepsItsLock) {
  Host g(1);  // level 1: input stays free during the first flight
  g.ctl->start();
  g.tap("RightBtn");
  g.tap("Clip2.obj12_0");
  ASSERT_TRUE(g.ctl->flying());
  g.tap("LeftBtn");
  g.tap("Clip1.obj4_1");
  EXPECT_EQ(g.ctl->GME_ARRAY, (std::vector<int>{kGem, kGlass}));
  EXPECT_TRUE(g.rt->input_locked()) << "landing the first flight must not undo the piece's lock";
  ClipPtr cont = g.at("PAN_MC.CONT_MC");
  EXPECT_EQ(g.need("PAN_MC.CONT_MC.md12")->y(), cont->find("nn0")->y()) << "the first item landed";
  g.wait(600);
  EXPECT_FALSE(g.rt->input_locked());
  EXPECT_EQ(g.need("PAN_MC.CONT_MC.md12")->y(), cont->find("nn1")->y());
  EXPECT_EQ(g.need("PAN_MC.CONT_MC.md4")->y(), cont->find("nn0")->y());
}

TEST_F(Bar, ArmingHidesTakenSpotsAndLeavesThemWithoutHandlers) {
  h.tap("RightBtn");
  ClipPtr spot = h.at("Clip2.obj12_0");
  ASSERT_TRUE(spot->listens(TouchKind::Tap));
  c().set_taken(kGlass);
  spot->set_visible(true);
  c().SINGLE_OBJECT_PROC_FUN(h.at("Clip2"), Json::parse(R"(["", [12]])"));
  EXPECT_FALSE(spot->visible());
  EXPECT_FALSE(spot->listens(TouchKind::Tap));
  // Malformed lists arm nothing and never crash.
  for (const char* bad : {R"([""])", R"(["", 12])", R"(["", ["x", null, -1, 99]])", R"(7)"})
    c().SINGLE_OBJECT_PROC_FUN(h.at("Clip2"), Json::parse(bad));
  for (const char* bad : {R"(["", [4]])", R"(["", [4], [1]])", R"(["", [4], [["a"]]])"})
    c().MULTIPLE_OBJECT_PROC_FUN(h.at("Clip1"), Json::parse(bad));
}

TEST_F(Bar, PiecesGoIntoOneSlotWithACount) {
  h.tap("Clip1.obj4_1");
  EXPECT_EQ(c().SameCount, 1);
  EXPECT_EQ(c().GME_ARRAY, (std::vector<int>{kGem}));
  EXPECT_EQ(count_text(kGem), "1");
  EXPECT_TRUE(h.rt->input_locked());
  h.wait(600);
  EXPECT_FALSE(h.rt->input_locked());
  EXPECT_TRUE(at_place(kGem, 0));
  c().give(kKey);
  h.tap("Clip1.obj4_2");
  EXPECT_EQ(c().SameCount, 2);
  EXPECT_EQ(count_text(kGem), "2");
  EXPECT_FALSE(h.rt->input_locked()) << "a further piece does not fly";
  EXPECT_EQ(c().GME_ARRAY, (std::vector<int>{kKey, kGem})) << "it keeps its bar place";
  h.tap("Clip1.obj4_3");
  EXPECT_EQ(count_text(kGem), "3");
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(c().taken(kGem, p), 1);
  // Entering the view again keeps the taken pieces hidden and unarmed.
  h.tap("RightBtn");
  h.tap("LeftBtn");
  for (int p = 1; p <= 3; ++p) {
    ClipPtr spot = h.at("Clip1.obj4_" + std::to_string(p));
    EXPECT_FALSE(spot->visible());
    EXPECT_FALSE(spot->listens(TouchKind::Tap));
  }
}

TEST_F(Bar, Level3ShowsThePieceCountAtLayoutWhilePlacesAreOpen) {
  for (int level : {1, 3}) {
    Host g(level);
    g.ctl->start();
    g.ctl->set_taken(kGem, 1);
    g.ctl->SameCount = 1;
    g.ctl->GME_ARRAY = {kGem};
    g.ctl->OBJ_ARRANGE_FUN();
    auto t = g.need("PAN_MC.CONT_MC.md4")->text("stxt");
    EXPECT_EQ(t->visible(), level == 3) << "level " << level;
    if (level == 3) {
      EXPECT_EQ(t->text(), "1");
    }
  }
}

TEST_F(Bar, TakingWhatTheWindowWaitsForUsesUpTheInspectedItem) {
  c().give(kLetter);
  Point letter = h.centre(slot(kLetter));
  h.rt->press(letter);
  h.rt->release(letter);
  ASSERT_EQ(h.need("IN_WIN_PAN")->current_label(), "a1");
  h.tap("IN_WIN_PAN.in_1.obj11_0");
  EXPECT_EQ(c().taken(kStamp), 1);
  EXPECT_EQ(c().GME_ARRAY, (std::vector<int>{kStamp}));
  EXPECT_TRUE(parked(kLetter));
  EXPECT_EQ(h.need("IN_WIN_PAN")->current_label(), "a1") << "the view stays on screen";
}

TEST_F(Bar, BarPictureChangeFollowsTheFlags) {
  c().give(kLens);
  ClipPtr hit1 = h.at("PAN_MC.CONT_MC.md8.md8.hit1");
  ASSERT_TRUE(hit1);
  h.need("called")->goto_and_stop(kKey);
  c().ObjectTakenOuterFun();
  EXPECT_EQ(hit1->current_frame(), 1) << "nothing changes while the flags are 0";
  EXPECT_EQ(h.need("called")->current_frame(), kKey) << "the picture clip is not touched either";
  c().set_hit(13);
  h.tap("RightBtn");  // the group of view "a2" ends with the change
  EXPECT_EQ(hit1->current_frame(), 2);
  ClipPtr called = h.at("called");
  EXPECT_EQ(called->current_frame(), kLens);
  EXPECT_EQ(called->clip_path("md8.hit1")->current_frame(), 2);
  // The drag picture is a fresh frame each time; it still shows the changed state in hand.
  called->goto_and_stop(1);
  Point p = h.centre(slot(kLens));
  h.rt->press(p);
  h.rt->tick();
  ASSERT_TRUE(c().dragging());
  EXPECT_EQ(called->current_frame(), kLens);
  EXPECT_EQ(called->clip_path("md8.hit1")->current_frame(), 2);
  h.rt->release(p);
  h.rt->tick();
}

}  // namespace
}  // namespace tov::testlevel
