// SPDX-License-Identifier: MIT
// What a room is to the rest of the game: one record per room, and the registry that lists them.
// Everything that needs to know which rooms exist reads the list: the shell (levels, unlocks,
// hint links, tones), the level select's cards, the level frame's art, the house adverts, the
// default settings' walkthrough links and the web build's page list.
//
// A room's folder (rooms/room<n>/) makes its own record (room1() in Level1.cpp ...), and
// rooms/registry.cpp lists the records, one line each. A test may hand the shell a longer list
// (a room of its own after the game's) without changing anything else.
//
//   for (const Room& r : game_rooms()) build_level_clip(lib, r.art_plan, r.art());
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/LevelState.h"
#include "engine/hint_step.h"
#include "kit/level_art.h"
#include "runtime/node.h"

namespace tov {

class LevelBase;
class LevelPort;

// How a room opens on the level select.
enum class Unlock {
  Open,        // always open
  AfterVideo,  // the prompt's yes shows the video and opens the room a second later
  AtOnce,      // the prompt's yes opens the room at once and shows the video
};

// The colours of a room's card on the level select and in the house adverts.
struct CardLook {
  Color top, bottom, wall;
};

// The quiet sound a room loops while it is played (made at start-up, never shipped): a few hum
// partials that swell gently over a band of noise.
struct RoomTone {
  struct Partial {
    double freq = 0, amp = 0;
  };
  std::vector<Partial> partials;
  double band = 0.08;     // the noise band's low-pass (higher: more air)
  double dull = 0.03;     // the low-pass taken off it (its rumble)
  double bed_gain = 3.0;  // the noise under the hum
  bool clock_tick = false;  // a clock ticking once a second
  float peak = 0.025f;      // its level, far under every action's sound
};

struct Room {
  int number = 0;     // its level: LEVEL_NUM, "MainGameMc<n>", "a<n>" on StartGameMc, "L<n>"
  std::string title;  // "The Study"
  const LevelData& (*data)() = nullptr;  // constants and initial tables
  // Builds the controller over its level clip (not yet started).
  std::unique_ptr<LevelBase> (*make)(LevelPort& port, ClipPtr level_clip) = nullptr;
  // What the level frame draws: views, items, window views, colours, palette (its number,
  // title and the count of rooms come from the record and the list: frame_plan()).
  LevelArtPlan art_plan;
  RoomArt (*art)() = nullptr;  // the room's own art hooks
  std::string tone;            // the sound looped while the room is played: "RoomTone<n>"
  RoomTone tone_sound;         // how that sound is made
  std::string walkthrough_page;  // its bundled walkthrough page, "walkthrough-<n>.html"
  // Its walkthrough's steps, so the hint opens the page at the player's step (null: the page
  // opens at its top).
  const HintChain& (*hint_chain)() = nullptr;
  Unlock unlock = Unlock::Open;
  CardLook card;
};

using Rooms = std::vector<Room>;

// A record's `make` for a controller class built as Controller(port, level_clip).
template <class Controller>
std::unique_ptr<LevelBase> make_controller(LevelPort& port, ClipPtr level_clip) {
  return std::make_unique<Controller>(port, std::move(level_clip));
}
// The level frame's plan of `room` in a game of `count` rooms: the record's plan with the
// room's number, title and the count filled in.
LevelArtPlan frame_plan(const Room& room, size_t count);

// The game's rooms in level order (rooms/registry.cpp).
const Rooms& game_rooms();
// Room `number` in `rooms`, null when there is none.
const Room* find_room(const Rooms& rooms, int number);

// The controller of room n over its level clip, shown on its start page; null for a number
// `rooms` does not hold.
std::unique_ptr<LevelBase> make_level(const Rooms& rooms, int n, LevelPort& port,
                                      ClipPtr level_clip);
// The game's rooms.
std::unique_ptr<LevelBase> make_level(int n, LevelPort& port, ClipPtr level_clip);
// The constants and tables of the game's room n, null for any other n.
const LevelData* room_data(int n);

// The level frame's plan of the game's room n (room 1's for a number there is none of).
LevelArtPlan level_art_plan(int level);
// Defines the level clip of every room in `rooms`, each with its own art hooks.
void build_level_art(Library& lib, const Rooms& rooms);
void build_level_art(Library& lib);  // the game's rooms

}  // namespace tov
