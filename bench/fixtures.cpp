// SPDX-License-Identifier: MIT
// Benchmark fixtures, made from a fixed seed so every run draws the same thing.
#include "bench/fixtures.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace tov::bench {
namespace {

// Builds two synthetic scenes, one a tree of still and playing clips, the other a static screen of
// shapes and captions, and keeps the lowest figure recorded under each key. Both builders first
// define their symbols in the library, then make clips by name, set the root and attach children
// under it. The screen takes its sizes and colours from a generator with a constant start state,
// so adding or reordering a draw changes what follows it.
struct Rng {
  uint32_t s = 12345;
  double next() {  // 0..1
    s = s * 1664525u + 1013904223u;
    // The low bits of such a generator repeat quickly, so the bottom 8 are dropped; the remaining
    // 24 give a value from 0 up to but not including 1.
    return (s >> 8) / double(1 << 24);
  }
  double in(double lo, double hi) { return lo + (hi - lo) * next(); }
  Color colour() { return {in(0.1, 0.9), in(0.1, 0.9), in(0.1, 0.9), 1}; }
};

Shape small_shape(Rng& r, int i, double x, double y, double size) {
  Shape s;
  switch (i % 5) {
    case 0:
      s = rect_shape({x, y, size, size * 0.8});
      break;
    case 1:
      s = round_rect_shape({x, y, size, size}, size / 5);
      break;
    case 2:
      s = ellipse_shape({x, y, size, size * 0.7});
      break;
    case 3:
      s = polygon_shape({{x, y + size}, {x + size / 2, y}, {x + size, y + size}});
      break;
    default:
      s = path_shape({{PathOp::Op::Move, {{x, y + size}}},
                      {PathOp::Op::Curve, {{x, y}, {x + size, y}, {x + size, y + size}}},
                      {PathOp::Op::Close, {}}});
      break;
  }
  // A gradient takes two colours from the generator and a solid fill one, so changing this test
  // also shifts the later draws. Index 20, for example, gives a rectangle with a solid fill and a
  // stroke.
  if (i % 7 == 0)
    s.fill = Fill::vertical(y, y + size, r.colour(), r.colour());
  else
    s.fill = Fill::solid(r.colour());
  if (i % 4 == 0) s.stroke = {Color::hex(0x202020), 1.5};
  return s;
}

}  // namespace

std::map<std::string, double>& results() {
  static std::map<std::string, double> r;
  return r;
}

void record(const std::string& key, double us) {
  // An existing key keeps its value here and is then lowered if the new one is smaller: 12, 9, 15
  // leaves 9.
  auto [it, fresh] = results().try_emplace(key, us);
  if (!fresh) it->second = std::min(it->second, us);
}

void build_tick_tree(Library& lib, Runtime& rt, int clips, int playing) {
  lib.define("TickRoot");
  lib.define("TickGroup");
  lib.define("Still").shape(1, 1, filled(rect_shape({0, 0, 8, 8}), Color::hex(0x336699)));
  Symbol& anim = lib.define("Anim", 8, true);
  anim.shape(1, 8, filled(rect_shape({0, 0, 8, 8}), Color::hex(0x993366)));
  anim.shape(1, 4, filled(ellipse_shape({0, 0, 4, 4}), Color::hex(0xffffff)));
  anim.shape(5, 8, filled(ellipse_shape({4, 4, 4, 4}), Color::hex(0xffffff)));
  anim.label(1, "a1").label(5, "a2");
  auto root = rt.make_clip("TickRoot");
  rt.set_root(root);
  // 40 groups of 50: the groups count among the clips.
  const int groups = 40;
  // With playing at 0 the step avoids a division by zero, and the test on anims keeps every clip
  // still.
  int made = 0, anims = 0, every = playing > 0 ? clips / playing : clips + 1;
  for (int g = 0; g < groups && made < clips; ++g) {
    auto group = rt.make_clip("TickGroup");
    group->set_position((g % 8) * 100, (g / 8) * 96);
    root->add_child(group);
    ++made;
    for (int i = 0; i < clips / groups - 1 && made < clips; ++i) {
      // With 2000 clips and 100 playing the step is 20, so in the first group the leaves made at
      // counts 20 and 40 play.
      bool plays = anims < playing && made % every == 0;
      std::string name = "c";
      name += std::to_string(i);
      auto c = rt.make_clip(plays ? "Anim" : "Still", name);
      c->set_position((i % 10) * 10, (i / 10) * 10);
      group->add_child(c);
      ++made;
      anims += plays;
    }
  }
}

void build_screen(Library& lib, Runtime& rt, int shapes, int texts) {
  Rng r;
  lib.define("Screen");
  lib.define("Panel");
  auto root = rt.make_clip("Screen");
  rt.set_root(root);
  int made = 0;
  auto add = [&](const ClipPtr& parent, Shape s) {
    parent->add_child(rt.make_shape(std::move(s)));
    ++made;
  };
  // Wall and floor.
  add(root, filled(rect_shape({0, 0, 800, 330}),
                   Fill::vertical(0, 330, Color::hex(0xd8c8a8), Color::hex(0xa89070))));
  add(root, filled(rect_shape({0, 330, 800, 150}),
                   Fill::vertical(330, 480, Color::hex(0x6a4a30), Color::hex(0x3a2818))));
  // Furniture: a few large pieces.
  for (int i = 0; i < 18; ++i) {
    // Width and height come first because they bound the position, keeping the piece within x 0 to
    // 800 and y 60 to 420.
    double w = r.in(60, 160), h = r.in(60, 140);
    add(root, stroked(filled(round_rect_shape({r.in(0, 800 - w), r.in(60, 420 - h), w, h}, 8),
                             Fill::vertical(0, 480, r.colour(), r.colour())),
                      Color::hex(0x302010), 2));
  }
  // Panels of small items, each with a caption.
  int panels = texts > 0 ? texts : 1;
  // The backdrop and furniture already count as 20 shapes. For 200 shapes and 24 texts, each panel
  // gets 7 and the last takes the remaining 19.
  int per_panel = (shapes - made) / panels;
  for (int p = 0; p < panels; ++p) {
    auto panel = rt.make_clip("Panel");
    panel->set_position(10 + (p % 6) * 130, 20 + (p / 6) * 90);
    root->add_child(panel);
    int here = p == panels - 1 ? shapes - made : per_panel;
    for (int i = 0; i < here; ++i)
      add(panel, small_shape(r, made, (i % 5) * 24, 20 + (i / 5) * 22, r.in(12, 22)));
    if (p < texts) {
      TextStyle st;
      st.box = {0, 0, 120, 20};
      st.size = r.in(12, 18);
      st.bold = p % 3 == 0;
      st.align = p % 2 ? Align::Centre : Align::Left;
      st.color = Color::hex(0x101010);
      std::string caption = "Item ";
      caption += std::to_string(p * 37);
      caption += " of the room";
      panel->add_child(rt.make_text(st, caption));
    }
  }
}

}  // namespace tov::bench
