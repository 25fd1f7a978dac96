// SPDX-License-Identifier: MIT
// The puzzles' sounds on the scene test room: a close-up opening, every control's tick as it
// moves, an opener's lid opening, a wrong answer (the order puzzle's taps used up in the wrong
// order, a sequence's red glow) and the solve, each once, at the tap that decides it.
#include <gtest/gtest.h>

#include <algorithm>

#include "hosts/common/game_sounds.h"
#include "tests/support/scene_test_level.h"

namespace tov::scenetest {
namespace {

struct PuzzleSounds : ::testing::Test {
  SceneHost h;
  void SetUp() override {
    for (const std::string& n : game_sound_names()) h.sound.register_sound(n);
    h.new_game();
  }
  // The sounds other than the button taps, since the last call.
  std::vector<std::string> heard() {
    std::vector<std::string> out;
    for (size_t i = seen_; i < h.sound.played.size(); ++i)
      if (h.sound.played[i] != "Button") out.push_back(h.sound.played[i]);
    seen_ = h.sound.played.size();
    return out;
  }
  void press(int scene, const std::vector<int>& buttons, double ms) {
    for (int b : buttons) {
      h.tap_control(scene, b);
      h.wait(ms);
    }
  }
  size_t seen_ = 0;
};

using Sounds = std::vector<std::string>;

TEST_F(PuzzleSounds, OrderPuzzleSaysWrongWhenItsTapsAreUsedUpAndSolvedWhenRight) {
  h.ctl().set_hit(2);  // its gate
  h.open_scene(3);
  EXPECT_EQ(heard(), Sounds{"ZoomIn"});
  h.tap(SceneHost::centre(h.closeup(3)->clip("clickmc")));
  EXPECT_EQ(heard(), Sounds{"Open"});  // the opener shows the buttons
  press(3, {1, 1}, 320);
  EXPECT_EQ(heard(), (Sounds{"Tick", "Tick"})) << "nothing is judged before the last tap";
  press(3, {2}, 320);
  EXPECT_EQ(heard(), (Sounds{"Tick", "Wrong"}));
  press(3, {2}, 320);
  EXPECT_EQ(heard(), Sounds{"Tick"}) << "said once";
  h.down();
  h.tap(SceneHost::centre(h.closeup(3)->clip("clickmc")));
  heard();
  press(3, kOrder, 320);
  Sounds ticks(kOrder.size(), "Tick");
  ticks.push_back("Solved");
  EXPECT_EQ(heard(), ticks);
  h.wait(1000);
  EXPECT_EQ(heard(), Sounds{});
}

TEST_F(PuzzleSounds, SequenceSaysWrongAtEachRedGlowAndSolvedOnce) {
  h.ctl().set_hit(7);
  h.open_scene(7);
  h.tap(SceneHost::centre(h.closeup(7)->clip("clickmc")));
  heard();
  press(7, {1}, 1050);  // wrong first
  EXPECT_EQ(heard(), (Sounds{"Tick", "Wrong"}));
  press(7, {kTurns[0]}, 1050);
  EXPECT_EQ(heard(), Sounds{"Tick"});
  press(7, {kTurns[1]}, 1050);
  EXPECT_EQ(heard(), (Sounds{"Tick", "Solved"}));
  EXPECT_EQ(h.ctl().hit(8), 1);
}

}  // namespace
}  // namespace tov::scenetest
