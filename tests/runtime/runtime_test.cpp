// SPDX-License-Identifier: MIT
// The timeline contract the whole game leans on: label handlers, the current-label rule, frame
// spans, looping playback, touch dispatch with the input lock, stacking, timers and tweens.
#include "runtime/runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/services/links.h"
#include "runtime/services/sound.h"

namespace tov {
namespace {

Shape box(double x, double y, double w, double h) {
  return filled(rect_shape({x, y, w, h}), Color::hex(0x336699));
}

struct Fixture : ::testing::Test {
  Library lib;
  std::unique_ptr<Runtime> rt;
  std::vector<std::string> log;

  void SetUp() override {
    auto& btn = lib.define("Button", 2);
    btn.shape(1, 2, box(0, 0, 50, 50));
    auto& anim = lib.define("Anim", 4, /*autoplay=*/true);
    anim.label(1, "a1").label(3, "a3");
    anim.shape(1, 4, box(0, 0, 10, 10));
    // Main: labels on 1 ("a1"), 3 ("a2"), 5 ("a3"); a child that lives on frames 2..4.
    auto& m = lib.define("Main", 6);
    m.label(1, "a1").label(3, "a2").label(5, "a3");
    m.shape(1, 6, box(0, 0, 800, 480));
    m.child(2, 4, "mid", "Button", {100, 100});
    m.child(1, 6, "btn", "Button", {300, 100});
    m.child(1, 6, "anim", "Anim", {0, 0});
    rt = std::make_unique<Runtime>(lib);
    rt->set_root(rt->make_clip("Main", "root"));
  }
  Clip& root() { return *rt->root(); }
};

TEST_F(Fixture, CurrentLabelIsTheNearestLabelAtOrBefore) {
  struct Case {
    int frame;
    const char* current;
    const char* exact;
  } cases[] = {{1, "a1", "a1"}, {2, "a1", ""}, {3, "a2", "a2"}, {4, "a2", ""}, {6, "a3", ""}};
  for (auto c : cases) {
    root().goto_and_stop(c.frame);
    EXPECT_EQ(root().current_label(), c.current) << "frame " << c.frame;
    EXPECT_EQ(root().frame_label(), c.exact) << "frame " << c.frame;
  }
  EXPECT_EQ(root().frame_of("a2"), 3);
  EXPECT_EQ(root().frame_of("nope"), 0);
  root().goto_and_stop("nope");  // unknown label: nothing moves
  EXPECT_EQ(root().current_frame(), 6);
}

TEST_F(Fixture, LabelHandlerContract) {
  int arrived = 0;
  // Attaching while standing on the frame runs it once at once.
  root().set_label_handler("a1", [&] { ++arrived; });
  EXPECT_EQ(arrived, 1);
  // Attaching again replaces it (and runs the new one once): one handler remains.
  root().set_label_handler("a1", [&] { arrived += 10; });
  EXPECT_EQ(arrived, 11);
  root().goto_and_stop("a2");
  root().goto_and_stop("a1");
  EXPECT_EQ(arrived, 21);
  // Going to the frame it already stands on runs nothing (a handler may stop on its own label).
  root().goto_and_stop("a1");
  EXPECT_EQ(arrived, 21);
  // Attaching off the frame does not run it.
  int a3 = 0;
  root().set_label_handler("a3", [&] { ++a3; });
  EXPECT_EQ(a3, 0);
}

TEST_F(Fixture, JumpsInsideHandlersChainSynchronously) {
  root().set_label_handler("a2", [&] {
    log.push_back("a2");
    root().goto_and_stop("a3");
    log.push_back("a2 after jump");
  });
  root().set_label_handler("a3", [&] { log.push_back("a3"); });
  root().goto_and_stop("a2");
  EXPECT_EQ(log, (std::vector<std::string>{"a2", "a3", "a2 after jump"}));
  EXPECT_EQ(root().current_label(), "a3");
}

TEST_F(Fixture, HandlerPingPongIsCutOffNotACrash) {
  rt->set_trace_sink([&](const std::string& l) { log.push_back(l); });
  root().set_label_handler("a2", [&] { root().goto_and_stop("a3"); });
  root().set_label_handler("a3", [&] { root().goto_and_stop("a2"); });
  root().goto_and_stop("a2");
  EXPECT_FALSE(log.empty());
}

TEST_F(Fixture, FrameSpanKeepsItsInstanceAndIsFreshAfterLeaving) {
  EXPECT_EQ(root().clip("mid"), nullptr);
  root().goto_and_stop(2);
  auto mid = root().clip("mid");
  ASSERT_NE(mid, nullptr);
  mid->set_x(555);
  mid->goto_and_stop(2);
  root().goto_and_stop(4);  // still inside 2..4: the same instance with its changes
  EXPECT_EQ(root().clip("mid"), mid);
  EXPECT_EQ(root().clip("mid")->x(), 555);
  root().goto_and_stop(3);
  EXPECT_EQ(root().clip("mid"), mid);
  root().goto_and_stop(1);  // leaves the span
  EXPECT_EQ(root().clip("mid"), nullptr);
  EXPECT_EQ(mid->parent(), nullptr);
  mid->set_x(1);            // a dropped clip the game still holds is harmless to use
  root().goto_and_stop(2);  // re-entered from outside: fresh
  auto again = root().clip("mid");
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, mid);
  EXPECT_EQ(again->x(), 100);
  EXPECT_EQ(again->current_frame(), 1);
  // Stacking follows the placement order: mid sits below btn and anim.
  EXPECT_LT(root().child_index(*again), root().child_index(*root().clip("btn")));
}

TEST_F(Fixture, PlaybackAdvancesLoopsAndRunsArrivalHandlers) {
  auto anim = root().clip("anim");
  ASSERT_TRUE(anim->playing());  // the symbol plays when fresh
  std::vector<int> frames;
  anim->set_label_handler("a1", [&] { frames.push_back(-1); });  // runs now, on frame 1
  anim->set_label_handler("a3", [&] { frames.push_back(anim->current_frame()); });
  for (int i = 0; i < 8; ++i) rt->tick();
  // Frames 2,3,4,1,2,3,4,1: "a3" twice, "a1" at each loop back to frame 1.
  EXPECT_EQ(frames, (std::vector<int>{-1, 3, -1, 3, -1}));
  EXPECT_EQ(anim->current_frame(), 1);
  anim->stop();
  rt->tick();
  EXPECT_EQ(anim->current_frame(), 1);
  anim->goto_and_play("a3");
  rt->tick();
  EXPECT_EQ(anim->current_frame(), 4);
  // A stopped main timeline does not move.
  EXPECT_EQ(root().current_frame(), 1);
}

TEST_F(Fixture, TimelineSoundsPlayOnPlaybackArrival) {
  struct Rec : SoundService {
    std::vector<std::string> played;
    bool has(const std::string&) const override { return true; }
    void play(const std::string& n) override { played.push_back(n); }
    void stop_all() override {}
  } sound;
  lib.define("Door", 3).sound(2, "door").shape(1, 3, box(0, 0, 5, 5));
  rt->set_sound(&sound);
  auto door = rt->make_clip("Door");
  root().add_child(door);
  door->goto_and_stop(2);  // a jump that stops plays nothing
  EXPECT_TRUE(sound.played.empty());
  door->goto_and_play(1);
  rt->tick();
  EXPECT_EQ(sound.played, (std::vector<std::string>{"door"}));
}

TEST_F(Fixture, TouchHitsTheDeepestClipAndBubbles) {
  auto btn = root().clip("btn");
  std::vector<std::string> got;
  btn->on_tap([&](const TouchEvent& e) { got.push_back("btn:" + e.target->name()); });
  root().on_tap([&](const TouchEvent& e) { got.push_back("root:" + e.current->name()); });
  rt->press({320, 120});
  rt->release({320, 120});
  EXPECT_EQ(got, (std::vector<std::string>{"btn:btn", "root:root"}));

  // Press on one clip, release on another: no tap.
  got.clear();
  rt->press({320, 120});
  rt->release({600, 400});
  EXPECT_TRUE(got.empty());

  // The input lock switches touches off below the main timeline; one unlock releases it.
  rt->set_input_locked(true);
  rt->set_input_locked(true);
  rt->press({320, 120});
  rt->release({320, 120});
  EXPECT_TRUE(got.empty());
  rt->set_input_locked(false);
  rt->press({320, 120});
  rt->release({320, 120});
  EXPECT_EQ(got.size(), 2u);

  // A clip that may not be touched passes the touch to its parent; invisible ones are skipped.
  got.clear();
  btn->set_touch_enabled(false);
  rt->press({320, 120});
  rt->release({320, 120});
  EXPECT_TRUE(got.empty());  // root itself is never a target
  EXPECT_EQ(rt->touch_target({320, 120}), nullptr);
  btn->set_touch_enabled(true);
  btn->set_visible(false);
  EXPECT_EQ(rt->touch_target({320, 120}), nullptr);
}

TEST_F(Fixture, SubtreeSwitchMakesTheAncestorTheTarget) {
  lib.define("Panel", 1).child(1, 1, "inner", "Button", {10, 10});
  auto panel = rt->make_clip("Panel", "panel");
  root().add_child(panel);
  panel->set_position(400, 300);
  EXPECT_EQ(rt->touch_target({420, 320})->name(), "inner");
  panel->set_touch_children(false);
  EXPECT_EQ(rt->touch_target({420, 320})->name(), "panel");
  panel->clip("inner")->set_hand_cursor(true);
  EXPECT_FALSE(rt->wants_hand_cursor({420, 320}));
  panel->set_touch_children(true);
  EXPECT_TRUE(rt->wants_hand_cursor({420, 320}));
}

TEST_F(Fixture, StackingPutBackAtAnIndex) {
  auto btn = root().clip("btn");
  int before = root().child_index(*btn);
  root().raise_to_top(*btn);
  EXPECT_EQ(root().child_index(*btn), static_cast<int>(root().num_children()) - 1);
  root().set_child_index(*btn, before);
  EXPECT_EQ(root().child_index(*btn), before);
  root().set_child_index(*btn, 999);  // clamped
  EXPECT_EQ(root().child_index(*btn), static_cast<int>(root().num_children()) - 1);
}

TEST_F(Fixture, PointerAndBoundsInAnyClipsCoordinates) {
  auto btn = root().clip("btn");
  btn->set_scale(2);
  rt->move({310, 120});
  EXPECT_DOUBLE_EQ(btn->pointer().x, 5);
  EXPECT_DOUBLE_EQ(btn->pointer().y, 10);
  Rect b = btn->stage_bounds();
  EXPECT_DOUBLE_EQ(b.x, 300);
  EXPECT_DOUBLE_EQ(b.w, 100);
  auto anim = root().clip("anim");  // 0..10 square at the origin
  EXPECT_FALSE(anim->hit_test_object(*btn));
  anim->set_position(295, 95);
  EXPECT_TRUE(anim->hit_test_object(*btn));
}

TEST_F(Fixture, TimersFireInDueOrderOnTheVirtualClock) {
  rt->after(500, [&] { log.push_back("500"); });
  rt->after(100, [&] { log.push_back("100"); });
  rt->after(100, [&] { log.push_back("100b"); });  // same due time: order of making
  rt->after(100, [&] {
    rt->after(0, [&] { log.push_back("nested"); });  // due at once: same tick
  });
  rt->advance(60);  // two ticks: 33 and 67 ms
  EXPECT_TRUE(log.empty());
  rt->advance(30);
  EXPECT_EQ(log, (std::vector<std::string>{"100", "100b", "nested"}));
  rt->advance(400);
  EXPECT_EQ(log.back(), "500");
}

TEST_F(Fixture, IntervalCancelAndRestart) {
  int n = 0;
  TimerId id = rt->every(1000, [&] { ++n; });
  rt->advance(3000);
  EXPECT_EQ(n, 3);
  rt->cancel(id);
  EXPECT_FALSE(rt->timer_pending(id));
  rt->advance(5000);
  EXPECT_EQ(n, 3);
  // An interval that restarts itself from its own callback (a countdown wrapping round).
  int m = 0;
  TimerId cur = 0;
  std::function<void()> body = [&] {
    ++m;
    if (m == 2) {
      rt->cancel(cur);
      cur = rt->every(1000, body);
    }
  };
  cur = rt->every(1000, body);
  rt->advance(4000);
  EXPECT_EQ(m, 4);
  EXPECT_EQ(rt->pending_timers(), 1u);
}

TEST_F(Fixture, TweensReachTheirEndValueAndCallBackOnce) {
  auto btn = root().clip("btn");
  int done = 0;
  rt->tween(btn, Prop::Y, 500, 500, Ease::Default, [&] { ++done; });
  rt->tween(btn, Prop::Alpha, 0, 200, Ease::Linear);
  rt->advance(100);
  EXPECT_GT(btn->y(), 100);
  EXPECT_LT(btn->y(), 500);
  EXPECT_NEAR(btn->alpha(), 0.5, 0.1);
  rt->advance(500);
  EXPECT_DOUBLE_EQ(btn->y(), 500);
  EXPECT_DOUBLE_EQ(btn->alpha(), 0);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(rt->active_tweens(), 0u);
  // Eases start at 0 and end at 1; sine-in starts slow, the default ends slow.
  for (Ease e : {Ease::Linear, Ease::Default, Ease::SineIn}) {
    EXPECT_DOUBLE_EQ(apply_ease(e, 0), 0);
    EXPECT_NEAR(apply_ease(e, 1), 1, 1e-12);
  }
  EXPECT_LT(apply_ease(Ease::SineIn, 0.5), 0.5);
  EXPECT_GT(apply_ease(Ease::Default, 0.5), 0.5);
}

TEST_F(Fixture, OrderInsideATick) {
  auto anim = root().clip("anim");
  anim->set_frame_handler(2, [&] { log.push_back("arrive"); });
  rt->on_frame([&] { log.push_back("frame"); });
  rt->after(0, [&] { log.push_back("timer"); });
  rt->tween([] { return 0.0; }, [&](double) { log.push_back("tween"); }, 1, 1000);
  rt->tick();
  EXPECT_EQ(log, (std::vector<std::string>{"timer", "arrive", "frame", "tween"}));
}

// A watcher runs every tick like any callback but never keeps a sleeping host awake; a busy
// callback does until it is taken off.
TEST_F(Fixture, OnlyBusyFrameCallbacksKeepTheHostAwake) {
  int watched = 0;
  rt->on_frame([&] { ++watched; }, /*busy*/ false);
  EXPECT_FALSE(rt->has_frame_callbacks());
  CallbackId follow = rt->on_frame([] {});
  EXPECT_TRUE(rt->has_frame_callbacks());
  rt->off_frame(follow);
  EXPECT_FALSE(rt->has_frame_callbacks());
  rt->tick();
  EXPECT_EQ(watched, 1);
}

TEST_F(Fixture, RevisionChangesOnlyWhenSomethingChanged) {
  rt->tick();
  uint64_t r = rt->revision();
  root().clip("anim")->stop();
  rt->tick();
  rt->tick();
  EXPECT_EQ(rt->revision(), r);
  root().clip("btn")->set_x(root().clip("btn")->x());  // same value: no change
  EXPECT_EQ(rt->revision(), r);
  root().clip("btn")->set_x(1);
  EXPECT_GT(rt->revision(), r);
}

// The game may hold a child (a tween on it, a saved pointer) while the timeline drops the clip
// it hung from: the child is left with no parent, and changing it touches nothing of the clip.
TEST_F(Fixture, AChildOutlivesItsClip) {
  NodePtr kept;
  {
    ClipPtr holder = rt->make_clip("Button", "holder");
    root().add_child(holder);
    kept = holder->child_at(0);
    ASSERT_TRUE(kept);
    root().remove_child(*holder);
  }
  EXPECT_EQ(kept->parent(), nullptr);
  kept->set_x(5);  // under the sanitizers a dangling parent would show here
  EXPECT_FALSE(kept->on_stage());
  EXPECT_EQ(kept->stage_matrix().tx, 5);
}

TEST_F(Fixture, PathLookupReportsTheLastNameFound) {
  lib.define("Outer", 1).child(1, 1, "inner", "Button");
  root().add_child(rt->make_clip("Outer", "outer"));
  std::string last;
  EXPECT_NE(root().find_path("outer.inner", &last), nullptr);
  EXPECT_EQ(root().find_path("outer.nope.deeper", &last), nullptr);
  EXPECT_EQ(last, "outer");
  EXPECT_EQ(root().find_path("", &last), nullptr);
}

TEST(Links, OnlyHttpHttpsAndFileOpen) {
  struct {
    const char* url;
    bool ok;
  } cases[] = {{"https://example.org/a", true},
               {"HTTP://x", true},
               {"file:///tmp/page.html", true},
               {"javascript:alert(1)", false},
               {"data:text/html,hi", false},
               {"ftp://x", false},
               {"https://x\n--flag", false},
               {"", false},
               {"https://", false},
               {"-https://x", false}};
  for (auto c : cases) EXPECT_EQ(is_openable_link(c.url), c.ok) << c.url;
}

}  // namespace
}  // namespace tov
