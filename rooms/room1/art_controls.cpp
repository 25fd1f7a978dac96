// SPDX-License-Identifier: MIT
// Room 1's small symbols, drawn with the room art kit: digit dials, switch levers, order
// buttons, keypad keys, the emblem tags, the drop area that shows the ghost of the item it
// takes, pickup spots and the clue cards. Every clue card is drawn from the answers table, so
// clue and lock read the same numbers.
#include <algorithm>

#include "rooms/room1/answers.h"
#include "rooms/room1/art.h"

namespace tov::l1 {

using namespace kit;
namespace sk = scene_kit;

std::string item_symbol(int k) { return "L1_Item" + std::to_string(k); }

sk::Glyph button_glyph(int b) {
  static const sk::Glyph g[] = {sk::Glyph::Note, sk::Glyph::Anchor, sk::Glyph::Tree,
                                sk::Glyph::Key};
  return g[std::clamp(b, 1, 4) - 1];
}

Color button_colour(int b) {
  static const uint32_t c[] = {0xd23b32, 0x2f6fd0, 0x2f9a45, 0xc98a0c};
  return Color::hex(c[std::clamp(b, 1, 4) - 1]);
}

std::string emblem_symbol(Library& lib, int puzzle) {
  const PuzzleMark& m = mark(puzzle);
  return sk::emblem_tag(lib, m.emblem, m.colour);
}

std::string dial_symbol(Library& lib, int puzzle) {
  std::string name = "L1_Dial" + std::to_string(puzzle);
  if (!lib.has(name)) sk::make_digit_dial_symbol(lib, name, 9, mark(puzzle).colour);
  return name;
}

std::string lever_symbol(Library& lib) {
  const std::string name = "L1_Lever";
  if (!lib.has(name)) sk::make_lever_symbol(lib, name, mark(30).colour);
  return name;
}

std::string order_button_symbol(Library& lib, int n, int b) {
  std::string name = "L1_Btn" + std::to_string(n) + "_" + std::to_string(b);
  if (lib.has(name)) return name;
  // Keys on the piano, enamel studs on the music box and the clock, brass buttons elsewhere.
  sk::ButtonStyle style = n == 32             ? sk::ButtonStyle::Key
                          : n == 1 || n == 11 ? sk::ButtonStyle::Stud
                                              : sk::ButtonStyle::Round;
  sk::make_symbol_button(lib, name, button_glyph(b), button_colour(b), style);
  return name;
}

std::string key_symbol(Library& lib, int digit) {
  std::string name = "L1_Key" + std::to_string(digit);
  if (!lib.has(name))
    sk::make_symbol_button(lib, name, sk::Glyph::Key, mark(23).colour, sk::ButtonStyle::Square,
                           std::to_string(digit));
  return name;
}

std::string clue_symbol(Library& lib, int puzzle, Point* size) {
  std::string name = "L1_Clue" + std::to_string(puzzle);
  const PuzzleMark& m = mark(puzzle);
  sk::ClueCard card;
  card.colour = m.colour;
  card.emblem = m.emblem;
  if (const auto* d = level1::dial_answer(puzzle)) {
    card.values = d->targets;
    card.piece = puzzle == 30 ? sk::Piece::Lever : sk::Piece::Digit;  // 1 down, 2 up
  } else if (const auto* o = level1::order_answer(puzzle)) {
    card.values = o->order;
    if (puzzle == 23) {
      card.piece = sk::Piece::Digit;
      for (int& v : card.values) v = v == 0 ? 10 : v;  // frame 10 shows 0
    } else {
      card.piece = sk::Piece::Glyph;
      for (int b = 1; b <= 4; ++b) {
        card.glyphs.push_back(button_glyph(b));
        card.colours.push_back(button_colour(b));
      }
    }
  }
  return sk::make_clue_card(lib, name, card, size);
}

std::string socket_symbol(Library& lib, int item) {
  std::string name = "L1_Socket" + std::to_string(item);
  if (!lib.has(name)) sk::make_socket_symbol(lib, name, item_symbol(item));
  return name;
}

std::string spot_symbol(Library& lib, int item) {
  std::string name = "L1_Spot" + std::to_string(item);
  if (!lib.has(name)) sk::make_spot_symbol(lib, name, item_symbol(item));
  return name;
}

}  // namespace tov::l1
