// SPDX-License-Identifier: MIT
// Random sessions in the real rooms, each started fresh and from records saved at 40 % and 80 %
// of its walkthrough, with the level's invariants checked after every event: taps anywhere and
// on things that answer touches, drags from the bar onto drop areas and anywhere, waits and
// trips to the background. After every event: hit and take flags only go from 0 to 1; the bar
// holds each item at most once and only taken items; GME_TOPCOUNT > 0 exactly while a scene is
// open; the record the level would save passes its own check (now and then, and at every trip
// to the background); and the input lock is never left on for 5 s of game time with nothing
// pending. Fixed seeds; TOV_SESSION_EVENTS changes the length of each session.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>

#include "engine/record_check.h"
#include "tests/support/level_host.h"
#include "tests/support/script_run.h"
#include "tests/support/session_checks.h"

namespace tov::leveltest {
namespace {

using session::any_playing;
using session::named;
using session::touchable;

namespace fs = std::filesystem;
using script_run::read_file;
using script_run::room_script;
using script_run::Scratch;
using script_run::split_lines;

constexpr double kLockLimitMs = 5000;

int session_events() {
  if (const char* e = std::getenv("TOV_SESSION_EVENTS"))
    if (int n = std::atoi(e); n > 0) return n;
  return 20000;
}

Point centre(const ClipPtr& c) { return c->stage_bounds().centre(); }
bool on_stage(Point p) { return p.x >= 0 && p.x <= 800 && p.y >= 0 && p.y <= 480; }

// The room's record saved `percent` % of the way through its walkthrough, by the real binary:
// the file the store wrote, to be laid into another data folder. Empty for 0 %.
std::string record_at(int room, int percent) {
  if (percent == 0) return "";
  const std::string play = "tap StartGameMc.MainGameMc" + std::to_string(room) + ".Play_level";
  const auto lines = split_lines(read_file(room_script(room, "walkthrough.script")));
  size_t start = 0;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == play) start = i;
  const size_t cut = start + (lines.size() - start) * percent / 100;
  Scratch s(room);
  const std::string script = script_run::join(lines, 0, cut) + "deactivate\n";
  const auto r = s.run(script, "--ads none");
  EXPECT_EQ(r.status, 0) << r.out;
  return read_file(s.dir / "data" / ("Tovermill_Exit-0" + std::to_string(room) + ".json"));
}

struct Session {
  LevelHost h;
  int room;
  std::mt19937 rng;
  std::vector<int> hits, takes;
  double idle_locked_since = -1;
  int opened = 0, events = 0, completions = 0;
  std::set<int> flags_seen;
  std::string last_event;

  Session(int r, unsigned seed) : room(r), rng(seed) {}
  LevelBase& c() { return *h.level(); }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
  Point anywhere() { return {uniform(0, 800), uniform(0, 480)}; }

  // Enters the room; with a saved record in its store it continues from there.
  void start(bool saved) {
    h.enter(room);
    h.tap(saved ? "LOADBTN" : "Play_level");
    h.wait(200);
    // The hint and home buttons lead out of the room; the session stays in it.
    for (const char* b : {"HOME_BTN", "HINT_BTN"})
      if (ClipPtr k = h.at(b)) k->set_visible(false);
    snapshot();
  }

  void snapshot() {
    hits.assign(c().data.hit_flags + 1, 0);
    takes.assign(c().data.total_items + 1, 0);
    for (int f = 1; f <= c().data.hit_flags; ++f) hits[f] = c().hit(f);
    for (int k = 1; k <= c().data.total_items; ++k) takes[k] = c().taken(k);
  }

  size_t pending_delays() {
    size_t clocks = h.rt->timer_pending(c().gid) + h.rt->timer_pending(c().tInt);
    return h.rt->pending_timers() - clocks;
  }

  void drag(Point from, Point to) {
    h.rt->press(from);
    h.rt->tick();
    const int steps = 1 + pick(8);
    for (int i = 1; i <= steps; ++i) {
      h.rt->move({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
      h.rt->tick();
    }
    for (int i = pick(4); i > 0; --i) h.rt->tick();
    h.rt->release(to);
    h.rt->tick();
  }

  void event() {
    const int r = pick(100);
    if (r < 20) {
      last_event = "tap anywhere";
      h.tap(anywhere());
    } else if (r < 55) {
      std::vector<ClipPtr> targets;
      touchable(h.clip, targets);
      std::erase_if(targets, [](const ClipPtr& t) { return !on_stage(centre(t)); });
      last_event = "tap a target";
      if (!targets.empty()) h.tap(centre(targets[pick(targets.size())]));
    } else if (r < 78) {
      std::vector<ClipPtr> slots, drops;
      for (int k = 1; k <= c().data.total_items; ++k)
        if (ClipPtr s = c().slot(k);
            s && s->on_stage_visible() && centre(s).x > 700 && on_stage(centre(s)))
          slots.push_back(s);
      named(h.clip, "hitMc", drops);
      last_event = "drag an item";
      const Point from = slots.empty() ? anywhere() : centre(slots[pick(slots.size())]);
      const Point to =
          drops.empty() || pick(4) == 0 ? anywhere() : centre(drops[pick(drops.size())]);
      drag(from, to);
    } else if (r < 98) {
      last_event = "wait";
      h.wait(uniform(0, 700));
    } else {
      last_event = "deactivate";
      h.app.fire_deactivate();
      h.wait(uniform(0, 1500));
      h.app.fire_activate();
      idle_locked_since = -1;
    }
    if (h.label_of("") == "FinalPage") {
      ++completions;
      c().AGAINBTN_FUN();
      h.wait(200);
      snapshot();
    }
  }

  std::string check() {
    std::ostringstream bad;
    for (int f = 1; f <= c().data.hit_flags; ++f) {
      const int v = c().hit(f);
      if (v < hits[f]) bad << "hit flag " << f << " went back to 0; ";
      if (v) flags_seen.insert(f);
      hits[f] = v;
    }
    for (int k = 1; k <= c().data.total_items; ++k) {
      const int v = c().taken(k);
      if (v < takes[k]) bad << "take flag " << k << " went back to 0; ";
      takes[k] = v;
    }
    std::set<int> seen;
    for (int k : c().GME_ARRAY) {
      if (!seen.insert(k).second) bad << "item " << k << " twice in the bar; ";
      if (c().taken(k) != 1) bad << "item " << k << " in the bar but not taken; ";
    }
    if (++events % 16 == 0 || last_event == "deactivate")
      if (std::string why = check_record(c().save_record(), c().data, c().scene_uses());
          !why.empty())
        bad << "its record is turned away: " << why << "; ";
    const ClipPtr& m = c().GME_CLIP;
    const bool open = m && m->on_stage() && m->current_frame() == 2;
    if ((c().GME_TOPCOUNT > 0) != open)
      bad << "GME_TOPCOUNT " << c().GME_TOPCOUNT << " but a scene is " << (open ? "" : "not ")
          << "open; ";
    if (c().GME_TOPCOUNT > 0) ++opened;

    const double now = h.rt->now_ms();
    const bool idle = pending_delays() == 0 && h.rt->active_tweens() == 0 && !any_playing(h.clip);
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

class RoomRandomSession : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(RoomRandomSession, KeepsTheLevelInvariants) {
  const auto [room, percent] = GetParam();
  const std::string record = record_at(room, percent);
  Session s(room, 20270104u + room * 100 + percent);
  if (!record.empty()) {
    std::ofstream(s.h.store_file(room)) << record;
    s.h.start_shell();
  }
  s.start(!record.empty());
  const std::set<int> set_at_start = [&] {
    std::set<int> f;
    for (int i = 1; i <= s.c().data.hit_flags; ++i)
      if (s.c().hit(i)) f.insert(i);
    return f;
  }();
  ASSERT_EQ(s.h.label_of("").substr(0, 1), "a") << "the room is in play";
  const int events = session_events();
  int failures = 0;
  for (int i = 0; i < events && failures < 5; ++i) {
    s.event();
    if (std::string bad = s.check(); !bad.empty()) {
      ADD_FAILURE() << "room " << room << " from " << percent << " %, event " << i << " ("
                    << s.last_event << ") at " << s.h.rt->now_ms() << " ms: " << bad;
      ++failures;
    }
  }
  EXPECT_GT(s.opened, 0) << "a session that never opened a scene proves little";
  std::printf(
      "room %d from %d %%: %d events, %zu flags set at the start, %zu seen, %d completions\n", room,
      percent, events, set_at_start.size(), s.flags_seen.size(), s.completions);
}

INSTANTIATE_TEST_SUITE_P(AllRooms, RoomRandomSession,
                         ::testing::Combine(::testing::Values(1, 2, 3),
                                            ::testing::Values(0, 40, 80)),
                         [](const auto& info) {
                           return "Room" + std::to_string(std::get<0>(info.param)) + "From" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace tov::leveltest
