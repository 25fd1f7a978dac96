// Room 1's small symbols: dials with digit faces, switch levers, order buttons, keypad keys,
// the drop area that shows the ghost of the item it takes, pickup spots and the clue cards.
// Every clue card is drawn from the answers table, so clue and lock read the same numbers.
#include <algorithm>

#include "art/level1_answers.h"
#include "art/level1_art.h"

namespace tov::l1 {

namespace {

// Builds small symbols on demand and hands back their names for placing. The name carries whatever
// the look depends on, a puzzle, button, digit or item number, and a symbol already in the library
// under that name is reused. Where a symbol has several frames, the frame number is the value or
// state it shows, so a caller picks a look by placing the symbol at that frame. The clue cards
// combine these pieces: they read an answer, choose the piece symbol for it and place one copy per
// value.
const Color kInk = Color::hex(0x2b2118);
const Color kPaper = Color::hex(0xfaf3e6);

// The remainder turns frame 10 into "0" and leaves 1 to 9 as they are, since frames count from 1
// and there is no frame 0.
std::string digit_text(int frame) { return std::to_string(frame % 10); }

// Digit pieces of a clue: frame f shows f (frame 10 shows 0), in the puzzle's colour.
std::string digit_piece(Library& lib, int puzzle) {
  std::string name = "L1_Digit" + std::to_string(puzzle);
  if (lib.has(name)) return name;
  Color c = mark(puzzle).colour;
  Symbol& s = lib.define(name, 10);
  for (int f = 1; f <= 10; ++f) {
    s.shape(f, f,
            vbox({-20, -28, 40, 56}, lighter(c, 0.8), lighter(c, 0.55), 8, darker(c, 0.2), 2));
    s.text(f, f, "", digit_text(f), text_style({-20, -28, 40, 56}, 32, darker(c, 0.45)));
  }
  return name;
}

// Glyph pieces: frame b shows the symbol of order button b.
std::string glyph_piece(Library& lib) {
  const std::string name = "L1_Glyph";
  if (lib.has(name)) return name;
  Symbol& s = lib.define(name, 4);
  for (int b = 1; b <= 4; ++b) {
    s.shape(b, b, stroked(oval({-22, -22, 44, 44}, kPaper), Color::hex(0xb9a98a), 2));
    button_glyph(s, b, b, b, {0, 0}, 16);
  }
  return name;
}

}  // namespace

// Only forms the name and defines nothing, so the item's symbol has to be defined elsewhere under
// exactly this name for sockets and spots to show it.
std::string item_symbol(int k) { return "L1_Item" + std::to_string(k); }

std::string emblem_symbol(Library& lib, int puzzle) {
  std::string name = "L1_Emblem" + std::to_string(puzzle);
  if (lib.has(name)) return name;
  const PuzzleMark& m = mark(puzzle);
  Symbol& s = lib.define(name);
  s.shape(1, 1, stroked(oval({-28, -28, 56, 56}, kPaper), m.colour, 4));
  emblem(s, 1, 1, m.emblem, {0, 0}, 18, m.colour);
  return name;
}

std::string dial_symbol(Library& lib, int puzzle) {
  std::string name = "L1_Dial" + std::to_string(puzzle);
  if (lib.has(name)) return name;
  Color c = mark(puzzle).colour;
  // Frame k shows k, so a dial has no 0 and a target can be used directly as a frame number.
  Symbol& s = lib.define(name, 9);
  for (int f = 1; f <= 9; ++f) {
    s.shape(f, f, box({2, 5, 64, 88}, Color{0, 0, 0, 0.3}, 10));
    s.shape(f, f, vbox({0, 0, 64, 88}, Color::hex(0x3a3430), Color::hex(0x1e1a17), 10, c, 3));
    s.shape(f, f, vbox({8, 14, 48, 60}, Color::hex(0xf6eedb), Color::hex(0xd9ccb0), 6));
    s.text(f, f, "", std::to_string(f), text_style({8, 14, 48, 60}, 40, kInk));
    // A small notch on top says "turn me".
    s.shape(f, f, poly({{26, 9}, {38, 9}, {32, 3}}, lighter(c, 0.3)));
  }
  return name;
}

std::string lever_symbol(Library& lib) {
  const std::string name = "L1_Lever";
  if (lib.has(name)) return name;
  // The name holds no puzzle number, so one lever symbol serves everywhere and its lit colour is
  // fixed to the mark of puzzle 30.
  Color c = mark(30).colour;
  Symbol& s = lib.define(name, 2);
  for (int f = 1; f <= 2; ++f) {
    bool up = f == 2;
    s.shape(f, f,
            vbox({0, 0, 48, 96}, Color::hex(0x2e3138), Color::hex(0x1b1d22), 8,
                 Color::hex(0x8a8f96), 2));
    s.shape(f, f, box({20, 14, 8, 68}, Color::hex(0x0d0e10), 4));
    // The knob is 28 high, so it covers y 10 to 38 when up and 58 to 86 when down. The stem below
    // runs from the middle, y 48, to the knob's centre at 24 or 72.
    double ky = up ? 10 : 58;
    s.shape(f, f, box({22, up ? 22.0 : 48.0, 4, 26}, Color::hex(0xb9bec6)));
    s.shape(f, f,
            stroked(oval({8, ky, 32, 28}, up ? c : Color::hex(0x6b7078)), Color::hex(0x111111), 2));
    // Up is lit, down is dark: the two states differ in place and in colour.
    s.shape(f, f, oval({19, up ? 82.0 : 4.0, 10, 10}, up ? c : Color::hex(0x3a3d44)));
  }
  return name;
}

std::string order_button_symbol(Library& lib, int b) {
  std::string name = "L1_Btn" + std::to_string(b);
  if (lib.has(name)) return name;
  Color c = button_colour(b);
  Symbol& s = lib.define(name, 2);
  for (int f = 1; f <= 2; ++f) {
    bool down = f == 2;
    // A pressed button sinks 4 units while its shadow stays put, which halves the 8 units of
    // shadow showing below it.
    double dy = down ? 4 : 0;
    s.shape(f, f, oval({2, 8, 84, 84}, Color{0, 0, 0, 0.35}));
    s.shape(f, f,
            stroked(filled(ellipse_shape({0, dy, 84, 84}),
                           Fill::vertical(dy, dy + 84, down ? darker(c, 0.35) : lighter(c, 0.75),
                                          down ? darker(c, 0.1) : lighter(c, 0.35))),
                    darker(c, 0.45), 3));
    button_glyph(s, f, f, b, {42, 42 + dy}, 26);
    if (down)
      s.shape(f, f,
              stroked(filled(ellipse_shape({6, 6 + dy, 72, 72}), Fill::none()), Color{1, 1, 1, 0.8},
                      3));
  }
  return name;
}

std::string key_symbol(Library& lib, int digit) {
  std::string name = "L1_Key" + std::to_string(digit);
  if (lib.has(name)) return name;
  Color c = mark(23).colour;
  Symbol& s = lib.define(name, 2);
  for (int f = 1; f <= 2; ++f) {
    bool down = f == 2;
    // The same press effect as the order buttons, but 3 units deep; digit and face move together.
    double dy = down ? 3 : 0;
    s.shape(f, f, box({1, 5, 62, 62}, Color{0, 0, 0, 0.35}, 10));
    s.shape(f, f,
            vbox({0, dy, 62, 62}, down ? lighter(c, 0.2) : Color::hex(0xe9e4da),
                 down ? c : Color::hex(0xbdb6a8), 10, Color::hex(0x4a4540), 2));
    s.text(f, f, "", std::to_string(digit),
           text_style({0, dy, 62, 62}, 30, down ? kPaper : Color::hex(0x2b2b2b)));
  }
  return name;
}

std::string clue_symbol(Library& lib, int puzzle, Point* size) {
  std::string name = "L1_Clue" + std::to_string(puzzle);
  std::vector<int> values;
  std::string piece;
  double piece_w = 40, piece_scale = 1;
  // The dial table is asked first, then the order table. A puzzle found in neither keeps an empty
  // list and gets a card with the emblem alone, 84 + 8 = 92 wide.
  if (const auto* d = level1::dial_answer(puzzle)) {
    values = d->targets;
    if (puzzle == 30) {
      piece = lever_symbol(lib);  // switch positions as levers, 1 down and 2 up
      piece_scale = 0.7;
      piece_w = 48 * piece_scale;
    } else {
      piece = digit_piece(lib, puzzle);
    }
  } else if (const auto* o = level1::order_answer(puzzle)) {
    values = o->order;
    if (puzzle == 23) {
      piece = digit_piece(lib, puzzle);
      // The digit pieces have no frame 0, so a 0 key is mapped to the frame that shows it. This
      // changes the local copy, not the answers table.
      for (int& v : values) v = v == 0 ? 10 : v;  // frame 10 shows 0
    } else {
      piece = glyph_piece(lib);
      piece_w = 44;
    }
  }
  const double gap = 8, n = static_cast<double>(values.size());
  // The 84 units hold the emblem and the divider. Three digits give 84 + 3 * 48 + 8 = 236.
  const double w = 84 + n * (piece_w + gap) + 8, h = 96;
  // The size is reported before the reuse check below, because callers scale the card by it even
  // when the symbol already exists.
  if (size) *size = {w, h};
  if (lib.has(name)) return name;
  const PuzzleMark& m = mark(puzzle);
  Symbol& s = lib.define(name);
  s.shape(1, 1, box({-w / 2 + 3, -h / 2 + 5, w, h}, Color{0, 0, 0, 0.25}, 12));
  s.shape(1, 1, vbox({-w / 2, -h / 2, w, h}, kPaper, Color::hex(0xeee1c5), 12, m.colour, 4));
  s.shape(1, 1, box({-w / 2 + 70, -h / 2 + 10, 2, h - 20}, lighter(m.colour, 0.4)));
  place(s, 1, 1, "emblem", emblem_symbol(lib, puzzle), at(-w / 2 + 38, 0));
  for (size_t i = 0; i < values.size(); ++i) {
    // Centre of piece i. With three digits on a 236 wide card the centres are -14, 34 and 82.
    double cx = -w / 2 + 84 + i * (piece_w + gap) + piece_w / 2;
    Transform t = at(cx, 0, piece_scale);
    // Levers have their origin at the top left, unlike the centred digits and glyphs, so they move
    // back by half their scaled width and height: 16.8 and 33.6.
    if (piece == "L1_Lever") t = at(cx - piece_w / 2, -48 * piece_scale, piece_scale);
    place(s, 1, 1, "k" + std::to_string(i + 1), piece, t, values[i]);
  }
  return name;
}

std::string socket_symbol(Library& lib, int item) {
  std::string name = "L1_Socket" + std::to_string(item);
  if (lib.has(name)) return name;
  Symbol& s = lib.define(name);
  s.shape(1, 1, oval({-42, -42, 84, 84}, Color::hex(0xfff2c8, 0.25)));
  s.shape(1, 1,
          stroked(filled(ellipse_shape({-38, -38, 76, 76}), Color::hex(0x1b120c, 0.45)),
                  Color::hex(0xf5d27a), 3));
  s.shape(1, 1,
          stroked(filled(ellipse_shape({-31, -31, 62, 62}), Fill::none()),
                  Color::hex(0xf5d27a, 0.6), 1.5));
  // A 64 unit item picture shrinks to about 50 and so sits within the 62 wide inner ring, faint
  // enough to read as a hint.
  Transform ghost = at(0, 0, 0.78);
  ghost.alpha = 0.42;
  place(s, 1, 1, "", item_symbol(item), ghost);
  return name;
}

std::string spot_symbol(Library& lib, int item) {
  std::string name = "L1_Spot" + std::to_string(item);
  if (lib.has(name)) return name;
  Symbol& s = lib.define(name);
  s.shape(1, 1, oval({-38, -38, 76, 76}, Color::hex(0xfff1c0, 0.35)));
  s.shape(1, 1, oval({-30, 22, 60, 12}, Color{0, 0, 0, 0.25}));
  place(s, 1, 1, "", item_symbol(item), at(0, 0, 0.95));
  return name;
}

}  // namespace tov::l1
