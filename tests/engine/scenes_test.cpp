// SPDX-License-Identifier: MIT
// The scene shapes on the scene test room: stage chains that jump to their furthest state,
// pickups on final labels, the puzzle opener and its back step, tap triggers, clue views, wall
// looks, the reveal close, the hotspot re-enable and the exit door with the shell's ad break.
#include <gtest/gtest.h>

#include <algorithm>

#include "kit/scene_kit.h"
#include "tests/support/scene_test_level.h"
#include "tests/support/tap_size.h"

namespace tov::scenetest {
namespace {

struct Scenes : ::testing::Test {
  SceneHost h;
  void SetUp() override { h.new_game(); }
  SceneLevel& c() { return h.ctl(); }
  // Reopens scene n as the hotspot tap would, also when the hotspot is done.
  void reopen(int n) {
    ClipPtr m = c().Z_CLIP.size() > static_cast<size_t>(n) ? c().Z_CLIP[n] : nullptr;
    ASSERT_TRUE(m);
    TouchEvent ev;
    ev.current = ev.target = m;
    c().ZOOM_PRESS_FUN(ev);
  }
  bool tappable(const ClipPtr& clip) { return clip && clip->listens(TouchKind::Tap); }
};

TEST_F(Scenes, ItemSceneRunsItsChainAndOffersItsItemOnce) {
  h.give(kKey);
  h.open_scene(1);
  ASSERT_TRUE(h.closeup(1));
  EXPECT_EQ(h.closeup(1)->current_label(), "a1");
  h.drag_item(kKey, "Clip1.m1.m1_1.hitMc");
  EXPECT_EQ(c().hit(1), 1);
  EXPECT_TRUE(h.rt->input_locked()) << "the animation label locks";
  h.wait(1000);
  ClipPtr up = h.closeup(1);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->current_label(), "a3");
  EXPECT_FALSE(up->playing());
  EXPECT_FALSE(h.rt->input_locked()) << "the final rest unlocks";
  ClipPtr coin = up->clip("obj2_0");
  ASSERT_TRUE(coin);
  EXPECT_TRUE(coin->visible() && tappable(coin));

  // Closed before the coin is taken: the hotspot shows its solved look and opens again straight
  // on the final label with the coin still there.
  h.down();
  EXPECT_EQ(h.label_of("Clip1.m1"), "a3");
  h.open_scene(1);
  ASSERT_TRUE(h.closeup(1));
  EXPECT_EQ(h.closeup(1)->current_label(), "a3");
  coin = h.closeup(1)->clip("obj2_0");
  EXPECT_TRUE(coin->visible() && tappable(coin));
  h.tap(SceneHost::centre(coin));
  h.wait(700);
  EXPECT_EQ(c().taken(kCoin), 1);

  // Taken: the hotspot is done; shown again, the spot stays hidden and unarmed.
  h.down();
  h.tap(std::string("Clip1.m1"));
  EXPECT_EQ(c().GME_TOPCOUNT, 0) << "a done hotspot does not open";
  reopen(1);
  ASSERT_TRUE(h.closeup(1));
  EXPECT_EQ(h.closeup(1)->current_label(), "a3");
  coin = h.closeup(1)->clip("obj2_0");
  EXPECT_FALSE(coin->visible());
  EXPECT_FALSE(tappable(coin));
}

TEST_F(Scenes, ReopenedSceneShowsItsSecondRestUnlocked) {
  h.give(kLens);
  h.open_scene(10);
  h.drag_item(kLens, "Clip2.m10.m10_1.hitMc");
  h.wait(1000);
  ASSERT_TRUE(h.closeup(10));
  EXPECT_EQ(h.closeup(10)->current_label(), "a3");
  h.down();
  EXPECT_EQ(h.label_of("Clip2.m10.m10_2"), "a2") << "the wall look shows the first stage";
  h.rt->set_input_locked(true);
  reopen(10);
  ASSERT_TRUE(h.closeup(10));
  EXPECT_EQ(h.closeup(10)->current_label(), "a3");
  EXPECT_FALSE(h.rt->input_locked());
  EXPECT_EQ(c().hit(11), 0);
}

TEST_F(Scenes, OpenerBackStepReArmsItAndASecondDownCloses) {
  h.open_scene(3);
  ClipPtr up = h.closeup(3);
  ASSERT_TRUE(up);
  EXPECT_TRUE(tappable(up->clip("clickmc")));
  h.tap(std::string("Clip1.m3.m3_1.clickmc"));
  EXPECT_EQ(up->current_label(), "a2");
  EXPECT_EQ(c().DOWN_CLIP, up);
  EXPECT_TRUE(tappable(up->clip("c1"))) << "the puzzle view arms its controls";

  h.down();
  EXPECT_EQ(c().GME_TOPCOUNT, 3) << "the back step keeps the scene open";
  EXPECT_EQ(up->current_label(), "a1");
  EXPECT_FALSE(c().DOWN_CLIP);
  EXPECT_TRUE(tappable(up->clip("clickmc"))) << "the opener is armed again";
  h.tap(std::string("Clip1.m3.m3_1.clickmc"));
  EXPECT_EQ(up->current_label(), "a2");

  h.down();
  h.down();
  EXPECT_EQ(c().GME_TOPCOUNT, 0);
  EXPECT_EQ(h.label_of("Clip1.m3"), "a1");
}

TEST_F(Scenes, SceneWithoutOpenerClosesOnTheFirstDown) {
  h.open_scene(4);
  EXPECT_EQ(h.closeup(4)->current_label(), "a1");
  EXPECT_FALSE(c().DOWN_CLIP);
  h.down();
  EXPECT_EQ(c().GME_TOPCOUNT, 0);
}

TEST_F(Scenes, TapTriggerSetsItsFlagOnceAndClueViewSetsItsFlagOnShowing) {
  h.open_scene(6);
  ClipPtr up = h.closeup(6);
  ASSERT_TRUE(up);
  h.tap(std::string("Clip1.m6.m6_1.clickmc"));
  EXPECT_EQ(c().hit(7), 1);
  EXPECT_TRUE(h.rt->input_locked());
  EXPECT_FALSE(tappable(up->clip("clickmc"))) << "the trigger disarms itself";
  h.wait(1000);
  EXPECT_EQ(up->current_label(), "a3");
  EXPECT_FALSE(h.rt->input_locked());
  h.down();
  h.open_scene(6);
  EXPECT_EQ(h.closeup(6)->current_label(), "a3") << "done, it opens on its final label";
  h.down();

  // Scene 8 starts done; its close-up only has to show to set its flag.
  h.go_to_view(2);
  EXPECT_EQ(c().hit(5), 0);
  reopen(8);
  EXPECT_EQ(c().hit(5), 1);
}

TEST_F(Scenes, WallLookFollowsTheMostAdvancedFlags) {
  struct Case {
    std::vector<int> flags;
    bool key_taken;
    const char* look;
    bool key_visible, key_armed;
  } cases[] = {
      {{}, false, "a1", false, false},          {{10}, false, "a2", false, false},
      {{10, 11}, false, "a2", false, false},    {{10, 11, 12}, false, "a3", true, true},
      {{10, 11, 12}, true, "a3", false, false},
  };
  for (const Case& k : cases) {
    SceneHost g;
    g.new_game();
    g.go_to_view(2);
    for (int f : k.flags) g.ctl().set_hit(f);
    if (k.key_taken) g.ctl().set_taken(kExitKey);
    g.rt->set_input_locked(true);
    g.ctl().CLIP_2_FUN();  // the view handler re-derives every closed look
    SCOPED_TRACE(k.look);
    ClipPtr wall = g.at("Clip2.m10.m10_2");
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->current_label(), k.look);
    EXPECT_EQ(g.label_of("Clip2.m10"), "a1") << "a wall-look hotspot stays on its closed frame";
    if (ClipPtr key = wall->clip("obj7_0")) {
      EXPECT_EQ(key->visible(), k.key_visible);
      EXPECT_EQ(tappable(key), k.key_armed);
      EXPECT_EQ(g.rt->input_locked(), !k.key_armed) << "arming the wall's pickup unlocks";
    } else {
      EXPECT_FALSE(k.key_visible);
    }
  }
}

TEST_F(Scenes, RevealCloseShowsTheResultOnTheWallOnce) {
  h.give(kLens);
  h.give(kCrank);
  h.open_scene(10);
  h.drag_item(kLens, "Clip2.m10.m10_1.hitMc");
  h.wait(1000);
  h.drag_item(kCrank, "Clip2.m10.m10_1.hitMc");
  // The crank's animation reaches the final label, which holds the lock through the delay.
  for (int i = 0; i < 30 && h.closeup(10) && h.closeup(10)->current_label() != "a5"; ++i)
    h.rt->tick();
  ClipPtr up = h.closeup(10);
  ASSERT_TRUE(up);
  ASSERT_EQ(up->current_label(), "a5");
  EXPECT_TRUE(h.rt->input_locked());
  EXPECT_EQ(c().hit(12), 0);
  // Showing the final label again while the delay runs starts no second close.
  up->goto_and_stop("a4");
  up->goto_and_stop("a5");
  EXPECT_TRUE(c().reveal_pending(10));

  h.wait(250);
  EXPECT_EQ(c().hit(12), 1);
  EXPECT_EQ(c().GME_TOPCOUNT, 0) << "closed without a tap";
  EXPECT_EQ(h.label_of("Clip2.m10.m10_2"), "a3");
  EXPECT_FALSE(h.rt->input_locked()) << "the wall look's pickup released the lock";

  // A scene opened right after is not closed by a second reveal.
  h.open_scene(9);
  ASSERT_EQ(c().GME_TOPCOUNT, 9);
  h.wait(500);
  EXPECT_EQ(c().GME_TOPCOUNT, 9);
}

TEST_F(Scenes, WallClipReEnablesTheDoneHotspotWithoutLeavingTheView) {
  h.give(kHammer);
  h.go_to_view(2);
  h.tap(std::string("Clip2.m8"));
  EXPECT_EQ(c().GME_TOPCOUNT, 0) << "hotspot 8 starts done";

  // The wall rule counts only with no scene open.
  h.open_scene(7);
  h.drag_item(kHammer, "Clip2.m11.hitMc");
  EXPECT_EQ(c().hit(13), 0);
  h.down();

  h.drag_item(kHammer, "Clip2.m11.hitMc");
  EXPECT_EQ(c().hit(13), 1);
  h.wait(600);
  EXPECT_EQ(h.label_of("Clip2.m11"), "a4");
  EXPECT_EQ(c().hit(14), 1);
  EXPECT_EQ(rows::num(c().COMPLETE_ARR, 8), 0);
  EXPECT_FALSE(h.rt->input_locked());
  h.tap(std::string("Clip2.m8"));
  EXPECT_EQ(c().GME_TOPCOUNT, 8);
  EXPECT_EQ(c().hit(5), 1);
}

TEST_F(Scenes, ClueChainPlaysItsClueOnceAndAJumpReArmsItsTrigger) {
  using namespace scenes;
  // Scene 10 as a clue chain: the lens's stage plays on into a clue animation that sets 15.
  c().add_scenes({chain_scene(
      10, {rest(1).jump_when({flag(10)}, 3), anim(2), play_on(3, 4).jump_when({flag(15)}, 5),
           anim(4, {15}), rest(5).unlocks()})});
  // Scene 6 as a replayable trigger: its last label goes back to the first.
  c().add_scenes({chain_scene(6, {rest(1).trigger(2, 7), anim(2), jump(3, 1).unlocks()})});

  h.open_scene(6);
  h.tap(std::string("Clip1.m6.m6_1.clickmc"));
  EXPECT_TRUE(h.rt->input_locked());
  h.wait(600);
  ClipPtr six = h.closeup(6);
  EXPECT_EQ(six->current_label(), "a1");
  EXPECT_FALSE(h.rt->input_locked());
  EXPECT_TRUE(tappable(six->clip("clickmc"))) << "back on its first label, armed again";
  h.down();

  h.give(kLens);
  h.open_scene(10);
  h.drag_item(kLens, "Clip2.m10.m10_1.hitMc");
  EXPECT_EQ(c().hit(15), 0);
  h.wait(1000);  // no tap: the clue animation runs on by itself
  EXPECT_EQ(c().hit(15), 1);
  EXPECT_EQ(h.closeup(10)->current_label(), "a5");
  EXPECT_FALSE(h.rt->input_locked());
  h.down();
  reopen(10);
  EXPECT_EQ(h.closeup(10)->current_label(), "a5") << "the clue plays once";
  EXPECT_FALSE(h.closeup(10)->playing());
}

// ---------------------------------------------------------------------------------------------
// The exit door

TEST_F(Scenes, ExitDoorOpensIntoTheAdBreakAndTheLevelCompletePage) {
  h.give(kExitKey);
  h.open_scene(9);
  h.drag_item(kExitKey, "Clip2.m9.m9_1.hitMc");
  EXPECT_EQ(c().hit(20), 1);
  h.wait(600);  // the animation, then 120 ms of reveal close
  EXPECT_EQ(c().hit(21), 1);
  EXPECT_EQ(c().GME_TOPCOUNT, 0);
  EXPECT_EQ(h.label_of("Clip2.m9.m9_2"), "a2");
  ClipPtr door = h.at("Clip2.m9.m9_2.door");
  ASSERT_TRUE(door);
  EXPECT_EQ(c().hit(22), 1) << "the door opened by itself";
  EXPECT_TRUE(h.shell->LevelCompletbg);
  EXPECT_FALSE(h.need("LeftBtn")->visible());
  EXPECT_TRUE(h.rt->input_locked());

  // The door stops on "a3" and starts the ad break; input stays locked through it.
  for (int i = 0; i < 60 && door->current_label() != "a3"; ++i) h.rt->tick();
  EXPECT_EQ(door->current_label(), "a3");
  ClipPtr ads = h.shell->ADSCLIP;
  ASSERT_TRUE(ads);
  EXPECT_TRUE(ads->visible());
  EXPECT_EQ(ads->current_label(), "a2");
  ASSERT_TRUE(h.shell->ADS_SUBCLIP);
  EXPECT_TRUE(h.shell->ADS_SUBCLIP->playing());
  EXPECT_TRUE(h.shell->FinalAdShow);
  h.tap(std::string("Clip2.m7"));
  EXPECT_EQ(c().GME_TOPCOUNT, 0) << "no input reaches the room during the break";

  h.wait(3000);
  EXPECT_EQ(h.level->current_label(), "FinalPage");
  EXPECT_FALSE(h.rt->input_locked());
  EXPECT_EQ(ads->current_label(), "a1");
}

TEST_F(Scenes, OpenedDoorShownAgainGoesStraightToTheLevelCompletePage) {
  h.go_to_view(2);
  for (int f : {20, 21, 22}) c().set_hit(f);
  h.rt->set_input_locked(true);
  c().CLIP_2_FUN();
  EXPECT_EQ(h.level->current_label(), "FinalPage");
  EXPECT_FALSE(h.rt->input_locked());
  EXPECT_EQ(h.shell->ADSCLIP->current_label(), "a1") << "no second ad break";
}

TEST_F(Scenes, DoorWithoutAnAdBreakStillEndsTheLevel) {
  // A game screen without its ad break clip: the door must not leave the level locked.
  h.shell->ADSCLIP = nullptr;
  h.shell->root->clip("nMc")->set_name("gone");
  h.go_to_view(2);
  for (int f : {20, 21}) c().set_hit(f);
  c().CLIP_2_FUN();
  h.wait(1500);
  EXPECT_EQ(h.level->current_label(), "FinalPage");
  EXPECT_FALSE(h.rt->input_locked());
}

// ---------------------------------------------------------------------------------------------
// The scene art kit's contract with the scripts

namespace kitcheck {

namespace sk = scene_kit;

std::vector<std::string> texts_on(Runtime& rt, const std::string& symbol, int frame) {
  ClipPtr c = rt.make_clip(symbol);
  c->goto_and_stop(frame);
  std::vector<std::string> out;
  for (const NodePtr& n : c->children())
    if (n->kind() == NodeKind::Text) out.push_back(std::static_pointer_cast<TextNode>(n)->text());
  return out;
}

// ---- window views and named wall clips as rows ------------------------------------------------

TEST_F(Scenes, WindowRowsFollowTheirStagesAndTakeWindowRules) {
  h.give(kNote);
  h.give(kMap);
  auto slot = [&](int k) {
    return SceneHost::centre(h.at("PAN_MC.CONT_MC.md" + std::to_string(k)));
  };
  h.tap(slot(kNote));
  ClipPtr note = h.at("IN_WIN_PAN.in_1");
  ASSERT_TRUE(note);
  EXPECT_EQ(note->current_label(), "a1");
  ASSERT_TRUE(note->clip("clickmc"));
  EXPECT_TRUE(tappable(note->clip("clickmc")));
  h.tap(SceneHost::centre(note->clip("clickmc")));
  EXPECT_EQ(c().hit(15), 1);
  EXPECT_TRUE(h.rt->input_locked()) << "the window's animation label locks";
  h.wait(1000);
  EXPECT_EQ(note->current_label(), "a3");
  EXPECT_FALSE(h.rt->input_locked());
  ClipPtr seal = note->clip("obj9_0");
  ASSERT_TRUE(seal);
  EXPECT_TRUE(tappable(seal));
  h.tap(SceneHost::centre(seal));
  h.wait(700);
  EXPECT_EQ(c().taken(kSeal), 1);

  // Shown again, the opened note stands at once on its last label.
  h.tap(std::string("CloseBtn"));
  h.tap(slot(kNote));
  EXPECT_EQ(h.need("IN_WIN_PAN.in_1")->current_label(), "a3");
  h.tap(std::string("CloseBtn"));

  // The map sets its flag on showing and takes the seal through its window rule.
  EXPECT_EQ(c().hit(23), 0);
  h.tap(slot(kMap));
  EXPECT_EQ(c().hit(23), 1);
  ClipPtr map = h.at("IN_WIN_PAN.in_2");
  ASSERT_TRUE(map);
  EXPECT_EQ(map->current_label(), "a1");
  h.drag_item(kSeal, "IN_WIN_PAN.in_2.hitMc");
  EXPECT_EQ(c().hit(16), 1);
  EXPECT_TRUE(h.rt->input_locked());
  h.wait(1000);
  EXPECT_EQ(map->current_label(), "a3");
  EXPECT_FALSE(h.rt->input_locked());
  EXPECT_EQ(std::count(c().GME_ARRAY.begin(), c().GME_ARRAY.end(), int{kSeal}), 0)
      << "a window rule with one target uses its item up";
}

TEST_F(Scenes, NamedWallClipPlaysOnlyOnceItsFlagsHold) {
  h.go_to_view(2);
  ClipPtr fan = h.at("Clip2.Fan");
  ClipPtr colour = h.at("Clip2.Colour");
  ASSERT_TRUE(fan && colour);
  EXPECT_EQ(fan->current_label(), "a1");
  EXPECT_FALSE(fan->playing());
  EXPECT_FALSE(h.rt->input_locked());
  EXPECT_EQ(colour->current_frame(), 1) << "no look holds: left as it stands";
  EXPECT_EQ(c().wall_clip_setup("Fan").get(), fan.get());

  c().set_hit(17);
  h.go_to_view(1);
  EXPECT_EQ(c().wall_clip_setup("Fan"), nullptr) << "its view is not shown";
  h.go_to_view(2);
  fan = h.at("Clip2.Fan");
  EXPECT_TRUE(fan->playing());
  EXPECT_EQ(c().hit(18), 1);
  EXPECT_TRUE(h.rt->input_locked());
  EXPECT_EQ(h.need("Clip2.Colour")->current_frame(), 2);
  h.wait(1000);
  EXPECT_EQ(fan->current_label(), "a3");
  EXPECT_FALSE(fan->playing());
  EXPECT_FALSE(h.rt->input_locked());
  ClipPtr key = fan->clip("obj11_0");
  ASSERT_TRUE(key);
  EXPECT_TRUE(tappable(key));
  h.tap(SceneHost::centre(key));
  h.wait(700);
  EXPECT_EQ(c().taken(kFanKey), 1);

  // Shown again: straight to its end look, the taken key hidden, nothing played.
  c().set_hit(19);
  h.go_to_view(1);
  h.go_to_view(2);
  fan = h.at("Clip2.Fan");
  EXPECT_EQ(fan->current_label(), "a3");
  EXPECT_FALSE(fan->playing());
  EXPECT_FALSE(fan->clip("obj11_0")->visible());
  EXPECT_EQ(h.need("Clip2.Colour")->current_frame(), 1) << "the later flag's look comes first";
}

TEST_F(Scenes, AnAnimationStartedDuringAFlightKeepsItsLockPastTheLanding) {
  // Room 1's flight takes no lock, so a tap trigger can start its animation while the key flies.
  h.go_to_view(1);
  ClipPtr key = h.at("Clip1.obj1_0");
  ASSERT_TRUE(key && tappable(key));
  h.tap(SceneHost::centre(key));
  ASSERT_TRUE(c().flying());
  EXPECT_FALSE(h.rt->input_locked());
  h.open_scene(6);
  ASSERT_TRUE(h.closeup(6));
  h.tap(SceneHost::centre(h.closeup(6)->clip("clickmc")));
  EXPECT_EQ(c().hit(7), 1);
  EXPECT_TRUE(h.rt->input_locked());
  while (c().flying()) h.rt->tick();
  ASSERT_EQ(h.closeup(6)->current_label(), "a2") << "the animation outlasts the flight";
  ASSERT_TRUE(h.closeup(6)->playing());
  EXPECT_TRUE(h.rt->input_locked()) << "the landing dropped the animation's lock";
  h.wait(1000);
  EXPECT_EQ(h.closeup(6)->current_label(), "a3");
  EXPECT_FALSE(h.rt->input_locked()) << "its rest label releases it";
}

TEST(SceneRows, DoorGoesFirstAmongAChainsWallLooksAndRowsAreKeptApartByKind) {
  using namespace scenes;
  SceneRow r = chain_scene(33, {rest(1), rest(4).reveal_close(47, 120)})
                   .wall({{{flag(5)}, 3}})
                   .with_door({.lock = 46, .reveal = 47, .opened = 48, .shows_on = 47});
  ASSERT_TRUE(r.wall_look);
  ASSERT_EQ(r.looks.size(), 2u);
  EXPECT_EQ(r.looks[0].label, 2);
  ASSERT_EQ(r.looks[0].when.size(), 1u);
  EXPECT_EQ(r.looks[0].when[0].n, 47);
  EXPECT_EQ(r.door.opened, 48);

  SceneHost h;
  SceneLevel& c = h.ctl();
  // Scene 1, window view 1 and the wall clip "Fan" do not replace one another.
  ASSERT_TRUE(c.scene_row(1));
  ASSERT_TRUE(c.window_row(1));
  ASSERT_TRUE(c.wall_clip_row("Fan"));
  EXPECT_FALSE(c.scene_row(1)->in_window);
  EXPECT_TRUE(c.window_row(1)->in_window);
  c.add_scenes({window_clue(1, 3)});
  EXPECT_EQ(c.window_row(1)->stages.size(), 1u) << "a later window row replaces the earlier";
  EXPECT_EQ(c.scene_row(1)->stages.size(), 3u);
}

TEST(SceneKit, ControlsShowTheirStatesAndAreBigEnoughToTap) {
  Library lib;
  Runtime rt(lib);
  sk::make_dial_symbol(lib, "Dial", 13, kit::kBlue, sk::Emblem::Star);
  sk::make_switch_symbol(lib, "Switch", 6, kit::kRed);
  sk::make_turn_button_symbol(lib, "Turn", -1, kit::kGreen);
  for (int i = 0; i < 10; ++i) sk::make_order_button_symbol(lib, "B" + std::to_string(i), i);
  ASSERT_EQ(lib.find("Dial")->frames(), 13);
  for (int k : {1, 7, 13})
    EXPECT_EQ(texts_on(rt, "Dial", k), std::vector<std::string>{std::to_string(k)});
  ASSERT_EQ(lib.find("Switch")->frames(), 6);
  EXPECT_EQ(texts_on(rt, "Switch", 4), std::vector<std::string>{"4"});
  EXPECT_EQ(lib.find("Turn")->frames(), 2);
  EXPECT_TRUE(rt.make_clip("Turn")->clip("aa"));
  for (const char* s : {"Dial", "Switch", "Turn", "B0", "B9"}) {
    Rect b = rt.make_clip(s)->local_bounds();
    EXPECT_GE(b.w, kMinTapW) << s;
    EXPECT_GE(b.h, kMinTapH) << s;
  }
  EXPECT_EQ(lib.find("B3")->frames(), 2) << "up and pressed";
  // Order buttons tell apart by colour and by the mark they draw.
  for (int i = 0; i < 10; ++i)
    for (int j = i + 1; j < 10; ++j) {
      EXPECT_FALSE(sk::button_colour(i) == sk::button_colour(j)) << i << " " << j;
      EXPECT_NE(sk::button_glyph(i), sk::button_glyph(j)) << i << " " << j;
    }
}

TEST(SceneKit, CloseUpsKeepAnimationsShortAndDropAreasLarge) {
  Library lib;
  Runtime rt(lib);
  Symbol& s = sk::closeup(lib, "Up", {{1, 1}, {2, 90}, {3, 1}}, kit::kBlue, "Up");
  EXPECT_EQ(sk::span(s, 2).last - sk::span(s, 2).first + 1, sk::kMaxAnimFrames);
  EXPECT_EQ(sk::span(s, 3).first, sk::span(s, 3).last);
  EXPECT_EQ(sk::span(s, 9).first, 0);
  sk::drop_area(lib, s, 1, 1, {100, 100, 20, 20});
  sk::opener(lib, s, 1, 1, {300, 100, 10, 10});
  ClipPtr up = rt.make_clip("Up");
  ClipPtr hit = up->clip("hitMc"), open = up->clip("clickmc");
  ASSERT_TRUE(hit && open);
  EXPECT_GE(hit->local_bounds().w, sk::kMinDrop);
  EXPECT_GE(hit->local_bounds().h, sk::kMinDrop);
  EXPECT_GE(open->local_bounds().w, kMinTapW);
  EXPECT_GE(open->local_bounds().h, kMinTapH);
  Symbol& d = sk::make_door_symbol(lib, "Door", {120, 200}, kit::kGold);
  for (int k = 1; k <= 4; ++k) EXPECT_GT(sk::span(d, k).first, 0) << "door label a" << k;
  EXPECT_LE(sk::span(d, 2).last - sk::span(d, 2).first + 1, sk::kMaxAnimFrames);
}

}  // namespace kitcheck
}  // namespace
}  // namespace tov::scenetest
