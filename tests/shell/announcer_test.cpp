// SPDX-License-Identifier: MIT
// What a screen reader hears along each room's walkthrough: every screen, each wall, each
// close-up by its title, the window, each pickup by the item's name, each solve, the unlock
// prompt and the level-complete page with its score, in the game's words; and while an advert
// covers the game, the advert and not the dialog under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "hosts/headless/script.h"
#include "rooms/room.h"
#include "tests/support/headless_game.h"
#include "tests/support/script_run.h"

namespace tov {
namespace {

struct Heard {
  std::vector<std::string> said;
  bool has(const std::string& s) const { return std::find(said.begin(), said.end(), s) != said.end(); }
  bool starts(const std::string& s) const {
    return std::any_of(said.begin(), said.end(), [&](const std::string& t) { return t.rfind(s, 0) == 0; });
  }
  size_t count_starting(const std::string& s) const {
    return std::count_if(said.begin(), said.end(), [&](const std::string& t) { return t.rfind(s, 0) == 0; });
  }
  std::string all() const {
    std::string out;
    for (const std::string& s : said) out += "  " + s + "\n";
    return out;
  }
};

// Runs `script` (a room's walkthrough) on a fresh game and returns what was announced.
Heard walk(int level, const std::string& script, AdMode ads) {
  HeadlessGame g("announce-" + std::to_string(level), ads);
  Heard heard;
  g.game().set_announce([&heard](const std::string& s) { heard.said.push_back(s); });
  Script s;
  std::string error;
  EXPECT_TRUE(parse_script(script, &s, &error)) << error;
  std::ostringstream out, err;
  EXPECT_EQ(run_script(s, g.env, out, err).status, 0) << err.str();
  return heard;
}

TEST(Announcer, TellsEveryStepOfEachRoomsWalkthroughInTheGamesWords) {
  for (const Room& room : game_rooms()) {
    const int level = room.number;
    SCOPED_TRACE("room " + std::to_string(level));
    const Heard h = walk(level, script_run::read_file(script_run::room_script(level, "walkthrough.script")),
                         AdMode::None);
    SCOPED_TRACE(h.all());
    EXPECT_TRUE(h.has("Choose a room"));
    EXPECT_TRUE(h.starts("Room start page. Room " + std::to_string(level) + " of"));
    const int walls = static_cast<int>(room.data().views.size());
    for (int v = 1; v <= walls; ++v) EXPECT_TRUE(h.has("Wall " + std::to_string(v) + " of " + std::to_string(walls)));
    // Close-ups by their titles, never by a number.
    const RoomArt art = room.art();
    EXPECT_GT(h.count_starting("Close-up: "), 3u);
    for (const std::string& s : h.said)
      if (s.rfind("Close-up: ", 0) == 0) {
        bool known = false;
        for (int n = 1; n <= room.data().hotspots + 40 && !known; ++n) known = s == "Close-up: " + art.hotspot_name(n);
        EXPECT_TRUE(known) << s;
      }
    // Each pickup once, by the item's name (the walkthrough takes nearly all of the room's).
    int picked = 0;
    for (int k = 1; k <= room.art_plan.items; ++k) {
      const size_t n = std::count(h.said.begin(), h.said.end(), "Picked up " + art.item_name(k));
      EXPECT_LE(n, 1u) << art.item_name(k);
      picked += static_cast<int>(n);
    }
    EXPECT_EQ(static_cast<int>(h.count_starting("Picked up ")), picked) << "an item by another name";
    EXPECT_GE(picked, room.art_plan.items * 3 / 4);
    EXPECT_GE(h.count_starting("Solved"), 2u);
    EXPECT_TRUE(h.starts("Inspecting ")) << "the window";
    EXPECT_TRUE(h.starts("Level complete. " + room.title));
    EXPECT_TRUE(std::any_of(h.said.begin(), h.said.end(), [](const std::string& s) {
      return s.rfind("Level complete.", 0) == 0 && s.find("Your score. ") != std::string::npos &&
             std::isdigit(static_cast<unsigned char>(s.back()));
    })) << "the score";
  }
}

TEST(Announcer, AnAdvertIsToldInsteadOfWhatItCovers) {
  // Room 2's way in with house adverts: the unlock prompt, then the rewarded video over it.
  const std::vector<std::string> lines = script_run::split_lines(
      script_run::read_file(script_run::room_script(2, "walkthrough.script")));
  std::string script;
  for (const std::string& line : lines) {
    if (line.rfind("waitfor root label a5", 0) == 0) break;
    script += (line.rfind("#ads ", 0) == 0 ? line.substr(5) : line) + "\n";
  }
  const Heard h = walk(2, script, AdMode::House);
  SCOPED_TRACE(h.all());
  EXPECT_TRUE(h.starts("Advertisement."));
  // The unlock prompt in its own words; and after the advert, what it covered again.
  // The last advert: the video the prompt's yes plays.
  const auto last = std::find_if(h.said.rbegin(), h.said.rend(), [](const std::string& s) {
    return s.rfind("Advertisement.", 0) == 0;
  });
  ASSERT_NE(last, h.said.rend());
  const auto ad = last.base() - 1;
  EXPECT_TRUE(std::any_of(h.said.begin(), ad, [](const std::string& s) {
    return s.rfind("Open this room?", 0) == 0;
  })) << "the unlock prompt";
  // Nothing under the advert is told while it shows; no countdown either.
  for (auto it = ad; it != h.said.end() && it + 1 != h.said.end(); ++it) {
    const std::string& next = *(it + 1);
    if (next.rfind("Advertisement.", 0) == 0 || next == "The advertisement can be closed now") continue;
    EXPECT_TRUE(next.find("Open this room?") == std::string::npos) << next;
    break;
  }
  EXPECT_LE(h.count_starting("Advertisement."), 3u);
}

}  // namespace
}  // namespace tov

namespace tov {
namespace {

TEST(Announcer, DialogsAndPopUpsAreToldInTheirOwnWords) {
  const std::string script = R"(waitfor root label a2 10000
tap root.play_btn
waitfor root label a3
tap root.next_btns
waitfor root label a4
key back
wait 500
tap root.ext_level.exNo
wait 500
tap root.L1
waitfor root label a5
wait 100
waitfor Loadpan_mc frame 1 1 5000
waitfor StartGameMc.MainGameMc1 label PLAYPAGE
tap StartGameMc.MainGameMc1.Play_level
expect StartGameMc.MainGameMc1 label a1
tap StartGameMc.MainGameMc1.HOME_BTN
wait 500
tap StartGameMc.MainGameMc1.HomeMc.hmeNoBtn
wait 500
network offline
wait 6000
)";
  const Heard h = walk(1, script, AdMode::None);
  SCOPED_TRACE(h.all());
  EXPECT_TRUE(h.starts("Quit the game? Your rooms are saved. Yes. No")) << "the exit dialog";
  EXPECT_TRUE(h.starts("Leave this room?")) << "the home menu";
  EXPECT_TRUE(h.starts("This room needs a network connection.")) << "the offline pop-up";
  // Closed, a dialog gives the word back to what it covered.
  const auto quit = std::find_if(h.said.begin(), h.said.end(), [](const std::string& s) {
    return s.rfind("Quit the game?", 0) == 0;
  });
  ASSERT_NE(quit, h.said.end());
  EXPECT_NE(std::find(quit + 1, h.said.end(), "Choose a room"), h.said.end());
}

}  // namespace
}  // namespace tov
