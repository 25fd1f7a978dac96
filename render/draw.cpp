// SPDX-License-Identifier: MIT
// The display-tree walk shared by every backend: visibility, alpha, transforms, glow layers and
// cheap culling of leaves that fall outside the output.
#include "render/draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tov {
namespace {

// Deeper trees are art or code gone wrong; drawing stops there instead of exhausting the stack.
constexpr int kMaxDepth = 256;

bool finite(const Matrix& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty);
}

// Most nodes are not rotated: skip the sine and cosine for them.
Matrix local_matrix(const Node& n) {
  if (n.rotation() == 0) return {n.scale_x(), 0, 0, n.scale_y(), n.x(), n.y()};
  return n.local_matrix();
}

Rect intersection(const Rect& a, const Rect& b) {
  double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
  double r = std::min(a.right(), b.right()), bo = std::min(a.bottom(), b.bottom());
  if (!(r > l) || !(bo > t)) return {};
  return {l, t, r - l, bo - t};
}

// What a leaf may paint beyond its extent: antialiased edges, in output pixels.
constexpr double kEdge = 2;

// Outer glows reach this far past a layer's bounds, in output pixels (at least as far as the
// backends let them).
Point glow_reach(const std::vector<Glow>& glows, double sx, double sy) {
  Point r{0, 0};
  for (const Glow& g : glows)
    if (!g.inner) {
      double q = std::max(1, g.quality);
      if (std::isfinite(g.blur_x)) r.x = std::max(r.x, std::ceil(std::fabs(g.blur_x * sx) + 1) * q);
      if (std::isfinite(g.blur_y)) r.y = std::max(r.y, std::ceil(std::fabs(g.blur_y * sy) + 1) * q);
    }
  return r;
}

// Sums up values into one 64-bit signature.
struct Sig {
  uint64_t h = 0x243f6a8885a308d3ull;
  void add(uint64_t v) {
    v += 0x9e3779b97f4a7c15ull;
    v = (v ^ (v >> 30)) * 0xbf58476d1ce4e5b9ull;
    v = (v ^ (v >> 27)) * 0x94d049bb133111ebull;
    h = (h ^ v ^ (v >> 31)) * 0x100000001b3ull;
  }
  void add(double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    add(bits);
  }
  void add(const void* p) { add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
  void add(const Matrix& m) {
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) add(v);
  }
};

void add_rect(Sig& s, const Rect& r) {
  for (double v : {r.x, r.y, r.w, r.h}) s.add(v);
}
void add_color(Sig& s, const Color& c) {
  for (double v : {c.r, c.g, c.b, c.a}) s.add(v);
}

// What a shape's pixels depend on.
void add_shape(Sig& s, const Shape& sh) {
  s.add(uint64_t(sh.kind));
  add_rect(s, sh.rect);
  s.add(sh.radius);
  s.add(uint64_t(sh.points.size()));
  for (const Point& p : sh.points) s.add(p.x), s.add(p.y);
  s.add(uint64_t(sh.path.size()));
  for (const PathOp& op : sh.path) {
    s.add(uint64_t(op.op));
    for (const Point& p : op.p) s.add(p.x), s.add(p.y);
  }
  s.add(uint64_t(sh.fill.kind));
  add_color(s, sh.fill.color);
  for (double v : {sh.fill.from.x, sh.fill.from.y, sh.fill.to.x, sh.fill.to.y}) s.add(v);
  s.add(uint64_t(sh.fill.stops.size()));
  for (const GradientStop& g : sh.fill.stops) s.add(g.offset), add_color(s, g.color);
  add_color(s, sh.stroke.color);
  s.add(sh.stroke.width);
}

// A node's look by content: its placement, alpha, visibility, glows and what it draws (a clip:
// the looks of its children, in order). Kept on the node until it or anything below changes.
uint64_t look_of(const Node& n, int depth = 0) {
  Node::LookCache& c = n.look_cache;
  if (c.valid) return c.value;
  Sig s;
  s.add(uint64_t(n.kind()) + 1);
  if (!n.visible() || depth > kMaxDepth) {
    s.add(uint64_t(0x1d1e));  // draws nothing, whatever lies below
  } else {
    for (double v : {n.x(), n.y(), n.scale_x(), n.scale_y(), n.rotation(), n.alpha()}) s.add(v);
    s.add(uint64_t(n.filters().size()));
    for (const Glow& g : n.filters()) {
      add_color(s, g.color);
      for (double v : {g.alpha, g.blur_x, g.blur_y, g.strength}) s.add(v);
      s.add(uint64_t(g.quality) * 2 + g.inner);
    }
    switch (n.kind()) {
      case NodeKind::Shape:
        add_shape(s, static_cast<const ShapeNode&>(n).shape());
        break;
      case NodeKind::Text: {
        const auto& t = static_cast<const TextNode&>(n);
        const TextStyle& st = t.style();
        add_rect(s, st.box);
        s.add(st.size);
        add_color(s, st.color);
        s.add(uint64_t(st.align) * 2 + st.bold);
        s.add(uint64_t(t.text().size()));
        for (size_t i = 0; i < t.text().size(); i += 8) {
          uint64_t w = 0;
          std::memcpy(&w, t.text().data() + i, std::min<size_t>(8, t.text().size() - i));
          s.add(w);
        }
        break;
      }
      case NodeKind::Clip: {
        const auto& kids = static_cast<const Clip&>(n).children();
        s.add(uint64_t(kids.size()));
        for (const NodePtr& k : kids) s.add(look_of(*k, depth + 1));
        break;
      }
    }
  }
  c.value = s.h;
  c.valid = true;
  return c.value;
}

class Walker {
 public:
  // With a `region` (output pixels), only what may touch it is drawn: leaves are culled by what
  // they paint (a text that sticks out of its box included).
  Walker(Canvas& canvas, StageScale scale, const Rect* region = nullptr)
      : canvas_(canvas), extents_(region != nullptr), keeps_(canvas.keeps_pictures()) {
    stage_ = stage_to_output(canvas.width(), canvas.height(), scale);
    sx_ = stage_.a;
    sy_ = stage_.d;
    cull_ = stage_rect(canvas.width(), canvas.height(), scale);
    if (region) cull_ = intersection(cull_, *region);
  }

  void draw_top(const Clip& top) {
    Matrix stage = stage_;
    canvas_.push(stage);
    draw(top, stage, 1.0, 0);
    canvas_.pop();
  }

  // Draws the stage (the main timeline, then the overlay). With kept pictures, a first walk
  // lists the standing parts in drawing order with where each lands and what of it is opaque,
  // and the drawing walk leaves out those that a later kept picture covers wholly (a wall under
  // an open close-up). Small regions are drawn without it: there is little to leave out.
  void draw_stage_tree(Runtime& rt) {
    probing_ = keeps_ && cull_.w * cull_.h >= 0.25 * canvas_.width() * canvas_.height();
    if (probing_) {
      if (rt.root()) draw_top(*rt.root());
      if (rt.overlay()) draw_top(*rt.overlay());
      probing_ = false;
      hidden_.assign(parts_.size(), false);
      for (size_t i = 0; i < parts_.size(); ++i) {
        Rect seen = intersection(parts_[i].box, cull_);
        for (size_t j = i + 1; j < parts_.size() && !hidden_[i]; ++j) {
          const Rect& c = parts_[j].cover;
          hidden_[i] = seen.empty() || (!c.empty() && seen.x >= c.x && seen.y >= c.y &&
                                        seen.right() <= c.right() && seen.bottom() <= c.bottom());
        }
      }
    }
    if (rt.root()) draw_top(*rt.root());
    if (rt.overlay()) draw_top(*rt.overlay());
  }

 private:
  // `parent` is the matrix of the parent's coordinates to output pixels.
  void draw(const Node& n, const Matrix& parent, double alpha, int depth) {
    if (!n.visible() || depth > kMaxDepth) return;
    double a = alpha * n.alpha();
    if (!(a > 0)) return;  // also skips NaN
    Matrix local = local_matrix(n);
    Matrix m = parent * local;
    if (!finite(m) || std::fabs(m.a * m.d - m.b * m.c) < 1e-12) return;
    a = std::min(a, 1.0);
    canvas_.push(local);
    if (!n.filters().empty()) {
      draw_glowing(n, m, a, depth);
    } else {
      draw_content(n, m, a, depth);
    }
    canvas_.pop();
  }

  // A glowing group is kept whole: its glows depend on all of it.
  void draw_glowing(const Node& n, const Matrix& m, double a, int depth) {
    if (!keeps_) return draw_layer(n, m, a, depth);
    Rect bounds = n.local_bounds();
    if (bounds.empty()) return;
    Point reach = glow_reach(n.filters(), sx_, sy_);
    reach = {reach.x + kEdge, reach.y + kEdge};
    Rect box = m.apply(bounds);
    if (!Rect{box.x - reach.x, box.y - reach.y, box.w + 2 * reach.x, box.h + 2 * reach.y}
             .intersects(cull_))
      return;
    Sig look;
    look.add(look_of(n, depth));
    look.add(a);
    keep(reinterpret_cast<uintptr_t>(&n), look.h, bounds, reach,
         {box.x - reach.x, box.y - reach.y, box.w + 2 * reach.x, box.h + 2 * reach.y},
         [&] { draw_layer(n, m, a, depth); });
  }

  // Draws `paint` through the canvas's kept pictures, when it keeps them. `box` is where the
  // part lands, in output pixels.
  template <class Paint>
  void keep(uint64_t unit, uint64_t look, const Rect& extent, Point reach, const Rect& box,
            Paint paint) {
    if (probing_) {
      Part p{box, {}};
      if (!canvas_.kept_cover(look, extent, reach, &p.cover)) p.cover = {};
      parts_.push_back(p);
      return;
    }
    // Parts inside a part being drawn are not listed (the first walk stops at parts).
    if (nested_ == 0) {
      size_t i = next_part_++;
      if (i < hidden_.size() && hidden_[i]) return;
    }
    ++nested_;
    switch (canvas_.begin_kept(unit, look, extent, reach)) {
      case Canvas::Kept::Drawn:
        break;
      case Canvas::Kept::Plain:
        paint();
        break;
      case Canvas::Kept::Painting: {
        // The picture is kept for later frames and other regions: nothing of it is culled.
        Rect outer = cull_;
        cull_ = {-1e300, -1e300, 3e300, 3e300};
        paint();
        cull_ = outer;
        canvas_.end_kept();
        break;
      }
    }
    --nested_;
  }

  // The children of a clip: runs of plain leaves (shapes and texts without glows) side by side
  // are kept as one picture each (a wall's background, a close-up's backdrop); clips and
  // glowing nodes go their own way.
  void draw_children(const Clip& clip, const Matrix& m, double a, int depth) {
    const std::vector<NodePtr>& kids = clip.children();
    if (!keeps_) {
      for (const NodePtr& c : kids) draw(*c, m, a, depth + 1);
      return;
    }
    auto plain_leaf = [](const Node& c) {
      return c.kind() != NodeKind::Clip && c.filters().empty();
    };
    uint64_t run = 0;
    for (size_t i = 0; i < kids.size();) {
      if (!plain_leaf(*kids[i])) {
        draw(*kids[i], m, a, depth + 1);
        ++i;
        continue;
      }
      size_t j = i;
      Sig look;
      Rect extent;
      int shown = 0;
      for (; j < kids.size() && plain_leaf(*kids[j]); ++j) {
        const Node& c = *kids[j];
        look.add(look_of(c, depth + 1));
        if (!c.visible() || !(c.alpha() * a > 0)) continue;
        if (c.kind() == NodeKind::Text && static_cast<const TextNode&>(c).text().empty()) continue;
        Rect e = local_matrix(c).apply(paint_extent(c, canvas_));
        if (e.empty()) continue;
        extent = extent.empty() ? e : extent.united(e);
        ++shown;
      }
      ++run;
      const Rect box = m.apply(extent).grown(kEdge);
      if (shown == 0 || !box.intersects(cull_)) {
        i = j;
        continue;
      }
      auto paint = [&, i, j] {
        for (size_t k = i; k < j; ++k) draw(*kids[k], m, a, depth + 1);
      };
      if (j - i < 2) {
        if (!probing_) paint();  // a single leaf keeps its own pixels
      } else {
        look.add(a);
        Sig unit;
        unit.add(&clip);
        unit.add(run);
        keep(unit.h, look.h, extent, {kEdge, kEdge}, box, paint);
      }
      i = j;
    }
  }

  void draw_content(const Node& n, const Matrix& m, double a, int depth) {
    switch (n.kind()) {
      case NodeKind::Shape: {
        const Shape& s = static_cast<const ShapeNode&>(n).shape();
        if (extents_) {
          if (!m.apply(paint_extent(n, canvas_)).grown(kEdge).intersects(cull_)) return;
        } else if (s.kind != Shape::Kind::Path && !m.apply(s.bounds()).intersects(cull_)) {
          // Path bounds flatten the curves; cairo clips those cheaply enough by itself.
          return;
        }
        canvas_.draw_shape(s, a);
        break;
      }
      case NodeKind::Text: {
        const auto& t = static_cast<const TextNode&>(n);
        if (t.text().empty()) return;
        Rect box = extents_ ? m.apply(paint_extent(n, canvas_)).grown(kEdge) : m.apply(t.style().box);
        if (!box.intersects(cull_)) return;
        canvas_.draw_text(t.style(), t.text(), a);
        break;
      }
      case NodeKind::Clip:
        draw_children(static_cast<const Clip&>(n), m, a, depth);
        break;
    }
  }

  void draw_layer(const Node& n, const Matrix& m, double a, int depth) {
    Rect bounds = n.local_bounds();
    if (bounds.empty()) return;
    // Glows are given in stage units; the canvas wants output pixels.
    std::vector<Glow> glows = n.filters();
    double mx = 0, my = 0;
    for (Glow& g : glows) {
      g.blur_x *= sx_;
      g.blur_y *= sy_;
      if (!g.inner) {
        mx = std::max(mx, g.blur_x * std::max(1, g.quality));
        my = std::max(my, g.blur_y * std::max(1, g.quality));
      }
    }
    // A leaf just outside the output may still glow into it.
    Rect outer = cull_;
    Rect wide{cull_.x - mx, cull_.y - my, cull_.w + 2 * mx, cull_.h + 2 * my};
    if (!m.apply(bounds).intersects(wide)) return;
    cull_ = wide;
    canvas_.begin_layer(bounds, glows, a);
    draw_content(n, m, 1.0, depth);
    canvas_.end_layer();
    cull_ = outer;
  }

  // A standing part of the stage in drawing order: where it lands and what of it is opaque.
  struct Part {
    Rect box, cover;
  };
  std::vector<Part> parts_;
  std::vector<bool> hidden_;
  size_t next_part_ = 0;
  int nested_ = 0;
  bool probing_ = false;

  Canvas& canvas_;
  bool extents_;
  bool keeps_;
  Matrix stage_;
  double sx_ = 1, sy_ = 1;
  Rect cull_;
};

// Lists what the walker would draw: one item per leaf, and one per glowing group (whose items
// are summed up into its signature, since its glow depends on all of them). Same visibility,
// alpha, matrix and depth rules as the Walker.
class Recorder {
 public:
  Recorder(Canvas& canvas, StageScale scale, std::vector<StageRedraw::Item>& out)
      : canvas_(canvas), out_(out) {
    stage_ = stage_to_output(canvas.width(), canvas.height(), scale);
    output_ = {0, 0, double(canvas.width()), double(canvas.height())};
  }

  void record_top(const Clip& top) { visit(top, stage_, 1.0, 0, nullptr); }

 private:
  void visit(const Node& n, const Matrix& parent, double alpha, int depth, Sig* group) {
    if (!n.visible() || depth > kMaxDepth) return;
    double a = alpha * n.alpha();
    if (!(a > 0)) return;
    Matrix m = parent * local_matrix(n);
    if (!finite(m) || std::fabs(m.a * m.d - m.b * m.c) < 1e-12) return;
    a = std::min(a, 1.0);
    if (n.filters().empty()) return content(n, m, a, depth, group);
    Rect bounds = n.local_bounds();
    if (bounds.empty()) return;
    Sig inner;
    inner.add(n.stamp());
    content(n, m, 1.0, depth, &inner);
    Point reach = glow_reach(n.filters(), stage_.a, stage_.d);
    Rect box = m.apply(bounds);
    box = {box.x - reach.x - kEdge, box.y - reach.y - kEdge, box.w + 2 * (reach.x + kEdge),
           box.h + 2 * (reach.y + kEdge)};
    emit(n, inner.h, m, a, box, group);
  }

  void content(const Node& n, const Matrix& m, double a, int depth, Sig* group) {
    if (n.kind() == NodeKind::Clip) {
      for (const NodePtr& c : static_cast<const Clip&>(n).children())
        visit(*c, m, a, depth + 1, group);
      return;
    }
    if (n.kind() == NodeKind::Text && static_cast<const TextNode&>(n).text().empty()) return;
    emit(n, n.stamp(), m, a, m.apply(paint_extent(n, canvas_)).grown(kEdge), group);
  }

  void emit(const Node& n, uint64_t stamp, const Matrix& m, double a, const Rect& box,
            Sig* group) {
    if (group) {
      group->add(&n);
      group->add(stamp);
      group->add(m);
      group->add(a);
      return;
    }
    Rect b = intersection(box, output_);
    if (!b.empty()) out_.push_back({&n, stamp, m, a, b});
  }

  Canvas& canvas_;
  std::vector<StageRedraw::Item>& out_;
  Matrix stage_;
  Rect output_;
};

// Positions (into `seq`) of one longest strictly increasing run of its values, in order.
std::vector<size_t> longest_increasing(const std::vector<size_t>& seq) {
  std::vector<size_t> tails, prev(seq.size());
  for (size_t i = 0; i < seq.size(); ++i) {
    auto it = std::lower_bound(tails.begin(), tails.end(), i,
                               [&](size_t t, size_t) { return seq[t] < seq[i]; });
    prev[i] = it == tails.begin() ? SIZE_MAX : *(it - 1);
    if (it == tails.end())
      tails.push_back(i);
    else
      *it = i;
  }
  std::vector<size_t> out(tails.size());
  size_t k = tails.empty() ? SIZE_MAX : tails.back();
  for (size_t j = out.size(); j-- > 0; k = prev[k]) out[j] = k;
  return out;
}

double area(const Rect& r) { return r.empty() ? 0 : r.w * r.h; }

// A region costs a walk of the tree of its own: two nearby boxes are cheaper as one.
constexpr double kRegionSlack = 64 * 64;
constexpr size_t kMaxRegions = 8;
// Past this share of the output, one whole frame is cheaper than its parts.
constexpr double kWholeShare = 0.6;

}  // namespace

Rect paint_extent(const Node& leaf, Canvas& canvas) {
  Node::PaintCache& c = leaf.paint_cache;
  if (c.stamp != leaf.stamp()) {
    c.stamp = leaf.stamp();
    if (leaf.kind() == NodeKind::Shape) {
      c.extent = static_cast<const ShapeNode&>(leaf).shape().paint_bounds();
    } else if (leaf.kind() == NodeKind::Text) {
      const auto& t = static_cast<const TextNode&>(leaf);
      c.extent = canvas.text_extent(t.style(), t.text());
    } else {
      c.extent = leaf.local_bounds();
    }
  }
  return c.extent;
}

void StageRedraw::find_regions(double width, double height) {
  regions_.clear();
  // Boxes out to whole pixels.
  double total = 0;
  for (Rect& b : boxes_) {
    double l = std::floor(b.x), t = std::floor(b.y);
    b = intersection({l, t, std::ceil(b.right()) - l, std::ceil(b.bottom()) - t},
                     {0, 0, width, height});
    total += area(b);
  }
  if (total > kWholeShare * width * height * 2) {
    regions_.push_back({0, 0, width, height});
    return;
  }
  for (Rect b : boxes_) {
    if (b.empty()) continue;
    // Fold it into any region it overlaps or nearly meets, and that one into the others.
    for (size_t i = 0; i < regions_.size();) {
      Rect u = regions_[i].united(b);
      if (area(u) <= area(regions_[i]) + area(b) + kRegionSlack) {
        b = u;
        regions_.erase(regions_.begin() + static_cast<std::ptrdiff_t>(i));
        i = 0;
      } else {
        ++i;
      }
    }
    regions_.push_back(b);
  }
  while (regions_.size() > kMaxRegions) {
    size_t bi = 0, bj = 1;
    double best = 1e300;
    for (size_t i = 0; i < regions_.size(); ++i)
      for (size_t j = i + 1; j < regions_.size(); ++j) {
        double waste = area(regions_[i].united(regions_[j])) - area(regions_[i]) - area(regions_[j]);
        if (waste < best) best = waste, bi = i, bj = j;
      }
    regions_[bi] = regions_[bi].united(regions_[bj]);
    regions_.erase(regions_.begin() + static_cast<std::ptrdiff_t>(bj));
  }
  double covered = 0;
  for (const Rect& r : regions_) covered += area(r);
  if (covered > kWholeShare * width * height) regions_.assign(1, {0, 0, width, height});
}

bool StageRedraw::draw(Runtime& rt, Canvas& canvas, Color background, StageScale scale) {
  const int w = canvas.width(), h = canvas.height();
  next_.clear();
  if (w > 0 && h > 0) {
    Recorder rec(canvas, scale, next_);
    if (rt.root()) rec.record_top(*rt.root());
    if (rt.overlay()) rec.record_top(*rt.overlay());
  }
  whole_ = !drawn_ || w != width_ || h != height_ || !(background == background_) ||
           scale != scale_;
  regions_.clear();
  if (!whole_) {
    // What changed, appeared or went: its places before and after. The lists usually share a
    // long head and tail that stayed as they were; only what lies between is compared by node.
    boxes_.clear();
    size_t head = 0, tail = 0;
    while (head < items_.size() && head < next_.size() && items_[head].same(next_[head])) ++head;
    while (tail < items_.size() - head && tail < next_.size() - head &&
           items_[items_.size() - 1 - tail].same(next_[next_.size() - 1 - tail]))
      ++tail;
    const size_t old_end = items_.size() - tail, new_end = next_.size() - tail;
    index_.clear();
    for (size_t i = head; i < old_end; ++i) index_.emplace(items_[i].node, i);
    std::vector<size_t> kept_old, kept_new;  // unchanged items, in the new order
    std::vector<bool> old_kept(items_.size(), false);
    for (size_t j = head; j < new_end; ++j) {
      auto it = index_.find(next_[j].node);
      if (it != index_.end() && items_[it->second].same(next_[j])) {
        kept_old.push_back(it->second);
        kept_new.push_back(j);
        old_kept[it->second] = true;
        continue;
      }
      boxes_.push_back(next_[j].box);
    }
    for (size_t i = head; i < old_end; ++i)
      if (!old_kept[i]) boxes_.push_back(items_[i].box);
    // Unchanged items that moved in the stacking order: all but one longest run that kept its
    // order. Of any two that swapped, one is then redrawn, and with it where they overlap.
    std::vector<size_t> run = longest_increasing(kept_old);
    size_t r = 0;
    for (size_t k = 0; k < kept_old.size(); ++k) {
      if (r < run.size() && run[r] == k) {
        ++r;
        continue;
      }
      boxes_.push_back(next_[kept_new[k]].box);
    }
    find_regions(w, h);
    whole_ = regions_.size() == 1 && regions_[0].x <= 0 && regions_[0].y <= 0 &&
             regions_[0].w >= w && regions_[0].h >= h;
    if (!whole_ && !regions_.empty()) {
      for (const Rect& region : regions_) {
        if (!canvas.set_region(region)) {
          whole_ = true;
          break;
        }
        canvas.clear(background);
        Walker walker(canvas, scale, &region);
        walker.draw_stage_tree(rt);
        canvas.finish();
      }
      canvas.set_region({});
      if (!whole_) {
        // Margins continue the stage's edge: paint them again when a region reached it.
        Rect st = stage_rect(w, h, scale);
        bool margins = st.x > 0 || st.y > 0 || st.w < w || st.h < h;
        Rect inner = st.grown(-2);
        for (const Rect& region : regions_)
          if (margins && !(region.x >= inner.x && region.y >= inner.y &&
                           region.right() <= inner.right() && region.bottom() <= inner.bottom())) {
            canvas.fill_margins(st);
            break;
          }
      }
    }
  }
  if (whole_) {
    draw_stage(rt, canvas, background, scale);
    regions_.assign(1, {0, 0, double(w), double(h)});
  }
  items_.swap(next_);
  drawn_ = true;
  width_ = w, height_ = h;
  background_ = background;
  scale_ = scale;
  return !regions_.empty();
}

Rect stage_rect(double width, double height, StageScale scale) {
  if (scale == StageScale::Stretch || !(width > 0) || !(height > 0)) return {0, 0, width, height};
  double s = std::min(width / Runtime::kStageWidth, height / Runtime::kStageHeight);
  double w = Runtime::kStageWidth * s, h = Runtime::kStageHeight * s;
  // The side that fills the output does so exactly; the other is centred on a whole pixel, so
  // retained pixels stay aligned.
  if (w > width - 0.5) w = width;
  if (h > height - 0.5) h = height;
  return {std::round((width - w) / 2), std::round((height - h) / 2), w, h};
}

Matrix stage_to_output(int width, int height, StageScale scale) {
  Rect r = stage_rect(width, height, scale);
  return {r.w / Runtime::kStageWidth, 0, 0, r.h / Runtime::kStageHeight, r.x, r.y};
}

Point output_to_stage(Point p, double width, double height, StageScale scale) {
  Rect r = stage_rect(width, height, scale);
  if (!(r.w > 0) || !(r.h > 0)) return {0, 0};
  return {(p.x - r.x) * Runtime::kStageWidth / r.w, (p.y - r.y) * Runtime::kStageHeight / r.h};
}

void draw_stage(Runtime& rt, Canvas& canvas, Color background, StageScale scale) {
  canvas.clear(background);
  if (canvas.width() <= 0 || canvas.height() <= 0) return canvas.finish();
  Walker walker(canvas, scale);
  walker.draw_stage_tree(rt);
  canvas.finish();
  Rect r = stage_rect(canvas.width(), canvas.height(), scale);
  if (r.x > 0 || r.y > 0 || r.w < canvas.width() || r.h < canvas.height()) canvas.fill_margins(r);
}

}  // namespace tov
