// SPDX-License-Identifier: MIT
// Room 1's walkthrough played headless with its sounds recorded: every pickup, accepted and
// returned drop, solved puzzle and the exit door makes its own sound at the command that does
// it; the room's tone loops while play runs and stops whenever play stops; a muted game plays
// nothing at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "hosts/common/app_setup.h"
#include "hosts/common/game_sounds.h"
#include "hosts/common/headless_services.h"
#include "hosts/headless/script.h"
#include "hosts/headless/script_runner.h"
#include "engine/LevelBase.h"
#include "shell/MainClass.h"

namespace tov {
namespace {

namespace fs = std::filesystem;

const std::string kLevel = "StartGameMc.MainGameMc1";

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Script walkthrough() {
  Script s;
  std::string error;
  EXPECT_TRUE(parse_script(
      read_file(fs::path(TOV_SOURCE_DIR) / "rooms/room1/walkthrough.script"), &s, &error))
      << error;
  return s;
}

// Line `n` (from 1) of the walkthrough's text: the source of one of its commands.
std::string walkthrough_line(size_t n) {
  static const std::string text =
      read_file(fs::path(TOV_SOURCE_DIR) / "rooms/room1/walkthrough.script");
  std::istringstream in(text);
  std::string line;
  for (size_t i = 0; i < n && std::getline(in, line); ++i) {
  }
  return line;
}

// The game without adverts, its sounds recorded, in a fresh folder of its own.
struct SoundRun {
  explicit SoundRun(bool muted, AdMode ads = AdMode::None) {
    static int serial = 0;
    dir = fs::temp_directory_path() /
          ("tov-sounds-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    settings = dir / "settings.json";
    if (muted) std::ofstream(settings) << "{\"mute\": true}\n";
    for (const std::string& name : game_sound_names()) sound.register_sound(name);
    Options o;
    o.headless = true;
    o.ads = ads;
    o.data_dir = (dir / "data").string();
    o.settings = settings.string();
    session = std::make_unique<GameSession>(o, PlatformServices{&sound, &net, &links, &app},
                                            [this](const std::string& l) { reports.push_back(l); });
    session->runtime().set_trace_sink([](const std::string&) {});
    env.rt = &session->runtime();
    env.app = &app;
    env.stores = &session->stores();
    env.set_online = [this](bool on) { net.set_online(on); };
  }
  ~SoundRun() {
    session.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Runs one command, given as a script line.
  bool run(const std::string& line) {
    Script one;
    std::string error;
    EXPECT_TRUE(parse_script(line, &one, &error)) << error;
    std::ostringstream out, err;
    bool ok = run_script(one, env, out, err).status == 0;
    EXPECT_TRUE(ok) << err.str();
    return ok;
  }

  MainClass& shell() { return dynamic_cast<MainClass&>(session->game()); }
  LevelBase* level() { return shell().live_level(); }
  // Every 0/1 entry of the take and hit tables, flattened.
  std::vector<int> flags(const char* which) {
    std::vector<int> out;
    LevelBase* l = level();
    if (!l) return out;
    const Json& t = std::string(which) == "take" ? l->OBJECTTAKE_ARR : l->HIT_ID_ARR;
    std::function<void(const Json&)> walk = [&](const Json& j) {
      if (j.is_array())
        for (const Json& e : j) walk(e);
      else if (j.is_number())
        out.push_back(j.get<int>());
    };
    walk(t);
    return out;
  }
  std::vector<std::string> played_since(size_t from) const {
    return {sound.played.begin() + static_cast<long>(std::min(from, sound.played.size())),
            sound.played.end()};
  }

  fs::path dir, settings;
  RecordingSound sound;
  ScriptedNetwork net{true};
  RecordingLinks links;
  HeadlessApp app;
  std::vector<std::string> reports;
  std::unique_ptr<GameSession> session;
  ScriptEnv env;
};

int newly_set(const std::vector<int>& before, const std::vector<int>& after) {
  int n = 0;
  for (size_t i = 0; i < after.size(); ++i)
    if (after[i] == 1 && (i >= before.size() || before[i] == 0)) ++n;
  return n;
}

int count(const std::vector<std::string>& v, const std::string& name) {
  return static_cast<int>(std::count(v.begin(), v.end(), name));
}

// A puzzle control's scene: "...m22.m22_1.c3" gives 22; anything else 0.
int control_scene(const ScriptCommand& c) {
  static const std::regex re(R"(\.m(\d+)_1\.c\d+$)");
  std::smatch m;
  if (c.op != ScriptOp::TapPath || !std::regex_search(c.path, m, re)) return 0;
  return std::stoi(m[1]);
}

TEST(Level1Sounds, EveryActionOfTheWalkthroughMakesItsSoundAndNothingPlaysWhilePaused) {
  SoundRun r(false);
  const Script script = walkthrough();
  ASSERT_GT(script.commands.size(), 100u);
  int pickups = 0, accepted = 0, returned = 0, doors = 0;
  bool paused_checked = false, returned_checked = false, played = false;
  std::map<int, size_t> last_control_tap;  // scene -> command index of its last control tap
  std::map<int, size_t> solved_at;         // scene -> command index that played "Solved"
  int current_scene = 0;

  for (size_t i = 0; i < script.commands.size(); ++i) {
    const ScriptCommand c = script.commands[i];
    SCOPED_TRACE("line " + std::to_string(c.line) + ": " + c.word + " " + c.path);
    const auto take0 = r.flags("take"), hit0 = r.flags("hit");
    const bool door0 = r.shell().LevelCompletbg;
    const size_t from = r.sound.played.size();
    const bool locked = r.env.rt->input_locked();
    ASSERT_TRUE(r.run(walkthrough_line(c.line)));
    const auto heard = r.played_since(from);
    const auto take1 = r.flags("take"), hit1 = r.flags("hit");

    // Every tap of the walkthrough that reaches the game does something, and is heard.
    if ((c.op == ScriptOp::TapPath || c.op == ScriptOp::TapPoint) && !locked) {
      EXPECT_FALSE(heard.empty()) << "a silent tap";
    }
    // Pickups: one sound per piece taken, at the tap that takes it.
    const int took = newly_set(take0, take1);
    EXPECT_EQ(count(heard, "Pickup"), took);
    pickups += took;
    // Drops: a drag that sets a flag was accepted, any other came back.
    if (c.op == ScriptOp::DragPath || c.op == ScriptOp::DragPoint) {
      const bool hit_something = newly_set(hit0, hit1) > 0;
      EXPECT_EQ(count(heard, "DropAccepted"), hit_something ? 1 : 0);
      EXPECT_EQ(count(heard, "DropReturned"), hit_something ? 0 : 1);
      (hit_something ? accepted : returned) += 1;
    } else {
      EXPECT_EQ(count(heard, "DropAccepted"), 0);
      EXPECT_EQ(count(heard, "DropReturned"), 0);
    }
    // Puzzles: "Solved" sounds at a control tap, and only there.
    if (int scene = control_scene(c)) {
      current_scene = scene;
      last_control_tap[scene] = i;
    }
    if (count(heard, "Solved")) {
      EXPECT_EQ(count(heard, "Solved"), 1);
      EXPECT_NE(control_scene(c), 0) << "solved without a control tap";
      EXPECT_FALSE(solved_at.count(current_scene)) << "scene " << current_scene << " twice";
      solved_at[current_scene] = i;
    }
    // The exit door: its sound as it starts to open.
    if (!door0 && r.shell().LevelCompletbg) {
      EXPECT_EQ(count(heard, "Door"), 1);
    }
    doors += count(heard, "Door");
    // The room's tone: on whenever play runs, off otherwise.
    const bool in_play = r.shell().GAME_STARTED && !r.shell().LevelCompletbg;
    EXPECT_EQ(r.sound.looping, in_play ? "RoomTone1" : "");
    played = played || !r.sound.looping.empty();

    // Once the first item is in the bar and has landed: a drop onto bare wall comes back.
    if (!returned_checked && c.op == ScriptOp::Wait && pickups == 1) {
      returned_checked = true;
      const size_t f = r.sound.played.size();
      ClipPtr slot = r.env.rt->root()->clip("StartGameMc")->clip("MainGameMc1")->clip("PAN_MC");
      slot = slot ? slot->clip("CONT_MC") : nullptr;
      slot = slot ? slot->clip("md23") : nullptr;
      ASSERT_TRUE(slot);
      const Rect b = slot->stage_bounds();
      ASSERT_TRUE(r.run("drag " + std::to_string(b.x + b.w / 2) + " " +
                        std::to_string(b.y + b.h / 2) + " 200 300"));
      EXPECT_EQ(r.played_since(f), std::vector<std::string>{"DropReturned"});
      ASSERT_TRUE(r.run("expect " + kLevel + ".PAN_MC.CONT_MC.md23 visible"));
      returned += 1;
    }
    // Half-way, with a room view showing: the home menu, a deactivation and the offline pause
    // each silence the room, and nothing plays while they last.
    if (!paused_checked && pickups == 6 && c.op == ScriptOp::TapPath &&
        c.path == kLevel + ".DownBtn") {
      paused_checked = true;
      EXPECT_EQ(r.sound.looping, "RoomTone1");
      ASSERT_TRUE(r.run("tap " + kLevel + ".HOME_BTN"));
      ASSERT_TRUE(r.run("wait 100"));
      EXPECT_EQ(r.sound.looping, "");
      size_t f = r.sound.played.size();
      ASSERT_TRUE(r.run("wait 3000"));
      EXPECT_TRUE(r.played_since(f).empty());
      ASSERT_TRUE(r.run("tap " + kLevel + ".HomeMc.hmeNoBtn"));
      ASSERT_TRUE(r.run("wait 100"));
      EXPECT_EQ(r.sound.looping, "RoomTone1");

      ASSERT_TRUE(r.run("deactivate"));
      EXPECT_EQ(r.sound.looping, "");
      f = r.sound.played.size();
      ASSERT_TRUE(r.run("wait 3000"));
      EXPECT_TRUE(r.played_since(f).empty());
      EXPECT_EQ(r.sound.looping, "");
      ASSERT_TRUE(r.run("activate"));
      ASSERT_TRUE(r.run("wait 100"));
      EXPECT_EQ(r.sound.looping, "RoomTone1");

      ASSERT_TRUE(r.run("network offline"));
      f = r.sound.played.size();
      ASSERT_TRUE(r.run("wait 3000"));
      EXPECT_TRUE(r.played_since(f).empty());
      EXPECT_EQ(r.sound.looping, "");
      ASSERT_TRUE(r.run("network online"));
      ASSERT_TRUE(r.run("wait 100"));
      EXPECT_EQ(r.sound.looping, "RoomTone1");
    }
  }
  ASSERT_TRUE(r.run("expect " + kLevel + " label FinalPage"));
  EXPECT_TRUE(paused_checked);
  EXPECT_TRUE(returned_checked);
  EXPECT_TRUE(played) << "the room's tone never played";
  EXPECT_EQ(r.sound.looping, "") << "the tone plays on past the level's end";
  EXPECT_EQ(r.sound.loops_started.front(), "RoomTone1");
  EXPECT_GT(pickups, 15);
  EXPECT_GT(accepted, 10);
  EXPECT_EQ(returned, 1);
  EXPECT_EQ(doors, 1);
  // Every puzzle the walkthrough worked was solved once, at its last control tap.
  EXPECT_GE(last_control_tap.size(), 3u);
  for (const auto& [scene, at] : last_control_tap) {
    ASSERT_TRUE(solved_at.count(scene)) << "scene " << scene << " was never heard solved";
    EXPECT_EQ(solved_at[scene], at) << "scene " << scene;
  }
  EXPECT_EQ(solved_at.size(), last_control_tap.size());
}

TEST(Level1Sounds, AMutedGamePlaysNothingAndTheSpeakerSwitchIsRemembered) {
  SoundRun r(true);
  const Script script = walkthrough();
  size_t i = 0;
  // Through the shell and into the room, up to the third pickup.
  int pickups = 0;
  for (; i < script.commands.size() && pickups < 3; ++i) {
    const auto take0 = r.flags("take");
    ASSERT_TRUE(r.run(walkthrough_line(script.commands[i].line)));
    pickups += newly_set(take0, r.flags("take"));
  }
  ASSERT_EQ(pickups, 3);
  EXPECT_TRUE(r.sound.played.empty());
  EXPECT_TRUE(r.sound.loops_started.empty());
  // Home, then the level select's speaker switch: shown muted, one tap brings the sound back
  // (its own tap heard), and the file keeps it.
  ASSERT_TRUE(r.run("tap " + kLevel + ".HOME_BTN"));
  ASSERT_TRUE(r.run("tap " + kLevel + ".HomeMc.hmeYesBtn"));
  ASSERT_TRUE(r.run("waitfor root label a4"));
  ASSERT_TRUE(r.run("wait 100"));
  ASSERT_TRUE(r.run("expect root.soundBtn frame 2"));
  EXPECT_TRUE(r.sound.played.empty());
  ASSERT_TRUE(r.run("tap root.soundBtn"));
  ASSERT_TRUE(r.run("expect root.soundBtn frame 1"));
  EXPECT_EQ(r.sound.played, std::vector<std::string>{"Button"});
  EXPECT_NE(read_file(r.settings).find("\"mute\": false"), std::string::npos)
      << read_file(r.settings);
  // The level with sound: its tone plays as the room shows.
  ASSERT_TRUE(r.run("tap root.L1"));
  ASSERT_TRUE(r.run("waitfor " + kLevel + " label PLAYPAGE"));
  ASSERT_TRUE(r.run("wait 2000"));
  ASSERT_TRUE(r.run("tap " + kLevel + ".LOADBTN"));
  ASSERT_TRUE(r.run("wait 1000"));
  EXPECT_EQ(r.sound.looping, "RoomTone1");
  // Muted from the host's side (the desktop's M key): the tone stops at once.
  r.session->sound().set_muted(true);
  EXPECT_EQ(r.sound.looping, "");
  EXPECT_NE(read_file(r.settings).find("\"mute\": true"), std::string::npos);
  const size_t f = r.sound.played.size();
  ASSERT_TRUE(r.run("tap " + kLevel + ".HOME_BTN"));  // a button tap, unheard
  ASSERT_TRUE(r.run("tap " + kLevel + ".HomeMc.hmeNoBtn"));
  ASSERT_TRUE(r.run("wait 1000"));
  EXPECT_EQ(r.sound.played.size(), f);
  EXPECT_EQ(r.sound.looping, "");
  r.session->sound().set_muted(false);
  EXPECT_EQ(r.sound.looping, "RoomTone1");  // back where play runs
  EXPECT_TRUE(r.reports.empty()) << r.reports.front();
}

TEST(Level1Sounds, TheExitDialogSilencesTheRoomAndNoBringsItsToneBack) {
  SoundRun r(false, AdMode::House);
  for (const char* line :
       {"waitfor root label a2 5000", "waitfor overlay.interstitial.close frame 1 1 3000",
        "tap overlay.interstitial.close", "tap play_btn", "tap next_btns", "tap L1",
        "waitfor Loadpan_mc label a1 3000", "tap StartGameMc.MainGameMc1.Play_level", "wait 1000"})
    ASSERT_TRUE(r.run(line));
  EXPECT_EQ(r.sound.looping, "RoomTone1");
  // The key asks for an interstitial first; the dialog follows it.
  ASSERT_TRUE(r.run("key back"));
  ASSERT_TRUE(r.run("wait 1300"));
  ASSERT_TRUE(r.run("waitfor overlay.interstitial.close frame 1 1 3000"));
  ASSERT_TRUE(r.run("tap overlay.interstitial.close"));
  ASSERT_TRUE(r.run("wait 100"));
  ASSERT_TRUE(r.shell().isBackground);
  EXPECT_EQ(r.sound.looping, "");
  const size_t f = r.sound.played.size();
  ASSERT_TRUE(r.run("wait 3000"));
  EXPECT_EQ(r.sound.played.size(), f);
  EXPECT_EQ(r.sound.looping, "");
  ASSERT_TRUE(r.run("tap ext_level.exNo"));
  EXPECT_EQ(r.played_since(f), std::vector<std::string>{"Button"});  // No is heard too
  ASSERT_TRUE(r.run("wait 100"));
  EXPECT_EQ(r.sound.looping, "RoomTone1");
}

}  // namespace
}  // namespace tov
