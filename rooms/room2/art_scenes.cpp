// Room 2's hotspots and close-ups, built from the scene table: each hotspot's closed, open and
// solved looks, its close-up with the labels of its shape (drop area, opener, puzzle controls,
// animations, the offered item or the clue), the tile board, the wheel and the exit door, the
// set dressing of the three walls and the five window views.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "rooms/room2/answers.h"
#include "rooms/room2/art.h"

namespace tov::l2 {

namespace {

using scene_kit::Body;
using scene_kit::ChainLabel;
using scene_kit::ObjectLook;
using scene_kit::Span;

const Color kPaper = Color::hex(0xf2f6f8);
const Color kInk = Color::hex(0x1d2630);

std::string num(int n) { return std::to_string(n); }

Transform at(double x, double y, double scale = 1) {
  Transform t;
  t.x = x, t.y = y, t.scale_x = t.scale_y = scale;
  return t;
}

Shape box(Rect r, Color c, double radius = 0) {
  return filled(radius > 0 ? round_rect_shape(r, radius) : rect_shape(r), c);
}

TextStyle text_style(Rect b, double size, Color c, Align a = Align::Centre) {
  TextStyle t;
  t.box = b;
  t.size = std::max(size, kit::kMinText);
  t.color = c;
  t.align = a;
  t.bold = true;
  return t;
}

std::string capitalised(std::string s) {
  if (s.rfind("the ", 0) == 0) s = s.substr(4);
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

std::vector<ChainLabel> chain_of(Form f) {
  switch (f) {
    case Form::Pickup:
    case Form::ClueView:
      return {{1, 1}};
    case Form::Item:
    case Form::Clue:
    case Form::Passage:
    case Form::Open:
    case Form::Tiles:
      return {{1, 1}, {2, kAnim}, {3, 1}};
    case Form::ClueChain:
    case Form::TwoStage:
    case Form::ItemDials:
      return {{1, 1}, {2, kAnim}, {3, 1}, {4, kAnim}, {5, 1}};
    case Form::Opener:
    case Form::Exit:
      return {{1, 1}, {2, 1}, {3, kAnim}, {4, 1}};
  }
  return {{1, 1}};
}

// The last label of a shape (its final rest).
int final_label(Form f) {
  const auto c = chain_of(f);
  return c.back().label;
}

// The label whose controls form the puzzle view, 0 for none.
int puzzle_label(Form f) {
  switch (f) {
    case Form::Opener:
    case Form::Exit:
      return 2;
    case Form::Open:
    case Form::Tiles:
      return 1;
    case Form::ItemDials:
      return 3;
    default:
      return 0;
  }
}

// The close-up label (and scene) that shows the clue of a puzzle, if it is a scene.
const level2::ClueSource* clue_in_scene(int scene) {
  for (const auto& c : level2::clue_sources())
    if (c.clue_scene == scene) return &c;
  return nullptr;
}

// The grid of an order puzzle's M buttons, around (350, 215).
Point button_at(int i, int m) {
  const int cols = m <= 5 ? m : m == 9 ? 3 : m == 10 ? 5 : 8;
  const int rows = (m + cols - 1) / cols;
  const double step = m > 9 ? 78 : 88;
  const int r = (i - 1) / cols, c = (i - 1) % cols;
  return {350 - cols * step / 2 + c * step + (step - 72) / 2,
          215 - rows * step / 2 + r * step + (step - 72) / 2};
}

void order_controls(Library& lib, Symbol& up, Span sp, int scene) {
  const level2::OrderAnswer* a = level2::order_answer(scene);
  if (!a) return;
  // The buttons sit on a plate of the object.
  const int m = static_cast<int>(a->buttons.size());
  Point first = button_at(1, m), last = button_at(m, m);
  Rect plate{first.x - 18, first.y - 18, last.x - first.x + 62 + 36, last.y - first.y + 62 + 36};
  scene_kit::control_plate(up, sp.first, sp.last, plate, scene_kit::PlateStyle::Steel,
                           mark(scene).colour);
  for (int i = 1; i <= m; ++i) {
    Point p = button_at(i, m);
    const int b = a->buttons[i - 1];
    up.child(sp.first, sp.last, "c" + num(b), order_button_symbol(lib, b), at(p.x, p.y));
  }
}

void dial_controls(Library& lib, Symbol& up, Span sp, int scene) {
  const level2::DialAnswer* a = level2::dial_answer(scene);
  if (!a) return;
  const int d = static_cast<int>(a->targets.size());
  const double step = 84, x0 = 350 - d * step / 2 + (step - 64) / 2, y = 176;
  scene_kit::control_plate(up, sp.first, sp.last, {x0 - 20, y - 22, d * step - 20 + 40, 88 + 44},
                           scene_kit::PlateStyle::Brass, mark(scene).colour);
  const std::string dial = dial_symbol(lib, scene, level2::dial_frames(*a));
  for (int i = 1; i <= d; ++i)
    up.child(sp.first, sp.last, "c" + num(i), dial, at(x0 + (i - 1) * step, y));
}

// The tile board: sixteen tiles in four quarters, the joins between neighbours drawn as bars
// (the four centre tiles are joined in a ring across the quarters), and the goal beside it.
Point tile_at(int i) {
  const int r = (i - 1) / 4, c = (i - 1) % 4;
  return {146.0 + c * 68 + (c >= 2 ? 10 : 0), 80.0 + r * 68 + (r >= 2 ? 10 : 0)};
}

void tile_board(Library& lib, Symbol& up, Span sp) {
  Point tl = tile_at(1), br = tile_at(16);
  up.shape(
      sp.first, sp.last,
      kit::gradient_box({tl.x - 16, tl.y - 12, br.x - tl.x + 64 + 32, br.y - tl.y + 64 + 24}, 14,
                        Color::hex(0x3b4b58), Color::hex(0x25313b), Color::hex(0x7a8a98), 2));
  const auto& nb = level2::tile_neighbours();
  for (int i = 1; i <= level2::kTiles; ++i)
    for (int j : nb[i]) {
      if (j < i) continue;
      Point a = tile_at(i), b = tile_at(j);
      Point ca{a.x + 32, a.y + 32}, cb{b.x + 32, b.y + 32};
      if (std::abs(ca.y - cb.y) < 1)
        up.shape(sp.first, sp.last,
                 box({std::min(ca.x, cb.x), ca.y - 5, std::abs(cb.x - ca.x), 10},
                     Color::hex(0xa9b8c4), 4));
      else
        up.shape(sp.first, sp.last,
                 box({ca.x - 5, std::min(ca.y, cb.y), 10, std::abs(cb.y - ca.y)},
                     Color::hex(0xa9b8c4), 4));
    }
  const std::string tile = tile_symbol(lib);
  for (int i = 1; i <= level2::kTiles; ++i) {
    Point p = tile_at(i);
    Placement pl;
    pl.kind = Placement::Kind::Instance;
    pl.first = sp.first, pl.last = sp.last;
    pl.name = "m" + num(i), pl.symbol = tile, pl.transform = at(p.x, p.y);
    pl.frame = level2::kTileStart[i];
    up.place(pl);
  }
  up.child(sp.first, sp.last, "goal", goal_symbol(lib), at(560, 215));
  kit::label(up, sp.first, sp.last, "Tap a tile, then a joined neighbour, to swap colours",
             {120, 372, 190, 40}, 14, kPaper, Align::Left);
}

// The timed stop: the wheel, its four lamps, the miss sign and the stop button.
void wheel_board(Library& lib, Symbol& up, Span sp) {
  up.child(sp.first, sp.last, "a1", wheel_symbol(lib), at(330, 212));
  for (int s = 1; s <= 4; ++s)
    up.child(sp.first, sp.last, "l" + num(s), lamp_symbol(lib, s), at(40, 90 + (s - 1) * 70));
  const std::string miss = "L2_TryMc";
  if (!lib.has(miss)) {
    Symbol& t = lib.define(miss, 2);
    t.shape(1, 1, box({0, 0, 170, 50}, Color::hex(0x000000, 0.25), 10));
    t.text(1, 1, "", "Light them in order", text_style({0, 0, 170, 50}, 15, kPaper));
    t.shape(2, 2, box({0, 0, 170, 50}, Color::hex(0xb03a2e), 10));
    t.text(2, 2, "", "Missed!", text_style({0, 0, 170, 50}, 22, kPaper));
  }
  up.child(sp.first, sp.last, "try_mc", miss, at(500, 300));
  const std::string stop = "L2_StopBtn";
  if (!lib.has(stop)) {
    Symbol& b = lib.define(stop);
    b.shape(1, 1, filled(ellipse_shape({3, 6, 100, 100}), Color{0, 0, 0, 0.3}));
    b.shape(1, 1,
            stroked(filled(ellipse_shape({0, 0, 100, 100}),
                           Fill::vertical(0, 100, Color::hex(0xe0564a), Color::hex(0x9c2a20))),
                    Color::hex(0x5d1a14), 3));
    b.text(1, 1, "", "STOP", text_style({0, 0, 100, 100}, 24, kPaper));
  }
  up.child(sp.first, sp.last, "c1", stop, at(530, 150));
}

// The piece of the close-up where the item goes: the body's own socket; a second item goes
// beside the first.
Rect socket_rect(const SceneArt& a, int stage) {
  Point c = scene_kit::body_socket(a.body, scene_kit::closeup_box(a.body));
  if (stage == 2) c.x += c.x > 350 ? -110 : 110;
  return {c.x - 42, c.y - 42, 84, 84};
}

// How far open the object stands on each frame of its close-up: shut until the last stage
// (half open between the stages of a two-stage chain), opening through the animations.
std::vector<double> openness(const Symbol& up, Form f) {
  std::vector<double> v(up.frames() + 1, 0);
  const int last = final_label(f);
  const bool two = f == Form::ClueChain || f == Form::TwoStage || f == Form::ItemDials;
  for (const auto& [frame, label] : up.labels()) {
    (void)frame;
    const int k = std::stoi(label.substr(1));
    Span sp = scene_kit::span(up, k);
    double from = 0, to = 0;
    if (k == last) {
      from = to = 1;
    } else if (two && k == 2) {
      to = 0.5;
    } else if (two && k == 3) {
      from = to = 0.5;
    } else if (k == last - 1 && sp.last > sp.first) {
      from = two ? 0.5 : 0, to = 1;
    }
    for (int fr = sp.first; fr <= sp.last; ++fr)
      v[fr] =
          sp.last > sp.first ? from + (to - from) * (fr - sp.first) / (sp.last - sp.first) : from;
  }
  return v;
}

bool is_shelved(Body b) {
  switch (b) {
    case Body::ScrewBox:
    case Body::MusicBox:
    case Body::WritingBox:
    case Body::Crate:
    case Body::Cage:
    case Body::Clock:
    case Body::Lamp:
    case Body::Piano:
    case Body::Chest:
    case Body::Globe:
    case Body::Vase:
    case Body::FortuneBox:
      return true;
    default:
      return false;
  }
}

// The small mark a hotspot wears on the wall: a green tick once solved, an amber dot between
// two stages.
void wall_mark(Symbol& s, int f, Rect box, bool solved) {
  const double r = 11;
  Point c{box.right() - 4, box.y + 4};
  s.shape(f, f, filled(ellipse_shape({c.x - r - 2, c.y - r - 2, 2 * r + 4, 2 * r + 4}), kPaper));
  s.shape(f, f,
          filled(ellipse_shape({c.x - r, c.y - r, 2 * r, 2 * r}),
                 solved ? Color::hex(0x38b25a) : Color::hex(0xe8a33a)));
  if (solved) {
    Shape t = path_shape({{PathOp::Op::Move, {{c.x - 5, c.y}}},
                          {PathOp::Op::Line, {{c.x - 1, c.y + 4}}},
                          {PathOp::Op::Line, {{c.x + 6, c.y - 5}}}});
    t.stroke = {kPaper, 3};
    s.shape(f, f, t);
  }
}

}  // namespace

void build_hotspot(Library& lib, Symbol& container, const SceneArt& a) {
  const scene_kit::Palette& pal = scene_kit::workshop();
  const std::string n = num(a.n);
  const std::string name = "L2_m" + n + "_1";
  const auto chain = chain_of(a.form);
  int frames = 0;
  for (const ChainLabel& c : chain) frames += c.frames;
  Symbol& up = lib.define(name, frames);
  {
    int at_frame = 1;
    for (const ChainLabel& c : chain) {
      up.label(at_frame, "a" + num(c.label));
      at_frame += c.frames;
    }
  }
  scene_kit::closeup_backdrop(up, 1, frames, pal, capitalised(a.what));
  const int last = final_label(a.form);
  const Rect big = scene_kit::closeup_box(a.body);
  const std::vector<double> open = openness(up, a.form);

  // The object itself, large, opening as its stages go by. The tile board and the wheel fill
  // their puzzle views; the object shows behind them only once solved.
  for (int f = 1; f <= frames; ++f) {
    const bool board =
        (a.form == Form::Tiles || a.form == Form::Exit) && f < scene_kit::span(up, last).first;
    if (board) continue;
    scene_kit::soft_shadow(up, f, f, big);
    scene_kit::draw_body(up, f, f, a.body, big, a.colour, open[f], pal);
  }
  if (puzzle_label(a.form)) up.child(1, frames, "emblem", emblem_symbol(lib, a.n), at(640, 110));

  // Drop areas, where an item goes.
  auto drop = [&](int label, int stage) {
    Span sp = scene_kit::span(up, label);
    Rect r = socket_rect(a, stage);
    const int item = stage <= static_cast<int>(a.acting.size()) ? a.acting[stage - 1] : 0;
    up.child(sp.first, sp.last, "hitMc", socket_symbol(lib, item), at(r.x, r.y));
  };
  switch (a.form) {
    case Form::Item:
    case Form::Clue:
    case Form::Passage:
    case Form::ClueChain:
    case Form::ItemDials:
      drop(1, 1);
      break;
    case Form::TwoStage:
      drop(1, 1);
      drop(3, 2);
      break;
    default:
      break;
  }

  // Openers and puzzle controls.
  if (a.form == Form::Opener || a.form == Form::Exit) {
    Span sp = scene_kit::span(up, 1);
    Rect face = scene_kit::body_face(a.body, big);
    scene_kit::opener(lib, up, sp.first, sp.last,
                      {face.x + face.w / 2 - 60, face.y + face.h / 2 - 45, 120, 90},
                      mark(a.n).colour);
  }
  if (int pl = puzzle_label(a.form)) {
    Span sp = scene_kit::span(up, pl);
    if (a.form == Form::Tiles)
      tile_board(lib, up, sp);
    else if (a.form == Form::Exit)
      wheel_board(lib, up, sp);
    else if (level2::order_answer(a.n))
      order_controls(lib, up, sp, a.n);
    else
      dial_controls(lib, up, sp, a.n);
  }

  // The clue the final look shows, and the item it offers.
  if (const level2::ClueSource* c = clue_in_scene(a.n)) {
    Span sp = scene_kit::span(up, c->clue_label);
    up.child(sp.first, sp.last, "clue", clue_symbol(lib, c->puzzle_scene), at(350, 230));
  }
  if (a.offers) {
    Span sp = scene_kit::span(up, last);
    Rect in = scene_kit::body_inside(a.body, big);
    scene_kit::pickup(up, sp.first, sp.last, a.offers, spot_symbol(lib, a.offers),
                      {in.x + in.w / 2, in.y + in.h / 2});
  }

  // The hotspot on the wall: closed, open (holding the close-up), solved, and between two
  // stages a second closed look.
  const bool second = a.form == Form::TwoStage || a.form == Form::ItemDials;
  // The clue view and the exit have no solved look: only "a1" and "a2".
  const bool solved_look = a.form != Form::ClueView && a.form != Form::Exit;
  Symbol& hs = lib.define("L2_m" + n, second ? 4 : solved_look ? 3 : 2);
  hs.label(1, "a1").label(2, "a2");
  if (solved_look) hs.label(3, "a3");
  if (second) hs.label(4, "a4");
  const Rect local{0, 0, std::max(a.wall.w, 56.0), std::max(a.wall.h, 60.0)};
  // The whole box takes the finger, not only the drawn parts of the object.
  hs.shape(1, hs.frames(), filled(rect_shape(local), Color{0, 0, 0, 0}));
  if (a.form == Form::Exit) {
    // The wall look: the wheel lock set in the wall until the door is released, then the door.
    const std::string wall = "L2_m33_2";
    Symbol& w = lib.define(wall, 2);
    w.label(1, "a1").label(2, "a2");
    // No door yet: a steel plate bolted over the doorway, its wheel lock in the middle.
    w.shape(1, 1,
            box({local.x - 8, local.y - 8, local.w + 16, local.h + 8}, Color::hex(0x2c3a46), 4));
    w.shape(1, 1,
            kit::gradient_box(local, 4, Color::hex(0x8b9aa6), Color::hex(0x5a6874),
                              Color::hex(0x3b4650), 2));
    for (double y : {local.y + 10, local.bottom() - 22})
      for (double x : {local.x + 10, local.right() - 22})
        w.shape(1, 1, filled(ellipse_shape({x, y, 12, 12}), Color::hex(0xc9d3da)));
    scene_kit::draw_body(w, 1, 1, Body::Pipes,
                         {local.x + 10, local.y + local.h * 0.35, local.w - 20, local.h * 0.4},
                         a.colour, 0, pal);
    w.shape(1, 1, box({local.x + 20, local.y + 18, local.w - 40, 34}, Color::hex(0x2f9a4f), 6));
    w.text(1, 1, "", "EXIT",
           text_style({local.x + 20, local.y + 18, local.w - 40, 34}, 20, kPaper));
    w.shape(2, 2,
            box({local.x - 8, local.y - 8, local.w + 16, local.h + 8}, Color::hex(0x2c3a46), 4));
    w.child(2, 2, "door",
            scene_kit::make_door_symbol(lib, "L2_Door", {local.w, local.h}, Color::hex(0x3d6e99))
                .name());
    hs.child(1, 1, "m" + n + "_2", wall);
  } else {
    scene_kit::draw_body(hs, 1, 1, a.body, local, a.colour, 0, pal);
  }
  scene_kit::draw_body(hs, 2, 2, a.body, local, a.colour, 0.3, pal);
  if (solved_look) {
    scene_kit::draw_body(hs, 3, 3, a.body, local, a.colour, 1, pal);
    wall_mark(hs, 3, local, true);
  }
  if (second) {
    scene_kit::draw_body(hs, 4, 4, a.body, local, a.colour, 0.5, pal);
    wall_mark(hs, 4, local, false);
  }
  // Boxes that hang nowhere stand on a bracket shelf.
  const bool shelf = a.wall.bottom() < 300 && is_shelved(a.body);
  if (a.form == Form::Tiles) {
    // The board on the wall shows its tiles: mixed up until solved, sorted once solved.
    const Rect in = scene_kit::body_inside(a.body, local);
    const double step = std::min(in.w, in.h) / 4.4;
    for (int f = 1; f <= hs.frames(); ++f)
      for (int i = 1; i <= level2::kTiles; ++i) {
        const int r = (i - 1) / 4, c = (i - 1) % 4;
        const int colour = f == 3 ? level2::kTileGoal[i] : level2::kTileStart[i];
        const double x = in.x + (in.w - 4 * step) / 2 + c * step,
                     y = in.y + (in.h - 4 * step) / 2 + r * step;
        hs.shape(f, f, box({x + 1, y + 1, step - 2, step - 2}, tile_colour(colour), 2));
      }
  }
  if (a.form == Form::Pickup) {
    // What lies there to take shows on the wall until it is taken (the solved look then).
    const Rect in = scene_kit::body_inside(a.body, local);
    hs.child(1, 1, "", item_symbol(a.offers), at(in.x + in.w / 2, in.y + in.h / 2, 0.55));
  }
  hs.child(2, 2, "m" + n + "_1", name, at(-a.wall.x, -a.wall.y));
  const bool picture = a.offers && a.form != Form::Pickup;
  if (picture) {
    Rect in = scene_kit::body_inside(a.body, local);
    hs.child(3, 3, "obj" + num(a.offers) + "_0", spot_symbol(lib, a.offers),
             at(in.x + in.w / 2, in.y + in.h / 2, 0.55));
  }
  if (shelf)
    scene_kit::wall_shelf(container, 1, 1, pal, {a.wall.x - 12, a.wall.bottom(), a.wall.w + 24, 9});
  // Its shadow and its name under it belong to the wall, not to what a finger can open.
  if (!shelf && a.form != Form::Exit) scene_kit::soft_shadow(container, 1, 1, a.wall, 0.8);
  scene_kit::caption(container, 1, 1, capitalised(a.what),
                     {a.wall.x, a.wall.y, local.w, local.h}, Color::hex(0x1c2630, 0.5), false);
  container.child(1, 1, "m" + n, hs.name(), at(a.wall.x, a.wall.y));
}

scene_kit::WallPlan wall_plan(int view) {
  using scene_kit::Dressing;
  scene_kit::WallPlan plan;
  plan.light = scene_kit::LightSource::Lamp;
  switch (view) {
    case 1:  // the bench wall: bricks, a pipe run
      plan.panels = 3;
      plan.light_box = {300, 0, 100, 60};
      plan.dressing = {{Dressing::Pipe, {560, 60, 40, 120}}};
      break;
    case 2:  // the electrics wall: tiles, a stool
      plan.panels = 2;
      plan.light_box = {470, 0, 100, 60};
      plan.dressing = {{Dressing::Stool, {580, 336, 50, 56}}};
      break;
    default:  // the back wall with the exit: tall panels, a plant
      plan.panels = 1;
      plan.light_box = {150, 0, 100, 60};
      plan.dressing = {{Dressing::Plant, {334, 326, 36, 66}}};
      break;
  }
  return plan;
}

void build_window(Library& lib, Symbol& v, int w) {
  const int items[] = {0, 2, 3, 19, 5, 7};
  const int item = items[w];
  const std::string pic = item_symbol(item);
  auto frames = [&](std::vector<ChainLabel> chain) {
    int at_frame = 1;
    for (const ChainLabel& c : chain) {
      v.label(at_frame, "a" + num(c.label));
      at_frame += c.frames;
    }
    v.set_frames(at_frame - 1);
  };
  if (w <= 4)
    frames({{1, 1}, {2, kAnim}, {3, 1}});
  else
    frames({{1, 1}});
  const int a3 = kAnim + 2;
  // The item large, closed on "a1", opening through "a2" and open on "a3".
  v.child(1, 1, "", pic, at(0, -30, 3.6));
  for (int f = 2; f <= 1 + kAnim && w <= 4; ++f) {
    double k = 3.6 - 1.6 * (f - 1) / kAnim;
    v.child(f, f, "", pic, at(0, -30 - 60.0 * (f - 1) / kAnim, k));
  }
  if (w <= 3) {
    v.text(1, 1, "", "Tap to open", text_style({-120, 110, 240, 28}, 17, kInk));
    scene_kit::opener(lib, v, 1, 1, {-60, 40, 120, 64}, Color::hex(0x3d6e99));
  }
  if (w == 4) v.text(1, 1, "", "", text_style({-120, 110, 240, 28}, 16, kInk));
  if (w <= 4) {
    std::string shown = pic;
    if (w <= 3) {
      shown = "L2_ItemOpen" + num(item);
      if (!lib.has(shown)) draw_item_open(lib.define(shown), item);
    }
    v.child(a3, a3, "", shown, at(0, -110, 1.8));
    if (w == 1 || w == 2) v.child(a3, a3, "clue", clue_symbol(lib, w == 1 ? 26 : 11), at(0, 40));
    if (w == 3) scene_kit::pickup(v, a3, a3, 21, spot_symbol(lib, 21), {0, 40});
    if (w == 4) {
      v.child(a3, a3, "clue", clue_symbol(lib, 33), at(0, 40));
      v.text(a3, a3, "", "Stop the wheel on each symbol, in this order",
             text_style({-160, 100, 320, 40}, 15, kInk));
    }
  } else {
    v.child(1, 1, "clue", clue_symbol(lib, 8), at(0, 70));
  }
}

}  // namespace tov::l2
