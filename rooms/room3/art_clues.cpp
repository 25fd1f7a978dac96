// SPDX-License-Identifier: MIT
// Room 3's clues and the two kinds of control its clues stand for: every clue is written or
// drawn on a thing of the conservatory (an engraved plaque, a note with a pressed fern, a perch
// sign, a chalk slate, a plant label, a herbarium card, a seed packet, the glass bulbs of the
// colour board, a page of the seed catalogue); the glow panel's buttons are glass flowers; the
// colour safe's windows and the colour board show one coloured glass each. A clue's pieces k1..kN
// read their values from the room's answers table, and draw what the lock's control shows.
#include <algorithm>
#include <cmath>

#include "kit/art_kit.h"
#include "rooms/room3/answers.h"
#include "rooms/room3/art.h"

namespace tov::l3 {

namespace {

using kit::darker;
using kit::lighter;

Color hex(uint32_t c, double a = 1) { return Color::hex(c, a); }
std::string num(int n) { return std::to_string(n); }

const Color kInk = hex(0x2b2118), kBrass = hex(0xc9a24a), kLeaf = hex(0x4f9a3a),
            kLeafDark = hex(0x2f6a2a);

Shape ring(Rect r, Color c, double w) { return stroked(Shape(ellipse_shape(r)), c, w); }
TextStyle words(Rect b, double size, Color c, bool bold = true) {
  return kit::text_style(b, size, c, Align::Centre, bold);
}

void sprig(Symbol& s, Point o, double len, double deg) {
  const double a = deg * M_PI / 180;
  const Point tip{o.x + len * std::cos(a), o.y + len * std::sin(a)};
  s.shape(1, 1, kit::line(o, tip, kLeafDark, 2));
  for (int i = 1; i <= 5; ++i) {
    const double t = i / 6.0, side = i % 2 ? 1 : -1;
    const Point at{o.x + (tip.x - o.x) * t, o.y + (tip.y - o.y) * t};
    const double b = a + side * 1.0, l = len * 0.22 * (1.1 - t * 0.5);
    s.shape(1, 1,
            kit::poly({at,
                       {at.x + l * std::cos(b - 0.3), at.y + l * std::sin(b - 0.3)},
                       {at.x + l * 1.3 * std::cos(b), at.y + l * 1.3 * std::sin(b)},
                       {at.x + l * std::cos(b + 0.3), at.y + l * std::sin(b + 0.3)}},
                      i % 2 ? kLeaf : kLeafDark));
  }
}

// ---- the things a clue is written on ----------------------------------------------------------

// How a clue's digits are written on its thing: the cell each digit stands in and its ink.
struct Hand {
  Color cell, cell_edge, ink;
  bool bold = true;
  double radius = 8;
};

enum class Thing { Plaque, Note, Perch, Slate, Label, Herbarium, Catalogue, Bulbs };

// The clue of `puzzle` as shown in scene `host` (0: on the wall or in a window view).
Thing thing_of(int puzzle, int host) {
  switch (puzzle) {
    case 1:
      return host == 7 ? Thing::Note : Thing::Plaque;
    case 3:
      return Thing::Perch;
    case 9:
      return Thing::Bulbs;
    case 18:
      return Thing::Herbarium;
    case 19:
      return Thing::Catalogue;
    case 21:
      return Thing::Label;
    default:
      return Thing::Slate;
  }
}

Hand hand_of(Thing t) {
  switch (t) {
    case Thing::Plaque:  // engraved into the brass
      return {hex(0xe2c26a), hex(0x7a5a1a), hex(0x3a2608)};
    case Thing::Note:  // ink on the note
      return {hex(0xfbf6e8), hex(0x6a86b0), hex(0x1f3a6a), false, 30};
    case Thing::Perch:  // burnt into the wood
      return {hex(0xe6c890), hex(0x6a4420), hex(0x3a2210)};
    case Thing::Slate:  // chalk on the slate
      return {hex(0x2e3836), hex(0xe8e8e0), hex(0xf2f2ea), false, 6};
    case Thing::Label:  // marker on the plant label
      return {hex(0xfbfaf4), hex(0x9a9a90), hex(0x1a1a1a), true, 4};
    default:  // the catalogue's print
      return {hex(0xf3e3c0), hex(0x8a4b1f), hex(0x4a2a14), true, 2};
  }
}

// A digit written in `hand`: frame d shows d (ten frames, frame 10 shows 0), 52 x 68 about its
// origin.
std::string digit_piece(Library& lib, Thing t) {
  const std::string name = "L3_ClueDigit" + num(static_cast<int>(t));
  if (lib.has(name)) return name;
  const Hand h = hand_of(t);
  Symbol& s = lib.define(name, 10);
  const Rect r{-26, -34, 52, 68};
  for (int f = 1; f <= 10; ++f) {
    Shape cell = filled(round_rect_shape(r, h.radius), h.cell);
    cell.stroke = {h.cell_edge, 2.5};
    s.shape(f, f, cell);
    s.text(f, f, "", num(f % 10), words(r, 40, h.ink, h.bold));
  }
  return name;
}

// The flat tag of the puzzle hung from a nail or pin at (x, y - 30).
void hang_tag(Library& lib, Symbol& s, int puzzle, Point at, double scale = 1) {
  s.shape(1, 1, kit::disc({at.x, at.y - 30 * scale}, 4 * scale, hex(0x5a4a30)));
  s.child(1, 1, "emblem", tag(lib, puzzle), kit::at(at.x, at.y, scale));
}

void pieces(Symbol& s, const std::string& piece, const std::vector<int>& values, double x,
            double y, double step) {
  for (size_t i = 0; i < values.size(); ++i)
    kit::place(s, 1, 1, "k" + num(static_cast<int>(i) + 1), piece, kit::at(x + i * step, y),
               values[i]);
}

// The thing's body, (w, h) about the origin, before its tag and its pieces.
void draw_thing(Symbol& s, Thing t, double w, double h) {
  const Rect r{-w / 2, -h / 2, w, h};
  switch (t) {
    case Thing::Plaque: {  // a bevelled brass plate screwed to the wall
      s.shape(1, 1, kit::box({r.x + 4, r.y + 6, w, h}, hex(0, 0.3), 14));
      s.shape(1, 1, kit::vbox(r, hex(0xe8c86a), hex(0xb08a32), 14, hex(0x6a4a14), 3));
      s.shape(1, 1, stroked(round_rect_shape({r.x + 10, r.y + 10, w - 20, h - 20}, 8),
                            hex(0x8a6a24), 2));
      for (Point p : {Point{r.x + 20, r.y + 20}, Point{r.right() - 20, r.y + 20},
                      Point{r.x + 20, r.bottom() - 20}, Point{r.right() - 20, r.bottom() - 20}}) {
        s.shape(1, 1, kit::disc(p, 6, hex(0x8a6a24)));
        s.shape(1, 1, kit::line({p.x - 4, p.y - 4}, {p.x + 4, p.y + 4}, hex(0x4a3410), 1.5));
      }
      break;
    }
    case Thing::Note: {  // a note pinned in its dark frame, a pressed fern across its corner
      s.shape(1, 1, kit::box({r.x - 14, r.y - 10, w + 28, h + 24}, hex(0, 0.3), 6));
      s.shape(1, 1, kit::vbox({r.x - 18, r.y - 16, w + 36, h + 32}, hex(0x4a3628), hex(0x2e2018), 6));
      s.shape(1, 1, kit::vbox(r, hex(0xfbf6e8), hex(0xefe4c8), 2, hex(0xc8b890), 1.5));
      for (double y = r.y + 56; y < r.bottom() - 10; y += 32)
        s.shape(1, 1, kit::line({r.x + 16, y}, {r.right() - 16, y}, hex(0xb8c8e0), 1));
      sprig(s, {r.right() - 14, r.bottom() - 10}, 96, -130);
      s.shape(1, 1, kit::disc({0, r.y + 10}, 7, hex(0xc0392b)));
      break;
    }
    case Thing::Perch: {  // a wooden sign hung in the cage on two wires
      s.shape(1, 1, kit::line({r.x + 30, r.y}, {-20, r.y - 40}, hex(0x8a7a50), 2));
      s.shape(1, 1, kit::line({r.right() - 30, r.y}, {20, r.y - 40}, hex(0x8a7a50), 2));
      s.shape(1, 1, kit::box({r.x + 4, r.y + 6, w, h}, hex(0, 0.25), 10));
      s.shape(1, 1, kit::vbox(r, hex(0xe2c088), hex(0xc49a5a), 10, hex(0x6a4420), 3));
      for (int i = 1; i <= 3; ++i)
        s.shape(1, 1,
                kit::line({r.x + 14, r.y + i * h / 4}, {r.right() - 14, r.y + i * h / 4 + 3},
                          hex(0xb48a4a, 0.6), 1.5));
      break;
    }
    case Thing::Slate: {  // a chalk slate in a wooden frame, inside the box's lid
      s.shape(1, 1, kit::box({r.x + 4, r.y + 6, w, h}, hex(0, 0.3), 8));
      s.shape(1, 1, kit::vbox(r, hex(0xa06a40), hex(0x7a4a2a), 8));
      s.shape(1, 1, kit::vbox({r.x + 14, r.y + 14, w - 28, h - 28}, hex(0x3a4644), hex(0x2e3836), 3));
      // Smudges of chalk wiped away.
      s.shape(1, 1, kit::oval({r.x + 40, r.bottom() - 50, 90, 22}, hex(0xffffff, 0.06)));
      s.shape(1, 1, kit::box({r.right() - 70, r.bottom() - 12, 34, 8}, hex(0xf2f2ea), 3));
      break;
    }
    case Thing::Label: {  // a white plant label on its stake, found among the urn's shards
      s.shape(1, 1, kit::poly({{-16, r.bottom() - 4}, {16, r.bottom() - 4}, {0, r.bottom() + 60}},
                              hex(0xe6e4d8)));
      s.shape(1, 1, kit::box({r.x + 4, r.y + 6, w, h}, hex(0, 0.25), 10));
      s.shape(1, 1, kit::vbox(r, hex(0xfbfaf4), hex(0xe4e2d6), 10, hex(0x9a9a90), 2));
      s.shape(1, 1, kit::disc({r.x + 16, 0}, 5, hex(0x9a9a90)));
      // Soil on its foot.
      s.shape(1, 1, kit::oval({-30, r.bottom() + 34, 60, 18}, hex(0x5a3a20, 0.7)));
      break;
    }
    case Thing::Herbarium: {  // a stiff card with five pressed flowers taped to it
      s.shape(1, 1, kit::box({r.x + 4, r.y + 6, w, h}, hex(0, 0.25), 4));
      s.shape(1, 1, kit::vbox(r, hex(0xfbf8ee), hex(0xeee8d6), 4, hex(0xb8b098), 1.5));
      sprig(s, {r.right() - 12, r.bottom() - 8}, 60, -150);
      break;
    }
    case Thing::Catalogue: {  // the catalogue's order box, printed on its page
      s.shape(1, 1, kit::vbox(r, hex(0xf7ecd0), hex(0xefe0bc), 4, hex(0x8a4b1f), 3));
      s.shape(1, 1, kit::box({r.x, r.y, w, 8}, hex(0x8a4b1f)));
      break;
    }
    case Thing::Bulbs: {  // the colour board's row of glass bulbs in their brass clips
      s.shape(1, 1, kit::vbox(r, hex(0x3a4a38), hex(0x2a3628), 8, hex(0xb8913e), 2));
      break;
    }
  }
}

}  // namespace

// ---- glass flowers: the glow panel's buttons ---------------------------------------------------

Color glow_colour(int b) {
  static const uint32_t c[] = {0xd0452f, 0x2e86c1, 0x28a45a};
  return hex(c[std::clamp(b, 1, 3) - 1]);
}

// Flower b of radius r about c: its own number and cut of glass petals round a brass heart that
// carries its sign (a red five-petalled rose with a flame, a blue six-pointed star flower with a
// wave, a green four-leaved clover with a tree), lit or resting.
void glass_flower(Symbol& s, int f, Point c, double r, int b, bool lit) {
  b = std::clamp(b, 1, 3);
  const Color col = glow_colour(b);
  const int petals = b == 1 ? 5 : b == 2 ? 6 : 4;
  const double len = r * (b == 2 ? 0.62 : 0.56), wid = r * (b == 2 ? 0.34 : b == 3 ? 0.6 : 0.5);
  for (int i = 0; i < petals; ++i) {
    Transform t = kit::at(c.x, c.y);
    t.rotation = i * 360.0 / petals - 90;
    Shape petal = filled(ellipse_shape({r - len * 2 + len * 0.2, -wid / 2, len * 2 - len * 0.2, wid}),
                         Fill::vertical(-wid / 2, wid / 2, lit ? lighter(col, 0.65) : lighter(col, 0.25),
                                        lit ? lighter(col, 0.2) : darker(col, 0.35)));
    petal.stroke = {darker(col, 0.5), 1.5};
    s.shape(f, f, petal, t);
  }
  s.shape(f, f, kit::disc(c, r * 0.36, lit ? hex(0xf4d27a) : kBrass));
  s.shape(f, f, ring({c.x - r * 0.36, c.y - r * 0.36, r * 0.72, r * 0.72}, darker(kBrass, 0.4), 1.5));
  static const scene_kit::Glyph g[] = {scene_kit::Glyph::Flame, scene_kit::Glyph::Wave,
                                       scene_kit::Glyph::Tree};
  scene_kit::draw_glyph(s, f, f, g[b - 1], c, r * 0.24, lit ? hex(0xffffff) : darker(col, 0.3));
}

std::string glow_button(Library& lib, int b) {
  const std::string name = "L3_Glow" + num(b);
  if (lib.has(name)) return name;
  // 76 x 76 from its top-left corner: frame 1 resting, frame 2 lit for good.
  Symbol& s = lib.define(name, 2);
  const double d = 76;
  for (int f = 1; f <= 2; ++f) {
    const bool lit = f == 2;
    if (lit) s.shape(f, f, kit::oval({-4, -4, d + 8, d + 8}, glow_colour(b).with_alpha(0.35)));
    s.shape(f, f, kit::oval({6, 10, d - 8, d - 8}, hex(0, 0.25)));
    s.shape(f, f, kit::disc({d / 2, d / 2}, d / 2 - 4, hex(0x23302a, 0.01)));
    glass_flower(s, f, {d / 2, d / 2}, d / 2 - 3, b, lit);
  }
  return name;
}

// ---- coloured glass: the colour safe's windows and the colour board ------------------------------

// Glass k in r: ruby with three bands, cobalt with bubbles, emerald with a leaf, amber with a
// sun, so colour is never the only cue.
void colour_glass(Symbol& s, int f, Rect r, int k) {
  static const uint32_t cs[] = {0xc0392b, 0x2e6fc1, 0x2f9a45, 0xe0a81c};
  k = (k - 1) % 4 + 1;
  const Color c = hex(cs[k - 1]), pat = lighter(c, 0.55);
  const Point o = r.centre();
  const double u = r.w / 40;
  s.shape(f, f, kit::disc({o.x, o.y}, r.w / 2, darker(kBrass, 0.2)));
  s.shape(f, f,
          filled(ellipse_shape({r.x + 3 * u, r.y + 3 * u, r.w - 6 * u, r.h - 6 * u}),
                 Fill::vertical(r.y, r.bottom(), lighter(c, 0.2), darker(c, 0.3))));
  switch (k) {
    case 1:
      for (int i = -1; i <= 1; ++i)
        s.shape(f, f, kit::box({o.x - 11 * u, o.y + i * 8 * u - 2 * u, 22 * u, 4 * u}, pat, 2 * u));
      break;
    case 2:
      for (Point p : {Point{-7, 6}, Point{5, 8}, Point{-2, -2}, Point{7, -6}, Point{-6, -9}})
        s.shape(f, f, ring({o.x + p.x * u - 3 * u, o.y + p.y * u - 3 * u, 6 * u, 6 * u}, pat, 1.5 * u));
      break;
    case 3:
      s.shape(f, f,
              kit::poly({{o.x, o.y - 12 * u}, {o.x + 8 * u, o.y - 2 * u}, {o.x, o.y + 12 * u},
                         {o.x - 8 * u, o.y - 2 * u}},
                        pat));
      s.shape(f, f, kit::line({o.x, o.y - 10 * u}, {o.x, o.y + 12 * u}, darker(c, 0.2), 1.5 * u));
      break;
    default:
      s.shape(f, f, kit::poly(kit::star_points(o, 12 * u, 0.5, 8), pat));
      break;
  }
  s.shape(f, f, kit::oval({o.x - 10 * u, o.y - 14 * u, 10 * u, 6 * u}, hex(0xffffff, 0.55)));
}

// ---- the turn clue: a seed packet from the chest's hopper --------------------------------------

namespace {

// A clue piece showing a turn: frame 1 looks like button c1 (clockwise), frame 2 like c2.
std::string turn_piece(Library& lib, int scene) {
  const std::string name = "L3_TurnPiece" + num(scene);
  if (lib.has(name)) return name;
  const std::string cw = turn_button(lib, scene, 1, nullptr),
                    ccw = turn_button(lib, scene, 2, nullptr);
  Symbol& s = lib.define(name, 2);
  s.child(1, 1, "", cw, kit::at(0, 0, 0.8));
  s.child(2, 2, "", ccw, kit::at(0, 0, 0.8));
  // 20 units, so that the words still stand 16 tall on the chest's smaller copy of the clue.
  s.text(1, 1, "", "clockwise", words({-46, 64, 154, 28}, 20, kInk));
  s.text(2, 2, "", "anticlockwise", words({-46, 64, 154, 28}, 20, kInk));
  return name;
}

}  // namespace

// The clue of the three turn puzzles (scene 17), printed on a long paper seed packet: each
// puzzle's tag over its turn, k1..k3.
std::string turn_clue(Library& lib, Point* size) {
  const std::string name = "L3_TurnClue";
  const double w = 480, h = 220;
  if (size) *size = {w, h};
  if (lib.has(name)) return name;
  Symbol& s = lib.define(name);
  const Rect r{-w / 2, -h / 2, w, h};
  s.shape(1, 1, kit::box({r.x + 4, r.y + 8, w, h}, hex(0, 0.3), 6));
  // The packet's crimped top and its paper.
  std::vector<Point> top;
  for (int i = 0; i <= 48; ++i) top.push_back({r.x + i * w / 48, r.y + (i % 2 ? 0 : 8)});
  top.push_back({r.right(), r.y + 24});
  top.push_back({r.x, r.y + 24});
  s.shape(1, 1, kit::poly(top, hex(0xc8a46a)));
  s.shape(1, 1, kit::vbox({r.x, r.y + 20, w, h - 20}, hex(0xe6cc98), hex(0xd8b880), 4,
                          hex(0x8a6a3a), 2));
  for (int i = 1; i < 3; ++i)
    for (double y = r.y + 34; y < r.bottom() - 10; y += 14)
      s.shape(1, 1, kit::line({r.x + i * w / 3, y}, {r.x + i * w / 3, y + 7}, hex(0x8a6a3a), 1.5));
  const auto& turns = level3::turn_answers();
  for (size_t i = 0; i < turns.size() && i < 3; ++i) {
    const double x = r.x + w / 6 + i * w / 3;
    s.child(1, 1, "", tag(lib, turns[i].scene), kit::at(x, r.y + 60, 0.9));
    Placement p;
    p.kind = Placement::Kind::Instance;
    p.first = p.last = 1;
    p.name = "k" + num(static_cast<int>(i) + 1);
    p.symbol = turn_piece(lib, turns[i].scene);
    p.transform = kit::at(x - 31, r.y + 96);
    p.frame = turns[i].presses.empty() ? 1 : turns[i].presses[0];
    s.place(p);
  }
  return name;
}

// ---- every other clue --------------------------------------------------------------------------

std::string clue_card(Library& lib, int puzzle, int host, Point* size) {
  if (puzzle == 11) return turn_clue(lib, size);
  const level3::ClueSource part = level3::clue_in(puzzle, host);
  const Thing t = thing_of(puzzle, host);
  std::vector<int> values;
  if (const level3::SwitchAnswer* a = level3::switch_answer(puzzle)) {
    const int n = part.count ? part.count : static_cast<int>(a->targets.size()) - part.first + 1;
    for (int i = part.first; i < part.first + n && i <= static_cast<int>(a->targets.size()); ++i)
      values.push_back(a->targets[i - 1]);
  } else if (puzzle == level3::glow_answer().scene) {
    values = level3::glow_answer().presses;
  }
  const double n = static_cast<double>(values.size());
  const bool worded = t == Thing::Plaque || t == Thing::Note;
  double step = 64, piece_w = 52;
  if (t == Thing::Herbarium) step = 70, piece_w = 64;
  if (t == Thing::Bulbs) step = 50, piece_w = 44;
  const double lead = t == Thing::Bulbs ? 64 : 96;  // room for the tag at the left
  const double w = lead + n * step - (step - piece_w) + 28;
  const bool note = t == Thing::Note;  // upright, to fill its frame
  const double h = t == Thing::Bulbs ? 70 : note ? 250 : worded ? 190 : 130;
  const double ww = std::max(w, note ? 320.0 : worded ? 400.0 : 0.0);
  if (size) *size = {ww, h};
  const std::string name = "L3_Clue" + num(puzzle) + "_" + num(part.first);
  if (lib.has(name)) return name;
  Symbol& s = lib.define(name);
  draw_thing(s, t, ww, h);
  const double row_y = note ? 50 : worded ? 34 : 0;
  const double x0 = -ww / 2 + lead + piece_w / 2 + (ww - w) / 2;
  if (worded) {
    // Which switches of which lock this part gives.
    const std::string which =
        "switches " + num(part.first) + " to " + num(part.first + static_cast<int>(n) - 1);
    const Color ink = hand_of(t).ink;
    if (note) {
      s.text(1, 1, "", "Switch panel:", words({-ww / 2 + 20, -h / 2 + 26, ww - 40, 30}, 20, ink, false));
      s.text(1, 1, "", which, words({-ww / 2 + 20, -h / 2 + 58, ww - 40, 30}, 20, ink, false));
    } else {
      s.text(1, 1, "", "Switch panel: " + which,
             words({-ww / 2 + 24, -h / 2 + 22, ww - 48, 34}, 20, ink));
    }
  }
  hang_tag(lib, s, puzzle, {x0 - piece_w / 2 - (t == Thing::Bulbs ? 30 : 46), row_y + 6},
           t == Thing::Bulbs ? 0.8 : 1);
  std::string piece;
  if (t == Thing::Bulbs) {
    piece = "L3_ClueGlass";
    if (!lib.has(piece)) {
      Symbol& g = lib.define(piece, 4);
      for (int k = 1; k <= 4; ++k) colour_glass(g, k, {-22, -22, 44, 44}, k);
    }
  } else if (t == Thing::Herbarium) {
    piece = "L3_CluePressed";
    if (!lib.has(piece)) {
      Symbol& g = lib.define(piece, 3);
      for (int b = 1; b <= 3; ++b) {
        glass_flower(g, b, {0, 0}, 30, b, false);
        g.shape(b, b, kit::box({-14, 22, 28, 9}, hex(0xd8cfa8, 0.85), 1));  // its tape
      }
    }
  } else {
    piece = digit_piece(lib, t);
  }
  pieces(s, piece, values, x0, row_y, step);
  return name;
}

}  // namespace tov::l3
