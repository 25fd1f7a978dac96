// Room 1's hotspots and close-ups, built from the scene table: each hotspot's closed, open and
// solved looks, its close-up with the labels of its shape (drop area, opener, puzzle controls,
// animations, the offered item or the clue), the exit door, the lamp on wall "a2" that wakes
// the dark frame, and the three window views.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "art/level1_answers.h"
#include "art/level1_art.h"

namespace tov::l1 {

namespace {

// Turns rows of the scene table into symbols that the room places. For an ordinary hotspot,
// build_hotspot first defines the close-up and then a three-frame symbol: closed on the wall,
// close-up, solved. The close-up's form decides its timeline, and draw_body returns the interior
// rectangle in which content lays the offered item or the clue card. The puzzle cover and the
// puzzle controls take their size from the same plate_rect, so they line up. The door and the lamp
// have timelines of their own, and the window views are filled directly into the symbol passed in.
const Color kPaper = Color::hex(0xfaf3e6);
const Color kInk = Color::hex(0x2b2118);
const Color kBrass = Color::hex(0xd6b05a);

std::string num(int n) { return std::to_string(n); }

std::string capitalised(std::string s) {
  // Drops a leading "the ", so "the music box" becomes "Music box".
  if (s.rfind("the ", 0) == 0) s = s.substr(4);
  // The cast to unsigned char is needed because toupper is undefined for negative char values; an
  // empty string has no first letter to change.
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

// These two forms have controls of their own, so their wall look carries the mark of their own
// scene number.
bool is_puzzle(const SceneArt& a) { return a.form == Form::Opener || a.form == Form::Open; }

// Where the object stands large in its close-up.
Rect closeup_rect(const SceneArt& a) {
  switch (a.body) {
    case Body::Cabinet:
      return {170, 60, 360, 330};
    case Body::Chest:
      return {140, 150, 420, 240};
    case Body::Drawer:
      return {130, 70, 440, 320};
    case Body::Frame:
      return {120, 45, 460, 345};
    case Body::Round:  // the telescope's eyepiece is wider: its clue is a row of eight levers
      return a.n == 33 ? Rect{150, 22, 400, 400} : Rect{190, 40, 320, 320};
    case Body::Vase:
      return {250, 60, 200, 320};
    case Body::Sconce:
      return {90, 60, 520, 320};
    case Body::Shelf:
      return {190, 40, 320, 360};
    case Body::Cage:
      return {200, 40, 300, 350};
    case Body::Door:
      return {180, 40, 340, 350};
  }
  // Each Body value returns above; this rectangle only serves a value outside the enum.
  return {150, 60, 400, 330};
}

// Where the item goes: the keyhole, slot or gap of the object.
Point socket_point(const SceneArt& a, Rect r) {
  // Cabinets, frames and the default case place the socket relative to the interior, so it follows
  // the door or cover. The other cases measure from the whole body.
  Rect in = interior_of(a, r);
  switch (a.body) {
    case Body::Cabinet:
      return {in.right() - in.w * 0.22, in.y + in.h * 0.5};
    case Body::Chest:
      return {r.x + r.w / 2, r.y + r.h * 0.62};
    case Body::Drawer:
      return {r.x + r.w / 2, r.y + r.h * 0.35};
    case Body::Frame:
      // Scene 14 takes its item near the upper right corner instead of the middle.
      if (a.n == 14) return {in.right() - in.w * 0.16, in.y + in.h * 0.19};
      return in.centre();
    case Body::Vase:
      return {r.x + r.w / 2, r.y + r.h * 0.55};
    case Body::Sconce:
      return {r.x + r.w * 0.16, r.y + r.h * 0.42};
    default:
      return in.centre();
  }
}

// Has to be called before the object is drawn, since later shapes lie on top. The floor starts at
// y 392 and the strip at 388 to 394 hides its seam with the wall.
void backdrop(Symbol& s, int first, int last, const SceneArt& a) {
  s.shape(first, last, vbox({0, 0, kAreaW, kAreaH}, Color::hex(0x6a4630), Color::hex(0x3e2718)));
  s.shape(first, last, vbox({0, 392, kAreaW, 88}, Color::hex(0x7c4c2b), Color::hex(0x4a2c18)));
  s.shape(first, last, box({0, 388, kAreaW, 6}, Color::hex(0x9a6a42)));
  s.text(first, last, "", capitalised(a.what),
         text_style({18, 438, 300, 30}, 18, kPaper, Align::Left));
}

// The content of a final rest: the offered item lying ready, or the clue card.
void content(Library& lib, Symbol& s, int frame, const SceneArt& a, Rect in) {
  // An offered item takes precedence over a clue, and a row with neither leaves the interior
  // empty. The instance is named "obj<k>_0", the same pattern as the pictures on the walls.
  if (a.offers) {
    place(s, frame, frame, "obj" + num(a.offers) + "_0", spot_symbol(lib, a.offers),
          at(in.x + in.w / 2, in.y + in.h / 2));
  } else if (a.puzzle) {
    Point size;
    std::string card = clue_symbol(lib, a.puzzle, &size);
    // Fits the card inside the interior with 4 units free on each side, enlarging it by at most
    // 1.2. A 236 by 96 card in a 200 by 200 interior is limited by its width: 192 / 236 gives
    // about 0.81.
    double k = std::min({1.2, (in.w - 8) / size.x, (in.h - 8) / size.y});
    place(s, frame, frame, "clue", card, at(in.x + in.w / 2, in.y + in.h / 2, k));
  }
}

// ---- puzzle views ----------------------------------------------------------------------------

struct Controls {
  std::vector<int> ids;  // c<i>
  std::string kind;      // "dial", "lever", "order", "key"
  double w = 0, h = 0, gap = 0;
  // 0 means no fixed column count; controls_of then puts all controls in one row.
  int columns = 0;
};

// The sizes set here have to match what the control symbols draw, for instance 64 by 88 for a
// dial, because the plate and the spacing are computed from them. Dials and levers are numbered 1
// up to the number of targets, while order puzzles use the button ids from the answer.
Controls controls_of(int n) {
  Controls c;
  if (const auto* d = level1::dial_answer(n)) {
    for (size_t i = 1; i <= d->targets.size(); ++i) c.ids.push_back(static_cast<int>(i));
    if (n == 30)
      c.kind = "lever", c.w = 48, c.h = 96, c.gap = 12;
    else
      c.kind = "dial", c.w = 64, c.h = 88, c.gap = 20;
  } else if (const auto* o = level1::order_answer(n)) {
    c.ids = o->buttons;
    if (n == 23)
      c.kind = "key", c.w = 62, c.h = 62, c.gap = 12, c.columns = 5;
    else
      c.kind = "order", c.w = 84, c.h = 84, c.gap = 30;
  }
  if (!c.columns) c.columns = static_cast<int>(c.ids.size());
  return c;
}

Rect plate_rect(const Controls& c) {
  // Rounds up to whole rows: ten ids in 5 columns give (10 + 4) / 5 = 2 rows, eleven would give 3.
  int rows = c.columns ? (static_cast<int>(c.ids.size()) + c.columns - 1) / c.columns : 1;
  double cw = c.columns * c.w + (c.columns - 1) * c.gap, ch = rows * c.h + (rows - 1) * c.gap;
  // The extra 140 units of width leave room for the emblem on the left. Three dials are 3 * 64 + 2
  // * 20 = 232 wide, so their plate is 372 by 150, the height coming from the minimum.
  double w = cw + 140, h = std::max(150.0, ch + 50);
  // Centred on x 350, half the room's width.
  return {350 - w / 2, 215 - h / 2, w, h};
}

std::string control_symbol(Library& lib, const Controls& c, int n, int id) {
  // Dials depend on the puzzle for their colour, keys and order buttons on the id for what they
  // show, and levers on neither.
  if (c.kind == "dial") return dial_symbol(lib, n);
  if (c.kind == "lever") return lever_symbol(lib);
  if (c.kind == "key") return key_symbol(lib, id);
  return order_button_symbol(lib, id);
}

// Draws the closed object first and lays the plate with the controls over it, all on one frame.
void puzzle_view(Library& lib, Symbol& s, int frame, const SceneArt& a, Rect big) {
  draw_body(s, frame, frame, a, big, 0);
  Controls c = controls_of(a.n);
  Rect p = plate_rect(c);
  const PuzzleMark& m = mark(a.n);
  s.shape(frame, frame, box({p.x + 4, p.y + 7, p.w, p.h}, Color{0, 0, 0, 0.35}, 16));
  s.shape(frame, frame, vbox(p, Color::hex(0x3b2b20), Color::hex(0x23180f), 16, m.colour, 4));
  place(s, frame, frame, "emblem", emblem_symbol(lib, a.n), at(p.x + 58, p.y + p.h / 2));
  // The same row and size arithmetic as in plate_rect; if one changes, the other has to follow or
  // the controls drift off the plate.
  int rows = (static_cast<int>(c.ids.size()) + c.columns - 1) / c.columns;
  double cw = c.columns * c.w + (c.columns - 1) * c.gap, ch = rows * c.h + (rows - 1) * c.gap;
  // As the plate is 140 wider than the controls, this comes to 115 units from its left edge and
  // leaves 25 on the right. The emblem disc ends at 58 + 28 = 86, clear of the first control.
  double x0 = p.x + 110 + (p.w - 130 - cw) / 2, y0 = p.y + (p.h - ch) / 2;
  for (size_t i = 0; i < c.ids.size(); ++i) {
    int col = static_cast<int>(i) % c.columns, row = static_cast<int>(i) / c.columns;
    // The instance name comes from the control's id and not its position, so a keypad may list its
    // keys in another order.
    place(s, frame, frame, "c" + num(c.ids[i]), control_symbol(lib, c, a.n, c.ids[i]),
          at(x0 + col * (c.w + c.gap), y0 + row * (c.h + c.gap)));
  }
}

// The cover over a puzzle: tapping it (clickmc) shows the controls.
std::string cover_symbol(Library& lib, const SceneArt& a) {
  std::string name = "L1_Cover" + num(a.n);
  if (lib.has(name)) return name;
  // Uses the plate's own size, with the origin at the top left, so that placed at the plate's
  // corner it hides the area where the controls will appear.
  Rect p = plate_rect(controls_of(a.n));
  Symbol& s = lib.define(name);
  Rect r{0, 0, p.w, p.h};
  Color c = darker(a.colour, 0.1);
  s.shape(1, 1, box({4, 7, p.w, p.h}, Color{0, 0, 0, 0.35}, 16));
  s.shape(1, 1, vbox(r, lighter(c, 0.25), darker(c, 0.2), 16, darker(c, 0.55), 3));
  // Grooves every 22 units, stopping 12 short of the bottom: a 150 high cover gets six, at 18 to
  // 128.
  for (double y = 18; y < p.h - 12; y += 22)
    s.shape(1, 1, box({16, y, p.w - 32, 2}, darker(c, 0.25)));
  place(s, 1, 1, "emblem", emblem_symbol(lib, a.n), at(p.w / 2, p.h / 2));
  // The pull ring on the right edge.
  s.shape(
      1, 1,
      stroked(filled(ellipse_shape({p.w - 52, p.h / 2 - 18, 36, 36}), Fill::none()), kBrass, 6));
  s.shape(1, 1, box({p.w - 40, p.h / 2 - 24, 12, 10}, kBrass, 3));
  return name;
}

// ---- close-ups -------------------------------------------------------------------------------

std::string build_closeup(Library& lib, const SceneArt& a) {
  const std::string name = "L1_m" + num(a.n) + "_1";
  const Rect big = closeup_rect(a);
  // A view has nothing to solve, so it is one frame with the object already open and its clue
  // inside.
  if (a.form == Form::View) {
    Symbol& s = lib.define(name, 1);
    s.label(1, "a1");
    backdrop(s, 1, 1, a);
    Rect in = draw_body(s, 1, 1, a, big, 1);
    content(lib, s, 1, a, in);
    return name;
  }
  if (a.form == Form::Item || a.form == Form::Clue) {
    // Fourteen frames: 1 is the rest, 2 to 13 the animation and 14 the final rest.
    const int last = kAnim + 2;
    Symbol& s = lib.define(name, last);
    s.label(1, "a1").label(2, "a2").label(last, "a3");
    backdrop(s, 1, last, a);
    Point sp = socket_point(a, big);
    draw_body(s, 1, 1, a, big, 0);
    // The drop area exists on frame 1 alone, so it is gone once the animation starts.
    place(s, 1, 1, "hitMc", socket_symbol(lib, a.acting_item), at(sp.x, sp.y));
    // The item goes in, then the object opens.
    for (int i = 1; i <= kAnim; ++i) {
      int f = i + 1;
      // The object stays shut for the first four steps while the item goes in, then opens over
      // eight: step 8 is half open, step 12 fully.
      double open = std::max(0.0, (i - 4) / double(kAnim - 4));
      draw_body(s, f, f, a, big, open);
      Transform t = at(sp.x, sp.y, 0.9);
      // The item is solid up to step 4, half faded at step 7 and gone at step 10, after which it
      // is no longer placed.
      t.alpha = i <= 4 ? 1.0 : std::max(0.0, 1 - (i - 4) / 6.0);
      // On a cabinet the item turns like a key, 22.5 degrees a step up to 90 at step 4, before the
      // door starts to move.
      t.rotation = a.body == Body::Cabinet ? std::min(i, 4) * 22.5 : 0;
      if (t.alpha > 0) place(s, f, f, "", item_symbol(a.acting_item), t);
    }
    Rect in = draw_body(s, last, last, a, big, 1);
    content(lib, s, last, a, in);
    return name;
  }
  if (a.form == Form::Opener) {
    // One frame longer than the item form, because the cover and the puzzle each need a frame: 1
    // cover, 2 puzzle, 3 to 14 opening, 15 final rest.
    const int last = kAnim + 3;
    Symbol& s = lib.define(name, last);
    s.label(1, "a1").label(2, "a2").label(3, "a3").label(last, "a4");
    backdrop(s, 1, last, a);
    draw_body(s, 1, 1, a, big, 0);
    Rect p = plate_rect(controls_of(a.n));
    // Placed at the plate's top left corner, where puzzle_view draws the plate on the next frame.
    place(s, 1, 1, "clickmc", cover_symbol(lib, a), at(p.x, p.y));
    puzzle_view(lib, s, 2, a, big);
    for (int i = 1; i <= kAnim; ++i) draw_body(s, i + 2, i + 2, a, big, i / double(kAnim));
    // Looks the same as the last animation frame, but its returned interior is needed to place the
    // content on top.
    Rect in = draw_body(s, last, last, a, big, 1);
    content(lib, s, last, a, in);
    return name;
  }
  // A puzzle without opener.
  const int last = kAnim + 2;
  // Only the Open form gets here, as build_hotspot sends doors elsewhere. With no cover the puzzle
  // is on frame 1, opening takes 2 to 13 and the final rest is 14.
  Symbol& s = lib.define(name, last);
  s.label(1, "a1").label(2, "a2").label(last, "a3");
  backdrop(s, 1, last, a);
  puzzle_view(lib, s, 1, a, big);
  for (int i = 1; i <= kAnim; ++i) draw_body(s, i + 1, i + 1, a, big, i / double(kAnim));
  Rect in = draw_body(s, last, last, a, big, 1);
  content(lib, s, last, a, in);
  return name;
}

// ---- the exit door ---------------------------------------------------------------------------

void door_panel(Symbol& s, int f, Rect in, double t, bool locked) {
  // Here t runs from 0, closed, to 1, open. The left edge stays fixed as the hinge.
  Color wood = Color::hex(0x7a4326);
  if (t > 0.001) {
    // Daylight beyond the door and the hall floor.
    s.shape(f, f, vbox(in, Color::hex(0xfff6d8), Color::hex(0xf2c46b)));
    s.shape(f, f,
            poly({{in.x, in.bottom()},
                  {in.right(), in.bottom()},
                  {in.x + in.w * 0.7, in.y + in.h * 0.7},
                  {in.x + in.w * 0.3, in.y + in.h * 0.7}},
                 Color::hex(0xd9a35a)));
  }
  // The leaf narrows as it swings but keeps 12 percent of its width, so it stays visible when
  // fully open. Its free edge grows by up to 5 percent of the height at top and bottom, which
  // gives the perspective.
  double w = in.w * std::max(0.12, 1 - t), lift = in.h * 0.05 * t;
  Color face = t < 0.6 ? wood : darker(wood, 0.3);
  s.shape(f, f,
          stroked(poly({{in.x, in.y},
                        {in.x + w, in.y - lift},
                        {in.x + w, in.bottom() + lift},
                        {in.x, in.bottom()}},
                       face),
                  darker(wood, 0.5), 2));
  // Panels and lock are drawn only while the leaf is still wide: the first four of the twelve
  // swing steps, as 4 / 12 is below 0.4 and 5 / 12 is not.
  if (t < 0.4) {
    for (double y : {0.08, 0.55})
      s.shape(f, f,
              stroked(filled(rect_shape({in.x + w * 0.14, in.y + in.h * y, w * 0.72, in.h * 0.36}),
                             Fill::none()),
                      darker(wood, 0.35), 3));
    Point k{in.x + w * 0.84, in.y + in.h * 0.5};
    s.shape(f, f, box({k.x - 8, k.y - 16, 16, 40}, kBrass, 3));
    s.shape(f, f, oval({k.x - 6, k.y - 12, 12, 12}, Color::hex(0xf0d27a)));
    s.shape(f, f,
            oval({k.x - 4, k.y + 10, 8, 8}, locked ? Color::hex(0xc0392b) : Color::hex(0x3fbf5b)));
  }
}

void build_door(Library& lib, Symbol& container, const SceneArt& a) {
  const Rect r = a.wall;
  // Inset by 10 on the left, top and right only, so the door reaches down to the floor line of its
  // frame.
  const Rect in{r.x + 10, r.y + 10, r.w - 20, r.h - 10};
  {
    // Frame 1 is closed, 2 to 13 swing open, and 14 and 15 both show the open door under separate
    // labels.
    Symbol& d = lib.define("L1_Door", kAnim + 3);
    d.label(1, "a1").label(2, "a2").label(kAnim + 2, "a3").label(kAnim + 3, "a4");
    door_panel(d, 1, in, 0, false);
    for (int i = 1; i <= kAnim; ++i) door_panel(d, i + 1, in, i / double(kAnim), false);
    door_panel(d, kAnim + 2, in, 1, false);
    door_panel(d, kAnim + 3, in, 1, false);
  }
  {
    Symbol& w = lib.define("L1_m13_2", 2);
    w.label(1, "a1").label(2, "a2");
    Color jamb = Color::hex(0x5a3420);
    w.shape(1, 2, box({r.x + 3, r.y + 5, r.w, r.h}, Color{0, 0, 0, 0.25}, 6));
    w.shape(1, 2, vbox(r, lighter(jamb, 0.2), darker(jamb, 0.2), 6, darker(jamb, 0.5), 2));
    // Frame 1 shows the locked door with its red light. Frame 2 swaps in the moving door, whose
    // first frame has the same closed pose with a green light.
    door_panel(w, 1, in, 0, true);
    w.child(2, 2, "door", "L1_Door");
  }
  {
    // The lock, large: the key goes in and turns.
    const int last = kAnim + 2;
    Symbol& s = lib.define("L1_m13_1", last);
    s.label(1, "a1").label(2, "a2").label(last, "a3");
    backdrop(s, 1, last, a);
    Rect plate{250, 50, 200, 330};
    s.shape(1, last, box({plate.x + 5, plate.y + 8, plate.w, plate.h}, Color{0, 0, 0, 0.3}, 20));
    s.shape(1, last,
            vbox(plate, Color::hex(0xe6c36a), Color::hex(0x9c7424), 20, Color::hex(0x6a4a14), 3));
    s.shape(1, last, oval({320, 90, 60, 60}, Color::hex(0xf0d27a)));
    Point kh{350, 235};
    s.shape(1, 1, oval({kh.x - 14, kh.y - 30, 28, 28}, Color::hex(0x1b120c)));
    s.shape(1, 1,
            poly({{kh.x - 8, kh.y - 8},
                  {kh.x + 8, kh.y - 8},
                  {kh.x + 12, kh.y + 26},
                  {kh.x - 12, kh.y + 26}},
                 Color::hex(0x1b120c)));
    // The key is fixed as item 14 here and in the frames below; the row's acting_item is not read,
    // so changing the table alone would not change the lock.
    place(s, 1, 1, "hitMc", socket_symbol(lib, 14), at(kh.x, kh.y));
    for (int i = 1; i <= kAnim; ++i) {
      Transform t = at(kh.x, kh.y, 1.1);
      // The turn ends at step 10 and holds for the last two: step 5 gives -45 degrees, step 10
      // gives -90, which is also the angle of the final rest.
      t.rotation = -90.0 * std::min(1.0, i / double(kAnim - 2));
      place(s, i + 1, i + 1, "", item_symbol(14), t);
    }
    place(s, last, last, "", item_symbol(14), [&] {
      Transform t = at(kh.x, kh.y, 1.1);
      t.rotation = -90;
      return t;
    }());
    for (int f = 1; f <= last; ++f) {
      // The light goes green only on the final frame, after the key has finished turning.
      bool open = f == last;
      s.shape(f, f, oval({335, 320, 30, 30}, open ? Color::hex(0x3fbf5b) : Color::hex(0xc0392b)));
    }
    s.text(last, last, "", "Unlocked", text_style({250, 350, 200, 30}, 20, kPaper));
  }
  // Two frames instead of the usual three: the wall clip m13_2 holds both the locked and the open
  // look, so no solved frame is needed.
  Symbol& m = lib.define("L1_m13", 2);
  m.label(1, "a1").label(2, "a2");
  m.child(1, 1, "m13_2", "L1_m13_2");
  m.child(2, 2, "m13_1", "L1_m13_1");
  container.child(1, 1, "m13", "L1_m13");
}

// ---- wall clip 34: the lamp that lights the dark frame ------------------------------------------

void build_lamp(Library& lib, Symbol& container) {
  const Rect r{352, 84, 56, 80};
  const Point sock{r.x + r.w / 2, r.y + 44};
  // The bulb goes in on frames 2 to 13, flickers on 14 to 19 and burns steadily on 20.
  const int a2 = 2, a3 = kAnim + 2, a4 = kAnim + 8;
  Symbol& s = lib.define("L1_m34", a4);
  s.label(1, "a1").label(a2, "a2").label(a3, "a3").label(a4, "a4");
  // The dark frame's rest look is the same before and after the lamp, so the light itself has to
  // show that it woke: a warm halo round the frame (the frame stands above this clip).
  const SceneArt* dark = scene(24);
  // Draws one frame of the lamp. The light value, 0 to 1, scales the strength of the halos; at 0
  // they are left out and the shade is drawn dark.
  auto lamp = [&](int f, double light) {
    if (light > 0) {
      s.shape(f, f,
              oval({sock.x - 170, sock.y - 110, 340, 240}, Color::hex(0xffe08a, 0.28 * light)));
      // If the table has no scene 24, the lamp still glows but the light round the frame is
      // skipped.
      if (dark) {
        const Rect w = dark->wall;
        s.shape(
            f, f,
            box({w.x - 14, w.y - 14, w.w + 28, w.h + 28}, Color::hex(0xffd45a, 0.3 * light), 14));
        s.shape(f, f,
                box({w.x - 7, w.y - 7, w.w + 14, w.h + 14}, Color::hex(0xffc93a, 0.75 * light), 8));
      }
    }
    s.shape(f, f, box({r.x + 18, r.y, 20, 30}, kBrass, 4));
    s.shape(f, f, box({r.x + 25, r.y + 26, 6, 12}, Color::hex(0x9c7424)));
    s.shape(f, f,
            poly({{r.x + 6, r.y + 38},
                  {r.right() - 6, r.y + 38},
                  {r.right(), r.bottom() - 10},
                  {r.x, r.bottom() - 10}},
                 light > 0 ? Color::hex(0xfbe3a0, 0.9) : Color::hex(0x6a5a40, 0.9)));
  };
  lamp(1, 0);
  place(s, 1, 1, "hitMc", socket_symbol(lib, 20), at(sock.x, sock.y + 14, 0.78));
  for (int i = 1; i <= kAnim; ++i) {
    int f = i + 1;
    lamp(f, 0);
    // The bulb rises from 30 to 14 units below the socket point, passing 22 at step 6, and so ends
    // exactly where the later frames hold it.
    Transform t = at(sock.x, sock.y + 30 - 16 * i / double(kAnim), 0.55);
    place(s, f, f, "", item_symbol(20), t);
  }
  for (int f = a3; f < a4; ++f) {
    lamp(f, (f - a3) % 2 ? 0.4 : 0.9);  // the bulb flickers before it holds
    place(s, f, f, "", item_symbol(20), at(sock.x, sock.y + 14, 0.55));
  }
  lamp(a4, 1);
  place(s, a4, a4, "", item_symbol(20), at(sock.x, sock.y + 14, 0.55));
  container.child(1, 1, "m34", "L1_m34");
}

}  // namespace

// ---- hotspots --------------------------------------------------------------------------------

void build_hotspot(Library& lib, Symbol& container, const SceneArt& a) {
  if (a.form == Form::Door) {
    build_door(lib, container, a);
    return;
  }
  // Builds the close-up before the hotspot symbol and keeps its name, which becomes the child on
  // frame 2.
  const std::string up = build_closeup(lib, a);
  Symbol& m = lib.define("L1_m" + num(a.n), 3);
  m.label(1, "a1").label(2, "a2").label(3, "a3");
  // Closed look, with the puzzle's mark so the player can match it with its clue.
  draw_body(m, 1, 1, a, a.wall, 0);
  if (is_puzzle(a)) {
    // Twelve units in from the upper right corner, so the badge of radius 11 stays inside the
    // object's outline.
    Point c{a.wall.right() - 12, a.wall.y + 12};
    m.shape(1, 1, stroked(oval({c.x - 11, c.y - 11, 22, 22}, kPaper), mark(a.n).colour, 2));
    emblem(m, 1, 1, mark(a.n).emblem, c, 7.5, mark(a.n).colour);
  }
  m.child(2, 2, "m" + num(a.n) + "_1", up);
  // Solved look: open; the offered item's picture lies inside until it is taken.
  if (a.form == Form::View) {
    // A view has no solved state to show, so its third frame repeats the closed look.
    draw_body(m, 3, 3, a, a.wall, 0);
  } else {
    Rect in = draw_body(m, 3, 3, a, a.wall, 1);
    if (a.solved_shows_offer && a.offers) {
      // The 64 unit picture fills 90 percent of the interior's shorter side, but is not drawn
      // above 0.75: a side of 40 gives 0.5625, a side of 100 is capped.
      double k = std::min(0.75, std::min(in.w, in.h) * 0.9 / 64);
      place(m, 3, 3, "obj" + num(a.offers) + "_0", item_symbol(a.offers),
            at(in.x + in.w / 2, in.y + in.h / 2, k));
    } else if (a.puzzle) {
      // Uses the mark of the puzzle this clue belongs to, not of the hotspot itself, so the small
      // note on the wall points to the right lock.
      const PuzzleMark& pm = mark(a.puzzle);
      Rect note{in.x + in.w * 0.2, in.y + in.h * 0.2, in.w * 0.6, in.h * 0.6};
      m.shape(3, 3, stroked(box(note, kPaper, 3), pm.colour, 2));
      emblem(m, 3, 3, pm.emblem, note.centre(), std::min(note.w, note.h) * 0.3, pm.colour);
    }
  }
  container.child(1, 1, "m" + num(a.n), m.name());
}

void build_view_extras(Library& lib, Symbol& c, int view) {
  const Color plank = Color::hex(0x6b4226), plank_top = Color::hex(0x9a6a42);
  // Each shelf is a shadow shifted by 2 and 4 units with the plank drawn over it, straight on the
  // view container.
  auto shelf = [&](Rect r) {
    c.shape(1, 1, box({r.x + 2, r.y + 4, r.w, r.h}, Color{0, 0, 0, 0.22}, 2));
    c.shape(1, 1, vbox(r, plank_top, plank, 2));
  };
  switch (view) {
    case 1:
      shelf({292, 162, 216, 9});
      shelf({406, 277, 104, 8});
      break;
    case 2:
      shelf({74, 283, 216, 9});
      shelf({290, 285, 212, 9});
      build_lamp(lib, c);
      break;
    case 3:
      shelf({174, 291, 234, 9});
      shelf({226, 163, 114, 8});
      // The crowbar lies on the floor, ready to take, clear of the banner strip (x 240..560).
      place(c, 1, 1, "obj23_0", spot_symbol(lib, 23), at(620, 432));
      break;
    default:
      break;
  }
}

// ---- window views ----------------------------------------------------------------------------

void build_window(Library& lib, Symbol& v, int w) {
  // Shrinks a card to max_w but does not enlarge it. A card with four digits is 84 + 4 * 48 + 8 =
  // 284 wide and goes to about 0.92 in a width of 260.
  auto card = [&](int puzzle, Point at_point, double max_w, int frame) {
    Point size;
    std::string name = clue_symbol(lib, puzzle, &size);
    place(v, frame, frame, "clue", name, at(at_point.x, at_point.y, std::min(1.0, max_w / size.x)));
  };
  switch (w) {
    case 1: {  // the old letter: the keypad code under a crimson bell
      v.label(1, "a1");
      v.shape(1, 1, box({-152, -146, 310, 300}, Color{0, 0, 0, 0.2}, 6));
      v.shape(1, 1,
              vbox({-156, -152, 310, 300}, Color::hex(0xf8efd8), Color::hex(0xe8d9b6), 6,
                   Color::hex(0xa89270), 2));
      v.text(1, 1, "", "Dear guest, the safe answers to",
             text_style({-140, -136, 280, 26}, 16, kInk, Align::Left, false));
      v.text(1, 1, "", "the keys under the bell:",
             text_style({-140, -110, 280, 26}, 16, kInk, Align::Left, false));
      // The code comes from the answers table through the card, so a changed keypad answer needs
      // no edit to the letter.
      card(23, {0, 10}, 290, 1);
      v.text(1, 1, "", "- the keeper",
             text_style({-20, 100, 150, 26}, 16, kInk, Align::Right, false));
      break;
    }
    case 2: {  // the locket: closed, opening, open with the moon's code inside
      const int last = kAnim + 2;
      // The symbol comes from the caller, so its length is set here and not by a define call.
      v.set_frames(last);
      v.label(1, "a1").label(2, "a2").label(last, "a3");
      // The lid is a symbol of its own so that each frame can place it again, shifted and
      // squeezed, without redrawing it.
      Symbol& lid = lib.define("L1_LocketLid");
      lid.shape(
          1, 1,
          stroked(oval({-110, -120, 220, 240}, Color::hex(0xe0b442)), Color::hex(0x9c7424), 5));
      lid.shape(1, 1,
                stroked(filled(ellipse_shape({-80, -90, 160, 180}), Fill::none()),
                        Color::hex(0xb8913e), 3));
      emblem(lid, 1, 1, mark(4).emblem, {0, 0}, 34, mark(4).colour);
      v.shape(1, last, box({-20, -160, 40, 30}, Color::hex(0x9c7424), 8));
      place(v, 1, 1, "clickmc", "L1_LocketLid", at(0, 0));
      v.text(1, 1, "", "Tap the locket to open it",
             text_style({-150, 128, 300, 26}, 16, Color::hex(0x6a4a14), Align::Centre, false));
      for (int i = 1; i <= kAnim; ++i) {
        int f = i + 1;
        double t = i / double(kAnim);
        // The inside grows out from behind the lid: halfway its left edge is at -75 and its width
        // 260, at the end -150 and 300.
        v.shape(f, f,
                stroked(oval({-150 * t, -120, 220 + 80 * t, 240}, Color::hex(0xf4e6c4)),
                        Color::hex(0x9c7424), 4));
        Transform lt = at(-150 * t, 0);
        // Squeezing only the width looks like turning on a hinge. The floor of 0.12 keeps a sliver
        // of lid in view, the same width the final frame uses.
        lt.scale_x = std::max(0.12, 1 - t);
        place(v, f, f, "", "L1_LocketLid", lt);
      }
      v.shape(last, last,
              stroked(oval({-160, -120, 320, 240}, Color::hex(0xf4e6c4)), Color::hex(0x9c7424), 5));
      Transform lt = at(-162, 0);
      lt.scale_x = 0.12;
      place(v, last, last, "", "L1_LocketLid", lt);
      // Placed on the last frame alone, so the code stays hidden until the locket is fully open.
      card(4, {6, 0}, 280, last);
      break;
    }
    case 3: {  // the postcard: the gold hexagon's code
      v.label(1, "a1");
      v.shape(1, 1, box({-160, -106, 330, 220}, Color{0, 0, 0, 0.2}, 6));
      v.shape(1, 1,
              vbox({-165, -112, 330, 220}, Color::hex(0xfdf7e8), Color::hex(0xefe2c4), 6,
                   Color::hex(0xa89270), 2));
      v.shape(1, 1,
              stroked(box({95, -98, 56, 64}, Color::hex(0xc99a1c), 3), Color::hex(0x8a6a14), 2));
      // The point 123, -66 is the centre of the 56 by 64 stamp drawn just above.
      emblem(v, 1, 1, mark(21).emblem, {123, -66}, 18, kPaper);
      v.text(1, 1, "", "Greetings from the coast!",
             text_style({-150, -96, 240, 26}, 16, kInk, Align::Left, false));
      card(21, {-20, 30}, 260, 1);
      break;
    }
    default:
      break;
  }
}

}  // namespace tov::l1
