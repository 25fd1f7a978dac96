// SPDX-License-Identifier: MIT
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

Shape solid(Shape s, Color c) { return filled(std::move(s), c); }

using kit::disc;
using kit::text_style;

// The mark is an open path of three points drawn by its stroke alone. With y pointing down, the
// middle point is the low corner and the last one rises to the right. The stroke is a quarter of r
// but at least 2, so a small tick keeps its weight.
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
  // Closed and Open objects leave here unmarked, so callers can pass any look without testing it
  // first.
  if (look != ObjectLook::Solved && look != ObjectLook::Second) return;
  // The radius is 16% of the shorter side, held between 8 and 16: a 100 x 150 box gives 16, while
  // a 44 x 44 box would give 7.04 and gets 8.
  double r = std::clamp(std::min(box.w, box.h) * 0.16, 8.0, 16.0);
  // The centre sits 0.6 r in from the corner, so the disc overhangs the box by 0.4 r at the top
  // and on the right, and the white backing by 2 more.
  Point c{box.right() - r * 0.6, box.y + r * 0.6};
  Color col = look == ObjectLook::Solved ? kMarkGreen : kMarkAmber;
  // The white disc is 2 units wider than the coloured one and goes in first; the part left
  // uncovered is the rim that sets the mark off from the object.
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
  // Builds a regular polygon, or a star when `inner` is above 0. A star has twice the points and
  // pulls the odd ones in to r * inner: n = 5 with 0.45 gives ten points 36 degrees apart,
  // alternating between r and 0.45 r. A start of -pi/2 puts the first point at the top, because y
  // points down.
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
      // Half the width of an arm. The twelve corners run clockwise on screen from the top arm's
      // left corner, stepping between t and the full r.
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
      // The outer edge runs from the top, through the right, to the bottom in 17 points.
      for (int i = 0; i <= 16; ++i) {
        double a = -M_PI / 2 + i * M_PI / 16;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
      }
      // The inner edge returns from bottom to top at the same heights, with its x reach cut to
      // 0.35 r. Both edges meet at the tips, so the polygon closes into a crescent that is 0.65 r
      // thick at its middle. Running this loop forwards instead would make the outline cross
      // itself.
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
      // The scratch symbol is local and never enters a library; the shape is returned by value and
      // outlives it. Only the first placement is taken, so draw_emblem must place its main shape
      // first and must place at least one, since front() on an empty list is undefined.
      return one.placements().front().shape;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Objects on the wall

Body body_of(ObjectKind kind) {
  // There is no default case, so a compiler can warn when a new kind is left out. The return after
  // the switch covers values outside the enumeration.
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

namespace {
void draw_look(Symbol& s, int f, int l, ObjectKind kind, Rect b, Color c, ObjectLook look) {
  // Second counts as closed: it differs from Closed only in the amber mark. The body is drawn
  // fully shut or fully open here, never part way.
  const bool open = look == ObjectLook::Open || look == ObjectLook::Solved;
  draw_body(s, f, l, body_of(kind), b, c, open ? 1 : 0);
  mark(s, f, l, b, look);
}
}  // namespace

void draw_object(Symbol& s, int f, int l, ObjectKind kind, Rect b, Color c, ObjectLook look) {
  // The shadow is chosen from `b` itself, so the choice depends on the coordinates `b` is given
  // in. make_hotspot_symbol, whose drawing box starts at the origin, therefore picks its own
  // shadow and calls draw_look directly.
  object_shadow(s, f, l, b, 0.8);
  draw_look(s, f, l, kind, b, c, look);
}

// ---------------------------------------------------------------------------------------------
// Close-ups

Symbol& closeup(Library& lib, const std::string& name, const std::vector<ChainLabel>& chain,
                Color colour, const std::string& title) {
  int frames = 0;
  // A label asking for 0 frames still gets one, and a long one is cut to kMaxAnimFrames. The
  // layout loop below must clamp in the same way, or the labels would no longer fit the frame
  // count. An empty chain still gives a symbol of one frame.
  for (const ChainLabel& c : chain) frames += std::clamp(c.frames, 1, kMaxAnimFrames);
  Symbol& s = lib.define(name, std::max(frames, 1));
  // The room's light on a wall tinted by the object's colour, a table in front.
  Palette p = study();
  // `p` is a copy of the study palette, so tinting the wall leaves the shared one as it was.
  p.wall_top = shade(colour, 1.35), p.wall_bottom = shade(colour, 0.85);
  closeup_backdrop(s, 1, s.frames(), p);
  if (!title.empty())
    kit::label(s, 1, s.frames(), title, {140, 18, 320, 26}, 18, kit::kWhite, Align::Left, true);
  // `at` is the first frame of the current label, counted from 1. Lengths 1, 15 and 1 put the
  // labels on frames 1, 2 and 17 of a 17-frame symbol.
  int at = 1;
  for (const ChainLabel& c : chain) {
    int n = std::clamp(c.frames, 1, kMaxAnimFrames);
    s.label(at, "a" + std::to_string(c.label));
    // A moving sheen marks an animation label while it plays.
    for (int i = 1; n > 1 && i < n; ++i) {
      // The strip's centre moves by kRoomW / n a frame, and each frame holds just its own strip.
      // With n = 4 it stands at a quarter, a half and three quarters of the width; the label's
      // first frame has none, and neither has a rest of one frame.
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
  // Frames count from 1, so 0 can stand for "not found". The search does not stop at a match: if a
  // name occurs twice, the later one in the list wins.
  int first = 0;
  for (const auto& [frame, name] : s.labels())
    if (name == want) first = frame;
  if (!first) return {0, 0};
  // A label with nothing after it runs to the symbol's last frame. Otherwise the first entry found
  // beyond `first` ends the span, which relies on labels() listing frames in rising order.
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
  // A missing label stays {0, 0}; widening it regardless would give a span that starts at frame 0.
  if (sp.first) sp.last = s.frames();
  return sp;
}

namespace {
std::string size_key(Rect b, Color c) {
  // Colour channels are scaled by 255 and rounded to whole numbers, which keeps decimal points out
  // of symbol names. The sizes below are cut to whole units, so a width of 100.7 is written as
  // 100. Alpha takes no part in the key.
  auto h = [](double v) { return std::to_string(static_cast<int>(std::lround(v * 255))); };
  return std::to_string(static_cast<int>(b.w)) + "x" + std::to_string(static_cast<int>(b.h)) + "_" +
         h(c.r) + "_" + h(c.g) + "_" + h(c.b);
}
}  // namespace

Symbol& make_socket_symbol(Library& lib, const std::string& name, const std::string& picture,
                           double d, Color ring) {
  // Raising d first keeps the insets below positive: at the minimum of 60 the inner ring is still
  // 38 across.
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
    // The ghost is scaled to the inner ring, taking the picture as 80 units across: d = 84 gives
    // 62 / 80 = 0.775. It is placed unnamed and faint, over the rings.
    ghost.scale_x = ghost.scale_y = (d - 22) / 80;
    ghost.alpha = 0.42;
    s.child(1, 1, "", picture, ghost);
  }
  return s;
}

void drop_area(Library& lib, Symbol& s, int first, int last, Rect b, Color colour) {
  // A small box grows to the right and downwards, which also moves its centre: 40 x 40 at (10, 10)
  // becomes 60 x 60, and the socket is centred on (40, 40).
  b.w = std::max(b.w, kMinDrop);
  b.h = std::max(b.h, kMinDrop);
  // The socket is round and takes the shorter side, so in a 200 x 80 box it is 80 across and sits
  // in the middle.
  const double d = std::min(b.w, b.h);
  const std::string sym = "SceneKit_Drop_" + size_key({0, 0, d, d}, colour);
  // Areas of equal size and colour share one symbol, defined on first use. The key holds the plain
  // colour; the ring's lighter shade follows from it, so the key still tells rings apart.
  if (!lib.has(sym)) make_socket_symbol(lib, sym, "", d, shade(colour, 1.2));
  Transform t;
  t.x = b.x + b.w / 2, t.y = b.y + b.h / 2;
  s.child(first, last, "hitMc", sym, t);
}

void opener(Library& lib, Symbol& s, int first, int last, Rect b, Color colour,
            const std::string& name) {
  lock_opener(lib, s, first, last, b, OpenerKind::LockPlate, colour, "", name);
}

namespace {

// The closed part of an object that opens, in its own coordinates (0, 0, w, h).
void draw_opener(Symbol& o, double w, double h, OpenerKind kind, Color edge) {
  using namespace kit;
  const Color ink = Color::hex(0x1b120c);
  // The shadow goes in first, shifted by (3, 5), then the face for the kind, and last the lit
  // outline, 3 units outside the box. This order keeps the outline on top of whatever the face
  // draws.
  o.shape(1, 1, solid(round_rect_shape({3, 5, w, h}, 10), Color{0, 0, 0, 0.28}));
  switch (kind) {
    case OpenerKind::LockPlate: {
      // A brass lock plate with its escutcheon and keyhole.
      o.shape(1, 1,
              gradient_box({0, 0, w, h}, 10, shade(kit::kGold, 1.15), shade(kit::kGold, 0.7),
                           darker(edge, 0.2), 3));
      const Point c{w / 2, h / 2};
      // The lock is sized from the shorter side: a 100 x 50 plate gives r = 10 and an escutcheon
      // of 30 x 36, which stays inside the plate.
      const double r = std::min(w, h) * 0.2;
      o.shape(1, 1,
              stroked(oval({c.x - r * 1.5, c.y - r * 1.8, r * 3, r * 3.6}, shade(kit::kGold, 1.3)),
                      shade(kit::kGold, 0.55), 2));
      // The round part ends at the centre line, and the slot below starts 0.3 r above it, so the
      // two overlap and read as one keyhole.
      o.shape(1, 1, oval({c.x - r * 0.45, c.y - r * 0.9, r * 0.9, r * 0.9}, ink));
      o.shape(1, 1,
              poly({{c.x - r * 0.25, c.y - r * 0.3},
                    {c.x + r * 0.25, c.y - r * 0.3},
                    {c.x + r * 0.4, c.y + r * 0.9},
                    {c.x - r * 0.4, c.y + r * 0.9}},
                   ink));
      break;
    }
    case OpenerKind::Keypad: {
      // A steel cover on a hinge along its top, a pull tab at its foot, keys showing through
      // its vents.
      o.shape(1, 1,
              gradient_box({0, 0, w, h}, 8, Color::hex(0xc9d0d8), Color::hex(0x7d8792),
                           darker(edge, 0.2), 3));
      o.shape(1, 1, vbox({6, 4, w - 12, 10}, Color::hex(0x9aa3ad), Color::hex(0x5c6570), 3));
      // The hinge pins stand 24 units apart, and the limit keeps the last one off the right edge:
      // a cover 44 wide gets one.
      for (double x = 14; x + 10 < w - 6; x += 24)
        o.shape(1, 1, disc({x + 4, 9}, 2.5, Color::hex(0xdfe4ea)));
      // Vents stop 18 units short of the foot to stay clear of the pull tab. A cover 100 high gets
      // three, at 26, 42 and 58; one 44 high gets none.
      for (double y = 26; y + 8 < h - 18; y += 16)
        o.shape(1, 1, box({w * 0.18, y, w * 0.64, 5}, Color::hex(0x3a4048, 0.55), 2));
      o.shape(1, 1,
              vbox({w / 2 - 22, h - 14, 44, 10}, Color::hex(0xe6eaee), Color::hex(0x8a939d), 4));
      break;
    }
    case OpenerKind::Lid: {
      // The front edge of a lid, with its brass catch in the middle.
      o.shape(
          1, 1,
          gradient_box({0, 0, w, h}, 8, shade(edge, 1.2), shade(edge, 0.6), darker(edge, 0.4), 2));
      // Grooves fall at 30%, 60% and 90% of the height, but not within 6 units of the foot: a lid
      // 100 high has three, one 50 high has two.
      for (double y = h * 0.3; y < h - 6; y += h * 0.3)
        o.shape(1, 1, line({8, y}, {w - 8, y}, darker(edge, 0.45).with_alpha(0.6), 1.5));
      // The catch grows with the lid up to 48 x 52, so a large lid does not get an outsized one.
      const double cw = std::min(w * 0.3, 48.0), ch = std::min(h * 0.7, 52.0);
      o.shape(1, 1,
              gradient_box({w / 2 - cw / 2, h / 2 - ch / 2, cw, ch}, 5, shade(kit::kGold, 1.2),
                           shade(kit::kGold, 0.65), shade(kit::kGold, 0.45), 2));
      o.shape(1, 1, disc({w / 2, h / 2 + ch * 0.12}, cw * 0.16, ink));
      break;
    }
    case OpenerKind::Latch: {
      // A latch: a plate, the bar across it and the knob that lifts it.
      o.shape(1, 1,
              gradient_box({0, 0, w, h}, 8, Color::hex(0x8c8f94), Color::hex(0x4a4d52),
                           darker(edge, 0.2), 3));
      o.shape(1, 1,
              vbox({8, h / 2 - 7, w - 16, 14}, Color::hex(0xd8dde2), Color::hex(0x7a8088), 5));
      o.shape(1, 1, disc({w - 22, h / 2}, 11, shade(kit::kGold, 1.1)));
      o.shape(1, 1, disc({w - 22, h / 2}, 5, shade(kit::kGold, 0.6)));
      for (Point p : {Point{14, 12}, Point{w - 14, 12}, Point{14, h - 12}, Point{w - 14, h - 12}})
        o.shape(1, 1, disc(p, 3.5, Color::hex(0xb9bec6)));
      break;
    }
    case OpenerKind::Dial: {
      // A steel plate, the combination dial in its middle, the handle beside it.
      o.shape(1, 1,
              gradient_box({0, 0, w, h}, 8, Color::hex(0xc4ccd4), Color::hex(0x6d7782),
                           darker(edge, 0.2), 3));
      // The radius is bounded by both sides so that dial and handle fit next to each other. On a
      // 120 x 100 plate r is 24, the dial's centre is at x = 45.6, the handle's hub at 96, and its
      // longest reach is 115.2, still on the plate.
      const double r = std::min(h * 0.36, w * 0.2);
      const Point c{w / 2 - r * 0.6, h / 2};
      o.shape(1, 1, disc(c, r + 5, Color::hex(0x4a525c)));
      o.shape(1, 1, disc(c, r, Color::hex(0xdfe4ea)));
      // Twelve ticks stand 30 degrees apart; those with i divisible by 3 (right, bottom, left,
      // top) are drawn thicker.
      for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        o.shape(1, 1,
                line({c.x + std::cos(a) * r * 0.72, c.y + std::sin(a) * r * 0.72},
                     {c.x + std::cos(a) * r * 0.92, c.y + std::sin(a) * r * 0.92},
                     Color::hex(0x3a4048), i % 3 ? 1.5 : 3));
      }
      o.shape(1, 1, disc(c, r * 0.42, Color::hex(0x9aa3ad)));
      o.shape(1, 1,
              poly({{c.x - 5, c.y - r - 9}, {c.x + 5, c.y - r - 9}, {c.x, c.y - r - 2}},
                   shade(kit::kGold, 1.1)));
      const Point hc{c.x + r * 2.1, c.y};
      o.shape(1, 1, disc(hc, 9, Color::hex(0x4a525c)));
      // The three spokes are a third of a turn apart, in radians.
      for (double a : {0.0, 2.094, 4.189})
        o.shape(1, 1,
                line(hc, {hc.x + std::cos(a) * r * 0.8, hc.y + std::sin(a) * r * 0.8},
                     shade(kit::kGold, 0.9), 6));
      break;
    }
  }
  // Lit round its edge: this is the part to try.
  o.shape(1, 1,
          stroked(filled(round_rect_shape({-3, -3, w + 6, h + 6}, 12), Fill::none()),
                  Color::hex(0xfff2a8, 0.85), 3));
}

}  // namespace

namespace {
// The symbol lock_opener places: top-left at its origin, `size` raised to the least tap size.
std::string opener_symbol(Library& lib, Point size, OpenerKind kind, Color edge,
                          const std::string& tag) {
  // The size is raised before the key is built, so boxes below the tap minimum on both sides come
  // to the same size and can share one symbol.
  const Rect b{0, 0, std::max(size.x, kit::kMinTapW), std::max(size.y, kit::kMinTapH)};
  const std::string sym = "SceneKit_Lock" + std::to_string(static_cast<int>(kind)) + "_" +
                          size_key(b, edge) + (tag.empty() ? "" : "_" + tag);
  // The name carries everything the drawing depends on: kind, size, edge colour and tag. The tag
  // belongs there because it is placed inside the symbol; without it, two openers differing only
  // in their tag would show the same one.
  if (!lib.has(sym)) {
    Symbol& o = lib.define(sym);
    draw_opener(o, b.w, b.h, kind, edge);
    if (!tag.empty()) {
      // The tag hangs from a screw near the plate's top left, over its face.
      const double k = std::clamp(b.h / 150, 0.5, 0.9);
      // The tag's scale follows the height between 0.5 and 0.9: 120 high gives 0.8. The screw sits
      // 22% across, at most 40 units in, so on a wide plate the tag stays near the left.
      hang_tag(o, 1, 1, tag, {std::min(b.w * 0.22, 40.0), 12}, k, "emblem");
    }
  }
  return sym;
}
}  // namespace

void lock_opener(Library& lib, Symbol& s, int first, int last, Rect b, OpenerKind kind, Color edge,
                 const std::string& tag, const std::string& name) {
  Transform t;
  // The symbol already has the box's size, so it is moved but not scaled. A box below the tap
  // minimum therefore extends to the right and downwards from its corner.
  t.x = b.x, t.y = b.y;
  s.child(first, last, name, opener_symbol(lib, {b.w, b.h}, kind, edge, tag), t);
}

void hang_tag(Symbol& s, int first, int last, const std::string& tag, Point screw, double scale,
              const std::string& name) {
  // The screw shrinks with the tag only down to a scale of 0.6, so a tag at 0.5 still hangs from a
  // visible head of radius 2.7.
  s.shape(first, last, disc(screw, 4.5 * std::max(scale, 0.6), Color::hex(0xb9a06a)));
  s.shape(first, last, disc(screw, 2 * std::max(scale, 0.6), Color::hex(0x5a4422)));
  // The tag's string ends at (6, -30) of its symbol.
  Transform t;
  // Solves for the origin that brings the string's end onto the screw. With a scale of 0.5 and the
  // screw at (40, 12) the tag goes to (37, 27), and its string ends at (37 + 3, 27 - 15).
  t.x = screw.x - 6 * scale, t.y = screw.y + 30 * scale;
  t.scale_x = t.scale_y = scale;
  s.child(first, last, name, tag, t);
}

Symbol& make_spot_symbol(Library& lib, const std::string& name, const std::string& picture) {
  Symbol& s = lib.define(name);
  // Halo first, then the shadow low under the origin, then the picture, so the item covers both.
  s.shape(1, 1, solid(ellipse_shape({-38, -38, 76, 76}), Color::hex(0xfff1c0, 0.35)));
  s.shape(1, 1, solid(ellipse_shape({-30, 22, 60, 12}), Color{0, 0, 0, 0.25}));
  Transform t;
  t.scale_x = t.scale_y = 0.95;
  s.child(1, 1, "pic", picture, t);
  return s;
}

Symbol& make_pickup_symbol(Library& lib, const std::string& name, const std::string& picture) {
  const std::string centred = name + "_spot";
  // The centred spot gets its own name derived from `name`. If a symbol of that name already
  // exists it is used as it stands, whatever `picture` says.
  if (!lib.has(centred)) make_spot_symbol(lib, centred, picture);
  Symbol& s = lib.define(name);
  // The whole 76 x 76 takes the finger.
  s.shape(1, 1, solid(rect_shape({0, 0, 76, 76}), Color{0, 0, 0, 0}));
  Transform t;
  // Half of 76: it moves the centred spot so that its halo fills the square from the origin.
  t.x = t.y = 38;
  s.child(1, 1, "spot", centred, t);
  return s;
}

void pickup(Symbol& s, int first, int last, int item, const std::string& spot, Point at) {
  Transform t;
  t.x = at.x, t.y = at.y;
  // The name is built from the item number: item 5 becomes "obj5_0".
  s.child(first, last, "obj" + std::to_string(item) + "_0", spot, t);
}

// ---------------------------------------------------------------------------------------------
// Puzzle controls

Symbol& make_dial_symbol(Library& lib, const std::string& name, int digits, Color colour,
                         Emblem emblem) {
  // The drum is drawn first and the emblem added over all its frames, so the mark stays put while
  // the digit changes. It is 14 wide from x = 25, which centres it on the 64-wide drum.
  Symbol& s = make_digit_dial_symbol(lib, name, digits, colour, DialStyle::Drum);
  // The puzzle's mark, small and flat, stamped on the drum's top ridge.
  s.shape(1, s.frames(), emblem_shape(emblem, {25, 1, 14, 14}, shade(colour, 0.8)));
  return s;
}

Symbol& make_order_button_symbol(Library& lib, const std::string& name, int i) {
  return make_symbol_button(lib, name, button_glyph(i), button_colour(i), ButtonStyle::Round);
}

Symbol& make_switch_symbol(Library& lib, const std::string& name, int states, Color colour) {
  // At least two states, since the knob's height is divided by states - 1.
  states = std::max(states, 2);
  Symbol& s = lib.define(name, states);
  const double w = 60, h = 120;
  s.shape(1, states, solid(round_rect_shape({3, 5, w, h}, 10), Color{0, 0, 0, 0.3}));
  s.shape(1, states,
          kit::vbox({0, 0, w, h}, Color::hex(0x3a3e46), Color::hex(0x1b1d22), 10,
                    shade(colour, 1.2), 2));
  s.shape(1, states, solid(round_rect_shape({w / 2 - 5, 14, 10, 62}, 5), Color::hex(0x0b0c0e)));
  // Frame k gets its own lever, lamps and number over the shared plate. The knob's travel of 56
  // units is split evenly: with three states it stands at y = 70, 42 and 14, lowest for state 1,
  // where it is grey.
  for (int k = 1; k <= states; ++k) {
    // The lever's knob climbs with the state; lamp k of K is lit.
    double y = 70 - 56.0 * (k - 1) / (states - 1);
    s.shape(k, k, kit::line({w / 2, 45}, {w / 2, y}, Color::hex(0xc4c9d0), 5));
    s.shape(k, k, disc({w / 2, y}, 12, k == 1 ? Color::hex(0x6b7078) : colour));
    for (int j = 1; j <= states; ++j) {
      // Lamps fill rows of four, spread over the plate's width less 8 at each side. Two states put
      // them at x = 8 and 52; a fifth lamp starts a second row, 10 units lower at x = 8. Only lamp
      // k is lit, not those before it.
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
  // The arrow is a symbol of its own so that the button can hold it as a named child.
  const std::string arrow = name + "_aa";
  {
    Symbol& a = lib.define(arrow);
    // A three-quarter circle with its arrowhead, turning the button's way (y points down, so a
    // growing angle turns clockwise on screen).
    std::vector<PathOp> ops;
    const double r = 18;
    // Nineteen points, 15 degrees apart, run from 45 to 315 degrees. A negative direction flips
    // the sign of the angle, which mirrors the arc top to bottom; 0 counts as clockwise.
    for (int i = 0; i <= 18; ++i) {
      double t = (direction >= 0 ? 1 : -1) * (M_PI * 0.25 + i * M_PI * 1.5 / 18);
      Point p{r * std::cos(t), r * std::sin(t)};
      ops.push_back({i ? PathOp::Op::Line : PathOp::Op::Move, {p}});
    }
    Shape arc = path_shape(ops);
    arc.stroke = {kit::kWhite, 6};
    a.shape(1, 1, arc);
    // The same angle as the arc's last point, so the head sits on its end. It points down at the
    // upper right for clockwise and up at the lower right for anticlockwise. Changing the arc's
    // sweep means changing this too.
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
  // The cap is the only thing that differs between the two frames. The arrow is placed afterwards
  // on both, so it stays visible on the green cap.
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
  // Eight spokes, 45 degrees apart, end at 0.72 r, just inside the lighter disc of 0.75 r. The hub
  // drawn later covers the point where they meet.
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
  // The spokes alone look the same after each eighth of a turn; this single marker and the
  // off-centre handle make the angle readable.
  s.shape(1, 1, solid(polygon_shape({{-12, -r + 2}, {12, -r + 2}, {0, -r + 26}}), kit::kWhite));
  return s;
}

// ---------------------------------------------------------------------------------------------
// Door, hotspots, wall looks

Symbol& make_door_symbol(Library& lib, const std::string& name, Point size, Color colour) {
  return make_door_symbol(lib, name, size, colour, Body::Door);
}

Symbol& make_door_symbol(Library& lib, const std::string& name, Point size, Color colour,
                         Body body) {
  const double w = size.x, h = size.y;
  // The body is drawn 8 units beyond the door's size at the left, right and top, while its foot
  // stays at h. The lambda may capture w and h by reference because make_door_chain calls it only
  // before returning.
  return make_door_chain(lib, name, 15, [&](Symbol& s, int f, double t) {  // "a2": half a second
    draw_body(s, f, f, body, {-8, -8, w + 16, h + 8}, colour, t);
  });
}

Symbol& make_door_chain(Library& lib, const std::string& name, int opening,
                        const std::function<void(Symbol& s, int frame, double t)>& draw) {
  // One shut frame, `opening` moving ones and two open rests. With 15 that makes 18 frames, with
  // the labels on 1, 2, 17 and 18. `opening` must be at least 1: at 0, "a2" and "a3" would fall on
  // the same frame.
  Symbol& s = lib.define(name, opening + 3);
  s.label(1, "a1").label(2, "a2").label(opening + 2, "a3").label(opening + 3, "a4");
  // t rises by 1 / opening a frame from the shut frame: with 15, frame 2 is at 1/15 and frame 16
  // reaches 1. The cap holds the two rest frames at fully open.
  for (int f = 1; f <= s.frames(); ++f)
    draw(s, f, f == 1 ? 0.0 : std::min(1.0, static_cast<double>(f - 1) / opening));
  return s;
}

Symbol& make_hotspot_symbol(Library& lib, const std::string& name, const HotspotLooks& sp) {
  const int frames = sp.second_look ? 4 : 3;
  Symbol& s = lib.define(name, frames);
  s.label(1, "a1").label(2, "a2").label(3, "a3");
  if (sp.second_look) s.label(4, "a4");
  // The clip draws in its own coordinates, so the box moves to the origin and is raised to the
  // least tap size.
  Rect local{0, 0, std::max(sp.box.w, kit::kMinTapW), std::max(sp.box.h, kit::kMinTapH)};
  // A floor shadow only for what stands on the floor; a wall-hung object shades the wall.
  const bool on_floor = sp.box.bottom() >= kFloorLine;
  // Shadow and object for one frame. The floor test uses the box in stage units: one at y = 250
  // and 120 high ends at 370 and stands on the floor, while `local` ends at 120 and would tell
  // nothing about that.
  auto look = [&](int f, ObjectLook l) {
    if (on_floor)
      soft_shadow(s, f, f, local, 0.8);
    else
      wall_shadow(s, f, f, local, 0.8);
    draw_look(s, f, f, sp.kind, local, sp.colour, l);
  };
  // A wall look replaces the whole of frame 1, shadow included, so its symbol has to bring its
  // own.
  if (!sp.wall_look.empty())
    s.child(1, 1, "m" + std::to_string(sp.n) + "_2", sp.wall_look);
  else
    look(1, ObjectLook::Closed);
  look(2, ObjectLook::Open);
  look(3, ObjectLook::Solved);
  if (sp.second_look) look(4, ObjectLook::Second);
  if (!sp.caption.empty() && sp.show_caption == Caption::Shown)
    kit::label(s, 1, frames, sp.caption, {-20, local.h + 2, local.w + 40, 20}, 14, kit::kWhite);
  if (!sp.closeup.empty()) {
    // The close-up covers the room area whatever the hotspot's place on the wall.
    Transform t;
    // Undoes the clip's own position, on the condition that the clip is placed at box.x, box.y
    // unscaled. For a hotspot at (200, 150) the close-up goes to (-200, -150), which is the room's
    // origin.
    t.x = -sp.box.x, t.y = -sp.box.y;
    // Held on frame 2 alone, so leaving the open look removes the close-up. It is added after the
    // drawn looks and lies over them.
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
    // An empty list still makes one frame, and this test gives it the closed look instead of
    // reading past the end of `looks`.
    ObjectLook l = k <= static_cast<int>(looks.size()) ? looks[k - 1] : ObjectLook::Closed;
    draw_object(s, k, k, kind,
                {0, 0, std::max(size.x, kit::kMinTapW), std::max(size.y, kit::kMinTapH)}, colour,
                l);
  }
  return s;
}

}  // namespace tov::scene_kit
