// SPDX-License-Identifier: MIT
// Room 2's art, shared between its files: the table of what stands where (one row per hotspot),
// the colour and emblem of every puzzle, and the symbols the walls, close-ups, items and window
// views are made of. Only the art and its tests use it.
#pragma once
#include <string>
#include <vector>

#include "kit/scene_kit.h"
#include "runtime/symbol.h"

namespace tov::l2 {

constexpr int kAnim = 12;  // frames of every animation label (0.4 s)

// What a scene's close-up does, by its labels.
enum class Form {
  Pickup,     // "a1" final rest with the item
  ClueView,   // "a1" only: the clue
  Item,       // "a1" drop, "a2" animation, "a3" final rest offering an item
  Clue,       // the same, its final rest showing a clue
  Passage,    // the same, its final rest offering nothing (the scene closes itself)
  ClueChain,  // "a1" drop, "a2", "a3" plays on, "a4" the clue appears, "a5" final rest
  TwoStage,   // "a1" drop, "a2", "a3" second drop, "a4", "a5" final rest (a clue)
  ItemDials,  // "a1" drop, "a2", "a3" dials, "a4", "a5" final rest (a clue)
  Opener,     // "a1" clickmc, "a2" puzzle view, "a3" solving animation, "a4" final rest
  Open,       // "a1" puzzle view, "a2" solving animation, "a3" final rest
  Tiles,      // the tile swap: "a1" tiles, "a2" solving animation, "a3" final rest (a clue)
  Exit,       // the timed stop behind its opener, with the exit door on the wall
};

struct SceneArt {
  int n = 0;
  int view = 0;
  Form form = Form::Item;
  Rect wall;  // the closed look on the wall, stage units
  Color colour;
  std::vector<int> acting;  // the items dropped on hitMc, stage by stage
  int offers = 0;           // the item its final rest offers (0: none)
  std::string what;         // what the player sees ("the tile board")
};

const std::vector<SceneArt>& scenes();
const SceneArt* scene(int n);

// The mark of a puzzle (its scene), the same on its close-up and on its clue.
struct PuzzleMark {
  int scene = 0;
  Color colour;
  scene_kit::Emblem emblem = scene_kit::Emblem::Star;
  std::string name;  // "red star"
};
const PuzzleMark& mark(int puzzle_scene);

// The timed stop's four symbols, 1..4.
scene_kit::Emblem wheel_emblem(int s);
Color wheel_colour(int s);
// The tile swap's four colours, 1..4, each with its own pattern.
Color tile_colour(int c);
std::string tile_colour_name(int c);

// Order button b (from 1): its symbol and colour, distinct for b = 1..18.
Color order_colour(int b);
scene_kit::Glyph order_glyph(int b);

// ---- symbols (level2_controls.cpp); each returns its name, defining it on first use --------
std::string item_symbol(int k);  // "L2_Item<k>", defined by the level frame
std::string dial_symbol(Library& lib, int puzzle, int frames);
std::string order_button_symbol(Library& lib, int b);
std::string keypad_key_symbol(Library& lib, int b);  // 64 x 64, the keypad safe's keys
std::string emblem_symbol(Library& lib, int puzzle);
std::string spot_symbol(Library& lib, int item);
// The drop area's picture: a socket with the ghost of the item it takes, 84 x 84, top-left at
// the origin.
std::string socket_symbol(Library& lib, int item);
std::string tile_symbol(Library& lib);
std::string wheel_symbol(Library& lib);
std::string wheel_still_symbol(Library& lib);  // the wheel stopped on the last symbol
std::string lamp_symbol(Library& lib, int s);
// The clue card of a puzzle (an order, dial or symbol-order answer), centred on its origin.
std::string clue_symbol(Library& lib, int puzzle);
// The small picture of the tile swap's goal, centred on its origin (children g1..g16).
std::string goal_symbol(Library& lib);

// ---- room 2's own furniture (art_bodies.cpp), one drawing per hotspot n ---------------------
// What a thing stands on, which sets its close-up's backdrop and its place on the wall.
enum class Stand { Floor, Shelf, Wall };
Stand stand_of(int n);
// Draws thing n filling r on [first, last], `open` from 0 (shut) to 1 (open); returns where its
// inside shows.
Rect draw_thing(Symbol& s, int first, int last, int n, Rect r, Color colour, double open);
Rect thing_inside(int n, Rect r);
Point thing_socket(int n, Rect r);  // where an item goes in
// Where a fitted item shows as the thing stands `open` (it may move with a door).
Point fitted_at(int n, Rect r, double open);
Rect thing_lock(int n, Rect r);        // the part that opens: lock plate, latch, lid, keypad
Rect thing_closeup(int n, Rect wall);  // where it stands large in its close-up

// The puzzle view of a lock: the thing drawn larger around its lock (its door, lid, base or
// keybed filling the view, in stage units), its controls built into it. Control i (from 0) of
// `count` sits at face_control(n, body, i, count), the same place its small counterpart has on
// the wall look; draw_face draws the thing and the wells, windows and keybed its controls sit in.
Rect face_body(int n);
Point face_control(int n, Rect body, int i, int count);
void draw_face(Symbol& s, int first, int last, int n, Rect body, Color colour, int count);

// ---- items (level2_items.cpp) -----------------------------------------------------------------
void draw_item(Symbol& s, int k);       // item k's picture within 64 x 64 around the origin
void draw_item_open(Symbol& s, int k);  // the same opened (the tin box, the notebook, the tube)

// ---- scenes (art_scenes.cpp)
// ------------------------------------------------------------------
void build_hotspot(Library& lib, Symbol& container, const SceneArt& a);
// How each wall is lit and dressed (the level frame draws it under the hotspots).
scene_kit::WallPlan wall_plan(int view);
// What stands on wall `view` besides its hotspots (pipes, a window, a pegboard), never tappable.
void dress_wall(Symbol& container, int view);
void build_window(Library& lib, Symbol& view, int w);

}  // namespace tov::l2
