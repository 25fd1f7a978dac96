// SPDX-License-Identifier: MIT
// What each room wires differently, as a table over the rooms: the tone the shell loops while
// the room is played, and whether an item's flight to the bar holds the input lock (room 3's
// alone does). A room whose tone never plays, or whose flight takes no lock, fails here even
// though its walkthrough still passes.
#include <gtest/gtest.h>

#include <string>

#include "rooms/room.h"
#include "tests/support/level_host.h"
#include "tests/support/script_run.h"

namespace tov::leveltest {
namespace {

using script_run::read_file;
using script_run::room_script;
using script_run::split_lines;

struct Wiring {
  int room;
  const char* tone;
  bool flight_locks;
};

const Wiring kRooms[] = {{1, "RoomTone1", false}, {2, "RoomTone2", false}, {3, "RoomTone3", true}};

class RoomWiring : public ::testing::TestWithParam<Wiring> {};

TEST_P(RoomWiring, TheRoomsToneLoopsWhilePlayRunsAndStopsInTheHomeMenu) {
  const Wiring w = GetParam();
  LevelHost h;
  for (const Wiring& r : kRooms) h.sound.register_sound(r.tone);
  h.rt->root()->goto_and_stop("a5");
  h.enter(w.room);
  h.tap("Play_level");
  h.wait(500);
  EXPECT_EQ(find_room(game_rooms(), w.room)->tone, w.tone);
  EXPECT_EQ(h.sound.looping, w.tone);
  h.tap("HOME_BTN");
  h.wait(200);
  EXPECT_EQ(h.sound.looping, "") << "silent while the home menu is open";
  h.tap("HomeMc.hmeNoBtn");
  h.wait(200);
  EXPECT_EQ(h.sound.looping, w.tone) << "back when play goes on";
}

// The room's walkthrough played in process up to its first pickup; the flight that follows holds
// the input lock in the rooms that say so, and only there.
TEST_P(RoomWiring, AnItemsFlightHoldsTheInputLockOnlyWhereTheRoomSaysSo) {
  const Wiring w = GetParam();
  LevelHost h;
  h.enter(w.room);
  h.tap("Play_level");
  const std::string prefix = "StartGameMc.MainGameMc" + std::to_string(w.room) + ".";
  bool playing = false, flew = false;
  for (const std::string& line :
       split_lines(read_file(room_script(w.room, "walkthrough.script")))) {
    if (line == "tap " + prefix + "Play_level") {
      playing = true;
      continue;
    }
    if (!playing) continue;
    if (line.rfind("wait ", 0) == 0) h.wait(std::stod(line.substr(5)));
    if (line.rfind("tap " + prefix, 0) != 0) continue;
    const std::string path = line.substr(4 + prefix.size());
    h.tap(path);
    if (path.find("obj") != std::string::npos && h.level()->flying()) {
      EXPECT_EQ(h.rt->input_locked(), w.flight_locks) << "during the flight after " << path;
      flew = true;
      break;
    }
  }
  EXPECT_TRUE(flew) << "the walkthrough reached no pickup";
}

INSTANTIATE_TEST_SUITE_P(AllRooms, RoomWiring, ::testing::ValuesIn(kRooms),
                         [](const auto& info) { return "Room" + std::to_string(info.param.room); });

}  // namespace
}  // namespace tov::leveltest
