// SPDX-License-Identifier: MIT
// The desktop host: its mixer and synthesised sounds, the session recorder (what it writes
// and that a replay puts every event on the frame it happened), the network poller, the link
// opener, and the real window under a virtual X server (tests/desktop/*.sh drive it).
#ifdef TOV_HAVE_DESKTOP
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "hosts/common/game_sounds.h"
#include "hosts/common/headless_services.h"
#include "hosts/desktop/desktop.h"
#include "hosts/desktop/input_queue.h"
#include "hosts/desktop/mixer.h"
#include "hosts/desktop/os_network.h"
#include "hosts/desktop/recorder.h"
#include "hosts/desktop/sdl_sound.h"
#include "hosts/desktop/xdg_links.h"
#include "hosts/headless/script.h"
#include "hosts/headless/script_runner.h"
#include "runtime/runtime.h"
#include "runtime/services/local_store.h"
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

TEST(DesktopMixer, ALoopRunsOnOverTheBufferEdgeUntilStoppedAndSurvivesABurstOfVoices) {
  Mixer m(8000);
  m.add("tone", {0.1f, 0.2f, 0.3f});
  m.add("blip", {0.5f});
  EXPECT_FALSE(m.loop("missing"));
  EXPECT_TRUE(m.loop("tone"));
  EXPECT_TRUE(m.play("blip"));
  EXPECT_EQ(mix(m, 7), (std::vector<float>{0.6f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f}));
  EXPECT_EQ(m.voices(), 1u);  // the blip is done, the loop runs on
  EXPECT_EQ(mix(m, 2), (std::vector<float>{0.2f, 0.3f}));
  EXPECT_TRUE(m.loop("tone"));  // a second loop replaces the first, from its start
  EXPECT_EQ(m.voices(), 1u);
  EXPECT_EQ(mix(m, 1), (std::vector<float>{0.1f}));
  m.add("long", std::vector<float>(100, 0.001f));
  for (size_t i = 0; i < Mixer::kMaxVoices + 5; ++i) m.play("long");
  EXPECT_EQ(m.voices(), Mixer::kMaxVoices);
  EXPECT_NEAR(mix(m, 1)[0], 0.2f + 0.001f * (Mixer::kMaxVoices - 1), 1e-5);  // the loop kept
  m.stop_loop();
  EXPECT_NEAR(mix(m, 1)[0], 0.001f * (Mixer::kMaxVoices - 1), 1e-5);
  m.loop("tone");
  m.stop_all();
  EXPECT_EQ(m.voices(), 0u);
  EXPECT_EQ(mix(m, 2), (std::vector<float>(2, 0.0f)));
}

TEST(DesktopMixer, WithAFadeTheLoopSwellsInAndStoppedVoicesFadeOutFromWhereTheyStand) {
  Mixer m(8000);
  m.set_fade(4);
  m.add("one", std::vector<float>(3, 1.0f));
  m.add("long", std::vector<float>(20, 0.5f));
  m.loop("one");
  EXPECT_EQ(mix(m, 6), (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));
  m.stop_loop();
  EXPECT_EQ(m.voices(), 1u);  // still fading
  EXPECT_EQ(mix(m, 6), (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(m.voices(), 0u);

  // Stopped while it swells in, it goes down from the level it reached, never up first.
  m.loop("one");
  EXPECT_EQ(mix(m, 2), (std::vector<float>{0.0f, 0.25f}));
  m.stop_loop();
  EXPECT_EQ(mix(m, 3), (std::vector<float>{0.25f, 0.0f, 0.0f}));

  // A new loop swells in while the old one fades under it (their sum stays level); stop_all
  // fades every voice, the one-shots too.
  m.add("quiet", std::vector<float>(20, 0.125f));
  m.loop("one");
  mix(m, 8);
  m.play("quiet");
  m.loop("one");
  EXPECT_EQ(m.voices(), 3u);
  EXPECT_EQ(mix(m, 4), (std::vector<float>(4, 1.125f - 0.25f)));
  EXPECT_EQ(m.voices(), 2u);
  m.stop_all();
  EXPECT_EQ(mix(m, 5), (std::vector<float>{0.75f * 1.125f, 0.5f * 1.125f, 0.25f * 1.125f, 0.0f,
                                            0.0f}));
  EXPECT_EQ(m.voices(), 0u);
}

// The room's tone at the desktop's 50 ms fade: from silence to the tone, from one room's tone to
// the next and back to silence, no sample steps further than the tone itself does.
TEST(DesktopMixer, TheRoomToneStartsAndStopsWithoutAStep) {
  const int rate = 44100;
  auto sounds = synth_game_sounds(rate);
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    const std::vector<float>& tone = sounds[room_tone_name(level)];
    const std::vector<float>& next = sounds[room_tone_name(level % 3 + 1)];
    float own_step = 0;
    for (const std::vector<float>* t : {&tone, &next})
      for (size_t i = 1; i < t->size(); ++i)
        own_step = std::max(own_step, std::fabs((*t)[i] - (*t)[i - 1]));
    Mixer m(rate);
    m.set_fade(static_cast<size_t>(rate / 20));
    m.add("tone", tone);
    m.add("next", next);
    std::vector<float> out(1, 0.0f);
    auto run = [&](size_t frames) {
      std::vector<float> part = mix(m, frames);
      out.insert(out.end(), part.begin(), part.end());
    };
    m.loop("tone");
    run(3000);
    m.loop("next");
    run(5000);
    m.stop_loop();
    run(4000);
    m.loop("tone");
    run(1000);
    m.stop_all();
    run(4000);
    float worst = 0;
    for (size_t i = 1; i < out.size(); ++i)
      worst = std::max(worst, std::fabs(out[i] - out[i - 1]));
    EXPECT_LE(worst, 1.5f * own_step + 1e-4f);
    EXPECT_EQ(out.back(), 0.0f);
    EXPECT_EQ(m.voices(), 0u);
  }
}

// The audio device is open only while something sounds: not at start, opened by the first
// sound, kept open while the room's tone loops, and closed once every voice has been quiet for
// the grace time, so SDL's audio thread does not run in a silent or muted game. SDL's dummy
// driver plays in real time; the grace time runs on the clock handed to idle().
TEST(DesktopSound, TheDeviceOpensAtTheFirstSoundAndClosesWhenAllIsQuiet) {
  const char* was = std::getenv("SDL_AUDIODRIVER");
  std::string saved = was ? was : "";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    SdlSound sound;
    ASSERT_TRUE(sound.audible());
    sound.register_sound("blip", std::vector<float>(441, 0.1f));  // 10 ms
    sound.register_sound("tone", std::vector<float>(4410, 0.01f));
    EXPECT_FALSE(sound.device_open());
    sound.play("missing");
    EXPECT_FALSE(sound.device_open());
    double now = 0;
    sound.idle(now += 10000);
    EXPECT_FALSE(sound.device_open());

    sound.play("blip");
    EXPECT_TRUE(sound.device_open());
    // Waits (bounded) for the device to play the blip out; every idle() call moves the clock
    // by less than the grace time, so the device closes only once it has been quiet that long.
    int calls_quiet = 0;
    for (int i = 0; i < 500 && sound.device_open(); ++i) {
      sound.idle(now += 100);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      ++calls_quiet;
    }
    EXPECT_FALSE(sound.device_open());
    EXPECT_GE(calls_quiet * 100.0, SdlSound::kCloseAfterMs);

    // A loop keeps it open however long nothing else plays; stopping it lets it close.
    sound.loop("tone");
    for (int i = 0; i < 20; ++i) {
      sound.idle(now += 1000);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(sound.device_open());
    sound.stop_all();
    for (int i = 0; i < 500 && sound.device_open(); ++i) {
      sound.idle(now += 100);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(sound.device_open());
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (was)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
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

// Plays the events into a live runtime the way the window does (each one arrives on its frame,
// InputQueue paces them, the recorder sees what the game gets) and returns the script written.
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
  InputQueue queue(true);
  size_t next = 0;
  while (true) {
    uint64_t f = rt.frame_count();
    for (; next < events.size() && events[next].frame <= f; ++next) {
      const Event& e = events[next];
      InputEvent in;
      switch (e.ev) {
        case Ev::Press:
          in = {InputKind::Press, e.p};
          break;
        case Ev::Move:
          in = {InputKind::Move, e.p};
          break;
        case Ev::Release:
          in = {InputKind::Release, e.p};
          break;
        case Ev::Back:
          in = {InputKind::Key, {}, Key::Back};
          break;
        case Ev::Menu:
          in = {InputKind::Key, {}, Key::Menu};
          break;
        case Ev::Search:
          in = {InputKind::Key, {}, Key::Search};
          break;
        case Ev::Deactivate:
          in = {InputKind::Deactivate};
          break;
        case Ev::Activate:
          in = {InputKind::Activate};
          break;
        case Ev::Offline:
        case Ev::Online:
          // The network service tells the game itself, between frames.
          rec.network(f, e.ev == Ev::Online);
          net.set_online(e.ev == Ev::Online);
          continue;
      }
      in.at = script_point(in.at);  // as the window does
      queue.push(in, f);
    }
    for (const InputEvent& in : queue.take(f)) {
      switch (in.kind) {
        case InputKind::Press:
          rec.press(f, in.at), rt.press(in.at);
          break;
        case InputKind::Move:
          rec.move(f, in.at), rt.move(in.at);
          break;
        case InputKind::Release:
          rec.release(f, in.at), rt.release(in.at);
          break;
        case InputKind::Key:
          rec.key(f, in.key), app.fire_key(in.key);
          break;
        case InputKind::Activate:
          rec.activation(f, true), app.fire_activate();
          break;
        case InputKind::Deactivate:
          rec.activation(f, false), app.fire_deactivate();
          break;
        default:
          break;
      }
    }
    if (f >= end && next == events.size() && queue.empty()) break;
    rt.tick();
    rec.tick(rt.frame_count());
  }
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
  const uint64_t hold = InputQueue::kTapFrames;
  struct Case {
    const char* what;
    std::vector<Event> events;
    uint64_t end;
  } cases[] = {
      {"a drag with moves every frame and several in one frame",
       {{10, Ev::Press, a},
        {12, Ev::Move, {140, 150}},
        {13, Ev::Move, {160, 170}},
        {13, Ev::Move, {170, 180}},
        {14, Ev::Move, b},
        {30, Ev::Release, b}},
       45},
      {"a press held past a tap, released where it began",
       {{3, Ev::Press, a}, {3 + hold + 5, Ev::Release, a}},
       60},
      {"a player's click: down, a jitter, up three frames later",
       {{4, Ev::Press, {100.004, 59.996}}, {5, Ev::Move, {101, 61}}, {7, Ev::Release, {101, 61}}},
       20},
      {"a burst within one frame: a click, a key, another click",
       {{10, Ev::Press, a},
        {10, Ev::Release, a},
        {10, Ev::Menu},
        {10, Ev::Press, b},
        {10, Ev::Release, b},
        {10, Ev::Deactivate}},
       12},
      {"keys, activation and the network between touches",
       {{2, Ev::Menu},
        {5, Ev::Deactivate},
        {40, Ev::Activate},
        {42, Ev::Search},
        {50, Ev::Offline},
        {52, Ev::Press, c},
        {54, Ev::Move, a},
        {56, Ev::Release, a},
        {70, Ev::Online},
        {71, Ev::Back}},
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

TEST(DesktopRecorder, QuickClicksAreWrittenAsTapsAndOthersAsTheyCame) {
  Probe live;
  std::string script = record({{4, Ev::Press, {100.004, 59.996}},
                               {5, Ev::Move, {101, 61}},  // within the slop: still a tap
                               {7, Ev::Release, {101, 61}},
                               {20, Ev::Press, {300, 300}},
                               {22, Ev::Release, {320, 300}}},  // moved too far: not a tap
                              30, &live);
  EXPECT_EQ(script,
            "# Recorded in the window; replay with: tovermill --headless --script FILE\n"
            "wait 233\n"
            "tap 100 60\n"
            "wait 433\n"
            "press 300 300\n"  // held for a tap until the release showed it was none
            "release 320 300\n"
            "wait 200\n");
}

TEST(DesktopInputQueue, HoldsAPressOnlyUntilItIsPlainWhetherItIsATap) {
  struct Case {
    const char* what;
    std::vector<std::pair<uint64_t, InputEvent>> pushed;
    uint64_t press_frame;  // when the press reaches the game
  } cases[] = {
      {"held alone until a tap is no longer possible",
       {{5, {InputKind::Press, {10, 10}}}},
       5 + InputQueue::kTapFrames + 1},
      {"let through by a move away",
       {{5, {InputKind::Press, {10, 10}}}, {7, {InputKind::Move, {30, 10}}}},
       7},
      {"let through by a key", {{5, {InputKind::Press, {10, 10}}}, {6, {InputKind::Key}}}, 6},
      {"a tap: with its release",
       {{5, {InputKind::Press, {10, 10}}}, {8, {InputKind::Release, {11, 11}}}},
       8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InputQueue q(true);
    std::vector<std::pair<uint64_t, InputEvent>> got;
    size_t next = 0;
    for (uint64_t f = 0; f < 40; ++f) {
      for (; next < c.pushed.size() && c.pushed[next].first == f; ++next)
        q.push(c.pushed[next].second, f);
      for (const InputEvent& e : q.take(f)) got.push_back({f, e});
    }
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].second.kind, InputKind::Press);
    EXPECT_EQ(got[0].first, c.press_frame);
    EXPECT_EQ(got.size(), c.pushed.size());
    if (c.pushed.back().second.kind == InputKind::Release) {
      // The tap lifts on the next frame, where it touched.
      EXPECT_EQ(got[1].first, c.press_frame + 1);
      EXPECT_DOUBLE_EQ(got[1].second.at.x, 10);
      EXPECT_DOUBLE_EQ(got[1].second.at.y, 10);
    }
  }
  // Without holding (no recording) a press goes through at once.
  InputQueue plain;
  plain.push({InputKind::Press, {1, 1}}, 3);
  EXPECT_EQ(plain.take(3).size(), 1u);
}

TEST(DesktopRecorder, RoundsPointsTheWayTheyAreWrittenAndKeepsThemOnTheStage) {
  struct Case {
    Point in, out;
  } cases[] = {{{1.234, 5.678}, {1.23, 5.68}}, {{-0.001, 799.999}, {0, 480}},
               {{12, 34.5}, {12, 34.5}},       {{-40, 900}, {0, 480}},
               {{1e9, -1e9}, {800, 0}},        {{NAN, INFINITY}, {0, 0}}};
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
  EXPECT_TRUE(
      std::is_sorted(names.begin(), names.end(), [](auto& x, auto& y) { return x.name < y.name; }));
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
  const std::string url =
      "https://example.invalid/a b?x=1&y=$(touch " + (dir.path / "pwned").string() + ");z`id`";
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
      {"tov-no-such-opener", "https://example.invalid/", false,
       "could not start tov-no-such-opener"},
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

// ---------------------------------------------------------------------------------------------
// The real window under a virtual X server

struct Image {
  int w = 0, h = 0;
  std::vector<uint32_t> px;  // 0xRRGGBB
  bool ok() const { return w > 0 && h > 0; }
  uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * w + x] & 0xffffff; }
};

Image load_png(const fs::path& file) {
  Image img;
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    img.w = cairo_image_surface_get_width(s), img.h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < img.h; ++y)
      for (int x = 0; x < img.w; ++x)
        img.px.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x]);
  }
  cairo_surface_destroy(s);
  return img;
}

int channel_diff(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift : {0, 8, 16})
    d = std::max(
        d, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
  return d;
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Bounds of the clips a session printed: "PATH frame=.. x=.. y=.. w=.. h=..".
std::map<std::string, Rect> printed_bounds(const fs::path& file) {
  std::map<std::string, Rect> out;
  std::istringstream in(read_file(file));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string path, w;
    words >> path;
    Rect r;
    int seen = 0;
    while (words >> w) {
      auto eq = w.find('=');
      if (eq == std::string::npos) continue;
      std::string k = w.substr(0, eq);
      double v = std::atof(w.c_str() + eq + 1);
      if (k == "x") r.x = v, ++seen;
      if (k == "y") r.y = v, ++seen;
      if (k == "w") r.w = v, ++seen;
      if (k == "h") r.h = v, ++seen;
    }
    if (seen == 4) out[path] = r;
  }
  return out;
}

bool have(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a session script into a fresh folder; empty when this machine cannot show a window.
fs::path run_session(const char* script, std::string* skip) {
  if (!std::getenv("DISPLAY") && !have("Xvfb"))
    *skip = "Xvfb is not installed";
  else if (!have("xdotool"))
    *skip = "xdotool is not installed";
  if (!skip->empty()) return {};
  fs::path out =
      fs::temp_directory_path() / ("tov-" + std::string(script) + "-" + std::to_string(getpid()));
  fs::remove_all(out);
  fs::create_directories(out);
  std::string cmd = "bash '" TOV_SOURCE_DIR "/tests/desktop/" + std::string(script) + ".sh' '" +
                    TOV_BINARY "' '" + out.string() + "' >'" + (out / "session.log").string() +
                    "' 2>&1";
  int rc = std::system(cmd.c_str());
  EXPECT_EQ(rc, 0) << read_file(out / "session.log") << read_file(out / "game.log");
  return out;
}

// Compares the window's screenshot with the headless rendering of the same screen on a grid of
// points inside `area`; returns how many points differ by more than a rounding step.
int differing_points(const Image& a, const Image& b, Rect area) {
  int bad = 0;
  for (int i = 1; i <= 7; ++i)
    for (int j = 1; j <= 7; ++j) {
      int x = static_cast<int>(area.x + area.w * i / 8),
          y = static_cast<int>(area.y + area.h * j / 8);
      if (channel_diff(a.at(x, y), b.at(x, y)) > 6) ++bad;
    }
  return bad;
}

TEST(DesktopWindow, ClicksToTheLevelSelectThenEscapeOpensTheExitDialogAndYesQuits) {
  std::string skip;
  fs::path out = run_session("window_session", &skip);
  if (!skip.empty()) GTEST_SKIP() << skip;
  Image select = load_png(out / "level_select.png"),
        ref_select = load_png(out / "ref_level_select.png");
  Image dialog = load_png(out / "exit_dialog.png"),
        ref_dialog = load_png(out / "ref_exit_dialog.png");
  ASSERT_TRUE(select.ok() && ref_select.ok() && dialog.ok() && ref_dialog.ok());
  ASSERT_EQ(select.w, 800);
  ASSERT_EQ(select.h, 480);
  auto at = printed_bounds(out / "positions.txt");
  for (const char* name : {"L1", "L2", "L3", "ext_level.exYes", "ext_level.exNo"})
    ASSERT_TRUE(at.count(name)) << name << " not printed";
  // The window shows the level select: each room's button as the game draws it.
  for (const char* name : {"L1", "L2", "L3"})
    EXPECT_EQ(differing_points(select, ref_select, at[name]), 0) << name;
  // Room 1 is open and rooms 2 and 3 are locked: their cards look different.
  int l1_vs_l2 = 0;
  for (int i = 1; i <= 7; ++i) {
    int y = static_cast<int>(at["L1"].y + at["L1"].h * i / 8);
    for (int j = 1; j <= 7; ++j) {
      int dx = static_cast<int>(at["L1"].w * j / 8);
      l1_vs_l2 += channel_diff(select.at(static_cast<int>(at["L1"].x) + dx, y),
                               select.at(static_cast<int>(at["L2"].x) + dx, y)) > 6;
    }
  }
  EXPECT_GT(l1_vs_l2, 10);
  // After Escape the exit dialog stands over it, and Yes ended the game with status 0.
  for (const char* name : {"ext_level.exYes", "ext_level.exNo"}) {
    EXPECT_EQ(differing_points(dialog, ref_dialog, at[name]), 0) << name;
    EXPECT_GT(differing_points(dialog, select, at[name]), 20) << name << " not shown";
  }
  EXPECT_EQ(read_file(out / "exit_status"), "0\n");
  // The buttons clicked played their sound through the audio device, which opened for the
  // first of them: its first buffer already carries the button, as loud as the synthesised one.
  std::string raw = read_file(out / "audio.raw");
  std::vector<float> audio(raw.size() / sizeof(float));
  std::memcpy(audio.data(), raw.data(), audio.size() * sizeof(float));
  ASSERT_GT(audio.size(), 44100u / 10) << "no sound device output";
  auto loud =
      std::find_if(audio.begin(), audio.end(), [](float v) { return std::fabs(v) > 0.05f; });
  ASSERT_NE(loud, audio.end()) << "nothing was heard";
  EXPECT_LT(loud - audio.begin(), 2048) << "the device was open before anything played";
  auto button = synth_game_sounds(44100).at("Button");
  float want = 0, got = 0;
  for (float v : button) want = std::max(want, std::fabs(v));
  for (float v : audio) got = std::max(got, std::fabs(v));
  EXPECT_NEAR(got, want, 0.02f);
  fs::remove_all(out);
}

TEST(DesktopWindow, RecordedSessionReplaysHeadlessToTheSameScreenAndState) {
  std::string skip;
  fs::path out = run_session("record_session", &skip);
  if (!skip.empty()) GTEST_SKIP() << skip;
  EXPECT_EQ(read_file(out / "exit_status"), "0\n");
  std::string script = read_file(out / "session.script");
  // The clicks were recorded as taps, and the closing of the window as a deactivation.
  int taps = 0;
  for (size_t p = 0; (p = script.find("\ntap ", p)) != std::string::npos; ++p) ++taps;
  EXPECT_EQ(taps, 5) << script;
  EXPECT_NE(script.find("\ndeactivate\n"), std::string::npos) << script;
  const std::string mark = "# state at the end: ";
  size_t s = script.find(mark);
  ASSERT_NE(s, std::string::npos) << script;
  std::string recorded = script.substr(s + mark.size());
  recorded = recorded.substr(0, recorded.find('\n'));
  Json state = Json::parse(recorded, nullptr, false);
  ASSERT_TRUE(state.is_object()) << recorded;
  EXPECT_EQ(state.value("GME_STARTED", false), true) << "the session did not reach a new game";
  std::string replayed = read_file(out / "replay.out");
  replayed = replayed.substr(0, replayed.find('\n'));
  EXPECT_EQ(replayed, recorded);

  Image window = load_png(out / "window_end.png"), replay = load_png(out / "replay_end.png");
  ASSERT_TRUE(window.ok() && replay.ok());
  ASSERT_EQ(window.w, replay.w);
  ASSERT_EQ(window.h, replay.h);
  size_t off = 0;
  for (int y = 0; y < window.h; ++y)
    for (int x = 0; x < window.w; ++x) off += channel_diff(window.at(x, y), replay.at(x, y)) > 6;
  EXPECT_LT(off, window.px.size() / 1000) << off << " pixels differ";
  fs::remove_all(out);
}

// The game ended from outside, by a hang-up signal (or SIGQUIT, SIGUSR2, SIGALRM, and SIGTERM
// after an ignored SIGPIPE) and by its X server going away: each time
// the live room (a new game turned to its next wall) is saved first, as a headless walk along
// the same way saves it on deactivation, and nothing but the clocks differs. A second game
// started on the folder meanwhile takes nothing from it.
TEST(DesktopWindow, EndingSignalsAndTheLossOfTheDisplaySaveTheLiveRoom) {
  if (!have("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";  // the session ends its own
  std::string skip;
  fs::path out = run_session("ending_session", &skip);
  if (!skip.empty()) GTEST_SKIP() << skip;
  Json ref = Json::parse(read_file(out / "ref.out"), nullptr, false);
  ASSERT_TRUE(ref.is_object()) << read_file(out / "ref.out");
  ASSERT_EQ(ref.value("GME_STARTED", false), true);
  struct Case {
    const char* run;
    const char* status;
    const char* said;  // on stderr
  };
  for (const Case& c :
       {Case{"hup", "0\n", ""}, Case{"quit", "0\n", ""}, Case{"usr2", "0\n", ""},
        Case{"alrm", "0\n", ""}, Case{"pipe", "0\n", ""},
        Case{"display", "1\n", "the display connection was lost"}}) {
    SCOPED_TRACE(c.run);
    const std::string log = read_file(out / (std::string(c.run) + ".log"));
    EXPECT_EQ(read_file(out / (std::string(c.run) + "_status")), c.status) << log;
    EXPECT_NE(log.find(c.said), std::string::npos) << log;
    fs::path save = out / (std::string(c.run) + "-data") / "Tovermill_Exit-01.json";
    ASSERT_TRUE(fs::exists(save)) << "nothing saved; " << log;
    Json saved = Json::parse(read_file(save), nullptr, false);
    ASSERT_TRUE(saved.is_object()) << read_file(save);
    EXPECT_EQ(saved.size(), ref.size());
    for (auto& [key, value] : ref.items()) {
      if (key == "Score" || key == "TIMECNT") continue;  // the clocks ran on in the window
      EXPECT_EQ(saved[key], value) << key;
    }
  }
  EXPECT_EQ(read_file(out / "pipe_alive"), "alive\n") << "a broken pipe ended the game";
  // The second game on the first one's folder said so, in the window too, and saved nothing.
  const std::string second = read_file(out / "second.log");
  EXPECT_NE(second.find((out / "hup-data").string() + " is in use"), std::string::npos) << second;
  EXPECT_NE(read_file(out / "second_title").find("not saving"), std::string::npos)
      << read_file(out / "second_title");
  EXPECT_EQ(read_file(out / "second_status"), "0\n");
  fs::remove_all(out);
}

// The adverts' trace lines reach a player's terminal only when asked for with --verbose.
TEST(DesktopWindow, AdvertLinesArePrintedOnlyWithVerbose) {
  std::string skip;
  fs::path out = run_session("verbose_session", &skip);
  if (!skip.empty()) GTEST_SKIP() << skip;
  const std::string quiet = read_file(out / "quiet.log"), verbose = read_file(out / "verbose.log");
  EXPECT_EQ(read_file(out / "quiet_status"), "0\n") << quiet;
  EXPECT_EQ(read_file(out / "verbose_status"), "0\n") << verbose;
  EXPECT_NE(quiet.find("screen a2"), std::string::npos) << quiet;
  EXPECT_EQ(quiet.find("interstitial"), std::string::npos) << quiet;
  EXPECT_EQ(quiet.find("banner"), std::string::npos) << quiet;
  EXPECT_NE(verbose.find("interstitial loaded"), std::string::npos) << verbose;
  fs::remove_all(out);
}

// ---------------------------------------------------------------------------------------------
// Without a display

TEST(DesktopNoDisplay, DriversThatDrawNowhereCountOnlyWhenAskedFor) {
  struct Case {
    const char* driver;
    const char* asked;
    bool real;
  };
  for (const Case& c : {Case{"x11", nullptr, true}, Case{"wayland", "", true},
                        Case{"x11", "offscreen", true}, Case{"offscreen", nullptr, false},
                        Case{"offscreen", "", false}, Case{"dummy", "x11", false},
                        Case{"dummy", "dummy", true}, Case{"offscreen", "x11,offscreen", true},
                        Case{"offscreen", "offscreenx", false}, Case{"dummy", "dum", false},
                        Case{nullptr, nullptr, false}, Case{"", "dummy", false}}) {
    EXPECT_EQ(real_video_driver(c.driver, c.asked), c.real)
        << (c.driver ? c.driver : "null") << " asked " << (c.asked ? c.asked : "null");
  }
}

// Started where no display can be reached, the game says so and ends with status 1 at once,
// before it touches its data folder: it never runs unseen holding the folder's lock.
TEST(DesktopNoDisplay, FailsWithTheMessageAndLeavesTheDataFolderAlone) {
  fs::path out = fs::temp_directory_path() / ("tov-nodisplay-" + std::to_string(getpid()));
  fs::remove_all(out);
  fs::create_directories(out / "home");
  std::string cmd = "cd '" + out.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                    "HOME='" + (out / "home").string() + "' XDG_RUNTIME_DIR='" + out.string() +
                    "' SDL_AUDIODRIVER=dummy timeout 60 '" TOV_BINARY "' --ads none --data-dir '" +
                    (out / "data").string() + "' --settings '" + (out / "settings.json").string() +
                    "' >stdout.txt 2>stderr.txt; echo $? >status.txt";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string said = read_file(out / "stderr.txt");
  EXPECT_EQ(read_file(out / "status.txt"), "1\n") << said;
  EXPECT_NE(said.find("cannot open a window: "), std::string::npos) << said;
  EXPECT_NE(said.find("tovermill --headless runs without one"), std::string::npos) << said;
  EXPECT_FALSE(fs::exists(out / "data")) << "the data folder was made and locked";

  // A game on the same folder afterwards saves as usual.
  std::ofstream(out / "save.script") << "waitfor root label a2 20000\ntap play_btn\n"
                                        "waitfor root label a3\ntap next_btns\n"
                                        "waitfor root label a4\n";
  cmd = "cd '" + out.string() + "' && HOME='" + (out / "home").string() + "' '" TOV_BINARY +
        std::string("' --headless --script save.script --ads none --data-dir '") +
        (out / "data").string() + "' >headless.txt 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << read_file(out / "headless.txt");
  EXPECT_EQ(read_file(out / "headless.txt").find("in use"), std::string::npos)
      << read_file(out / "headless.txt");
  fs::remove_all(out);
}

}  // namespace
}  // namespace tov
#endif  // TOV_HAVE_DESKTOP
