// SPDX-License-Identifier: MIT
// Every room's answers written out by hand, as the rooms' design gives them. The puzzle tests and
// the walkthroughs read the same tables the game reads, so a changed answer or a wrong tile join
// would pass them wherever they do not happen to step on it; these values do not move with the
// tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rooms/room1/Level1.h"
#include "rooms/room1/answers.h"
#include "rooms/room2/Level2.h"
#include "rooms/room2/answers.h"
#include "rooms/room3/Level3.h"
#include "rooms/room3/answers.h"

namespace tov {
namespace {

using V = std::vector<int>;

// Compares the answer tables that the three rooms' code returns with values written out here by
// hand. Most puzzle tables go through expect_same_scenes, which first compares which scenes have a
// row and then hands each matching pair of rows to a check for that kind of puzzle. The tile
// board, the wheel and the glow puzzle are compared directly, and the tile joins are also rebuilt
// from the grid. Item rules are turned into text by compact and compared row by row. The tests
// share no changing state and may run in any order.
struct Order {
  int scene;
  V buttons, order;
  int gate;
};
struct Dial {
  int scene;
  V targets;
  int gate;
};

// Rows are matched by scene number, so the order of rows in either list does not matter. The set
// comparison catches a scene that is missing as well as one that is extra; the second loop walks
// only the wanted rows and compares their contents.
template <class Table, class Want, class Check>
void expect_same_scenes(const Table& table, const std::vector<Want>& want, Check check) {
  std::set<int> have, wanted;
  for (const auto& a : table) have.insert(a.scene);
  for (const Want& w : want) wanted.insert(w.scene);
  EXPECT_EQ(have, wanted) << "the puzzles of this kind";
  for (const Want& w : want) {
    const auto it =
        std::find_if(table.begin(), table.end(), [&](const auto& a) { return a.scene == w.scene; });
    // A scene without a row has already failed the set comparison above; skipping it keeps the end
    // iterator from being dereferenced and lets the remaining scenes still be compared.
    if (it == table.end()) continue;
    // The checks passed in do not name the scene themselves, so this trace is what ties a failed
    // field to its puzzle.
    SCOPED_TRACE(testing::Message() << "scene " << w.scene);
    check(*it, w);
  }
}

// The lists are compared as vectors, so sequence and repeats both count: {1, 2, 2} differs from
// {1, 2} and from {2, 1, 2}.
void expect_orders(const std::vector<answers::OrderAnswer>& t, const std::vector<Order>& want) {
  expect_same_scenes(t, want, [](const answers::OrderAnswer& a, const Order& w) {
    EXPECT_EQ(a.buttons, w.buttons);
    EXPECT_EQ(a.order, w.order);
    EXPECT_EQ(a.gate, w.gate);
  });
}

void expect_dials(const std::vector<answers::DialAnswer>& t, const std::vector<Dial>& want) {
  expect_same_scenes(t, want, [](const answers::DialAnswer& a, const Dial& w) {
    EXPECT_EQ(a.targets, w.targets);
    EXPECT_EQ(a.gate, w.gate);
  });
}

// Both ends are included: range(0, 9) gives ten values, 0 to 9. With from greater than to the
// result is empty.
V range(int from, int to) {
  V v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

// Scene 23 is the one order puzzle here whose buttons count from 0; the others count from 1, so
// its range must not be shifted to match them.
TEST(RoomAnswers, Room1) {
  expect_orders(level1::order_answers(), {
                                             {1, {1, 2, 3}, {1, 2, 2, 3, 3, 3}, 26},
                                             {11, {1, 2}, {1, 1, 2, 2, 2, 2}, 16},
                                             {12, {1, 2, 3}, {3, 1, 2}, 10},
                                             {23, range(0, 9), {3, 6, 9}, 38},
                                             {32, {1, 2, 3, 4}, {1, 2, 2, 3, 3, 3, 4, 4}, 5},
                                         });
  expect_dials(level1::dial_answers(), {
                                           {4, {5, 9, 3, 7}, 39},
                                           {9, {5, 2, 3}, 22},
                                           {15, {3, 2, 1}, 1},
                                           {19, {5, 7, 2}, 11},
                                           {21, {3, 1, 6}, 40},
                                           {22, {6, 2, 4}, 6},
                                           {27, {6, 7, 4, 2}, 8},
                                           {30, {2, 1, 1, 1, 2, 1, 2, 1}, 37},
                                       });
}

TEST(RoomAnswers, Room2OrdersAndDials) {
  expect_orders(level2::order_answers(),
                {
                    {3, range(1, 16), {9, 14, 16, 7, 4}, 36},
                    {5, {1, 2, 3}, {2, 3, 1}, 18},
                    {11, range(1, 10), {6, 2, 10}, 41},
                    {14, {1, 2}, {1, 1, 1, 1, 1, 1, 2, 2, 2}, 38},
                    {21, range(1, 9), {1, 9, 5}, 12},
                    {23, range(1, 5), {1, 2, 2, 2, 3, 3, 4, 4, 4, 5, 5}, 21},
                });
  expect_dials(level2::dial_answers(), {
                                           {8, {5, 2, 4, 8, 9}, 45},
                                           {9, {2, 5, 3, 7}, 30},
                                           {13, {5, 3, 1, 4}, 8},
                                           {17, {7, 5}, 1},
                                           {18, {1, 2, 2, 1, 2}, 5},
                                           {26, {8, 13, 3}, 40},
                                           {27, {4, 2, 3, 1}, 23},
                                           {31, {5, 8, 10, 6}, 39},
                                       });
}

// The board of scene 6, row by row, and its joins: inside each 2 x 2 quarter every tile meets its
// horizontal and vertical neighbours, and the four centre tiles meet in a ring.
TEST(RoomAnswers, Room2TileBoard) {
  // Each board holds four tiles of each value 1 to 4, so the goal is a rearrangement of the start.
  // In the goal every 2 x 2 quarter has a single value: 1 top left, 3 top right, 2 bottom left, 4
  // bottom right.
  const V start = {3, 4, 1, 3, 1, 2, 4, 1, 4, 2, 4, 2, 1, 3, 2, 3};
  const V goal = {1, 1, 3, 3, 1, 1, 3, 3, 2, 2, 4, 4, 2, 2, 4, 4};
  // Tiles are numbered from 1, so entry 0 of the level's array belongs to no tile and is left out.
  EXPECT_EQ(V(level2::kTileStart.begin() + 1, level2::kTileStart.end()), start);
  EXPECT_EQ(V(level2::kTileGoal.begin() + 1, level2::kTileGoal.end()), goal);

  // The empty first list fills index 0, so that lists[t] belongs to tile t. Tile 6, a centre tile,
  // has 2 and 5 from its own quarter and 7 and 10 from the ring.
  const std::vector<V> lists = {{},       {2, 5},   {1, 6},         {4, 7},
                                {3, 8},   {1, 6},   {2, 5, 7, 10},  {3, 8, 6, 11},
                                {4, 7},   {10, 13}, {9, 14, 6, 11}, {12, 15, 7, 10},
                                {11, 16}, {9, 14},  {10, 13},       {11, 16},
                                {12, 15}};
  const auto& n = level2::tile_neighbours();
  // This has to stop the test on failure, because the loops below index up to n[16].
  ASSERT_EQ(n.size(), 17u);
  for (int t = 1; t <= 16; ++t) EXPECT_EQ(n[t], lists[t]) << "tile " << t << ", in this order";

  // The design's joins, derived from the grid rather than copied: a list that is wrong in the
  // same way in both tables above still fails here.
  std::set<std::pair<int, int>> want;
  // The smaller tile goes first, so join(10, 6) and join(6, 10) give the same pair and the set
  // keeps it once.
  auto join = [&](int a, int b) { want.insert({std::min(a, b), std::max(a, b)}); };
  for (int t = 1; t <= 16; ++t) {
    const int row = (t - 1) / 4, col = (t - 1) % 4;
    // Columns 0 and 2 are the left columns of the quarters, so this joins 1 to 2 and 3 to 4 but
    // not 2 to 3, which lie in different quarters. The row test below does the same downwards: 1
    // to 5, but not 5 to 9.
    if (col % 2 == 0) join(t, t + 1);
    if (row % 2 == 0) join(t, t + 4);
  }
  join(6, 7), join(7, 11), join(11, 10), join(10, 6);
  std::set<std::pair<int, int>> have;
  for (int t = 1; t <= 16; ++t)
    for (int u : n[t]) {
      // Pairs in the set have lost their direction, so a join listed by only one of its two tiles
      // would still pass the set comparison; it is caught here.
      EXPECT_NE(std::find(n[u].begin(), n[u].end(), t), n[u].end())
          << t << " lists " << u << " but not the other way round";
      have.insert({std::min(t, u), std::max(t, u)});
    }
  EXPECT_EQ(have, want);
  // Four joins in each of four quarters plus four in the ring make 20, which checks the derivation
  // itself.
  EXPECT_EQ(want.size(), 20u);
}

TEST(RoomAnswers, Room2Wheel) {
  // Each row is first frame, last frame, symbol. The windows follow one another without gap or
  // overlap from frame 1 to 200, the frame count checked at the end. Symbol 0 has two windows,
  // symbols 1 to 4 one each.
  const std::vector<std::vector<int>> windows = {{1, 42, 0},    {43, 76, 1},   {77, 108, 3},
                                                 {109, 134, 0}, {135, 162, 2}, {163, 200, 4}};
  const auto& w = level2::wheel_windows();
  ASSERT_EQ(w.size(), windows.size());
  for (size_t i = 0; i < w.size(); ++i)
    EXPECT_EQ((V{w[i].first, w[i].last, w[i].symbol}), windows[i]) << "window " << i;
  EXPECT_EQ(V(level2::kSymbolOrder.begin(), level2::kSymbolOrder.end()), (V{1, 2, 3, 4}));
  EXPECT_EQ(level2::kWheelFrames, 200);
}

TEST(RoomAnswers, Room3) {
  struct Switch {
    int scene, states;
    V targets, gates;
    int solved;
  };
  const std::vector<Switch> switches = {
      {1, 2, {2, 2, 1, 1, 1, 1}, {1, 2}, 3}, {3, 3, {3, 2}, {38}, 39},
      {9, 4, {4, 3, 2}, {23}, 24},           {19, 3, {2, 1, 3}, {28}, 29},
      {21, 6, {6, 4, 5}, {36}, 37},          {22, 8, {5, 3, 5}, {34}, 35},
  };
  // The solved flag comes from the outcomes table, not from the answer row. A scene without an
  // outcome gives 0, which no expected row uses, so it shows up as a mismatch instead of a null
  // dereference.
  auto solved_flag = [](int scene) {
    const level3::Outcome* o = level3::outcome(scene);
    return o ? o->solved : 0;
  };
  expect_same_scenes(level3::switch_answers(), switches, [&](const auto& a, const Switch& w) {
    EXPECT_EQ(a.states, w.states);
    EXPECT_EQ(a.targets, w.targets);
    EXPECT_EQ(a.gates, w.gates);
    EXPECT_EQ(solved_flag(a.scene), w.solved);
  });
  struct Turn {
    int scene;
    V presses;
    int gate, solved;
  };
  // The three scenes share gate 6 and differ in their solved flag.
  const std::vector<Turn> turns = {{11, {2}, 6, 7}, {12, {1}, 6, 8}, {13, {1}, 6, 9}};
  expect_same_scenes(level3::turn_answers(), turns, [&](const auto& a, const Turn& w) {
    EXPECT_EQ(a.buttons, (V{1, 2})) << "c1 clockwise, c2 anticlockwise";
    EXPECT_EQ(a.presses, w.presses);
    EXPECT_EQ(a.gate, w.gate);
    EXPECT_EQ(solved_flag(a.scene), w.solved);
  });
  const auto& g = level3::glow_answer();
  EXPECT_EQ(g.scene, 18);
  EXPECT_EQ(g.buttons, (V{1, 2, 3}));
  EXPECT_EQ(g.presses, (V{1, 1, 2, 2, 3}));
  EXPECT_EQ(g.gate, 30);
  EXPECT_EQ(solved_flag(18), 31);
  // Every puzzle has its one outcome row, and no other scene has one.
  std::set<int> puzzles, outcomes;
  // The checks above look up outcomes only for known puzzles; collecting both sets also finds an
  // outcome row for a scene that has no puzzle.
  for (const auto& a : level3::switch_answers()) puzzles.insert(a.scene);
  for (const auto& a : level3::turn_answers()) puzzles.insert(a.scene);
  puzzles.insert(g.scene);
  for (const auto& o : level3::outcomes())
    EXPECT_TRUE(outcomes.insert(o.scene).second) << "scene " << o.scene << " twice";
  EXPECT_EQ(outcomes, puzzles);
}

// A rule row as the rooms' design writes it: fields from 1, each list without its placeholder,
// "" for an item without a rule.
std::string compact(const Json& v) {
  // Quotes keep a string apart from a number with the same characters.
  if (v.is_string()) return "\"" + v.get<std::string>() + "\"";
  if (!v.is_array()) return v.dump();
  std::string s;
  // Starting at 1 drops the placeholder at every depth, and only nested lists get brackets: [0, 1,
  // [0, 22], [0, "a1"]] becomes 1, [22], ["a1"]. A list with nothing past index 0 becomes empty
  // text.
  for (size_t i = 1; i < v.size(); ++i)
    s += (i > 1 ? ", " : "") + (v[i].is_array() ? "[" + compact(v[i]) + "]" : compact(v[i]));
  return s;
}

struct Rules {
  int room;
  std::vector<std::string> rows;  // item 1 first
};

// Rows differ in shape: item 20 of room 1 has an extra list at the end, and items 4 and 7 of room
// 3 start with 2 and have three leading numbers instead of four.
const Rules kRules[] = {
    {1,
     {
         R"(1, 1, 1, 1, [22], [20], ["a1"])",
         R"(1, 1, 1, 1, [20], [18], ["a1"])",
         R"(1, 1, 1, 1, [33], [29], ["a1"])",
         R"()",
         R"(1, 1, 1, 1, [35], [31], ["a1"])",
         R"(1, 1, 1, 1, [37], [33], ["a1"])",
         R"(1, 1, 1, 1, [7], [7], ["a1"])",
         R"(1, 1, 1, 1, [5], [5], ["a1"])",
         R"(1, 1, 1, 1, [6], [6], ["a1"])",
         R"()",
         R"(1, 1, 1, 1, [32], [28], ["a1"])",
         R"(1, 1, 1, 1, [30], [26], ["a1"])",
         R"(1, 1, 1, 1, [29], [25], ["a1"])",
         R"(1, 1, 1, 1, [13], [13], ["a1"])",
         R"(1, 1, 1, 1, [3], [3], ["a1"])",
         R"(1, 1, 1, 1, [16], [14], ["a1"])",
         R"(1, 1, 1, 1, [18], [16], ["a1"])",
         R"(1, 1, 1, 1, [8], [8], ["a1"])",
         R"()",
         R"(1, 1, 1, 2, [27], [34], ["a1"], [3])",
         R"(1, 1, 1, 1, [10], [10], ["a1"])",
         R"(1, 1, 1, 1, [2], [2], ["a1"])",
         R"(1, 1, 1, 1, [19], [17], ["a1"])",
     }},
    {2,
     {
         R"(1, 1, 1, 1, [25], [22], ["a1"])",
         R"()",
         R"()",
         R"(1, 1, 1, 1, [20], [17], ["a1"])",
         R"()",
         R"(1, 1, 1, 1, [29], [25], ["a1"])",
         R"()",
         R"(1, 1, 1, 1, [23], [20], ["a1"])",
         R"(1, 1, 1, 1, [28], [24], ["a1"])",
         R"(1, 1, 1, 1, [7], [7], ["a1"])",
         R"(1, 1, 1, 1, [32], [28], ["a1"])",
         R"(1, 1, 1, 1, [33], [29], ["a1"])",
         R"(1, 1, 1, 1, [34], [30], ["a1"])",
         R"(1, 1, 1, 1, [11], [10], ["a1"])",
         R"(1, 1, 1, 1, [19], [16], ["a1"])",
         R"(1, 1, 1, 1, [16], [15], ["a1"])",
         R"(1, 1, 1, 1, [13], [12], ["a1"])",
         R"(1, 1, 1, 1, [38], [32], ["a1"])",
         R"()",
         R"(1, 1, 1, 1, [3], [4], ["a1"])",
         R"(1, 1, 1, 1, [8], [7], ["a3"])",
         R"()",
     }},
    {3,
     {
         R"(1, 1, 1, 1, [5], [17], ["a3"])",
         R"()",
         R"(1, 1, 1, 1, [18], [8], ["a5"])",
         R"(2, 1, 1, [15], [1], ["a3"])",
         R"(1, 1, 1, 1, [11], [10], ["a1"])",
         R"(1, 1, 1, 1, [12], [10], ["a3"])",
         R"(2, 1, 1, [14], [1], ["a1"])",
         R"(1, 1, 1, 1, [17], [8], ["a3"])",
         R"(1, 1, 1, 1, [20], [8], ["a9"])",
         R"(1, 1, 1, 1, [21], [20], ["a1"])",
         R"(1, 1, 1, 1, [22], [24], ["a1"])",
         R"(1, 1, 1, 1, [27], [5], ["a5"])",
         R"(1, 1, 1, 1, [26], [5], ["a3"])",
         R"(1, 1, 1, 1, [25], [5], ["a1"])",
         R"()",
         R"(1, 1, 1, 1, [13], [10], ["a6"])",
         R"(1, 1, 1, 1, [30], [23], ["a1"])",
         R"(1, 1, 1, 1, [34], [15], ["a1"])",
         R"(1, 1, 1, 1, [36], [16], ["a1"])",
         R"(1, 1, 1, 1, [38], [6], ["a1"])",
         R"(1, 1, 1, 1, [40], [14], ["a1"])",
         R"(1, 1, 1, 1, [19], [8], ["a7"])",
     }},
};

TEST(RoomAnswers, ItemRules) {
  // The null entry lets the room number serve as the index; kRules uses only rooms 1 to 3.
  const LevelData* data[] = {nullptr, &level1_data(), &level2_data(), &level3_data()};
  for (const Rules& r : kRules) {
    const Json& table = data[r.room]->object_proc_arr;
    // The extra entry is the table's index 0, so item k is table[k] but rows[k - 1]. A wrong size
    // ends the test before any index can run past the table.
    ASSERT_EQ(table.size(), r.rows.size() + 1) << "room " << r.room;
    for (size_t k = 1; k <= r.rows.size(); ++k)
      EXPECT_EQ(compact(table[k]), r.rows[k - 1]) << "room " << r.room << ", item " << k;
  }
}

}  // namespace
}  // namespace tov
