// SPDX-License-Identifier: MIT
// Every target the level frame and the screens before a room put under a finger, measured in
// CSS pixels of a 640 x 360 phone, with a notch's safe-area insets (32 left, 32 right, 16 at
// the bottom) and without, the stage stretched or fitted into the safe area:
//   - its pad (as far as a tap reaches it along the row and the column through its centre) is
//     at least 44 pixels each way,
//   - every point of that pad takes the tap: no neighbour drawn over it steals a part of it,
//   - a tap at its centre reaches it.
// Screens: the shell's play page, instructions, level select, exit dialog and unlock prompt;
// each room's start page, every wall with a full bar (both of its pages), a close-up open, the
// inspection window, the home menu, the offline pop-up and the level-complete page.
// The rooms' own tappable things (hotspots, close-up controls, window views) are listed per
// room where they would fall below 44 pixels with the notch: those lists only ever shrink.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "hosts/headless/script.h"
#include "tests/support/headless_game.h"
#include "tests/support/level_host.h"

namespace tov {
namespace {

using leveltest::LevelHost;

constexpr double kMinPx = 44;
constexpr double kStageW = 800, kStageH = 480;

// The page of a phone held sideways: its CSS size, the safe-area insets, and whether the stage
// keeps its proportions ("fit") or fills the safe area ("stretch").
struct Page {
  const char* name;
  double w, h, left, right, top, bottom;
  bool fit;
  // CSS pixels per stage unit, across and down.
  Point scale() const {
    double sx = (w - left - right) / kStageW, sy = (h - top - bottom) / kStageH;
    if (fit) sx = sy = std::min(sx, sy);
    return {sx, sy};
  }
};
const Page kPages[] = {
    {"640x360 notch, stretched", 640, 360, 32, 32, 0, 16, false},
    {"640x360 notch, fitted", 640, 360, 32, 32, 0, 16, true},
    {"640x360, stretched", 640, 360, 0, 0, 0, 0, false},
    {"640x360, fitted", 640, 360, 0, 0, 0, 0, true},
};

// The least scale of them all, for the rooms' list.
Point least_scale() {
  Point s{1e9, 1e9};
  for (const Page& p : kPages) s = {std::min(s.x, p.scale().x), std::min(s.y, p.scale().y)};
  return s;
}

std::string path_of(const Node& n, const Clip* top) {
  std::string p = n.name();
  for (const Clip* a = n.parent(); a && a != top; a = a->parent()) p = a->name() + "." + p;
  return p;
}

bool on_stage(Point p) { return p.x >= 0 && p.y >= 0 && p.x <= kStageW && p.y <= kStageH; }

struct Target {
  std::string path;
  ClipPtr clip;
};

// Every shown clip below `from` that takes a tap or a press and whose centre is on the stage
// (a parked bar slot or one of another page is not), leaving out the children named in `skip`.
void tappables(const Clip& from, const Clip* top, const std::set<std::string>& skip,
               std::vector<Target>* out) {
  for (const NodePtr& n : from.children()) {
    if (n->kind() != NodeKind::Clip || !n->visible() || skip.count(n->name())) continue;
    ClipPtr c = std::static_pointer_cast<Clip>(n);
    if ((c->listens(TouchKind::Tap) || c->listens(TouchKind::Press)) &&
        on_stage(c->stage_bounds().centre()))
      out->push_back({path_of(*c, top), c});
    tappables(*c, top, skip, out);
  }
}

// Measures targets against the rule and keeps what fails, one line each.
struct Measure {
  Runtime* rt = nullptr;
  const Clip* top = nullptr;  // paths are named from below it
  std::vector<std::string> faults;
  // The level frame's pads are square: every point takes the tap. Elsewhere a rounded corner may
  // take nothing, but no point of the pad may go to another target.
  bool square = true;

  // The clip a press at `p` goes to: `t` or a clip inside it.
  bool takes(const Clip& t, Point p) const {
    ClipPtr hit = rt->touch_target(p);
    for (const Clip* c = hit.get(); c; c = c->parent())
      if (c == &t) return true;
    return false;
  }
  bool taken_by_another(Point p) const {
    ClipPtr hit = rt->touch_target(p);
    for (const Clip* c = hit.get(); c; c = c->parent())
      if (c->listens(TouchKind::Tap) || c->listens(TouchKind::Press)) return true;
    return false;
  }
  std::string taker(Point p) const {
    ClipPtr hit = rt->touch_target(p);
    return hit ? path_of(*hit, top) : "nothing";
  }

  // As far as a tap reaches `t` from its centre along the row and the column, on the stage;
  // empty when the centre does not take it.
  Rect hit_box(const Clip& t) const {
    const Point c = t.stage_bounds().centre();
    if (!takes(t, c)) return {};
    constexpr double kStep = 0.25;
    auto reach = [&](double dx, double dy) {
      double d = 0;
      for (Point n{c.x + kStep * dx, c.y + kStep * dy}; on_stage(n) && takes(t, n) && d < kStageW;
           n = {n.x + kStep * dx, n.y + kStep * dy})
        d += kStep;
      return d;
    };
    const double l = reach(-1, 0), r = reach(1, 0), u = reach(0, -1), d = reach(0, 1);
    return {c.x - l, c.y - u, l + r, u + d};
  }

  void check(const std::string& screen, const Target& t) {
    const std::string who = screen + ": " + t.path;
    const Rect box = hit_box(*t.clip);
    if (box.empty()) {
      faults.push_back(who + ": a tap at its centre goes to " +
                       taker(t.clip->stage_bounds().centre()));
      return;
    }
    // Every point of the pad, its edges too (half a unit in), takes the tap.
    constexpr int kGrid = 9;
    for (int i = 0; i < kGrid; ++i)
      for (int j = 0; j < kGrid; ++j) {
        const Point p{box.x + 0.5 + (box.w - 1) * i / (kGrid - 1),
                      box.y + 0.5 + (box.h - 1) * j / (kGrid - 1)};
        if (!takes(*t.clip, p) && (square || taken_by_another(p))) {
          std::ostringstream o;
          o << who << ": a tap at (" << p.x << ", " << p.y << ") of its pad goes to " << taker(p);
          faults.push_back(o.str());
          i = j = kGrid;
        }
      }
    for (const Page& page : kPages) {
      const Point s = page.scale();
      if (box.w * s.x < kMinPx || box.h * s.y < kMinPx) {
        std::ostringstream o;
        o.precision(3);
        o << who << ": " << box.w * s.x << " x " << box.h * s.y << " px on " << page.name;
        faults.push_back(o.str());
      }
    }
  }

  // Every target below `scope`; `expect` names what must be among them (paths below `top`).
  void screen(const std::string& name, const Clip& scope, const std::set<std::string>& skip,
              const std::vector<std::string>& expect) {
    std::vector<Target> ts;
    tappables(scope, top, skip, &ts);
    for (const Target& t : ts) check(name, t);
    for (const std::string& e : expect)
      if (!std::any_of(ts.begin(), ts.end(), [&](const Target& t) { return t.path == e; }))
        faults.push_back(name + ": " + e + " is not there to tap");
  }

  std::string report() const {
    std::string s;
    for (const std::string& f : faults) s += "\n  " + f;
    return s;
  }
};

TEST(FrameTargets, TheScalesAreThePhonesOwn) {
  // 344 of 360 pixels high over 480 units: 44 pixels are 61.4 units, the notch's least pad.
  EXPECT_NEAR(kPages[1].scale().y, 344.0 / 480, 1e-9);
  EXPECT_NEAR(kPages[0].scale().x, 576.0 / 800, 1e-9);
  EXPECT_NEAR(least_scale().y * 61.4, 44.0, 0.01);
}

// ---- the shell's screens --------------------------------------------------------------------

bool run(HeadlessGame& g, const std::string& text, std::string* err) {
  Script s;
  if (!parse_script(text, &s, err)) return false;
  std::ostringstream out, e;
  const bool ok = run_script(s, g.env, out, e).status == 0;
  *err = e.str();
  return ok;
}

TEST(FrameTargets, TheShellsScreensBeforeARoom) {
  HeadlessGame g("frame-targets", AdMode::None);
  Measure m;
  m.rt = &g.runtime();
  const Clip* root = g.runtime().root().get();
  m.top = root;
  m.square = false;  // the shell's buttons have rounded corners
  std::string err;
  const std::set<std::string> level = {"StartGameMc", "ext_level", "level_ad", "nMc",
                                       "Loadpan_mc"};
  ASSERT_TRUE(run(g, "waitfor root label a2 10000\nwait 500\n", &err)) << err;
  m.screen("play page", *root, level, {"play_btn"});
  ASSERT_TRUE(run(g, "tap root.play_btn\nwaitfor root label a3\nwait 500\n", &err)) << err;
  m.screen("instructions", *root, level, {"next_btns"});
  ASSERT_TRUE(run(g, "tap root.next_btns\nwaitfor root label a4\nwait 500\n", &err)) << err;
  m.screen("level select", *root, level, {"L1", "L2", "L3", "soundBtn"});
  ASSERT_TRUE(run(g, "tap root.L2\nwait 600\n", &err)) << err;
  if (ClipPtr prompt = g.runtime().root()->clip("level_ad"))
    m.screen("unlock prompt", *prompt, {}, {"level_ad.levelYes"});
  ASSERT_TRUE(run(g, "tap root.level_ad.levelNo\nwait 600\nkey back\nwait 600\n", &err)) << err;
  if (ClipPtr exit = g.runtime().root()->clip("ext_level"))
    m.screen("exit dialog", *exit, {}, {"ext_level.exYes", "ext_level.exNo"});
  EXPECT_EQ(m.report(), "") << "too small for a finger, or partly taken by a neighbour";
}

// ---- each room's frame ----------------------------------------------------------------------

// Everything of the level clip that is not the room's own art.
std::set<std::string> frame_skip(int views) {
  std::set<std::string> s = {"IN_WIN_PAN", "called", "HomeMc", "popUp"};
  for (int v = 1; v <= views; ++v) s.insert("Clip" + std::to_string(v));
  return s;
}

void expect_frame_targets(int level) {
  LevelHost h;
  LevelBase* lv = h.enter(level);
  Measure m;
  m.rt = h.rt.get();
  m.top = h.clip.get();
  const auto& views = lv->data.views;
  const std::set<std::string> skip = frame_skip(static_cast<int>(views.size()));

  m.screen("start page", *h.clip, skip, {"Play_level", "rateBtn"});
  h.tap("Play_level");
  ASSERT_EQ(h.label_of(""), "a1");
  // Five items: a full first page and one on the second.
  const int items = std::min(5, h.level()->GME_TOTAL);
  for (int k = 1; k <= items; ++k) h.give(k);
  const std::vector<std::string> bar = {"HOME_BTN", "HINT_BTN", "PAN_MC.Up_Arr",
                                        "PAN_MC.Down_Arr"};
  std::vector<std::string> first_page = bar;
  for (int k = items; k >= std::max(1, items - 3); --k)
    first_page.push_back(LevelHost::slot(k));

  for (size_t v = 0; v < views.size(); ++v) {
    const ViewRange& view = views[v];
    h.clip->goto_and_stop(view.label);
    const std::string where = "wall " + view.label;
    m.screen(where, *h.clip, skip, first_page);
    // The bar's second page.
    h.tap("PAN_MC.Up_Arr");
    h.wait(700);
    std::vector<std::string> second = bar;
    if (items == 5) second.push_back(LevelHost::slot(1));
    m.screen(where + ", bar page 2", *h.clip, skip, second);
    h.tap("PAN_MC.Down_Arr");
    h.wait(700);
    // The first close-up of the wall that opens, with the down arrow.
    ClipPtr box = h.at("Clip" + std::to_string(v + 1));
    for (int n = view.first_hotspot; box && n <= view.last_hotspot; ++n) {
      ClipPtr spot = box->clip("m" + std::to_string(n));
      if (!spot || !spot->frame_of("a2") || !spot->listens(TouchKind::Tap)) continue;
      h.tap(spot->stage_bounds().centre());
      if (lv->GME_TOPCOUNT != n) continue;
      m.screen(where + ", " + spot->name() + " open", *h.clip, skip, {"DownBtn", "HOME_BTN"});
      lv->DOWN_CLIP = nullptr;
      lv->DOWN_SET_FUN();
      break;
    }
  }
  h.clip->goto_and_stop(views.front().label);

  // The inspection window's close button, over the window.
  if (ClipPtr win = h.at("IN_WIN_PAN"); win && win->frame_of("a1")) {
    win->goto_and_stop("a1");
    h.need("CloseBtn")->set_visible(true);
    m.screen("window", *h.clip, skip, {"CloseBtn"});
    h.need("CloseBtn")->set_visible(false);
    win->goto_and_stop("empty");
  }
  // The home menu.
  h.tap("HOME_BTN");
  m.screen("home menu", *h.need("HomeMc"), {}, {"HomeMc.hmeYesBtn", "HomeMc.hmeNoBtn"});
  h.tap("HomeMc.hmeNoBtn");
  // The offline pop-up.
  h.net.set_online(false);
  lv->isConnectionOn();
  h.wait(1100);
  m.screen("offline pop-up", *h.need("popUp"), {}, {"popUp.okBtn"});
  h.net.set_online(true);
  lv->isConnectionOn();
  // The start page again, with a game saved to continue.
  lv->SAVE_FUN();
  lv = h.enter(level);
  m.top = h.clip.get();
  m.screen("start page, a game saved", *h.clip, skip, {"Play_level", "LOADBTN", "rateBtn"});
  h.tap("Play_level");
  // The level-complete page.
  lv->FINAL_PAGE_FUN();
  h.wait(100);
  m.screen("level-complete page", *h.clip, skip, {"again_btn", "NextLevel", "rateBtn"});

  EXPECT_EQ(m.report(), "") << "too small for a finger, or partly taken by a neighbour";
}

TEST(FrameTargets, Room1) { expect_frame_targets(1); }
TEST(FrameTargets, Room2) { expect_frame_targets(2); }
TEST(FrameTargets, Room3) { expect_frame_targets(3); }

// ---- the rooms' own targets --------------------------------------------------------------------

// The rooms' tappable things whose pad falls below 44 pixels with the notch (the stage fitted
// into 576 x 344 pixels), by path below the level clip. Each room takes its entries out as it
// grows them; an entry that no longer fails is a failure too, so the lists only ever shrink.
const std::set<std::string> kKnownSmall[4] = {
    {},
    {},
    {},
    {},
};

void expect_room_targets(int level) {
  LevelHost h;
  LevelBase* lv = h.enter(level);
  h.tap("Play_level");
  Measure m;
  m.rt = h.rt.get();
  m.top = h.clip.get();
  const Point s = least_scale();
  std::map<std::string, std::string> small;  // path: where it was first found too small
  auto sweep = [&](const std::string& where, const Clip& scope, const std::set<std::string>& skip) {
    lv->EnabledFunc();  // an animation label's lock: measured as at rest
    std::vector<Target> ts;
    tappables(scope, h.clip.get(), skip, &ts);
    for (const Target& t : ts) {
      if (small.count(t.path)) continue;
      const Rect b = m.hit_box(*t.clip);
      std::ostringstream o;
      o.precision(3);
      if (b.empty())
        o << where << ": a tap at its centre goes to " << m.taker(t.clip->stage_bounds().centre());
      else if (b.w * s.x < kMinPx || b.h * s.y < kMinPx)
        o << where << ": " << b.w * s.x << " x " << b.h * s.y << " px (" << b.w << " x " << b.h
          << " units)";
      else
        continue;
      small[t.path] = o.str();
    }
  };
  const auto& views = lv->data.views;
  for (size_t v = 0; v < views.size(); ++v) {
    const ViewRange& view = views[v];
    h.clip->goto_and_stop(view.label);
    ClipPtr box = h.need("Clip" + std::to_string(v + 1));
    sweep("wall " + view.label, *box, {});
    for (int n = view.first_hotspot; n <= view.last_hotspot; ++n) {
      ClipPtr spot = box->clip("m" + std::to_string(n));
      if (!spot || !spot->frame_of("a2")) continue;  // a wall clip
      TouchEvent ev{TouchKind::Tap, spot, spot, spot->stage_bounds().centre()};
      lv->ZOOM_PRESS_FUN(ev);
      ClipPtr up = spot->clip(spot->name() + "_1");
      if (up && up->symbol())
        for (const auto& [frame, label] : up->symbol()->labels()) {
          up->goto_and_stop(frame);
          sweep(spot->name() + " " + up->current_label(), *spot, {});
        }
      lv->DOWN_CLIP = nullptr;
      for (int guard = 0; lv->GME_TOPCOUNT != 0 && guard < 3; ++guard) lv->DOWN_SET_FUN();
    }
  }
  h.clip->goto_and_stop(views.front().label);
  if (ClipPtr win = h.at("IN_WIN_PAN")) {
    for (int w = 1; win->frame_of("a" + std::to_string(w)); ++w) {
      win->goto_and_stop("a" + std::to_string(w));
      sweep("window a" + std::to_string(w), *win, {});
    }
    win->goto_and_stop("empty");
  }

  std::ostringstream unexpected, stale;
  for (const auto& [path, what] : small)
    if (!kKnownSmall[level].count(path)) unexpected << "\n  " << path << "  (" << what << ")";
  for (const std::string& k : kKnownSmall[level])
    if (!small.count(k)) stale << "\n  " << k;
  EXPECT_EQ(unexpected.str(), "") << "below 44 CSS pixels inside a notch's safe area";
  EXPECT_EQ(stale.str(), "") << "grown: take these out of the known list";
}

TEST(RoomTargets, Room1) { expect_room_targets(1); }
TEST(RoomTargets, Room2) { expect_room_targets(2); }
TEST(RoomTargets, Room3) { expect_room_targets(3); }

}  // namespace
}  // namespace tov
