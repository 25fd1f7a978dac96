// SPDX-License-Identifier: MIT
// Room 3's art against the room's tables and rows: every hotspot on its wall with the labels its
// scene row drives, a wall look per state that plainly differs from the others, drop areas where
// the item rules look for them, pickup spots for every offered item, switches with a frame per
// position, the fan, the colour board and the window views with their labels, item pictures of
// their own, tap targets large enough that do not cover each other or the down arrow, walls
// without text, controls of its own for every puzzle, solved controls that stay through the
// solving animation, fitted items that stay where they went, openers on their objects, and
// clues each written on a thing of its own inside the room area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "rooms/room3/Level3.h"
#include "rooms/room3/answers.h"
#include "rooms/room3/art.h"
#include "tests/support/level_host.h"
#include "tests/support/room_art.h"

namespace tov {
namespace {

using roomart::label_lengths;
using roomart::labels_of;

struct Room3Art : ::testing::Test {
  leveltest::LevelHost host;  // a live level 3 for its rows
  LevelBase* lv = nullptr;
  std::unique_ptr<Runtime> rt;  // the art alone, no controller driving it
  ClipPtr level;

  void SetUp() override {
    lv = host.enter(3);
    rt = std::make_unique<Runtime>(host.lib);
    level = rt->make_clip("MainGameMc3");
    rt->set_root(level);
  }
  ClipPtr at(const std::string& path) const { return level->clip_path(path); }
  ClipPtr wall(int view) { return roomart::wall(level, view); }
  ClipPtr hotspot(int n) {
    const l3::SceneArt* a = l3::scene(n);
    return a ? roomart::hotspot(level, a->view, n) : nullptr;
  }
  ClipPtr closeup(int n) { return roomart::closeup(hotspot(n), n); }
};

// What a clip draws on its current frame, its children's own frames included.
std::string look_of(const Clip& c) {
  std::ostringstream o;
  for (const NodePtr& n : c.children()) {
    Rect b = n->local_bounds();
    o << static_cast<int>(n->kind()) << ':' << n->name() << ':' << static_cast<int>(b.x) << ','
      << static_cast<int>(b.y) << ',' << static_cast<int>(b.w) << ',' << static_cast<int>(b.h);
    if (n->kind() == NodeKind::Clip) o << '@' << static_cast<Clip&>(*n).current_frame();
    o << ';';
  }
  return o.str();
}

bool covers_centre(const Rect& a, const Rect& b) { return a.contains(b.centre()); }

TEST_F(Room3Art, SceneTableAgreesWithTheRowsAndTheItemRules) {
  const LevelData& d = level3_data();
  ASSERT_EQ(l3::scenes().size(), 24u);
  std::set<int> bodies;
  for (int n = 1; n <= 24; ++n) {
    SCOPED_TRACE("m" + std::to_string(n));
    const l3::SceneArt* a = l3::scene(n);
    ASSERT_NE(a, nullptr);
    const auto& v = d.views[a->view - 1];
    EXPECT_TRUE(n >= v.first_hotspot && n <= v.last_hotspot) << "on its view";
    bodies.insert(static_cast<int>(a->body));
    // The close-up has one label per stage of the scene's row, and the wall look as many looks
    // as the row chooses from (scene 18 has none).
    const SceneRow* row = lv->scene_row(n);
    ASSERT_NE(row, nullptr);
    int last = 0;
    for (const Stage& s : row->stages) last = std::max(last, s.label);
    EXPECT_EQ(static_cast<int>(a->steps.size()), std::max(last, 1)) << "a clue view has its a1";
    int looks = row->wall_look ? 1 : 0;
    for (const Look& l : row->looks) looks = std::max(looks, l.label);
    EXPECT_EQ(a->looks, n == 18 ? 0 : looks);
    EXPECT_EQ(row->wall_look, n != 18);
  }
  EXPECT_EQ(bodies.size(), 24u) << "no two hotspots are the same body";
  // Every scene rule's target label waits for that item on its drop area.
  for (int k = 1; k <= d.total_items; ++k) {
    const Json& row = d.object_proc_arr[k];
    if (row.size() < 8 || row[1] != 1) continue;
    const int n = row[6][1].get<int>();
    const int label = std::stoi(row[7][1].get<std::string>().substr(1));
    const l3::SceneArt* a = l3::scene(n);
    ASSERT_NE(a, nullptr) << "item " << k;
    ASSERT_LE(label, static_cast<int>(a->steps.size()));
    EXPECT_EQ(a->steps[label - 1].step, l3::Step::Wait) << "scene " << n << " a" << label;
    EXPECT_EQ(a->steps[label - 1].item, k) << "scene " << n;
  }
}

TEST_F(Room3Art, HotspotsCarryTheLabelsOfTheirRowsAndEveryStateLooksItsOwn) {
  for (const auto& a : l3::scenes()) {
    SCOPED_TRACE("m" + std::to_string(a.n));
    ClipPtr m = hotspot(a.n);
    ASSERT_TRUE(m);
    EXPECT_EQ(labels_of(*m), (std::vector<std::string>{"a1", "a2"}));
    if (a.looks) {
      ClipPtr look = m->clip("m" + std::to_string(a.n) + "_2");
      ASSERT_TRUE(look);
      std::set<std::string> seen;
      for (int k = 1; k <= a.looks; ++k) {
        ASSERT_EQ(look->frame_of("a" + std::to_string(k)), k);
        look->goto_and_stop(k);
        seen.insert(look_of(*look));
      }
      EXPECT_EQ(static_cast<int>(seen.size()), a.looks) << "every wall look plainly differs";
      for (const auto& [k, item] : a.pictures) {
        look->goto_and_stop(k);
        EXPECT_TRUE(look->clip("obj" + std::to_string(item) + "_0")) << "look a" << k;
      }
    }
    ClipPtr up = closeup(a.n);
    ASSERT_TRUE(up);
    std::vector<std::string> want;
    for (size_t i = 1; i <= a.steps.size(); ++i) want.push_back("a" + std::to_string(i));
    EXPECT_EQ(labels_of(*up), want);
    for (const auto& [label, frames] : label_lengths(*up)) EXPECT_LE(frames, 30) << label;
    Rect b = up->stage_bounds();
    EXPECT_LE(b.x, 0);
    EXPECT_LE(b.y, 0);
    EXPECT_GE(b.right(), 700);
    EXPECT_GE(b.bottom(), 480);
  }
}

TEST_F(Room3Art, DropAreasTapTargetsAndOffersStandOnTheirLabels) {
  wall(1);
  ClipPtr down = level->clip("DownBtn");
  ASSERT_TRUE(down);
  const Rect arrow = down->stage_bounds();
  for (const auto& a : l3::scenes()) {
    ClipPtr up = closeup(a.n);
    ASSERT_TRUE(up);
    for (size_t i = 0; i < a.steps.size(); ++i) {
      const l3::StepArt& st = a.steps[i];
      const std::string label = "a" + std::to_string(i + 1);
      SCOPED_TRACE("m" + std::to_string(a.n) + "_1 " + label);
      up->goto_and_stop(label);
      ClipPtr hit = up->clip("hitMc");
      if (st.step == l3::Step::Wait) {
        ASSERT_TRUE(hit);
        EXPECT_GE(hit->stage_bounds().w, 60);
        EXPECT_GE(hit->stage_bounds().h, 60);
      } else {
        EXPECT_FALSE(hit) << "an item dropped here must find nothing";
      }
      EXPECT_EQ(static_cast<bool>(up->clip("clickmc")),
                st.step == l3::Step::Tap || st.step == l3::Step::Opener);
      std::vector<std::pair<std::string, Rect>> taps;
      std::vector<std::string> names = {"clickmc"};
      for (int k : st.offers) {
        names.push_back("obj" + std::to_string(k) + "_0");
        EXPECT_TRUE(up->clip(names.back())) << names.back();
      }
      for (int c = 1; c <= 6; ++c) names.push_back("c" + std::to_string(c));
      for (const std::string& n : names) {
        ClipPtr c = up->clip(n);
        if (!c) continue;
        taps.push_back({n, c->stage_bounds()});
        Clip* under = up->deepest_at(c->stage_bounds().centre());
        while (under && under != c.get()) under = under->parent();
        EXPECT_EQ(under, c.get()) << "a finger on the middle of " << n << " finds it";
      }
      for (const auto& [name, r] : taps) {
        EXPECT_GE(r.w, 44) << name;
        EXPECT_GE(r.h, 44) << name;
        EXPECT_FALSE(arrow.intersects(r)) << name;
        for (const auto& [other, o] : taps)
          if (other != name) {
            EXPECT_FALSE(covers_centre(r, o)) << name << " covers " << other;
          }
      }
    }
  }
}

TEST_F(Room3Art, SwitchesShowEveryPositionAndThePuzzleViewsHoldTheirControls) {
  for (const auto& sw : level3::switch_answers()) {
    SCOPED_TRACE("scene " + std::to_string(sw.scene));
    ClipPtr up = closeup(sw.scene);
    ASSERT_TRUE(up);
    up->goto_and_stop("a2");
    for (size_t i = 1; i <= sw.targets.size(); ++i) {
      ClipPtr c = up->clip("c" + std::to_string(i));
      ASSERT_TRUE(c) << "c" << i;
      ASSERT_EQ(c->total_frames(), sw.states);
      std::set<std::string> looks;
      for (int f = 1; f <= sw.states; ++f) {
        c->goto_and_stop(f);
        looks.insert(look_of(*c));
      }
      EXPECT_EQ(static_cast<int>(looks.size()), sw.states) << "positions told apart";
    }
    EXPECT_FALSE(up->clip("c" + std::to_string(sw.targets.size() + 1)));
  }
  for (const auto& t : level3::turn_answers()) {
    ClipPtr up = closeup(t.scene);
    up->goto_and_stop("a2");
    for (const char* n : {"c1", "c2", "RotMc"}) EXPECT_TRUE(up->clip(n)) << t.scene << " " << n;
    EXPECT_EQ(up->clip("c1")->total_frames(), 2);
    EXPECT_TRUE(up->clip("c1")->clip("aa"));
  }
  ClipPtr glow = closeup(18);
  glow->goto_and_stop("a2");
  std::set<std::string> buttons;
  for (int b = 1; b <= 3; ++b) {
    ClipPtr c = glow->clip("c" + std::to_string(b));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->total_frames(), 2);
    buttons.insert(c->symbol()->name());
  }
  EXPECT_EQ(buttons.size(), 3u);
}

TEST_F(Room3Art, FanColourBoardWallItemsAndWindowViews) {
  ClipPtr fan = wall(3)->clip("FanMc");
  ASSERT_TRUE(fan);
  EXPECT_EQ(labels_of(*fan), (std::vector<std::string>{"a1", "a2", "a3"}));
  EXPECT_LE(label_lengths(*fan)["a2"], 30);
  EXPECT_FALSE(fan->clip("obj18_0"));
  fan->goto_and_stop("a3");
  EXPECT_TRUE(fan->clip("obj18_0"));
  ClipPtr board = wall(4)->clip("ColourMc");
  ASSERT_TRUE(board);
  EXPECT_EQ(board->total_frames(), 2);
  EXPECT_FALSE(board->clip("clue"));
  board->goto_and_stop(2);
  EXPECT_TRUE(board->clip("clue"));
  const std::pair<int, int> items[] = {{8, 2}, {14, 2}, {13, 3}, {9, 4}};
  for (const auto& [k, v] : items)
    EXPECT_TRUE(wall(v)->clip("obj" + std::to_string(k) + "_0")) << k;

  wall(1);
  ClipPtr win = level->clip("IN_WIN_PAN");
  ASSERT_TRUE(win);
  win->goto_and_stop("a1");
  ClipPtr in1 = win->clip("in_1");
  ASSERT_TRUE(in1);
  EXPECT_EQ(labels_of(*in1), (std::vector<std::string>{"a1", "a2", "a3", "a4", "a5"}));
  for (const char* l : {"a1", "a3"}) {
    in1->goto_and_stop(l);
    EXPECT_TRUE(in1->clip("hitMc")) << l;
  }
  in1->goto_and_stop("a5");
  EXPECT_TRUE(in1->clip("obj3_0"));
  EXPECT_FALSE(in1->clip("hitMc"));
  win->goto_and_stop("a2");
  EXPECT_TRUE(win->clip("in_2") && win->clip("in_2")->clip("clue"));
}

TEST_F(Room3Art, EveryItemHasItsOwnPictureAndNameAndTwoShowTheirProgress) {
  roomart::expect_item_pictures(
      *rt, level3::item_names(), level3_data().total_items,
      [](int k) { return "L3_Item" + std::to_string(k); }, 32.5,
      [](const Clip& c) { return look_of(c); });
  // The bar picture change reaches md<k>.hit1 of the slot: three looks of the flower press, two
  // of the catalogue.
  for (const auto& [k, frames] : {std::pair{2, 3}, std::pair{15, 2}}) {
    level->goto_and_stop(2);
    ClipPtr hit1 =
        at("PAN_MC.CONT_MC.md" + std::to_string(k) + ".md" + std::to_string(k) + ".hit1");
    ASSERT_TRUE(hit1) << k;
    EXPECT_EQ(hit1->total_frames(), frames);
    std::set<std::string> looks;
    for (int f = 1; f <= frames; ++f) {
      hit1->goto_and_stop(f);
      looks.insert(look_of(*hit1));
    }
    EXPECT_EQ(static_cast<int>(looks.size()), frames);
  }
}

TEST_F(Room3Art, HotspotsAreLargeAndLeaveEachOthersCentresFree) {
  std::vector<Rect> frame_buttons;
  wall(1);
  for (const char* b : {"RightBtn", "LeftBtn", "HOME_BTN", "HINT_BTN"})
    if (ClipPtr c = level->clip(b)) frame_buttons.push_back(c->stage_bounds());
  frame_buttons.push_back({470, 8, 222, 50});  // score and countdown
  for (int view = 1; view <= 4; ++view) {
    SCOPED_TRACE("view " + std::to_string(view));
    ClipPtr box = wall(view);
    std::vector<std::pair<std::string, Rect>> taps;
    for (const auto& a : l3::scenes()) {
      if (a.view != view) continue;
      ClipPtr m = box->clip("m" + std::to_string(a.n));
      ASSERT_TRUE(m);
      Clip* under = box->deepest_at(m->stage_bounds().centre());
      while (under && under != m.get()) under = under->parent();
      EXPECT_EQ(under, m.get()) << m->name();
      taps.push_back({m->name(), m->stage_bounds()});
    }
    for (const NodePtr& n : box->children())
      if (n->name().rfind("obj", 0) == 0) taps.push_back({n->name(), n->stage_bounds()});
    // The corner buttons and the score panel keep 16 units of room round them.
    const Rect corners[] = {{0, 0, 138 + 16, 76 + 16}, {454 - 16, 0, 246 + 16, 74 + 16}};
    for (const auto& [name, r] : taps) {
      EXPECT_GE(r.w, 56) << name;
      EXPECT_GE(r.h, 60) << name;
      for (const Rect& c : corners) EXPECT_FALSE(c.intersects(r)) << name << " by a corner";
      EXPECT_TRUE(Rect({0, 0, 700, 480}).contains(r.centre())) << name;
      for (const Rect& f : frame_buttons) EXPECT_FALSE(covers_centre(f, r)) << name;
      for (const auto& [other, o] : taps)
        if (other != name) {
          EXPECT_FALSE(covers_centre(r, o)) << name << " covers " << other;
        }
    }
  }
}

// Every clip below `c` on its current frame, `c` included, depth first.
void each_clip(const ClipPtr& c, const std::function<void(const ClipPtr&)>& f) {
  f(c);
  for (const NodePtr& n : c->children())
    if (n->kind() == NodeKind::Clip) each_clip(std::static_pointer_cast<Clip>(n), f);
}
int texts_under(const ClipPtr& c) {
  int n = 0;
  each_clip(c, [&](const ClipPtr& k) {
    for (const NodePtr& m : k->children()) n += m->kind() == NodeKind::Text;
  });
  return n;
}
// Instances of `symbol` drawn below `c`, each with the frame it stands on.
std::vector<int> frames_of(const ClipPtr& c, const std::string& symbol) {
  std::vector<int> out;
  each_clip(c, [&](const ClipPtr& k) {
    if (k != c && k->symbol() && k->symbol()->name() == symbol) out.push_back(k->current_frame());
  });
  return out;
}

TEST_F(Room3Art, WallsCarryNoTextAndEachPuzzleHasControlsOfItsOwn) {
  for (int view = 1; view <= 4; ++view) {
    SCOPED_TRACE("view " + std::to_string(view));
    EXPECT_EQ(texts_under(wall(view)), 0) << "names show on close-ups, not on the walls";
  }
  // No two puzzles share a switch, a turn knob or a turning picture.
  std::set<std::string> controls;
  int puzzles = 0;
  for (const auto& sw : level3::switch_answers()) {
    ClipPtr up = closeup(sw.scene);
    up->goto_and_stop("a2");
    controls.insert(up->clip("c1")->symbol()->name());
    ++puzzles;
  }
  for (const auto& t : level3::turn_answers()) {
    ClipPtr up = closeup(t.scene);
    up->goto_and_stop("a2");
    for (const char* n : {"c1", "RotMc"}) controls.insert(up->clip(n)->symbol()->name());
    puzzles += 2;
  }
  EXPECT_EQ(static_cast<int>(controls.size()), puzzles);
}

TEST_F(Room3Art, TheSolvedPuzzleStaysInViewAsItsLockGives) {
  // On the first frame of the solving animation every switch still stands on its answer, and
  // the turn knobs and glow buttons show their finished look.
  for (const auto& sw : level3::switch_answers()) {
    SCOPED_TRACE("scene " + std::to_string(sw.scene));
    ClipPtr up = closeup(sw.scene);
    up->goto_and_stop("a2");
    const std::string sym = up->clip("c1")->symbol()->name();
    up->goto_and_stop("a3");
    EXPECT_EQ(frames_of(up, sym), sw.targets);
  }
  for (int n : {11, 12, 13, 18}) {
    SCOPED_TRACE("scene " + std::to_string(n));
    ClipPtr up = closeup(n);
    up->goto_and_stop("a2");
    std::vector<std::string> syms;
    for (int c = 1; c <= 3; ++c)
      if (ClipPtr k = up->clip("c" + std::to_string(c))) syms.push_back(k->symbol()->name());
    up->goto_and_stop("a3");
    for (const std::string& sym : syms) EXPECT_EQ(frames_of(up, sym), std::vector<int>{2}) << sym;
  }
}

TEST_F(Room3Art, FittedItemsStayWhereTheyWent) {
  // Each item the potting bench, the potting cupboard and the seed cabinet take shows in its
  // place on every later rest of the close-up and on the wall's last look.
  const std::map<int, std::vector<int>> takes = {
      {5, {14, 13, 12}}, {8, {8, 3, 22, 9}}, {10, {5, 6}}};
  for (const auto& [n, items] : takes) {
    SCOPED_TRACE("m" + std::to_string(n));
    const l3::SceneArt* a = l3::scene(n);
    ClipPtr up = closeup(n);
    up->goto_and_stop("a" + std::to_string(a->steps.size()));
    for (int k : items) EXPECT_EQ(frames_of(up, "L3_Item" + std::to_string(k)).size(), 1u) << k;
    ClipPtr m = hotspot(n);
    m->goto_and_stop("a1");
    ClipPtr look = m->clip("m" + std::to_string(n) + "_2");
    ASSERT_TRUE(look);
    look->goto_and_stop(a->looks);
    for (int k : items) EXPECT_EQ(frames_of(look, "L3_Item" + std::to_string(k)).size(), 1u) << k;
  }
  // The door key stays in the door's lock and goes with it as it swings.
  ClipPtr up = closeup(14);
  up->goto_and_stop("a3");
  EXPECT_EQ(frames_of(up, "L3_Item21").size(), 1u);
  ClipPtr m = hotspot(14);
  m->goto_and_stop("a1");
  ClipPtr look = m->clip("m14_2");
  ASSERT_TRUE(look);
  look->goto_and_stop("a2");
  ClipPtr door = look->clip("door");
  ASSERT_TRUE(door);
  door->goto_and_stop("a1");
  EXPECT_EQ(frames_of(door, "L3_Item21").size(), 1u);
}

TEST_F(Room3Art, OpenersAreOnTheThingTheyOpen) {
  // The opener of every puzzle lies on its object in the close-up and carries the puzzle's tag.
  for (const auto& a : l3::scenes()) {
    if (a.steps.empty() || a.steps[0].step != l3::Step::Opener) continue;
    SCOPED_TRACE("m" + std::to_string(a.n));
    ClipPtr up = closeup(a.n);
    up->goto_and_stop("a1");
    ClipPtr opener = up->clip("clickmc");
    ASSERT_TRUE(opener);
    Rect body;
    each_clip(up, [&](const ClipPtr& k) {
      if (k->symbol() && k->symbol()->name().rfind("L3_Body" + std::to_string(a.n) + "_", 0) == 0)
        body = k->stage_bounds();
    });
    EXPECT_TRUE(body.contains(opener->stage_bounds().centre()));
    const l3::PuzzleMark& m = l3::mark(a.n);
    EXPECT_EQ(frames_of(opener, scene_kit::emblem_tag(host.lib, m.emblem, m.colour)).size(), 1u)
        << "its own tag hangs on it";
  }
}

TEST_F(Room3Art, EveryClueIsWrittenOnAThingOfItsOwnAndLiesInTheRoom) {
  // The material a clue is written on: the fill of the largest opaque shape it draws itself
  // (its pieces and its tag are clips of their own). A shared card would give every clue one.
  auto material_of = [](const ClipPtr& clue) {
    std::string best;
    double area = 0;
    for (const NodePtr& n : clue->children()) {
      if (n->kind() != NodeKind::Shape) continue;
      const Shape& sh = static_cast<const ShapeNode&>(*n).shape();
      std::vector<Color> fills;
      if (sh.fill.kind == Fill::Kind::Solid) fills.push_back(sh.fill.color);
      for (const GradientStop& g : sh.fill.stops) fills.push_back(g.color);
      if (fills.empty() || fills[0].a < 0.5 || sh.bounds().w * sh.bounds().h <= area) continue;
      area = sh.bounds().w * sh.bounds().h;
      std::ostringstream o;
      for (const Color& c : fills)
        o << std::lround(c.r * 31) << ',' << std::lround(c.g * 31) << ',' << std::lround(c.b * 31)
          << ' ';
      best = o.str();
    }
    return best;
  };
  std::map<std::string, std::string> things;
  for (const auto& c : level3::clue_sources()) {
    const std::string where = "clue of " + std::to_string(c.puzzle_scene) + " in scene " +
                              std::to_string(c.clue_scene) + " / window " +
                              std::to_string(c.window_view);
    SCOPED_TRACE(where);
    ClipPtr clue = rt->make_clip(l3::clue_card(host.lib, c.puzzle_scene, c.clue_scene));
    ASSERT_TRUE(clue);
    ASSERT_TRUE(clue->clip("k1")) << "its pieces";
    EXPECT_TRUE(c.puzzle_scene == 11 || clue->clip("emblem")) << "its puzzle's tag";
    const std::string t = material_of(clue);
    EXPECT_FALSE(t.empty()) << "written on something";
    for (const auto& [other, m] : things) EXPECT_NE(t, m) << "the same material as the " << other;
    things[where] = t;
    // In its close-up it lies inside the room area, clear of the inventory bar.
    if (!c.clue_scene || c.clue_scene == 17) continue;
    ClipPtr up = closeup(c.clue_scene);
    const auto labels = labels_of(*up);
    up->goto_and_stop(labels.back());
    ClipPtr shown = up->clip("clue");
    ASSERT_TRUE(shown);
    const Rect b = shown->stage_bounds();
    EXPECT_GE(b.x, 0);
    EXPECT_GE(b.y, 0);
    EXPECT_LE(b.right(), 700);
    EXPECT_LE(b.bottom(), 480);
  }
  EXPECT_EQ(things.size(), level3::clue_sources().size());
}

TEST_F(Room3Art, EveryCloseUpCarriesItsTitleOnEveryLabel) {
  // The close-ups stand in the glasshouse's own backdrop, which writes the thing's name.
  for (const auto& a : l3::scenes()) {
    SCOPED_TRACE("m" + std::to_string(a.n));
    ClipPtr up = closeup(a.n);
    ASSERT_TRUE(up);
    for (const std::string& l : labels_of(*up)) {
      up->goto_and_stop(l);
      TextPtr t = up->text("title");
      ASSERT_TRUE(t) << l;
      EXPECT_EQ(t->text(), closeup_title(a.what)) << l;
    }
  }
}

}  // namespace
}  // namespace tov
