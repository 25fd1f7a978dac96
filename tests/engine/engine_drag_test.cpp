// SPDX-License-Identifier: MIT
// Drag and drop on the test level: the drag picture trailing the finger, border cancel, presses
// that start no drag, and every rule kind judged on walls and close-ups (scene with one and two
// targets, wall, piece, sub-clip, part-set, lens) with their hits and misses.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/support/test_level.h"

namespace tov::testlevel {
namespace {

// Drop areas inside the close-ups: scene n is clip mn on its wall and mn_1 is its close-up. Scenes
// 1 to 3 stand under Clip1, 4 and 5 under Clip2, so the wall in a path has to match the scene a
// test opens.
const char* const kUp1 = "Clip1.m1.m1_1.hitMc";
const char* const kUp2 = "Clip1.m2.m2_1.hitMc";
const char* const kUp3 = "Clip1.m3.m3_1.hitMc";
const char* const kUp4 = "Clip2.m4.m4_1.hitMc";
const char* const kUp5 = "Clip2.m5.m5_1.hitMc";

// Each test gets its own started level in h. Tests that loop over cases build a further Host per
// case, because flags, bar and window would otherwise carry over from one case to the next.
struct Drag : ::testing::Test {
  Host h;
  TestLevel& c() { return *h.ctl; }
  void SetUp() override { c().start(); }
  ClipPtr slot(int k) { return h.at("PAN_MC.CONT_MC.md" + std::to_string(k)); }
  // Searches the bar order, not the screen: an item can be listed here while its slot is hidden,
  // as the coin and the lens are after a hit.
  bool in_bar(int k) {
    return std::find(c().GME_ARRAY.begin(), c().GME_ARRAY.end(), k) != c().GME_ARRAY.end();
  }
  // The item is back at its bar place, visible, with nothing else changed.
  void expect_returned(int k, const std::string& what) {
    // Looks at the bar list, the slot, the lock and the drag state. Rule flags are left to the
    // caller.
    EXPECT_TRUE(in_bar(k)) << what;
    EXPECT_TRUE(slot(k)->visible()) << what;
    EXPECT_FALSE(h.rt->input_locked()) << what;
    EXPECT_FALSE(c().dragging()) << what;
  }
  // Flags are 0 or 1, so the sum is the number set. A result of 1 next to hit(1) == 1 proves that
  // the drop touched no other flag.
  int flags_set() {
    int n = 0;
    for (int f = 1; f <= kFlags; ++f) n += c().hit(f);
    return n;
  }
};

TEST_F(Drag, SceneRuleHitUsesTheItemUpAndTheSceneCarriesOn) {
  c().give(kKey);
  h.open_scene(1);
  ClipPtr up = h.at("Clip1.m1.m1_1");
  h.drag_item(kKey, kUp1);
  EXPECT_EQ(c().hit(1), 1);
  EXPECT_EQ(flags_set(), 1);
  EXPECT_FALSE(in_bar(kKey));
  // A drag hides the slot of a single item, so a hit has to show it again even though the item is
  // used up and its slot only gets parked.
  EXPECT_TRUE(slot(kKey)->visible());
  EXPECT_EQ(slot(kKey)->x(), slot(kKey)->attrs.dx) << "parked";
  EXPECT_TRUE(h.rt->input_locked());
  EXPECT_TRUE(up->playing());
  ClipPtr called = h.at("called");
  EXPECT_EQ(called->current_frame(), 1);
  EXPECT_EQ(called->x(), 1000);
  EXPECT_EQ(called->y(), 0);
  // The hit started the close-up and locked input. Both must have run out, with the clip on "a3",
  // before the tap on the hammer's spot can get through.
  h.wait(300);
  EXPECT_EQ(up->current_label(), "a3");
  EXPECT_FALSE(h.rt->input_locked());
  h.tap("Clip1.m1.m1_1.obj3_0");
  EXPECT_EQ(c().taken(kHammer), 1);
}

// Every row spoils one condition of a drop and runs on a fresh level. The setup comes after the
// item is given, so it can change the scene, the flags or the window around it.
TEST_F(Drag, SceneRuleMisses) {
  struct Case {
    const char* what;
    int item;
    std::function<void(Host&)> setup;
    const char* target;
  } cases[] = {
      {"scene not open", kKey, [](Host&) {}, "Clip1.m1"},
      {"another scene open", kKey, [](Host& g) { g.open_scene(2); }, kUp2},
      {"close-up on another label", kKey,
       [](Host& g) {
         g.open_scene(1);
         g.need("Clip1.m1.m1_1")->goto_and_stop("a3");
       },
       kUp1},
      {"target flag already set", kCoin,
       [](Host& g) {
         // Flag 19 is the coin's target in scene 1. With it set beforehand, a drop on the right
         // area has nothing left to do there.
         g.ctl->set_hit(19);
         g.open_scene(1);
       },
       kUp1},
      {"window shows a view", kKey,
       [](Host& g) {
         // A press and release without a move opens the letter's view in the window. The scene
         // opened afterwards is the right one, yet the open view blocks the drop.
         g.ctl->give(kLetter);
         Point p = g.centre(g.at("PAN_MC.CONT_MC.md9"));
         g.rt->press(p);
         g.rt->release(p);
         g.open_scene(1);
       },
       kUp1},
      {"dropped beside the drop area", kKey, [](Host& g) { g.open_scene(1); },
       "Clip1.m1.m1_1.obj3_0"},
  };
  for (const Case& k : cases) {
    Host g;
    g.ctl->start();
    g.ctl->give(k.item);
    k.setup(g);
    // Copied after the setup, since one row sets a flag itself and only changes made by the drop
    // may count.
    const Json before = g.ctl->HIT_ID_ARR;
    g.drag_item(k.item, k.target);
    EXPECT_EQ(g.ctl->HIT_ID_ARR, before) << k.what;
    // A count of exactly 1 catches both an item lost from the bar and one put back twice.
    EXPECT_EQ(std::count(g.ctl->GME_ARRAY.begin(), g.ctl->GME_ARRAY.end(), k.item), 1) << k.what;
    EXPECT_TRUE(g.need("PAN_MC.CONT_MC.md" + std::to_string(k.item))->visible()) << k.what;
    EXPECT_FALSE(g.ctl->dragging()) << k.what;
  }
}

TEST_F(Drag, ADropJudgesTheTrailingPictureNotTheFinger) {
  c().give(kKey);
  h.open_scene(1);
  Point target = h.centre(h.at(kUp1));
  // Finger straight onto the drop area and up before a frame is shown: the picture still
  // stands where the finger went down.
  h.rt->press(h.centre(slot(kKey)));
  h.rt->tick();
  h.rt->move(target);
  h.rt->release(target);
  h.rt->tick();
  EXPECT_EQ(c().hit(1), 0);
  expect_returned(kKey, "trailing picture");
  // One displayed frame later it has caught up 0.8 of the way, which is enough here.
  Point from = h.centre(slot(kKey));
  h.rt->press(from);
  h.rt->tick();
  h.rt->move(target);
  h.rt->tick();
  ClipPtr called = h.at("called");
  // One frame covers 0.8 of the distance: with the target 500 to the left, the picture has moved
  // 400 and is 100 short. The drop area must be large enough to take in that remainder.
  EXPECT_NEAR(called->x(), from.x + 0.8 * (target.x - from.x), 1e-9);
  EXPECT_NEAR(called->y(), from.y + 0.8 * (target.y - from.y), 1e-9);
  h.rt->release(target);
  h.rt->tick();
  EXPECT_EQ(c().hit(1), 1);
}

// The coin has two targets, flags 18 and 19. Hitting one leaves the other open, so the item stays
// in the bar order instead of being parked.
TEST_F(Drag, TheItemOfARuleWithTwoTargetsStaysHiddenInTheBar) {
  c().give(kCoin);
  h.open_scene(1);
  h.drag_item(kCoin, kUp1);
  EXPECT_EQ(c().hit(18), 0) << "target 1 is scene 3";
  EXPECT_EQ(c().hit(19), 1);
  EXPECT_TRUE(in_bar(kCoin));
  EXPECT_FALSE(slot(kCoin)->visible());
}

// Three misses and then a hit on the same level. Each obstacle is removed before the next is set
// up, so each miss has a single cause and the last drop shows the rule still works.
TEST_F(Drag, WallRuleHitsOnlyOnItsViewWithNoSceneOpen) {
  c().give(kHammer);
  h.tap("RightBtn");
  h.open_scene(4);
  h.drag_item(kHammer, "Clip2.m6.hitMc");
  EXPECT_EQ(c().hit(4), 0) << "a scene is open";
  h.tap("DownBtn");
  h.need("Clip2.m6")->goto_and_stop("a3");
  h.drag_item(kHammer, "Clip2.m6.hitMc");
  EXPECT_EQ(c().hit(4), 0) << "the wall clip shows another label";
  h.need("Clip2.m6")->goto_and_stop("a1");
  h.tap("LeftBtn");
  // Plain coordinates, because m6 is not on the wall now shown. The hammer is the only item, so it
  // lies on the first bar place, where this drag starts.
  h.drag({750, 90}, {520, 140});  // where m6 stands on the other wall
  EXPECT_EQ(c().hit(4), 0) << "another view";
  h.tap("RightBtn");
  h.drag_item(kHammer, "Clip2.m6.hitMc");
  EXPECT_EQ(c().hit(4), 1);
  EXPECT_TRUE(h.need("Clip2.m6")->playing());
  EXPECT_FALSE(in_bar(kHammer));
  h.wait(300);
  EXPECT_EQ(h.need("Clip2.m6")->current_label(), "a3");
  EXPECT_FALSE(h.rt->input_locked());
}

// Giving the gem hands over all three pieces. Each drop sets the next of flags 5, 6 and 7 and
// lowers the count. The third also sets flag 8, which stands for the whole set, and only then does
// the close-up play and lock input.
TEST_F(Drag, PieceRuleCountsDownThenCompletes) {
  c().give(kGem);
  ASSERT_EQ(c().SameCount, 3);
  h.open_scene(4);
  ClipPtr up = h.at("Clip2.m4.m4_1");
  auto count = [&] { return slot(kGem)->text("stxt")->text(); };
  h.drag_item(kGem, kUp4);
  EXPECT_EQ(c().hit(5), 1);
  EXPECT_TRUE(up->find("p1")->visible());
  EXPECT_EQ(count(), "2");
  // True while the set is begun but incomplete; the last piece turns it back to false.
  EXPECT_TRUE(c().SAME_HIT_ARR);
  EXPECT_TRUE(slot(kGem)->visible());
  EXPECT_FALSE(h.rt->input_locked()) << "the set is not complete";
  h.drag_item(kGem, kUp4);
  EXPECT_EQ(c().hit(6), 1);
  EXPECT_EQ(count(), "1");
  // The last piece in hand: its slot is hidden while it is dragged.
  h.rt->press(h.centre(slot(kGem)));
  // With two or more pieces the slot stays on show for the rest. At a count of 1 nothing is left
  // behind, so it hides. Letting go over the bar uses nothing up, and the piece can be dragged
  // again.
  EXPECT_FALSE(slot(kGem)->visible());
  h.rt->release(h.centre(slot(kGem)));
  h.rt->tick();
  h.drag_item(kGem, kUp4);
  EXPECT_EQ(c().hit(7), 1);
  EXPECT_EQ(c().hit(8), 1);
  EXPECT_TRUE(up->playing());
  EXPECT_TRUE(h.rt->input_locked());
  EXPECT_FALSE(in_bar(kGem));
  EXPECT_EQ(c().SameCount, 0);
  EXPECT_FALSE(c().SAME_HIT_ARR);
  EXPECT_EQ(slot(kGem)->attrs.count, 0);
}

// The hit depends on the label of s_5, not only on the close-up around it. Moved to "a3", the
// sub-clip refuses the pin, which stays in the bar. The close-up itself stays still in both runs.
TEST_F(Drag, SubClipRulePlaysTheSubClip) {
  for (bool ready : {true, false}) {
    Host g;
    g.ctl->start();
    g.ctl->give(kPin);
    g.open_scene(3);
    ClipPtr up = g.at("Clip1.m3.m3_1"), sub = g.at("Clip1.m3.m3_1.s_5");
    if (!ready) sub->goto_and_stop("a3");
    g.drag_item(kPin, kUp3);
    EXPECT_EQ(g.ctl->hit(9), ready ? 1 : 0);
    EXPECT_EQ(sub->playing(), ready);
    EXPECT_FALSE(up->playing());
    EXPECT_EQ(std::count(g.ctl->GME_ARRAY.begin(), g.ctl->GME_ARRAY.end(), kPin), ready ? 0 : 1);
  }
}

// Flags 10 and 12 belong to the two halves and 11 to the finished set. The first half is used up
// and shown at once, but the animation and the lock wait for the second.
TEST_F(Drag, PartSetRuleCompletesWithTheSecondPart) {
  c().give(kLeftHalf);
  c().give(kRightHalf);
  h.open_scene(5);
  ClipPtr up = h.at("Clip2.m5.m5_1");
  h.drag_item(kLeftHalf, kUp5);
  EXPECT_EQ(c().hit(10), 1);
  EXPECT_TRUE(up->find("s_6")->visible());
  EXPECT_FALSE(in_bar(kLeftHalf));
  EXPECT_EQ(c().hit(11), 0);
  EXPECT_FALSE(up->playing());
  EXPECT_FALSE(h.rt->input_locked());
  h.drag_item(kRightHalf, kUp5);
  EXPECT_EQ(c().hit(12), 1);
  EXPECT_TRUE(up->find("s_7")->visible());
  EXPECT_EQ(c().hit(11), 1);
  EXPECT_TRUE(up->playing());
  EXPECT_TRUE(h.rt->input_locked());
}

// In round 2 flag 13 is already 1 and the drop must hit all the same, unlike the coin, whose set
// flag turns a drop away.
TEST_F(Drag, LensRuleHitsAgain) {
  c().give(kLens);
  h.open_scene(2);
  ClipPtr up = h.at("Clip1.m2.m2_1");
  for (int round = 1; round <= 2; ++round) {
    h.drag_item(kLens, kUp2);
    EXPECT_EQ(c().hit(13), 1) << round;
    EXPECT_TRUE(up->playing()) << round;
    EXPECT_TRUE(h.rt->input_locked()) << round;
    EXPECT_TRUE(in_bar(kLens)) << "never used up";
    EXPECT_FALSE(slot(kLens)->visible()) << round;
    h.wait(300);  // the plate's animation loops back to its rest, which hands the lens back
    EXPECT_EQ(up->current_label(), "a1");
    EXPECT_TRUE(slot(kLens)->visible());
  }
}

TEST_F(Drag, ADragToTheBorderIsCancelledAndTheReleaseJudgesNothing) {
  c().give(kKey);
  h.open_scene(1);
  Point from = h.centre(slot(kKey));
  h.rt->press(from);
  h.rt->tick();
  EXPECT_FALSE(slot(kKey)->visible());
  // Ten steps of 80 carry the finger 800 to the left, from the bar past the left edge of the
  // stage, with a frame after each so the trailing picture follows.
  for (int i = 1; i <= 10; ++i) {
    h.rt->move({from.x - 80.0 * i, from.y});
    h.rt->tick();
  }
  // Two separate states: the cancel clears PAN_PRESSED and puts picture and slot back, while
  // dragging() holds until the finger is lifted. The later move onto the drop area therefore
  // cannot revive the drag.
  EXPECT_FALSE(c().PAN_PRESSED);
  EXPECT_TRUE(c().dragging()) << "following lasts until the release";
  ClipPtr called = h.at("called");
  EXPECT_EQ(called->current_frame(), 1);
  EXPECT_EQ(called->x(), 1000);
  EXPECT_EQ(called->y(), 0);
  EXPECT_TRUE(slot(kKey)->visible());
  Point target = h.centre(h.at(kUp1));
  h.rt->move(target);
  h.rt->tick();
  EXPECT_EQ(called->x(), 1000) << "a cancelled drag stays cancelled";
  h.rt->release(target);
  h.rt->tick();
  EXPECT_EQ(c().hit(1), 0);
  expect_returned(kKey, "cancelled");
}

// Each press is checked before its release, after the frame in which a drag would have begun: no
// drag, slot still visible, window unchanged.
TEST_F(Drag, PressesThatStartNoDrag) {
  struct Case {
    const char* what;
    int item;
    std::function<void(Host&)> setup;
  } cases[] = {
      {"home menu open", kKey, [](Host& g) { g.shell->HOME_PRESSED = true; }},
      {"inspectable with the home menu open", kLetter,
       [](Host& g) { g.shell->HOME_PRESSED = true; }},
      {"item without a rule", kPebble, [](Host&) {}},
      {"inspectable while another view shows", kBox,
       [](Host& g) {
         g.ctl->give(kLetter);
         Point p = g.centre(g.at("PAN_MC.CONT_MC.md9"));
         g.rt->press(p);
         g.rt->release(p);
       }},
  };
  for (const Case& k : cases) {
    Host g;
    g.ctl->start();
    g.ctl->give(k.item);
    k.setup(g);
    // Read after the setup, because the last row has the letter's view open by then and pressing
    // the box must not replace it.
    const std::string window = g.need("IN_WIN_PAN")->current_label();
    Point p = g.centre(g.at("PAN_MC.CONT_MC.md" + std::to_string(k.item)));
    g.rt->press(p);
    g.rt->tick();
    EXPECT_FALSE(g.ctl->dragging()) << k.what;
    EXPECT_FALSE(g.ctl->PAN_PRESSED) << k.what;
    EXPECT_TRUE(g.need("PAN_MC.CONT_MC.md" + std::to_string(k.item))->visible()) << k.what;
    EXPECT_EQ(g.need("IN_WIN_PAN")->current_label(), window) << k.what;
    g.rt->release(p);
    g.rt->tick();
  }
}

// The end of a drag cannot depend on the level's release handler alone. With input locked, the
// frame after the release has to notice it, put the picture away and return the item.
TEST_F(Drag, AReleaseTheLevelNeverHeardStillEndsTheDrag) {
  c().give(kKey);
  Point from = h.centre(slot(kKey));
  h.rt->press(from);
  h.rt->tick();
  h.rt->move({300, 420});
  h.rt->tick();
  c().DisabledFunc();  // locked mid-drag: the release does not reach the level clip
  h.rt->release({300, 420});
  h.rt->tick();
  EXPECT_FALSE(c().dragging());
  EXPECT_EQ(h.need("called")->x(), 1000);
  // The lock is the test's own and must come off first, since expect_returned requires input to be
  // free.
  c().EnabledFunc();
  expect_returned(kKey, "unheard release");
}

// The key is dropped where its normal row would hit, so the replaced row alone decides the
// outcome. A row has to be found sound before anything is changed: wrong types such as "1" for a
// number, or 1.5, are not converted.
TEST_F(Drag, RowsOfNoKnownKindOrMalformedReturnTheItem) {
  const char* rows[] = {
      R"(["", 1, 9, 9, 9])",
      R"(["", 7, 1, 1, 1, ["", 1], ["", 1], ["", "a1"]])",
      R"(["", 1, 1, 1, 1, "x", ["", 1], ["", "a1"]])",
      R"(["", 1, 1, 1, 1, ["", 99], ["", 1], ["", "a1"]])",
      R"(["", 1, 1, 1, 1, ["", 1], ["", 1]])",
      R"(["", 1, 1, 1, 1, ["", 1], ["", "1"], ["", "a1"]])",
      R"(["", 1.5, 1, 1, 1, ["", 1], ["", 1], ["", "a1"]])",
      R"(["", 1, 2, 1, 1, 1, ["", 5], ["", 3], ["", 4], ["", "a1"], 8])",
      R"(["", 4, 1, 1, 1, ["", null], ["", 1], ["", "a1"]])",
      R"("not a row")",
  };
  for (const char* row : rows) {
    Host g;
    g.ctl->start();
    g.ctl->OBJECT_PROC_ARR[kKey] = Json::parse(row);
    g.ctl->give(kKey);
    g.open_scene(1);
    const Json before = g.ctl->HIT_ID_ARR;
    g.drag_item(kKey, kUp1);
    // Compares the whole flag table, so a row that was carried out halfway before being rejected
    // would show up too.
    EXPECT_EQ(g.ctl->HIT_ID_ARR, before) << row;
    EXPECT_TRUE(g.need("PAN_MC.CONT_MC.md1")->visible()) << row;
    EXPECT_EQ(g.ctl->GME_ARRAY, (std::vector<int>{kKey})) << row;
  }
}

}  // namespace
}  // namespace tov::testlevel
