// SPDX-License-Identifier: MIT
// Room 2's hotspots and close-ups, built from the scene table: each hotspot's closed, open and
// solved looks; its close-up, laid out from its scene row by the kit's close-up builder and
// drawn through its hooks (the thing at each stage or its lock's face with the controls built
// in, drop areas, opener, the offered item or the clue); the tile board, the wheel and the exit
// door; the set dressing of the three walls and the five window views.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "kit/closeup_builder.h"
#include "kit/level_art.h"
#include "rooms/closeup_rows.h"
#include "rooms/room2/Level2.h"
#include "rooms/room2/answers.h"
#include "rooms/room2/art.h"

namespace tov::l2 {

namespace {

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

// The puzzle's controls, built into its face: order buttons in the style of the thing (push
// buttons, keypad keys, enamel drawer knobs, organ keys), number wheels in its plate's windows.
void face_controls(Library& lib, Symbol& up, Span sp, int scene, Rect body) {
  auto put = [&](const std::string& name, const std::string& sym, Point c, Point size, double k) {
    up.child(sp.first, sp.last, name, sym, at(c.x - size.x * k / 2, c.y - size.y * k / 2, k));
  };
  if (const level2::OrderAnswer* a = level2::order_answer(scene)) {
    using scene_kit::ButtonStyle;
    const ButtonStyle style = scene == 11   ? ButtonStyle::Square
                              : scene == 21 ? ButtonStyle::Stud
                              : scene == 23 ? ButtonStyle::Key
                                            : ButtonStyle::Round;
    const double k = scene == 3 ? 0.88 : 1;  // sixteen to a panel
    const int m = static_cast<int>(a->buttons.size());
    for (int i = 0; i < m; ++i) {
      const int b = a->buttons[i];
      std::string sym = order_button_symbol(lib, b);
      Point size = scene_kit::button_size(style);
      if (style == ButtonStyle::Square) {
        sym = keypad_key_symbol(lib, b), size = {64, 64};
      } else if (style != ButtonStyle::Round) {
        sym = "L2_OrderBtn" + num(static_cast<int>(style)) + "_" + num(b);
        if (!lib.has(sym)) scene_kit::make_symbol_button(lib, sym, order_glyph(b), order_colour(b), style);
      }
      put("c" + num(b), sym, face_control(scene, body, i, m), size, k);
    }
    return;
  }
  const level2::DialAnswer* a = level2::dial_answer(scene);
  if (!a) return;
  const int d = static_cast<int>(a->targets.size());
  const std::string dial = dial_symbol(lib, scene, level2::dial_frames(*a));
  for (int i = 0; i < d; ++i) put("c" + num(i + 1), dial, face_control(scene, body, i, d), {64, 88}, 1);
}

// The tile board: sixteen tiles in four quarters, the joins between neighbours drawn as bars
// (the four centre tiles are joined in a ring across the quarters), and the goal beside it.
Point tile_at(int i) {
  const int r = (i - 1) / 4, c = (i - 1) % 4;
  return {146.0 + c * 68 + (c >= 2 ? 10 : 0), 80.0 + r * 68 + (r >= 2 ? 10 : 0)};
}

// The sixteen tiles on their colours; named m1..m16 where the player swaps them.
void place_tiles(Library& lib, Symbol& up, Span sp,
                 const std::array<int, level2::kTiles + 1>& colours, bool named) {
  const std::string tile = tile_symbol(lib);
  for (int i = 1; i <= level2::kTiles; ++i) {
    Point p = tile_at(i);
    Placement pl;
    pl.kind = Placement::Kind::Instance;
    pl.first = sp.first, pl.last = sp.last;
    if (named) pl.name = "m" + num(i);
    pl.symbol = tile, pl.transform = at(p.x, p.y);
    pl.frame = colours[i];
    up.place(pl);
  }
}

// The board's steel tray under the sixteen tiles.
void board_tray(Symbol& up, Span sp) {
  Point tl = tile_at(1), br = tile_at(16);
  up.shape(
      sp.first, sp.last,
      kit::gradient_box({tl.x - 16, tl.y - 12, br.x - tl.x + 64 + 32, br.y - tl.y + 64 + 24}, 14,
                        Color::hex(0x3b4b58), Color::hex(0x25313b), Color::hex(0x7a8a98), 2));
}

void tile_board(Library& lib, Symbol& up, Span sp) {
  board_tray(up, sp);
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
  place_tiles(lib, up, sp, level2::kTileStart, true);
  up.child(sp.first, sp.last, "goal", goal_symbol(lib), at(560, 215));
  // How to play, under the goal card where nothing covers it.
  up.shape(sp.first, sp.last, kit::box({474, 316, 216, 80}, Color::hex(0x1c2630, 0.88), 10));
  kit::label(up, sp.first, sp.last, "Tap a tile, then a joined neighbour, to swap colours",
             {484, 320, 196, 72}, 16, kPaper, Align::Left);
}

// The timed stop's lamp s, in a column on the exit door left of its wheel.
Transform lamp_at(int s) { return at(104, 90 + (s - 1) * 70); }

// The timed stop: the wheel, its four lamps, the miss sign and the stop button, all on the door.
void wheel_board(Library& lib, Symbol& up, Span sp) {
  up.child(sp.first, sp.last, "a1", wheel_symbol(lib), at(330, 212));
  for (int s = 1; s <= 4; ++s)
    up.child(sp.first, sp.last, "l" + num(s), lamp_symbol(lib, s), lamp_at(s));
  const std::string miss = "L2_TryMc";
  if (!lib.has(miss)) {
    Symbol& t = lib.define(miss, 2);
    // A small enamel sign on the door under the stop button, in two lines.
    t.shape(1, 1, box({0, 0, 100, 62}, Color::hex(0x141b22, 0.85), 10));
    t.text(1, 1, "", "Light them in order", text_style({4, 0, 92, 62}, 16, kPaper));
    t.shape(2, 2, box({0, 0, 100, 62}, Color::hex(0xa0281e), 10));
    t.text(2, 2, "", "Missed!", text_style({0, 0, 100, 62}, 20, kPaper));
  }
  up.child(sp.first, sp.last, "try_mc", miss, at(476, 266));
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
  up.child(sp.first, sp.last, "c1", stop, at(478, 150));
}

// The piece of the close-up where the item goes: the body's own socket; a second item goes
// beside the first.
Rect socket_rect(const SceneArt& a, int stage) {
  Point c = thing_socket(a.n, thing_closeup(a.n, a.wall));
  if (stage == 2) c.x += c.x > 350 ? -110 : 110;
  return {c.x - 42, c.y - 42, 84, 84};
}

// How far open the object stands on frame i (from 1) of a stage of its close-up: shut until the
// last stage (half open between the stages of a two-stage chain), opening through the animations.
double open_at(Form f, int last, const scene_kit::PlanStage& st, int i) {
  const bool two = f == Form::ClueChain || f == Form::TwoStage || f == Form::ItemDials;
  const int k = st.label, n = std::clamp(st.frames, 1, scene_kit::kMaxAnimFrames);
  double from = 0, to = 0;
  if (k == last) {
    from = to = 1;
  } else if (two && k == 2) {
    to = 0.5;
  } else if (two && k == 3) {
    from = to = 0.5;
  } else if (k == last - 1 && n > 1) {
    from = two ? 0.5 : 0, to = 1;
  }
  return n > 1 ? from + (to - from) * (i - 1) / (n - 1) : from;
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

// Things on the wall whose outline is a box, so their shadow on the wall is one too.
bool boxy(int n) {
  switch (n) {
    case 2:
    case 3:
    case 6:
    case 11:
    case 13:
    case 17:
    case 25:
    case 32:
      return true;
    default:
      return false;
  }
}

// The exit in the wall: "a1" shut, "a2" swinging open (half a second), "a3" open rest, "a4"
// open; the same steel door as the wall look, daylight behind it.
std::string steel_door_symbol(Library& lib, Point size, Color colour) {
  const std::string name = "L2_SteelDoor";
  if (lib.has(name)) return name;
  scene_kit::make_door_chain(lib, name, 15, [&](Symbol& s, int f, double t) {
    draw_thing(s, f, f, 33, {0, 0, size.x, size.y}, colour, t);
  });
  return name;
}

// What the thing stands on or hangs from, the close-up's backdrop: the kit's floor of its wall
// or a shelf top, here made a steel shelf, or the wall itself (bricks, tiles or panels, as on its
// wall) for a thing that hangs. This is the room's part on frame f, over the kit's.
scene_kit::Backdrop kit_backdrop(const SceneArt& a) {
  return stand_of(a.n) == Stand::Floor ? scene_kit::Backdrop::Floor : scene_kit::Backdrop::Table;
}

void own_backdrop(Symbol& up, int f, const SceneArt& a) {
  const scene_kit::Palette& pal = scene_kit::workshop();
  const Stand st = stand_of(a.n);
  if (st == Stand::Floor) return;
  if (st == Stand::Shelf) {
    // A steel shelf, not the study's table: a cold edge along its front.
    up.shape(f, f, kit::box({40, 360, 620, 6}, Color::hex(0xc9d3da)));
    up.shape(f, f, kit::box({0, 366, 700, 114}, Color::hex(0x3b4650, 0.55)));
    return;
  }
  up.shape(f, f,
           kit::vbox({0, 0, 700, 480}, kit::darker(pal.wall_top, 0.05),
                     kit::darker(pal.wall_bottom, 0.25)));
  const Color joint = Color::hex(0x3b4a56, 0.35);
  if (a.view == 1) {  // bricks, large
    for (int row = 0; row * 44 < 480; ++row) {
      up.shape(f, f, kit::line({0, row * 44.0}, {700, row * 44.0}, joint, 2));
      for (double x = (row % 2) * 48; x < 700; x += 96)
        up.shape(f, f, kit::line({x, row * 44.0}, {x, row * 44.0 + 44}, joint, 2));
    }
  } else if (a.view == 2) {  // glazed tiles
    for (double y = 0; y < 480; y += 50) up.shape(f, f, kit::line({0, y}, {700, y}, joint, 1.5));
    for (double x = 0; x < 700; x += 50) up.shape(f, f, kit::line({x, 0}, {x, 480}, joint, 1.5));
  } else {  // steel panels with rivets
    for (double x = 10; x < 700; x += 170) {
      up.shape(f, f, stroked(filled(round_rect_shape({x, 12, 160, 456}, 4), Fill::none()), joint, 2));
      for (double y : {24.0, 448.0})
        for (double rx : {x + 12, x + 142}) up.shape(f, f, kit::disc({rx, y}, 3, joint));
    }
  }
  // The lamp's light from above, darker to the floor.
  up.shape(f, f, kit::oval({180, -160, 460, 420}, pal.light.with_alpha(0.18)));
  up.shape(f, f, kit::vbox({0, 380, 700, 100}, Color{0, 0, 0, 0}, Color{0, 0, 0, 0.3}));
}

// The close-up's title on a span, over all else: a lock's face drawn large may reach down
// behind it.
void title(Symbol& up, Span sp, const SceneArt& a) {
  up.shape(sp.first, sp.last, kit::box({10, 434, 290, 36}, Color::hex(0x141b22, 0.82), 12));
  up.text(sp.first, sp.last, "title", closeup_title(a.what),
          text_style({22, 434, 276, 36}, 18, scene_kit::workshop().paper, Align::Left));
}

// The opener: the part of the thing that opens, ringed in light, the whole of it a finger's
// target.
void lock_opener(Library& lib, Symbol& up, Span sp, Rect lock) {
  lock.w = std::max(lock.w, kit::kMinTapW + 8);
  lock.h = std::max(lock.h, kit::kMinTapH + 8);
  const std::string sym =
      "L2_Opener_" + num(static_cast<int>(lock.w)) + "x" + num(static_cast<int>(lock.h));
  if (!lib.has(sym)) {
    Symbol& o = lib.define(sym);
    o.shape(1, 1, filled(round_rect_shape({0, 0, lock.w, lock.h}, 12), Color::hex(0xffffff, 0.1)));
    o.shape(1, 1,
            stroked(filled(round_rect_shape({-3, -3, lock.w + 6, lock.h + 6}, 14), Fill::none()),
                    Color::hex(0x000000, 0.35), 3));
    o.shape(1, 1,
            stroked(filled(round_rect_shape({0, 0, lock.w, lock.h}, 12), Fill::none()),
                    Color::hex(0xfff1b8), 3));
    // A pointing hand's fingertip of light at its centre.
    o.shape(1, 1, kit::disc({lock.w / 2, lock.h / 2}, 9, Color::hex(0xfff1b8, 0.55)));
    o.shape(1, 1, kit::disc({lock.w / 2, lock.h / 2}, 4, Color::hex(0xffffff)));
  }
  up.child(sp.first, sp.last, "clickmc", sym, at(lock.x, lock.y));
}

// The tile board as it stands solved, on frame f of span sp: every tile on its goal colour, a
// green light running round it through the span.
void solved_board(Library& lib, Symbol& up, Span sp, int f) {
  const Span at_f{f, f};
  board_tray(up, at_f);
  const Point tl = tile_at(1), br = tile_at(16);
  place_tiles(lib, up, at_f, level2::kTileGoal, false);
  up.child(f, f, "", goal_symbol(lib), at(560, 215));
  const double k = sp.last > sp.first ? double(f - sp.first) / (sp.last - sp.first) : 1;
  up.shape(f, f,
           stroked(filled(round_rect_shape(
                              {tl.x - 20, tl.y - 16, br.x - tl.x + 104, br.y - tl.y + 96}, 16),
                          Fill::none()),
                   Color::hex(0x55e07a, 0.35 + 0.5 * k), 4 + 4 * k));
}

// The wheel stopped on its last symbol with all four lamps lit.
void solved_wheel(Library& lib, Symbol& up, Span sp) {
  up.child(sp.first, sp.last, "", wheel_still_symbol(lib), at(330, 212));
  for (int s = 1; s <= 4; ++s) {
    Placement pl;
    pl.kind = Placement::Kind::Instance;
    pl.first = sp.first, pl.last = sp.last;
    pl.symbol = lamp_symbol(lib, s), pl.transform = lamp_at(s), pl.frame = 2;
    up.place(pl);
  }
}

// The emblem tag hangs on a string from the lock's top right corner.
void hang_tag(Library& lib, Symbol& up, Span sp, int n, Rect lock) {
  const Point hook{lock.right() - 6, lock.y + 6};
  const Point tag{std::min(hook.x + 44, 640.0), std::max(hook.y + 46, 112.0)};
  up.shape(sp.first, sp.last, kit::disc(hook, 4, Color::hex(0xdfe6ea)));
  up.shape(sp.first, sp.last, kit::line(hook, {tag.x, tag.y - 28}, Color::hex(0x2a2118), 2));
  up.child(sp.first, sp.last, "emblem", emblem_symbol(lib, n), at(tag.x, tag.y));
}

}  // namespace

const std::vector<SceneRow>& rows() {
  static const std::vector<SceneRow> r = level2_scene_rows();
  return r;
}

// The close-up of a scene: its labels and what each is for from its row, laid out by the kit's
// close-up builder; what room 2 draws there through the builder's hooks (its backdrop over the
// kit's, the thing at each stage or its lock's face, the tag, sockets and fitted items, the
// opener, the controls, the tile board and the wheel, the clue and the offered item, the title).
std::string build_closeup(Library& lib, const SceneArt& a) {
  namespace sk = scene_kit;
  const sk::CloseupPlan plan = closeup_plan(*closeup_row(rows(), a.n), kAnim);
  const int last = plan.stages.back().label;
  const Rect big = thing_closeup(a.n, a.wall);
  const int pl = puzzle_label(a.form);
  // The puzzle view shows the thing larger around its lock, its controls built in.
  const Span face = pl && a.form != Form::Tiles ? plan.span(pl) : Span{0, -1};
  const Rect face_at = face_body(a.n);
  const int controls = level2::order_answer(a.n)  ? static_cast<int>(level2::order_answer(a.n)->buttons.size())
                       : level2::dial_answer(a.n) ? static_cast<int>(level2::dial_answer(a.n)->targets.size())
                                                  : 0;
  auto in_face = [&](int f) { return f >= face.first && f <= face.last; };
  auto stage_of = [&](int f) -> const sk::PlanStage& {
    for (const sk::PlanStage& st : plan.stages) {
      const Span sp = plan.span(st.label);
      if (f >= sp.first && f <= sp.last) return st;
    }
    return plan.stages.back();
  };
  auto open_on = [&](int f) {
    const sk::PlanStage& st = stage_of(f);
    return open_at(a.form, last, st, f - plan.span(st.label).first + 1);
  };

  // The tag hangs on the lock while the lock shows; in the puzzle view, from the thing's face
  // just past the top right of its controls (the fuse box's knife switch stands there: from
  // the box's top right corner); over the board and the wheel, from a hook at the top right.
  const Rect lock = thing_lock(a.n, big);
  Rect hook{630, 70, 20, 10};
  if (a.form == Form::Exit) {
    hook = {480, 60, 20, 10};  // on the steel door, over its stop button
  } else if (a.n == 17) {
    hook = {face_at.right() - 20, 100, 20, 10};
  } else if (controls) {
    double right = 0, top = 480;
    for (int i = 0; i < controls; ++i) {
      const Point p = face_control(a.n, face_at, i, controls);
      right = std::max(right, p.x), top = std::min(top, p.y);
    }
    hook = {right + 30, top - 36, 20, 10};
  }
  // The items dropped in: stage 1 on the drop area of "a1", a second on that of "a3".
  auto item_of = [&](int stage) {
    return stage <= static_cast<int>(a.acting.size()) ? a.acting[stage - 1] : 0;
  };
  const bool drops = a.form == Form::Item || a.form == Form::Clue || a.form == Form::Passage ||
                     a.form == Form::ClueChain || a.form == Form::ItemDials ||
                     a.form == Form::TwoStage;
  const int stages = a.form == Form::TwoStage ? 2 : drops ? 1 : 0;

  sk::CloseupLook look;
  look.name = "L2_m" + num(a.n) + "_1";
  look.palette = &sk::workshop();
  look.backdrop = kit_backdrop(a);  // the title is the room's, drawn over all else
  sk::CloseupHooks hooks;
  hooks.openness = [&](const sk::PlanStage& st, int i) { return open_at(a.form, last, st, i); };
  // The thing itself, large, opening as its stages go by. The tile board and the wheel fill
  // their puzzle views, and stay, solved, through the solving animation.
  hooks.body = [&](Symbol& up, int f, double open) {
    own_backdrop(up, f, a);
    // The tile board is its tiles: solved, they stay on screen to the end; the wheel stays on
    // the exit door's face.
    const bool board = a.form == Form::Tiles || (a.form == Form::Exit && f >= plan.span(2).first &&
                                                 f < plan.span(last).first);
    if (a.form == Form::Exit && board) draw_face(up, f, f, a.n, face_at, a.colour, 0);
    if (in_face(f)) {
      draw_face(up, f, f, a.n, face_at, a.colour, controls);
    } else if (!board) {
      if (stand_of(a.n) != Stand::Wall)
        sk::soft_shadow(up, f, f, big);
      else if (boxy(a.n))
        up.shape(f, f, kit::box({big.x + 6, big.y + 8, big.w, big.h}, Color{0, 0, 0, 0.22}, 6));
      draw_thing(up, f, f, a.n, big, a.colour, open);
    }
    const int label = stage_of(f).label;
    if (a.form == Form::Tiles && label >= 2) solved_board(lib, up, plan.span(label), f);
    if (a.form == Form::Exit && label == 3) solved_wheel(lib, up, {f, f});
    if (pl) {
      const bool on_lock =
          label != pl && a.form != Form::Tiles && !(a.form == Form::Exit && label != 1);
      hang_tag(lib, up, {f, f}, a.n, on_lock ? lock : hook);
    }
    // What went in shows where it went, from the stage after its drop area on.
    for (int st = 1; st <= stages; ++st) {
      const int item = item_of(st);
      if (!item || label <= (st == 1 ? 1 : 3)) continue;
      Rect r = socket_rect(a, st);
      Point p{r.x + 42, r.y + 42};
      if (st == 1) p = in_face(f) ? fitted_at(a.n, face_at, 0.5) : fitted_at(a.n, big, open_on(f));
      up.child(f, f, "", item_symbol(item), at(p.x, p.y, 0.9));
    }
    return thing_inside(a.n, big);
  };
  // Drop areas, where an item goes: the body's own socket, a second item beside the first.
  hooks.drop = [&](Symbol& up, const sk::PlanStage& st, Span sp) {
    const int stage = st.label == 1 ? 1 : st.label == 3 ? 2 : 0;
    if (stage < 1 || stage > stages) return;  // the tile board's and the wheel's rests
    Rect r = socket_rect(a, stage);
    up.child(sp.first, sp.last, "hitMc", socket_symbol(lib, item_of(stage)), at(r.x, r.y));
  };
  hooks.opener = [&](Symbol& up, const sk::PlanStage&, Span sp) {
    lock_opener(lib, up, sp, thing_lock(a.n, big));
  };
  // The controls stand in the puzzle view; the solving animation shows the lock giving.
  hooks.controls = [&](Symbol& up, const sk::PlanStage& view, Span) {
    face_controls(lib, up, plan.span(view.label), a.n, face_at);
  };
  // The clue the final look shows, and the item it offers.
  hooks.content = [&](Symbol& up, const sk::PlanStage& rest, int, Rect in) {
    const Span sp = plan.span(rest.label);
    if (const level2::ClueSource* c = clue_in_scene(a.n)) {
      if (a.n == 30) {
        // The projector throws the card onto the wall: a beam from its lens.
        const Point lens = thing_socket(30, big);
        up.shape(sp.first, sp.last,
                 kit::poly({lens, {330, 150}, {330, 250}}, Color::hex(0xfff3b0, 0.45)));
        up.shape(sp.first, sp.last, kit::disc(lens, 12, Color::hex(0xfff8d8)));
      }
      up.child(sp.first, sp.last, "clue", clue_symbol(lib, c->puzzle_scene),
               a.n == 30 ? at(505, 200) : at(350, 230));
    }
    if (a.offers)
      sk::pickup(up, sp.first, sp.last, a.offers, spot_symbol(lib, a.offers),
                 {in.x + in.w / 2, in.y + in.h / 2});
  };
  // The tile board and the wheel are the puzzle views of their rests; the title over all.
  hooks.extra = [&](Symbol& up, const sk::PlanStage& st, Span sp) {
    if (st.label == pl && a.form == Form::Tiles) tile_board(lib, up, sp);
    if (st.label == pl && a.form == Form::Exit) wheel_board(lib, up, sp);
    title(up, sp, a);
  };
  return sk::build_closeup(lib, plan, look, hooks).name();
}

void build_hotspot(Library& lib, Symbol& container, const SceneArt& a) {
  const scene_kit::Palette& pal = scene_kit::workshop();
  const std::string n = num(a.n);
  const std::string name = build_closeup(lib, a);
  const Stand stand = stand_of(a.n);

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
  // The whole box takes the finger, not only the drawn parts of the object; a flat thing's pad
  // reaches past it to 44 CSS px also inside a notch's safe area (the stage at 0.72 px a unit).
  constexpr double kPad = 66;
  const double pw = std::max(local.w, kPad), ph = std::max(local.h, kPad);
  hs.shape(1, hs.frames(),
           filled(rect_shape({(local.w - pw) / 2, (local.h - ph) / 2, pw, ph}), Color{0, 0, 0, 0}));
  if (a.form == Form::Exit) {
    // The wall look: the steel door shut on its wheel lock, then the same door swinging open.
    const std::string wall = "L2_m33_2";
    Symbol& w = lib.define(wall, 2);
    w.label(1, "a1").label(2, "a2");
    draw_thing(w, 1, 1, a.n, local, a.colour, 0);
    w.child(2, 2, "door", steel_door_symbol(lib, {local.w, local.h}, a.colour));
    hs.child(1, 1, "m" + n + "_2", wall);
  } else {
    draw_thing(hs, 1, 1, a.n, local, a.colour, 0);
  }
  draw_thing(hs, 2, 2, a.n, local, a.colour, a.form == Form::Exit ? 0 : 0.3);
  // What went in shows where it went: small, in its socket.
  auto fitted = [&](int f, int stages, double open_at) {
    for (int st = 1; st <= stages && st <= static_cast<int>(a.acting.size()); ++st) {
      Point p = fitted_at(a.n, local, open_at);
      if (st == 2) p.x += p.x > local.w / 2 ? -local.w * 0.3 : local.w * 0.3;
      hs.child(f, f, "", item_symbol(a.acting[st - 1]), at(p.x, p.y, 0.4));
    }
  };
  if (solved_look) {
    draw_thing(hs, 3, 3, a.n, local, a.colour, 1);
    fitted(3, 2, 1);
    wall_mark(hs, 3, local, true);
  }
  if (second) {
    draw_thing(hs, 4, 4, a.n, local, a.colour, 0.5);
    fitted(4, 1, 0.5);
    wall_mark(hs, 4, local, false);
  }
  if (a.form == Form::Tiles) {
    // The board on the wall shows its tiles: mixed up until solved, sorted once solved.
    const Rect in{8, 8, local.w - 16, local.h - 16};
    const double step = std::min(in.w, in.h) / 4.2;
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
    const Rect in = thing_inside(a.n, local);
    hs.child(1, 1, "", item_symbol(a.offers), at(in.x + in.w / 2, in.y + in.h / 2, 0.55));
  }
  hs.child(2, 2, "m" + n + "_1", name, at(-a.wall.x, -a.wall.y));
  const bool picture = a.offers && a.form != Form::Pickup;
  if (picture) {
    Rect in = thing_inside(a.n, local);
    hs.child(3, 3, "obj" + num(a.offers) + "_0", spot_symbol(lib, a.offers),
             at(in.x + in.w / 2, in.y + in.h / 2, 0.55));
  }
  // Its shelf and its shadow belong to the wall, not to what a finger can open.
  if (a.n == 9)  // the tool chest stands on top of the locker
    scene_kit::soft_shadow(container, 1, 1, a.wall, 0.6);
  else if (stand == Stand::Shelf)
    scene_kit::wall_shelf(container, 1, 1, pal, {a.wall.x - 12, a.wall.bottom(), a.wall.w + 24, 9});
  else if (stand == Stand::Floor && a.form != Form::Exit)
    scene_kit::soft_shadow(container, 1, 1, a.wall, 0.8);
  else if (stand == Stand::Wall && boxy(a.n)) {
    // Cast away from the wall's lamp, down and to the side.
    const Rect lamp = wall_plan(a.view).light_box;
    const double dx = std::clamp((a.wall.centre().x - lamp.centre().x) / 40, -6.0, 6.0);
    container.shape(
        1, 1, kit::box({a.wall.x + dx, a.wall.y + 7, local.w, local.h}, Color{0, 0, 0, 0.2}, 4));
  }
  container.child(1, 1, "m" + n, hs.name(), at(a.wall.x, a.wall.y));
}

scene_kit::WallPlan wall_plan(int view) {
  scene_kit::WallPlan plan;
  plan.light = scene_kit::LightSource::Lamp;
  plan.panels = view == 1 ? 3 : view == 2 ? 2 : 1;  // bricks, glazed tiles, tall steel panels
  plan.light_box = view == 3 ? Rect{150, 0, 100, 56} : Rect{300, 0, 100, 56};
  return plan;
}

namespace {

void pipe(Symbol& s, Rect r) {
  const scene_kit::Palette& p = scene_kit::workshop();
  const bool across = r.w > r.h;
  Shape body = across
                   ? kit::vbox(r, kit::lighter(p.metal, 0.35), kit::darker(p.metal, 0.3), r.h / 2)
                   : kit::hbox(r, kit::lighter(p.metal, 0.35), kit::darker(p.metal, 0.3), r.w / 2);
  s.shape(1, 1, kit::box({r.x + 3, r.y + 4, r.w, r.h}, Color{0, 0, 0, 0.15}, 4));
  s.shape(1, 1, body);
  const double len = across ? r.w : r.h;
  for (double k = 60; k < len - 20; k += 140) {
    Rect clamp = across ? Rect{r.x + k, r.y - 3, 8, r.h + 6} : Rect{r.x - 3, r.y + k, r.w + 6, 8};
    s.shape(1, 1, kit::box(clamp, kit::darker(p.metal, 0.35), 2));
  }
}

// A steel-framed factory window: grey sky in small panes.
void factory_window(Symbol& s, Rect r) {
  s.shape(1, 1, kit::box(r.grown(6), Color::hex(0x3e4e5c), 3));
  s.shape(1, 1, kit::vbox(r, Color::hex(0xd8ecf8), Color::hex(0x9fc3dc)));
  s.shape(1, 1,
          kit::poly({{r.x, r.bottom()},
                     {r.x, r.y + r.h * 0.7},
                     {r.x + r.w * 0.5, r.y + r.h * 0.78},
                     {r.right(), r.y + r.h * 0.62},
                     {r.right(), r.bottom()}},
                    Color::hex(0x8a9aa6)));
  for (int i = 1; i < 3; ++i) {
    s.shape(1, 1, kit::box({r.x + r.w * i / 3 - 2, r.y, 4, r.h}, Color::hex(0x3e4e5c)));
    s.shape(1, 1, kit::box({r.x, r.y + r.h * i / 3 - 2, r.w, 4}, Color::hex(0x3e4e5c)));
  }
  s.shape(1, 1, kit::box({r.x - 10, r.bottom() + 6, r.w + 20, 7}, Color::hex(0x5d7386), 2));
}

// A pegboard with the outlines and the tools that hang on it.
void pegboard(Symbol& s, Rect r) {
  s.shape(1, 1, kit::box({r.x + 3, r.y + 4, r.w, r.h}, Color{0, 0, 0, 0.18}, 3));
  s.shape(1, 1, kit::vbox(r, Color::hex(0xc9a77a), Color::hex(0xa8865a), 3));
  for (double y = r.y + 8; y < r.bottom() - 4; y += 12)
    for (double x = r.x + 8; x < r.right() - 4; x += 12)
      s.shape(1, 1, kit::disc({x, y}, 1.6, Color::hex(0x6b5232)));
  const Color steel = Color::hex(0x8d9ba6), dark = Color::hex(0x2a343c);
  // A hammer, a saw and a pair of wrenches.
  s.shape(1, 1, kit::box({r.x + 14, r.y + 18, 6, 50}, Color::hex(0x9c6b42), 2));
  s.shape(1, 1, kit::box({r.x + 6, r.y + 12, 22, 10}, dark, 2));
  s.shape(
      1, 1,
      kit::poly(
          {{r.x + 38, r.y + 14}, {r.x + 62, r.y + 14}, {r.x + 62, r.y + 70}, {r.x + 38, r.y + 40}},
          steel));
  s.shape(1, 1, kit::box({r.x + 36, r.y + 8, 28, 10}, Color::hex(0xc0453a), 3));
  for (int i = 0; i < 2; ++i) {
    const double x = r.x + 72 + i * 12;
    s.shape(1, 1, kit::box({x, r.y + 16, 5, 40.0 + i * 10}, steel, 2));
    s.shape(1, 1, kit::disc({x + 2.5, r.y + 14}, 6, steel));
  }
}

// A coil of cable hung on a hook.
void cable_coil(Symbol& s, Point hook, double r) {
  s.shape(1, 1, kit::disc(hook, 3, Color::hex(0x2a343c)));
  for (int i = 0; i < 3; ++i)
    s.shape(1, 1,
            stroked(filled(ellipse_shape({hook.x - r + i * 3, hook.y + 2 + i * 2, 2 * r - i * 6,
                                          2 * r * 0.9 - i * 4}),
                           Fill::none()),
                    Color::hex(i % 2 ? 0x2d2d2d : 0x3b3b3b), 4));
}

// A steel drum standing on the floor, its rim lit.
void oil_drum(Symbol& s, Rect r) {
  scene_kit::soft_shadow(s, 1, 1, r, 0.8);
  s.shape(1, 1, kit::hbox(r, Color::hex(0x2f6a8c), Color::hex(0x1d3f55), 4));
  for (double y : {r.y + r.h * 0.33, r.y + r.h * 0.66})
    s.shape(1, 1, kit::box({r.x, y - 2, r.w, 4}, Color::hex(0x5b8fb0), 2));
  s.shape(1, 1, kit::oval({r.x, r.y - 5, r.w, 10}, Color::hex(0x6fa3c4)));
  s.shape(1, 1, kit::oval({r.x + 4, r.y - 3, r.w - 8, 6}, Color::hex(0x1d2a33)));
}

// A louvred vent.
void vent(Symbol& s, Rect r) {
  s.shape(1, 1, kit::vbox(r, Color::hex(0x8d9ba6), Color::hex(0x5a6874), 3));
  for (double y = r.y + 8; y < r.bottom() - 4; y += 8)
    s.shape(1, 1, kit::box({r.x + 6, y, r.w - 12, 3}, Color::hex(0x1c252d), 1));
}

}  // namespace

void dress_wall(Symbol& s, int view) {
  const scene_kit::Palette& p = scene_kit::workshop();
  switch (view) {
    case 1:
      pipe(s, {34, 22, 632, 12});
      pipe(s, {48, 34, 12, 358});
      factory_window(s, {530, 198, 80, 62});
      pegboard(s, {410, 180, 104, 92});
      oil_drum(s, {292, 318, 56, 74});
      break;
    case 2:
      pipe(s, {34, 22, 632, 10});
      // Conduit from the ceiling down to the fuse box.
      s.shape(1, 1, kit::box({366, 32, 8, 154}, Color::hex(0x5a6874), 3));
      cable_coil(s, {140, 196}, 30);
      pipe(s, {48, 34, 12, 358});
      scene_kit::draw_dressing(s, 1, 1, p, {scene_kit::Dressing::Stool, {328, 336, 46, 56}});
      break;
    default:
      pipe(s, {34, 22, 632, 12});
      vent(s, {522, 80, 72, 44});
      pipe(s, {48, 34, 12, 358});
      break;
  }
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
    // The part that opens: the tin's lid, the notebook's band, the tube's cap.
    lock_opener(lib, v, {1, 1}, {-100, -140, 200, 84});
  }
  if (w == 4) v.text(1, 1, "", "", text_style({-120, 110, 240, 28}, 16, kInk));
  if (w <= 4) {
    std::string shown = pic;
    if (w <= 3) {
      shown = "L2_ItemOpen" + num(item);
      if (!lib.has(shown)) draw_item_open(lib.define(shown), item);
    }
    v.child(a3, a3, "", shown, at(0, w == 4 ? -124 : -110, w == 4 ? 1.4 : 1.8));
    if (w == 1 || w == 2) v.child(a3, a3, "clue", clue_symbol(lib, w == 1 ? 26 : 11), at(0, 40));
    if (w == 3) scene_kit::pickup(v, a3, a3, 21, spot_symbol(lib, 21), {0, 40});
    if (w == 4) {
      // The words above the card, so nothing at the window's foot can hide them.
      v.text(a3, a3, "", "Stop the wheel on each symbol, in this order",
             text_style({-160, -72, 320, 44}, 16, kInk));
      v.child(a3, a3, "clue", clue_symbol(lib, 33), at(0, 30));
    }
  } else {
    // The blueprint's card, scaled to sit inside the window.
    v.child(1, 1, "clue", clue_symbol(lib, 8), at(0, 70, 0.84));
  }
}

}  // namespace tov::l2
