// SPDX-License-Identifier: MIT
// No two hotspots of the game draw the same body: every hotspot's closed look of all three rooms
// is rendered alone as a small mask stretched to fit its own box, and every pair of hotspots
// with different names is compared. Two masks that overlap by 0.8 or more (intersection over
// union) are one silhouette in two places, recoloured or not.
//
// A hotspot's name is its close-up's title (the kit's backdrop names that text "title"); a
// hotspot without one goes by its room and number, so it is compared with every other.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kit/level_art.h"
#include "render/cairo_canvas.h"
#include "render/draw.h"
#include "runtime/runtime.h"

namespace tov {
namespace {

constexpr int kDraw = 96;        // the closed look is drawn kDraw x kDraw pixels
constexpr int kSide = 32;        // the mask is kSide x kSide cells of 3 x 3 pixels
constexpr double kMaxIoU = 0.8;  // at or above this, two closed looks are one silhouette

// Pairs of different names that are meant to share a silhouette, each with its reason. None so
// far: every hotspot of every room has a body of its own.
const std::map<std::pair<std::string, std::string>, std::string> kTwins = {};

// Pairs the rooms' art still draws alike, each "room<r> m<a> / room<s> m<b>" with the lower room
// and number first. None left; an entry that no longer fails is a failure too.
const std::set<std::string> kKnownTwinFaults = {};

struct Mask {
  int room = 0, n = 0;
  std::string name;
  std::vector<bool> on;
  int count = 0;
};

std::string title_of(const Clip& closeup) {
  if (TextPtr t = closeup.text("title")) return t->text();
  return "";
}

// Every hotspot of level `room` (a clip m<n> of a view container with an open look "a2").
std::vector<std::pair<int, std::string>> hotspot_symbols(Runtime& rt, int room,
                                                         std::map<int, std::string>* names) {
  std::vector<std::pair<int, std::string>> out;
  ClipPtr level = rt.make_clip("MainGameMc" + std::to_string(room));
  for (int v = 1; v <= 4; ++v) {
    if (!level->frame_of("a" + std::to_string(v))) break;
    level->goto_and_stop("a" + std::to_string(v));
    ClipPtr box = level->clip("Clip" + std::to_string(v));
    if (!box) continue;
    for (const NodePtr& node : box->children()) {
      if (node->kind() != NodeKind::Clip || node->name().size() < 2 || node->name()[0] != 'm')
        continue;
      const std::string digits = node->name().substr(1);
      if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
      auto m = std::static_pointer_cast<Clip>(node);
      if (!m->frame_of("a2") || !m->symbol()) continue;  // a wall clip, never opened
      const int n = std::stoi(digits);
      m->goto_and_stop("a2");
      if (ClipPtr up = m->clip(m->name() + "_1")) (*names)[n] = title_of(*up);
      m->goto_and_stop(1);
      out.push_back({n, m->symbol()->name()});
    }
  }
  return out;
}

// The closed look of `symbol` alone, stretched over the whole mask.
Mask render_mask(Runtime& rt, cairo_t* cr, cairo_surface_t* surface, const std::string& symbol) {
  Mask mask;
  ClipPtr c = rt.make_clip(symbol);
  c->goto_and_stop(1);
  const Rect b = c->local_bounds();
  if (b.empty()) return mask;
  Transform t;
  t.scale_x = Runtime::kStageWidth / b.w;
  t.scale_y = Runtime::kStageHeight / b.h;
  t.x = -b.x * t.scale_x;
  t.y = -b.y * t.scale_y;
  c->set_transform(t);
  rt.root()->remove_all_children();
  rt.root()->add_child(c);
  CairoCanvas canvas(cr, kDraw, kDraw, false);
  draw_stage(rt, canvas, Color{0, 0, 0, 0});
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // The drawing's lines: where its lightness, over black, changes by an eighth of its range
  // from one pixel to the next (its outline, panels, doors, dials, drawers...). A body drawn
  // again in other colours keeps its lines; another body has lines of its own.
  std::vector<double> lum(kDraw * kDraw);
  double lo = 1, hi = 0;
  for (int y = 0; y < kDraw; ++y)
    for (int x = 0; x < kDraw; ++x) {
      uint32_t px = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
      double v = (0.3 * ((px >> 16) & 255) + 0.59 * ((px >> 8) & 255) + 0.11 * (px & 255)) / 255;
      double a = (px >> 24) / 255.0;
      v = 0.15 * a + 0.85 * v;  // premultiplied: the outline shows against the black
      lum[y * kDraw + x] = v;
      if (a > 0.5) lo = std::min(lo, v), hi = std::max(hi, v);
    }
  const double step = std::max(0.04, (hi - lo) / 8);
  mask.on.assign(kSide * kSide, false);
  const int cell = kDraw / kSide;
  for (int y = 0; y < kDraw; ++y)
    for (int x = 0; x < kDraw; ++x) {
      double v = lum[y * kDraw + x];
      bool edge = (x + 1 < kDraw && std::fabs(lum[y * kDraw + x + 1] - v) > step) ||
                  (y + 1 < kDraw && std::fabs(lum[(y + 1) * kDraw + x] - v) > step);
      if (edge) mask.on[(y / cell) * kSide + x / cell] = true;
    }
  for (bool b : mask.on) mask.count += b;
  rt.root()->remove_all_children();
  return mask;
}

double iou(const Mask& a, const Mask& b) {
  int both = 0, either = 0;
  for (size_t i = 0; i < a.on.size(); ++i) {
    both += a.on[i] && b.on[i];
    either += a.on[i] || b.on[i];
  }
  return either ? double(both) / either : 1;
}

TEST(HotspotMasks, NoTwoNamesShareASilhouette) {
  Library lib;
  build_level_art(lib);
  Runtime rt(lib);
  rt.set_trace_sink([](const std::string&) {});
  lib.define("HotspotMaskStage");
  rt.set_root(rt.make_clip("HotspotMaskStage"));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kDraw, kDraw);
  cairo_t* cr = cairo_create(surface);

  std::vector<Mask> masks;
  for (int room = 1; room <= 3; ++room) {
    std::map<int, std::string> names;
    auto spots = hotspot_symbols(rt, room, &names);
    EXPECT_GE(spots.size(), 20u) << "room " << room << " has too few hotspots to be read";
    for (const auto& [n, symbol] : spots) {
      Mask m = render_mask(rt, cr, surface, symbol);
      m.room = room, m.n = n;
      m.name =
          names[n].empty() ? "room" + std::to_string(room) + " m" + std::to_string(n) : names[n];
      EXPECT_GT(m.count, kSide * kSide / 40)
          << "room " << room << " m" << n << " shows almost nothing when closed";
      masks.push_back(std::move(m));
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);

  std::ostringstream unexpected;
  std::set<std::string> found;
  for (size_t i = 0; i < masks.size(); ++i)
    for (size_t j = i + 1; j < masks.size(); ++j) {
      const Mask &a = masks[i], &b = masks[j];
      if (a.name == b.name) continue;
      if (kTwins.count({a.name, b.name}) || kTwins.count({b.name, a.name})) continue;
      const double v = iou(a, b);
      if (v < kMaxIoU) continue;
      const std::string key = "room" + std::to_string(a.room) + " m" + std::to_string(a.n) +
                              " / room" + std::to_string(b.room) + " m" + std::to_string(b.n);
      found.insert(key);
      if (!kKnownTwinFaults.count(key))
        unexpected << "\n  " << key << " (\"" << a.name << "\" / \"" << b.name << "\"): IoU " << v;
    }
  EXPECT_EQ(unexpected.str(), "") << "closed looks that are one silhouette under two names";
  for (const std::string& k : kKnownTwinFaults)
    if (!found.count(k)) ADD_FAILURE() << "fixed: take " << k << " out of kKnownTwinFaults";
}

}  // namespace
}  // namespace tov
