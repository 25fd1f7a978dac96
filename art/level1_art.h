// Room 1's art, shared between its files: the table of what stands where (one row per hotspot),
// the colour and emblem of every puzzle, the item names, and the drawing helpers the walls,
// close-ups, items and window views are made of. Only the art and its contract test use it.
#pragma once
#include <string>
#include <vector>

#include "runtime/symbol.h"

namespace tov::l1 {

constexpr double kAreaW = 700, kAreaH = 480;  // the room area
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

// How an object is drawn, small on its wall and large in its close-up.
enum class Body {
  Cabinet,  // a box with a hinged door (safes, cupboards, strongboxes)
  Chest,    // a box with a lid that lifts (chests, music box, toolbox, piano, parcel)
  Drawer,   // a desk whose drawer slides out
  Frame,    // a picture frame
  Round,    // a round face (clock, globe, telescope view)
  Vase,     // a vase that breaks
  Sconce,   // a candle sconce with a parchment
  Shelf,    // a shelf of books
  Cage,     // a bird cage
  Door,     // the exit door
};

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
enum class Emblem {
  Star,
  Moon,
  Heart,
  Sun,
  Diamond,
  Clover,
  Ring,
  Hexagon,
  Drop,
  Bell,
  Leaf,
  Bolt,
  Crown
};
struct PuzzleMark {
  int scene = 0;
  Color colour;
  Emblem emblem = Emblem::Star;
  std::string name;  // "red star"
};
const PuzzleMark& mark(int puzzle_scene);  // a grey star for a scene without a puzzle

// Item names, item 1 first ("a coin", ...).
const std::vector<std::string>& item_names();

// ---- drawing helpers (level1_draw.cpp) --------------------------------------------------------
Color mix(Color a, Color b, double t);
Color lighter(Color c, double t);
Color darker(Color c, double t);
Shape box(Rect r, Color c, double radius = 0);
Shape vbox(Rect r, Color top, Color bottom, double radius = 0, Color edge = {}, double w = 0);
Shape oval(Rect r, Color c);
Shape poly(std::vector<Point> pts, Color c);
Transform at(double x, double y, double scale = 1);
TextStyle text_style(Rect box, double size, Color c, Align a = Align::Centre, bool bold = true);
void place(Symbol& s, int first, int last, const std::string& name, const std::string& symbol,
           Transform t, int frame = 0, bool visible = true);

// An emblem of radius r around c.
void emblem(Symbol& s, int first, int last, Emblem e, Point c, double r, Color colour);
// The glyph of order button b (1 red circle, 2 blue triangle, 3 green square, 4 gold star).
void button_glyph(Symbol& s, int first, int last, int b, Point c, double r);
Color button_colour(int b);

// Draws an object of `body` in `r`, `open` from 0 (closed) to 1 (open), on frames
// [first, last]. Returns the interior (where its content shows once open).
Rect draw_body(Symbol& s, int first, int last, const SceneArt& a, Rect r, double open);
// The part of the body that covers the interior when closed (door, lid, cover).
Rect interior_of(const SceneArt& a, Rect r);

// ---- symbols (level1_controls.cpp) -----------------------------------------------------------
// Each returns the symbol's name, defining it on first use.
std::string item_symbol(int k);                        // "L1_Item<k>", defined by the level frame
std::string dial_symbol(Library& lib, int puzzle);     // 9 frames, frame k shows k
std::string lever_symbol(Library& lib);                // 2 frames: 1 down, 2 up
std::string order_button_symbol(Library& lib, int b);  // 2 frames: 1 up, 2 pressed
std::string key_symbol(Library& lib, int digit);       // keypad key, 2 frames
// The puzzle's mark as a badge: its emblem in its colour on a disc, 56 x 56 around the origin.
std::string emblem_symbol(Library& lib, int puzzle);
// The clue card of a puzzle, centred on its origin; returns its size through `size`.
std::string clue_symbol(Library& lib, int puzzle, Point* size = nullptr);
// The drop area of an item: a plate with the item's ghost, 84 x 84 around its origin.
std::string socket_symbol(Library& lib, int item);
// A pickup spot: the item lying on a soft halo, 76 x 76 around its origin.
std::string spot_symbol(Library& lib, int item);

// ---- items (level1_items.cpp) -----------------------------------------------------------------
void draw_item(Symbol& s, int k);  // item k's picture within 64 x 64 around the origin

// ---- scenes (level1_scenes.cpp) --------------------------------------------------------------
// Adds hotspot m<n> (with its close-up) to a view container.
void build_hotspot(Library& lib, Symbol& container, const SceneArt& a);
// Adds the view's furniture, wall clip and wall pickups.
void build_view_extras(Library& lib, Symbol& container, int view);
// Fills window view w.
void build_window(Library& lib, Symbol& view, int w);

}  // namespace tov::l1
