// SPDX-License-Identifier: MIT
// Each room's walkthrough script through the real binary: the whole chain with and without
// adverts, the advert variant adding only the advert steps, and the chain split across two
// processes: saved in the middle and continued, and saved once the exit door has opened, when a
// continue goes straight to the level-complete page. One table of what each room's chain leaves.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/script_run.h"
#include "tests/support/script_variants.h"

namespace tov {
namespace {

using script_run::ScriptRun;
using script_run::Split;
using script_run::split_lines;

struct Chain {
  int room;
  // The state line before the level-complete page: which of the first `flags` flags are set,
  // which of the `items` items were taken, and `hotspots` all complete.
  int flags;
  std::set<int> unset_flags;
  int items;
  std::set<int> untaken_items;
  int hotspots;
  size_t record_keys;  // 0: not counted
  // The advert variant: how many steps it adds, and the clip they touch.
  int advert_steps;
  std::string advert_clip;
  size_t least_lines;
  // Saved at the mid-chain mark: a flag set, a flag not yet set, the bar, the frame shown.
  int mid_set, mid_unset;
  std::vector<int> mid_bar;
  int mid_frame;
  // Saved as the exit door opens: its line, and the flag it sets.
  std::string door_line;
  int door_flag;
};

const Chain kChains[] = {
    {1, 50, {41, 42, 43, 44, 45, 46, 47, 48, 49, 50}, 23, {}, 33, 0,
     4, "overlay.interstitial", 300,
     18, 5, {8}, 3,
     "m13_2.door label a3", 15},
    {2, 50, {4, 17, 35, 43, 49, 50}, 22, {22}, 33, 0,
     6, "overlay.", 400,
     24, 34, {13}, 3,
     "m33_2.door label a3", 48},
    {3, 43, {}, 22, {}, 24, 21,
     6, "overlay.", 300,
     27, 28, {15}, 2,
     "m14_2.door label a3", 42},
};

class Walkthrough : public ::testing::TestWithParam<Chain> {
 protected:
  const Chain& c = GetParam();
  std::string level = "StartGameMc.MainGameMc" + std::to_string(GetParam().room);

  std::string script() const {
    return script_run::read_file(script_run::room_script(c.room, "walkthrough.script"));
  }

  void expect_chain_done(const Json& state) const {
    ASSERT_TRUE(state.is_object()) << state.dump();
    for (int f = 1; f <= c.flags; ++f)
      EXPECT_EQ(state["HIT_ID_ARR"][f], c.unset_flags.count(f) ? 0 : 1) << "flag " << f;
    for (int k = 1; k <= c.items; ++k)
      EXPECT_EQ(state["OBJECTTAKE_ARR"][k][1], c.untaken_items.count(k) ? 0 : 1) << "item " << k;
    for (int n = 1; n <= c.hotspots; ++n)
      EXPECT_EQ(state["COMPLETE_ARR"][n], 1) << "hotspot " << n;
    EXPECT_EQ(state["GME_ARRAY"], Json::array());
    if (c.record_keys) {
      EXPECT_EQ(state.size(), c.record_keys) << "the room's record";
    }
  }

  Split split_after(const std::string& cut) const {
    Split s = script_run::split_walkthrough(c.room, cut);
    EXPECT_FALSE(s.first.empty()) << "no line " << cut << " after the start of play";
    return s;
  }
};

std::string join_args(const std::vector<std::string>& args) {
  std::string s;
  for (const std::string& a : args) s += " " + a;
  return s;
}

TEST_P(Walkthrough, PlaysTheWholeChainWithAndWithoutAdverts) {
  const auto variants = script_variants(script());
  ASSERT_EQ(variants.size(), 2u) << "the script as it stands and its advert variant";
  for (const ScriptVariant& v : variants) {
    SCOPED_TRACE(join_args(v.args));
    script_run::Scratch s(c.room);
    ScriptRun r = s.run(v.text, join_args(v.args));
    ASSERT_EQ(r.status, 0) << r.out;
    std::vector<Json> json = r.json();
    ASSERT_EQ(json.size(), 2u) << r.out;
    expect_chain_done(json[0]);
    EXPECT_EQ(json[1], Json::object()) << "the store is cleared on the level-complete page";
  }
}

// The same walkthrough by keys alone (rooms/roomN/keys.script, made by tools/key_scripts.py):
// no finger event anywhere, and the chain done to the level-complete page all the same.
TEST_P(Walkthrough, PlaysTheWholeChainByKeysAlone) {
  const std::string keys =
      script_run::read_file(script_run::room_script(c.room, "keys.script"));
  ASSERT_FALSE(keys.empty());
  size_t tabs = 0, enters = 0;
  for (const std::string& line : script_run::split_lines(keys)) {
    for (const char* finger : {"tap ", "drag ", "press ", "move ", "release "})
      EXPECT_NE(line.rfind(finger, 0), 0u) << "a finger event: " << line;
    tabs += line.rfind("key tab", 0) == 0 || line.rfind("key shift+tab", 0) == 0;
    enters += line == "key enter";
  }
  EXPECT_GT(tabs, 0u);
  EXPECT_GT(enters, 0u);
  for (const char* k : {"key left", "key right", "key down"})
    EXPECT_NE(keys.find(std::string("\n") + k + "\n"), std::string::npos) << k;
  // As many steps by keys as by taps: every walkthrough step is in the key script.
  EXPECT_EQ(keys.find("expect " + level + " label FinalPage") != std::string::npos,
            script().find("expect " + level + " label FinalPage") != std::string::npos);
  script_run::Scratch s(c.room);
  ScriptRun r = s.run(keys, "--ads none");
  ASSERT_EQ(r.status, 0) << r.out;
  std::vector<Json> json = r.json();
  ASSERT_EQ(json.size(), 2u) << r.out;
  expect_chain_done(json[0]);
  EXPECT_EQ(json[1], Json::object()) << "the store is cleared on the level-complete page";
}

// One chain for both runs: the advert variant differs only by the advert steps.
TEST_P(Walkthrough, TheAdvertVariantAddsOnlyTheAdvertSteps) {
  const auto v = script_variants(script());
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].args, (std::vector<std::string>{"--ads", "none"}));
  EXPECT_EQ(v[1].args, (std::vector<std::string>{"--ads", "house"}));
  const auto plain = split_lines(v[0].text), ads = split_lines(v[1].text);
  ASSERT_EQ(plain.size(), ads.size());
  int steps = 0;
  for (size_t i = 0; i < plain.size(); ++i) {
    if (plain[i] == ads[i]) continue;
    ++steps;
    EXPECT_EQ(plain[i], "#ads " + ads[i]);
    EXPECT_TRUE(ads[i].find(c.advert_clip) != std::string::npos || ads[i].rfind("wait ", 0) == 0)
        << ads[i];
  }
  EXPECT_EQ(steps, c.advert_steps) << "the loader's interstitial, any unlock's video, the break's";
  EXPECT_GT(plain.size(), c.least_lines);
}

// Played to the mark and sent to the background (which saves); a fresh start continues the
// saved game on the wall it was left on and plays the rest.
TEST_P(Walkthrough, SavedInTheMiddleOfTheChainAFreshStartFinishesIt) {
  script_run::Scratch s(c.room);
  const Split parts = split_after("# -- saved here by the mid-chain continue test --");
  ScriptRun first = s.run(parts.first, "--ads none");
  ASSERT_EQ(first.status, 0) << first.out;
  const auto saved = first.json();
  ASSERT_EQ(saved.size(), 1u) << first.out;
  EXPECT_EQ(saved[0]["HIT_ID_ARR"][c.mid_set], 1);
  EXPECT_EQ(saved[0]["HIT_ID_ARR"][c.mid_unset], 0);
  EXPECT_EQ(saved[0]["GME_ARRAY"], Json(c.mid_bar));
  EXPECT_EQ(saved[0]["GME_FRAME"], c.mid_frame);

  const std::string wall = "a" + std::to_string(c.mid_frame - 1);
  ScriptRun second =
      s.run(parts.start + "expect " + level + " label " + wall + "\n" + parts.rest, "--ads none");
  ASSERT_EQ(second.status, 0) << second.out;
  const auto json = second.json();
  ASSERT_EQ(json.size(), 2u) << second.out;
  expect_chain_done(json[0]);
  EXPECT_EQ(json[1], Json::object());
}

// Sent to the background as the break begins (which holds it there): the record keeps the open
// door, and the room's wall shown again skips the door to its end and shows the level-complete
// page at once, without a break.
TEST_P(Walkthrough, SavedAfterTheDoorOpenedAContinueGoesStraightToTheLevelCompletePage) {
  script_run::Scratch s(c.room);
  const Split parts = split_after(c.door_line);
  ScriptRun first = s.run(parts.first, "--ads none");
  ASSERT_EQ(first.status, 0) << first.out;
  const auto saved = first.json();
  ASSERT_EQ(saved.size(), 1u) << first.out;
  ASSERT_EQ(saved[0]["HIT_ID_ARR"][c.door_flag], 1);

  ScriptRun second = s.run(parts.start + "expect " + level + " label FinalPage\n" +
                               "expect nMc label a1\n" + "store Tovermill_Exit-0" +
                               std::to_string(c.room) + "\n",
                           "--ads none");
  ASSERT_EQ(second.status, 0) << second.out;
  const auto json = second.json();
  ASSERT_EQ(json.size(), 1u) << second.out;
  EXPECT_EQ(json[0], Json::object());
}

INSTANTIATE_TEST_SUITE_P(Rooms, Walkthrough, ::testing::ValuesIn(kChains),
                         [](const ::testing::TestParamInfo<Chain>& i) {
                           return "Room" + std::to_string(i.param.room);
                         });

}  // namespace
}  // namespace tov
