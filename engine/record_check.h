// SPDX-License-Identifier: MIT
// Checking a saved level record before it is loaded. The record comes from a file on the device
// and may be damaged or written by hand: a table of the wrong length, a flag of 2, an item the
// level does not have or one listed twice in the bar, a room view that does not exist, an item
// taken and not yet used that is missing from the bar (the room could never be finished). Loading
// such a record would leave the level unplayable (or read past a table), so the level loads
// only records that have exactly the shapes and value ranges of its own tables.
//
//   std::string why = check_record(record, level1_data(), level.scene_uses());
//   if (!why.empty()) store->move_aside(why);
#pragma once
#include <string>
#include <vector>

#include "engine/LevelState.h"

namespace tov {

// The highest score a record may hold. The score clock stops adding there, so every score that
// play reaches also comes back on continue; beyond it a record is taken as written by hand.
constexpr int kMaxSavedScore = 2'000'000'000;

// The keys of a level's saved record in writing order: seventeen, or twenty-one for a room that
// also saves its tables (LevelData::saves_tables, room 3).
const std::vector<std::string>& saved_record_keys(const LevelData& data);

// An item a scene script takes out of the bar, with the hit flags that record that moment: once
// any one of them is 1 the item may be gone. No flags: the moment cannot be told, and the item
// may be gone at any time.
struct SceneUse {
  int item = 0;
  std::vector<int> flags;
};

// "" when `record` (an object holding the saved keys) fits the level; otherwise one short line
// saying what is wrong with it, naming the key. Every item taken and not yet used must be in
// the bar: used by its rule's one target, by its window view's pickups, or by a scene script
// (`scene_uses`, from the level's scene rows).
std::string check_record(const Json& record, const LevelData& data,
                         const std::vector<SceneUse>& scene_uses);

struct SceneRow;

// "" when the room can still be finished from `record` (one check_record accepted); otherwise
// one line saying so. The proof is a search over the room's own chain: from the record's flags,
// items and room view, which arrows (its arrow and label tables) lead to which views, which
// scenes can still be opened there, which stages of each scene's row can be reached (past item
// rules, puzzle gates and openers), and what they give (flags, items); item rules (its item
// rule table) give their flags where their item meets their scene's stage; window views need
// their item. It looks for a way to the exit door's opening. Every step play can take is in the
// search, so no record play writes is refused; a step no row or rule names (a room's one-off
// script) is taken as open.
std::string check_finishable(const Json& record, const LevelData& data,
                             const std::vector<SceneRow>& rows);

}  // namespace tov
