// Art helpers for the rooms' zoom scenes: hotspots that read as objects (closed, open and solved
// looks), close-ups with their chain of rest and animation labels, and the pieces the scene
// scripts address by name: drop areas `hitMc`, openers `clickmc`, pickup spots `obj<k>_0`,
// digit dials, order buttons, switches, turn buttons with the turning picture `RotMc`, wall
// looks and the exit door. Each helper defines a symbol from a few parameters, or adds
// placements to a symbol in its own coordinates; none knows what a scene does.
//
//   using namespace scene_kit;
//   Symbol& up = closeup(lib, "L1_m4_1", {{1, 1}, {2, 1}, {3, 20}, {4, 1}}, warm);
//   make_dial_symbol(lib, "L1_Dial4", 9, kit::kBlue, Emblem::Star);
//   for (int i = 1; i <= 4; ++i) up.child(span(up, 2).first, span(up, 2).last, "c" + ..., ...);
//   drop_area(lib, up, 1, 1, {300, 200, 90, 90});
//   make_hotspot_symbol(lib, "L1_m4", {ObjectKind::Safe, {120, 80, 100, 100}, kit::kGrey,
//                                     "L1_m4_1"});
#pragma once
#include <string>
#include <vector>

#include "art/art_kit.h"
#include "runtime/symbol.h"

namespace tov::scene_kit {

constexpr double kRoomW = 700, kRoomH = 480;  // a close-up fills the room area
constexpr double kMinDrop = 60;               // a drop area is at least this wide and high
constexpr int kMaxAnimFrames = 30;            // an animation label lasts at most 1 s

enum class ObjectKind { Drawer, Cabinet, Safe, Painting, Clock, Box, Vase, Lamp };
// The emblem a puzzle and its clue share, and the symbols of order buttons.
enum class Emblem { Circle, Square, Triangle, Diamond, Star, Cross, Hexagon, Moon };

// A simple flat picture of an emblem inside `box`.
Shape emblem_shape(Emblem e, Rect box, Color c);
// Colour and emblem of order button i (distinct for i = 0..9).
Color button_colour(int i);
Emblem button_emblem(int i);

// How an object on the wall looks: closed, open (its door ajar: the close-up is inside),
// solved (open and emptied, with a green mark), or a second closed look (an amber mark).
enum class ObjectLook { Closed, Open, Solved, Second };
// Draws an object of `kind` filling `box` on frames [first, last].
void draw_object(Symbol& s, int first, int last, ObjectKind kind, Rect box, Color colour,
                 ObjectLook look);

// The labels of a close-up in order: label k ("a<k>") spans `frames` frames (rests 1, animation
// labels up to kMaxAnimFrames).
struct ChainLabel {
  int label = 1;
  int frames = 1;
};
struct Span {
  int first = 1, last = 1;
};
// A close-up filling the room area: a soft gradient backdrop, its title, and the labels laid out
// one after the other. Animation labels get a moving sheen so that a playing stage shows.
Symbol& closeup(Library& lib, const std::string& name, const std::vector<ChainLabel>& chain,
                Color colour, const std::string& title = "");
// Frames of label k of a symbol (first..last before the next label), {0, 0} when missing.
Span span(const Symbol& s, int label);
Span span_from(const Symbol& s, int label);  // from label k to the symbol's last frame

// The drop area `hitMc` (a socket outline, at least kMinDrop each way) on [first, last].
void drop_area(Library& lib, Symbol& s, int first, int last, Rect box, Color colour = kit::kGold);
// The puzzle opener `clickmc` on [first, last]: a tappable panel with a magnifier.
void opener(Library& lib, Symbol& s, int first, int last, Rect box, Color colour = kit::kBlue,
            const std::string& name = "clickmc");

// A pickup spot symbol: the item's picture (a symbol drawn around its origin, within 64 x 64)
// on a soft halo, top-left at the origin, at least 44 x 44.
Symbol& make_pickup_symbol(Library& lib, const std::string& name, const std::string& picture);
// Places pickup spot obj<item>_0 of symbol `spot` at `at` on [first, last].
void pickup(Symbol& s, int first, int last, int item, const std::string& spot, Point at);

// A digit dial: frame k shows digit k (digits frames), in `colour` with the puzzle's emblem.
Symbol& make_dial_symbol(Library& lib, const std::string& name, int digits, Color colour,
                         Emblem emblem);
// An order button: frame 1 up, frame 2 pressed, in the colour and emblem of button i.
Symbol& make_order_button_symbol(Library& lib, const std::string& name, int i);
// A switch with K states on frames 1..K: a lever whose position and lit lamps show the state.
Symbol& make_switch_symbol(Library& lib, const std::string& name, int states, Color colour);
// A turn button: frame 1 ready, frame 2 finished; `direction` +1 clockwise, -1 anticlockwise;
// it holds the child `aa` (its arrow).
Symbol& make_turn_button_symbol(Library& lib, const std::string& name, int direction, Color colour);
// The turning picture `RotMc`: a wheel centred on its origin (it turns about it).
Symbol& make_turn_picture_symbol(Library& lib, const std::string& name, Color colour);

// The exit door: "a1" closed, "a2" opening (an animation), "a3" open rest, "a4" open.
Symbol& make_door_symbol(Library& lib, const std::string& name, Point size, Color colour);

// A hotspot clip m<n>: "a1" closed look, "a2" open look holding the close-up (placed so that it
// fills the room area), "a3" solved look, "a4" a second closed look when asked for. With a
// wall-look symbol, frame 1 holds it as m<n>_2 instead of the drawn closed look.
struct HotspotLooks {
  int n = 0;
  ObjectKind kind = ObjectKind::Box;
  Rect box{0, 0, 100, 100};  // where the hotspot stands on its wall (stage units)
  Color colour = kit::kGrey;
  std::string closeup;    // symbol of m<n>_1
  std::string wall_look;  // symbol of m<n>_2, or ""
  bool second_look = false;
  std::string caption;  // a short name under the object
};
Symbol& make_hotspot_symbol(Library& lib, const std::string& name, const HotspotLooks& looks);

// A wall look m<n>_2: look k ("a<k>", one frame each) draws the object in `looks[k - 1]`.
Symbol& make_wall_look_symbol(Library& lib, const std::string& name, ObjectKind kind, Point size,
                              Color colour, const std::vector<ObjectLook>& looks);

}  // namespace tov::scene_kit
