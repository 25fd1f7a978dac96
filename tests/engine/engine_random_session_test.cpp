// SPDX-License-Identifier: MIT
// A long random session on the engine's test level (taps and drags at random places, drags out
// of the bar, random waits, fixed seed), checking the engine's invariants after every event:
// flags only go from 0 to 1, the bar holds each item once and only taken ones, a scene is open
// exactly when GME_TOPCOUNT > 0, the input lock never stays on for long with nothing pending,
// and a lock the session holds through an item's flight (as a press or a wheel pause would,
// taken right after a pickup while nothing else is under way) is not dropped by the landing.
// TOV_ENGINE_SESSION_EVENTS changes the length (default 20000).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>

#include "tests/support/test_level.h"

namespace tov::testlevel {
namespace {

bool any_playing(const Clip& c) {
  if (c.playing() && c.total_frames() > 1) return true;
  for (const NodePtr& n : c.children())
    if (n->kind() == NodeKind::Clip && any_playing(static_cast<const Clip&>(*n))) return true;
  return false;
}

std::vector<int> flags_of(const Json& table) {
  std::vector<int> out;
  if (!table.is_array()) return out;
  for (size_t i = 1; i < table.size(); ++i) {
    if (table[i].is_array()) {
      for (size_t p = 1; p < table[i].size(); ++p) out.push_back(table[i][p].get<int>());
    } else {
      out.push_back(table[i].get<int>());
    }
  }
  return out;
}

TEST(EngineRandomSession, InvariantsHoldAfterEveryEvent) {
  int events = 20000;
  if (const char* e = std::getenv("TOV_ENGINE_SESSION_EVENTS")) events = std::atoi(e);
  for (int level : {1, 3}) {
    Host h(level);
    TestLevel& c = *h.ctl;
    c.start();
    // What the test level's rooms do not offer is handed over; the rest must be found.
    for (int k : {kKey, kCoin, kPin, kLeftHalf, kRightHalf, kLens, kLetter, kBox, kCharm, kPebble})
      c.give(k);
    std::mt19937 rng(20261223u + level);
    auto uni = [&](double a, double b) {
      return std::uniform_real_distribution<double>(a, b)(rng);
    };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    std::vector<int> hits = flags_of(c.HIT_ID_ARR), takes = flags_of(c.OBJECTTAKE_ARR);
    double locked_idle_ms = 0;
    bool holding = false;
    int holds = 0;
    for (int ev = 0; ev < events; ++ev) {
      const double before = h.rt->now_ms();
      switch (pick(8)) {
        case 0:
        case 1:
          h.tap(Point{uni(0, 800), uni(0, 480)});
          break;
        case 2: {  // out of the bar onto the room
          Point from{uni(705, 795), uni(45, 430)};
          h.drag(from, {uni(-20, 720), uni(-20, 500)}, 1 + pick(12), pick(6));
          break;
        }
        case 3:
          h.drag({uni(0, 800), uni(0, 480)}, {uni(0, 800), uni(0, 480)}, 1 + pick(5), pick(3));
          break;
        case 4:
          h.wait(uni(0, 700));
          break;
        case 5: {  // aim at something that matters
          const char* targets[] = {"RightBtn",      "LeftBtn",         "DownBtn",  "CloseBtn",
                                   "PAN_MC.Up_Arr", "PAN_MC.Down_Arr", "Clip1.m1", "Clip1.m2",
                                   "Clip1.m3",      "Clip2.m4",        "Clip2.m5", "Clip1.obj4_1",
                                   "Clip2.obj12_0"};
          ClipPtr t = h.at(targets[pick(13)]);
          if (t && t->on_stage_visible()) h.tap(Host::centre(t));
          break;
        }
        case 6: {  // an item out of the bar onto a drop area that is shown
          // As a player would: back to the first page, and now and then the window closed
          // (pressing its item shows the close button again).
          for (int i = 0; i < 9 && h.need("PAN_MC.CONT_MC")->y() < 0; ++i) {
            h.tap(Host::centre(h.at("PAN_MC.Down_Arr")));
            h.wait(550);
          }
          if (int w = c.window_view(); w && pick(3) == 0) {
            int item = c.GME_IN_WIN_ARR[w].get<int>();
            if (ClipPtr s = h.at("PAN_MC.CONT_MC.md" + std::to_string(item));
                s && s->on_stage_visible())
              h.tap(Host::centre(s));
            h.tap("CloseBtn");
          }
          std::vector<NodePtr> areas;
          if (c.GME_CLIP)
            if (ClipPtr up = c.GME_CLIP->clip("m" + std::to_string(c.GME_TOPCOUNT) + "_1"))
              areas.push_back(up->find("hitMc"));
          for (const char* a : {"Clip2.m6.hitMc", "IN_WIN_PAN.in_1.hitMc", "IN_WIN_PAN.in_2.hitMc"})
            if (NodePtr n = h.level->find_path(a)) areas.push_back(n);
          if (c.GME_ARRAY.empty() || areas.empty()) break;
          int item = c.GME_ARRAY[pick(static_cast<int>(c.GME_ARRAY.size()))];
          ClipPtr slot = h.at("PAN_MC.CONT_MC.md" + std::to_string(item));
          h.drag(Host::centre(slot), Host::centre(areas[pick(static_cast<int>(areas.size()))]),
                 1 + pick(10), pick(10));
          break;
        }
        case 7: {  // a press on a slot (window views) or a pickup spot in a close-up or view
          const char* spots[] = {"Clip1.m1.m1_1.obj3_0", "IN_WIN_PAN.in_1.obj11_0"};
          ClipPtr t = h.at(spots[pick(2)]);
          if (t && t->on_stage_visible() && pick(2)) {
            h.tap(Host::centre(t));
          } else if (!c.GME_ARRAY.empty()) {
            int item = c.GME_ARRAY[pick(static_cast<int>(c.GME_ARRAY.size()))];
            h.tap(Host::centre(h.at("PAN_MC.CONT_MC.md" + std::to_string(item))));
          }
          break;
        }
      }
      if (!holding && c.flying() && h.rt->pending_timers() == 0 && !any_playing(*h.rt->root()) &&
          // A lock on now is the flight's own, or a scroll's whose end may release it.
          (!h.rt->input_locked() || c.data.flight_locks) && pick(2) == 0) {
        c.DisabledFunc();
        holding = true;
        ++holds;
      }
      const std::string where = "level " + std::to_string(level) + ", event " + std::to_string(ev);
      if (holding) {
        ASSERT_TRUE(h.rt->input_locked()) << where << ": the flight's landing dropped a lock";
        if (!c.flying()) {
          holding = false;
          c.EnabledFunc();
        }
      }
      // Flags only go from 0 to 1.
      std::vector<int> now_hits = flags_of(c.HIT_ID_ARR), now_takes = flags_of(c.OBJECTTAKE_ARR);
      ASSERT_EQ(now_hits.size(), hits.size()) << where;
      ASSERT_EQ(now_takes.size(), takes.size()) << where;
      for (size_t i = 0; i < hits.size(); ++i) ASSERT_GE(now_hits[i], hits[i]) << where;
      for (size_t i = 0; i < takes.size(); ++i) ASSERT_GE(now_takes[i], takes[i]) << where;
      hits = std::move(now_hits);
      takes = std::move(now_takes);
      // The bar holds each item once, and only taken items.
      std::set<int> seen;
      for (int k : c.GME_ARRAY) {
        ASSERT_TRUE(seen.insert(k).second) << where << ": item " << k << " twice";
        bool any = false;
        for (size_t p = 1; p < c.OBJECTTAKE_ARR[k].size(); ++p) any = any || c.taken(k, p);
        ASSERT_TRUE(any) << where << ": item " << k << " not taken";
      }
      // A scene is open exactly when GME_TOPCOUNT > 0.
      if (c.GME_TOPCOUNT > 0) {
        ASSERT_TRUE(c.GME_CLIP) << where;
        ASSERT_EQ(c.GME_CLIP->current_frame(), 2) << where;
        ASSERT_EQ(c.GME_CLIP->attrs.num, c.GME_TOPCOUNT) << where;
      } else {
        ASSERT_FALSE(c.GME_CLIP) << where;
        ASSERT_FALSE(c.DOWN_CLIP) << where;
      }
      // The lock is never left on with nothing pending.
      bool pending =
          h.rt->pending_timers() > 0 || h.rt->active_tweens() > 0 || any_playing(*h.rt->root());
      if (h.rt->input_locked() && !pending)
        locked_idle_ms += h.rt->now_ms() - before;
      else
        locked_idle_ms = 0;
      ASSERT_LE(locked_idle_ms, 5000) << where << ": input stays locked";
    }
    // The session did get somewhere.
    int progress = 0;
    for (int v : hits) progress += v;
    EXPECT_GE(progress, 5) << "level " << level;
    if (events >= 20000) {
      EXPECT_GT(holds, 0) << "level " << level << ": no flight was held";
    }
  }
}

}  // namespace
}  // namespace tov::testlevel
