// SPDX-License-Identifier: MIT
// The one room art kit: every room is drawn with it, in its own palette. It draws
//   - walls that are places: back wall and floor plane in gentle perspective, skirting, a
//     window or a lamp as the light source, soft shadows, set dressing (draw_wall, soft_shadow,
//     wall_shelf, draw_dressing);
//   - furniture bodies, each with its own silhouette and the feature its name promises, at any
//     stage from closed to open (draw_body, body_inside, body_socket, body_face, closeup_box);
//   - close-ups: a backdrop in the room's light (closeup_backdrop) and the label chain (closeup);
//   - puzzle pieces: control plates, digit dials, order buttons with 18 distinct symbols
//     (never an emblem), levers and switches, turn buttons and the turning picture, lamps and
//     glow buttons, tiles, a wheel; drop areas, openers and pickup spots;
//   - marks and clues: emblems as flat tags, clue cards whose pieces read back their answer.
// Each helper defines a symbol from a few parameters, or adds placements to a symbol in its own
// coordinates; none knows what a scene does.
//
//   using namespace scene_kit;
//   const Palette& p = study();
//   draw_wall(clip, 1, 1, p, {LightSource::Window, {430, 40, 130, 150}});
//   draw_body(m, 1, 1, Body::Crate, {200, 300, 110, 80}, p.wood, 0, p);   // closed, nails and all
//   make_symbol_button(lib, "L2_Btn1", Glyph::Anchor, kit::kBlue);
//   std::string card = make_clue_card(lib, "L2_Clue4", {kit::kRed, Emblem::Heart,
//                                     Piece::Digit, {5, 9, 3}});
//
// The older helpers below (draw_object, make_hotspot_symbol, ...) draw with the same bodies.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "kit/art_kit.h"
#include "runtime/symbol.h"

namespace tov::scene_kit {

constexpr double kRoomW = kRoomAreaW, kRoomH = kRoomAreaH;  // a close-up fills it
constexpr double kMinDrop = 60;               // a drop area is at least this wide and high
constexpr int kMaxAnimFrames = 30;            // an animation label lasts at most 1 s

enum class ObjectKind { Drawer, Cabinet, Safe, Painting, Clock, Box, Vase, Lamp };
// The emblem a puzzle and its clue share: a flat mark on a tag, never an order button's symbol.
enum class Emblem {
  Circle,
  Square,
  Triangle,
  Diamond,
  Star,
  Cross,
  Hexagon,
  Moon,
  Heart,
  Sun,
  Clover,
  Ring,
  Drop,
  Bell,
  Leaf,
  Bolt,
  Crown
};

// A simple flat picture of an emblem inside `box` (one shape; draw_emblem draws the full mark).
Shape emblem_shape(Emblem e, Rect box, Color c);
// Colour of order button i (distinct for i = 0..18); its mark is button_glyph(i).
Color button_colour(int i);

// ---- palettes -------------------------------------------------------------------------------

struct Palette {
  Color wall_top, wall_bottom;  // the back wall, lit from above
  Color side;                   // the side walls at the edges
  Color floor_far, floor_near;  // the floor plane, back to front
  Color skirting, trim;         // skirting board, picture rail, window frames
  Color wood, wood_dark, metal, brass;
  Color accent;  // the room's own colour (plates, tags)
  Color light;   // the colour its window or lamp throws
  Color paper, ink;
};
const Palette& study();         // room 1: a warm study
const Palette& workshop();      // room 2: a cool workshop
const Palette& conservatory();  // room 3: a green conservatory

// ---- walls ----------------------------------------------------------------------------------

enum class LightSource { Window, Lamp, Skylight };
enum class Dressing { Rug, Desk, PictureRail, Plant, Shelf, Curtain, Stool, Crate, Pipe, Vine };
struct DressPiece {
  Dressing kind = Dressing::Rug;
  Rect box;
};
struct WallPlan {
  LightSource light = LightSource::Window;
  Rect light_box{280, 40, 140, 150};  // the window, the lamp, or the skylight's patch of sky
  std::vector<DressPiece> dressing;   // drawn under the hotspots; place it clear of them
  int panels = 0;                     // 0 wainscot, 1 tall panels, 2 tiles, 3 bricks, 4 glass
  double floor_y = 392;               // where the back wall meets the floor
  double width = kRoomW;              // the room area; 800 for a full-stage page
};
// The whole room area (x 0..width, 700 by default) of a wall on [first, last].
void draw_wall(Symbol& s, int first, int last, const Palette& p, const WallPlan& w);
// A soft shadow under an object standing on `footprint` (its base line is footprint's bottom).
void soft_shadow(Symbol& s, int first, int last, Rect footprint, double strength = 1);
// The shadow a wall-hung object casts on the wall behind it (never on the floor).
void wall_shadow(Symbol& s, int first, int last, Rect object, double strength = 1);
// Whichever of the two fits: a floor shadow when `object` stands on the floor (its foot at
// kFloorLine or lower), a wall shadow otherwise.
constexpr double kFloorLine = 360;
void object_shadow(Symbol& s, int first, int last, Rect object, double strength = 1);
// A wall shelf on brackets; objects stand on its top edge (r.y).
void wall_shelf(Symbol& s, int first, int last, const Palette& p, Rect r);
// An object's name on a dark pill just under `object`, as wide as the name (at 14 units, bold
// or not) and at least most of the object's width. Walls carry no text, so it is off unless
// asked for with Caption::Shown (a name shows on the close-up's title and on pickup instead).
enum class Caption { Off, Shown };
void caption(Symbol& s, int first, int last, const std::string& text, Rect object, Color pill,
             bool bold);  // off
void caption(Symbol& s, int first, int last, const std::string& text, Rect object, Color pill,
             bool bold, Caption shown);
void draw_dressing(Symbol& s, int first, int last, const Palette& p, const DressPiece& d);

// ---- furniture bodies ----------------------------------------------------------------------

enum class Body {
  Cabinet,       // glazed display cabinet, two glass doors
  Cupboard,      // panelled cupboard; its knob is missing until it is fitted
  Apothecary,    // a grid of little labelled drawers
  Bureau,        // a tall cabinet with brass numbers on its doors
  Safe,          // steel safe with a combination wheel and hinges
  KeypadSafe,    // steel safe with a keypad
  ElectricSafe,  // steel safe with a dark display and a battery socket
  Strongbox,     // a small riveted strongbox with a carrying handle
  Chest,         // domed chest with iron bands and a lock plate
  MusicBox,      // inlaid box with a lid and a winding key
  WritingBox,    // a writing slope: slanted lid, inkwell
  DrawerDesk,    // a desk with a drawer that slides out
  PhotoFrame,    // a standing photo frame on its easel back
  Plaque,        // a brass plaque with tiny print
  Painting,      // a gilt frame with a landscape
  Frame,         // a small plain dark frame
  Clock,         // mantel clock: arched case, face and hands
  Globe,         // a globe on its stand with a meridian ring
  Telescope,     // a brass telescope on its tripod stand
  Sconce,        // wall sconce: back plate, arm, drip pan, candle
  Crate,         // planked crate with nails in its lid
  ScrewBox,      // a box whose lid is held by four screws
  PadlockBox,    // a box with a hasp and a padlock
  Parcel,        // a brown-paper parcel tied with string
  Vase,          // a tall vase that breaks
  Cage,          // a bird cage with a little door
  Toolbox,       // a rusty metal toolbox with a handle
  Bookshelf,     // a shelf of books above a cupboard
  FortuneBox,    // a coin-operated fortune box with its card slot
  Switchboard,   // a panel of lever slots behind a cover
  Hatch,         // a wall hatch held by four bolts
  Piano,         // a toy piano with keys and a lid
  Door,          // a panelled door in its frame
  Lamp,          // a table lamp with its shade
  Workbench,     // a workbench with a vice
  Pipes,         // pipes with a valve wheel
  FuseBox,       // a fuse box with a lever
  PlantPot,      // a clay pot with a plant
  Bench,         // a garden bench
  Fan,           // a wall fan in its cage
  SteelDoor,     // a riveted steel door with a wheel handle, in its steel frame
};
constexpr int kBodies = 41;
// Draws `body` filling `r` on [first, last], `open` from 0 (closed) to 1 (open). Returns where
// its inside shows (what the open body holds goes there).
Rect draw_body(Symbol& s, int first, int last, Body body, Rect r, Color colour, double open,
               const Palette& p = study());
Rect body_inside(Body body, Rect r);
// Where an item goes on the body: its keyhole, slot, socket or gap.
Point body_socket(Body body, Rect r);
// The face where the body's puzzle controls sit (the safe's door, the music box's lid).
Rect body_face(Body body, Rect r);
// Where the body stands large in a close-up (room area, clear of the corner buttons and the
// down arrow's reach).
Rect closeup_box(Body body);

// ---- close-ups ----------------------------------------------------------------------------

// The close-up's background in the room's light: a wall, a table or floor in perspective, a
// title in the lower left. Fills the room area on [first, last].
void closeup_backdrop(Symbol& s, int first, int last, const Palette& p,
                      const std::string& title = "", bool floor = false);
// What the thing of a close-up stands on or hangs from, behind it.
enum class Backdrop {
  Table,      // a table top in perspective under the wall
  Floor,      // the floorboards and skirting
  Wall,       // the wall itself, a dado rail and panelling low down
  Shelf,      // a shelf board with books at either end
  Workbench,  // a pegboard and a thick planked bench with a vice
};
// The same, on the backdrop `on`; the title text is named "title".
void closeup_backdrop(Symbol& s, int first, int last, const Palette& p, const std::string& title,
                      Backdrop on);

// ---- marks and clues ------------------------------------------------------------------------

// The full flat mark of an emblem of radius r around c (several shapes for clover, sun, bell).
void draw_emblem(Symbol& s, int first, int last, Emblem e, Point c, double r, Color colour);
// A flat tag carrying an emblem (a hole and a string at its top), 56 x 56 around its origin.
std::string make_emblem_tag(Library& lib, const std::string& name, Emblem e, Color colour);
// The same tag under a name of its own made from the emblem and the colour, so a puzzle and its
// clue that share a mark share one symbol.
std::string emblem_tag(Library& lib, Emblem e, Color colour);

// ---- order-button symbols -------------------------------------------------------------------

enum class Glyph {
  Note,
  Key,
  Anchor,
  Flame,
  Fish,
  Tree,
  Cup,
  Eye,
  Wave,
  Hourglass,
  Umbrella,
  House,
  Mushroom,
  Snowflake,
  Arrow,
  Flag,
  Boat,
  Feather,
  Spiral
};
constexpr int kGlyphs = 19;
void draw_glyph(Symbol& s, int first, int last, Glyph g, Point c, double r, Color colour);
Glyph button_glyph(int i);  // distinct for i = 0..18

enum class ButtonStyle {
  Round,   // a push button in a brass rim
  Key,     // a piano key
  Square,  // a keypad key
  Stud,    // a small enamel stud on a lid
};
// A button: frame 1 up, frame 2 pressed (sunk, lit rim). Top-left at the origin; `text` instead
// of a symbol when not empty (keypad digits).
Symbol& make_symbol_button(Library& lib, const std::string& name, Glyph g, Color colour,
                           ButtonStyle style = ButtonStyle::Round, const std::string& text = "");
Point button_size(ButtonStyle style);

// ---- plates, dials, switches, lamps, tiles, a wheel -------------------------------------

enum class PlateStyle { Brass, Steel, Wood, Enamel };
// A plate screwed onto an object, where its controls sit.
void control_plate(Symbol& s, int first, int last, Rect r, PlateStyle style,
                   Color edge = Color{0, 0, 0, 0});

enum class DialStyle { Drum, Knob };
// A digit dial: frame k shows digit k (digits frames; with ten frames, frame 10 shows 0).
// Drum: a brass drum 64 x 88 with a digit window; Knob: a round knob 80 x 80 with a pointer.
Symbol& make_digit_dial_symbol(Library& lib, const std::string& name, int digits, Color colour,
                               DialStyle style = DialStyle::Drum);
Point dial_size(DialStyle style);
// A two-way lever, 56 x 104: frame 1 down (dark lamp), frame 2 up (lit lamp).
Symbol& make_lever_symbol(Library& lib, const std::string& name, Color colour);
// A lamp of diameter d, top-left at the origin: frame 1 dark, frame 2 lit.
Symbol& make_lamp_symbol(Library& lib, const std::string& name, Color colour, double d = 56);
// A glow button, 72 x 72: frame 1 resting, frame 2 glowing, with its symbol.
Symbol& make_glow_button_symbol(Library& lib, const std::string& name, Glyph g, Color colour);
// A tile, `size` square: frames 1..4 red stripes, blue dots, green checks, gold zigzags.
Symbol& make_tile_symbol(Library& lib, const std::string& name, double size = 72);
Color tile_colour(int k);
// A wheel centred on its origin that turns by itself over `frames` frames, with `symbols` marks
// round its rim in the colours tile_colour(1..).
Symbol& make_wheel_symbol(Library& lib, const std::string& name, int frames, int symbols,
                          Color colour);

// ---- clue cards ------------------------------------------------------------------------------

enum class Piece {
  Digit,   // frame d shows digit d (frame 10 shows 0)
  Glyph,   // frame b shows glyphs[b - 1] in colours[b - 1]
  Lever,   // frame 1 lever down, frame 2 lever up
  Colour,  // frame k shows tile colour k with its pattern
  Turn,    // frame 1 clockwise, frame 2 anticlockwise
};
struct ClueCard {
  Color colour;
  Emblem emblem = Emblem::Star;
  Piece piece = Piece::Digit;
  std::vector<int> values;     // one piece per value, standing on frame = value
  std::vector<Glyph> glyphs;   // Glyph pieces: the symbol of value b
  std::vector<Color> colours;  // Glyph pieces: its colour
};
// A clue card centred on its origin: the emblem tag `emblem` at its left, the pieces k1..kN in a
// row. Defines it on first use; `size` receives its size.
std::string make_clue_card(Library& lib, const std::string& name, const ClueCard& card,
                           Point* size = nullptr);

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
// The puzzle opener `clickmc` on [first, last]: a brass lock plate with its keyhole, edged in
// `colour` (lock_opener with OpenerKind::LockPlate and no tag).
void opener(Library& lib, Symbol& s, int first, int last, Rect box, Color colour = kit::kBlue,
            const std::string& name = "clickmc");
// What opens: the part of the object a puzzle hides behind, drawn closed and lit round its edge.
enum class OpenerKind {
  LockPlate,  // a brass plate with an escutcheon and a keyhole
  Keypad,     // a steel cover hinged along its top over a keypad
  Lid,        // the front of a lid with its brass catch
  Latch,      // a latch bar on its plate with a knob
  Dial,       // a steel lock plate with its combination dial and handle
};
// The puzzle opener `name` filling `box` (at least kit::kMinTapW x kit::kMinTapH) on [first,
// last], edged in `edge`. With `tag` (an emblem tag symbol), the puzzle's tag hangs on it as
// `emblem`.
void lock_opener(Library& lib, Symbol& s, int first, int last, Rect box, OpenerKind kind,
                 Color edge, const std::string& tag = "", const std::string& name = "clickmc");
// A tag hanging on a lock: a screw at `screw` and the tag symbol `tag` (make_emblem_tag) below it
// on its string, `scale` of its size.
void hang_tag(Symbol& s, int first, int last, const std::string& tag, Point screw, double scale = 1,
              const std::string& name = "");

// A pickup spot symbol: the item's picture (a symbol drawn around its origin, within 64 x 64)
// on a soft halo with its shadow, 76 x 76, top-left at the origin.
Symbol& make_pickup_symbol(Library& lib, const std::string& name, const std::string& picture);
// The same spot centred on its origin.
Symbol& make_spot_symbol(Library& lib, const std::string& name, const std::string& picture);
// The place an item goes, centred on its origin, `d` across (at least kMinDrop): a lit ring on a
// dark socket, with the ghost of the item's picture in it when `picture` is given.
Symbol& make_socket_symbol(Library& lib, const std::string& name, const std::string& picture,
                           double d = 84, Color ring = Color::hex(0xf5d27a));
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

// The exit door's label chain: "a1" shut (frame 1), "a2" swinging open over `opening` frames,
// "a3" open rest, "a4" open. `draw(s, frame, t)` draws the door `t` open (0..1) on each frame.
Symbol& make_door_chain(Library& lib, const std::string& name, int opening,
                        const std::function<void(Symbol& s, int frame, double t)>& draw);
// The exit door: "a1" closed, "a2" opening (an animation), "a3" open rest, "a4" open. The same
// door swings open in every frame (a panelled wooden one, or the door body `body`).
Symbol& make_door_symbol(Library& lib, const std::string& name, Point size, Color colour);
Symbol& make_door_symbol(Library& lib, const std::string& name, Point size, Color colour,
                         Body body);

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
  std::string caption;  // a short name under the object, drawn only when asked for
  Caption show_caption = Caption::Off;
};
Symbol& make_hotspot_symbol(Library& lib, const std::string& name, const HotspotLooks& looks);

// A wall look m<n>_2: look k ("a<k>", one frame each) draws the object in `looks[k - 1]`.
Symbol& make_wall_look_symbol(Library& lib, const std::string& name, ObjectKind kind, Point size,
                              Color colour, const std::vector<ObjectLook>& looks);

}  // namespace tov::scene_kit
