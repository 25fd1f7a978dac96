// SPDX-License-Identifier: MIT
// The art of the three level clips "MainGameMc1".."MainGameMc3": the level start page, the room
// views with their containers Clip1..Clip4, the level frame over every room view (arrows, the
// inventory bar, the drag picture, the inspection window, score and countdown, hint and home
// buttons, home menu, offline pop-up) and the level-complete page. Instance names and labels are
// the ones the level controllers address.
//
// Each room's own art (hotspots, wall clips, item pictures, window views) comes in through its
// RoomArt hooks (rooms/room<n>/art_room.cpp); an empty hook leaves the bare wall, a numbered item
// tile, or the enlarged item in the window. The room registry (rooms/room.h) holds each room's
// plan and hooks and builds every level clip from them.
//
//   Library lib;
//   build_level_clip(lib, plan, hooks);   // one level clip
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "kit/scene_kit.h"
#include "runtime/symbol.h"

namespace tov {

// What the frame of one level needs to know about its room: plain data shared with nothing but
// a test that holds it against the level's tables.
struct LevelArtPlan {
  int level = 1;
  int rooms = 3;                  // how many rooms the game has ("Room 1 of 3")
  std::string title;              // the room's name on its pages
  int views = 3;                  // room views "a1".."aN" on frames 2..N+1
  int items = 0;                  // slots md1..mdN, frames of the drag picture
  std::vector<int> window_items;  // window view w (from 1) inspects window_items[w - 1]
  Color wall_top, wall_bottom, floor, trim, accent, bar;
  const scene_kit::Palette* palette = nullptr;  // the kit's palette of the room (study() if none)
  // False for a room whose view hook paints its whole wall itself: the frame then paints none
  // under it.
  bool bare_walls = true;
};

// The room's own art. Symbols named "L<level>_..." are defined before a hook runs.
struct RoomArt {
  // How a view's wall is lit and dressed (the kit's draw_wall in the level's palette); without
  // it every view gets a window, and wainscot and tall panels in turn.
  std::function<scene_kit::WallPlan(int view)> wall;
  // Adds a view's hotspots, wall clips and pickup spots to its container ("L<n>_Clip<v>",
  // stage coordinates, drawn over the bare wall).
  std::function<void(Library& lib, Symbol& container, int view)> view;
  // Draws item k's picture ("L<n>_Item<k>": centred on its origin, within 64 x 64).
  std::function<void(Library& lib, Symbol& picture, int item)> item;
  // Fills window view w's clip ("L<n>_in_<w>", in the window panel's coordinates, the panel's
  // centre at (0, 0), 340 x 330 usable).
  std::function<void(Library& lib, Symbol& view, int window)> window;
  // Item k's short name, shown beside the bar when it is picked up and while its slot is
  // pressed ("a coin"; an article in front is dropped). Empty: "Item <k>".
  std::function<std::string(int item)> item_name;
  // Hotspot m<n>'s name as the player knows it (its close-up's title, "Music box"); empty for
  // a number the room has no hotspot of.
  std::function<std::string(int hotspot)> hotspot_name;
};

// What a hotspot is called on its close-up: "the music box" -> "Music box".
std::string closeup_title(std::string what);

// An item_name hook over a room's list of names, item 1 first (`names` outlives the hook).
std::function<std::string(int item)> item_names_from(const std::vector<std::string>& names);

// Defines "MainGameMc<level>" and every symbol under it.
void build_level_clip(Library& lib, const LevelArtPlan& plan, const RoomArt& room);

// Every room's level clip and the plan of room n, read from the room registry (declared again
// here for the art's tests; rooms/room.h has them and the rest of what a room is).
void build_level_art(Library& lib);
LevelArtPlan level_art_plan(int level);

// Where the bar puts place k (from 0), in the bar content's coordinates: four places to a page
// of 399 units, place 0 at stage (735, 95).
Point bar_place(int k);

}  // namespace tov
