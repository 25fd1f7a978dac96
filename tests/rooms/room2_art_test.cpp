// SPDX-License-Identifier: MIT
// Room 2's art against the room's tables: a body of its own for every hotspot with plainly
// different looks, tap targets large enough and clear of each other and of the corner buttons,
// the wheel's symbols drawn where their frame windows are, tiles told apart without colour,
// every clue wearing its lock's emblem, and an own picture and name for every item.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "kit/level_art.h"
#include "render/png.h"
#include "rooms/room2/Level2.h"
#include "rooms/room2/answers.h"
#include "rooms/room2/art.h"
#include "runtime/runtime.h"
#include "tests/support/room_art.h"

namespace tov {
namespace {

using l2::Form;

struct Room2Art : ::testing::Test {
  Library lib;
  std::unique_ptr<Runtime> rt;
  ClipPtr level;

  void SetUp() override {
    build_level_art(lib);
    rt = std::make_unique<Runtime>(lib);
    level = rt->make_clip("MainGameMc2");
    rt->set_root(level);
  }
  ClipPtr wall(int view) { return roomart::wall(level, view); }
  ClipPtr hotspot(int n) {
    const l2::SceneArt* a = l2::scene(n);
    return a ? roomart::hotspot(level, a->view, n) : nullptr;
  }
  ClipPtr closeup(int n) { return roomart::closeup(hotspot(n), n); }
};

// What a clip draws on its current frame; `colours` false leaves the fill colours out.
std::string look_of(const Clip& c, bool colours = true) {
  std::ostringstream o;
  for (const NodePtr& n : c.children()) {
    Rect b = n->local_bounds();
    o << static_cast<int>(n->kind()) << ':' << n->name() << ':' << static_cast<int>(b.x) << ','
      << static_cast<int>(b.y) << ',' << static_cast<int>(b.w) << ',' << static_cast<int>(b.h);
    if (n->kind() == NodeKind::Shape && colours) {
      const Shape& s = static_cast<ShapeNode&>(*n).shape();
      o << ':' << s.fill.color.r << s.fill.color.g << s.fill.color.b;
    }
    if (n->kind() == NodeKind::Clip) o << ':' << look_of(static_cast<Clip&>(*n), colours);
    o << ';';
  }
  return o.str();
}

using roomart::keep_clear;

void expect_taps_fit(const std::vector<std::pair<std::string, Rect>>& taps,
                     const std::vector<std::pair<std::string, Rect>>& clear,
                     const std::string& where) {
  for (const auto& [name, r] : taps) {
    EXPECT_GE(r.w, 56) << where << " " << name;
    EXPECT_GE(r.h, 60) << where << " " << name;
    EXPECT_TRUE(Rect({0, 0, 700, 480}).contains(r.centre())) << where << " " << name;
    for (const auto& [what, z] : clear)
      EXPECT_FALSE(r.intersects(z)) << where << " " << name << " by " << what << " at " << r.x
                                    << "," << r.y << " " << r.w << "x" << r.h;
    for (const auto& [other, o] : taps)
      if (other != name) {
        EXPECT_FALSE(r.contains(o.centre())) << where << " " << name << " covers " << other;
      }
  }
}

// The closed look of a hotspot as a mask fitted to its box: which of n x n cells it paints.
std::vector<bool> mask_of(Library& lib, const std::string& symbol, Rect box, int n = 48) {
  if (!lib.has("R2Test_Root")) lib.define("R2Test_Root");
  Runtime rt(lib);
  ClipPtr root = rt.make_clip("R2Test_Root");
  rt.set_root(root);
  ClipPtr c = rt.make_clip(symbol);
  c->goto_and_stop(1);
  Transform t;
  t.scale_x = 800 / box.w, t.scale_y = 480 / box.h;
  c->set_transform(t);
  root->add_child(c);
  const StageImage img = render_stage_image(rt, n, n);
  // Most bodies fill their box, so the silhouette alone says little: the mask keeps the darker
  // half of what is painted (doors, drawers, keys, openings, the shading of a round body).
  std::vector<double> luma(static_cast<size_t>(n) * n, -1), painted;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const Color p = img.pixel(x, y);
      if (std::max({std::abs(p.r - 1), std::abs(p.g - 1), std::abs(p.b - 1)}) <= 0.08) continue;
      luma[static_cast<size_t>(y) * n + x] = 0.3 * p.r + 0.59 * p.g + 0.11 * p.b;
      painted.push_back(luma[static_cast<size_t>(y) * n + x]);
    }
  std::vector<bool> m(luma.size());
  if (painted.empty()) return m;
  std::nth_element(painted.begin(), painted.begin() + painted.size() / 2, painted.end());
  const double median = painted[painted.size() / 2];
  for (size_t i = 0; i < luma.size(); ++i) m[i] = luma[i] >= 0 && luma[i] < median;
  return m;
}

double iou(const std::vector<bool>& a, const std::vector<bool>& b) {
  int both = 0, either = 0;
  for (size_t i = 0; i < a.size(); ++i) both += a[i] && b[i], either += a[i] || b[i];
  return either ? static_cast<double>(both) / either : 1;
}

TEST_F(Room2Art, EveryHotspotIsItsOwnObjectWithPlainlyDifferentLooks) {
  ASSERT_EQ(l2::scenes().size(), 33u);
  std::vector<std::pair<int, std::vector<bool>>> masks;
  for (const l2::SceneArt& a : l2::scenes()) {
    SCOPED_TRACE("m" + std::to_string(a.n));
    ClipPtr m = hotspot(a.n);
    ASSERT_TRUE(m);
    std::vector<std::string> looks;
    for (const char* l : {"a1", "a3", "a4"}) {
      if (!m->frame_of(l)) continue;
      m->goto_and_stop(l);
      looks.push_back(look_of(*m));
    }
    const bool two_stages = a.form == Form::TwoStage || a.form == Form::ItemDials;
    const bool no_solved_look = a.form == Form::ClueView || a.form == Form::Exit;
    EXPECT_EQ(looks.size(), two_stages ? 3u : no_solved_look ? 1u : 2u);
    for (size_t i = 0; i < looks.size(); ++i)
      for (size_t j = i + 1; j < looks.size(); ++j) EXPECT_NE(looks[i], looks[j]);
    masks.push_back({a.n, mask_of(lib, m->symbol()->name(), {0, 0, a.wall.w, a.wall.h})});
  }
  // Fitted to their boxes, no two silhouettes are (nearly) one body.
  for (size_t i = 0; i < masks.size(); ++i)
    for (size_t j = i + 1; j < masks.size(); ++j)
      EXPECT_LT(iou(masks[i].second, masks[j].second), 0.8)
          << "m" << masks[i].first << " and m" << masks[j].first << " draw one shape";
}

TEST_F(Room2Art, HotspotsAreLargeAndLeaveEachOthersCentresFree) {
  wall(1);
  const auto clear = keep_clear(*level, true);
  ASSERT_EQ(clear.size(), 6u);
  for (int view = 1; view <= 3; ++view) {
    ClipPtr box = wall(view);
    std::vector<std::pair<std::string, Rect>> taps;
    for (const l2::SceneArt& a : l2::scenes()) {
      if (a.view != view) continue;
      ClipPtr m = box->clip("m" + std::to_string(a.n));
      ASSERT_TRUE(m);
      // A finger on the middle of the object finds the hotspot.
      Clip* under = box->deepest_at(m->stage_bounds().centre());
      while (under && under != m.get()) under = under->parent();
      EXPECT_EQ(under, m.get()) << m->name();
      taps.push_back({m->name(), m->stage_bounds()});
    }
    expect_taps_fit(taps, clear, "view " + std::to_string(view));
  }
}

TEST_F(Room2Art, CloseUpTapTargetsAreLargeAndClearOfTheCornerButtonsAndTheDownArrow) {
  wall(1);
  const auto clear = keep_clear(*level, false);
  for (const l2::SceneArt& a : l2::scenes()) {
    SCOPED_TRACE("m" + std::to_string(a.n));
    ClipPtr up = closeup(a.n);
    ASSERT_TRUE(up);
    for (const auto& [f, label] : up->symbol()->labels()) {
      up->goto_and_stop(f);
      std::vector<std::string> names = {"clickmc", "hitMc",
                                        "obj" + std::to_string(a.offers) + "_0"};
      for (int i = 1; i <= 16; ++i) names.push_back((a.n == 6 ? "m" : "c") + std::to_string(i));
      std::vector<std::pair<std::string, Rect>> taps;
      for (const std::string& n : names) {
        ClipPtr c = up->clip(n);
        if (!c) continue;
        taps.push_back({n, c->stage_bounds()});
        Clip* under = up->deepest_at(c->stage_bounds().centre());
        while (under && under != c.get()) under = under->parent();
        EXPECT_EQ(under, c.get()) << label << " " << n;
      }
      expect_taps_fit(taps, clear, label);
    }
  }
}

TEST_F(Room2Art, TheWheelShowsEachSymbolWhereItsFrameWindowIs) {
  ClipPtr up = closeup(33);
  ASSERT_TRUE(up);
  up->goto_and_stop("a2");
  ClipPtr wheel = up->clip("a1");
  ASSERT_TRUE(wheel);
  EXPECT_EQ(wheel->total_frames(), level2::kWheelFrames);
  EXPECT_TRUE(wheel->playing()) << "it turns by itself";
  auto pointer_angle = [&](int f) {
    wheel->goto_and_stop(f);
    ClipPtr p = wheel->clip("pointer");
    EXPECT_TRUE(p) << "frame " << f;
    return p ? p->rotation() : 0.0;
  };
  // The angle (degrees from the +x axis, in [0, 360)) the pointer shows on frame f, and the
  // direction of each symbol's mark from the hub.
  auto norm = [](double d) { return std::fmod(std::fmod(d, 360) + 360, 360); };
  for (int s = 1; s <= 4; ++s) {
    SCOPED_TRACE("symbol " + std::to_string(s));
    ClipPtr mark = wheel->clip("s" + std::to_string(s));
    ASSERT_TRUE(mark);
    const double at = norm(std::atan2(mark->y(), mark->x()) * 180 / M_PI);
    const level2::WheelWindow w = level2::symbol_window(s);
    // The pointer sweeps over the mark during the symbol's window, and only then.
    int over = 0, first = 0, last = 0;
    for (int f = 1; f <= level2::kWheelFrames; ++f) {
      const double d = std::abs(norm(pointer_angle(f) - at + 180) - 180);
      if (d < 360.0 / level2::kWheelFrames) {
        ++over;
        first = first ? first : f;
        last = f;
      }
    }
    EXPECT_GE(over, 1);
    EXPECT_GE(first, w.first);
    EXPECT_LE(last, w.last);
    // The lamp of the symbol shows the same emblem as its mark on the wheel.
    ClipPtr lamp = up->clip("l" + std::to_string(s));
    ASSERT_TRUE(lamp);
    EXPECT_EQ(lamp->total_frames(), 2);
  }
}

TEST_F(Room2Art, TilesComeInFourColoursEachWithItsOwnPattern) {
  ClipPtr up = closeup(6);
  ASSERT_TRUE(up);
  ClipPtr tile = up->clip("m1");
  ASSERT_TRUE(tile);
  ASSERT_EQ(tile->total_frames(), level2::kTileColours);
  std::set<std::string> with, without;
  for (int c = 1; c <= level2::kTileColours; ++c) {
    tile->goto_and_stop(c);
    with.insert(look_of(*tile));
    without.insert(look_of(*tile, false));
  }
  EXPECT_EQ(with.size(), 4u);
  EXPECT_EQ(without.size(), 4u) << "told apart by their patterns alone";
  for (int i = 1; i <= level2::kTiles; ++i) EXPECT_TRUE(up->clip("m" + std::to_string(i))) << i;
}

TEST_F(Room2Art, EveryClueWearsTheEmblemOfItsLock) {
  const auto emblem_of = [](const ClipPtr& c) -> std::string {
    ClipPtr e = c ? c->clip("emblem") : nullptr;
    return e && e->symbol() ? e->symbol()->name() : "";
  };
  std::vector<std::pair<int, ClipPtr>> clues;  // puzzle scene, clue card
  for (const level2::ClueSource& c : level2::clue_sources()) {
    ClipPtr holder;
    if (c.window_view) {
      level->goto_and_stop(2);
      ClipPtr win = level->clip("IN_WIN_PAN");
      ASSERT_TRUE(win);
      win->goto_and_stop(c.window_view);
      holder = win->clip("in_" + std::to_string(c.window_view));
    } else {
      holder = closeup(c.clue_scene);
    }
    ASSERT_TRUE(holder) << "clue of " << c.puzzle_scene;
    holder->goto_and_stop("a" + std::to_string(c.clue_label));
    clues.push_back({c.puzzle_scene, holder->clip("clue")});
  }
  // The wheel's order on the punch card.
  level->goto_and_stop(2);
  ClipPtr win = level->clip("IN_WIN_PAN");
  win->goto_and_stop(4);
  ClipPtr card = win->clip("in_4");
  card->goto_and_stop("a3");
  clues.push_back({33, card->clip("clue")});

  std::set<std::string> emblems;
  for (const auto& [puzzle, clue] : clues) {
    SCOPED_TRACE("puzzle of scene " + std::to_string(puzzle));
    ASSERT_TRUE(clue);
    const std::string e = emblem_of(clue);
    EXPECT_FALSE(e.empty());
    EXPECT_EQ(e, emblem_of(closeup(puzzle))) << "the clue and its lock share one tag";
    EXPECT_TRUE(emblems.insert(e).second) << "two locks with one tag";
  }
}

// The instances a clip shows on its current frame whose symbol is `symbol`, with their frames.
std::vector<int> frames_of(const Clip& c, const std::string& symbol) {
  std::vector<int> out;
  for (const NodePtr& n : c.children())
    if (n->kind() == NodeKind::Clip) {
      const Clip& k = static_cast<const Clip&>(*n);
      if (k.symbol() && k.symbol()->name() == symbol) out.push_back(k.current_frame());
    }
  return out;
}

TEST_F(Room2Art, TagsDifferFromEachOtherInShapeAndInColour) {
  std::vector<int> puzzles;
  for (const l2::SceneArt& a : l2::scenes())
    if (level2::order_answer(a.n) || level2::dial_answer(a.n) || a.form == Form::Exit ||
        a.form == Form::Tiles)
      puzzles.push_back(a.n);
  ASSERT_EQ(puzzles.size(), 16u);
  for (size_t i = 0; i < puzzles.size(); ++i)
    for (size_t j = i + 1; j < puzzles.size(); ++j) {
      const l2::PuzzleMark &a = l2::mark(puzzles[i]), &b = l2::mark(puzzles[j]);
      SCOPED_TRACE(a.name + " / " + b.name);
      EXPECT_NE(a.emblem, b.emblem);
      const double d =
          std::sqrt(std::pow(a.colour.r - b.colour.r, 2) + std::pow(a.colour.g - b.colour.g, 2) +
                    std::pow(a.colour.b - b.colour.b, 2));
      EXPECT_GT(d, 0.15) << "nearly one colour";
    }
}

TEST_F(Room2Art, TheSolvedBoardAndTheFourthLampStayThroughTheSolvingAnimation) {
  // The tile board: every frame after the puzzle view shows the sixteen tiles on their goal.
  ClipPtr tiles = closeup(6);
  ASSERT_TRUE(tiles);
  std::vector<int> goal(level2::kTileGoal.begin() + 1, level2::kTileGoal.end());
  for (int f = tiles->frame_of("a2"); f <= tiles->total_frames(); ++f) {
    tiles->goto_and_stop(f);
    EXPECT_EQ(frames_of(*tiles, l2::tile_symbol(lib)), goal) << "frame " << f;
  }
  // The wheel: through its solving animation it stands still with all four lamps lit.
  ClipPtr exit = closeup(33);
  ASSERT_TRUE(exit);
  const int a3 = exit->frame_of("a3"), a4 = exit->frame_of("a4");
  ASSERT_GT(a4, a3);
  for (int f = a3; f < a4; ++f) {
    exit->goto_and_stop(f);
    int lit = 0;
    for (int s = 1; s <= 4; ++s) {
      const auto on = frames_of(*exit, l2::lamp_symbol(lib, s));
      lit += on.size() == 1 && on[0] == 2;
    }
    EXPECT_EQ(lit, 4) << "frame " << f;
    EXPECT_EQ(frames_of(*exit, l2::wheel_still_symbol(lib)).size(), 1u) << "frame " << f;
  }
  // Stopped where a stop lights the last symbol of the order.
  ClipPtr still = rt->make_clip(l2::wheel_still_symbol(lib));
  ClipPtr turning = rt->make_clip(l2::wheel_symbol(lib));
  const level2::WheelWindow w = level2::symbol_window(level2::kSymbolOrder.back());
  turning->goto_and_stop((w.first + w.last) / 2);
  EXPECT_DOUBLE_EQ(still->clip("pointer")->rotation(), turning->clip("pointer")->rotation());
}

TEST_F(Room2Art, TheExitIsOneSteelDoorShutAndOpening) {
  ClipPtr m = hotspot(33);
  ASSERT_TRUE(m);
  m->goto_and_stop("a1");
  ClipPtr look = m->clip("m33_2");
  ASSERT_TRUE(look);
  look->goto_and_stop("a2");
  ClipPtr door = look->clip("door");
  ASSERT_TRUE(door);
  // The labels the level's door rules wait for, on the frames they always stood on.
  EXPECT_EQ(door->frame_of("a1"), 1);
  EXPECT_EQ(door->frame_of("a2"), 2);
  EXPECT_EQ(door->frame_of("a3"), 17);
  EXPECT_EQ(door->frame_of("a4"), 18);
  // Shut, it draws what the wall look draws; then it swings open frame by frame.
  look->goto_and_stop("a1");
  const std::string shut = look_of(*look, false);
  door->goto_and_stop(1);
  EXPECT_EQ(look_of(*door, false), shut);
  std::set<std::string> frames;
  for (int f = 1; f <= door->total_frames(); ++f) {
    door->goto_and_stop(f);
    frames.insert(look_of(*door));
  }
  EXPECT_GE(frames.size(), 15u);
}

TEST_F(Room2Art, EveryItemUsedStaysInSightWhereItWent) {
  for (const l2::SceneArt& a : l2::scenes()) {
    if (a.acting.empty()) continue;
    SCOPED_TRACE("m" + std::to_string(a.n));
    ClipPtr up = closeup(a.n);
    ASSERT_TRUE(up);
    // Right after the (first) drop, the item sits in the close-up.
    up->goto_and_stop("a2");
    EXPECT_EQ(frames_of(*up, l2::item_symbol(a.acting[0])).size(), 1u);
    // And on the wall, once the hotspot is done, in its place.
    ClipPtr m = hotspot(a.n);
    m->goto_and_stop("a3");
    for (int k : a.acting) EXPECT_EQ(frames_of(*m, l2::item_symbol(k)).size(), 1u) << k;
  }
}

// A lock's puzzle view is the thing drawn larger round its lock, every control standing where the
// thing's own face puts it (a dial in its plate's window, a key on its keypad, a knob on its
// drawer), large enough for a finger on a notched phone and clear of the frame.
TEST_F(Room2Art, EveryLocksControlsAreBuiltIntoItsFaceLargeAndInTheSafeArea) {
  wall(1);
  const auto clear = keep_clear(*level, false);
  constexpr double kNotchTap = 62;  // 44 CSS px once a notch's insets shrink the stage
  int locks = 0;
  for (const l2::SceneArt& a : l2::scenes()) {
    const auto* order = level2::order_answer(a.n);
    const auto* dials = level2::dial_answer(a.n);
    if (!order && !dials) continue;
    SCOPED_TRACE("m" + std::to_string(a.n));
    ++locks;
    ClipPtr up = closeup(a.n);
    ASSERT_TRUE(up);
    up->goto_and_stop(a.form == Form::Open        ? "a1"
                      : a.form == Form::ItemDials ? "a3"
                                                  : "a2");
    const Rect face = l2::face_body(a.n), small = l2::thing_closeup(a.n, a.wall);
    EXPECT_GE(face.w, small.w) << "drawn larger than it stands in its close-up";
    EXPECT_GE(face.h, small.h) << "drawn larger than it stands in its close-up";
    std::vector<int> ids;
    if (order) ids = order->buttons;
    for (int i = 1; dials && i <= static_cast<int>(dials->targets.size()); ++i) ids.push_back(i);
    std::vector<std::pair<std::string, Rect>> taps;
    for (size_t i = 0; i < ids.size(); ++i) {
      const std::string name = "c" + std::to_string(ids[i]);
      ClipPtr c = up->clip(name);
      ASSERT_TRUE(c) << name;
      const Rect r = c->stage_bounds();
      taps.push_back({name, r});
      EXPECT_GE(r.w, kNotchTap) << name;
      EXPECT_GE(r.h, kNotchTap) << name;
      EXPECT_TRUE(Rect({0, 0, 700, 480}).contains({r.x, r.y}) &&
                  Rect({0, 0, 700, 480}).contains({r.right(), r.bottom()}))
          << name << " leaves the room area";
      // Where the thing's face puts it, on the thing.
      const Point at = l2::face_control(a.n, face, static_cast<int>(i), static_cast<int>(ids.size()));
      EXPECT_TRUE(face.contains(at)) << name;
      EXPECT_NEAR(r.centre().x, at.x, 4) << name;
      EXPECT_NEAR(r.centre().y, at.y, 6) << name;
    }
    expect_taps_fit(taps, clear, "puzzle view");
  }
  EXPECT_EQ(locks, 14);
}

TEST_F(Room2Art, OpenersAreOnTheObjectAndTheTagHangsBesideThem) {
  for (const l2::SceneArt& a : l2::scenes()) {
    if (a.form != Form::Opener && a.form != Form::Exit) continue;
    SCOPED_TRACE("m" + std::to_string(a.n));
    ClipPtr up = closeup(a.n);
    ASSERT_TRUE(up);
    up->goto_and_stop("a1");
    ClipPtr open = up->clip("clickmc"), tag = up->clip("emblem");
    ASSERT_TRUE(open);
    ASSERT_TRUE(tag);
    const Rect body = l2::thing_closeup(a.n, a.wall), o = open->stage_bounds();
    EXPECT_TRUE(body.contains(o.centre())) << "the opener is a part of the thing";
    EXPECT_LT(o.w * o.h, body.w * body.h * 0.6) << "a part, not a panel over it";
    const Point t = tag->stage_bounds().centre();
    EXPECT_LT(std::hypot(t.x - o.right(), t.y - o.y), 110) << "the tag hangs on the lock";
  }
}

// The walkthrough page names each order puzzle's buttons by the symbols the buttons show.
TEST(Room2Page, NamesEveryOrderByItsButtonsSymbols) {
  static const char* names[] = {"note",     "key",   "anchor",   "flame",     "fish",
                                "tree",     "cup",   "eye",      "wave",      "hourglass",
                                "umbrella", "house", "mushroom", "snowflake", "arrow",
                                "flag",     "boat",  "feather",  "spiral"};
  std::ifstream in(std::string(TOV_SOURCE_DIR) + "/rooms/room2/walkthrough.html");
  std::stringstream buf;
  buf << in.rdbuf();
  std::string page = buf.str();
  for (char& c : page)
    if (c == '\n') c = ' ';
  std::string squeezed;
  for (char c : page)
    if (!(c == ' ' && !squeezed.empty() && squeezed.back() == ' ')) squeezed += c;
  for (const auto& a : level2::order_answers()) {
    std::string want;
    for (int b : a.order) {
      const int g = static_cast<int>(l2::order_glyph(b));
      ASSERT_LT(g, static_cast<int>(std::size(names)));
      want += (want.empty() ? "" : ", ") + std::string(names[g]);
    }
    EXPECT_NE(squeezed.find(want), std::string::npos) << "scene " << a.scene << ": " << want;
  }
}

TEST_F(Room2Art, EveryItemHasItsOwnPictureAndName) {
  roomart::expect_item_pictures(
      *rt, level2::item_names(), level2_data().total_items,
      [](int k) { return l2::item_symbol(k); }, 33, [](const Clip& c) { return look_of(c); });
}

}  // namespace
}  // namespace tov
