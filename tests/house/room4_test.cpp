// SPDX-License-Identifier: MIT
// A room is its folder and one registry line: room 4 (tests/house/room4/) joins the game's three
// rooms in this test's list, and the game runs it like any other: its card on the level select,
// its unlock, its level clip in the holder, its start page, and its one-scene chain to the exit
// door and the level-complete page. Nothing outside its folder names it.
#include <gtest/gtest.h>

#include <memory>

#include "tests/house/four_rooms.h"

namespace tov {
namespace {

struct FourRooms : ::testing::Test {
  fourrooms::Host h;
  const Rooms& rooms = fourrooms::all_rooms();
  Runtime* rt = h.rt.get();
  MainClass* shell = h.shell.get();
  RecordingSound& sound = h.sound;

  void tap(const NodePtr& n) {
    ASSERT_TRUE(n);
    Point p = n->stage_bounds().centre();
    rt->press(p);
    rt->tick();
    rt->release(p);
    rt->tick();
  }
  void tap(const std::string& path) { tap(shell->root->find_path(path)); }
  ClipPtr level_clip() const { return shell->root->clip_path("StartGameMc.MainGameMc4"); }
  void tap_in_level(const std::string& path) {
    ClipPtr c = level_clip();
    ASSERT_TRUE(c);
    tap(c->find_path(path));
  }
};

TEST_F(FourRooms, TheLevelSelectLaysOutACardForEveryRoomInsideTheStage) {
  shell->root->goto_and_stop("a4");
  Rect last{};
  for (const Room& r : rooms) {
    SCOPED_TRACE(r.number);
    ClipPtr card = shell->root->clip("L" + std::to_string(r.number));
    ASSERT_TRUE(card);
    Rect b = card->stage_bounds();
    EXPECT_GE(b.x, 0);
    EXPECT_LE(b.right(), 800);
    if (r.number > 1) {
      EXPECT_GT(b.x, last.right()) << "cards overlap";
    }
    last = b;
    EXPECT_EQ(card->current_frame(), r.unlock == Unlock::Open ? 1 : 2);
  }
}

TEST_F(FourRooms, TheFourthRoomOpensFromTheLevelSelectAndPlaysToItsDoor) {
  shell->root->goto_and_stop("a4");
  // Locked like rooms 2 and 3: the prompt's yes opens it.
  tap("L4");
  EXPECT_EQ(shell->screen(), "a4");
  ClipPtr prompt = shell->root->clip("level_ad");
  ASSERT_TRUE(prompt);
  EXPECT_EQ(prompt->y(), 0) << "the unlock prompt shows";
  tap("level_ad.levelYes");
  EXPECT_EQ(shell->root->clip("L4")->current_frame(), 1);
  tap("L4");
  ASSERT_EQ(shell->screen(), "a5");
  EXPECT_EQ(shell->LEVEL_NUM, 4);
  rt->advance(2000);  // the loading overlay

  ClipPtr level = level_clip();
  ASSERT_TRUE(level);
  ASSERT_TRUE(shell->live_level());
  EXPECT_EQ(shell->live_level()->data.level, 4);
  EXPECT_FALSE(shell->Obj1 || shell->Obj2 || shell->Obj3);
  EXPECT_EQ(level->current_label(), "PLAYPAGE");

  tap_in_level("Play_level");
  EXPECT_EQ(level->current_label(), "a1");
  rt->tick();
  EXPECT_EQ(sound.looping, "RoomTone4") << "the room's own tone";
  tap_in_level("Clip1.obj1_0");  // the exit key on the wall
  rt->advance(1500);
  LevelBase& room = *shell->live_level();
  EXPECT_EQ(room.taken(1), 1);
  tap_in_level("Clip1.m1");
  rt->advance(500);
  ClipPtr slot = level->clip_path("PAN_MC.CONT_MC.md1");
  ClipPtr lock = level->clip_path("Clip1.m1.m1_1.hitMc");
  ASSERT_TRUE(slot && lock);
  Point a = slot->stage_bounds().centre(), b = lock->stage_bounds().centre();
  rt->press(a);
  rt->tick();
  for (int i = 1; i <= 10; ++i) {
    rt->move({a.x + (b.x - a.x) * i / 10, a.y + (b.y - a.y) * i / 10});
    rt->tick();
  }
  rt->release(b);
  rt->tick();
  EXPECT_EQ(room.hit(1), 1) << "the key is in the lock";
  for (int i = 0; i < 300 && !room.hit(3); ++i) rt->tick();
  EXPECT_EQ(room.hit(2), 1) << "the lock turned";
  EXPECT_EQ(room.hit(3), 1) << "the door opened";
  // Through the ad break to the level-complete page, which starts the tables afresh.
  for (int i = 0; i < 600 && level->current_label() != "FinalPage"; ++i) rt->tick();
  EXPECT_EQ(level->current_label(), "FinalPage");
  EXPECT_EQ(room.hit(3), 0);
  EXPECT_EQ(shell->live_level(), &room);
}

}  // namespace
}  // namespace tov
