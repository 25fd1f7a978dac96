// SPDX-License-Identifier: MIT
// Leaving a room saves it, in every room: the exit dialog's Yes, the home menu's Yes and the app
// going to the background each write the live record, and a fresh process reads back exactly
// the record the room held when it was left. Each room is entered as its own walkthrough enters
// it (house adverts, so the exit dialog can open during play), one wall turn is made so the
// record differs from a fresh one, then it is left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/script_run.h"
#include "tests/support/script_variants.h"

namespace tov {
namespace {

using script_run::read_file;
using script_run::room_script;
using script_run::Scratch;
using script_run::ScriptRun;
using script_run::split_lines;

struct Leave {
  const char* name;
  // Run with the room's path in place of "@"; "state" prints the live record the moment before
  // the step that leaves (the clocks run until then).
  const char* steps;
};

const Leave kLeaves[] = {
    {"ExitDialog",
     "key menu\nwait 1300\nwaitfor overlay.interstitial.close frame 1 1 3000\n"
     "tap overlay.interstitial.close\n"
     "state\ntap root.ext_level.exYes\nexpect quit\n"},
    {"HomeMenu", "tap @.HOME_BTN\nstate\ntap @.HomeMc.hmeYesBtn\nwaitfor root label a4\n"},
    {"Background", "state\ndeactivate\n"},
};

// The house-advert run of room `room`'s walkthrough, up to and with the tap on Play.
std::string enter_room(int room) {
  const std::string play = "tap StartGameMc.MainGameMc" + std::to_string(room) + ".Play_level";
  for (const ScriptVariant& v :
       script_variants(read_file(room_script(room, "walkthrough.script")))) {
    if (v.name != "ads") continue;
    std::string s;
    for (const std::string& line : split_lines(v.text)) {
      s += line + "\n";
      if (line == play) return s;
    }
  }
  return "";
}

std::string replace_all(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

class RoomLeave : public ::testing::TestWithParam<std::tuple<int, Leave>> {};

TEST_P(RoomLeave, SavesTheLiveRecord) {
  const auto [room, leave] = GetParam();
  const std::string n = std::to_string(room);
  const std::string path = "StartGameMc.MainGameMc" + n;
  const std::string enter = enter_room(room);
  ASSERT_FALSE(enter.empty()) << "room " << room << "'s walkthrough has no advert run";
  Scratch s(room);
  const std::string script = enter + "wait 500\ntap " + path + ".RightBtn\nwait 500\n" +
                             replace_all(leave.steps, "@", path);
  ScriptRun first = s.run(script, "--ads house");
  ASSERT_EQ(first.status, 0) << first.out;
  const auto live = first.json();
  ASSERT_EQ(live.size(), 1u) << first.out;
  ASSERT_GT(live[0].size(), 0u) << "no live record";

  ScriptRun second = s.run("store Tovermill_Exit-0" + n + "\n", "--ads none");
  ASSERT_EQ(second.status, 0) << second.out;
  const auto stored = second.json();
  ASSERT_EQ(stored.size(), 1u) << second.out;
  EXPECT_EQ(stored[0], live[0]) << "the record on disk is the one the room held when left";
}

INSTANTIATE_TEST_SUITE_P(AllRooms, RoomLeave,
                         ::testing::Combine(::testing::Values(1, 2, 3),
                                            ::testing::ValuesIn(kLeaves)),
                         [](const auto& info) {
                           return "Room" + std::to_string(std::get<0>(info.param)) +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace tov
