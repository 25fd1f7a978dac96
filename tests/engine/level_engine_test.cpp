// SPDX-License-Identifier: MIT
// Room views and zoom scenes on the test level: arrows by the tables, the view handler's
// set-up groups and wall pickups, arming and opening hotspots, completion marks, the down step
// and the one input lock.
#include <gtest/gtest.h>

#include "tests/support/test_level.h"

namespace tov::testlevel {
namespace {

struct Engine : ::testing::Test {
  Host h;
  TestLevel& c() { return *h.ctl; }
  void SetUp() override { c().start(); }
  ClipPtr hot(int n) { return h.at((n <= 3 ? "Clip1.m" : "Clip2.m") + std::to_string(n)); }
  // Visibility of Right, Left, Up, Down.
  std::string arrows() {
    std::string s;
    for (const char* a : {"RightBtn", "LeftBtn", "UpBtn", "DownBtn"})
      s += h.need(a)->visible() ? '1' : '0';
    return s;
  }
};

TEST_F(Engine, ArrowsFollowTheTablesAndTheOpenScene) {
  EXPECT_EQ(c().GME_FRAME, 2);
  EXPECT_EQ(arrows(), "1000");
  h.tap("RightBtn");
  EXPECT_EQ(h.level->current_label(), "a2");
  EXPECT_EQ(c().GME_FRAME, 3);
  EXPECT_EQ(arrows(), "0100");
  h.open_scene(4);
  EXPECT_EQ(arrows(), "0001");
  h.tap("DownBtn");
  EXPECT_EQ(arrows(), "0100");
  // A table entry the play opens shows its arrow from the next update on.
  c().GME_BTNARR[3][1] = 1;
  EXPECT_EQ(arrows(), "0100");
  c().BTN_VISIBLE_FUN();
  EXPECT_EQ(arrows(), "1100");
  h.tap("LeftBtn");
  EXPECT_EQ(c().GME_FRAME, 2);
}

TEST_F(Engine, ArrowWithoutTargetOrUpArrowDoesNothing) {
  h.need("UpBtn")->set_visible(true);
  h.tap("UpBtn");
  EXPECT_EQ(c().GME_FRAME, 2);
  // Right shown by the table but no target label: the view stays.
  c().GME_LBLARR[2][1] = 0;
  h.tap("RightBtn");
  EXPECT_EQ(h.level->current_label(), "a1");
  c().GME_LBLARR[2][1] = "nowhere";
  h.tap("RightBtn");
  EXPECT_EQ(h.level->current_label(), "a1");
}

TEST_F(Engine, OpeningRaisesTheHotspotAndClosingPutsItBack) {
  ClipPtr box = h.at("Clip1");
  ClipPtr m2 = hot(2);
  const int place = box->child_index(*m2);
  ASSERT_LT(place, static_cast<int>(box->num_children()) - 1);
  // Two quick taps: the second lands on the close-up, the hotspot opens once.
  Point p = h.centre(m2);
  h.rt->press(p);
  h.rt->release(p);
  h.rt->press(p);
  h.rt->release(p);
  EXPECT_EQ(c().GME_TOPCOUNT, 2);
  EXPECT_EQ(c().GME_CLIP, m2);
  EXPECT_EQ(c().GME_ID, place);
  EXPECT_EQ(m2->current_frame(), 2);
  EXPECT_EQ(box->child_index(*m2), static_cast<int>(box->num_children()) - 1);
  EXPECT_FALSE(m2->listens(TouchKind::Tap));
  EXPECT_FALSE(m2->hand_cursor());

  const size_t setups = c().scene_setups.size();
  h.tap("DownBtn");
  EXPECT_EQ(c().GME_TOPCOUNT, 0);
  EXPECT_EQ(c().GME_ID, 0);
  EXPECT_EQ(c().GME_CLIP, nullptr);
  EXPECT_EQ(m2->current_frame(), 1);
  EXPECT_EQ(box->child_index(*m2), place);
  // The close ran the view handler again: set-ups once more, the hotspot armed again.
  EXPECT_EQ(c().scene_setups.size(), setups + 3);
  EXPECT_TRUE(m2->listens(TouchKind::Tap));
}

TEST_F(Engine, ArmingWhileASceneIsOpenDoesNothing) {
  h.open_scene(1);
  ClipPtr m3 = hot(3);
  m3->off(TouchKind::Tap, "ZOOM_PRESS_FUN");
  m3->attrs.num = 0;
  c().ZOOM_CALL_FUN(h.at("Clip1"), 1, 3);
  EXPECT_FALSE(m3->listens(TouchKind::Tap));
  EXPECT_EQ(m3->attrs.num, 0);
  // And a hotspot left armed under the close-up cannot open a second scene.
  TouchEvent ev{TouchKind::Tap, hot(2), hot(2), {}};
  c().ZOOM_PRESS_FUN(ev);
  EXPECT_EQ(c().GME_TOPCOUNT, 1);
  EXPECT_EQ(hot(2)->current_frame(), 1);
}

TEST_F(Engine, ContinueWithASceneOpenReopensItAndLeavesTheOthersUnarmed) {
  Host g;
  g.ctl->GME_TOPCOUNT = 2;  // as a loaded record would leave it
  g.ctl->GME_ID = 2;
  g.ctl->start();
  ClipPtr m1 = g.at("Clip1.m1"), m2 = g.at("Clip1.m2");
  EXPECT_EQ(m2->current_frame(), 2);
  EXPECT_EQ(g.ctl->GME_CLIP, m2);
  EXPECT_TRUE(g.need("DownBtn")->visible());
  EXPECT_FALSE(g.need("RightBtn")->visible());
  EXPECT_FALSE(m1->listens(TouchKind::Tap));
  g.tap("DownBtn");
  EXPECT_EQ(g.need("Clip1")->child_index(*m2), 2);
  EXPECT_TRUE(m1->listens(TouchKind::Tap));
  EXPECT_TRUE(m2->listens(TouchKind::Tap));
}

TEST_F(Engine, ASavedOpenSceneNotOnItsViewOpensNothing) {
  Host g;
  g.ctl->GME_TOPCOUNT = 4;  // scene 4 lives on view "a2", the record says "a1"
  g.ctl->start();
  EXPECT_EQ(g.ctl->GME_TOPCOUNT, 0);
  EXPECT_EQ(g.ctl->GME_CLIP, nullptr);
  EXPECT_FALSE(g.need("DownBtn")->visible());
  EXPECT_TRUE(g.need("Clip1.m1")->listens(TouchKind::Tap));
}

TEST_F(Engine, CompletionCheck) {
  struct Case {
    const char* what;
    int scene;
    int flag;    // hit flag to set first (0: none)
    int take;    // item to take first (0: none)
    int before;  // COMPLETE_ARR[scene] before
    int after;
  } cases[] = {
      {"unset flags never complete", 2, 0, 0, 0, 0},
      {"an unrelated flag does not complete", 3, 8, 0, 0, 0},
      {"its flag completes", 3, 9, 0, 0, 1},
      {"a taken item completes", 1, 0, kHammer, 0, 1},
      {"the check never clears", 2, 0, 0, 1, 1},
      {"an out-of-range scene does nothing", 9, 0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    Host g;
    if (k.flag) g.ctl->set_hit(k.flag);
    if (k.take) g.ctl->set_taken(k.take);
    if (k.scene < static_cast<int>(g.ctl->COMPLETE_ARR.size()))
      g.ctl->COMPLETE_ARR[k.scene] = k.before;
    g.ctl->ZOOM_CHECK_FUN(k.scene);
    int got = k.scene < static_cast<int>(g.ctl->COMPLETE_ARR.size())
                  ? g.ctl->COMPLETE_ARR[k.scene].get<int>()
                  : 0;
    EXPECT_EQ(got, k.after) << k.what;
    EXPECT_EQ(g.ctl->COMPLETE_ARR.size(), 6u) << k.what;
  }
}

TEST_F(Engine, ADoneHotspotLosesItsTapHandlerAtTheNextArming) {
  ClipPtr m3 = hot(3);
  ASSERT_TRUE(m3->listens(TouchKind::Tap));
  c().set_hit(9);  // scene 3's completion
  // Done while armed: it still opens until the next arming.
  h.open_scene(3);
  EXPECT_EQ(c().GME_TOPCOUNT, 3);
  h.tap("DownBtn");
  EXPECT_FALSE(m3->listens(TouchKind::Tap));
  EXPECT_FALSE(m3->hand_cursor());
  h.tap(h.centre(m3));
  EXPECT_EQ(c().GME_TOPCOUNT, 0);
  // A script clears the mark and re-arms: it opens again.
  c().COMPLETE_ARR[3] = 0;
  c().set_hit(9);
  c().ZOOM_CALL_FUN(h.at("Clip1"), 1, 3);
  EXPECT_FALSE(m3->listens(TouchKind::Tap)) << "the flag still holds, so the check marks it again";
}

TEST_F(Engine, DownStepsBackOutOfAPuzzleViewBeforeClosing) {
  h.open_scene(4);
  ClipPtr up = h.at("Clip2.m4.m4_1");
  up->goto_and_stop("a3");
  c().DOWN_CLIP = up;
  h.tap("DownBtn");
  EXPECT_EQ(up->current_label(), "a1");
  EXPECT_EQ(c().DOWN_CLIP, nullptr);
  EXPECT_EQ(c().GME_TOPCOUNT, 4);
  EXPECT_TRUE(h.need("DownBtn")->visible());
  h.tap("DownBtn");
  EXPECT_EQ(c().GME_TOPCOUNT, 0);
  EXPECT_EQ(hot(4)->current_frame(), 1);
}

TEST_F(Engine, SceneSetUpGroupsRunInHotspotOrderWithTheWallPickups) {
  EXPECT_EQ(c().scene_setups, (std::vector<int>{1, 2, 3}));
  c().scene_setups.clear();
  h.tap("RightBtn");
  EXPECT_EQ(c().scene_setups, (std::vector<int>{4, 5}));
  EXPECT_EQ(c().Z_CLIP[4], hot(4));
  // The wall pickup of view "a2" is armed.
  ClipPtr spot = h.at("Clip2.obj12_0");
  EXPECT_TRUE(spot->listens(TouchKind::Tap));
  EXPECT_EQ(spot->attrs.num, kGlass);
}

TEST_F(Engine, AViewHandlerCalledFromAnotherFrameSetsTheViewUpOnce) {
  c().scene_setups.clear();
  c().CLIP_2_FUN();
  EXPECT_EQ(h.level->current_label(), "a2");
  EXPECT_EQ(c().GME_FRAME, 3);
  EXPECT_EQ(c().scene_setups, (std::vector<int>{4, 5}));
}

TEST(EngineOrder, WallPickupsBeforeOrAfterTheSceneSetUps) {
  for (bool first : {false, true}) {
    Host g;
    g.data.views[1].wall_items_first = first;
    g.ctl->start();
    bool armed_at_extra = false;
    g.ctl->extra_probe = [&](int view) {
      if (view == 2) armed_at_extra = g.need("Clip2.obj12_0")->listens(TouchKind::Tap);
    };
    g.tap("RightBtn");
    EXPECT_EQ(armed_at_extra, first) << "wall items first: " << first;
  }
}

TEST_F(Engine, OneUnlockReleasesEveryLock) {
  c().DisabledFunc();
  c().DisabledFunc();
  h.tap("RightBtn");
  EXPECT_EQ(c().GME_FRAME, 2);
  c().EnabledFunc();
  h.tap("RightBtn");
  EXPECT_EQ(c().GME_FRAME, 3);
}

}  // namespace
}  // namespace tov::testlevel
