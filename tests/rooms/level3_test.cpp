// SPDX-License-Identifier: MIT
// Room 3 played: its tables against the scene rows, every clue read back from the screen opening
// its own lock (and only once its gate is set), the seed cabinet's two visits, the glow panel,
// the fan, the colour board, the catalogue lock that uses up the catalogue, the bar pictures of
// the flower press and the catalogue, and the door key on the seed box's wall look. Its
// walkthrough runs in walkthrough_test.cpp.
#include "rooms/room3/Level3.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "rooms/room3/answers.h"
#include "tests/support/drawn.h"
#include "tests/support/level_host.h"

namespace tov {
namespace {

using leveltest::LevelHost;

int view_of(int n) { return n <= 6 ? 1 : n <= 15 ? 2 : n <= 21 ? 3 : 4; }
std::string hotspot(int n) {
  return "Clip" + std::to_string(view_of(n)) + ".m" + std::to_string(n);
}
std::string closeup(int n) { return hotspot(n) + ".m" + std::to_string(n) + "_1"; }
std::string wall_look(int n) { return hotspot(n) + ".m" + std::to_string(n) + "_2"; }

// A new game of room 3 on the real art, driven by touches on the virtual clock.
struct Room3 : LevelHost {
  Level3* lv = nullptr;

  Room3() {
    lv = static_cast<Level3*>(enter(3));
    tap("Play_level");
  }

  int view() const { return frame() - 1; }
  void to_view(int v) {
    for (int guard = 0; view() < v && guard < 4; ++guard) tap("RightBtn");
    for (int guard = 0; view() > v && guard < 4; ++guard) tap("LeftBtn");
  }
  // Shows the view again (as turning away and back does), so every look is derived anew.
  void reshow(int v) {
    to_view(v == 4 ? 3 : v + 1);
    to_view(v);
  }
  void open(int n) {
    to_view(view_of(n));
    tap(hotspot(n));
  }
  bool is_open(int n) const { return lv->GME_TOPCOUNT == n; }
  int frame_of(const std::string& path) const {
    ClipPtr c = at(path);
    return c ? c->current_frame() : 0;
  }
  // The glow of a clip: 0 none, else its colour as 0xRRGGBB.
  uint32_t glow(const std::string& path) const {
    ClipPtr c = at(path);
    if (!c || c->filters().empty()) return 0;
    const Color& g = c->filters().back().color;
    auto b = [](double v) { return static_cast<uint32_t>(std::lround(v * 255)); };
    return b(g.r) << 16 | b(g.g) << 8 | b(g.b);
  }
};

// ---------------------------------------------------------------------------------------------
// The tables against the rows

TEST(Room3Tables, EveryItemRuleMeetsARestLabelFollowedByAnAnimation) {
  const LevelData& d = level3_data();
  ASSERT_EQ(d.object_proc_arr.size(), 23u);
  Room3 h;
  int scene_rules = 0, window_rules = 0;
  for (int k = 1; k <= 22; ++k) {
    SCOPED_TRACE("item " + std::to_string(k));
    const Json& row = d.object_proc_arr[k];
    if (k == 2 || k == 15) {
      EXPECT_EQ(row.size(), 1u) << "inspected only";
      continue;
    }
    if (row[1] == 2) {
      ++window_rules;
      EXPECT_EQ(row, Json::parse(k == 4 ? R"(["", 2, 1, 1, ["", 15], ["", 1], ["", "a3"]])"
                                        : R"(["", 2, 1, 1, ["", 14], ["", 1], ["", "a1"]])"));
      continue;
    }
    ++scene_rules;
    ASSERT_EQ(row.size(), 8u);
    EXPECT_EQ(row[2], 1);
    EXPECT_EQ(row[3], 1);
    EXPECT_EQ(row[4], 1);
    const int n = row[6][1].get<int>();
    const int label = std::stoi(row[7][1].get<std::string>().substr(1));
    const SceneRow* scene = h.lv->scene_row(n);
    ASSERT_NE(scene, nullptr);
    bool found = false;
    for (size_t i = 0; i + 1 < scene->stages.size(); ++i) {
      if (scene->stages[i].label != label) continue;
      found = true;
      EXPECT_EQ(scene->stages[i].kind, StageKind::Rest) << "scene " << n;
      EXPECT_EQ(scene->stages[i + 1].kind, StageKind::Animation) << "scene " << n;
      // The rest moves on once the item's flag is set, so a reopened scene shows its progress.
      ASSERT_EQ(scene->stages[i].skip.size(), 1u);
      EXPECT_EQ(scene->stages[i].skip[0].n, row[5][1].get<int>());
    }
    EXPECT_TRUE(found) << "scene " << n << " has no rest a" << label;
  }
  EXPECT_EQ(scene_rules, 18);
  EXPECT_EQ(window_rules, 2);
  // Items lying on the walls: 8 and 14 on "a2", 13 on "a3", 9 on "a4", armed before the scenes.
  ASSERT_EQ(d.views.size(), 4u);
  EXPECT_EQ(d.views[1].wall_items, (std::vector<int>{8, 14}));
  EXPECT_EQ(d.views[2].wall_items, (std::vector<int>{13}));
  EXPECT_EQ(d.views[3].wall_items, (std::vector<int>{9}));
  for (int v = 1; v <= 3; ++v) EXPECT_TRUE(d.views[v].wall_items_first);
  EXPECT_EQ(d.completion_refs[17].size(), 4u) << "hotspot 17 waits for three turn puzzles";
}

// ---------------------------------------------------------------------------------------------
// Puzzles and their clues

enum class Kind { Switch, Turn, Glow };
struct PuzzleCase {
  int scene;
  Kind kind;
  std::vector<int> answer;
  std::vector<int> gates;
  int solved;
};

std::vector<PuzzleCase> puzzle_cases() {
  std::vector<PuzzleCase> out;
  auto solved = [](int scene) {
    const level3::Outcome* o = level3::outcome(scene);
    return o ? o->solved : 0;
  };
  for (const auto& a : level3::switch_answers())
    out.push_back({a.scene, Kind::Switch, a.targets, a.gates, solved(a.scene)});
  for (const auto& a : level3::turn_answers())
    out.push_back({a.scene, Kind::Turn, a.presses, {a.gate}, solved(a.scene)});
  const auto& g = level3::glow_answer();
  out.push_back({g.scene, Kind::Glow, g.presses, {g.gate}, solved(g.scene)});
  return out;
}

const Puzzle& puzzle_of(const Room3& h, int scene) {
  static const Puzzle none;
  const SceneRow* row = h.lv->scene_row(scene);
  if (!row) return none;
  for (const Stage& s : row->stages)
    if (s.puzzle.kind != PuzzleKind::None) return s.puzzle;
  return none;
}

// Shows one clue the way a player reaches it (its own step done) and reads back its pieces.
std::vector<int> read_clue(Room3& h, const level3::ClueSource& c,
                           std::vector<drawn_test::Drawn>* pieces = nullptr) {
  std::string card;
  if (c.window_view) {
    h.give(15);
    h.tap(Room3::slot(15));
    card = "IN_WIN_PAN.in_2.clue";
  } else if (!c.clue_scene) {  // the colour board, lit by the sprinkler valve
    h.lv->set_hit(22);
    h.open(24);
    h.tap(closeup(24) + ".clickmc");
    h.wait(600);
    EXPECT_FALSE(h.is_open(24)) << "the valve closes by itself";
    card = "Clip4.ColourMc.clue";
  } else if (c.clue_scene == 17) {
    h.lv->set_hit(4);
    h.lv->set_hit(5);
    h.open(17);
    EXPECT_EQ(h.label_of(closeup(17)), "a5");
    EXPECT_FALSE(h.need(closeup(17) + ".clue")->visible()) << "not before the drill has turned";
    h.tap(closeup(17) + ".clickmc");
    EXPECT_TRUE(h.wait_label(closeup(17), "a5"));
    card = closeup(17) + ".clue";
  } else {
    // A clue scene shows its clue on its last rest, once its item is in.
    const SceneRow* row = h.lv->scene_row(c.clue_scene);
    if (row && !row->stages.empty() && !row->stages[0].skip.empty())
      h.lv->set_hit(row->stages[0].skip[0].n);
    h.open(c.clue_scene);
    EXPECT_TRUE(h.is_open(c.clue_scene));
    card = closeup(c.clue_scene) + ".clue";
  }
  std::vector<int> values;
  ClipPtr clue = h.at(card);
  EXPECT_TRUE(clue && clue->on_stage_visible()) << card;
  for (int i = 1; clue && clue->clip("k" + std::to_string(i)); ++i) {
    values.push_back(clue->clip("k" + std::to_string(i))->current_frame());
    if (pieces) pieces->push_back(drawn_test::drawn(clue->clip("k" + std::to_string(i))));
  }
  if (c.window_view)
    h.tap("CloseBtn");
  else if (c.clue_scene)
    h.down();
  return values;
}

// Opens the puzzle's scene, enters its puzzle view and puts in `answer`.
void enter_answer(Room3& h, const PuzzleCase& c, const std::vector<int>& answer) {
  if (!h.is_open(c.scene)) h.open(c.scene);
  const std::string up = closeup(c.scene);
  h.tap(up + ".clickmc");
  ASSERT_EQ(h.label_of(up), "a2") << "puzzle view of scene " << c.scene;
  if (c.kind == Kind::Switch) {
    for (size_t i = 0; i < answer.size(); ++i)
      for (int t = 1; t < answer[i]; ++t) h.tap(up + ".c" + std::to_string(i + 1));
  } else {
    for (int b : answer) {
      h.tap(up + ".c" + std::to_string(b));
      h.wait(c.kind == Kind::Turn ? 1100 : 350);  // each press locks input while it shows
    }
  }
  h.wait(1000);
}

TEST(Room3Puzzles, EveryClueOnScreenOpensItsLockOnceItsGateIsSet) {
  // The clues of each puzzle, read from the screen and put together in order.
  std::map<int, std::vector<int>> read;
  std::map<int, std::vector<drawn_test::Drawn>> looks;
  for (const auto& c : level3::clue_sources()) {
    SCOPED_TRACE("clue of scene " + std::to_string(c.puzzle_scene));
    Room3 h;
    std::vector<drawn_test::Drawn> d;
    std::vector<int> v = read_clue(h, c, &d);
    if (c.puzzle_scene == 11) {
      ASSERT_EQ(v.size(), 3u) << "one turn per sundial";
      for (int s = 0; s < 3; ++s) read[11 + s] = {v[s]}, looks[11 + s] = {d[s]};
    } else {
      read[c.puzzle_scene].insert(read[c.puzzle_scene].end(), v.begin(), v.end());
      looks[c.puzzle_scene].insert(looks[c.puzzle_scene].end(), d.begin(), d.end());
    }
  }
  const auto cases = puzzle_cases();
  ASSERT_EQ(cases.size(), 10u);
  for (const PuzzleCase& c : cases) {
    SCOPED_TRACE("puzzle of scene " + std::to_string(c.scene));
    const std::vector<int>& clue = read[c.scene];
    EXPECT_EQ(clue, c.answer) << "the clue must show what the lock accepts";
    Room3 h;
    // What each piece draws is what the lock's control shows for that value.
    h.open(c.scene);
    h.tap(closeup(c.scene) + ".clickmc");
    drawn_test::expect_pieces_draw(h.at(closeup(c.scene)), puzzle_of(h, c.scene), looks[c.scene],
                                   clue);
    h.down();
    // Before the gate: the same answer does nothing.
    enter_answer(h, c, clue);
    EXPECT_EQ(h.lv->hit(c.solved), 0);
    EXPECT_EQ(h.label_of(closeup(c.scene)), "a2");
    EXPECT_FALSE(h.rt->input_locked());
    // With its gates set and the puzzle view entered again, the answer solves it.
    for (int g : c.gates) h.lv->set_hit(g);
    h.down();
    EXPECT_TRUE(h.is_open(c.scene)) << "the back step leaves the scene open";
    enter_answer(h, c, clue);
    EXPECT_EQ(h.lv->hit(c.solved), 1);
    if (c.scene == 3 || c.scene == 18) {
      EXPECT_FALSE(h.is_open(c.scene)) << "it closes by itself to show the result on the wall";
    } else {
      EXPECT_EQ(h.label_of(closeup(c.scene)), "a4");
      EXPECT_FALSE(h.rt->input_locked());
    }
  }
}

TEST(Room3Puzzles, SwitchPanelCountsNothingUntilBothNotesHaveBeenRead) {
  Room3 h;
  const PuzzleCase c{1, Kind::Switch, {2, 2, 1, 1, 1, 1}, {1, 2}, 3};
  h.open(2);
  EXPECT_EQ(h.lv->hit(1), 1) << "opening the note is reading it";
  h.down();
  enter_answer(h, c, c.answer);
  EXPECT_EQ(h.lv->hit(3), 0) << "one note is not enough";
  h.down();
  h.down();
  h.open(7);
  h.down();
  enter_answer(h, c, c.answer);
  EXPECT_EQ(h.lv->hit(3), 1);
  EXPECT_EQ(h.label_of(closeup(1)), "a4");
  // The notes stay tappable until the panel is solved, then they are done.
  h.down();
  h.tap(hotspot(2));
  EXPECT_FALSE(h.is_open(2));
}

TEST(Room3Glow, NotYetAtEveryTapBeforeTheLampAndAWrongTapStartsOverRed) {
  Room3 h;
  const std::string up = closeup(18);
  h.open(18);
  h.tap(up + ".clickmc");
  for (int b : {1, 1, 2}) {
    h.tap(up + ".c" + std::to_string(b));
    EXPECT_EQ(h.glow(up + ".c" + std::to_string(b)), 0u) << "no lamp yet: not the red";
    EXPECT_TRUE(h.at(up + ".notYetSign"));
    EXPECT_EQ(h.lv->puzzle_state(18).correct, 0);
    EXPECT_TRUE(h.rt->input_locked());
    h.wait(350);
    EXPECT_EQ(h.glow(up + ".c" + std::to_string(b)), 0u);
    EXPECT_FALSE(h.rt->input_locked());
  }
  h.lv->set_hit(30);
  // Right, right, wrong: red, and the sequence must start again from its first tap.
  for (int b : {1, 1, 3}) {
    h.tap(up + ".c" + std::to_string(b));
    EXPECT_EQ(h.glow(up + ".c" + std::to_string(b)), b == 3 ? 0xFF0000u : 0x00FF00u);
    h.wait(350);
  }
  EXPECT_EQ(h.lv->puzzle_state(18).correct, 0);
  for (int b : {2, 2, 3}) {
    h.tap(up + ".c" + std::to_string(b));
    h.wait(350);
  }
  EXPECT_EQ(h.lv->hit(31), 0) << "the end of the sequence alone does not solve it";
  for (int b : {1, 1, 2, 2, 3}) {
    h.tap(up + ".c" + std::to_string(b));
    EXPECT_EQ(h.glow(up + ".c" + std::to_string(b)), 0x00FF00u);
    h.wait(350);
  }
  EXPECT_EQ(h.lv->hit(31), 1);
}

TEST(Room3Fan, PlaysOnceAfterTheGlowPanelAndLaterShowsItsEndLook) {
  Room3 h;
  h.lv->set_hit(30);
  h.to_view(3);
  EXPECT_EQ(h.label_of("Clip3.FanMc"), "a1");
  const PuzzleCase c{18, Kind::Glow, {1, 1, 2, 2, 3}, {30}, 31};
  enter_answer(h, c, c.answer);
  ASSERT_EQ(h.lv->hit(31), 1);
  ASSERT_TRUE(h.wait_label("Clip3.FanMc", "a3", 3000));
  EXPECT_FALSE(h.is_open(18)) << "the panel closed by itself";
  EXPECT_EQ(h.lv->hit(32), 1);
  EXPECT_EQ(h.lv->hit(33), 1);
  EXPECT_FALSE(h.rt->input_locked()) << "the fan's end releases the lock the solution took";
  EXPECT_TRUE(h.visible("Clip3.FanMc.obj18_0"));
  h.tap(hotspot(18));
  EXPECT_FALSE(h.is_open(18)) << "done once solved";

  // Back later: the fan stands at its end at once, without turning again, the crank still there.
  h.reshow(3);
  EXPECT_EQ(h.label_of("Clip3.FanMc"), "a3");
  EXPECT_FALSE(h.need("Clip3.FanMc")->playing());
  EXPECT_FALSE(h.rt->input_locked());
  h.tap("Clip3.FanMc.obj18_0");
  h.wait(600);
  EXPECT_EQ(h.lv->taken(18), 1);
  h.reshow(3);
  EXPECT_FALSE(h.visible("Clip3.FanMc.obj18_0"));
}

TEST(Room3ColourBoard, LitByTheValveAndPlainAgainOnceTheColourLockIsSet) {
  Room3 h;
  h.give(11);
  h.to_view(4);
  EXPECT_EQ(h.frame_of("Clip4.ColourMc"), 1);
  h.open(24);
  h.drag(11, closeup(24) + ".hitMc");
  EXPECT_EQ(h.lv->hit(22), 1);
  ASSERT_TRUE(h.wait_label(closeup(24), "a3"));
  EXPECT_FALSE(h.rt->input_locked());
  h.down();
  h.reshow(4);
  EXPECT_EQ(h.label_of(wall_look(24)), "a2");
  EXPECT_EQ(h.frame_of("Clip4.ColourMc"), 1) << "not before the valve is opened";
  h.open(24);
  h.tap(closeup(24) + ".clickmc");
  EXPECT_TRUE(h.is_open(24)) << "the reveal waits before it closes the scene";
  h.wait(400);
  EXPECT_FALSE(h.is_open(24));
  EXPECT_EQ(h.lv->hit(23), 1);
  EXPECT_EQ(h.frame_of("Clip4.ColourMc"), 2);
  EXPECT_EQ(h.label_of(wall_look(24)), "a3");
  EXPECT_FALSE(h.rt->input_locked());
  h.tap(hotspot(24));
  EXPECT_FALSE(h.is_open(24)) << "done once revealed";

  h.reshow(4);
  EXPECT_EQ(h.frame_of("Clip4.ColourMc"), 2) << "stays lit while the colour lock waits";
  h.lv->set_hit(24);
  h.reshow(4);
  EXPECT_EQ(h.frame_of("Clip4.ColourMc"), 1);
}

TEST(Room3Hotspots, ClueAndGateScenesStayOpenableUntilTheLockTheyServeIsSolved) {
  struct Case {
    int hotspot;
    std::vector<int> seen;  // flags that show its clue or gate
    std::vector<int> done;  // flags that make it complete
  };
  const Case cases[] = {
      {2, {1}, {3}},    {7, {2}, {3}},    {6, {38}, {39}},           {15, {34}, {35}},
      {16, {36}, {37}}, {23, {30}, {31}}, {17, {4, 5, 6}, {7, 8, 9}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("hotspot " + std::to_string(c.hotspot));
    Room3 h;
    for (int f : c.seen) h.lv->set_hit(f);
    h.reshow(view_of(c.hotspot));
    h.open(c.hotspot);
    EXPECT_TRUE(h.is_open(c.hotspot)) << "its clue stays on view";
    h.down();
    for (size_t i = 0; i + 1 < c.done.size(); ++i) h.lv->set_hit(c.done[i]);
    h.reshow(view_of(c.hotspot));
    h.open(c.hotspot);
    EXPECT_TRUE(h.is_open(c.hotspot)) << "not done while its lock is not";
    h.down();
    h.lv->set_hit(c.done.back());
    h.reshow(view_of(c.hotspot));
    h.tap(hotspot(c.hotspot));
    EXPECT_FALSE(h.is_open(c.hotspot)) << "done once its lock is solved";
  }
}

// ---------------------------------------------------------------------------------------------
// Item chains

TEST(Room3SeedCabinet, RefusesTheRingUntilClosedAndOpenedAgainAfterTheTwoItems) {
  Room3 h;
  h.give(5);
  h.give(6);
  h.open(10);
  h.drag(5, closeup(10) + ".hitMc");
  ASSERT_TRUE(h.wait_label(closeup(10), "a3"));
  h.drag(6, closeup(10) + ".hitMc");
  ASSERT_TRUE(h.wait_label(closeup(10), "a5"));
  EXPECT_FALSE(h.rt->input_locked());
  for (int k : {7, 22}) {
    h.tap(closeup(10) + ".obj" + std::to_string(k) + "_0");
    h.wait(600);
    EXPECT_EQ(h.lv->taken(k), 1);
  }
  EXPECT_EQ(h.label_of(closeup(10)), "a5") << "still on a5 with both taken";
  h.give(16);
  // "a5" has no place for the ring: dropped where it goes a moment later, it is refused.
  h.drag(16, closeup(10));
  EXPECT_EQ(h.lv->hit(13), 0);
  EXPECT_TRUE(h.in_bar(16)) << "the ring goes back to the bar";
  h.down();
  h.reshow(2);
  EXPECT_EQ(h.label_of(wall_look(10)), "a3");
  h.open(10);
  EXPECT_EQ(h.label_of(closeup(10)), "a6");
  h.drag(16, closeup(10) + ".hitMc");
  EXPECT_EQ(h.lv->hit(13), 1);
  EXPECT_FALSE(h.in_bar(16));
  ASSERT_TRUE(h.wait_label(closeup(10), "a8"));
  EXPECT_TRUE(h.visible(closeup(10) + ".obj17_0"));
  EXPECT_FALSE(h.rt->input_locked());
}

TEST(Room3SeedDrill, TheSecondTapReplaysTheClueAsOftenAsThePlayerLikes) {
  Room3 h;
  h.give(1);
  h.open(17);
  h.tap(closeup(17) + ".clickmc");
  EXPECT_EQ(h.lv->hit(4), 1);
  ASSERT_TRUE(h.wait_label(closeup(17), "a3"));
  h.drag(1, closeup(17) + ".hitMc");
  ASSERT_TRUE(h.wait_label(closeup(17), "a5"));
  EXPECT_EQ(h.lv->hit(6), 0);
  for (int round = 0; round < 3; ++round) {
    h.tap(closeup(17) + ".clickmc");
    EXPECT_EQ(h.lv->hit(6), 1);
    EXPECT_EQ(h.label_of(closeup(17)), "a6");
    EXPECT_TRUE(h.wait_label(closeup(17), "a5"));
    EXPECT_FALSE(h.rt->input_locked());
  }
  h.down();
  h.reshow(3);
  EXPECT_EQ(h.label_of(wall_look(17)), "a3");
  h.tap(hotspot(17));
  EXPECT_TRUE(h.is_open(17)) << "open until the three sundials are turned";
  h.down();
  for (int f : {7, 8, 9}) h.lv->set_hit(f);
  h.reshow(3);
  EXPECT_EQ(h.label_of(wall_look(17)), "a4");
  h.tap(hotspot(17));
  EXPECT_FALSE(h.is_open(17));
}

TEST(Room3Catalogue, ReadingItKeepsItAndTheCatalogueLockUsesItUp) {
  Room3 h;
  h.give(15);
  EXPECT_EQ(h.frame_of(Room3::slot(15) + ".md15.hit1"), 1);
  h.tap(Room3::slot(15));
  EXPECT_FALSE(h.lv->dragging()) << "an inspected item opens its view, never a drag";
  EXPECT_EQ(h.label_of("IN_WIN_PAN"), "a2");
  EXPECT_EQ(h.lv->hit(28), 1);
  EXPECT_EQ(h.frame_of(Room3::slot(15) + ".md15.hit1"), 2) << "shown open in the bar";
  h.tap("CloseBtn");
  EXPECT_TRUE(h.in_bar(15)) << "reading it does not use it up";
  const PuzzleCase c{19, Kind::Switch, {2, 1, 3}, {28}, 29};
  enter_answer(h, c, c.answer);
  EXPECT_EQ(h.lv->hit(29), 1);
  EXPECT_FALSE(h.in_bar(15)) << "no item was dropped, yet the lock used the catalogue up";
  EXPECT_TRUE(h.visible(closeup(19) + ".obj16_0"));
}

TEST(Room3FlowerPress, TakesTheLeafThenTheLensAndGivesTheKeyUsingThePressUp) {
  Room3 h;
  for (int k : {4, 7, 2}) h.give(k);
  EXPECT_EQ(h.frame_of(Room3::slot(2) + ".md2.hit1"), 1);
  h.tap(Room3::slot(2));
  ASSERT_EQ(h.label_of("IN_WIN_PAN"), "a1");
  EXPECT_EQ(h.label_of("IN_WIN_PAN.in_1"), "a1");
  // The lens is not taken while the press waits for the leaf.
  h.drag(4, "IN_WIN_PAN.in_1.hitMc");
  EXPECT_EQ(h.lv->hit(15), 0);
  EXPECT_TRUE(h.in_bar(4));
  h.drag(7, "IN_WIN_PAN.in_1.hitMc");
  EXPECT_EQ(h.lv->hit(14), 1);
  ASSERT_TRUE(h.wait_label("IN_WIN_PAN.in_1", "a3"));
  EXPECT_FALSE(h.rt->input_locked());
  EXPECT_EQ(h.frame_of(Room3::slot(2) + ".md2.hit1"), 2) << "the bar shows the leaf in the press";
  h.drag(4, "IN_WIN_PAN.in_1.hitMc");
  EXPECT_EQ(h.lv->hit(15), 1);
  ASSERT_TRUE(h.wait_label("IN_WIN_PAN.in_1", "a5"));
  EXPECT_EQ(h.frame_of(Room3::slot(2) + ".md2.hit1"), 3);
  EXPECT_TRUE(h.in_bar(2));
  h.tap("IN_WIN_PAN.in_1.obj3_0");
  EXPECT_FALSE(h.in_bar(2)) << "taking the key uses the press up at once";
  h.wait(600);
  EXPECT_TRUE(h.in_bar(3));
}

TEST(Room3SeedBox, TheDoorKeyIsTakenFromTheWallLookAndTheBoxIsDone) {
  Room3 h;
  h.lv->set_hit(38);
  const PuzzleCase c{3, Kind::Switch, {3, 2}, {38}, 39};
  enter_answer(h, c, c.answer);
  ASSERT_EQ(h.lv->hit(39), 1);
  EXPECT_FALSE(h.is_open(3));
  EXPECT_EQ(h.lv->hit(43), 1);
  EXPECT_FALSE(h.rt->input_locked()) << "the wall look with the key releases the lock";
  EXPECT_EQ(h.label_of(wall_look(3)), "a2");
  h.tap(wall_look(3) + ".obj21_0");
  EXPECT_EQ(h.lv->taken(21), 1);
  h.wait(600);
  h.tap(hotspot(3));
  EXPECT_FALSE(h.is_open(3));
  h.reshow(1);
  EXPECT_FALSE(h.visible(wall_look(3) + ".obj21_0"));
}

TEST(Room3Walls, WallItemsStayHiddenOnceTakenAndItemPicturesLeaveTheWallLooks) {
  Room3 h;
  const std::pair<int, int> wall_items[] = {{8, 2}, {14, 2}, {13, 3}, {9, 4}};
  for (const auto& [k, v] : wall_items) {
    h.to_view(v);
    const std::string spot = "Clip" + std::to_string(v) + ".obj" + std::to_string(k) + "_0";
    ASSERT_TRUE(h.visible(spot)) << spot;
    h.tap(spot);
    h.wait(600);
    EXPECT_EQ(h.lv->taken(k), 1);
    h.reshow(v);
    EXPECT_FALSE(h.visible(spot)) << spot;
  }
  // A wall look that shows an offered item shows it until it is taken in the close-up.
  h.lv->set_hit(10);
  h.reshow(1);
  EXPECT_EQ(h.label_of(wall_look(4)), "a2");
  EXPECT_TRUE(h.visible(wall_look(4) + ".obj6_0"));
  h.lv->set_taken(6);
  h.reshow(1);
  EXPECT_FALSE(h.visible(wall_look(4) + ".obj6_0"));
}

}  // namespace
}  // namespace tov
