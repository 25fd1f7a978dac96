// SPDX-License-Identifier: MIT
// A long random session on the scene test room, with the level's invariants checked after every
// event: taps anywhere and on things that answer touches, drags from the bar to drop areas and
// to anywhere, waits, and trips to the background. Fixed seed; TOV_SESSION_EVENTS shortens the
// run for local work (CI runs all 100,000 events); TOV_SESSION_TRACE prints one line per event.
//
// After every event: hit and take flags only go from 0 to 1 (a finished level's reset aside);
// GME_ARRAY holds each item at most once and only taken items, and the record the level would
// save passes its own check (now and then, and at every trip to the background); GME_TOPCOUNT > 0
// exactly when a scene is open; the input lock is never left on for more than 5 s of game time
// while no animation, tween or delay is pending; and it is never off while a clip of a scene row
// (the open close-up, a wall clip, the shown window view) plays one of its animation labels, so a
// lock dropped early (by the end of an item's flight, say) is caught as well as one left on. Now
// and then, right after a pickup, the session itself holds the lock through the item's flight, as a
// press or a wheel pause would, when nothing else is under way that may release it: the landing
// must leave that lock on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <sstream>

#include "tests/support/scene_test_level.h"
#include "tests/support/session_checks.h"

namespace tov::scenetest {
namespace {

using session::any_playing;
using session::named;
using session::touchable;

constexpr int kEvents = 100000;
constexpr double kLockLimitMs = 5000;

int session_events() {
  if (const char* e = std::getenv("TOV_SESSION_EVENTS")) {
    int n = std::atoi(e);
    if (n > 0) return n;
  }
  return kEvents;
}

struct Session {
  SceneHost h;
  std::mt19937 rng{20261223};
  std::vector<int> hits, takes;
  double idle_locked_since = -1;
  int completions = 0, opened = 0, holds = 0, events = 0;
  bool holding = false;
  std::set<int> flags_seen;
  std::string last_event;

  SceneLevel& c() { return h.ctl(); }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
  Point anywhere() { return {uniform(0, 800), uniform(0, 480)}; }

  void start() {
    h.new_game();
    // The hint and home buttons lead out of the room; the session stays in it.
    for (const char* b : {"HOME_BTN", "HINT_BTN"})
      if (ClipPtr k = h.level->clip(b)) k->set_visible(false);
    snapshot();
  }

  void snapshot() {
    hits.assign(kFlags + 1, 0);
    takes.assign(kItems + 1, 0);
    for (int f = 1; f <= kFlags; ++f) hits[f] = c().hit(f);
    for (int k = 1; k <= kItems; ++k) takes[k] = c().taken(k);
  }

  // Repeating clocks of the level are always due: they are no pending work.
  size_t pending_delays() {
    size_t clocks = h.rt->timer_pending(c().gid) + h.rt->timer_pending(c().tInt);
    return h.rt->pending_timers() - clocks;
  }

  void tap_at(Point p) { h.tap(p); }

  void drag(Point from, Point to) { h.drag(from, to, 1 + pick(4), pick(4)); }

  void event() {
    int r = pick(100);
    std::vector<ClipPtr> targets;
    if (r < 20) {
      Point p = anywhere();
      last_event = "tap anywhere";
      tap_at(p);
    } else if (r < 55) {
      touchable(h.shell->root, targets);
      // Only what a finger can reach: parked slots lie off the stage.
      std::erase_if(targets, [](const ClipPtr& t) {
        Point p = SceneHost::centre(t);
        return p.x < 0 || p.x > 800 || p.y < 0 || p.y > 480;
      });
      last_event = "tap a target";
      if (!targets.empty()) tap_at(SceneHost::centre(targets[pick(targets.size())]));
    } else if (r < 75) {
      // From a slot in the bar to a drop area, or to anywhere.
      std::vector<ClipPtr> slots, drops;
      for (int k = 1; k <= kItems; ++k)
        if (ClipPtr s = c().slot(k); s && s->on_stage_visible() && SceneHost::centre(s).x > 700 &&
                                     SceneHost::centre(s).x < 800 && SceneHost::centre(s).y < 480)
          slots.push_back(s);
      named(h.level, "hitMc", drops);
      last_event = "drag an item";
      Point from = slots.empty() ? anywhere() : SceneHost::centre(slots[pick(slots.size())]);
      Point to =
          drops.empty() || pick(4) == 0 ? anywhere() : SceneHost::centre(drops[pick(drops.size())]);
      drag(from, to);
    } else if (r < 80) {
      last_event = "drag anywhere";
      drag(anywhere(), anywhere());
    } else if (r < 98) {
      last_event = "wait";
      h.wait(uniform(0, 700));
    } else {
      release_hold();
      last_event = "deactivate";
      h.app.fire_deactivate();
      h.wait(uniform(0, 1500));
      h.app.fire_activate();
      idle_locked_since = -1;  // the game may stand still in the background
    }
    if (!holding && c().flying() && pending_delays() == 0 && !any_playing(h.shell->root) &&
        !h.rt->input_locked() && pick(2) == 0) {
      c().DisabledFunc();
      holding = true;
      ++holds;
      last_event += " + hold the lock through the flight";
    }
    if (h.level->current_label() == "FinalPage") {
      ++completions;
      c().AGAINBTN_FUN();
      start();
    }
  }

  void release_hold() {
    if (!holding) return;
    holding = false;
    c().EnabledFunc();
  }

  // A clip of a scene row standing in an animation label and playing, by name; "" when none.
  std::string animation_playing() {
    auto in_animation = [](const ClipPtr& clip, const SceneRow* row) {
      if (!clip || !row || !clip->on_stage() || !clip->playing()) return false;
      for (const Stage& st : row->stages)
        if (st.kind == StageKind::Animation &&
            clip->current_label() == "a" + std::to_string(st.label))
          return true;
      return false;
    };
    const int n = c().GME_TOPCOUNT;
    if (n > 0 && c().GME_CLIP) {
      ClipPtr up = c().GME_CLIP->clip("m" + std::to_string(n) + "_1");
      if (in_animation(up, c().scene_row(n))) return "close-up " + std::to_string(n);
    }
    if (ClipPtr wall = h.at("Clip2.m11"); in_animation(wall, c().scene_row(11)))
      return "wall clip 11";
    if (ClipPtr fan = h.at("Clip2.Fan"); in_animation(fan, c().wall_clip_row("Fan"))) return "Fan";
    if (int w = c().window_view(); w > 0)
      if (ClipPtr view = h.at("IN_WIN_PAN.in_" + std::to_string(w));
          in_animation(view, c().window_row(w)))
        return "window view " + std::to_string(w);
    return "";
  }

  // Empty when every invariant holds.
  std::string check() {
    std::ostringstream bad;
    for (int f = 1; f <= kFlags; ++f) {
      int v = c().hit(f);
      if (v < hits[f]) bad << "hit flag " << f << " went back to 0; ";
      if (v) flags_seen.insert(f);
      hits[f] = v;
    }
    for (int k = 1; k <= kItems; ++k) {
      int v = c().taken(k);
      if (v < takes[k]) bad << "take flag " << k << " went back to 0; ";
      takes[k] = v;
    }
    std::set<int> seen;
    for (int k : c().GME_ARRAY) {
      if (!seen.insert(k).second) bad << "item " << k << " twice in the bar; ";
      if (c().taken(k) != 1) bad << "item " << k << " in the bar but not taken; ";
    }
    // What the level would save now, it loads again (every taken item in the bar or used).
    if (++events % 8 == 0 || last_event == "deactivate")
      if (std::string why = check_record(c().save_record(), c().data, c().scene_uses());
          !why.empty())
        bad << "its record is turned away: " << why << "; ";
    const ClipPtr& m = c().GME_CLIP;
    bool open = m && m->on_stage() && m->current_frame() == 2;
    if ((c().GME_TOPCOUNT > 0) != open)
      bad << "GME_TOPCOUNT " << c().GME_TOPCOUNT << " but a scene is " << (open ? "" : "not ")
          << "open; ";
    if (c().GME_TOPCOUNT > 0) ++opened;
    if (c().GME_TOPCOUNT == 0 && c().DOWN_CLIP) bad << "DOWN_CLIP set with no scene open; ";

    if (holding) {
      if (!h.rt->input_locked()) bad << "a lock held through an item's flight was dropped; ";
      if (!c().flying()) release_hold();
    }
    if (!h.rt->input_locked())
      if (std::string playing = animation_playing(); !playing.empty())
        bad << "input unlocked while " << playing << " plays its animation label; ";

    const double now = h.rt->now_ms();
    bool idle = pending_delays() == 0 && h.rt->active_tweens() == 0 && !any_playing(h.shell->root);
    if (h.rt->input_locked() && idle) {
      if (idle_locked_since < 0) idle_locked_since = now;
      if (now - idle_locked_since > kLockLimitMs)
        bad << "input locked with nothing pending since " << idle_locked_since << " ms; ";
    } else {
      idle_locked_since = -1;
    }
    return bad.str();
  }
};

TEST(InvariantSession, RandomSessionKeepsTheLevelInvariants) {
  Session s;
  s.start();
  ASSERT_FALSE(any_playing(s.h.shell->root)) << "an idle room plays nothing: the lock check bites";
  const int events = session_events();
  int failures = 0;
  for (int i = 0; i < events && failures < 5; ++i) {
    s.event();
    std::string bad = s.check();
    if (std::getenv("TOV_SESSION_TRACE"))
      std::printf("%d %s top=%d label=%s locked=%d bar=%zu t=%.0f\n", i, s.last_event.c_str(),
                  s.c().GME_TOPCOUNT, s.h.level->current_label().c_str(), s.h.rt->input_locked(),
                  s.c().GME_ARRAY.size(), s.h.rt->now_ms());
    if (!bad.empty()) {
      ADD_FAILURE() << "event " << i << " (" << s.last_event << ") at " << s.h.rt->now_ms()
                    << " ms: " << bad;
      ++failures;
    }
  }
  // A session that never got anywhere would prove nothing.
  EXPECT_GT(s.opened, 0);
  EXPECT_GT(s.holds, events >= kEvents ? 10 : 0) << "the lock was held through few flights";
  EXPECT_GE(s.flags_seen.size(), events >= kEvents ? 10u : 1u);
  RecordProperty("completions", s.completions);
  RecordProperty("flags_seen", static_cast<int>(s.flags_seen.size()));
  std::printf("session: %d events, %.0f s of game time, %d completions, %zu flags seen\n", events,
              s.h.rt->now_ms() / 1000, s.completions, s.flags_seen.size());
}

}  // namespace
}  // namespace tov::scenetest
