// SPDX-License-Identifier: MIT
// The two puzzles only room 2 has. The tile swap of scene 6: sixteen tiles in four colours, a
// tap selects a tile and a tap on one of its neighbours swaps their colours (a 0.4 s slide);
// the goal fills each quarter with one colour. The timed stop of scene 33: a wheel turns through
// 200 frames, and the stop button lights the symbol whose frame window the wheel stands in, in
// the order 1, 2, 3, 4; a stop in a miss window puts every lamp out and restarts the wheel. A stop
// on a symbol before the card is read, or out of its turn, says "not yet" and changes nothing.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "rooms/room2/answers.h"
#include "rooms/room2/Level2.h"

namespace tov {

namespace {
constexpr double kSlideMs = 400;
constexpr double kReleaseMs = 300;
constexpr double kHitPauseMs = 500;
constexpr double kMissPauseMs = 1000;

std::string tile_name(int i) { return "m" + std::to_string(i); }

Glow selection_glow() {
  Glow g;
  g.color = Color::hex(0x00FF00);
  g.alpha = 1;
  g.blur_x = g.blur_y = 8;
  g.strength = 5;
  g.quality = 1;
  g.inner = false;
  return g;
}

bool is_neighbour(int of, int tile) {
  const auto& n = level2::tile_neighbours();
  if (of < 1 || of >= static_cast<int>(n.size())) return false;
  return std::find(n[of].begin(), n[of].end(), tile) != n[of].end();
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Tile swap

void Level2::Z_6_CLIP_MoveFun1(const ClipPtr& up) {
  if (!up) return;
  glow = selection_glow();
  Z_6_CLIP_temp = Z_6_CLIP_secondclip = Z_6_CLIP_clip = nullptr;
  Z_6_CLIP_GlowCount = 0;
  Z_6_CLIP_correctCount = 0;
  std::weak_ptr<Clip> wu = up;
  for (int i = 1; i <= level2::kTiles; ++i) {
    ClipPtr t = up->clip(tile_name(i));
    if (!t) continue;
    t->clear_filters();
    t->goto_and_stop(level2::kTileStart[i]);
    t->attrs.num = i;
    t->attrs.dx = t->x();
    t->attrs.dy = t->y();
    t->set_focus_excluded(true);
    t->set_hand_cursor(true);
    t->on_tap(guarded([this, wu](const TouchEvent& ev) {
                ClipPtr u = wu.lock();
                if (!u || !ev.current || u->current_label() != "a1") return;
                Z_6_CLIP_fun1(u, ev.current);
              }),
              "Z_6_CLIP_fun1");
  }
}

void Level2::Z_6_CLIP_fun1(const ClipPtr& up, const ClipPtr& tile) {
  Z_6_CLIP_clip = tile;
  Z_6_CLIP_GlowCount += 1;
  if (!Z_6_CLIP_temp) {
    Z_6_CLIP_temp = tile;
    tile->add_glow(glow);
    Z_6_CLIP_GlowCount = 1;
    return;
  }
  if (!swap_running() && tile != Z_6_CLIP_temp) {
    Z_6_CLIP_GlowCount = 2;
    if (!is_neighbour(static_cast<int>(Z_6_CLIP_temp->attrs.num),
                      static_cast<int>(tile->attrs.num)))
      return;  // not a neighbour: the selection stays
    Z_6_CLIP_secondclip = tile;
    Z_6_CLIP_temp->attrs.fm = Z_6_CLIP_temp->current_frame();
    tile->attrs.fm = tile->current_frame();
    tile->add_glow(glow);
    DisabledFunc();
    std::weak_ptr<Clip> wu = up;
    auto end = guarded([this, wu] {
      if (ClipPtr u = wu.lock()) Z_6_CLIP_endFun(u);
    });
    // Each tile slides to the other's place; both slides end the swap.
    const ClipPtr& a = Z_6_CLIP_temp;
    rt.tween(a, Prop::X, tile->attrs.dx, kSlideMs, Ease::Default, end);
    rt.tween(a, Prop::Y, tile->attrs.dy, kSlideMs, Ease::Default);
    rt.tween(tile, Prop::X, a->attrs.dx, kSlideMs, Ease::Default, end);
    rt.tween(tile, Prop::Y, a->attrs.dy, kSlideMs, Ease::Default);
    return;
  }
  if (tile == Z_6_CLIP_temp && Z_6_CLIP_GlowCount == 2) {
    // A second tap right after the one that selected it lets the tile go.
    for (int i = 1; i <= level2::kTiles; ++i)
      if (ClipPtr t = up->clip(tile_name(i))) t->clear_filters();
    DisabledFunc();
    rt.after(kReleaseMs, guarded([this] {
               Z_6_CLIP_temp = nullptr;
               EnabledFunc();
             }));
  }
}

void Level2::Z_6_CLIP_endFun(const ClipPtr& up) {
  Z_6_CLIP_correctCount += 1;
  if (Z_6_CLIP_correctCount < 2) return;
  ClipPtr a = Z_6_CLIP_temp, b = Z_6_CLIP_secondclip;
  // The tiles never change place: the slide shows their colours trading places.
  for (const ClipPtr& t : {a, b}) {
    if (!t) continue;
    t->set_position(t->attrs.dx, t->attrs.dy);
    t->clear_filters();
  }
  if (a && b) {
    const int fa = static_cast<int>(a->attrs.fm), fb = static_cast<int>(b->attrs.fm);
    a->goto_and_stop(fb);
    b->goto_and_stop(fa);
  }
  EnabledFunc();
  Z_6_CLIP_temp = Z_6_CLIP_secondclip = nullptr;
  Z_6_CLIP_correctCount = 0;
  Z_6_CLIP_checkFun(up);
}

void Level2::Z_6_CLIP_checkFun(const ClipPtr& up) {
  int right = 0;
  for (int i = 1; i <= level2::kTiles; ++i) {
    ClipPtr t = up->clip(tile_name(i));
    if (t && t->current_frame() == level2::kTileGoal[i]) ++right;
  }
  if (right != level2::kTiles) return;
  for (int i = 1; i <= level2::kTiles; ++i) {
    if (ClipPtr t = up->clip(tile_name(i))) {
      t->set_hand_cursor(false);
      t->off(TouchKind::Tap, "Z_6_CLIP_fun1");
    }
  }
  up->goto_and_play("a2");
}

// ---------------------------------------------------------------------------------------------
// Timed stop

bool* Level2::symbol(int s) {
  switch (s) {
    case 1:
      return &Symbol_1;
    case 2:
      return &Symbol_2;
    case 3:
      return &Symbol_3;
    case 4:
      return &Symbol_4;
  }
  return nullptr;
}

void Level2::set_lamp(const ClipPtr& up, int s, bool lit) {
  if (bool* f = symbol(s)) *f = lit;
  if (ClipPtr l = up->clip("l" + std::to_string(s))) l->goto_and_stop(lit ? 2 : 1);
}

void Level2::func(const ClipPtr& up) {
  if (!up) return;
  for (int s = 1; s <= 4; ++s) set_lamp(up, s, false);
  if (ClipPtr miss = up->clip("try_mc")) miss->goto_and_stop(1);
  ClipPtr stop = up->clip("c1");
  if (!stop) return;
  std::weak_ptr<Clip> wu = up;
  stop->set_focus_excluded(true);
  stop->set_hand_cursor(true);
  stop->on_tap(guarded([this, wu](const TouchEvent& ev) {
                 ClipPtr u = wu.lock();
                 if (!u || !ev.current || u->current_label() != "a2") return;
                 start_fun(u, ev.current);
               }),
               "start_fun");
}

void Level2::start_fun(const ClipPtr& up, const ClipPtr& button) {
  const std::string& name = button->name();
  rot_strR = name.size() > 1 ? std::atoi(name.c_str() + 1) : 0;
  ClipPtr wheel = up->clip("a1");
  rot_frame = wheel ? wheel->current_frame() : 0;
  Z_33_rotate_fun(up);
}

void Level2::Z_33_rotate_fun(const ClipPtr& up) {
  const int f = rot_frame;
  auto in = [f](int s) {
    const level2::WheelWindow w = level2::symbol_window(s);
    return w.first && f >= w.first && f <= w.last;
  };
  auto miss = [f] {
    for (const level2::WheelWindow& w : level2::wheel_windows())
      if (!w.symbol && f >= w.first && f <= w.last) return true;
    return false;
  };
  // The symbol whose window holds the frame lights when it is next in the answer's order: every
  // symbol before it lit (the first only once flag 44 is set), itself not yet.
  int lit = 0;
  bool earlier_lit = true;
  for (int s : level2::kSymbolOrder) {
    const bool on = symbol(s) && *symbol(s);
    const bool first = s == level2::kSymbolOrder.front();
    if (in(s) && !on && earlier_lit && (!first || hit(44))) {
      lit = s;
      break;
    }
    earlier_lit = earlier_lit && on;
  }
  if (lit) {
    set_lamp(up, lit, true);
    crct_func(up);
  } else if (miss()) {
    try_func(up);
  } else if (in(1) && !Symbol_1 && !hit(44)) {
    not_yet(up, up->clip("c1"));  // the punch card is not read yet
  } else if (in(1) || in(2) || in(3) || in(4)) {
    // A symbol out of its turn: a short sign, and the wheel goes on.
    not_yet(up, up->clip("c1"), "Not this one yet.");
  }
  Z_33_final_func(up);
}

void Level2::crct_func(const ClipPtr& up) {
  const int f = rot_frame;
  ClipPtr wheel = up->clip("a1");
  if (wheel) wheel->goto_and_stop(f);
  DisabledFunc();
  std::weak_ptr<Clip> ww = wheel;
  rt.after(kHitPauseMs, guarded([this, ww, f] {
             if (hit(46)) return;
             EnabledFunc();
             if (ClipPtr w = ww.lock()) w->goto_and_play(f);
           }));
}

void Level2::try_func(const ClipPtr& up) {
  if (ClipPtr miss = up->clip("try_mc")) miss->goto_and_stop(2);
  ClipPtr wheel = up->clip("a1");
  if (wheel) wheel->goto_and_stop(rot_frame);
  for (int s = 1; s <= 4; ++s) set_lamp(up, s, false);
  DisabledFunc();
  std::weak_ptr<Clip> wu = up, ww = wheel;
  rt.after(kMissPauseMs, guarded([this, wu, ww] {
             EnabledFunc();
             if (ClipPtr u = wu.lock())
               if (ClipPtr miss = u->clip("try_mc")) miss->goto_and_stop(1);
             if (ClipPtr w = ww.lock()) w->goto_and_play(1);
           }));
}

void Level2::Z_33_final_func(const ClipPtr& up) {
  for (int s : level2::kSymbolOrder)
    if (!symbol(s) || !*symbol(s)) return;
  DisabledFunc();
  set_hit(46);
  if (ClipPtr stop = up->clip("c1")) {
    stop->set_hand_cursor(false);
    stop->off(TouchKind::Tap, "start_fun");
  }
  up->goto_and_play("a3");
}

}  // namespace tov
