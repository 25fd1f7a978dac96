// The zoom scenes' art helpers (see scene_kit.h): flat vector pieces with soft gradients, text
// in the house font at 14 units or more, every tappable piece at least 44 x 44.
#include "kit/scene_kit.h"

#include <algorithm>
#include <cmath>

namespace tov::scene_kit {

namespace {

using kit::shade;

const Color kDark = Color::hex(0x1c1610);
const Color kMarkGreen = Color::hex(0x38b25a);
const Color kMarkAmber = Color::hex(0xe8a33a);

Shape grad(Rect r, double radius, Color c, double edge = 1.5) {
  return kit::gradient_box(r, radius, shade(c, 1.3), c, shade(c, 0.6), edge);
}

Shape solid(Shape s, Color c) { return filled(std::move(s), c); }

using kit::disc;
using kit::text_style;

Shape tick(Point c, double r, Color col) {
  PathOp m{PathOp::Op::Move, {{c.x - r * 0.5, c.y}}};
  PathOp a{PathOp::Op::Line, {{c.x - r * 0.1, c.y + r * 0.4}}};
  PathOp b{PathOp::Op::Line, {{c.x + r * 0.55, c.y - r * 0.45}}};
  Shape s = path_shape({m, a, b});
  s.stroke = {col, std::max(2.0, r * 0.25)};
  return s;
}

// A round mark in the object's top-right corner: green tick when solved, amber dot otherwise.
void mark(Symbol& s, int first, int last, Rect box, ObjectLook look) {
  if (look != ObjectLook::Solved && look != ObjectLook::Second) return;
  double r = std::clamp(std::min(box.w, box.h) * 0.16, 8.0, 16.0);
  Point c{box.right() - r * 0.6, box.y + r * 0.6};
  Color col = look == ObjectLook::Solved ? kMarkGreen : kMarkAmber;
  s.shape(first, last,
          solid(ellipse_shape({c.x - r - 2, c.y - r - 2, 2 * r + 4, 2 * r + 4}), kit::kWhite));
  s.shape(first, last, disc(c, r, col));
  if (look == ObjectLook::Solved)
    s.shape(first, last, tick(c, r, kit::kWhite));
  else
    s.shape(first, last,
            solid(ellipse_shape({c.x - r * 0.3, c.y - r * 0.3, r * 0.6, r * 0.6}), kit::kWhite));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Emblems and button styles

Shape emblem_shape(Emblem e, Rect b, Color c) {
  const double cx = b.x + b.w / 2, cy = b.y + b.h / 2, r = std::min(b.w, b.h) / 2;
  auto poly = [&](int n, double start, double inner) {
    std::vector<Point> pts;
    int count = inner > 0 ? 2 * n : n;
    for (int i = 0; i < count; ++i) {
      double rr = (inner > 0 && i % 2) ? r * inner : r;
      double a = start + i * 2 * M_PI / count;
      pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    return solid(polygon_shape(pts), c);
  };
  switch (e) {
    case Emblem::Circle:
      return solid(ellipse_shape({cx - r, cy - r, 2 * r, 2 * r}), c);
    case Emblem::Square:
      return solid(rect_shape({cx - r * 0.8, cy - r * 0.8, r * 1.6, r * 1.6}), c);
    case Emblem::Triangle:
      return poly(3, -M_PI / 2, 0);
    case Emblem::Diamond:
      return poly(4, -M_PI / 2, 0);
    case Emblem::Star:
      return poly(5, -M_PI / 2, 0.45);
    case Emblem::Cross: {
      double t = r * 0.38;
      return solid(polygon_shape({{cx - t, cy - r},
                                  {cx + t, cy - r},
                                  {cx + t, cy - t},
                                  {cx + r, cy - t},
                                  {cx + r, cy + t},
                                  {cx + t, cy + t},
                                  {cx + t, cy + r},
                                  {cx - t, cy + r},
                                  {cx - t, cy + t},
                                  {cx - r, cy + t},
                                  {cx - r, cy - t},
                                  {cx - t, cy - t}}),
                   c);
    }
    case Emblem::Hexagon:
      return poly(6, 0, 0);
    case Emblem::Moon: {
      // A crescent: two arcs approximated by a polygon.
      std::vector<Point> pts;
      for (int i = 0; i <= 16; ++i) {
        double a = -M_PI / 2 + i * M_PI / 16;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
      }
      for (int i = 16; i >= 0; --i) {
        double a = -M_PI / 2 + i * M_PI / 16;
        pts.push_back({cx + r * 0.35 * std::cos(a), cy + r * std::sin(a)});
      }
      return solid(polygon_shape(pts), c);
    }
    default: {
      // The newer emblems: the main shape of their full mark.
      Symbol one("", 1, false);
      draw_emblem(one, 1, 1, e, {cx, cy}, r, c);
      return one.placements().front().shape;
    }
  }
}

Emblem button_emblem(int i) {
  static const Emblem e[] = {Emblem::Circle, Emblem::Square, Emblem::Triangle, Emblem::Diamond,
                             Emblem::Star,   Emblem::Cross,  Emblem::Hexagon,  Emblem::Moon,
                             Emblem::Circle, Emblem::Star};
  return e[((i % 10) + 10) % 10];
}

// ---------------------------------------------------------------------------------------------
// Objects on the wall

Body body_of(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Drawer:
      return Body::DrawerDesk;
    case ObjectKind::Cabinet:
      return Body::Cupboard;
    case ObjectKind::Safe:
      return Body::Safe;
    case ObjectKind::Painting:
      return Body::Painting;
    case ObjectKind::Clock:
      return Body::Clock;
    case ObjectKind::Box:
      return Body::Chest;
    case ObjectKind::Vase:
      return Body::Vase;
    case ObjectKind::Lamp:
      return Body::Lamp;
  }
  return Body::Chest;
}

void draw_object(Symbol& s, int f, int l, ObjectKind kind, Rect b, Color c, ObjectLook look) {
  const bool open = look == ObjectLook::Open || look == ObjectLook::Solved;
  soft_shadow(s, f, l, b, 0.8);
  draw_body(s, f, l, body_of(kind), b, c, open ? 1 : 0);
  mark(s, f, l, b, look);
}

// ---------------------------------------------------------------------------------------------
// Close-ups

Symbol& closeup(Library& lib, const std::string& name, const std::vector<ChainLabel>& chain,
                Color colour, const std::string& title) {
  int frames = 0;
  for (const ChainLabel& c : chain) frames += std::clamp(c.frames, 1, kMaxAnimFrames);
  Symbol& s = lib.define(name, std::max(frames, 1));
  // The room's light on a wall tinted by the object's colour, a table in front.
  Palette p = study();
  p.wall_top = shade(colour, 1.35), p.wall_bottom = shade(colour, 0.85);
  closeup_backdrop(s, 1, s.frames(), p);
  if (!title.empty())
    kit::label(s, 1, s.frames(), title, {140, 18, 320, 26}, 18, kit::kWhite, Align::Left, true);
  int at = 1;
  for (const ChainLabel& c : chain) {
    int n = std::clamp(c.frames, 1, kMaxAnimFrames);
    s.label(at, "a" + std::to_string(c.label));
    // A moving sheen marks an animation label while it plays.
    for (int i = 1; n > 1 && i < n; ++i) {
      double x = kRoomW * i / n;
      s.shape(at + i, at + i,
              solid(rect_shape({x - 30, 0, 60, kRoomH}), Color::hex(0xffffff, 0.10)));
    }
    at += n;
  }
  return s;
}

Span span(const Symbol& s, int label) {
  const std::string want = "a" + std::to_string(label);
  int first = 0;
  for (const auto& [frame, name] : s.labels())
    if (name == want) first = frame;
  if (!first) return {0, 0};
  int last = s.frames();
  for (const auto& [frame, name] : s.labels())
    if (frame > first) {
      last = frame - 1;
      break;
    }
  return {first, last};
}

Span span_from(const Symbol& s, int label) {
  Span sp = span(s, label);
  if (sp.first) sp.last = s.frames();
  return sp;
}

namespace {
std::string size_key(Rect b, Color c) {
  auto h = [](double v) { return std::to_string(static_cast<int>(std::lround(v * 255))); };
  return std::to_string(static_cast<int>(b.w)) + "x" + std::to_string(static_cast<int>(b.h)) + "_" +
         h(c.r) + "_" + h(c.g) + "_" + h(c.b);
}
}  // namespace

Symbol& make_socket_symbol(Library& lib, const std::string& name, const std::string& picture,
                           double d, Color ring) {
  d = std::max(d, kMinDrop);
  const double r = d / 2;
  Symbol& s = lib.define(name);
  s.shape(1, 1, solid(ellipse_shape({-r, -r, d, d}), Color::hex(0xfff2c8, 0.25)));
  s.shape(1, 1,
          stroked(solid(ellipse_shape({-r + 4, -r + 4, d - 8, d - 8}), Color::hex(0x1b120c, 0.45)),
                  ring, 3));
  s.shape(1, 1,
          stroked(filled(ellipse_shape({-r + 11, -r + 11, d - 22, d - 22}), Fill::none()),
                  ring.with_alpha(0.6), 1.5));
  if (!picture.empty()) {
    Transform ghost;
    ghost.scale_x = ghost.scale_y = (d - 22) / 80;
    ghost.alpha = 0.42;
    s.child(1, 1, "", picture, ghost);
  }
  return s;
}

void drop_area(Library& lib, Symbol& s, int first, int last, Rect b, Color colour) {
  b.w = std::max(b.w, kMinDrop);
  b.h = std::max(b.h, kMinDrop);
  const double d = std::min(b.w, b.h);
  const std::string sym = "SceneKit_Drop_" + size_key({0, 0, d, d}, colour);
  if (!lib.has(sym)) make_socket_symbol(lib, sym, "", d, shade(colour, 1.2));
  Transform t;
  t.x = b.x + b.w / 2, t.y = b.y + b.h / 2;
  s.child(first, last, "hitMc", sym, t);
}

void opener(Library& lib, Symbol& s, int first, int last, Rect b, Color colour,
            const std::string& name) {
  b.w = std::max(b.w, kit::kMinTapW);
  b.h = std::max(b.h, kit::kMinTapH);
  const std::string sym = "SceneKit_Opener_" + size_key(b, colour);
  if (!lib.has(sym)) {
    // A raised panel with a magnifier: "look closer".
    Symbol& o = lib.define(sym);
    o.shape(1, 1, solid(round_rect_shape({3, 5, b.w, b.h}, 12), Color{0, 0, 0, 0.25}));
    o.shape(1, 1, grad({0, 0, b.w, b.h}, 12, colour, 2));
    double r = std::min(b.w, b.h) * 0.22;
    Point c{b.w / 2 - r * 0.3, b.h / 2 - r * 0.3};
    Shape ring = ellipse_shape({c.x - r, c.y - r, 2 * r, 2 * r});
    ring.fill = Fill::solid(Color::hex(0xffffff, 0.25));
    ring.stroke = {kit::kWhite, 4};
    o.shape(1, 1, ring);
    Shape handle = path_shape({{PathOp::Op::Move, {{c.x + r * 0.7, c.y + r * 0.7}}},
                               {PathOp::Op::Line, {{c.x + r * 1.6, c.y + r * 1.6}}}});
    handle.stroke = {kit::kWhite, 6};
    o.shape(1, 1, handle);
  }
  Transform t;
  t.x = b.x, t.y = b.y;
  s.child(first, last, name, sym, t);
}

Symbol& make_spot_symbol(Library& lib, const std::string& name, const std::string& picture) {
  Symbol& s = lib.define(name);
  s.shape(1, 1, solid(ellipse_shape({-38, -38, 76, 76}), Color::hex(0xfff1c0, 0.35)));
  s.shape(1, 1, solid(ellipse_shape({-30, 22, 60, 12}), Color{0, 0, 0, 0.25}));
  Transform t;
  t.scale_x = t.scale_y = 0.95;
  s.child(1, 1, "pic", picture, t);
  return s;
}

Symbol& make_pickup_symbol(Library& lib, const std::string& name, const std::string& picture) {
  const std::string centred = name + "_spot";
  if (!lib.has(centred)) make_spot_symbol(lib, centred, picture);
  Symbol& s = lib.define(name);
  // The whole 76 x 76 takes the finger.
  s.shape(1, 1, solid(rect_shape({0, 0, 76, 76}), Color{0, 0, 0, 0}));
  Transform t;
  t.x = t.y = 38;
  s.child(1, 1, "spot", centred, t);
  return s;
}

void pickup(Symbol& s, int first, int last, int item, const std::string& spot, Point at) {
  Transform t;
  t.x = at.x, t.y = at.y;
  s.child(first, last, "obj" + std::to_string(item) + "_0", spot, t);
}

// ---------------------------------------------------------------------------------------------
// Puzzle controls

Symbol& make_dial_symbol(Library& lib, const std::string& name, int digits, Color colour,
                         Emblem emblem) {
  Symbol& s = make_digit_dial_symbol(lib, name, digits, colour, DialStyle::Drum);
  // The puzzle's mark, small and flat, stamped on the drum's top ridge.
  s.shape(1, s.frames(), emblem_shape(emblem, {25, 1, 14, 14}, shade(colour, 0.8)));
  return s;
}

Symbol& make_order_button_symbol(Library& lib, const std::string& name, int i) {
  return make_symbol_button(lib, name, button_glyph(i), button_colour(i), ButtonStyle::Round);
}

Symbol& make_switch_symbol(Library& lib, const std::string& name, int states, Color colour) {
  states = std::max(states, 2);
  Symbol& s = lib.define(name, states);
  const double w = 60, h = 120;
  s.shape(1, states, solid(round_rect_shape({3, 5, w, h}, 10), Color{0, 0, 0, 0.3}));
  s.shape(1, states,
          kit::vbox({0, 0, w, h}, Color::hex(0x3a3e46), Color::hex(0x1b1d22), 10,
                    shade(colour, 1.2), 2));
  s.shape(1, states, solid(round_rect_shape({w / 2 - 5, 14, 10, 62}, 5), Color::hex(0x0b0c0e)));
  for (int k = 1; k <= states; ++k) {
    // The lever's knob climbs with the state; lamp k of K is lit.
    double y = 70 - 56.0 * (k - 1) / (states - 1);
    s.shape(k, k, kit::line({w / 2, 45}, {w / 2, y}, Color::hex(0xc4c9d0), 5));
    s.shape(k, k, disc({w / 2, y}, 12, k == 1 ? Color::hex(0x6b7078) : colour));
    for (int j = 1; j <= states; ++j) {
      double cols = std::min(states, 4);
      double lx = 8 + ((j - 1) % 4) * (w - 16) / std::max(cols - 1, 1.0);
      double ly = 88 + ((j - 1) / 4) * 10;
      s.shape(k, k,
              solid(ellipse_shape({lx - 4, ly - 4, 8, 8}),
                    j == k ? Color::hex(0xffe066) : Color::hex(0x2a2d33)));
    }
    s.text(k, k, "", std::to_string(k), text_style({0, h - 22, w, 20}, 15, Color::hex(0xffe066)));
  }
  return s;
}

Symbol& make_turn_button_symbol(Library& lib, const std::string& name, int direction,
                                Color colour) {
  const std::string arrow = name + "_aa";
  {
    Symbol& a = lib.define(arrow);
    // A three-quarter circle with its arrowhead, turning the button's way (y points down, so a
    // growing angle turns clockwise on screen).
    std::vector<PathOp> ops;
    const double r = 18;
    for (int i = 0; i <= 18; ++i) {
      double t = (direction >= 0 ? 1 : -1) * (M_PI * 0.25 + i * M_PI * 1.5 / 18);
      Point p{r * std::cos(t), r * std::sin(t)};
      ops.push_back({i ? PathOp::Op::Line : PathOp::Op::Move, {p}});
    }
    Shape arc = path_shape(ops);
    arc.stroke = {kit::kWhite, 6};
    a.shape(1, 1, arc);
    double t = (direction >= 0 ? 1 : -1) * (M_PI * 1.75);
    Point tip{r * std::cos(t), r * std::sin(t)};
    double sgn = direction >= 0 ? 1 : -1;
    a.shape(1, 1,
            solid(polygon_shape({{tip.x - 9, tip.y - 2 * sgn},
                                 {tip.x + 9, tip.y - 2 * sgn},
                                 {tip.x, tip.y + 10 * sgn}}),
                  kit::kWhite));
  }
  Symbol& s = lib.define(name, 2);
  const double d = 76;
  s.shape(1, 2, solid(ellipse_shape({2, 5, d, d}), Color{0, 0, 0, 0.3}));
  // A brass bezel; the cap in the button's colour, green once its turn is done.
  s.shape(1, 2, disc({d / 2, d / 2}, d / 2, kit::kGold));
  s.shape(1, 1, disc({d / 2, d / 2}, d / 2 - 6, colour));
  s.shape(2, 2, disc({d / 2, d / 2}, d / 2 - 6, kMarkGreen));
  Transform t;
  t.x = t.y = d / 2;
  s.child(1, 2, "aa", arrow, t);
  return s;
}

Symbol& make_turn_picture_symbol(Library& lib, const std::string& name, Color colour) {
  Symbol& s = lib.define(name);
  const double r = 80;
  s.shape(1, 1, disc({0, 0}, r, colour));
  s.shape(1, 1, disc({0, 0}, r * 0.75, shade(colour, 1.25)));
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4;
    Shape spoke =
        path_shape({{PathOp::Op::Move, {{0, 0}}},
                    {PathOp::Op::Line, {{r * 0.72 * std::cos(a), r * 0.72 * std::sin(a)}}}});
    spoke.stroke = {shade(colour, 0.6), 5};
    s.shape(1, 1, spoke);
  }
  s.shape(1, 1,
          stroked(filled(ellipse_shape({-r, -r, 2 * r, 2 * r}), Fill::none()), kit::kGold, 6));
  s.shape(1, 1, disc({0, 0}, 14, kit::kGold));
  // A handle on the rim, and the marker that shows which way it turned.
  s.shape(1, 1, disc({r * 0.62, r * 0.36}, 9, shade(colour, 0.6)));
  s.shape(1, 1, solid(polygon_shape({{-12, -r + 2}, {12, -r + 2}, {0, -r + 26}}), kit::kWhite));
  return s;
}

// ---------------------------------------------------------------------------------------------
// Door, hotspots, wall looks

Symbol& make_door_symbol(Library& lib, const std::string& name, Point size, Color colour) {
  const int opening = 15;  // "a2": half a second
  Symbol& s = lib.define(name, opening + 3);
  s.label(1, "a1").label(2, "a2").label(opening + 2, "a3").label(opening + 3, "a4");
  const double w = size.x, h = size.y;
  for (int f = 1; f <= s.frames(); ++f) {
    double t = f == 1 ? 0.0 : std::min(1.0, static_cast<double>(f - 1) / opening);
    draw_body(s, f, f, Body::Door, {-8, -8, w + 16, h + 8}, colour, t);
  }
  kit::label(s, opening + 2, s.frames(), "EXIT", {0, h * 0.4, w, 30}, 22, kit::kInk);
  return s;
}

Symbol& make_hotspot_symbol(Library& lib, const std::string& name, const HotspotLooks& sp) {
  const int frames = sp.second_look ? 4 : 3;
  Symbol& s = lib.define(name, frames);
  s.label(1, "a1").label(2, "a2").label(3, "a3");
  if (sp.second_look) s.label(4, "a4");
  Rect local{0, 0, std::max(sp.box.w, kit::kMinTapW), std::max(sp.box.h, kit::kMinTapH)};
  if (!sp.wall_look.empty())
    s.child(1, 1, "m" + std::to_string(sp.n) + "_2", sp.wall_look);
  else
    draw_object(s, 1, 1, sp.kind, local, sp.colour, ObjectLook::Closed);
  draw_object(s, 2, 2, sp.kind, local, sp.colour, ObjectLook::Open);
  draw_object(s, 3, 3, sp.kind, local, sp.colour, ObjectLook::Solved);
  if (sp.second_look) draw_object(s, 4, 4, sp.kind, local, sp.colour, ObjectLook::Second);
  if (!sp.caption.empty())
    kit::label(s, 1, frames, sp.caption, {-20, local.h + 2, local.w + 40, 20}, 14, kit::kWhite);
  if (!sp.closeup.empty()) {
    // The close-up covers the room area whatever the hotspot's place on the wall.
    Transform t;
    t.x = -sp.box.x, t.y = -sp.box.y;
    s.child(2, 2, "m" + std::to_string(sp.n) + "_1", sp.closeup, t);
  }
  return s;
}

Symbol& make_wall_look_symbol(Library& lib, const std::string& name, ObjectKind kind, Point size,
                              Color colour, const std::vector<ObjectLook>& looks) {
  const int n = std::max<int>(1, static_cast<int>(looks.size()));
  Symbol& s = lib.define(name, n);
  for (int k = 1; k <= n; ++k) {
    s.label(k, "a" + std::to_string(k));
    ObjectLook l = k <= static_cast<int>(looks.size()) ? looks[k - 1] : ObjectLook::Closed;
    draw_object(s, k, k, kind,
                {0, 0, std::max(size.x, kit::kMinTapW), std::max(size.y, kit::kMinTapH)}, colour, l);
  }
  return s;
}

}  // namespace tov::scene_kit
