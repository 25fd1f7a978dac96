// SPDX-License-Identifier: MIT
// Room 1's art against the room's tables: every hotspot on its wall with the labels of its
// shape, drop areas where the item rules look for them, pickup spots for every offered item,
// dials that reach their targets, distinct order buttons, clues that read back the answers of
// the puzzles they belong to, and tap targets large enough that do not cover each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "rooms/room1/answers.h"
#include "rooms/room1/art.h"
#include "kit/level_art.h"
#include "kit/scene_kit.h"
#include "shell/shell_art.h"
#include "rooms/room1/Level1.h"
#include "runtime/runtime.h"
#include "tests/support/room_art.h"

namespace tov {
namespace {

using roomart::label_lengths;
using roomart::labels_of;

using l1::Form;

struct Room1Art : ::testing::Test {
  Library lib;
  std::unique_ptr<Runtime> rt;
  ClipPtr level;

  void SetUp() override {
    build_level_art(lib);
    rt = std::make_unique<Runtime>(lib);
    level = rt->make_clip("MainGameMc1");
    rt->set_root(level);
  }

  ClipPtr wall(int view) { return roomart::wall(level, view); }
  ClipPtr hotspot(int n) {
    const l1::SceneArt* a = l1::scene(n);
    return a ? roomart::hotspot(level, a->view, n) : nullptr;
  }
  // The close-up of scene n, standing on `label` ("" = where it starts).
  ClipPtr closeup(int n, const std::string& label = "") {
    ClipPtr up = roomart::closeup(hotspot(n), n);
    if (up && !label.empty()) up->goto_and_stop(label);
    return up;
  }
  static std::string last_label(const ClipPtr& c) {
    auto labels = c->symbol()->labels();
    return labels.empty() ? "" : labels.rbegin()->second;
  }
};

// What a clip draws on its current frame, to tell two looks apart.
std::string look_of(const Clip& c) {
  std::ostringstream o;
  for (const NodePtr& n : c.children()) {
    Rect b = n->local_bounds();
    o << static_cast<int>(n->kind()) << ':' << n->name() << ':' << static_cast<int>(b.x) << ','
      << static_cast<int>(b.y) << ',' << static_cast<int>(b.w) << ',' << static_cast<int>(b.h);
    if (n->kind() == NodeKind::Shape) {
      const Shape& s = static_cast<ShapeNode&>(*n).shape();
      o << ':' << s.fill.color.r << s.fill.color.g << s.fill.color.b;
    } else if (n->kind() == NodeKind::Text) {
      o << ':' << static_cast<TextNode&>(*n).text();
    }
    o << ';';
  }
  return o.str();
}

bool covers_centre(const Rect& a, const Rect& b) { return a.contains(b.centre()); }

// What a tappable thing must keep clear of, each zone there to be measured.
std::vector<std::pair<std::string, Rect>> keep_clear(const Clip& level, bool walls) {
  auto out = roomart::keep_clear(level, walls);
  for (const auto& [what, r] : out) EXPECT_FALSE(r.empty()) << what;
  return out;
}

std::vector<int> controls_of(int n) {
  if (const auto* d = level1::dial_answer(n)) {
    std::vector<int> ids;
    for (size_t i = 1; i <= d->targets.size(); ++i) ids.push_back(static_cast<int>(i));
    return ids;
  }
  if (const auto* o = level1::order_answer(n)) return o->buttons;
  return {};
}

// ---- the scene table against the level's own tables ------------------------------------------

TEST_F(Room1Art, SceneTableAgreesWithTheLevelTables) {
  const LevelData& d = level1_data();
  ASSERT_EQ(l1::scenes().size(), 33u);
  for (int n = 1; n <= 33; ++n) {
    const l1::SceneArt* a = l1::scene(n);
    ASSERT_NE(a, nullptr) << n;
    const auto& v = d.views[a->view - 1];
    EXPECT_TRUE(n >= v.first_hotspot && n <= v.last_hotspot) << "m" << n << " on its view";
    bool puzzle = level1::dial_answer(n) || level1::order_answer(n);
    EXPECT_EQ(puzzle, a->form == Form::Opener || a->form == Form::Open) << "m" << n;
  }
  // Every scene rule's target is the scene that takes that item on its drop area.
  const Json& rules = d.object_proc_arr;
  for (int k = 1; k <= d.total_items; ++k) {
    const Json& row = rules[k];
    if (row.size() < 8 || row[4] != 1) continue;  // inspectable items and the wall rule
    int n = row[6][1].get<int>();
    const l1::SceneArt* a = l1::scene(n);
    ASSERT_NE(a, nullptr) << "item " << k;
    EXPECT_EQ(a->acting_item, k) << "scene " << n;
    EXPECT_TRUE(a->form == Form::Item || a->form == Form::Clue || a->form == Form::Door) << n;
  }
  // Each clue scene shows the clue of the puzzle the answers table names.
  for (const auto& c : level1::clue_sources()) {
    if (!c.clue_scene) continue;
    ASSERT_NE(l1::scene(c.clue_scene), nullptr);
    EXPECT_EQ(l1::scene(c.clue_scene)->puzzle, c.puzzle_scene) << "scene " << c.clue_scene;
  }
  // Every item is offered once: 22 by scenes, item 23 by the wall of view "a3".
  std::multiset<int> offered = {23};
  for (const auto& a : l1::scenes())
    if (a.offers) offered.insert(a.offers);
  for (int k = 1; k <= d.total_items; ++k) EXPECT_EQ(offered.count(k), 1u) << "item " << k;
}

// ---- labels
// --------------------------------------------------------------------------------------

TEST_F(Room1Art, EveryHotspotHasTheLabelsOfItsShape) {
  const std::map<Form, std::vector<std::string>> closeup_labels = {
      {Form::Item, {"a1", "a2", "a3"}},         {Form::Clue, {"a1", "a2", "a3"}},
      {Form::Opener, {"a1", "a2", "a3", "a4"}}, {Form::Open, {"a1", "a2", "a3"}},
      {Form::Door, {"a1", "a2", "a3"}},         {Form::View, {"a1"}},
  };
  for (const auto& a : l1::scenes()) {
    SCOPED_TRACE("m" + std::to_string(a.n));
    ClipPtr m = hotspot(a.n);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->frame_of("a1"), 1);
    EXPECT_EQ(m->frame_of("a2"), 2);
    if (a.form != Form::Door) {
      EXPECT_EQ(m->frame_of("a3"), 3);
    }
    ClipPtr up = closeup(a.n);
    ASSERT_TRUE(up);
    EXPECT_EQ(labels_of(*up), closeup_labels.at(a.form));
    EXPECT_EQ(up->frame_of("a1"), 1);
    // Animations last at most one second; rest labels are one frame the script stops on.
    for (const auto& [label, frames] : label_lengths(*up)) EXPECT_LE(frames, 30) << label;
    // The close-up covers the room area, so nothing on the wall shows through.
    Rect b = up->stage_bounds();
    EXPECT_LE(b.x, 0);
    EXPECT_LE(b.y, 0);
    EXPECT_GE(b.right(), l1::kAreaW);
    EXPECT_GE(b.bottom(), l1::kAreaH);
    // The solved look is plainly not the closed look.
    if (a.form != Form::Door && a.form != Form::View) {
      m->goto_and_stop("a1");
      std::string closed = look_of(*m);
      m->goto_and_stop("a3");
      EXPECT_NE(look_of(*m), closed);
    }
  }
}

TEST_F(Room1Art, ExitDoorLampAndWindowViewsCarryTheirLabels) {
  ClipPtr m13 = hotspot(13);
  ASSERT_TRUE(m13);
  ClipPtr look = m13->clip("m13_2");
  ASSERT_TRUE(look);
  EXPECT_EQ(labels_of(*look), (std::vector<std::string>{"a1", "a2"}));
  EXPECT_FALSE(look->clip("door"));
  look->goto_and_stop("a2");
  ClipPtr door = look->clip("door");
  ASSERT_TRUE(door);
  EXPECT_EQ(labels_of(*door), (std::vector<std::string>{"a1", "a2", "a3", "a4"}));
  EXPECT_LE(label_lengths(*door)["a2"], 30);

  ClipPtr m34 = wall(2)->clip("m34");
  ASSERT_TRUE(m34);
  EXPECT_EQ(labels_of(*m34), (std::vector<std::string>{"a1", "a2", "a3", "a4"}));
  for (const auto& [label, frames] : label_lengths(*m34)) EXPECT_LE(frames, 30) << label;
  // The lamp lies below every hotspot of its wall: its light never swallows a tap.
  ClipPtr box = wall(2);
  EXPECT_EQ(box->child_index(*m34) < box->child_index(*box->clip("m24")), true);

  ClipPtr win = level->clip("IN_WIN_PAN");
  ASSERT_TRUE(win);
  const std::vector<std::vector<std::string>> views = {{"a1"}, {"a1", "a2", "a3"}, {"a1"}};
  for (int w = 1; w <= 3; ++w) {
    win->goto_and_stop("a" + std::to_string(w));
    ClipPtr in = win->clip("in_" + std::to_string(w));
    ASSERT_TRUE(in) << w;
    EXPECT_EQ(labels_of(*in), views[w - 1]) << w;
    for (const auto& [label, frames] : label_lengths(*in)) EXPECT_LE(frames, 30) << label;
  }
  win->goto_and_stop("a2");
  ClipPtr locket = win->clip("in_2");
  ClipPtr click = locket->clip("clickmc");
  ASSERT_TRUE(click);
  EXPECT_GE(click->stage_bounds().w, 44);
  EXPECT_GE(click->stage_bounds().h, 44);
}

// The little dark frame rests on the same look before and after the lamp is lit, so only the
// lamp can tell the player it woke: lit, it draws a halo hugging the frame; dark, nothing does.
TEST_F(Room1Art, LitLampShowsTheDarkFrameWoke) {
  const l1::SceneArt* dark = l1::scene(24);
  ASSERT_TRUE(dark);
  const Rect f = dark->wall;
  ClipPtr m34 = wall(2)->clip("m34");
  ASSERT_TRUE(m34);
  auto halos = [&](const std::string& label) {
    m34->goto_and_stop(label);
    int n = 0;
    for (const NodePtr& c : m34->children()) {
      if (c->kind() != NodeKind::Shape) continue;
      Rect b = c->stage_bounds();
      bool hugs = b.x <= f.x && b.y <= f.y && b.right() >= f.right() && b.bottom() >= f.bottom() &&
                  b.w <= f.w + 40 && b.h <= f.h + 40;
      n += hugs;
    }
    return n;
  };
  EXPECT_EQ(halos("a1"), 0);
  EXPECT_GE(halos("a4"), 1);
}

// ---- drop areas and pickup spots ---------------------------------------------------------------

TEST_F(Room1Art, DropAreasStandWhereTheRulesLookForThem) {
  const LevelData& d = level1_data();
  for (int k = 1; k <= d.total_items; ++k) {
    const Json& row = d.object_proc_arr[k];
    if (row.size() < 8) continue;
    SCOPED_TRACE("item " + std::to_string(k));
    std::string label = row[7][1].get<std::string>();
    int target = row[6][1].get<int>();
    ClipPtr holder;
    if (row[4] == 1) {
      holder = closeup(target, label);
    } else {  // the wall rule names its view by level-clip frame
      int frame = row[8][1].get<int>();
      holder = wall(frame - 1)->clip("m" + std::to_string(target));
      if (holder) holder->goto_and_stop(label);
    }
    ASSERT_TRUE(holder);
    ClipPtr hit = holder->clip("hitMc");
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->on_stage_visible());
    Rect b = hit->stage_bounds();
    EXPECT_GE(b.w, 60);
    EXPECT_GE(b.h, 60);
    EXPECT_TRUE(Rect({0, 0, l1::kAreaW, l1::kAreaH}).contains(b.centre()));
  }
}

TEST_F(Room1Art, OfferedItemsLieReadyToTake) {
  for (const auto& a : l1::scenes()) {
    if (!a.offers) continue;
    SCOPED_TRACE("m" + std::to_string(a.n));
    ClipPtr up = closeup(a.n);
    ASSERT_TRUE(up);
    std::string spot = "obj" + std::to_string(a.offers) + "_0";
    EXPECT_FALSE(up->clip(spot)) << "only the final rest offers it";
    up->goto_and_stop(last_label(up));
    ClipPtr s = up->clip(spot);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->on_stage_visible());
    EXPECT_GE(s->stage_bounds().w, 44);
    EXPECT_GE(s->stage_bounds().h, 44);
    // The solved look on the wall shows the picture its handler hides once the item is taken.
    ClipPtr m = hotspot(a.n);
    m->goto_and_stop("a3");
    EXPECT_EQ(static_cast<bool>(m->clip(spot)), a.solved_shows_offer);
  }
  ClipPtr crowbar = wall(3)->clip("obj23_0");
  ASSERT_TRUE(crowbar);
  EXPECT_GE(crowbar->stage_bounds().w, 44);
  EXPECT_GE(crowbar->stage_bounds().h, 44);
}

// ---- puzzle controls ----------------------------------------------------------------------------

TEST_F(Room1Art, DialsReachTheirTargetsAndShowTheirDigits) {
  for (const auto& ans : level1::dial_answers()) {
    SCOPED_TRACE("scene " + std::to_string(ans.scene));
    const l1::SceneArt* a = l1::scene(ans.scene);
    ClipPtr up = closeup(ans.scene, a->form == Form::Opener ? "a2" : "a1");
    ASSERT_TRUE(up);
    for (size_t i = 0; i < ans.targets.size(); ++i) {
      ClipPtr dial = up->clip("c" + std::to_string(i + 1));
      ASSERT_TRUE(dial) << i + 1;
      EXPECT_GE(dial->total_frames(), ans.targets[i]);
      EXPECT_GE(dial->stage_bounds().w, 44);
      EXPECT_GE(dial->stage_bounds().h, 44);
      if (ans.scene == 30) {
        // Two-state switches: down and up look plainly different.
        EXPECT_EQ(dial->total_frames(), 2);
        dial->goto_and_stop(1);
        std::string down = look_of(*dial);
        dial->goto_and_stop(2);
        EXPECT_NE(look_of(*dial), down);
        continue;
      }
      for (int f = 1; f <= dial->total_frames(); ++f) {
        dial->goto_and_stop(f);
        bool shows = false;
        for (const NodePtr& n : dial->children())
          if (n->kind() == NodeKind::Text)
            shows |= static_cast<TextNode&>(*n).text() == std::to_string(f);
        EXPECT_TRUE(shows) << "frame " << f;
      }
    }
    EXPECT_FALSE(up->clip("c" + std::to_string(ans.targets.size() + 1)));
  }
}

TEST_F(Room1Art, OrderButtonsAreDistinctAndShowTheirPress) {
  for (const auto& ans : level1::order_answers()) {
    SCOPED_TRACE("scene " + std::to_string(ans.scene));
    const l1::SceneArt* a = l1::scene(ans.scene);
    ClipPtr up = closeup(ans.scene, a->form == Form::Opener ? "a2" : "a1");
    ASSERT_TRUE(up);
    std::set<std::string> looks;
    for (int b : ans.buttons) {
      ClipPtr c = up->clip("c" + std::to_string(b));
      ASSERT_TRUE(c) << b;
      EXPECT_EQ(c->total_frames(), 2);
      std::string normal = look_of(*c);
      looks.insert(normal);
      c->goto_and_stop(2);
      EXPECT_NE(look_of(*c), normal) << "pressed look of c" << b;
      c->goto_and_stop(1);
      if (ans.scene == 23) {
        bool digit = false;
        for (const NodePtr& n : c->children())
          if (n->kind() == NodeKind::Text)
            digit |= static_cast<TextNode&>(*n).text() == std::to_string(b);
        EXPECT_TRUE(digit) << "key " << b;
      }
    }
    EXPECT_EQ(looks.size(), ans.buttons.size()) << "every button looks different";
  }
}

// ---- clues ------------------------------------------------------------------------------------

TEST_F(Room1Art, EveryClueReadsBackItsPuzzlesAnswerInItsMark) {
  std::set<std::string> marks;
  for (const auto& src : level1::clue_sources()) {
    SCOPED_TRACE("clue of scene " + std::to_string(src.puzzle_scene));
    ClipPtr holder;
    if (src.clue_scene) {
      ClipPtr up = closeup(src.clue_scene);
      ASSERT_TRUE(up);
      up->goto_and_stop(last_label(up));
      holder = up;
    } else {
      wall(1);
      ClipPtr win = level->clip("IN_WIN_PAN");
      win->goto_and_stop("a" + std::to_string(src.window_view));
      holder = win->clip("in_" + std::to_string(src.window_view));
      ASSERT_TRUE(holder);
      holder->goto_and_stop(last_label(holder));
    }
    ClipPtr clue = holder->clip("clue");
    ASSERT_TRUE(clue);
    EXPECT_TRUE(clue->on_stage_visible());
    std::vector<int> expected;
    if (const auto* d = level1::dial_answer(src.puzzle_scene)) expected = d->targets;
    if (const auto* o = level1::order_answer(src.puzzle_scene)) expected = o->order;
    ASSERT_FALSE(expected.empty());
    std::vector<int> read;
    for (int i = 1; ClipPtr k = clue->clip("k" + std::to_string(i)); ++i)
      read.push_back(k->current_frame() % 10 == 0 && src.puzzle_scene == 23 ? 0
                                                                            : k->current_frame());
    EXPECT_EQ(read, expected);
    // The clue wears the mark of its puzzle, and no two puzzles share one.
    ClipPtr emblem = clue->clip("emblem");
    ASSERT_TRUE(emblem);
    const l1::SceneArt* p = l1::scene(src.puzzle_scene);
    ClipPtr view = closeup(src.puzzle_scene, p->form == Form::Opener ? "a2" : "a1");
    ASSERT_TRUE(view && view->clip("emblem"));
    EXPECT_EQ(view->clip("emblem")->symbol()->name(), emblem->symbol()->name());
    const l1::PuzzleMark& m = l1::mark(src.puzzle_scene);
    std::ostringstream key;
    key << m.colour.r << m.colour.g << m.colour.b << static_cast<int>(m.emblem);
    marks.insert(key.str());
  }
  EXPECT_EQ(marks.size(), level1::clue_sources().size());
}

// ---- tap targets ------------------------------------------------------------------------------

TEST_F(Room1Art, HotspotsAreLargeAndLeaveEachOthersCentresFree) {
  wall(1);
  const auto clear = keep_clear(*level, true);
  ASSERT_EQ(clear.size(), 6u);
  for (int view = 1; view <= 3; ++view) {
    for (const char* look : {"a1", "a3"}) {
      SCOPED_TRACE("view " + std::to_string(view) + " " + look);
      ClipPtr box = wall(view);
      std::vector<std::pair<std::string, Rect>> taps;
      for (const auto& a : l1::scenes()) {
        if (a.view != view) continue;
        ClipPtr m = box->clip("m" + std::to_string(a.n));
        ASSERT_TRUE(m);
        m->goto_and_stop(m->frame_of(look) ? look : "a1");
        // A finger on the middle of the look finds the hotspot, picture shown or taken.
        for (bool taken : {false, true}) {
          if (ClipPtr pic = m->clip("obj" + std::to_string(a.offers) + "_0"))
            pic->set_visible(!taken);
          Clip* under = box->deepest_at(m->stage_bounds().centre());
          while (under && under != m.get()) under = under->parent();
          EXPECT_EQ(under, m.get()) << m->name() << (taken ? " without its item" : "");
        }
        taps.push_back({m->name(), m->stage_bounds()});
      }
      if (ClipPtr spot = box->clip("obj23_0")) taps.push_back({"obj23_0", spot->stage_bounds()});
      for (const auto& [name, r] : taps) {
        EXPECT_GE(r.w, 56) << name;
        EXPECT_GE(r.h, 60) << name;
        EXPECT_TRUE(Rect({0, 0, l1::kAreaW, l1::kAreaH}).contains(r.centre())) << name;
        for (const auto& [what, z] : clear) EXPECT_FALSE(r.intersects(z)) << name << " by " << what;
        for (const auto& [other, o] : taps)
          if (other != name) {
            EXPECT_FALSE(covers_centre(r, o)) << name << " covers " << other;
          }
      }
    }
  }
}

TEST_F(Room1Art, CloseUpTapTargetsAreLargeAndClearOfTheCornerButtonsAndTheDownArrow) {
  wall(1);
  const auto clear = keep_clear(*level, false);
  ASSERT_EQ(clear.size(), 4u);
  for (const auto& a : l1::scenes()) {
    SCOPED_TRACE("m" + std::to_string(a.n));
    ClipPtr up = closeup(a.n);
    ASSERT_TRUE(up);
    for (const auto& [f, label] : up->symbol()->labels()) {
      up->goto_and_stop(f);
      std::vector<std::pair<std::string, Rect>> taps;
      std::vector<std::string> names = {"clickmc", "obj" + std::to_string(a.offers) + "_0"};
      for (int c : controls_of(a.n)) names.push_back("c" + std::to_string(c));
      for (const std::string& n : names) {
        ClipPtr c = up->clip(n);
        if (!c) continue;
        taps.push_back({n, c->stage_bounds()});
        // A finger on its middle finds it.
        Clip* under = up->deepest_at(c->stage_bounds().centre());
        while (under && under != c.get()) under = under->parent();
        EXPECT_EQ(under, c.get()) << label << " " << n;
      }
      for (const auto& [name, r] : taps) {
        EXPECT_GE(r.w, 56) << label << " " << name;
        EXPECT_GE(r.h, 60) << label << " " << name;
        for (const auto& [what, z] : clear)
          EXPECT_FALSE(r.intersects(z)) << label << " " << name << " by " << what;
        for (const auto& [other, o] : taps)
          if (other != name) {
            EXPECT_FALSE(covers_centre(r, o)) << name << " covers " << other;
          }
      }
    }
  }
}

// ---- the level frame --------------------------------------------------------------------------

// The bar's four places stand on the arrows' axis, clear of the divider at the bar's left edge
// and of both arrows, and every item's picture stays inside its place.
TEST_F(Room1Art, BarPlacesShareTheArrowsAxisAndHoldTheirPictures) {
  wall(1);
  ClipPtr pan = level->clip("PAN_MC"), cont = pan ? pan->clip("CONT_MC") : nullptr;
  ASSERT_TRUE(pan && cont);
  Rect up = pan->clip("Up_Arr")->stage_bounds(), down = pan->clip("Down_Arr")->stage_bounds();
  EXPECT_NEAR(up.centre().x, down.centre().x, 1);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("place " + std::to_string(k));
    ClipPtr marker = cont->clip("nn" + std::to_string(k));
    ASSERT_TRUE(marker);
    Point at = marker->local_to_global({0, 0});
    EXPECT_NEAR(at.x, up.centre().x, 1) << "the place sits on the arrows' axis";
    Rect place{at.x - 28, at.y - 28, 56, 56};  // the place's frame
    EXPECT_GE(place.x, 703) << "clear of the divider";
    EXPECT_LE(place.right(), 800);
    EXPECT_GE(place.y, up.bottom());
    EXPECT_LE(place.bottom(), down.y);
  }
  for (int k = 1; k <= level1_data().total_items; ++k) {
    ClipPtr slot = cont->clip("md" + std::to_string(k));
    ASSERT_TRUE(slot);
    ClipPtr pic = slot->clip("md" + std::to_string(k));
    ASSERT_TRUE(pic);
    Rect p = pic->stage_bounds();
    Point c = slot->local_to_global({0, 0});
    // Inside the place's frame (58 across, its centre on the slot's).
    EXPECT_GE(p.x, c.x - 29) << "item " << k;
    EXPECT_LE(p.right(), c.x + 29) << "item " << k;
    EXPECT_GE(p.y, c.y - 29) << "item " << k;
    EXPECT_LE(p.bottom(), c.y + 29) << "item " << k;
  }
}

// While the loading overlay fades out the start page shows through: nothing of the overlay but
// its veil may stand over the page's buttons then.
TEST(LoadingOverlay, FadesWithoutWordsOrSpinnerOverThePage) {
  Library lib;
  build_level_art(lib);
  build_shell_game_art(lib);
  Runtime rt(lib);
  ClipPtr panel = rt.make_clip("Shell_LoadPanel");
  ASSERT_EQ(panel->frame_of("a3"), shell_frames::kLoadPanA3);
  auto words_or_dots = [](const Clip& c) {
    int n = 0;
    for (const NodePtr& node : c.children())
      n += node->kind() == NodeKind::Text || node->kind() == NodeKind::Shape;
    for (const NodePtr& node : c.children())
      if (node->kind() == NodeKind::Clip)
        for (const NodePtr& inner : static_cast<Clip&>(*node).children())
          n += inner->kind() == NodeKind::Text;
    return n;
  };
  panel->goto_and_stop(shell_frames::kLoadPanA2);
  EXPECT_GT(words_or_dots(*panel), 0) << "while it covers the stage it says so";
  for (int f = shell_frames::kLoadPanA3; f < shell_frames::kLoadPanA4; ++f) {
    panel->goto_and_stop(f);
    EXPECT_EQ(words_or_dots(*panel), 0) << "frame " << f;
  }
}

// ---- items ------------------------------------------------------------------------------------

TEST_F(Room1Art, EveryItemHasItsOwnPictureAndName) {
  roomart::expect_item_pictures(*rt, l1::item_names(), level1_data().total_items, [](int k) { return l1::item_symbol(k); }, 32.5,
                                [](const Clip& c) { return look_of(c); });
}

// ---- the room kit -------------------------------------------------------------------------------

// Every body has a silhouette of its own and a plainly different open look; every order-button
// symbol looks different from the others, and pressing changes it.
TEST(RoomKit, BodiesAndButtonSymbolsAreAllDistinct) {
  namespace sk = scene_kit;
  Library lib;
  for (int b = 0; b < sk::kBodies; ++b)
    for (int open = 0; open <= 1; ++open) {
      Symbol& s = lib.define("Body" + std::to_string(b) + "_" + std::to_string(open));
      sk::draw_body(s, 1, 1, static_cast<sk::Body>(b), {100, 100, 200, 160}, kit::kGrey, open);
    }
  for (int i = 0; i < sk::kGlyphs; ++i)
    sk::make_symbol_button(lib, "Btn" + std::to_string(i), sk::button_glyph(i), kit::kBlue);
  Runtime rt(lib);
  std::set<std::string> closed;
  for (int b = 0; b < sk::kBodies; ++b) {
    std::string shut = look_of(*rt.make_clip("Body" + std::to_string(b) + "_0"));
    EXPECT_NE(look_of(*rt.make_clip("Body" + std::to_string(b) + "_1")), shut) << "body " << b;
    closed.insert(shut);
  }
  EXPECT_EQ(static_cast<int>(closed.size()), sk::kBodies);
  std::set<std::string> glyphs;
  for (int i = 0; i < sk::kGlyphs; ++i) {
    ClipPtr c = rt.make_clip("Btn" + std::to_string(i));
    std::string up = look_of(*c);
    glyphs.insert(up);
    c->goto_and_stop(2);
    EXPECT_NE(look_of(*c), up) << "pressed look of button " << i;
  }
  EXPECT_GE(sk::kGlyphs, 16);
  EXPECT_EQ(static_cast<int>(glyphs.size()), sk::kGlyphs);
}

// A placement may name the frame its fresh instance stops on (clue pieces rely on it).
TEST(PlacementFrame, FreshInstanceStopsOnTheFrameItsPlacementNames) {
  Library lib;
  Symbol& piece = lib.define("Piece", 5);
  for (int f = 1; f <= 5; ++f) piece.shape(f, f, filled(rect_shape({0, 0, 10.0 * f, 10}), Color{}));
  Symbol& card = lib.define("Card");
  Placement p;
  p.kind = Placement::Kind::Instance;
  p.name = "k1", p.symbol = "Piece", p.frame = 4;
  card.place(p);
  card.child(1, 1, "k2", "Piece");
  Runtime rt(lib);
  ClipPtr c = rt.make_clip("Card");
  EXPECT_EQ(c->clip("k1")->current_frame(), 4);
  EXPECT_FALSE(c->clip("k1")->playing());
  EXPECT_EQ(c->clip("k1")->local_bounds().w, 40);
  EXPECT_EQ(c->clip("k2")->current_frame(), 1);
}

}  // namespace
}  // namespace tov
