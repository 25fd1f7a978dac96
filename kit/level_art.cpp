// SPDX-License-Identifier: MIT
// The level clips: start page, room views, the level frame over them and the level-complete
// page, in each room's palette. Layout: the room area is x 0..700, the inventory bar x 700..800;
// arrows at the room's edges; home and hint buttons top left, score and countdown top right;
// dialogs and the offline pop-up above everything.
#include "kit/level_art.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "kit/art_kit.h"

namespace tov {

namespace {

constexpr double kBarX = kRoomAreaW;      // the bar stands right of the room area
constexpr double kPlaceStep = 399.0 / 4;  // four places to a page of 399 units
constexpr double kPic = 64;               // item pictures: 64 x 64 around their origin
constexpr double kStageW = 800, kStageH = 480;
// The least touch pad of everything the frame puts under a finger: 44 CSS pixels each way also
// when a notch's safe-area insets (32, 32 and 16 pixels on a 640 x 360 phone) shrink the stage
// to 0.717 pixels a unit. A drawing smaller than that stands on an invisible pad of this size.
constexpr double kFrameTap = 62;
// The bar's column: a scroll arrow of that pad at each end, four places between them.
constexpr double kArrowH = kFrameTap;  // each scroll arrow's pad, at the bar's ends
constexpr double kPlaces = kStageH - 2 * kArrowH;  // the column between the arrows
// Place 0's centre: the four places' frames centred in the column between the arrows.
constexpr double kSlot = 56;  // a bar place's frame, centred on the place
constexpr double kPlace0 = kArrowH + (kPlaces - 3 * kPlaceStep) / 2;
static_assert(3 * kPlaceStep + kSlot <= kPlaces, "four frames fit between the bar's arrows");
// A slot's pad: the bar's width and most of a place's height, a dead strip between places, so
// a finger takes the place it is on; the arrows' pads above clip the end places to at least
// the least pad.
constexpr double kSlotPadH = kPlaceStep - 8;
static_assert(kPlace0 + kSlotPadH / 2 - kArrowH >= kFrameTap, "the end places keep a full pad");
constexpr double kSlotPicture = 0.8;  // an item's picture in its slot stays inside the frame

using kit::at;
using kit::darker;
using kit::legible_under;
using kit::lighter;

const Color kInk = Color::hex(0x2b2118);
const Color kPaper = Color::hex(0xfaf3e6);
const Color kShadow = Color{0, 0, 0, 0.28};

Shape rect(Rect r, Color c) { return filled(rect_shape(r), c); }
Shape rrect(Rect r, double radius, Fill f) { return filled(round_rect_shape(r, radius), f); }
Fill vgrad(Rect r, Color top, Color bottom) { return Fill::vertical(r.y, r.bottom(), top, bottom); }

TextStyle text_style(Rect box, double size, Color c, Align a = Align::Centre, bool bold = false) {
  return kit::text_style(box, size, c, a, bold);
}

// An invisible touch pad: what a finger may hit around a drawing smaller than kFrameTap.
void hit_pad(Symbol& s, int first, int last, Rect r) {
  s.shape(first, last, filled(rect_shape(r), Color{0, 0, 0, 0}));
}

// `r` grown to at least kFrameTap each way: about its centre, or towards the side `lean` points
// to (-1 left or up, 1 right or down), so a button at the stage's edge grows towards the edge
// and keeps its distance from what stands beside it.
Rect at_least_tap(Rect r, Point lean = {0, 0}) {
  const double w = std::max(r.w, kFrameTap), h = std::max(r.h, kFrameTap);
  auto from = [](double at, double len, double want, double side) {
    return side < 0 ? at + len - want : side > 0 ? at : at + (len - want) / 2;
  };
  return {from(r.x, r.w, w, lean.x), from(r.y, r.h, h, lean.y), w, h};
}

void place_hidden(Symbol& s, int first, int last, const std::string& name,
                  const std::string& symbol, Transform t) {
  Placement p;
  p.kind = Placement::Kind::Instance;
  p.first = first, p.last = last;
  p.name = name, p.symbol = symbol, p.transform = t, p.visible = false;
  s.place(p);
}

void hidden_text(Symbol& s, const std::string& name, TextStyle style) {
  Placement p;
  p.kind = Placement::Kind::Text;
  p.first = p.last = 1;
  p.name = name, p.style = style, p.visible = false;
  s.place(p);
}

// A raised rounded button face with its label, on frames [first, last] of `s`.
void button_face(Symbol& s, int first, int last, Rect r, Color base, const std::string& label,
                 Color ink, double size) {
  // The face with its edge and its shadow.
  hit_pad(s, first, last, at_least_tap({r.x - 1, r.y - 1, r.w + 3, r.h + 5}));
  s.shape(first, last, rrect({r.x + 2, r.y + 4, r.w, r.h}, 14, Fill::solid(kShadow)));
  s.shape(first, last,
          stroked(rrect(r, 14, vgrad(r, lighter(base, 0.16), darker(base, 0.18))),
                  darker(base, 0.4), 2));
  s.shape(first, last,
          rrect({r.x + 6, r.y + 4, r.w - 12, r.h * 0.4}, 10, Fill::solid(Color{1, 1, 1, 0.10})));
  s.text(first, last, "", label, text_style(r, size, ink, Align::Centre, true));
}

Symbol& text_button(Library& lib, const std::string& name, double w, double h,
                    const std::string& label, Color base, Color ink) {
  Symbol& s = lib.define(name);
  button_face(s, 1, 1, {0, 0, w, h}, legible_under(base, ink), label, ink, std::min(22.0, h * 0.4));
  return s;
}

// A round icon button of 56 x 56 (or `d`) with its face drawn by `icon` around (d/2, d/2).
Symbol& round_button(Library& lib, const std::string& name, Color base, double d,
                     Point lean = {0, 0}) {
  Symbol& s = lib.define(name);
  hit_pad(s, 1, 1, at_least_tap({-1, -1, d + 3, d + 5}, lean));  // the disc, its edge, its shadow
  s.shape(1, 1, filled(ellipse_shape({2, 4, d, d}), kShadow));
  Rect r{0, 0, d, d};
  s.shape(1, 1,
          stroked(filled(ellipse_shape(r), vgrad(r, lighter(base, 0.35), darker(base, 0.15))),
                  darker(base, 0.4), 2));
  return s;
}

// A chevron pointing right, turned by `deg`, centred on (cx, cy).
Shape chevron(double cx, double cy, double r, double deg, Color c) {
  std::vector<Point> pts = {{-0.35, -0.7}, {0.45, 0}, {-0.35, 0.7},
                            {-0.6, 0.45},  {0.05, 0}, {-0.6, -0.45}};
  double a = deg * M_PI / 180, cs = std::cos(a), sn = std::sin(a);
  for (Point& p : pts) p = {cx + r * (p.x * cs - p.y * sn), cy + r * (p.x * sn + p.y * cs)};
  return filled(polygon_shape(pts), c);
}

void arrow_button(Library& lib, const std::string& name, double deg, Color base, Point lean) {
  Symbol& s = round_button(lib, name, base, 56, lean);
  s.shape(1, 1, chevron(28, 28, 18, deg, kPaper));
}

// A dimmed stage under a centred dialog panel.
void dialog_backdrop(Symbol& s, int last, Rect panel, Color edge) {
  s.shape(1, last, rect({0, 0, kStageW, kStageH}, Color{0.05, 0.04, 0.03, 0.55}));
  s.shape(1, last, rrect({panel.x + 4, panel.y + 6, panel.w, panel.h}, 20, Fill::solid(kShadow)));
  s.shape(1, last, stroked(rrect(panel, 20, vgrad(panel, kPaper, Color::hex(0xeadfca))), edge, 3));
}

// Item k's stand-in picture: a tile in a hue of its own with its number.
void placeholder_item(Symbol& s, int k, const LevelArtPlan& plan) {
  static const uint32_t hues[] = {0xc0504d, 0x4f81bd, 0x9bbb59, 0x8064a2, 0x4bacc6, 0xf79646,
                                  0x7f6a4d, 0xd4a017, 0x2e8b57, 0xb05f8a, 0x5a6f8c};
  Color c = Color::hex(hues[(k + plan.level * 3) % 11]);
  Rect r{-kPic / 2, -kPic / 2, kPic, kPic};
  s.shape(1, 1,
          stroked(rrect(r, 12, vgrad(r, lighter(c, 0.3), darker(c, 0.2))), darker(c, 0.45), 2));
  s.shape(1, 1, filled(ellipse_shape({-20, -20, 40, 40}), Color{1, 1, 1, 0.22}));
  s.text(1, 1, "", std::to_string(k), text_style(r, 26, kPaper, Align::Centre, true));
}

// An eye badge: the item can be inspected.
void eye_badge(Symbol& s, double cx, double cy) {
  s.shape(1, 1, stroked(filled(ellipse_shape({cx - 11, cy - 11, 22, 22}), kPaper), kInk, 1.5));
  s.shape(
      1, 1,
      stroked(filled(path_shape(
                         {{PathOp::Op::Move, {{cx - 8, cy}}},
                          {PathOp::Op::Curve, {{cx - 4, cy - 6}, {cx + 4, cy - 6}, {cx + 8, cy}}},
                          {PathOp::Op::Curve, {{cx + 4, cy + 6}, {cx - 4, cy + 6}, {cx - 8, cy}}},
                          {PathOp::Op::Close, {}}}),
                     Color::hex(0xffffff)),
              kInk, 1.4));
  s.shape(1, 1, filled(ellipse_shape({cx - 3, cy - 3, 6, 6}), kInk));
}

const scene_kit::Palette& palette(const LevelArtPlan& p) {
  return p.palette ? *p.palette : scene_kit::study();
}

// A bare wall of the room in the level's palette: floor, light and dressing come from the
// room's plan; without one each view gets a window of its own and its own panelling.
void bare_wall(Symbol& s, const LevelArtPlan& p, const RoomArt& room, int view) {
  scene_kit::WallPlan w;
  if (room.wall) {
    w = room.wall(view);
  } else {
    w.light_box = {view % 2 ? 260.0 : 420.0, 40, 120, 130};
    w.panels = view % 2 ? 0 : 1;  // wainscot, tall panels
  }
  scene_kit::draw_wall(s, 1, 1, palette(p), w);
}

// The start and level-complete pages: the room's own wall in its palette across the whole
// stage, lit by a lamp over its exit door, the door shut or standing open on daylight.
void page_room(Symbol& s, int frame, const LevelArtPlan& p, bool open) {
  scene_kit::WallPlan w;
  w.light = scene_kit::LightSource::Lamp;
  w.light_box = {170, 14, 70, 56};
  w.width = kStageW;
  w.dressing = {{scene_kit::Dressing::Rug, {90, 414, 250, 44}}};
  const scene_kit::Palette& pal = palette(p);
  scene_kit::draw_wall(s, frame, frame, pal, w);
  Rect jamb{110, 110, 190, 290};
  s.shape(frame, frame, kit::box({jamb.x + 4, jamb.y + 6, jamb.w, jamb.h}, kShadow, 6));
  s.shape(frame, frame,
          kit::vbox(jamb, lighter(pal.trim, 0.15), darker(pal.trim, 0.25), 6, darker(pal.trim, 0.5),
                    2));
  scene_kit::draw_body(s, frame, frame, scene_kit::Body::Door, {124, 124, 162, 276}, p.accent,
                       open ? 1 : 0, pal);
}

// ---- feedback pieces the engine drives, the same in every room ------------------------------
// An order puzzle's row of tap lamps ("L<n>_TapLamps": lamp1..lamp12, frame 1 dark, frame 2 lit)
// and its sign for a wrong order ("L<n>_WrongOrder", centred on its origin) are made by the
// engine inside the open close-up, beside its buttons. On the level clip: `itemName` (frame k:
// item k's short name, over the score panel, where it never covers a tappable thing) and the
// bar's page text `pageTxt`.
constexpr int kTapLamps = 12;
constexpr double kLampPitch = 24;
const Rect kTagBox{470, 8, 222, 50};  // the score panel's place

// "a coin" -> "Coin": the tag is a label, not a sentence.
std::string tag_text(const RoomArt& room, int k) {
  std::string n = room.item_name ? room.item_name(k) : std::string();
  for (const char* article : {"a ", "an ", "the "})
    if (n.rfind(article, 0) == 0) n = n.substr(std::char_traits<char>::length(article));
  if (n.empty()) return "Item " + std::to_string(k);
  if (n[0] >= 'a' && n[0] <= 'z') n[0] = static_cast<char>(n[0] - 'a' + 'A');
  return n;
}

// A box in a placement's coordinates, in its parent's.
Rect moved(Rect r, const Transform& t) {
  return {t.x + r.x * t.scale_x, t.y + r.y * t.scale_y, r.w * t.scale_x, r.h * t.scale_y};
}

// A scroll arrow's pad in the bar's coordinates: at the column's top or bottom end, on the
// places' axis.
Rect scroll_arrow_box(bool down) {
  return {bar_place(0).x - kArrowH / 2, down ? kStageH - kArrowH : 0, kArrowH, kArrowH};
}

// The extent of what a symbol draws on `frame` (shapes, texts and child instances, in its own
// coordinates), from its placements alone.
Rect drawn_bounds(const Library& lib, const Symbol& s, int frame, int depth = 0) {
  Rect r;
  if (depth > 6) return r;
  for (const Placement& pl : s.placements()) {
    if (pl.first > frame || pl.last < frame || !pl.visible) continue;
    Rect b;
    if (pl.kind == Placement::Kind::Shape) {
      b = pl.shape.bounds();
    } else if (pl.kind == Placement::Kind::Text) {
      b = pl.style.box;
    } else if (const Symbol* child = lib.find(pl.symbol)) {
      b = drawn_bounds(lib, *child, pl.frame > 0 ? pl.frame : 1, depth + 1);
    }
    if (!b.empty()) r = r.united(moved(b, pl.transform));
  }
  return r;
}

const Placement* placement_named(const Symbol& s, const std::string& name) {
  for (const Placement& pl : s.placements())
    if (pl.name == name) return &pl;
  return nullptr;
}

// Where instance `name` of `s` draws on `frame`, in `s`'s coordinates.
Rect placed_bounds(const Library& lib, const Symbol& s, const std::string& name, int frame) {
  const Placement* pl = placement_named(s, name);
  const Symbol* child = pl ? lib.find(pl->symbol) : nullptr;
  if (!child) return {};
  return moved(drawn_bounds(lib, *child, pl->frame > 0 ? pl->frame : frame), pl->transform);
}

void feedback_pieces(Library& lib, Symbol& m, const std::string& L, const LevelArtPlan& p,
                     const RoomArt& room, int first_view, int last_view) {
  const Color brass = Color::hex(0xe2b84a);
  {
    Symbol& lamp = lib.define(L + "TapLamp", 2);
    lamp.label(1, "off").label(2, "on");
    lamp.shape(1, 2, filled(ellipse_shape({-10, -9, 20, 20}), kShadow));
    lamp.shape(1, 1,
               stroked(filled(ellipse_shape({-9, -9, 18, 18}), Color::hex(0x2e2a26)),
                       Color::hex(0xd8cdb8), 2));
    lamp.shape(1, 1, filled(ellipse_shape({-5, -6, 6, 5}), Color{1, 1, 1, 0.18}));
    lamp.shape(2, 2, filled(ellipse_shape({-13, -13, 26, 26}), brass.with_alpha(0.35)));
    Rect glass{-9, -9, 18, 18};
    lamp.shape(2, 2,
               stroked(filled(ellipse_shape(glass),
                              vgrad(glass, Color::hex(0xfff6c8), Color::hex(0xf0a42a))),
                       Color::hex(0xfff4d8), 2));
  }
  {
    Symbol& row = lib.define(L + "TapLamps");
    for (int i = 1; i <= kTapLamps; ++i)
      row.child(1, 1, "lamp" + std::to_string(i), L + "TapLamp", at((i - 1) * kLampPitch, 0));
  }
  {
    Symbol& sign = lib.define(L + "WrongOrder");
    Rect r{-200, -32, 400, 64};
    sign.shape(1, 1, rrect({r.x + 3, r.y + 5, r.w, r.h}, 14, Fill::solid(kShadow)));
    sign.shape(1, 1,
               stroked(rrect(r, 14, vgrad(r, Color::hex(0xb5483a), Color::hex(0x8a2f25))),
                       Color::hex(0xf4d9c8), 2));
    sign.text(1, 1, "", "Wrong order",
              text_style({r.x, r.y + 4, r.w, 26}, 19, kPaper, Align::Centre, true));
    sign.text(1, 1, "", "Step back with the down arrow to start again",
              text_style({r.x, r.y + 30, r.w, 26}, 15, kPaper, Align::Centre));
  }
  {
    // Over the score and countdown, which nothing can tap, with a pointer to the bar.
    Symbol& tag = lib.define(L + "ItemName", std::max(1, p.items));
    for (int k = 1; k <= p.items; ++k) {
      tag.shape(
          k, k,
          rrect({kTagBox.x + 2, kTagBox.y + 3, kTagBox.w, kTagBox.h}, 14, Fill::solid(kShadow)));
      tag.shape(k, k,
                stroked(rrect(kTagBox, 14, vgrad(kTagBox, lighter(p.bar, 0.2), darker(p.bar, 0.2))),
                        brass, 2));
      const double cy = kTagBox.y + kTagBox.h / 2;
      tag.shape(k, k, chevron(kTagBox.right() - 16, cy, 9, 0, brass));
      tag.text(k, k, "", tag_text(room, k),
               text_style({kTagBox.x + 10, kTagBox.y, kTagBox.w - 40, kTagBox.h}, 18, kPaper,
                          Align::Centre, true));
    }
  }
  place_hidden(m, first_view, last_view, "itemName", L + "ItemName", at(0, 0));
  // The bar's page, "1/2", beside the bar's down arrow, on the side with more room, wherever
  // the frame above has put the arrow.
  Rect down;
  if (const Placement* bar = placement_named(m, "PAN_MC"))
    if (const Symbol* pan = lib.find(bar->symbol))
      down = moved(placed_bounds(lib, *pan, "Down_Arr", 1), bar->transform);
  if (down.empty()) down = moved(scroll_arrow_box(true), at(kBarX, 0));
  const double left_room = down.x - kBarX, right_room = kStageW - down.right();
  Rect box = right_room >= left_room ? Rect{down.right() + 1, down.y, right_room - 2, down.h}
                                     : Rect{kBarX + 1, down.y, left_room - 2, down.h};
  m.text(first_view, last_view, "pageTxt", "1/1",
         text_style(box, 16, lighter(p.bar, 0.7), Align::Centre, true));
}

}  // namespace

std::function<std::string(int item)> item_names_from(const std::vector<std::string>& names) {
  return [&names](int k) {
    return k >= 1 && k <= static_cast<int>(names.size()) ? names[k - 1] : std::string();
  };
}

std::string closeup_title(std::string s) {
  if (s.rfind("the ", 0) == 0) s = s.substr(4);
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

Point bar_place(int k) { return {35, kPlace0 + kPlaceStep * k}; }

void build_level_clip(Library& lib, const LevelArtPlan& p, const RoomArt& room) {
  const std::string L = "L" + std::to_string(p.level) + "_";
  const int views = std::clamp(p.views, 1, 4);
  const int first_view = 2, last_view = 1 + views, final_page = views + 2;
  const int windows = static_cast<int>(p.window_items.size());
  const Color button = p.accent, ink = kPaper;

  // ---- buttons -------------------------------------------------------------------------------
  text_button(lib, L + "PlayBtn", 220, 60, "New game", button, ink);
  {
    Symbol& s = lib.define(L + "LoadBtn", 2);
    // Frame 1: nothing saved yet, a quiet grey face; frame 2: a saved game to continue.
    const Color off_ink = Color::hex(0x3b3833);
    button_face(s, 1, 1, {0, 0, 220, 60}, legible_under(Color::hex(0xa29c94), off_ink), "Continue",
                off_ink, 22);
    button_face(s, 2, 2, {0, 0, 220, 60}, legible_under(lighter(button, 0.1), ink), "Continue", ink,
                22);
  }
  text_button(lib, L + "RateBtn", 220, 56, "Rate this game", darker(p.trim, 0.1), ink);
  text_button(lib, L + "AgainBtn", 220, 60, "Play again", button, ink);
  text_button(lib, L + "NextBtn", 220, 60, p.level < p.rooms ? "Next room" : "Choose a room",
              button, ink);
  text_button(lib, L + "YesBtn", 150, 56, "Leave", darker(button, 0.05), ink);
  text_button(lib, L + "NoBtn", 150, 56, "Stay", Color::hex(0x6b7a5a), ink);
  text_button(lib, L + "OkBtn", 180, 56, "Quit game", Color::hex(0xa8432f), ink);
  // The pads grow towards the stage's edges (the down arrow's towards the banner's strip and
  // away from the close-up's controls at its right), the buttons' drawings stay where they were.
  arrow_button(lib, L + "RightBtn", 0, button, {1, 0});
  arrow_button(lib, L + "LeftBtn", 180, button, {-1, 0});
  arrow_button(lib, L + "UpBtn", -90, button, {0, -1});
  arrow_button(lib, L + "DownBtn", 90, button, {-1, 1});
  {
    Symbol& s = round_button(lib, L + "HomeBtn", darker(p.trim, 0.15), 56, {-1, -1});
    s.shape(1, 1,
            filled(polygon_shape(
                       {{28, 12}, {44, 27}, {40, 27}, {40, 43}, {16, 43}, {16, 27}, {12, 27}}),
                   kPaper));
    s.shape(1, 1, rect({24, 32, 8, 11}, darker(p.trim, 0.15)));
  }
  {
    Symbol& s = round_button(lib, L + "HintBtn", Color::hex(0xc9962a), 56, {-1, -1});
    s.shape(1, 1, filled(ellipse_shape({17, 10, 22, 24}), Color::hex(0xfff4c2)));
    s.shape(1, 1, rect({23, 32, 10, 7}, Color::hex(0xfff4c2)));
    s.shape(1, 1, rect({24, 40, 8, 4}, kPaper));
  }
  {
    Symbol& s = round_button(lib, L + "CloseBtn", Color::hex(0xa8432f), 56, {1, -1});
    s.shape(1, 1,
            filled(polygon_shape({{16.75, 20.5},
                                  {20.5, 16.75},
                                  {28, 24.25},
                                  {35.5, 16.75},
                                  {39.25, 20.5},
                                  {31.75, 28},
                                  {39.25, 35.5},
                                  {35.5, 39.25},
                                  {28, 31.75},
                                  {20.5, 39.25},
                                  {16.75, 35.5},
                                  {24.25, 28}}),
                   kPaper));
  }
  // The bar's arrows: a face of 54 on a pad of the full tap size, which takes the finger too.
  for (const auto& [name, deg] : {std::pair{"ScrollUp", -90.0}, std::pair{"ScrollDown", 90.0}}) {
    Symbol& s = lib.define(L + name);
    hit_pad(s, 1, 1, {0, 0, kArrowH, kArrowH});
    Rect r{4, 4, kArrowH - 8, kArrowH - 8};
    s.shape(1, 1,
            stroked(rrect(r, 10, vgrad(r, lighter(p.bar, 0.35), lighter(p.bar, 0.12))),
                    lighter(p.bar, 0.5), 2));
    s.shape(1, 1, chevron(kArrowH / 2, kArrowH / 2, 17, deg, kPaper));
  }

  // ---- item pictures, slots, the drag picture -------------------------------------------------
  auto inspectable = [&](int k) {
    return std::find(p.window_items.begin(), p.window_items.end(), k) != p.window_items.end();
  };
  for (int k = 1; k <= p.items; ++k) {
    Symbol& pic = lib.define(L + "Item" + std::to_string(k));
    if (room.item)
      room.item(lib, pic, k);
    else
      placeholder_item(pic, k, p);
    Symbol& slot = lib.define(L + "Slot" + std::to_string(k));
    // The whole slot takes the finger, not only the drawn parts of its picture: the bar's
    // width (clear of its edges) across the place's band.
    const Point place = bar_place(0);
    hit_pad(slot, 1, 1, {2 - place.x, -kSlotPadH / 2, 96, kSlotPadH});
    slot.child(1, 1, "md" + std::to_string(k), pic.name(), at(0, 0, kSlotPicture));
    if (inspectable(k)) eye_badge(slot, 22, -18);  // below the bar's top cap at place 0
    hidden_text(slot, "stxt", text_style({33, -12, 30, 24}, 16, kPaper, Align::Centre, true));
  }
  lib.define("LevelMarker");
  {
    Symbol& cont = lib.define(L + "CONT_MC");
    for (int k = 0; k < p.items; ++k) {
      Point pl = bar_place(k);
      cont.child(1, 1, "nn" + std::to_string(k), "LevelMarker", at(pl.x, pl.y));
    }
    // Parked to the right of the stage, out of sight until the item is taken.
    for (int k = 1; k <= p.items; ++k)
      cont.child(1, 1, "md" + std::to_string(k), L + "Slot" + std::to_string(k),
                 at(200, bar_place(k - 1).y));
  }
  {
    Symbol& pan = lib.define(L + "PAN_MC");
    Rect bar{0, 0, 100, 480};
    pan.shape(1, 1, filled(rect_shape(bar), vgrad(bar, lighter(p.bar, 0.12), darker(p.bar, 0.2))));
    pan.shape(1, 1, rect({0, 0, 3, 480}, lighter(p.bar, 0.4)));
    // The places' frames stand on the column of the places (x 35), clear of the divider at the
    // bar's left edge and of both arrow caps.
    for (int k = 0; k < 4; ++k) {
      Point pl = bar_place(k);
      pan.shape(1, 1,
                stroked(rrect({pl.x - kSlot / 2, pl.y - kSlot / 2, kSlot, kSlot}, 12,
                              Fill::solid(darker(p.bar, 0.35).with_alpha(0.6))),
                        lighter(p.bar, 0.25), 1.5));
    }
    pan.child(1, 1, "CONT_MC", L + "CONT_MC");
    // Caps over the content, each the height of its arrow: places of the pages before and after
    // stay out of sight.
    Rect top{0, 0, 100, kArrowH}, bottom{0, kStageH - kArrowH, 100, kArrowH};
    pan.shape(1, 1, filled(rect_shape(top), vgrad(top, lighter(p.bar, 0.12), p.bar)));
    pan.shape(1, 1, filled(rect_shape(bottom), vgrad(bottom, p.bar, darker(p.bar, 0.2))));
    pan.shape(1, 1, rect({0, 0, 3, kArrowH}, lighter(p.bar, 0.4)));
    pan.shape(1, 1, rect({0, bottom.y, 3, kArrowH}, lighter(p.bar, 0.4)));
    const Rect up_box = scroll_arrow_box(false), down_box = scroll_arrow_box(true);
    pan.child(1, 1, "Up_Arr", L + "ScrollUp", at(up_box.x, up_box.y));
    pan.child(1, 1, "Down_Arr", L + "ScrollDown", at(down_box.x, down_box.y));
  }
  {
    Symbol& called = lib.define(L + "called", std::max(1, p.items));
    for (int k = 1; k <= p.items; ++k)
      called.child(k, k, "md" + std::to_string(k), L + "Item" + std::to_string(k));
  }

  // ---- inspection window ------------------------------------------------------------------------
  {
    for (int w = 1; w <= windows; ++w) {
      Symbol& v = lib.define(L + "in_" + std::to_string(w));
      if (room.window) {
        room.window(lib, v, w);
      } else {
        v.child(1, 1, "", L + "Item" + std::to_string(p.window_items[w - 1]), at(0, 0, 3.5));
      }
    }
    Symbol& win = lib.define(L + "IN_WIN_PAN", windows + 1);
    for (int w = 1; w <= windows; ++w) win.label(w, "a" + std::to_string(w));
    win.label(windows + 1, "empty");
    if (windows > 0) {
      Rect panel{175, 55, 350, 370};
      win.shape(1, windows,
                rrect({panel.x + 4, panel.y + 6, panel.w, panel.h}, 22, Fill::solid(kShadow)));
      win.shape(1, windows,
                stroked(rrect(panel, 22, vgrad(panel, kPaper, Color::hex(0xe8dcc4))),
                        darker(p.trim, 0.2), 4));
      for (int w = 1; w <= windows; ++w)
        win.child(w, w, "in_" + std::to_string(w), L + "in_" + std::to_string(w), at(350, 240));
    }
  }

  // ---- dialogs
  // ------------------------------------------------------------------------------------
  {
    Symbol& s = lib.define(L + "HomeMc");
    dialog_backdrop(s, 1, {210, 130, 380, 210}, darker(p.trim, 0.2));
    s.text(1, 1, "", "Leave this room?\nYour progress is saved.",
           text_style({225, 148, 350, 90}, 21, kInk, Align::Centre, true));
    s.child(1, 1, "hmeYesBtn", L + "YesBtn", at(232, 258));
    s.child(1, 1, "hmeNoBtn", L + "NoBtn", at(418, 258));
  }
  {
    Symbol& s = lib.define(L + "popUp");
    dialog_backdrop(s, 1, {190, 120, 420, 240}, Color::hex(0xa8432f));
    // A signal with a stroke through it.
    for (int i = 0; i < 4; ++i)
      s.shape(1, 1, rect({372.0 + i * 14, 176.0 - i * 10, 9, 14.0 + i * 10}, Color::hex(0x8b8b8b)));
    s.shape(1, 1,
            filled(polygon_shape({{366, 186}, {370, 190}, {424, 140}, {420, 136}}),
                   Color::hex(0xa8432f)));
    s.text(1, 1, "", "This room needs a network connection.",
           text_style({210, 200, 380, 70}, 21, kInk, Align::Centre, true));
    s.child(1, 1, "okBtn", L + "OkBtn", at(310, 282));
  }
  {
    Symbol& s = lib.define(L + "watch_vid");
    Rect r{0, 0, 320, 48};
    s.shape(1, 1, rrect(r, 14, Fill::solid(Color{0.1, 0.08, 0.06, 0.8})));
    s.text(1, 1, "", "The walkthrough opens in your browser.",
           text_style({10, 0, 300, 48}, 15, kPaper, Align::Centre));
  }

  // ---- room views
  // ---------------------------------------------------------------------------------
  for (int v = 1; v <= views; ++v) {
    Symbol& c = lib.define(L + "Clip" + std::to_string(v));
    if (p.bare_walls) bare_wall(c, p, room, v);
    if (room.view) room.view(lib, c, v);
  }

  // ---- the level clip ---------------------------------------------------------------------------
  Symbol& m = lib.define("MainGameMc" + std::to_string(p.level), final_page);
  m.label(1, "PLAYPAGE");
  for (int v = 1; v <= views; ++v) m.label(1 + v, "a" + std::to_string(v));
  m.label(final_page, "FinalPage");

  // Start page.
  {
    page_room(m, 1, p, false);
    m.text(1, 1, "", "Room " + std::to_string(p.level) + " of " + std::to_string(p.rooms),
           text_style({380, 70, 380, 30}, 20, darker(p.trim, 0.35), Align::Left, true));
    m.text(1, 1, "", p.title, text_style({380, 100, 400, 60}, 38, kInk, Align::Left, true));
    m.child(1, 1, "Play_level", L + "PlayBtn", at(380, 190));
    m.child(1, 1, "LOADBTN", L + "LoadBtn", at(380, 266));
    m.child(1, 1, "rateBtn", L + "RateBtn", at(380, 342));
    // Filled in by the level once after its saved game was set aside.
    m.text(1, 1, "SetAsideTxt", "", text_style({380, 160, 410, 24}, 13, kInk, Align::Left, true));
  }

  // Room views: each frame its own wall; the level frame spans all of them, so the bar, the
  // window and the buttons are one instance each and keep their state while the player turns.
  for (int v = 1; v <= views; ++v)
    m.child(1 + v, 1 + v, "Clip" + std::to_string(v), L + "Clip" + std::to_string(v));
  m.child(first_view, last_view, "PAN_MC", L + "PAN_MC", at(kBarX, 0));
  m.child(first_view, last_view, "IN_WIN_PAN", L + "IN_WIN_PAN");
  place_hidden(m, first_view, last_view, "CloseBtn", L + "CloseBtn", at(465, 60));
  m.child(first_view, last_view, "RightBtn", L + "RightBtn", at(636, 212));
  m.child(first_view, last_view, "LeftBtn", L + "LeftBtn", at(8, 212));
  place_hidden(m, first_view, last_view, "UpBtn", L + "UpBtn", at(322, 8));
  // Just above the banner strip (stage x 240..560, y 430..480), so an advert never covers it.
  place_hidden(m, first_view, last_view, "DownBtn", L + "DownBtn", at(322, 366));
  m.child(first_view, last_view, "HOME_BTN", L + "HomeBtn", at(6, 4));
  m.child(first_view, last_view, "HINT_BTN", L + "HintBtn", at(68, 4));
  {
    Rect hud{470, 8, 222, 50};
    m.shape(first_view, last_view, rrect(hud, 14, Fill::solid(Color{0.1, 0.08, 0.06, 0.72})));
    m.text(first_view, last_view, "", "Score",
           text_style({480, 8, 58, 50}, 16, Color::hex(0xe8dcc4), Align::Left));
    m.text(first_view, last_view, "Scoretxt", "0",
           text_style({530, 8, 70, 50}, 21, kPaper, Align::Right, true));
    Rect face{614, 21, 24, 24};
    m.shape(first_view, last_view,
            stroked(filled(ellipse_shape(face), Color{1, 1, 1, 0.1}), Color::hex(0xe8dcc4), 2));
    m.shape(first_view, last_view, rect({625, 25, 2, 9}, Color::hex(0xe8dcc4)));
    m.shape(first_view, last_view, rect({625, 32, 8, 2}, Color::hex(0xe8dcc4)));
    m.text(first_view, last_view, "TimeTxt", "480",
           text_style({640, 8, 46, 50}, 21, kPaper, Align::Right, true));
  }
  feedback_pieces(lib, m, L, p, room, first_view, last_view);
  m.child(first_view, last_view, "called", L + "called", at(1000, 800));
  place_hidden(m, first_view, last_view, "watch_vid", L + "watch_vid", at(190, 420));
  place_hidden(m, first_view, last_view, "HomeMc", L + "HomeMc", at(0, 0));

  // Level-complete page.
  {
    page_room(m, final_page, p, true);
    m.text(final_page, final_page, "", p.title,
           text_style({380, 40, 400, 30}, 20, darker(p.trim, 0.35), Align::Left, true));
    m.text(final_page, final_page, "", "You escaped!",
           text_style({380, 68, 400, 56}, 40, kInk, Align::Left, true));
    m.text(final_page, final_page, "", "Your score",
           text_style({380, 122, 220, 30}, 19, darker(p.trim, 0.35), Align::Left, true));
    m.text(final_page, final_page, "total_txt", "0",
           text_style({380, 148, 260, 56}, 44, darker(p.accent, 0.15), Align::Left, true));
    m.child(final_page, final_page, "again_btn", L + "AgainBtn", at(380, 220));
    m.child(final_page, final_page, "NextLevel", L + "NextBtn", at(380, 294));
    m.child(final_page, final_page, "rateBtn", L + "RateBtn", at(380, 368));
  }

  // Above everything, also on the level-complete page, where the guard still watches.
  place_hidden(m, first_view, final_page, "popUp", L + "popUp", at(0, 0));
}

}  // namespace tov
