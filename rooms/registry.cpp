// SPDX-License-Identifier: MIT
// The game's three rooms: which controller and which tables each level number stands for. The
// one place above the engine that knows the rooms, so the engine never includes a room.
#include "rooms/room1/Level1.h"
#include "rooms/room2/Level2.h"
#include "rooms/room3/Level3.h"
#include "shell/MainClass.h"
#include "engine/record_check.h"

namespace tov {

std::unique_ptr<LevelBase> make_level(int n, MainClass& shell, ClipPtr level_clip) {
  std::unique_ptr<LevelBase> level;
  switch (n) {
    case 1:
      level = std::make_unique<Level1>(shell, std::move(level_clip));
      break;
    case 2:
      level = std::make_unique<Level2>(shell, std::move(level_clip));
      break;
    case 3:
      level = std::make_unique<Level3>(shell, std::move(level_clip));
      break;
    default:
      shell.rt.trace("no level " + std::to_string(n));
      return nullptr;
  }
  level->start();
  return level;
}

const LevelData* room_data(int n) {
  switch (n) {
    case 1:
      return &level1_data();
    case 2:
      return &level2_data();
    case 3:
      return &level3_data();
  }
  return nullptr;
}

const std::vector<std::string>& LevelBase::record_keys(int level) {
  static const std::vector<std::string> none;
  const LevelData* d = room_data(level);
  return d ? saved_record_keys(*d) : none;
}

}  // namespace tov
