// SPDX-License-Identifier: MIT
// Every text a player may read, in every room: on the start page, on every wall, in every label
// of every close-up (its clue cards included) and in every window view, drawn at 800 x 480 as
// the engine shows it. Each text
//   - lies inside the shape it is written on (the topmost opaque shape under it),
//   - is covered by nothing tappable drawn above it (a finger meant for it would act instead),
//   - is at least 16 units tall (its font size on the stage),
//   - has a contrast of at least 4.5 to 1 with the fill behind its letters.
// The fill behind a text is read from the same state drawn with every text hidden; its letters
// are where the two drawings differ.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "render/cairo_canvas.h"
#include "render/stage_surface.h"
#include "tests/support/level_host.h"

namespace tov {
namespace {

using leveltest::LevelHost;

constexpr double kMinSize = 16;
constexpr double kMinContrast = 4.5;

// Texts the rooms or the frame still get wrong, word for word as the test reports them: the
// frame's (index 0) and each room's. None left; an entry that no longer fails is a failure too,
// so the lists only ever shrink.
const std::set<std::string> kKnownTextFaults[4] = {};

double luminance(Color c) {
  auto ch = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * ch(c.r) + 0.7152 * ch(c.g) + 0.0722 * ch(c.b);
}
double contrast(Color a, Color b) {
  double x = luminance(a), y = luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}
Color over(Color top, double alpha, Color below) {
  return {top.r * alpha + below.r * (1 - alpha), top.g * alpha + below.g * (1 - alpha),
          top.b * alpha + below.b * (1 - alpha), 1};
}

// What is drawn, in drawing order.
struct Drawn {
  enum Kind { Shape, Text, Tap } kind = Shape;
  const Node* node = nullptr;
  double alpha = 1;
  std::string path;
};

void walk(const Clip& c, double alpha, const std::string& path, std::vector<Drawn>* out) {
  for (const NodePtr& n : c.children()) {
    if (!n->visible()) continue;
    const double a = alpha * n->alpha();
    if (a <= 0.01) continue;
    const std::string p = path.empty() ? n->name() : path + "." + n->name();
    switch (n->kind()) {
      case NodeKind::Shape:
        out->push_back({Drawn::Shape, n.get(), a, p});
        break;
      case NodeKind::Text:
        out->push_back({Drawn::Text, n.get(), a, p});
        break;
      case NodeKind::Clip: {
        const Clip& k = static_cast<const Clip&>(*n);
        const size_t at = out->size();
        walk(k, a, p, out);
        // A tappable clip covers what was drawn before it, from its first drawing on.
        if (k.listens(TouchKind::Tap) || k.listens(TouchKind::Press))
          out->insert(out->begin() + static_cast<long>(at), Drawn{Drawn::Tap, n.get(), a, p});
        break;
      }
    }
  }
}

bool is_ancestor(const Node& a, const Node& of) {
  for (const Clip* p = of.parent(); p; p = p->parent())
    if (p == &a) return true;
  return false;
}

double fill_alpha(const Shape& s) {
  if (s.fill.kind == Fill::Kind::Solid) return s.fill.color.a;
  if (s.fill.kind == Fill::Kind::Linear) {
    double a = 1;
    for (const GradientStop& g : s.fill.stops) a = std::min(a, g.color.a);
    return a;
  }
  return 0;
}

bool inside(const Rect& r, const Rect& in) {
  return r.x >= in.x && r.y >= in.y && r.right() <= in.right() && r.bottom() <= in.bottom();
}

bool opaque(const Shape& s) { return fill_alpha(s) >= 0.99; }

// Whether most of a text's letters (`inked`, stage points) lie under opaque shapes drawn after
// it (drawn[after + 1 ...]).
bool covered(const std::vector<Drawn>& drawn, size_t after, const std::vector<Point>& inked) {
  if (inked.empty()) return false;
  Rect b{inked.front().x, inked.front().y, 0, 0};
  for (Point p : inked) {
    double r = std::max(b.right(), p.x), d = std::max(b.bottom(), p.y);
    b.x = std::min(b.x, p.x), b.y = std::min(b.y, p.y);
    b.w = r - b.x, b.h = d - b.y;
  }
  std::vector<const ShapeNode*> over;
  for (size_t j = after + 1; j < drawn.size(); ++j) {
    if (drawn[j].kind != Drawn::Shape || drawn[j].alpha < 0.99) continue;
    const auto& sh = static_cast<const ShapeNode&>(*drawn[j].node);
    if (opaque(sh.shape()) && sh.stage_bounds().intersects(b)) over.push_back(&sh);
  }
  size_t hid = 0;
  for (Point p : inked)
    for (const ShapeNode* sh : over)
      if (sh->contains_local(sh->global_to_local(p))) {
        ++hid;
        break;
      }
  return hid * 5 >= inked.size() * 4;
}

struct Checker {
  LevelHost h;
  LevelBase* lv = nullptr;
  StageSurface with{800, 480}, without{800, 480};
  std::set<std::string> offences;
  std::map<std::string, std::string> measured;  // what an offence measured, to report it
  int texts = 0;

  void note(const std::string& offence, const std::string& value) {
    offences.insert(offence);
    measured[offence] = value;
  }

  explicit Checker(int level) { lv = h.enter(level); }

  // The level frame's texts (score, countdown, the bar) read the same on every wall and
  // close-up: they go by "frame" instead of where they were seen.
  std::string tag(const std::string& where, const Drawn& d, const std::string& what) {
    const std::string& text = static_cast<const TextNode&>(*d.node).text();
    const bool room = d.path.find(".Clip") != std::string::npos ||
                      d.path.find("IN_WIN_PAN") != std::string::npos || where == "start page";
    return (room ? where : std::string("frame")) + ": \"" + text + "\" " + what;
  }

  void check(const std::string& where) {
    std::vector<Drawn> drawn;
    walk(*h.rt->root(), 1, "", &drawn);
    std::vector<const Drawn*> shown;
    for (const Drawn& d : drawn)
      if (d.kind == Drawn::Text && !static_cast<const TextNode*>(d.node)->text().empty())
        shown.push_back(&d);
    if (shown.empty()) return;
    with.draw(*h.rt);
    StageImage lit = with.image();
    for (const Drawn* d : shown) const_cast<Node*>(d->node)->set_visible(false);
    without.draw(*h.rt);
    StageImage bare = without.image();
    for (const Drawn* d : shown) const_cast<Node*>(d->node)->set_visible(true);

    for (size_t i = 0; i < drawn.size(); ++i) {
      const Drawn& d = drawn[i];
      if (d.kind != Drawn::Text) continue;
      const auto& t = static_cast<const TextNode&>(*d.node);
      if (t.text().empty()) continue;
      ++texts;
      const TextStyle& st = t.style();
      const Matrix m = t.stage_matrix();
      const double size = st.size * std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
      // Its letters, drawn alone; they are read where the drawing with texts differs there
      // from the one without (elsewhere something opaque hides them).
      const Rect box = m.apply(st.box).grown(8);
      const int x0 = std::max(0, int(box.x)), y0 = std::max(0, int(box.y));
      const int w = std::min(800, int(box.right()) + 1) - x0,
                hgt = std::min(480, int(box.bottom()) + 1) - y0;
      if (w <= 0 || hgt <= 0) continue;
      cairo_surface_t* glyphs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, hgt);
      cairo_t* cr = cairo_create(glyphs);
      {
        CairoCanvas canvas(cr, w, hgt, false);
        canvas.clear(Color{0, 0, 0, 0});
        canvas.push(Matrix::translate(-x0, -y0));
        canvas.push(m);
        TextStyle opaque = st;
        opaque.color = Color{1, 1, 1, 1};
        canvas.draw_text(opaque, t.text(), 1);
        canvas.pop();
        canvas.pop();
        canvas.finish();
      }
      cairo_surface_flush(glyphs);
      const unsigned char* data = cairo_image_surface_get_data(glyphs);
      const int stride = cairo_image_surface_get_stride(glyphs);
      std::vector<std::pair<double, Color>> ink;  // coverage, the fill behind
      std::vector<Point> inked;                   // a sample of its letters' pixels
      int seen = 0;
      double lx = 1e9, ly = 1e9, rx = -1e9, ry = -1e9;
      for (int y = 0; y < hgt; ++y)
        for (int x = 0; x < w; ++x) {
          double cover = (reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24) / 255.0;
          if (cover < 0.5) continue;
          const int sx = x0 + x, sy = y0 + y;
          Color a = lit.pixel(sx, sy), b = bare.pixel(sx, sy);
          seen += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.06;
          ink.push_back({cover, b});
          if ((x + y) % 3 == 0) inked.push_back({sx + 0.5, sy + 0.5});
          lx = std::min(lx, double(sx)), ly = std::min(ly, double(sy));
          rx = std::max(rx, double(sx + 1)), ry = std::max(ry, double(sy + 1));
        }
      cairo_destroy(cr);
      cairo_surface_destroy(glyphs);
      if (ink.empty() || seen * 5 < static_cast<int>(ink.size())) continue;  // hidden: not read
      if (covered(drawn, i, inked)) continue;  // under an opaque shape drawn after it
      const double most = 1;
      const Rect letters{lx, ly, rx - lx, ry - ly};
      if (size < kMinSize - 0.01)
        note(tag(where, d, "is under 16 units"), std::to_string(int(std::round(size))));

      // Contrast at the letters' cores (the well-covered pixels), all but the worst tenth.
      std::vector<double> cs;
      for (const auto& [cover, behind] : ink)
        if (cover >= most * 0.6) cs.push_back(contrast(over(st.color, d.alpha, behind), behind));
      std::sort(cs.begin(), cs.end());
      const double c10 = cs.empty() ? 21 : cs[cs.size() / 10];
      if (c10 < kMinContrast) {
        std::ostringstream v;
        v.precision(2);
        v << std::fixed << c10;
        note(tag(where, d, "has contrast under 4.5:1"), v.str());
      }
      // The shape it is written on: the topmost opaque shape under the middle of its letters.
      const Point mid = letters.centre();
      const Node* under = nullptr;
      for (size_t j = i; j-- > 0;) {
        const Drawn& s = drawn[j];
        if (s.kind != Drawn::Shape) continue;
        const auto& sh = static_cast<const ShapeNode&>(*s.node);
        if (fill_alpha(sh.shape()) * s.alpha < 0.5) continue;
        Rect sb = sh.stage_bounds();
        if (sb.w < letters.h || sb.h < letters.h) continue;
        if (!sb.contains(mid) || !sh.contains_local(sh.global_to_local(mid))) continue;
        under = &sh;
        break;
      }
      if (under && !inside(letters, under->stage_bounds().grown(1)))
        offences.insert(tag(where, d, "runs past the shape it is written on"));
      // Nothing tappable drawn above it over its letters.
      for (size_t j = i + 1; j < drawn.size(); ++j) {
        const Drawn& k = drawn[j];
        if (k.kind != Drawn::Tap || is_ancestor(*k.node, t)) continue;
        Rect kb = k.node->stage_bounds();
        if (kb.intersects(letters.grown(-1)))
          offences.insert(tag(where, d, "is covered by " + k.node->name()));
      }
    }
  }

  void close_scene() {
    lv->DOWN_CLIP = nullptr;
    for (int guard = 0; lv->GME_TOPCOUNT != 0 && guard < 3; ++guard) lv->DOWN_SET_FUN();
  }

  void run() {
    check("start page");
    h.tap("Play_level");
    const auto& views = lv->data.views;
    for (size_t v = 0; v < views.size(); ++v) {
      const ViewRange& view = views[v];
      h.clip->goto_and_stop(view.label);
      check("view " + view.label);
      ClipPtr box = h.at("Clip" + std::to_string(v + 1));
      if (!box) continue;
      for (int n = view.first_hotspot; n <= view.last_hotspot; ++n) {
        ClipPtr m = box->clip("m" + std::to_string(n));
        if (!m || !m->frame_of("a2")) continue;
        TouchEvent ev{TouchKind::Tap, m, m, m->stage_bounds().centre()};
        lv->ZOOM_PRESS_FUN(ev);
        ClipPtr up = m->clip(m->name() + "_1");
        if (up && up->symbol())
          for (const auto& [frame, label] : up->symbol()->labels()) {
            up->goto_and_stop(frame);
            check(up->name() + " " + up->current_label());
          }
        close_scene();
      }
    }
    h.clip->goto_and_stop(views.front().label);
    if (ClipPtr win = h.at("IN_WIN_PAN")) {
      for (int w = 1; win->frame_of("a" + std::to_string(w)); ++w) {
        win->goto_and_stop("a" + std::to_string(w));
        const std::string where = "window a" + std::to_string(w);
        ClipPtr in = win->clip("in_" + std::to_string(w));
        if (in && in->symbol() && in->symbol()->labels().size() > 1) {
          for (const auto& [frame, label] : in->symbol()->labels()) {
            in->goto_and_stop(frame);
            check(where + " " + label);
          }
        } else {
          check(where);
        }
      }
      win->goto_and_stop("empty");
    }
  }
};

void expect_legible(int level) {
  Checker c(level);
  c.run();
  EXPECT_GT(c.texts, 10) << "too few texts were read";
  std::ostringstream unexpected;
  for (const std::string& o : c.offences)
    if (!kKnownTextFaults[level].count(o) && !kKnownTextFaults[0].count(o))
      unexpected << "\n  " << o << (c.measured.count(o) ? " (" + c.measured[o] + ")" : "");
  EXPECT_EQ(unexpected.str(), "") << "room " << level << ": texts a player cannot read";
  for (const std::string& k : kKnownTextFaults[level])
    if (!c.offences.count(k)) ADD_FAILURE() << "fixed: take " << k << " out of kKnownTextFaults";
}

TEST(TextLegibility, Room1) { expect_legible(1); }
TEST(TextLegibility, Room2) { expect_legible(2); }
TEST(TextLegibility, Room3) { expect_legible(3); }

}  // namespace
}  // namespace tov
