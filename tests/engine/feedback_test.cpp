// SPDX-License-Identifier: MIT
// What room 1 shows a player besides its rules: a lamp per counted tap of an order puzzle and a
// sign once the taps are used up without success (the rule unchanged: only entering the puzzle
// view again starts over), the name of an item when it is picked up and while its slot is
// pressed, the bar's page with dimmed arrows where there is no page to go to, and the window's
// close button through wall turns and opened scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "rooms/room1/answers.h"
#include "tests/support/level_host.h"

namespace tov {
namespace {

using leveltest::LevelHost;

int view_of(int n) { return n <= 13 ? 1 : n <= 24 ? 2 : 3; }
std::string hotspot(int n) {
  return "Clip" + std::to_string(view_of(n)) + ".m" + std::to_string(n);
}
std::string closeup(int n) { return hotspot(n) + ".m" + std::to_string(n) + "_1"; }

struct Room1 : LevelHost {
  LevelBase* lv = nullptr;
  Room1() {
    lv = enter(1);
    tap("Play_level");
  }
  void to_view(int v) {
    for (int guard = 0; frame() - 1 < v && guard < 3; ++guard) tap("RightBtn");
    for (int guard = 0; frame() - 1 > v && guard < 3; ++guard) tap("LeftBtn");
  }
  void give(int k) {
    lv->set_taken(k, 1);
    lv->GME_ARRAY.insert(lv->GME_ARRAY.begin(), k);
    lv->OBJ_ARRANGE_FUN();
  }
  ClipPtr lamps(int n) { return at(closeup(n) + ".tapLamps"); }
  NodePtr sign(int n) {
    ClipPtr up = at(closeup(n));
    return up ? up->find("wrongSign") : nullptr;
  }
  // Frames of the lamps that show, in order (1 dark, 2 lit).
  std::vector<int> lamp_frames(int n) {
    std::vector<int> out;
    ClipPtr row = lamps(n);
    for (int i = 1; row && row->clip("lamp" + std::to_string(i)); ++i) {
      ClipPtr l = row->clip("lamp" + std::to_string(i));
      if (l->visible()) out.push_back(l->current_frame());
    }
    return out;
  }
  void press_button(int n, int b) {
    tap(closeup(n) + ".c" + std::to_string(b));
    wait(350);  // the pressed look holds the input lock for 300 ms
  }
  std::string label(int n) {
    ClipPtr c = at(closeup(n));
    return c ? c->current_label() : "<closed>";
  }
};

struct OrderCase {
  int scene;
  bool opener;  // behind a puzzle opener (puzzle view "a2") or open at once ("a1")
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << "scene " << c.scene; }

class OrderFeedback : public ::testing::TestWithParam<OrderCase> {};

TEST_P(OrderFeedback, LampsCountTapsAndTheSignSaysStepBackToStartAgain) {
  const OrderCase c = GetParam();
  const level1::OrderAnswer* a = level1::order_answer(c.scene);
  ASSERT_NE(a, nullptr);
  const std::vector<int>& order = a->order;
  const int N = static_cast<int>(order.size());
  Room1 h;
  h.lv->set_hit(a->gate);
  const std::string view = c.opener ? "a2" : "a1";
  auto enter_puzzle = [&] {
    h.to_view(view_of(c.scene));
    if (h.lv->GME_TOPCOUNT != c.scene) h.tap(hotspot(c.scene));
    if (c.opener) h.tap(closeup(c.scene) + ".clickmc");
    ASSERT_EQ(h.label(c.scene), view);
  };
  enter_puzzle();
  ASSERT_TRUE(h.lamps(c.scene)) << "a row of lamps beside the buttons";
  EXPECT_EQ(h.lamp_frames(c.scene), std::vector<int>(N, 1));
  ASSERT_TRUE(h.sign(c.scene));
  EXPECT_FALSE(h.sign(c.scene)->visible());
  // Neither covers a button or the down arrow: every tap still reaches its button.
  Rect row = h.lamps(c.scene)->stage_bounds(), plate = h.sign(c.scene)->stage_bounds();
  for (int b : a->buttons) {
    Rect button = h.need(closeup(c.scene) + ".c" + std::to_string(b))->stage_bounds();
    EXPECT_FALSE(row.intersects(button)) << "lamps over button " << b;
    EXPECT_FALSE(plate.intersects(button)) << "sign over button " << b;
  }
  EXPECT_FALSE(plate.intersects(h.need("DownBtn")->stage_bounds()));

  // A wrong first tap, then the rest of the answer: every tap lights one more lamp; at the
  // answer's length the sign shows and the puzzle stays unsolved, also after one tap more.
  const int wrong = order[0] == a->buttons.front() ? a->buttons.back() : a->buttons.front();
  for (int i = 0; i < N; ++i) {
    h.press_button(c.scene, i == 0 ? wrong : order[static_cast<size_t>(i)]);
    std::vector<int> want(N, 1);
    std::fill(want.begin(), want.begin() + i + 1, 2);
    EXPECT_EQ(h.lamp_frames(c.scene), want) << "after tap " << i + 1;
    EXPECT_EQ(h.sign(c.scene)->visible(), i + 1 == N) << "after tap " << i + 1;
  }
  h.press_button(c.scene, order[0]);
  h.wait(1000);
  EXPECT_EQ(h.label(c.scene), view) << "a wrong tap still needs the puzzle view entered again";
  EXPECT_TRUE(h.sign(c.scene)->visible());
  EXPECT_EQ(h.lv->hit(c.scene), 0);

  // Stepping back (the down arrow) and entering again starts over; the right order opens it,
  // with every lamp lit and no sign.
  h.tap("DownBtn");
  enter_puzzle();
  EXPECT_EQ(h.lamp_frames(c.scene), std::vector<int>(N, 1));
  EXPECT_FALSE(h.sign(c.scene)->visible());
  for (int b : order) h.press_button(c.scene, b);
  EXPECT_FALSE(h.sign(c.scene) && h.sign(c.scene)->visible());
  h.wait(2000);
  EXPECT_NE(h.label(c.scene), view);
  EXPECT_FALSE(h.lamps(c.scene)) << "the lamps go with the puzzle view";
}

INSTANTIATE_TEST_SUITE_P(Room1, OrderFeedback,
                         ::testing::Values(OrderCase{1, true}, OrderCase{12, false},
                                           OrderCase{23, true}),
                         [](const auto& info) {
                           return "Scene" + std::to_string(info.param.scene);
                         });

TEST(OrderFeedback, TheRightOrderBeforeTheClueSaysNotYetNeverWrong) {
  // The gate is shut: the taps count and light their lamps, none is credited, and each says
  // "not yet" rather than "wrong".
  const level1::OrderAnswer* a = level1::order_answer(12);
  Room1 h;
  h.tap(hotspot(12));
  for (int b : a->order) {
    h.tap(closeup(12) + ".c" + std::to_string(b));
    ClipPtr up = h.at(closeup(12));
    ASSERT_TRUE(up->find("notYetSign"));
    EXPECT_TRUE(up->find("notYetSign")->visible());
    h.wait(350);
  }
  EXPECT_EQ(h.lamp_frames(12), std::vector<int>(a->order.size(), 2));
  EXPECT_FALSE(h.sign(12)->visible());
  EXPECT_EQ(h.lv->hit(12), 0);
  h.wait(1000);
  EXPECT_EQ(h.label(12), "a1");
}

// ---------------------------------------------------------------------------------------------
// The item's name and the bar's pages

std::string tag_text(const ClipPtr& tag) {
  for (const NodePtr& n : tag->children())
    if (n->kind() == NodeKind::Text) return static_cast<const TextNode&>(*n).text();
  return "";
}

TEST(ItemName, ShownWhenPickedUpAndWhileTheSlotIsPressed) {
  Room1 h;
  ClipPtr tag = h.at("itemName");
  ASSERT_TRUE(tag);
  EXPECT_FALSE(tag->visible());
  h.to_view(3);
  h.tap("Clip3.obj23_0");  // the crowbar
  EXPECT_TRUE(tag->visible());
  EXPECT_EQ(tag->current_frame(), 23);
  EXPECT_EQ(tag_text(tag), "Crowbar");
  h.wait(1000);
  EXPECT_TRUE(tag->visible()) << "long enough to be read";
  h.wait(1500);
  EXPECT_FALSE(tag->visible());

  // Pressed and held (a drag), the name stays until a little after the finger lifts.
  h.give(10);  // the locket, an inspectable item: a press opens its window view
  for (int k : {23, 10}) {
    SCOPED_TRACE(k);
    Point p = h.need("PAN_MC.CONT_MC.md" + std::to_string(k))->stage_bounds().centre();
    h.rt->press(p);
    h.rt->tick();
    EXPECT_TRUE(tag->visible());
    EXPECT_EQ(tag->current_frame(), k);
    h.rt->move({p.x - 200, p.y + 100});
    h.wait(3000);
    EXPECT_TRUE(tag->visible());
    h.rt->release({p.x - 200, p.y + 100});
    h.rt->tick();
    h.wait(1500);
    EXPECT_FALSE(tag->visible());
    if (h.need("CloseBtn")->visible()) h.tap("CloseBtn");
  }
  // The tag lies where nothing can be tapped: over the score, clear of the corner buttons.
  Rect b = tag->stage_bounds();
  for (const char* corner : {"HINT_BTN", "HOME_BTN"})
    EXPECT_FALSE(b.intersects(h.need(corner)->stage_bounds())) << corner;
}

// Every room names each of its items on the tag: no item falls back to its number, and no two
// items share a name.
TEST(ItemName, EveryRoomNamesEachOfItsItems) {
  for (int level : {1, 2, 3}) {
    SCOPED_TRACE(level);
    LevelHost h;
    LevelBase* lv = h.enter(level);
    ASSERT_TRUE(lv);
    h.tap("Play_level");
    ClipPtr tag = h.at("itemName");
    ASSERT_TRUE(tag);
    std::set<std::string> seen;
    for (int k = 1; k <= lv->data.total_items; ++k) {
      tag->goto_and_stop(k);
      const std::string name = tag_text(tag);
      EXPECT_FALSE(name.empty() || name.rfind("Item ", 0) == 0) << "item " << k << ": " << name;
      EXPECT_TRUE(seen.insert(name).second) << "item " << k << " shares its name: " << name;
    }
  }
}

TEST(BarPages, PageShownAndArrowsDimmedWhereNoPageLies) {
  Room1 h;
  ClipPtr up = h.at("PAN_MC.Up_Arr"), down = h.at("PAN_MC.Down_Arr");
  ASSERT_TRUE(up && down);
  auto state = [&] {
    return h.text("pageTxt") + (up->alpha() < 1 ? " up-dim" : " up") +
           (down->alpha() < 1 ? " down-dim" : " down");
  };
  EXPECT_EQ(state(), "1/1 up-dim down-dim");
  for (int k = 1; k <= 4; ++k) h.give(k);
  EXPECT_EQ(state(), "1/1 up-dim down-dim") << "four items fill one page";
  h.give(5);
  EXPECT_EQ(state(), "1/2 up down-dim");
  h.tap("PAN_MC.Up_Arr");
  h.wait(600);
  EXPECT_EQ(state(), "2/2 up-dim down");
  // The rule is unchanged: the dimmed arrow still scrolls, to a page with nothing on it.
  h.tap("PAN_MC.Up_Arr");
  h.wait(600);
  EXPECT_EQ(h.lv->pan_clip()->y(), -798);
  EXPECT_EQ(state(), "3/3 up-dim down");
  // A pickup brings the first page back.
  h.to_view(3);
  h.tap("Clip3.obj23_0");
  h.wait(600);
  EXPECT_EQ(state(), "1/2 up down-dim");
}

TEST(WindowClose, TheCloseButtonStaysThroughAWallTurnAndAnOpenedScene) {
  // Room 1's locket (item 10) in the window: turning a wall and opening a scene leave the view
  // on screen, and its close button with it, which still closes the window.
  Room1 h;
  h.give(10);
  h.tap("PAN_MC.CONT_MC.md10");
  ASSERT_EQ(h.need("IN_WIN_PAN")->current_label(), "a2");
  h.tap("RightBtn");
  EXPECT_EQ(h.frame(), 3);
  EXPECT_TRUE(h.visible("CloseBtn"));
  h.tap(hotspot(23));  // beside the window, which covers the middle of the wall
  EXPECT_EQ(h.lv->GME_TOPCOUNT, 23);
  EXPECT_TRUE(h.visible("CloseBtn"));
  h.tap("CloseBtn");
  EXPECT_EQ(h.need("IN_WIN_PAN")->current_label(), "empty");
  EXPECT_FALSE(h.visible("CloseBtn"));
}

}  // namespace
}  // namespace tov
