// SPDX-License-Identifier: MIT
// Room 3's art, shared between its files: the table of what stands where (one row per hotspot,
// with the labels of its close-up), the colour and emblem of every puzzle, and the item
// pictures. Only the art and its contract test use it.
#pragma once
#include <string>
#include <vector>

#include "kit/scene_kit.h"
#include "runtime/symbol.h"

namespace tov::l3 {

constexpr int kAnim = 12;  // frames of every animation label (0.4 s at 30 fps)

// One label of a close-up and what it shows.
enum class Step {
  Wait,    // rest waiting for `item` on its drop area hitMc
  Tap,     // rest with a tap trigger clickmc
  Opener,  // rest with the puzzle opener clickmc over the closed puzzle
  Puzzle,  // the puzzle view with its controls c1..cN
  Anim,    // an animation
  Offer,   // final rest with the offered items' pickup spots
  Clue,    // final rest showing the clue card `clue`
  Plain,   // a rest that shows the finished object
};
struct StepArt {
  Step step = Step::Plain;
  int item = 0;               // Wait: the item taken; Anim: the item going in (0: none)
  std::vector<int> offers{};  // Offer: the items lying ready
};

struct SceneArt {
  int n = 0;
  int view = 0;  // 1..4
  scene_kit::Body body = scene_kit::Body::Chest;
  Rect wall;                   // where the hotspot stands on its wall (stage units)
  Color colour;                // the object's main colour
  std::string what;            // what the player sees ("the seed cabinet")
  std::vector<StepArt> steps;  // close-up labels "a1", "a2", ... in order
  int looks = 2;               // labels of the wall look m<n>_2 (0: scene 18, none)
  std::vector<std::pair<int, int>> pictures{};  // (look, item): obj<item>_0 on that look
  int clue_of = 0;                              // the puzzle whose clue its final rest shows
};

const std::vector<SceneArt>& scenes();
const SceneArt* scene(int n);

// Every puzzle's mark: its colour and emblem, the same on its close-up, its wall look and its
// clue.
struct PuzzleMark {
  int scene = 0;
  Color colour;
  scene_kit::Emblem emblem = scene_kit::Emblem::Star;
  std::string name;  // "red star"
};
const PuzzleMark& mark(int puzzle_scene);
// The puzzle's flat tag, the same symbol on its close-up, its wall look and its clue.
std::string tag(Library& lib, int puzzle);

// ---- room 3's own bodies (art_bodies.cpp) ----------------------------------------------------

// What an object stands on: a close-up's backdrop and a wall's shadow follow it.
enum class Stand { Wall, Shelf, Floor, Bench };
Stand stand_of(int n);
// Where the parts of scene n's body lie when it is drawn in r.
struct BodyParts {
  Rect lock;     // the part that opens it (lock plate, cover, hatch); empty when none
  Rect face;     // where its controls sit
  Rect inside;   // what it holds shows here
  Point socket;  // where an item goes
};
BodyParts body_parts(const SceneArt& a, Rect r);
// Where item k sits once fitted into scene a's body drawn in r.
Point fit_point(const SceneArt& a, int item, Rect r);
// The body of scene a, (0, 0, wall.w, wall.h), `open` from 0 to 1 (and the seed chest's crank
// turned by `crank` turns); defined on first use.
std::string body_symbol(Library& lib, const SceneArt& a, double open, double crank = 0);

// ---- close-ups, controls and set dressing (art_scenes.cpp) -----------------------------------

// A close-up's backdrop in the glasshouse's daylight, with what the thing stands on or hangs
// from, and its title.
void closeup_backdrop(Symbol& s, int first, int last, Stand stand, const std::string& title);
// The set dressing of wall `view`: never tappable.
void dress_wall(Symbol& s, int view);
// The switch of puzzle `scene` with `states` positions (frame k = position k); `size` receives
// its size.
std::string switch_symbol(Library& lib, int scene, int states, Point* size);
// Turn button b (1 clockwise, 2 anticlockwise) of turn puzzle `scene`: 2 frames, child `aa`.
std::string turn_button(Library& lib, int scene, int b, double* size);
// The turning picture RotMc of turn puzzle `scene`, centred on its origin, of radius
// kTurnRadius (placed scaled to its object).
constexpr double kTurnRadius = 100;
std::string turn_picture(Library& lib, int scene);

// ---- clues and the controls they stand for (art_clues.cpp) ----------------------------------

// The clue of `puzzle` as scene `host` shows it (0: on the wall or in a window view), written on
// a thing of the conservatory, centred on its origin; `size` receives its size. Its pieces k1..kN
// stand on the answer's values.
std::string clue_card(Library& lib, int puzzle, int host, Point* size = nullptr);
// The clue of the three turn puzzles, printed on a seed packet.
std::string turn_clue(Library& lib, Point* size);
// Glow button b of the glow panel, a glass flower 76 x 76 from its top-left corner: frame 1
// resting, frame 2 lit for good. Its colour is glow_colour(b).
std::string glow_button(Library& lib, int b);
Color glow_colour(int b);
// Flower b of radius r about c, as the button and the clue draw it.
void glass_flower(Symbol& s, int f, Point c, double r, int b, bool lit);
// Coloured glass k (1..4) filling r: the colour safe's windows and the colour board's bulbs.
void colour_glass(Symbol& s, int f, Rect r, int k);

// Item k's picture within 64 x 64 around the origin (level3_items.cpp). Items 2 and 15 hold the
// child hit1 whose frames show their progress.
void draw_item(Library& lib, Symbol& s, int k);

}  // namespace tov::l3
