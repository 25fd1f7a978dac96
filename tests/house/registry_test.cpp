// SPDX-License-Identifier: MIT
// The room registry: the game's rooms numbered 1.. in order, each record agreeing with its own
// tables (level, views, items), its store and tone its own, and its walkthrough page bundled
// where every host finds the pages (the build's pages folder, copied from the room's folder).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "rooms/room.h"

namespace tov {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(RoomRegistry, EveryRecordAgreesWithItsRoomsTablesAndIsItsOwn) {
  const Rooms& rooms = game_rooms();
  ASSERT_GE(rooms.size(), 3u);
  std::set<std::string> titles, stores, tones, pages;
  for (size_t i = 0; i < rooms.size(); ++i) {
    const Room& r = rooms[i];
    SCOPED_TRACE(r.title);
    EXPECT_EQ(r.number, static_cast<int>(i) + 1) << "numbered in order from 1";
    EXPECT_EQ(find_room(rooms, r.number), &r);
    ASSERT_TRUE(r.data && r.make && r.art);
    const LevelData& d = r.data();
    EXPECT_EQ(d.level, r.number);
    EXPECT_EQ(r.art_plan.level, r.number);
    EXPECT_EQ(r.art_plan.title, r.title);
    EXPECT_EQ(r.art_plan.rooms, static_cast<int>(rooms.size()));
    EXPECT_EQ(r.art_plan.views, static_cast<int>(d.views.size()));
    EXPECT_EQ(r.art_plan.items, d.total_items);
    EXPECT_TRUE(r.art_plan.palette);
    EXPECT_EQ(r.unlock == Unlock::Open, r.number == 1) << "only the first room is open at start";
    EXPECT_TRUE(titles.insert(r.title).second);
    EXPECT_TRUE(stores.insert(d.store_name).second);
    EXPECT_TRUE(tones.insert(r.tone).second);
    EXPECT_TRUE(pages.insert(r.walkthrough_page).second);
    EXPECT_EQ(room_data(r.number), &d);
  }
  EXPECT_EQ(find_room(rooms, 0), nullptr);
  EXPECT_EQ(find_room(rooms, static_cast<int>(rooms.size()) + 1), nullptr);
  EXPECT_EQ(room_data(static_cast<int>(rooms.size()) + 1), nullptr);
}

TEST(RoomRegistry, EveryRoomsWalkthroughPageIsBundledFromItsFolder) {
  const fs::path built = fs::path(TOV_BINARY).parent_path() / "pages";
  const fs::path src = TOV_SOURCE_DIR;
  for (const Room& r : game_rooms()) {
    SCOPED_TRACE(r.walkthrough_page);
    const fs::path own = src / "rooms" / ("room" + std::to_string(r.number)) / "walkthrough.html";
    ASSERT_TRUE(fs::exists(own));
    ASSERT_TRUE(fs::exists(built / r.walkthrough_page));
    EXPECT_EQ(read(built / r.walkthrough_page), read(own));
  }
  EXPECT_TRUE(fs::exists(built / "privacy.html"));
}

}  // namespace
}  // namespace tov
