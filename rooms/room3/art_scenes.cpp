// SPDX-License-Identifier: MIT
// Room 3's close-up backdrops, its set dressing and the controls built into its puzzles: each
// switch puzzle has its own kind of switch (toggle levers, rotary knobs, colour windows, brass
// sliders, thumbwheels, a dial), and each turn puzzle its own knobs and its own turning part
// (the clock's hands, the globe, the music box's turntable).
#include <algorithm>
#include <cmath>

#include "kit/art_kit.h"
#include "kit/scene_kit.h"
#include "rooms/room3/art.h"

namespace tov::l3 {

namespace {

using kit::shade;

Color hex(uint32_t c, double a = 1) { return Color::hex(c, a); }
std::string num(int n) { return std::to_string(n); }

const Color kBrass = hex(0xd0a546), kDark = hex(0x1e2a22), kIron = hex(0x4a5258),
            kWhite = hex(0xffffff), kLeaf = hex(0x4f9a3a), kLeafDark = hex(0x2f6a2a);

// Derives the light, dark and edge tones from one base colour, so a caller picks a single colour
// and the bevelled look stays the same across all the furniture and switch plates.
Shape grad(Rect r, Color c, double radius = 0) {
  return kit::gradient_box(r, radius, shade(c, 1.2), shade(c, 0.82), shade(c, 0.5), 1.5);
}
Shape ring(Rect r, Color c, double w) { return stroked(Shape(ellipse_shape(r)), c, w); }
TextStyle digit(Rect b, double size, Color c) { return kit::text_style(b, size, c); }

// Builds the leaf in its own frame, u along the midrib and v across it, then turns it by deg about
// the stem point o. As y grows downwards, positive angles turn clockwise: 0 points right, 90 hangs
// straight down with the tip at o.y + len, and -90 stands up. It draws on frame 1 only.
void leaf(Symbol& s, Point o, double len, double deg, Color c) {
  const double a = deg * M_PI / 180, cs = std::cos(a), sn = std::sin(a);
  auto at = [&](double u, double v) { return Point{o.x + u * cs - v * sn, o.y + u * sn + v * cs}; };
  Shape sh = kit::poly({at(0, 0), at(len * 0.3, -len * 0.2), at(len * 0.75, -len * 0.16),
                        at(len, 0), at(len * 0.75, len * 0.16), at(len * 0.3, len * 0.2)},
                       c);
  sh.stroke = {shade(c, 0.6), 1};
  s.shape(1, 1, sh);
}

// Glass panes in white glazing bars over the whole room area, the roof's light from above.
void glass(Symbol& s, int f, int l, double bottom) {
  s.shape(f, l, kit::vbox({0, 0, 700, bottom}, hex(0xdff2ee), hex(0xa9d3c2)));
  // The oval is centred on the top edge (-160 + 320 / 2 = 0), so only its lower half falls inside
  // the room, as a glow from the roof.
  s.shape(f, l, kit::oval({160, -160, 420, 320}, hex(0xffffff, 0.35)));
  // Bars are centred on multiples of 140, from 0 to 700. That makes six bars and five panes, with
  // the two outer bars half outside the room.
  for (double x = 0; x <= 700; x += 140)
    s.shape(f, l, kit::box({x - 5, 0, 10, bottom}, hex(0xf4f7f0)));
  s.shape(f, l, kit::box({0, 118, 700, 8}, hex(0xf4f7f0)));
  // One slanted glint per pane; the count of 5 and the step of 140 must follow the bar spacing
  // above.
  for (int i = 0; i < 5; ++i)
    s.shape(f, l,
            kit::poly({{40.0 + i * 140, 0},
                       {90.0 + i * 140, 0},
                       {30.0 + i * 140, 110},
                       {10.0 + i * 140, 110}},
                      hex(0xffffff, 0.25)));
  // Leaves of the vine along the roof bar, clear of the corner buttons and the score.
  for (int i = 0; i < 7; ++i)
    leaf(s, {160.0 + i * 45, 12}, 26, 60 + (i % 3) * 30, i % 2 ? kLeaf : kLeafDark);
}

}  // namespace

// Paints from back to front: glass down to the support's top edge, the support itself, a dark band
// along the bottom, then the title plate. Call it before drawing the puzzle, since it covers the
// whole 700 by 480 area. An empty title leaves the plate out.
void closeup_backdrop(Symbol& s, int f, int l, Stand stand, const std::string& title) {
  const double top = stand == Stand::Floor ? 340 : 362;
  glass(s, f, l, top);
  // There is no default case, so a new Stand value needs its own branch here; otherwise the area
  // below top gets nothing but the bottom shading.
  switch (stand) {
    case Stand::Floor:  // stone flags running back
      s.shape(f, l, kit::vbox({0, top, 700, 480 - top}, hex(0xb8b2a2), hex(0x8a8476)));
      // The joints are 70 apart at the back and 110 apart at the front, fanning out from x = 350
      // to give depth. Running i from -6 to 6 carries them past both sides at the back edge (-70
      // and 770), so no corner of the floor is left bare.
      for (int i = -6; i <= 6; ++i)
        s.shape(f, l,
                kit::line({350.0 + i * 70, top}, {350.0 + i * 110, 480}, hex(0x6a665c, 0.5), 1.5));
      s.shape(f, l, kit::line({0, 400}, {700, 400}, hex(0x6a665c, 0.5), 1.5));
      break;
    case Stand::Shelf:  // a slate shelf on iron brackets
      s.shape(f, l, kit::vbox({0, top, 700, 480 - top}, hex(0x8fb8a4), hex(0x6a9482)));
      // The slab starts 6 above top to hide the seam with the glass and ends at top + 20, which is
      // where the brackets below it begin.
      s.shape(f, l, grad({60, top - 6, 580, 26}, hex(0x55606a), 3));
      for (double x : {120.0, 560.0})
        s.shape(f, l, kit::poly({{x, top + 20}, {x + 20, top + 20}, {x + 4, top + 90}}, kIron));
      break;
    case Stand::Bench:  // the slatted top of a potting bench
      s.shape(f, l, kit::vbox({0, top, 700, 480 - top}, hex(0x9a6a40), hex(0x6a4428)));
      // The gaps between slats lean away from the middle: i = 5 stays upright at x = 350, while i
      // = 1 runs from 70 to 70 - 4 * 14 = 14 at the front.
      for (int i = 1; i < 10; ++i)
        s.shape(f, l,
                kit::line({i * 70.0, top}, {i * 70.0 + (i - 5) * 14, 480}, hex(0x4a2e1a, 0.6), 2));
      break;
    case Stand::Wall:  // hung on the glazing: a brick knee wall below
      s.shape(f, l, kit::vbox({0, top, 700, 480 - top}, hex(0x9a5a44), hex(0x7a4434)));
      // With top at 362 the mortar lines fall at 382, 404, 426, 448 and 470. The sill is drawn
      // after the wall so that it covers the join with the glass.
      for (double y = top + 20; y < 480; y += 22)
        s.shape(f, l, kit::line({0, y}, {700, y}, hex(0xd8c8b0, 0.5), 2));
      s.shape(f, l, kit::box({0, top - 4, 700, 10}, hex(0xe8e2d0)));
      break;
  }
  s.shape(f, l, kit::vbox({0, 440, 700, 40}, hex(0, 0), hex(0, 0.3)));
  if (!title.empty()) {
    s.shape(f, l, kit::box({10, 432, 290, 40}, hex(0x15231a, 0.9), 12));
    s.text(f, l, "title", title,
           kit::text_style({22, 432, 276, 40}, 18, hex(0xf7efdc), Align::Left));
  }
}

// ---- set dressing ----------------------------------------------------------------------------

namespace {

void potted_plant(Symbol& s, Rect r, Color pot) {
  scene_kit::soft_shadow(s, 1, 1, {r.x + r.w * 0.2, r.y, r.w * 0.6, r.h}, 0.8);
  for (int i = 0; i < 7; ++i)
    leaf(s, {r.x + r.w / 2, r.bottom() - r.h * 0.34}, r.h * 0.62, -160 + i * 23,
         i % 2 ? kLeaf : kLeafDark);
  s.shape(1, 1,
          kit::poly({{r.x + r.w * 0.2, r.bottom() - r.h * 0.36},
                     {r.right() - r.w * 0.2, r.bottom() - r.h * 0.36},
                     {r.right() - r.w * 0.28, r.bottom()},
                     {r.x + r.w * 0.28, r.bottom()}},
                    pot));
  s.shape(
      1, 1,
      grad({r.x + r.w * 0.16, r.bottom() - r.h * 0.4, r.w * 0.68, r.h * 0.07}, shade(pot, 1.1), 2));
}

// The loops include the far edge, so quarter steps give five bars each way. Width and height must
// be at least 1: a zero step would not end the loops, and the leaf positions below take a
// remainder by both sizes.
void trellis(Symbol& s, Rect r) {
  for (double x = r.x; x <= r.right(); x += r.w / 4)
    s.shape(1, 1, kit::line({x, r.y}, {x, r.bottom()}, hex(0xe8dcc0), 4));
  for (double y = r.y; y <= r.bottom(); y += r.h / 4)
    s.shape(1, 1, kit::line({r.x, y}, {r.right(), y}, hex(0xe8dcc0), 4));
  // Multiplying by 37 and 23 and wrapping at the size scatters the leaves without random numbers,
  // so the picture is the same on each run. In a 96 by 120 trellis, i = 3 lands at 111 % 96 = 15
  // across and 69 up.
  for (int i = 0; i < 12; ++i)
    leaf(s, {r.x + (i * 37) % static_cast<int>(r.w), r.bottom() - (i * 23) % static_cast<int>(r.h)},
         22, i * 47, i % 2 ? kLeaf : kLeafDark);
  for (int i = 0; i < 4; ++i)
    s.shape(1, 1,
            kit::disc({r.x + 14 + i * r.w / 4, r.y + 20 + (i % 2) * r.h / 2}, 6, hex(0xe86a8a)));
}

// The point top is the hook, and w sets both the basket's width and the leaf length. Leaf angles
// run from 20 to 160, all downwards, and the basket goes on last to cover their shared root.
void hanging_basket(Symbol& s, Point top, double w) {
  s.shape(1, 1, kit::line(top, {top.x - w / 2, top.y + 50}, hex(0x5a5040), 1.5));
  s.shape(1, 1, kit::line(top, {top.x + w / 2, top.y + 50}, hex(0x5a5040), 1.5));
  for (int i = 0; i < 6; ++i)
    leaf(s, {top.x, top.y + 54}, w * 0.7, 20 + i * 28, i % 2 ? kLeaf : kLeafDark);
  s.shape(1, 1, kit::oval({top.x - w / 2, top.y + 46, w, w * 0.45}, hex(0x7a5a30)));
}

// A galvanised water tank on the floor, its pipe running off to the right.
void water_tank(Symbol& s, Rect r) {
  scene_kit::soft_shadow(s, 1, 1, r);
  s.shape(1, 1, kit::hbox(r, hex(0xb8c0c4), hex(0x7a8488), 6));
  for (int i = 1; i < 4; ++i)
    s.shape(1, 1,
            kit::line({r.x, r.y + i * r.h / 4}, {r.right(), r.y + i * r.h / 4}, hex(0x5a6468), 2));
  // The rim overhangs the body by 4 on both sides and must come before the water, whose smaller
  // oval leaves it showing as a lip.
  s.shape(1, 1, kit::oval({r.x - 4, r.y - 8, r.w + 8, 18}, hex(0x9aa4a8)));
  s.shape(1, 1, kit::oval({r.x + 6, r.y - 4, r.w - 12, 10}, hex(0x4a7a9a)));
}

// A stone table the grow lamp stands on.
void table(Symbol& s, Rect r, Color c) {
  scene_kit::soft_shadow(s, 1, 1, r);
  s.shape(1, 1, grad({r.x, r.y, r.w, 14}, c, 3));
  s.shape(1, 1, grad({r.x + 10, r.y + 14, 12, r.h - 14}, shade(c, 0.8)));
  s.shape(1, 1, grad({r.right() - 22, r.y + 14, 12, r.h - 14}, shade(c, 0.8)));
  s.shape(1, 1, grad({r.x + 16, r.bottom() - 30, r.w - 32, 8}, shade(c, 0.85)));
}

// The scene_kit:: prefix picks the shared function rather than this wrapper, which only fixes the
// frame and the palette argument.
void wall_shelf(Symbol& s, Rect r) { scene_kit::wall_shelf(s, 1, 1, scene_kit::conservatory(), r); }

}  // namespace

// Things standing on the floor share one ground line, y = 392 (for example 296 + 96 for the first
// pot and 262 + 130 for the tank), so a change of height needs a matching change of y. Views other
// than 1 to 3 get the default wall.
void dress_wall(Symbol& s, int view) {
  switch (view) {
    case 1:
      trellis(s, {380, 100, 96, 120});
      wall_shelf(s, {486, 212, 138, 9});
      potted_plant(s, {596, 296, 76, 96}, hex(0xb8643a));
      hanging_basket(s, {214, 0}, 56);
      break;
    case 2:
      wall_shelf(s, {150, 208, 300, 9});
      wall_shelf(s, {458, 206, 104, 9});
      // A sack of compost and a watering can under the fuse box.
      scene_kit::soft_shadow(s, 1, 1, {392, 344, 150, 48});
      s.shape(1, 1, kit::box({396, 340, 70, 52}, hex(0xa08a5a), 14));
      s.shape(1, 1, kit::poly({{480, 360}, {530, 360}, {524, 392}, {486, 392}}, hex(0x5f8f8f)));
      s.shape(1, 1, kit::line({528, 366}, {552, 346}, hex(0x5f8f8f), 5));
      break;
    case 3:
      hanging_basket(s, {196, 0}, 60);
      trellis(s, {40, 110, 90, 110});
      potted_plant(s, {0, 300, 60, 92}, hex(0xa8583a));
      break;
    default:
      // The tank's right edge is 30 + 120 = 150, exactly where the pipe begins, so the two must
      // move together.
      water_tank(s, {30, 262, 120, 130});
      s.shape(1, 1, kit::box({150, 326, 60, 12}, hex(0xc8c0a8), 4));  // its pipe to the valve
      table(s, {450, 306, 200, 86}, hex(0x9a9488));
      trellis(s, {470, 96, 150, 80});
      potted_plant(s, {384, 312, 66, 80}, hex(0xb8643a));
      hanging_basket(s, {340, 0}, 56);
      break;
  }
}

// ---- switches --------------------------------------------------------------------------------

std::string switch_symbol(Library& lib, int scene, int states, Point* size) {
  // The name holds the scene but not the number of states. The first call for a scene therefore
  // fixes how many frames its symbol has, and later calls must pass the same count.
  const std::string name = "L3_Switch" + num(scene);
  const Color c = mark(scene).colour;
  Point sz;
  switch (scene) {
    case 1:
      sz = {62, 112};
      break;
    case 3:
      sz = {104, 104};
      break;
    case 9:
      sz = {64, 130};
      break;
    case 19:
      sz = {62, 120};
      break;
    case 21:
      sz = {60, 100};
      break;
    default:
      sz = {104, 104};
      break;
  }
  // Filled in before the early return, so a caller gets the size even when the symbol already
  // exists. A null pointer means the size is not wanted.
  if (size) *size = sz;
  if (lib.has(name)) return name;
  Symbol& s = lib.define(name, states);
  const double w = sz.x, h = sz.y;
  // Frame k is the complete picture of position k, counted from 1, so showing a position means
  // showing the frame of that number.
  for (int k = 1; k <= states; ++k) {
    const std::string n = num(k);
    switch (scene) {
      case 1: {  // a toggle lever in a slot: down is 1, up is 2
        s.shape(k, k, grad({0, 0, w, h}, hex(0x2a3430), 8));
        s.shape(k, k, kit::box({w / 2 - 5, 14, 10, 56}, hex(0x0a100c), 5));
        // The slot runs from 14 to 70 with its middle at 42, where the stalk is fixed; the handle
        // sits 22 above or below that point.
        const double y = k == 2 ? 20 : 64;
        s.shape(k, k, kit::line({w / 2, 42}, {w / 2, y}, hex(0xd8d8d0), 6));
        s.shape(k, k, kit::disc({w / 2, y}, 11, c));
        s.text(k, k, "", n, digit({0, 80, w, 28}, 20, kWhite));
        break;
      }
      case 9: {  // a lever whose round window shows the position's coloured glass
        // The shadow reaches 3 to the right of and 5 below the plate, beyond the size handed back,
        // which measures the plate alone.
        s.shape(k, k, kit::box({3, 5, w, h}, hex(0, 0.3), 10));
        s.shape(k, k, grad({0, 0, w, h}, hex(0x3a2f44), 10));
        s.shape(k, k, kit::box({w / 2 - 5, 58, 10, 52}, hex(0x1c1610), 5));
        colour_glass(s, k, {8, 6, 48, 48}, k);
        // Spreads the positions evenly over 40 units from the bottom up: three states give 104, 84
        // and 64. The max keeps a single state from dividing by zero and leaves it at 104.
        const double y = 104 - 40.0 * (k - 1) / std::max(1, states - 1);
        s.shape(k, k,
                stroked(kit::oval({w / 2 - 11, y - 11, 22, 22}, hex(0xf2e6c8)), hex(0x1c1610), 2));
        break;
      }
      case 19: {  // a brass slider in a slot, its position's number beside it
        s.shape(k, k, grad({0, 0, w, h}, hex(0x4a2e1a), 6));
        s.shape(k, k, kit::box({w / 2 - 4, 12, 8, 70}, hex(0x120a06), 4));
        // Here the step is a fixed 27 downwards and does not scale with states: positions 1, 2 and
        // 3 give 20, 47 and 74.
        const double y = 20 + 27.0 * (k - 1);
        s.shape(k, k, grad({8, y - 2, w - 16, 20}, kBrass, 5));
        s.text(k, k, "", n, digit({0, 86, w, 30}, 22, hex(0xf7e6b0)));
        break;
      }
      case 21: {  // a thumbwheel: a ridged drum with the number in its window
        s.shape(k, k, grad({0, 0, w, h}, kIron, 8));
        for (int i = 0; i < 5; ++i)
          s.shape(k, k, kit::box({8, 6.0 + i * 4, w - 16, 2}, hex(0x2a2e30)));
        s.shape(k, k, kit::box({8, 28, w - 16, 44}, hex(0xf4efe0), 4));
        s.text(k, k, "", n, digit({8, 28, w - 16, 44}, 30, hex(0x1a1a1a)));
        for (int i = 0; i < 5; ++i)
          s.shape(k, k, kit::box({8, 78.0 + i * 4, w - 16, 2}, hex(0x2a2e30)));
        // The marker drops 6 per position beside the window, which spans 28 to 72. Position 6 puts
        // it at 58 to 72, flush with the window's end, so six positions fit.
        s.shape(k, k,
                kit::box({w - 12, 28 + (k - 1) * 6.0, 6, 14}, c, 3));  // its place on the scale
        break;
      }
      default: {  // a rotary knob: the pointer turns to one of `states` marks; its number shows
        const Point o{w / 2, h / 2};
        const double r = w / 2 - 4;
        s.shape(k, k, kit::disc({o.x + 2, o.y + 4}, r, hex(0, 0.3)));
        s.shape(k, k, kit::disc(o, r, scene == 3 ? hex(0xd8d0b8) : hex(0x2a3430)));
        // Both sweeps are centred on straight up. The 315 degrees leave a gap at the bottom, so
        // the first and last marks do not meet; with eight states the marks are 45 apart, the same
        // as the gap.
        const double sweep = scene == 3 ? 180 : 315;
        for (int i = 0; i < states; ++i) {
          // Mark i stands for position i + 1. In scene 3 with three states the angles are -180,
          // -90 and 0, which is left, top and right.
          const double a = (-90 - sweep / 2 + sweep * i / std::max(1, states - 1)) * M_PI / 180;
          s.shape(k, k,
                  kit::disc({o.x + (r - 6) * std::cos(a), o.y + (r - 6) * std::sin(a)},
                            i + 1 == k ? 5 : 3, i + 1 == k ? c : hex(0x8a8a80)));
        }
        // The same formula as for the marks, with k - 1 in place of i, so the pointer aims at the
        // enlarged mark. Change both together or they drift apart.
        const double a = (-90 - sweep / 2 + sweep * (k - 1) / std::max(1, states - 1)) * M_PI / 180;
        s.shape(k, k, kit::disc(o, r * 0.62, shade(c, 0.9)));
        s.shape(
            k, k,
            kit::line(o, {o.x + r * 0.58 * std::cos(a), o.y + r * 0.58 * std::sin(a)}, kWhite, 6));
        // The hub covers the pointer's inner end and gives the number a plain ground; the number
        // stays upright while the pointer turns.
        s.shape(k, k, kit::disc(o, 16, hex(0x1a1a1a)));
        s.text(k, k, "", n, digit({o.x - 16, o.y - 14, 32, 28}, 20, kWhite));
        break;
      }
    }
  }
  return name;
}

// ---- turn puzzles ----------------------------------------------------------------------------

std::string turn_button(Library& lib, int scene, int b, double* size) {
  const double d = 78;
  if (size) *size = d;
  const std::string name = "L3_Turn" + num(scene) + "_" + num(b);
  if (lib.has(name)) return name;
  // With y downwards a growing angle runs clockwise, so button 1 gets the clockwise arrow and any
  // other b its mirror image.
  const int dir = b == 1 ? 1 : -1;
  const std::string arrow = name + "_aa";
  {
    // The arrow is a symbol of its own, drawn around (0, 0), so both frames of the button can
    // share it and centre it by placing it at d / 2.
    Symbol& a = lib.define(arrow);
    std::vector<PathOp> ops;
    const double r = 18;
    // Nineteen points 15 degrees apart make a three-quarter circle from 45 to 315 degrees, leaving
    // the gap on the right. The first point moves the pen and the rest draw.
    for (int i = 0; i <= 18; ++i) {
      const double t = dir * (M_PI * 0.25 + i * M_PI * 1.5 / 18);
      ops.push_back(i ? kit::ln(r * std::cos(t), r * std::sin(t))
                      : kit::mv(r * std::cos(t), r * std::sin(t)));
    }
    a.shape(1, 1, stroked(path_shape(ops), kWhite, 6));
    // 1.75 pi is the angle of the arc's last point, so the head sits on its end. Multiplying the y
    // offsets by dir makes it point down for clockwise and up for the other way.
    const double t = dir * M_PI * 1.75;
    const Point tip{r * std::cos(t), r * std::sin(t)};
    a.shape(1, 1,
            kit::poly({{tip.x - 9, tip.y - 2.0 * dir},
                       {tip.x + 9, tip.y - 2.0 * dir},
                       {tip.x, tip.y + 10.0 * dir}},
                      kWhite));
  }
  const Color c = mark(scene).colour;
  Symbol& s = lib.define(name, 2);
  // The two frames differ only in the cap: the scene's own colour in frame 1, green in frame 2.
  for (int f = 1; f <= 2; ++f) {
    const Color cap = f == 2 ? hex(0x38b25a) : c;
    s.shape(f, f, kit::disc({d / 2 + 2, d / 2 + 4}, d / 2, hex(0, 0.3)));
    switch (scene) {
      case 11:  // a winding knob: a milled brass crown
        // Sixteen beads, 22.5 degrees apart, sit on a circle of radius 35. The disc of radius 33
        // drawn next hides their inner parts and leaves a scalloped rim.
        for (int i = 0; i < 16; ++i) {
          const double a = i * M_PI / 8;
          s.shape(f, f,
                  kit::disc({d / 2 + (d / 2 - 4) * std::cos(a), d / 2 + (d / 2 - 4) * std::sin(a)},
                            6, kBrass));
        }
        s.shape(f, f, kit::disc({d / 2, d / 2}, d / 2 - 6, shade(kBrass, 0.85)));
        s.shape(f, f, kit::disc({d / 2, d / 2}, d / 2 - 12, cap));
        break;
      case 12:  // a square wooden push block on the globe's stand
        s.shape(f, f, grad({0, 0, d, d}, hex(0x6f4a2a), 14));
        s.shape(f, f, grad({8, 8, d - 16, d - 16}, cap, 10));
        break;
      default:  // the music box's crank boss: an eight-sided plate
        // Starting at -67.5, half of a 45 degree step away from straight up, lays a flat side
        // along the top instead of a corner.
        s.shape(f, f, kit::poly(kit::regular({d / 2, d / 2}, d / 2, 8, -67.5), hex(0x8a5a36)));
        s.shape(f, f, kit::poly(kit::regular({d / 2, d / 2}, d / 2 - 8, 8, -67.5), cap));
        break;
    }
    s.child(f, f, "aa", arrow, kit::at(d / 2, d / 2));
  }
  return name;
}

// All shapes are laid out around (0, 0) and reach no further than kTurnRadius, so turning the
// placed symbol spins the picture about its own middle.
std::string turn_picture(Library& lib, int scene) {
  const std::string name = "L3_Rot" + num(scene);
  if (lib.has(name)) return name;
  const double r = kTurnRadius;
  Symbol& s = lib.define(name);
  const Color c = mark(scene).colour;
  switch (scene) {
    case 11:  // the clock's hands over its face
      // An almost invisible disc of full radius. It gives the symbol the same round extent as the
      // other two pictures, where the hands alone would fill an uneven box.
      s.shape(1, 1, kit::disc({0, 0}, r, hex(0, 0.01)));
      // Unturned, the long hand points up and the short one right, which reads three o'clock. Both
      // belong to one picture, so they turn together and keep their right angle.
      s.shape(1, 1, kit::line({0, 6}, {0, -r * 0.85}, kDark, 6));
      s.shape(1, 1, kit::line({-4, 0}, {r * 0.55, 0}, kDark, 9));
      s.shape(1, 1, kit::poly({{-7, -r * 0.8}, {7, -r * 0.8}, {0, -r * 0.98}}, kDark));
      s.shape(1, 1, kit::disc({0, 0}, 10, c));
      break;
    case 12:  // the globe itself: sea, land and its lines of latitude
      s.shape(1, 1, kit::disc({0, 0}, r, c));
      // The land is uneven on purpose of the turn: the rings alone look the same after half a
      // turn, and these patches tell the two apart.
      s.shape(1, 1,
              kit::poly({{-r * 0.5, -r * 0.6},
                         {-r * 0.05, -r * 0.7},
                         {0, -r * 0.2},
                         {-r * 0.3, 0},
                         {-r * 0.6, -r * 0.25}},
                        hex(0x8fb85a)));
      s.shape(
          1, 1,
          kit::poly(
              {{r * 0.1, r * 0.1}, {r * 0.6, -r * 0.05}, {r * 0.55, r * 0.5}, {r * 0.2, r * 0.65}},
              hex(0xc8a860)));
      s.shape(1, 1, ring({-r, -r * 0.35, 2 * r, r * 0.7}, hex(0xffffff, 0.45), 2));
      s.shape(1, 1, ring({-r * 0.35, -r, r * 0.7, 2 * r}, hex(0xffffff, 0.45), 2));
      s.shape(1, 1, ring({-r, -r, 2 * r, 2 * r}, shade(c, 0.6), 2));
      break;
    default:  // the music box's turntable and its wooden flower, seen from above
      s.shape(1, 1, kit::disc({0, 0}, r, kBrass));
      s.shape(1, 1, ring({-r * 0.9, -r * 0.9, r * 1.8, r * 1.8}, shade(kBrass, 0.7), 2));
      for (int i = 0; i < 6; ++i) leaf(s, {0, 0}, r * 0.8, i * 60, c);
      s.shape(1, 1, kit::disc({0, 0}, r * 0.2, hex(0xe8c040)));
      // Six equal petals repeat every 60 degrees, so this off-centre dot is what shows how far the
      // table has turned.
      s.shape(1, 1, kit::disc({0, -r * 0.86}, 5, hex(0x2a1a10)));  // its marker
      break;
  }
  return name;
}

}  // namespace tov::l3
