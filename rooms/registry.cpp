// SPDX-License-Identifier: MIT
// The room registry: the game's rooms in level order, one line each. Everything that needs to
// know which rooms exist reads this list (see rooms/room.h); nothing else names a room.
#include "engine/record_check.h"
#include "rooms/room1/Level1.h"
#include "rooms/room2/Level2.h"
#include "rooms/room3/Level3.h"

namespace tov {

// Holds the game's rooms in one list, built on the first call and kept for the program's life, and
// answers lookups by room number from it. Controllers, data tables, saved keys and art plans are
// reached through find_room(), so a number outside the list ends in null, an empty list or room
// 1's plan. frame_plan() completes a record's art plan, both for this list and for a list a caller
// passes in.
const Rooms& game_rooms() {
  static const Rooms rooms = [] {
    Rooms list = {
        room1(),
        room2(),
        room3(),
    };
    for (Room& r : list) r.art_plan = frame_plan(r, list.size());
    return list;
  }();
  return rooms;
}

const Room* find_room(const Rooms& rooms, int number) {
  for (const Room& r : rooms)
    if (r.number == number) return &r;
  return nullptr;
}

std::unique_ptr<LevelBase> make_level(const Rooms& rooms, int n, LevelPort& port,
                                      ClipPtr level_clip) {
  const Room* room = find_room(rooms, n);
  if (!room || !room->make) {
    port.level_runtime().trace("no level " + std::to_string(n));
    return nullptr;
  }
  std::unique_ptr<LevelBase> level = room->make(port, std::move(level_clip));
  // The record's make leaves the controller unstarted, so it is started here before the caller
  // receives it.
  level->start();
  return level;
}

std::unique_ptr<LevelBase> make_level(int n, LevelPort& port, ClipPtr level_clip) {
  return make_level(game_rooms(), n, port, std::move(level_clip));
}

const LevelData* room_data(int n) {
  const Room* room = find_room(game_rooms(), n);
  return room && room->data ? &room->data() : nullptr;
}

const std::vector<std::string>& LevelBase::record_keys(int level) {
  // Static because a reference to it is returned.
  static const std::vector<std::string> none;
  const LevelData* d = room_data(level);
  return d ? saved_record_keys(*d) : none;
}

LevelArtPlan level_art_plan(int level) {
  const Room* room = find_room(game_rooms(), level);
  return room ? room->art_plan : game_rooms().front().art_plan;
}

LevelArtPlan frame_plan(const Room& room, size_t count) {
  LevelArtPlan plan = room.art_plan;
  plan.level = room.number;
  plan.title = room.title;
  plan.rooms = static_cast<int>(count);
  return plan;
}

void build_level_art(Library& lib, const Rooms& rooms) {
  // Plans are completed again for the list passed in: a fourth room makes each frame count 4,
  // though the game's own records hold 3.
  for (const Room& r : rooms)
    build_level_clip(lib, frame_plan(r, rooms.size()), r.art ? r.art() : RoomArt{});
}

void build_level_art(Library& lib) { build_level_art(lib, game_rooms()); }

}  // namespace tov
