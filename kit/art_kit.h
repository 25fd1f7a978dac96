// SPDX-License-Identifier: MIT
// Small drawing helpers shared by the art files: gradient panels, text labels in the house font
// and size rules, push buttons with a label, and the full-stage veil under dialogs. Every
// helper adds placements to a symbol in that symbol's own coordinates; nothing here knows any
// instance name the game addresses.
//
//   Symbol& b = kit::button(lib, "Shell_PlayBtn", "Play", {200, 64}, kit::kGreen);
//   main.child(2, 2, "play_btn", "Shell_PlayBtn", {300, 300});
//   kit::panel(dialog, 1, 1, {220, 140, 360, 200}, kit::kPaper, kit::shade(kit::kPaper, 0.9));
//   kit::label(dialog, 1, 1, "Quit the game?", {220, 160, 360, 40}, 24, kit::kInk);
#pragma once
#include <string>
#include <vector>

#include "runtime/symbol.h"

namespace tov::kit {

// Smallest text and tap target the art allows, in stage units: 56 x 60 is 44 CSS pixels each
// way once the stage is stretched onto a 640 x 360 phone screen.
constexpr double kMinText = 14;
constexpr double kMinTapW = 56, kMinTapH = 60;

// The shell's palette: warm paper dialogs on a deep evening backdrop.
inline const Color kInk = Color::hex(0x2b2118);
inline const Color kPaper = Color::hex(0xfbf3e4);
inline const Color kNight = Color::hex(0x1d2a3a);
inline const Color kDusk = Color::hex(0x3d5068);
inline const Color kGold = Color::hex(0xe8b04a);
inline const Color kGreen = Color::hex(0x3f9a5b);
inline const Color kBlue = Color::hex(0x3f78b5);
inline const Color kRed = Color::hex(0xc0544a);
inline const Color kGrey = Color::hex(0x8a8f96);
inline const Color kWhite = Color::hex(0xffffff);

// Lighter (k > 1) or darker (k < 1) of the same colour, alpha kept.
Color shade(Color c, double k);
// a + (b - a) * t, alpha too; lighter and darker mix towards white and black by t (0..1).
Color mix(Color a, Color b, double t);
Color lighter(Color c, double t);
Color darker(Color c, double t);
// The contrast of two colours, 1 to 21, by their relative luminance.
double contrast(Color a, Color b);
// `base` darkened (for light ink) or lightened (for dark ink) just enough that `ink` reads on
// it at `ratio` or more, even on the lightened top of a button's gradient.
Color legible_under(Color base, Color ink, double ratio = 4.6);

// Short shape makers: a filled (rounded) box, a box in a top-to-bottom gradient with an
// optional edge, an ellipse, a polygon; and star and regular-polygon points around a centre.
Shape box(Rect r, Color c, double radius = 0);
Shape vbox(Rect r, Color top, Color bottom, double radius = 0, Color edge = {}, double w = 0);
Shape hbox(Rect r, Color left, Color right, double radius = 0);  // left-to-right gradient
Shape oval(Rect r, Color c);
Shape disc(Point c, double r, Color col);
Shape poly(std::vector<Point> pts, Color c);
Shape line(Point a, Point b, Color c, double w);  // a stroked segment
std::vector<Point> star_points(Point c, double r, double inner, int tips, double turn = -90);
std::vector<Point> regular(Point c, double r, int sides, double turn = -90);
PathOp mv(double x, double y);
PathOp ln(double x, double y);
PathOp cv(double x1, double y1, double x2, double y2, double x, double y);
PathOp cl();

// A placement transform at (x, y), scaled evenly.
Transform at(double x, double y, double scale = 1);
// A text style in the house rules: size raised to kMinText, bold by default.
TextStyle text_style(Rect box, double size, Color c, Align a = Align::Centre, bool bold = true);
// Places an instance of `symbol` as `name`; `frame` is the frame a fresh instance stops on.
void place(Symbol& s, int first, int last, const std::string& name, const std::string& symbol,
           Transform t, int frame = 0, bool visible = true);

// A rounded rectangle with a top-to-bottom gradient and an optional edge.
Shape gradient_box(Rect r, double radius, Color top, Color bottom, Color edge = {},
                   double edge_width = 0);

// The whole stage in a vertical gradient, for screen backgrounds.
void backdrop(Symbol& s, int first, int last, Color top, Color bottom);

// A full-stage dark veil: dims what lies below a dialog and swallows its touches.
void veil(Symbol& s, int first, int last, double alpha = 0.55);

// A raised panel: soft shadow, gradient body, thin edge.
void panel(Symbol& s, int first, int last, Rect box, Color top, Color bottom, double radius = 16);

// A text field; sizes below kMinText are raised to it. A name makes it addressable.
void label(Symbol& s, int first, int last, const std::string& text, Rect box, double size,
           Color color, Align align = Align::Centre, bool bold = false,
           const std::string& name = "");

// Defines a one-frame button symbol of `size` (raised at least to kMinTapW x kMinTapH) with its
// label centred, its top-left corner at the symbol's origin. Returns the symbol so callers may
// add an icon.
Symbol& button(Library& lib, const std::string& symbol, const std::string& text, Point size,
               Color base, Color text_color = kWhite, double text_size = 20);

// A round icon button (close, arrows): a disc of `diameter` (at least kMinTapH) with a glyph.
Symbol& round_button(Library& lib, const std::string& symbol, const std::string& glyph,
                     double diameter, Color base, Color glyph_color = kWhite);

}  // namespace tov::kit
