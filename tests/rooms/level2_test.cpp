// SPDX-License-Identifier: MIT
// Room 2 played: its tables against the rows that offer and use the items, every clue read back
// from the screen opening its own lock (and only once its gate is set), the tile swap solved
// from its start frames by a search over its neighbour table, the timed stop's windows, the
// passage to the third wall, the window views, and the mending of a game saved between a step
// and its follow-up. Its walkthrough runs in walkthrough_test.cpp.
#include "rooms/room2/Level2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <queue>
#include <set>

#include "rooms/room2/answers.h"
#include "tests/support/drawn.h"
#include "tests/support/level_host.h"

namespace tov {
namespace {

using leveltest::LevelHost;

int view_of(int n) { return n <= 10 ? 1 : n <= 22 ? 2 : 3; }
std::string hotspot(int n) {
  return "Clip" + std::to_string(view_of(n)) + ".m" + std::to_string(n);
}
std::string closeup(int n) { return hotspot(n) + ".m" + std::to_string(n) + "_1"; }
std::string slot(int k) { return "PAN_MC.CONT_MC.md" + std::to_string(k); }

// A new game of room 2 on the real art, driven by touches on the virtual clock.
struct Room2 : LevelHost {
  Level2* lv = nullptr;

  Room2() {
    lv = static_cast<Level2*>(enter(2));
    tap("Play_level");
  }
  void reenter() { lv = static_cast<Level2*>(enter(2)); }

  int view() const { return frame() - 1; }
  void to_view(int v) {
    if (v == 3) open_passage();
    for (int guard = 0; view() < v && guard < 3; ++guard) tap("RightBtn");
    for (int guard = 0; view() > v && guard < 3; ++guard) tap("LeftBtn");
  }
  // The third wall, as scene 22 leaves it.
  void open_passage() {
    if (lv->hit(26)) return;
    lv->set_hit(25);
    lv->set_hit(26);
    lv->GME_BTNARR[3][1] = 1;
    if (view() == 2) reshow(2);
  }
  // Shows the view again (as turning away and back does), so every look is derived anew.
  void reshow(int v) {
    to_view(v == 1 ? 2 : v - 1);
    to_view(v);
  }
  void open(int n) {
    to_view(view_of(n));
    tap(hotspot(n));
  }
  bool is_open(int n) const { return lv->GME_TOPCOUNT == n; }
  int frame_of(const std::string& path) const {
    ClipPtr c = at(path);
    return c ? c->current_frame() : -1;
  }
  bool wait_label(const std::string& path, const std::string& name, double ms = 3000) {
    for (double t = 0; t <= ms; t += Runtime::kFrameMs) {
      if (label_of(path) == name) return true;
      rt->tick();
    }
    return false;
  }
};

// ---------------------------------------------------------------------------------------------
// The tables against the rows

TEST(Room2Tables, EveryItemButTheSpareIsOfferedOnceAndUsedOnce) {
  Room2 h;
  const LevelData& d = level2_data();
  std::map<int, int> offered, used;
  for (int n = 1; n <= d.hotspots; ++n) {
    const SceneRow* row = h.lv->scene_row(n);
    ASSERT_TRUE(row) << "scene " << n << " has no row";
    for (const Stage& s : row->stages) {
      for (int k : s.offers) ++offered[k];
      for (int k : s.uses_up) ++used[k];
    }
    // A scene that hands out an item is complete once that item is taken; every other scene
    // completes on a hit flag.
    std::vector<int> offers;
    for (const Stage& s : row->stages)
      offers.insert(offers.end(), s.offers.begin(), s.offers.end());
    const Json& ref = d.completion_refs[n][1];
    if (!offers.empty()) {
      EXPECT_EQ(ref, Json::array({"t", offers[0], 1})) << "scene " << n;
    } else {
      EXPECT_EQ(ref[0], "h") << "scene " << n;
    }
  }
  ++offered[21];  // window view 3
  ++used[19];     // used up by window view 3 when item 21 is taken
  for (int k = 1; k <= d.total_items; ++k) {
    const Json& rule = d.object_proc_arr[k];
    if (rule.size() > 1) {
      ++used[k];
      // The rule's target scene waits for it on a rest label, and its flag is the one that
      // moves that scene on.
      const int flag = rule[5][1].get<int>(), scene = rule[6][1].get<int>();
      const int label = std::stoi(rule[7][1].get<std::string>().substr(1));
      const SceneRow* row = h.lv->scene_row(scene);
      ASSERT_TRUE(row);
      const Stage* st = nullptr;
      for (const Stage& s : row->stages)
        if (s.label == label) st = &s;
      ASSERT_TRUE(st) << "item " << k;
      EXPECT_EQ(st->kind, StageKind::Rest) << "item " << k;
      ASSERT_FALSE(st->skip.empty()) << "item " << k;
      EXPECT_EQ(st->skip[0].n, flag) << "item " << k;
    }
  }
  // Inspected items leave through the puzzle they serve.
  for (int k : {2, 3, 5, 7}) EXPECT_EQ(used[k], 1) << "item " << k;
  for (int k = 1; k <= 21; ++k) {
    EXPECT_EQ(offered[k], 1) << "item " << k;
    EXPECT_EQ(used[k], 1) << "item " << k;
  }
  EXPECT_EQ(offered[22], 0);
}

// ---------------------------------------------------------------------------------------------
// Clues

const Puzzle& puzzle_of(const Room2& h, int scene) {
  static const Puzzle none;
  const SceneRow* row = h.lv->scene_row(scene);
  if (!row) return none;
  for (const Stage& s : row->stages)
    if (s.puzzle.kind != PuzzleKind::None) return s.puzzle;
  return none;
}

// The flag a scene's puzzle view jumps on once solved.
int solved_flag(const Room2& h, int scene) {
  const SceneRow* row = h.lv->scene_row(scene);
  if (!row) return 0;
  for (const Stage& s : row->stages)
    if (s.puzzle.kind != PuzzleKind::None) return s.skip.empty() ? 0 : s.skip[0].n;
  return 0;
}

bool has_opener(const Room2& h, int scene) {
  const SceneRow* row = h.lv->scene_row(scene);
  return row && !row->stages.empty() && row->stages[0].tap.kind == TapTarget::Kind::Opener;
}

int window_item(int w) { return level2_data().in_win_arr[w].get<int>(); }

// Shows a clue the way a player reaches it, its source already done, and returns the values its
// pieces k1..kN stand for.
std::vector<int> read_clue(Room2& h, const level2::ClueSource& c,
                           std::vector<drawn_test::Drawn>* pieces = nullptr) {
  std::string card;
  if (c.window_view) {
    const int w = c.window_view;
    h.give(window_item(w));
    h.tap(slot(window_item(w)));
    const std::string view = "IN_WIN_PAN.in_" + std::to_string(w);
    if (w <= 3) h.tap(view + ".clickmc");
    EXPECT_TRUE(h.wait_label(view, "a" + std::to_string(c.clue_label)));
    card = view + ".clue";
  } else {
    // Every flag the scene's chain tests, as its steps leave them.
    const SceneRow* row = h.lv->scene_row(c.clue_scene);
    for (const Stage& s : row->stages)
      for (const FlagRef& f : s.skip)
        if (!f.item) h.lv->set_hit(f.n);
    h.reshow(view_of(c.clue_scene));
    h.open(c.clue_scene);
    EXPECT_TRUE(h.is_open(c.clue_scene));
    EXPECT_EQ(h.label_of(closeup(c.clue_scene)), "a" + std::to_string(c.clue_label));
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
  else
    h.down();
  return values;
}

// Opens the puzzle's scene, enters its puzzle view and puts in `answer`.
void enter_answer(Room2& h, int scene, const Puzzle& p, const std::vector<int>& answer) {
  if (scene == 17) h.lv->set_hit(20);  // the fuse is in
  if (!h.is_open(scene)) h.open(scene);
  const std::string up = closeup(scene);
  const bool opener = has_opener(h, scene);
  if (opener) h.tap(up + ".clickmc");
  const std::string view = opener ? "a2" : scene == 17 ? "a3" : "a1";
  ASSERT_EQ(h.label_of(up), view) << "puzzle view of scene " << scene;
  if (p.kind == PuzzleKind::Order) {
    for (int b : answer) {
      h.tap(up + ".c" + std::to_string(b));
      h.wait(350);  // the pressed look locks input for 300 ms
    }
  } else {
    for (size_t i = 0; i < answer.size(); ++i)
      for (int t = 1; t < answer[i]; ++t) h.tap(up + ".c" + std::to_string(i + 1));
  }
  h.wait(1000);
}

TEST(Room2Puzzles, EveryClueOnScreenOpensItsLockOnceItsGateIsSet) {
  const auto& sources = level2::clue_sources();
  ASSERT_EQ(sources.size(), 14u);
  for (const level2::ClueSource& c : sources) {
    SCOPED_TRACE("puzzle of scene " + std::to_string(c.puzzle_scene));
    Room2 h;
    const Puzzle& p = puzzle_of(h, c.puzzle_scene);
    ASSERT_NE(p.kind, PuzzleKind::None);
    ASSERT_EQ(p.gates.size(), 1u);
    const int gate = p.gates[0], solved = solved_flag(h, c.puzzle_scene);
    ASSERT_GT(solved, 0);

    std::vector<drawn_test::Drawn> pieces;
    const std::vector<int> clue = read_clue(h, c, &pieces);
    EXPECT_EQ(clue, p.answer) << "the clue must show what the lock accepts";
    EXPECT_EQ(h.lv->hit(gate), 1) << "the clue's source sets the gate";

    // What each piece draws is what the lock's control shows for that value.
    {
      const int scene = c.puzzle_scene;
      if (scene == 17) h.lv->set_hit(20);  // the fuse is in
      h.open(scene);
      if (has_opener(h, scene)) h.tap(closeup(scene) + ".clickmc");
      drawn_test::expect_pieces_draw(h.at(closeup(scene)), p, pieces, clue);
      h.down();
      if (h.is_open(scene)) h.down();
      if (scene == 17) h.lv->HIT_ID_ARR[20] = 0;
    }

    // The same answer before the gate is set: counted, never credited.
    h.lv->HIT_ID_ARR[gate] = 0;
    enter_answer(h, c.puzzle_scene, p, clue);
    EXPECT_EQ(h.lv->hit(solved), 0);
    EXPECT_FALSE(h.rt->input_locked());

    // With the gate set the puzzle view is entered again and the answer solves it.
    h.lv->set_hit(gate);
    h.down();
    if (h.is_open(c.puzzle_scene)) h.down();
    enter_answer(h, c.puzzle_scene, p, clue);
    EXPECT_EQ(h.lv->hit(solved), 1);
    EXPECT_FALSE(h.rt->input_locked());
  }
}

// ---------------------------------------------------------------------------------------------
// The tile swap

using Tiles = std::array<int, level2::kTiles + 1>;

// A best-first search over colour swaps along the neighbour table only: it knows nothing of
// the board but which tiles are joined.
std::vector<std::pair<int, int>> solve_tiles(Tiles start, const Tiles& goal) {
  const auto& nb = level2::tile_neighbours();
  std::array<std::array<int, level2::kTiles + 1>, level2::kTiles + 1> dist{};
  for (int a = 1; a <= level2::kTiles; ++a) {
    dist[a].fill(99);
    dist[a][a] = 0;
    std::queue<int> q;
    q.push(a);
    while (!q.empty()) {
      int x = q.front();
      q.pop();
      for (int y : nb[x])
        if (dist[a][y] == 99) dist[a][y] = dist[a][x] + 1, q.push(y);
    }
  }
  auto h = [&](const Tiles& s) {
    int t = 0;
    for (int i = 1; i <= level2::kTiles; ++i) {
      if (s[i] == goal[i]) continue;
      int best = 99;
      for (int j = 1; j <= level2::kTiles; ++j)
        if (goal[j] == s[i] && s[j] != goal[j]) best = std::min(best, dist[i][j]);
      t += best;
    }
    return t;
  };
  struct Node {
    double f;
    int g;
    Tiles s;
    bool operator<(const Node& o) const { return f > o.f; }
  };
  std::map<Tiles, std::pair<Tiles, std::pair<int, int>>> from;
  std::map<Tiles, int> best;
  std::priority_queue<Node> open;
  open.push({double(h(start)), 0, start});
  best[start] = 0;
  while (!open.empty()) {
    Node n = open.top();
    open.pop();
    if (n.s == goal) {
      std::vector<std::pair<int, int>> path;
      for (Tiles s = goal; s != start; s = from[s].first) path.push_back(from[s].second);
      std::reverse(path.begin(), path.end());
      return path;
    }
    if (best[n.s] < n.g) continue;
    for (int a = 1; a <= level2::kTiles; ++a)
      for (int b : nb[a]) {
        if (b < a || n.s[a] == n.s[b]) continue;
        Tiles t = n.s;
        std::swap(t[a], t[b]);
        auto it = best.find(t);
        if (it != best.end() && it->second <= n.g + 1) continue;
        best[t] = n.g + 1;
        from[t] = {n.s, {a, b}};
        open.push({double(n.g + 1 + h(t)), n.g + 1, t});
      }
    if (best.size() > 2000000) break;
  }
  return {};
}

std::string tile(int i) { return closeup(6) + ".m" + std::to_string(i); }

Tiles board(const Room2& h) {
  Tiles t{};
  for (int i = 1; i <= level2::kTiles; ++i) t[i] = h.frame_of(tile(i));
  return t;
}

TEST(Room2Tiles, SolvedFromTheStartFramesByASearchOverTheNeighboursAlone) {
  Room2 h;
  h.open(6);
  ASSERT_TRUE(h.is_open(6));
  const Tiles start = board(h);
  EXPECT_EQ(start, level2::kTileStart) << "the board starts on the start frames";
  Tiles goal{};
  for (int i = 1; i <= level2::kTiles; ++i)
    goal[i] = h.frame_of(closeup(6) + ".goal.g" + std::to_string(i));
  EXPECT_EQ(goal, level2::kTileGoal) << "the goal shown beside the board is the puzzle's goal";

  const auto moves = solve_tiles(start, goal);
  ASSERT_FALSE(moves.empty());
  for (size_t i = 0; i < moves.size(); ++i) {
    ASSERT_EQ(h.lv->hit(39), 0) << "solved before the last swap";
    h.tap(tile(moves[i].first));
    h.tap(tile(moves[i].second));
    h.wait(450);
  }
  EXPECT_EQ(h.lv->hit(39), 1);
  EXPECT_TRUE(h.wait_label(closeup(6), "a3"));
  EXPECT_FALSE(h.rt->input_locked());
  h.down();
  EXPECT_EQ(h.label_of(hotspot(6)), "a3");
  h.tap(hotspot(6));
  EXPECT_TRUE(h.is_open(6)) << "stays open to read its clue until the steel safe is solved";
}

TEST(Room2Tiles, SelectionSwapsAndReleases) {
  Room2 h;
  h.open(6);
  Level2& lv = *h.lv;
  auto glowing = [&](int i) { return !h.need(tile(i))->filters().empty(); };

  // A swap exchanges the colours of two joined tiles; the tiles stay where they are.
  const Point home1{h.need(tile(1))->x(), h.need(tile(1))->y()};
  h.tap(tile(1));
  EXPECT_TRUE(glowing(1));
  h.tap(tile(2));
  EXPECT_TRUE(glowing(2));
  EXPECT_TRUE(h.rt->input_locked()) << "the slide runs under the lock";
  h.wait(450);
  EXPECT_EQ(h.frame_of(tile(1)), level2::kTileStart[2]);
  EXPECT_EQ(h.frame_of(tile(2)), level2::kTileStart[1]);
  EXPECT_EQ(h.need(tile(1))->x(), home1.x);
  EXPECT_EQ(h.need(tile(1))->y(), home1.y);
  EXPECT_FALSE(glowing(1) || glowing(2));
  EXPECT_FALSE(h.rt->input_locked());

  // A tile of another quarter is no neighbour: the selection stays, nothing moves.
  h.tap(tile(2));
  h.tap(tile(3));
  EXPECT_EQ(lv.Z_6_CLIP_temp, h.at(tile(2)));
  EXPECT_FALSE(h.rt->input_locked());
  // Tapping the selected tile after that keeps it selected...
  h.tap(tile(2));
  h.wait(400);
  EXPECT_EQ(lv.Z_6_CLIP_temp, h.at(tile(2)));
  // ...and a neighbour still swaps with it.
  h.tap(tile(6));
  h.wait(450);
  EXPECT_EQ(h.frame_of(tile(6)), level2::kTileStart[1]);
  EXPECT_EQ(lv.Z_6_CLIP_temp, nullptr);

  // Selected and tapped again at once: let go 300 ms later.
  h.tap(tile(16));
  h.tap(tile(16));
  EXPECT_FALSE(glowing(16));
  EXPECT_TRUE(h.rt->input_locked());
  h.wait(300);
  EXPECT_EQ(lv.Z_6_CLIP_temp, nullptr);
  EXPECT_FALSE(h.rt->input_locked());

  // Quarters meet only through the centre ring: 7 joins 6, but 2 never joins 3.
  h.tap(tile(7));
  h.tap(tile(6));
  EXPECT_NE(lv.Z_6_CLIP_secondclip, nullptr);
  h.wait(450);

  // Reopened before it is solved, the board starts over.
  h.down();
  h.open(6);
  EXPECT_EQ(board(h), level2::kTileStart);
}

// ---------------------------------------------------------------------------------------------
// The timed stop

struct Wheel : Room2 {
  std::string up = closeup(33);
  Wheel() {
    give(5);
    lv->set_hit(44);
    open(33);
    tap(up + ".clickmc");
  }
  ClipPtr wheel() { return at(up + ".a1"); }
  // Lets the wheel run to frame f and stops it there with the button.
  void stop_at(int f) {
    wheel()->goto_and_play(f - 1);
    tap(up + ".c1");  // the press and the release take one frame each
  }
  // The not-yet sign's text ("" when none shows).
  std::string sign_text() {
    ClipPtr s = at(up + ".notYetSign");
    TextPtr t = s ? s->text("txt") : nullptr;
    return t ? t->text() : "";
  }
  std::vector<int> lamps() {
    std::vector<int> v;
    for (int s = 1; s <= 4; ++s) v.push_back(frame_of(up + ".l" + std::to_string(s)));
    return v;
  }
};

TEST(Room2TimedStop, SymbolsLightOnlyInTheirOrderAndAMissStartsOver) {
  Wheel h;
  ASSERT_EQ(h.label_of(h.up), "a2");
  EXPECT_TRUE(h.wheel()->playing()) << "the wheel turns by itself";
  EXPECT_EQ(h.wheel()->total_frames(), level2::kWheelFrames);

  // Symbol 2's window before symbol 1 is lit: a short sign, nothing else; the wheel goes on.
  h.stop_at(level2::symbol_window(2).first + 5);
  EXPECT_EQ(h.lamps(), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(h.frame_of(h.up + ".try_mc"), 1);
  EXPECT_EQ(h.sign_text(), "Not this one yet.");
  h.wait(1100);
  EXPECT_EQ(h.sign_text(), "") << "gone after about a second";
  EXPECT_TRUE(h.wheel()->playing());
  EXPECT_FALSE(h.rt->input_locked());

  // Symbol 1: lit, the wheel pauses there for 500 ms and goes on from where it stopped.
  const int f1 = level2::symbol_window(1).first + 5;
  h.stop_at(f1);
  EXPECT_EQ(h.lamps(), (std::vector<int>{2, 1, 1, 1}));
  EXPECT_FALSE(h.wheel()->playing());
  EXPECT_TRUE(h.rt->input_locked());
  h.wait(500);
  EXPECT_TRUE(h.wheel()->playing());
  EXPECT_FALSE(h.rt->input_locked());
  EXPECT_NEAR(h.wheel()->current_frame(), f1, 3);

  // Symbol 3's window comes before symbol 2's on the wheel: out of order it changes nothing.
  h.stop_at(level2::symbol_window(3).first + 5);
  EXPECT_EQ(h.lamps(), (std::vector<int>{2, 1, 1, 1}));
  EXPECT_EQ(h.sign_text(), "Not this one yet.");
  EXPECT_TRUE(h.wheel()->playing());

  // A miss puts every lamp out, shows the sign and restarts the wheel from frame 1.
  h.stop_at(120);
  EXPECT_EQ(h.lamps(), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(h.frame_of(h.up + ".try_mc"), 2);
  EXPECT_TRUE(h.rt->input_locked());
  h.wait(1000);
  EXPECT_FALSE(h.rt->input_locked());
  EXPECT_EQ(h.frame_of(h.up + ".try_mc"), 1);
  EXPECT_TRUE(h.wheel()->playing());
  EXPECT_LE(h.wheel()->current_frame(), 6) << "restarted from frame 1";
  EXPECT_FALSE(h.lv->Symbol_1);
}

// Each symbol's window acts from its first frame to its last and not one frame beyond either
// end: a window shifted by a frame or two would still pass the stops well inside it.
TEST(Room2TimedStop, EachWindowActsFromItsFirstToItsLastFrameAndNotOneFrameOutside) {
  for (int s : level2::kSymbolOrder) {
    const level2::WheelWindow w = level2::symbol_window(s);
    for (int probe : {w.first - 1, w.first, w.last, w.last + 1}) {
      if (probe < 1 || probe > level2::kWheelFrames) continue;
      SCOPED_TRACE(testing::Message() << "symbol " << s << ", stopped on frame " << probe);
      Wheel h;
      for (int earlier : level2::kSymbolOrder) {
        if (earlier == s) break;
        const level2::WheelWindow e = level2::symbol_window(earlier);
        h.stop_at((e.first + e.last) / 2);
        ASSERT_EQ(h.lamps()[earlier - 1], 2);
        h.wait(500);
      }
      h.stop_at(probe);
      const bool inside = probe >= w.first && probe <= w.last;
      if (s == 4) {
        EXPECT_EQ(h.lv->hit(46), inside ? 1 : 0) << "the last symbol wins at once";
      } else {
        EXPECT_EQ(h.lamps()[s - 1], inside ? 2 : 1);
      }
    }
  }
}

TEST(Room2TimedStop, WithoutTheCardNoSymbolLightsButMissesStillShow) {
  Wheel h;
  h.lv->HIT_ID_ARR[44] = 0;
  h.stop_at(level2::symbol_window(1).first + 5);
  EXPECT_EQ(h.lamps(), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_TRUE(h.wheel()->playing());
  EXPECT_EQ(h.sign_text(), "It won't budge yet.") << "the stop waits for the card";
  EXPECT_FALSE(h.rt->input_locked());
  h.stop_at(10);
  EXPECT_EQ(h.frame_of(h.up + ".try_mc"), 2);
  h.wait(1000);
  EXPECT_LE(h.wheel()->current_frame(), 6) << "restarted from frame 1";
}

TEST(Room2TimedStop, TheTapThatLightsSymbolFourWinsAtOnceAndTheDoorOpensUnderTheLock) {
  Wheel h;
  for (int s : level2::kSymbolOrder) {
    h.stop_at(level2::symbol_window(s).first + 5);
    if (s < 4) {
      ASSERT_EQ(h.lamps()[s - 1], 2) << "symbol " << s;
      h.wait(500);
    }
  }
  EXPECT_EQ(h.lv->hit(46), 1) << "won on the tap itself";
  EXPECT_TRUE(h.rt->input_locked());
  EXPECT_FALSE(h.in_bar(5)) << "the punch card is used up";
  EXPECT_EQ(h.lv->DOWN_CLIP, nullptr);
  // The pause after the last symbol neither unlocks nor restarts the wheel.
  for (int t = 0; t < 40 && h.is_open(33); ++t) {
    h.rt->tick();
    EXPECT_TRUE(h.rt->input_locked());
  }
  ASSERT_FALSE(h.is_open(33)) << "the scene closes itself";
  EXPECT_EQ(h.lv->hit(47), 1);
  EXPECT_EQ(h.label_of(hotspot(33) + ".m33_2"), "a2");
  EXPECT_EQ(h.lv->hit(48), 1) << "the door opens as soon as it shows";
  EXPECT_FALSE(h.need("RightBtn")->visible());
  EXPECT_FALSE(h.need("LeftBtn")->visible());
  EXPECT_TRUE(h.rt->input_locked());
  h.tap("HOME_BTN");
  EXPECT_FALSE(h.visible("HomeMc")) << "no input reaches the game while the door runs";
  ASSERT_TRUE(h.wait_label("", "FinalPage"));
  EXPECT_FALSE(h.rt->input_locked());
}

// ---------------------------------------------------------------------------------------------
// The passage, the window views, the two stages of the drill press

TEST(Room2Passage, TheRightArrowOfTheSecondWallShowsOnlyAfterTheShutterClosedItself) {
  Room2 h;
  h.tap("RightBtn");
  ASSERT_EQ(h.view(), 2);
  EXPECT_FALSE(h.need("RightBtn")->visible());
  EXPECT_TRUE(h.need("LeftBtn")->visible());
  h.give(1);
  h.open(22);
  h.drag(1, closeup(22) + ".hitMc");
  EXPECT_EQ(h.lv->hit(25), 1);
  ASSERT_TRUE(h.wait_label(closeup(22), "a3"));
  EXPECT_TRUE(h.rt->input_locked()) << "no input until the shutter has closed itself";
  EXPECT_EQ(h.lv->hit(26), 0);
  for (int t = 0; t < 30 && h.is_open(22); ++t) h.rt->tick();
  ASSERT_FALSE(h.is_open(22));
  EXPECT_EQ(h.lv->hit(26), 1);
  EXPECT_FALSE(h.rt->input_locked());
  EXPECT_TRUE(h.need("RightBtn")->visible());
  EXPECT_EQ(h.label_of(hotspot(22)), "a3");
  h.tap(hotspot(22));
  EXPECT_FALSE(h.is_open(22)) << "done once the crank handle is in";
  h.tap("RightBtn");
  EXPECT_EQ(h.view(), 3);

  // Left through the home menu and continued: the passage stays open.
  h.tap("LeftBtn");
  h.tap("HOME_BTN");
  h.tap("HomeMc.hmeYesBtn");
  h.wait(100);
  h.reenter();
  h.tap("LOADBTN");
  ASSERT_EQ(h.view(), 2);
  EXPECT_TRUE(h.need("RightBtn")->visible());
}

TEST(Room2Window, InspectedItemsOpenTheirViewAndNeverStartADrag) {
  Room2 h;
  for (int w = 1; w <= 5; ++w) h.give(window_item(w));
  for (int w = 1; w <= 5; ++w) {
    SCOPED_TRACE("window " + std::to_string(w));
    h.tap(slot(window_item(w)));
    EXPECT_FALSE(h.lv->dragging());
    EXPECT_EQ(h.label_of("IN_WIN_PAN"), "a" + std::to_string(w));
    h.wait(600);  // the punch card plays its clue under the lock
    // Another inspected item while this view shows: nothing.
    const int other = window_item(w % 5 + 1);
    h.tap(slot(other));
    EXPECT_FALSE(h.lv->dragging());
    EXPECT_EQ(h.label_of("IN_WIN_PAN"), "a" + std::to_string(w));
    h.tap("CloseBtn");
    EXPECT_EQ(h.label_of("IN_WIN_PAN"), "empty");
  }
  // The punch card played its clue the first time only; the tin box stays open once tapped.
  EXPECT_EQ(h.lv->hit(44), 1);
  h.tap(slot(5));
  EXPECT_EQ(h.label_of("IN_WIN_PAN.in_4"), "a3");
  h.tap("CloseBtn");
  h.tap(slot(2));
  h.tap("IN_WIN_PAN.in_1.clickmc");
  EXPECT_EQ(h.lv->hit(40), 1);
  EXPECT_TRUE(h.wait_label("IN_WIN_PAN.in_1", "a3"));
  h.tap("CloseBtn");
  h.tap(slot(2));
  EXPECT_EQ(h.label_of("IN_WIN_PAN.in_1"), "a3");
}

TEST(Room2Window, TakingTheBeltFromTheTubeUsesTheTubeUpAtOnce) {
  Room2 h;
  h.give(19);
  h.tap(slot(19));
  h.tap("IN_WIN_PAN.in_3.clickmc");
  EXPECT_EQ(h.lv->hit(42), 1);
  ASSERT_TRUE(h.wait_label("IN_WIN_PAN.in_3", "a3"));
  ASSERT_TRUE(h.visible("IN_WIN_PAN.in_3.obj21_0"));
  h.tap("IN_WIN_PAN.in_3.obj21_0");
  EXPECT_EQ(h.lv->taken(21), 1);
  EXPECT_FALSE(h.in_bar(19)) << "used up in the same tap";
  EXPECT_TRUE(h.in_bar(21));
  EXPECT_EQ(h.label_of("IN_WIN_PAN"), "a3") << "the view stays on screen";
  h.wait(600);
  EXPECT_FALSE(h.rt->input_locked());
  EXPECT_TRUE(h.visible("CloseBtn"));
  h.tap("CloseBtn");
  EXPECT_EQ(h.label_of("IN_WIN_PAN"), "empty");
  EXPECT_GE(h.need(slot(19))->stage_bounds().x, 800) << "its slot is parked out of sight";
}

TEST(Room2DrillPress, TheBeltBeforeTheBitGoesBackAndTheSecondLookShowsBetween) {
  Room2 h;
  h.give(21);
  h.give(10);
  h.open(7);
  h.drag(21, closeup(7) + ".hitMc");
  EXPECT_EQ(h.lv->hit(8), 0);
  EXPECT_TRUE(h.in_bar(21));
  EXPECT_TRUE(h.need(slot(21))->visible());
  EXPECT_EQ(h.label_of(closeup(7)), "a1");
  h.drag(10, closeup(7) + ".hitMc");
  EXPECT_EQ(h.lv->hit(7), 1);
  ASSERT_TRUE(h.wait_label(closeup(7), "a3"));
  EXPECT_FALSE(h.rt->input_locked());
  h.down();
  EXPECT_EQ(h.label_of(hotspot(7)), "a4") << "the second closed look";
  h.open(7);
  EXPECT_EQ(h.label_of(closeup(7)), "a3") << "reopened on its second rest";
  h.drag(21, closeup(7) + ".hitMc");
  EXPECT_EQ(h.lv->hit(8), 1);
  EXPECT_FALSE(h.in_bar(21));
  ASSERT_TRUE(h.wait_label(closeup(7), "a5"));
  h.down();
  EXPECT_EQ(h.label_of(hotspot(7)), "a3");
  h.tap(hotspot(7));
  EXPECT_TRUE(h.is_open(7)) << "its clue stays readable until the grey safe is solved";
}

// ---------------------------------------------------------------------------------------------
// Looks derived from the flags

// The flag a scene's first rest label jumps on: what its solved look waits for.
int look_flag(const Room2& h, int scene) {
  const SceneRow* row = h.lv->scene_row(scene);
  return row && !row->stages.empty() && !row->stages[0].skip.empty() ? row->stages[0].skip[0].n : 0;
}

TEST(Room2Looks, SolvedScenesShowTheirLastLookAndAreDoneOnceTheirItemIsTaken) {
  struct Case {
    int scene, offers;
  };
  // Every scene that hands out an item after an action.
  const Case cases[] = {{3, 2},   {5, 3},   {8, 4},   {9, 5},   {10, 6},  {12, 7},
                        {13, 8},  {14, 9},  {16, 10}, {18, 11}, {21, 13}, {23, 14},
                        {24, 15}, {25, 16}, {27, 17}, {28, 18}, {29, 19}, {31, 20}};
  Room2 h;
  for (const Case& c : cases) {
    SCOPED_TRACE("scene " + std::to_string(c.scene));
    const std::string item = ".obj" + std::to_string(c.offers) + "_0";
    ASSERT_GT(look_flag(h, c.scene), 0);
    h.lv->set_hit(look_flag(h, c.scene));
    h.reshow(view_of(c.scene));
    EXPECT_EQ(h.label_of(hotspot(c.scene)), "a3");
    ClipPtr picture = h.at(hotspot(c.scene) + item);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->visible()) << "shown until the item is taken";
    h.open(c.scene);
    ASSERT_TRUE(h.is_open(c.scene));
    EXPECT_FALSE(h.rt->input_locked());
    ASSERT_TRUE(h.visible(closeup(c.scene) + item)) << "reopened on its last rest, item ready";
    h.tap(closeup(c.scene) + item);
    EXPECT_EQ(h.lv->taken(c.offers), 1);
    h.wait(600);
    h.down();
    EXPECT_FALSE(h.visible(hotspot(c.scene) + item));
    h.tap(hotspot(c.scene));
    EXPECT_FALSE(h.is_open(c.scene)) << "done once its item is taken";
  }
}

TEST(Room2Looks, ClueAndGateScenesStayOpenableUntilThePuzzleTheyServeIsSolved) {
  // Scene, the flag that makes it done (the puzzle it serves solved).
  const std::pair<int, int> cases[] = {{2, 21},  {4, 22},  {6, 37},  {7, 14}, {11, 24}, {15, 6},
                                       {17, 27}, {20, 31}, {26, 10}, {30, 2}, {32, 15}};
  Room2 h;
  for (const auto& [scene, done] : cases) {
    SCOPED_TRACE("scene " + std::to_string(scene));
    if (const int f = look_flag(h, scene)) h.lv->set_hit(f);
    h.reshow(view_of(scene));
    h.open(scene);
    EXPECT_TRUE(h.is_open(scene)) << "its clue or gate is still needed";
    h.wait(1500);  // a clue chain plays its clue once
    h.down();
    ASSERT_FALSE(h.is_open(scene));
    h.lv->set_hit(done);
    h.reshow(view_of(scene));
    h.tap(hotspot(scene));
    EXPECT_FALSE(h.is_open(scene)) << "done once the puzzle it serves is solved";
  }
}

// ---------------------------------------------------------------------------------------------
// A game saved between a step and its follow-up

TEST(Room2Continue, SavedWhileTheShutterWaitsAFreshStartStillOpensThePassage) {
  Room2 h;
  h.give(1);
  h.open(22);
  h.drag(1, closeup(22) + ".hitMc");
  ASSERT_TRUE(h.wait_label(closeup(22), "a3"));
  ASSERT_EQ(h.lv->hit(26), 0);
  h.lv->SAVE_FUN();

  h.start_shell();
  h.reenter();
  h.tap("LOADBTN");
  ASSERT_EQ(h.lv->hit(25), 1);
  for (int t = 0; t < 30 && h.lv->hit(26) == 0; ++t) h.rt->tick();
  EXPECT_EQ(h.lv->hit(26), 1);
  h.wait(100);
  EXPECT_FALSE(h.is_open(22));
  EXPECT_TRUE(h.need("RightBtn")->visible());
  EXPECT_FALSE(h.rt->input_locked());
}

TEST(Room2Continue, ARecordWithTheStepDoneButItsFollowUpMissingIsMendedOnContinue) {
  struct Case {
    int step, follow_up, view;
  };
  for (const Case c : {Case{25, 26, 2}, Case{46, 47, 3}}) {
    SCOPED_TRACE("flag " + std::to_string(c.step));
    Room2 h;
    h.to_view(c.view);
    if (c.step == 25) {
      h.lv->HIT_ID_ARR[26] = 0;
      h.lv->GME_BTNARR[3][1] = 0;
    }
    h.lv->set_hit(c.step);
    h.lv->SAVE_FUN();  // no scene open: nothing would run the follow-up

    h.start_shell();
    h.reenter();
    h.tap("LOADBTN");
    EXPECT_EQ(h.lv->hit(c.follow_up), 1);
    if (c.step == 25) {
      EXPECT_TRUE(h.need("RightBtn")->visible());
      h.tap("RightBtn");
      EXPECT_EQ(h.view(), 3);
      EXPECT_FALSE(h.rt->input_locked());
    } else {
      EXPECT_EQ(h.lv->hit(48), 1) << "the door stands in the wall and opens";
      EXPECT_TRUE(h.wait_label("", "FinalPage", 5000));
      EXPECT_FALSE(h.rt->input_locked());
    }
  }
}

}  // namespace
}  // namespace tov
