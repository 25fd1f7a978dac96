// SPDX-License-Identifier: MIT
// Room 1's art, shared between its files: the table of what stands where (one row per hotspot),
// the colour and emblem of every puzzle, the item names, and the symbols the walls, close-ups,
// items and window views are made of. Everything is drawn with the room art kit (scene_kit.h)
// in the study's palette. Only the art and its contract test use this header.
#pragma once
#include <string>
#include <vector>

#include "kit/scene_kit.h"
#include "runtime/symbol.h"

namespace tov::l1 {

constexpr double kAreaW = scene_kit::kRoomW, kAreaH = scene_kit::kRoomH;  // the room area
constexpr int kAnim = 12;                     // frames of every animation label (0.4 s)

// What a scene's close-up does, by its labels.
enum class Form {
  Item,    // "a1" rest for the item, "a2" animation, "a3" final rest offering an item
  Clue,    // the same, its final rest showing a clue
  Opener,  // "a1" clickmc, "a2" puzzle view, "a3" solving animation, "a4" final rest
  Open,    // "a1" puzzle view, "a2" solving animation, "a3" final rest
  Door,    // the exit door: "a1" lock, "a2" the key turns, "a3" unlocked
  View,    // close-up "a1" only: the clue
};

// How an object is drawn, small on its wall and large in its close-up: one of the kit's bodies.
using Body = scene_kit::Body;

struct SceneArt {
  int n = 0;     // hotspot m<n>
  int view = 0;  // 1..3
  Form form = Form::Item;
  Body body = Body::Cabinet;
  Rect wall;                        // the closed look on the wall, stage units
  Color colour;                     // the object's main colour
  int acting_item = 0;              // the item dropped on hitMc (0: none)
  int offers = 0;                   // the item its final rest offers (0: none)
  bool solved_shows_offer = false;  // the solved look holds the picture obj<k>_0
  int puzzle = 0;                   // the puzzle whose clue its final rest shows (0: none)
  std::string what;                 // what the player sees ("the music box")
};

const std::vector<SceneArt>& scenes();
const SceneArt* scene(int n);

// Every puzzle's mark: its colour and emblem, the same on its close-up and on its clue.
using Emblem = scene_kit::Emblem;
struct PuzzleMark {
  int scene = 0;
  Color colour;
  Emblem emblem = Emblem::Star;
  std::string name;  // "red star"
};
const PuzzleMark& mark(int puzzle_scene);  // a grey star for a scene without a puzzle

// Item names, item 1 first ("a coin", ...).
const std::vector<std::string>& item_names();

// The study's palette.
inline const scene_kit::Palette& palette() { return scene_kit::study(); }
// Whether the object stands (on the floor or a shelf) and throws a shadow below it.
bool stands(const SceneArt& a);

// ---- symbols (level1_controls.cpp) -----------------------------------------------------------
// Each returns the symbol's name, defining it on first use.
std::string item_symbol(int k);                     // "L1_Item<k>", defined by the level frame
std::string dial_symbol(Library& lib, int puzzle);  // 9 frames, frame k shows k
std::string lever_symbol(Library& lib);             // 2 frames: 1 down, 2 up
// Order button b of scene n: frame 1 up, 2 pressed; the symbol of button b, in the style of
// the object it sits on (keys on the piano, studs on the music box).
std::string order_button_symbol(Library& lib, int n, int b);
std::string key_symbol(Library& lib, int digit);  // keypad key, 2 frames
// The symbol and colour of order button b (1..4) in every room-1 order puzzle.
scene_kit::Glyph button_glyph(int b);
Color button_colour(int b);
// The puzzle's mark as a flat tag: its emblem in its colour, 56 x 56 around the origin.
std::string emblem_symbol(Library& lib, int puzzle);
// The clue card of a puzzle, centred on its origin; returns its size through `size`.
std::string clue_symbol(Library& lib, int puzzle, Point* size = nullptr);
// The drop area of an item: a plate with the item's ghost, 84 x 84 around its origin.
std::string socket_symbol(Library& lib, int item);
// A pickup spot: the item lying on a soft halo, 76 x 76 around its origin.
std::string spot_symbol(Library& lib, int item);

// ---- items (level1_items.cpp) -----------------------------------------------------------------
void draw_item(Symbol& s, int k);  // item k's picture within 64 x 64 around the origin

// ---- scenes (art_scenes.cpp) -----------------------------------------------------------------
// Adds hotspot m<n> (with its close-up) to a view container.
void build_hotspot(Library& lib, Symbol& container, const SceneArt& a);
// Adds the view's furniture, wall clip and wall pickups.
void build_view_extras(Library& lib, Symbol& container, int view);
// Fills window view w.
void build_window(Library& lib, Symbol& view, int w);
// How wall `view` is lit and dressed.
scene_kit::WallPlan wall_plan(int view);

}  // namespace tov::l1
