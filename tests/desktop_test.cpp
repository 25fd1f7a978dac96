// The desktop host: its mixer and synthesised sounds, the session recorder (what it writes
// and that a replay puts every event on the frame it happened), the network poller, the link
// opener, and the real window under a virtual X server (tests/desktop/*.sh drive it).
#ifdef TOV_HAVE_DESKTOP
#include <gtest/gtest.h>
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "hosts/common/headless_services.h"
#include "hosts/desktop/mixer.h"
#include "hosts/desktop/os_network.h"
#include "hosts/desktop/recorder.h"
#include "hosts/desktop/xdg_links.h"
#include "hosts/headless/script.h"
#include "hosts/headless/script_runner.h"
#include "runtime/runtime.h"
#include "tests/support/fixture_timeline.h"

namespace tov {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------
// Mixer

std::vector<float> mix(Mixer& m, size_t frames) {
  std::vector<float> out(frames, 99.0f);  // garbage the mixer must overwrite
  m.mix(out.data(), frames);
  return out;
}

TEST(DesktopMixer, SumsOverlappingVoicesClampsAndDropsFinishedOnes) {
  Mixer m(8000);
  m.add("low", {0.25f, 0.25f, 0.25f, 0.25f});
  m.add("high", {0.5f, 0.5f});
  EXPECT_TRUE(m.play("low"));
  EXPECT_TRUE(m.play("high"));
  EXPECT_TRUE(m.play("high"));  // the same sound twice at once
  EXPECT_EQ(m.voices(), 3u);
  EXPECT_EQ(mix(m, 6), (std::vector<float>{1.0f, 1.0f, 0.25f, 0.25f, 0.0f, 0.0f}));
  EXPECT_EQ(m.voices(), 0u);
  EXPECT_EQ(mix(m, 3), (std::vector<float>(3, 0.0f)));
}

TEST(DesktopMixer, VoicesCarryOnAcrossBuffersAndStopAllSilencesThem) {
  Mixer m(8000);
  m.add("ramp", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f});
  m.add("neg", {-2.0f});
  m.play("ramp");
  EXPECT_EQ(mix(m, 2), (std::vector<float>{0.1f, 0.2f}));
  m.play("neg");
  EXPECT_EQ(mix(m, 2), (std::vector<float>{-1.0f, 0.4f}));  // -1.7 clamped
  m.stop_all();
  EXPECT_EQ(mix(m, 2), (std::vector<float>(2, 0.0f)));
  EXPECT_FALSE(m.play("missing"));
  EXPECT_EQ(m.voices(), 0u);
}

TEST(DesktopMixer, KeepsAtMostMaxVoicesDroppingTheOldest) {
  Mixer m(8000);
  m.add("long", std::vector<float>(100, 0.001f));
  for (size_t i = 0; i < Mixer::kMaxVoices + 10; ++i) m.play("long");
  EXPECT_EQ(m.voices(), Mixer::kMaxVoices);
  auto out = mix(m, 1);
  EXPECT_NEAR(out[0], 0.001f * Mixer::kMaxVoices, 1e-5);
}

TEST(DesktopSounds, EveryGameSoundIsShortAudibleAndEndsWithoutAClick) {
  const int rate = 44100;
  auto sounds = synth_game_sounds(rate);
  for (const char* name : {"Button", "door", "drawer", "click", "success", "unlock"})
    EXPECT_TRUE(sounds.count(name)) << name;
  for (const auto& [name, s] : sounds) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(s.empty());
    double seconds = static_cast<double>(s.size()) / rate;
    EXPECT_GT(seconds, 0.02);
    EXPECT_LT(seconds, 1.5);
    float peak = 0;
    double energy = 0;
    for (float v : s) {
      ASSERT_TRUE(std::isfinite(v));
      peak = std::max(peak, std::fabs(v));
      energy += static_cast<double>(v) * v;
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.1f);
    EXPECT_GT(std::sqrt(energy / s.size()), 0.01);
    EXPECT_LT(std::fabs(s.front()), 0.02f);
    EXPECT_LT(std::fabs(s.back()), 0.02f);
  }
  // Six different sounds, not one sound six times; and the same on every start.
  for (auto a = sounds.begin(); a != sounds.end(); ++a)
    for (auto b = std::next(a); b != sounds.end(); ++b)
      EXPECT_NE(a->second, b->second) << a->first << " and " << b->first;
  EXPECT_EQ(synth_game_sounds(rate), sounds);
  // The length follows the rate, so a device at another rate hears the same sound.
  EXPECT_NEAR(static_cast<double>(synth_door(22050).size()) / 22050,
              static_cast<double>(sounds["door"].size()) / rate, 0.001);
}

// ---------------------------------------------------------------------------------------------
// Recorder

TEST(DesktopRecorder, WaitsRunExactlyTheFramesAsked) {
  Library lib;
  Runtime rt(lib);
  for (uint64_t start : {0u, 1u, 7u, 29u})
    for (uint64_t n : {1u, 2u, 3u, 29u, 30u, 31u, 299u, 1000u}) {
      while (rt.frame_count() < start) rt.tick();
      uint64_t before = rt.frame_count();
      // What the script runner's wait does: ticks while less than the wait has passed.
      double until = rt.now_ms() + wait_ms_for_frames(n) - 1e-9;
      while (rt.now_ms() < until) rt.tick();
      EXPECT_EQ(rt.frame_count() - before, n) << "from frame " << start << ", " << n;
    }
}

enum class Ev { Press, Move, Release, Back, Menu, Search, Deactivate, Activate, Offline, Online };
struct Event {
  uint64_t frame;
  Ev ev;
  Point p{};
};

// What the game saw: touches as the pointer and finger state after each frame, app events
// with the frame they arrived on.
struct Probe {
  std::vector<std::string> log;
  std::string touch;  // the last touch state logged
  void attach(Runtime& rt, App& app, NetworkInfo* net) {
    rt.on_frame([this, &rt] {
      std::ostringstream s;
      s << (rt.finger_down() ? "down" : "up") << " at " << rt.pointer().x << "," << rt.pointer().y;
      if (s.str() == touch) return;
      touch = s.str();
      log.push_back("frame " + std::to_string(rt.frame_count()) + ": " + touch);
    });
    auto note = [this, &rt](const char* what) {
      log.push_back(std::string(what) + " at frame " + std::to_string(rt.frame_count()));
    };
    app.on_key([note](KeyEvent& k) {
      note(k.key == Key::Back ? "back" : k.key == Key::Menu ? "menu" : "search");
      k.prevent_default();  // keep the back key from quitting the probe
    });
    app.on_activate([note] { note("activate"); });
    app.on_deactivate([note] { note("deactivate"); });
    if (net) net->on_change([note, net] { note(net->any_active() ? "online" : "offline"); });
  }
};

std::string record(const std::vector<Event>& events, uint64_t end, Probe* live) {
  Library lib;
  fixture::build_fixture_timeline(lib);
  Runtime rt(lib);
  rt.set_root(rt.make_clip(fixture::kMain));
  HeadlessApp app;
  ScriptedNetwork net(true);
  live->attach(rt, app, &net);
  std::ostringstream out;
  ScriptRecorder rec(out);
  for (const Event& e : events) {
    while (rt.frame_count() < e.frame) {
      rt.tick();
      rec.tick(rt.frame_count());
    }
    uint64_t f = rt.frame_count();
    switch (e.ev) {
      case Ev::Press: rec.press(f, e.p), rt.press(e.p); break;
      case Ev::Move: rec.move(f, e.p), rt.move(e.p); break;
      case Ev::Release: rec.release(f, e.p), rt.release(e.p); break;
      case Ev::Back: rec.key(f, Key::Back), app.fire_key(Key::Back); break;
      case Ev::Menu: rec.key(f, Key::Menu), app.fire_key(Key::Menu); break;
      case Ev::Search: rec.key(f, Key::Search), app.fire_key(Key::Search); break;
      case Ev::Deactivate: rec.activation(f, false), app.fire_deactivate(); break;
      case Ev::Activate: rec.activation(f, true), app.fire_activate(); break;
      case Ev::Offline: rec.network(f, false), net.set_online(false); break;
      case Ev::Online: rec.network(f, true), net.set_online(true); break;
    }
  }
  while (rt.frame_count() < end) rt.tick();
  rec.finish(rt.frame_count());
  live->log.push_back("end at frame " + std::to_string(rt.frame_count()));
  return out.str();
}

std::vector<std::string> replay(const std::string& script_text) {
  Script script;
  std::string error;
  EXPECT_TRUE(parse_script(script_text, &script, &error)) << error << "\n" << script_text;
  Library lib;
  fixture::build_fixture_timeline(lib);
  Runtime rt(lib);
  rt.set_root(rt.make_clip(fixture::kMain));
  HeadlessApp app;
  ScriptedNetwork net(true);
  Probe probe;
  probe.attach(rt, app, &net);
  ScriptEnv env;
  env.rt = &rt;
  env.app = &app;
  env.set_online = [&](bool on) { net.set_online(on); };
  std::ostringstream out, err;
  ScriptResult r = run_script(script, env, out, err);
  EXPECT_EQ(r.status, 0) << err.str();
  probe.log.push_back("end at frame " + std::to_string(rt.frame_count()));
  return probe.log;
}

TEST(DesktopRecorder, ReplayPutsEveryEventOnItsFrame) {
  const Point a{130, 140}, b{515.25, 130.5}, c{0, 479.75};
  struct Case {
    const char* what;
    std::vector<Event> events;
    uint64_t end;
  } cases[] = {
      {"a drag with moves every frame",
       {{10, Ev::Press, a}, {12, Ev::Move, {140, 150}}, {13, Ev::Move, {160, 170}},
        {14, Ev::Move, b}, {30, Ev::Release, b}},
       45},
      {"a press held past a tap, released where it began",
       {{3, Ev::Press, a}, {3 + ScriptRecorder::kTapFrames + 5, Ev::Release, a}},
       60},
      {"keys, activation and the network between touches",
       {{2, Ev::Menu}, {5, Ev::Deactivate}, {40, Ev::Activate}, {42, Ev::Search},
        {50, Ev::Offline}, {52, Ev::Press, c}, {54, Ev::Move, a}, {56, Ev::Release, a},
        {70, Ev::Online}, {71, Ev::Back}},
       71},
      {"a long session with long pauses", {{900, Ev::Press, b}, {1800, Ev::Release, a}}, 5000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Probe live;
    std::string script = record(k.events, k.end, &live);
    EXPECT_EQ(replay(script), live.log) << script;
  }
}

TEST(DesktopRecorder, QuickPressAndReleaseIsWrittenAsOneTap) {
  Probe live;
  std::string script = record({{4, Ev::Press, {100.004, 59.996}},
                               {5, Ev::Move, {101, 61}},  // within the slop: still a tap
                               {7, Ev::Release, {101, 61}},
                               {9, Ev::Press, {300, 300}},
                               {11, Ev::Release, {320, 300}}},  // moved too far: not a tap
                              12, &live);
  EXPECT_EQ(script,
            "# Recorded in the window; replay with: tovermill --headless --script FILE\n"
            "wait 133\n"
            "tap 100 60\n"
            "wait 100\n"
            "press 300 300\n"
            "wait 33\n"
            "release 320 300\n");
  // The tap lands where the press did, one frame down and one up.
  auto log = replay(script);
  EXPECT_NE(std::find(log.begin(), log.end(), "frame 5: down at 100,60"), log.end())
      << ::testing::PrintToString(log);
  EXPECT_NE(std::find(log.begin(), log.end(), "frame 6: up at 100,60"), log.end());
  EXPECT_EQ(log.back(), "end at frame 12");
}

TEST(DesktopRecorder, RoundsPointsTheWayTheyAreWrittenAndKeepsThemOnTheStage) {
  struct Case {
    Point in, out;
  } cases[] = {{{1.234, 5.678}, {1.23, 5.68}},  {{-0.001, 799.999}, {0, 480}},
               {{12, 34.5}, {12, 34.5}},        {{-40, 900}, {0, 480}},
               {{1e9, -1e9}, {800, 0}},         {{NAN, INFINITY}, {0, 0}}};
  for (const auto& c : cases) {
    Point p = script_point(c.in);
    EXPECT_DOUBLE_EQ(p.x, c.out.x);
    EXPECT_DOUBLE_EQ(p.y, c.out.y);
  }
}

// ---------------------------------------------------------------------------------------------
// Network poller

TEST(DesktopNetwork, FiresOnlyWhenTheActiveSetChangesAndPollsAtMostEveryTwoSeconds) {
  using List = std::vector<NetworkInterface>;
  std::deque<std::optional<List>> readings = {
      List{{"eth0", true}},                    // at start
      List{{"eth0", true}, {"wlan0", false}},  // an idle interface appears: no change
      List{{"wlan0", true}},                   // another one carries the traffic: a change
      std::nullopt,                            // a failed reading: keep the last answer
      List{},                                  // everything gone
  };
  int reads = 0;
  OsNetwork net([&]() -> std::optional<List> {
    ++reads;
    auto r = readings.front();
    if (readings.size() > 1) readings.pop_front();
    return r;
  });
  int fired = 0;
  net.on_change([&] { ++fired; });
  EXPECT_TRUE(net.supported());
  EXPECT_TRUE(net.any_active());
  EXPECT_FALSE(net.poll(10000));  // starts the clock
  EXPECT_FALSE(net.poll(11999));
  EXPECT_EQ(reads, 1);
  EXPECT_FALSE(net.poll(12000));  // read: wlan0 appeared inactive
  EXPECT_EQ(net.interfaces().size(), 2u);
  EXPECT_FALSE(net.poll(13000));
  EXPECT_TRUE(net.poll(14000));  // eth0 -> wlan0
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(net.poll(16000));  // failed
  EXPECT_TRUE(net.any_active());
  EXPECT_TRUE(net.poll(18500));
  EXPECT_EQ(fired, 2);
  EXPECT_FALSE(net.any_active());
  EXPECT_EQ(reads, 5);
}

TEST(DesktopNetwork, ReadsTheSystemWithoutLoopbackAndKnowsWhenItCannot) {
  auto list = read_os_interfaces();
  ASSERT_TRUE(list.has_value());
  for (const auto& i : *list) EXPECT_NE(i.name, "lo");
  auto names = *list;
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(),
                             [](auto& x, auto& y) { return x.name < y.name; }));
  OsNetwork blind([] { return std::optional<std::vector<NetworkInterface>>(); });
  EXPECT_FALSE(blind.supported());
  EXPECT_FALSE(blind.any_active());
}

// ---------------------------------------------------------------------------------------------
// Link opener

struct TempDir {
  fs::path path;
  TempDir() {
    std::string t = (fs::temp_directory_path() / "tov-desktop-XXXXXX").string();
    path = mkdtemp(t.data());
  }
  ~TempDir() { fs::remove_all(path); }
};

// Waits (bounded) for every opener to end.
void reap_all(XdgLinks& links) {
  for (int i = 0; i < 500 && links.running(); ++i) {
    links.reap();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TEST(DesktopLinks, PassesTheLinkAsOneArgumentWithoutAShell) {
  TempDir dir;
  fs::path opener = dir.path / "opener";
  fs::path seen = dir.path / "seen";
  {
    std::ofstream f(opener);
    f << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << seen.string() << "'\n";
  }
  fs::permissions(opener, fs::perms::owner_all);
  std::vector<std::string> lines;
  XdgLinks links(opener.string(), [&](const std::string& l) { lines.push_back(l); });
  const std::string url = "https://example.invalid/a b?x=1&y=$(touch " +
                          (dir.path / "pwned").string() + ");z`id`";
  EXPECT_TRUE(links.open(url));
  reap_all(links);
  EXPECT_EQ(links.running(), 0u);
  std::ifstream in(seen);
  std::string count, arg;
  std::getline(in, count);
  std::getline(in, arg);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(arg, url);
  EXPECT_FALSE(fs::exists(dir.path / "pwned"));
  EXPECT_TRUE(lines.empty()) << lines[0];
}

TEST(DesktopLinks, RefusesOtherLinksAndReportsOpenersThatFail) {
  struct Case {
    const char* program;
    const char* url;
    bool opened;
    const char* report;  // a part of the one line reported, or "" for none
  } cases[] = {
      {"true", "http://example.invalid/", true, ""},
      {"true", "FILE:///tmp/x.html", true, ""},
      {"true", "javascript:alert(1)", false, "only http, https and file links"},
      {"true", "mailto:someone@example.invalid", false, "only http, https and file links"},
      {"true", "-h", false, "only http, https and file links"},
      {"false", "https://example.invalid/", true, "exited with status 1"},
      {"tov-no-such-opener", "https://example.invalid/", false, "could not start tov-no-such-opener"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.url);
    std::vector<std::string> lines;
    XdgLinks links(c.program, [&](const std::string& l) { lines.push_back(l); });
    EXPECT_EQ(links.open(c.url), c.opened);
    reap_all(links);
    if (*c.report) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find(c.report), std::string::npos) << lines[0];
      EXPECT_EQ(lines[0].find('\n'), std::string::npos);
    } else {
      EXPECT_TRUE(lines.empty()) << lines[0];
    }
  }
}

}  // namespace
}  // namespace tov
#endif  // TOV_HAVE_DESKTOP
