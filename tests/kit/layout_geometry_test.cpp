// SPDX-License-Identifier: MIT
// Layout over the live display tree: in every room view and every label of every close-up (and
// every window view), as the engine arms them, every tappable thing is large enough for a finger
// on a small phone, and none lies within 16 units of the corner buttons (hint, home), under the
// down arrow or under the window's close button, where a slip would leave the game or the scene
// instead of acting.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "tests/support/level_host.h"
#include "tests/support/tap_size.h"

namespace tov {
namespace {

using leveltest::LevelHost;

constexpr double kCornerClear = 16;

// The level frame's own controls: measured against, never measured.
const std::set<std::string> kFrame = {"RightBtn", "LeftBtn",  "UpBtn",     "DownBtn",
                                      "HINT_BTN", "HOME_BTN", "CloseBtn",  "PAN_MC",
                                      "HomeMc",   "popUp",    "watch_vid", "called"};

std::string path_of(const Clip& c, const Clip& top) {
  std::string p = c.name();
  for (const Clip* a = c.parent(); a && a != &top; a = a->parent()) p = a->name() + "." + p;
  return p;
}

// Every shown clip below `from` that takes a tap or a press, with its stage bounds.
void tappables(const Clip& from, const Clip& top, std::vector<std::pair<std::string, Rect>>* out) {
  for (const NodePtr& n : from.children()) {
    if (n->kind() != NodeKind::Clip || !n->visible()) continue;
    const Clip& c = static_cast<const Clip&>(*n);
    if (&from == &top && kFrame.count(c.name())) continue;
    if (c.listens(TouchKind::Tap) || c.listens(TouchKind::Press)) {
      Rect b = c.stage_bounds();
      if (!b.empty()) out->push_back({path_of(c, top), b});
    }
    tappables(c, top, out);
  }
}

struct Sweep {
  LevelHost h;
  LevelBase* lv = nullptr;
  std::vector<std::string> offences;
  int down_checks = 0;  // states measured with the down arrow showing

  explicit Sweep(int level) {
    lv = h.enter(level);
    h.tap("Play_level");
  }

  // The tappable things below `scope` against the corner buttons and, when it shows, the down
  // arrow.
  void measure(const std::string& where, const Clip& scope) {
    std::vector<std::pair<std::string, Rect>> taps;
    tappables(scope, *h.clip, &taps);
    measure_rects(where, taps);
  }

  void measure_rects(const std::string& where,
                     const std::vector<std::pair<std::string, Rect>>& taps) {
    sizes(where, taps);
    for (const char* corner : {"HINT_BTN", "HOME_BTN"}) {
      ClipPtr b = h.at(corner);
      if (!b || !b->on_stage_visible()) continue;
      Rect zone = b->stage_bounds().grown(kCornerClear);
      for (const auto& [name, r] : taps)
        if (r.intersects(zone)) offences.push_back(where + ": " + name + " near " + corner);
    }
    ClipPtr down = h.at("DownBtn");
    if (down && down->on_stage_visible()) {
      ++down_checks;
      Rect arrow = down->stage_bounds();
      for (const auto& [name, r] : taps)
        if (r.intersects(arrow)) offences.push_back(where + ": " + name + " under DownBtn");
    }
  }

  // Anything a finger taps at least kMinTapW x kMinTapH.
  void sizes(const std::string& where, const std::vector<std::pair<std::string, Rect>>& taps) {
    for (const auto& [name, r] : taps)
      if (r.w < kMinTapW || r.h < kMinTapH)
        offences.push_back(where + ": " + name + " is " + std::to_string(int(r.w)) + "x" +
                           std::to_string(int(r.h)));
  }

  // The level frame's own controls that show now.
  void frame_sizes(const std::string& where) {
    std::vector<std::pair<std::string, Rect>> taps;
    for (const char* name : {"RightBtn", "LeftBtn", "UpBtn", "DownBtn", "HINT_BTN", "HOME_BTN",
                             "CloseBtn", "PAN_MC.Up_Arr", "PAN_MC.Down_Arr"})
      if (ClipPtr c = h.at(name); c && c->on_stage_visible())
        taps.push_back({name, c->stage_bounds()});
    sizes(where, taps);
  }

  void close_scene() {
    for (int guard = 0; lv->GME_TOPCOUNT != 0 && guard < 3; ++guard) lv->DOWN_SET_FUN();
  }

  void run() {
    const auto& views = lv->data.views;
    for (size_t v = 0; v < views.size(); ++v) {
      const ViewRange& view = views[v];
      h.clip->goto_and_stop(view.label);
      ClipPtr box = h.at("Clip" + std::to_string(v + 1));
      if (!box) {
        offences.push_back("view " + view.label + " has no container");
        continue;
      }
      measure("view " + view.label, *box);
      frame_sizes("view " + view.label);
      // Every hotspot can be tapped at some point of the game, in any of its closed looks.
      std::vector<std::pair<std::string, Rect>> spots;
      for (int n = view.first_hotspot; n <= view.last_hotspot; ++n) {
        ClipPtr m = box->clip("m" + std::to_string(n));
        if (!m || !m->symbol()) continue;
        for (const auto& [frame, label] : m->symbol()->labels()) {
          if (label == "a2") continue;
          m->goto_and_stop(frame);
          spots.push_back({"Clip" + std::to_string(v + 1) + "." + m->name(), m->stage_bounds()});
        }
      }
      measure_rects("view " + view.label, spots);
      lv->CLIP_PROCESS_FUN();  // the view shown afresh: looks and arming from the flags again
      for (int n = view.first_hotspot; n <= view.last_hotspot; ++n) {
        ClipPtr m = box->clip("m" + std::to_string(n));
        if (!m || !m->frame_of("a2")) continue;  // a wall clip
        TouchEvent ev{TouchKind::Tap, m, m, m->stage_bounds().centre()};
        lv->ZOOM_PRESS_FUN(ev);
        ClipPtr up = m->clip(m->name() + "_1");
        if (up && up->symbol()) {
          for (const auto& [frame, label] : up->symbol()->labels()) {
            up->goto_and_stop(frame);
            measure(m->name() + " " + up->current_label(), *m);
            frame_sizes(m->name() + " " + up->current_label());
          }
        }
        lv->DOWN_CLIP = nullptr;
        close_scene();
      }
    }
    // The window views, over the first room view.
    h.clip->goto_and_stop(views.front().label);
    ClipPtr close = h.at("CloseBtn");
    if (ClipPtr win = h.at("IN_WIN_PAN"); win && close) {
      for (int w = 1; win->frame_of("a" + std::to_string(w)); ++w) {
        const std::string where = "window a" + std::to_string(w);
        win->goto_and_stop("a" + std::to_string(w));
        measure(where, *win);
        // The close button stands over the window's corner, clear of what the view takes.
        close->set_visible(true);
        frame_sizes(where);
        std::vector<std::pair<std::string, Rect>> taps;
        tappables(*win, *h.clip, &taps);
        for (const auto& [name, r] : taps)
          if (r.intersects(close->stage_bounds()))
            offences.push_back(where + ": " + name + " under CloseBtn");
        close->set_visible(false);
      }
      win->goto_and_stop("empty");
    }
  }
};

// Runs the sweep for `level`. `known` lists offences the room's art still has, word for word;
// each must still occur (a fixed one must leave the list), and nothing else may.
void expect_clear_layout(int level, const std::vector<std::string>& known) {
  Sweep s(level);
  s.run();
  EXPECT_GT(s.down_checks, 0) << "no close-up was measured";
  std::set<std::string> found(s.offences.begin(), s.offences.end());
  std::ostringstream unexpected, stale;
  for (const std::string& o : found)
    if (std::find(known.begin(), known.end(), o) == known.end()) unexpected << "\n  " << o;
  for (const std::string& k : known)
    if (!found.count(k)) stale << "\n  " << k;
  EXPECT_EQ(unexpected.str(), "")
      << "tappable things too small, or too near the corner buttons, the down or close button";
  EXPECT_EQ(stale.str(), "") << "fixed: take these out of the known list";
}

// Every wall, close-up and window view of each room keeps its tappable things clear.
TEST(LayoutGeometry, Room1) { expect_clear_layout(1, {}); }
TEST(LayoutGeometry, Room2) { expect_clear_layout(2, {}); }
TEST(LayoutGeometry, Room3) { expect_clear_layout(3, {}); }

}  // namespace
}  // namespace tov
