// SPDX-License-Identifier: MIT
// Every room's art follows its rows: each label a row plays is in the clip and lasts the frames
// the row needs of it (a rest at least one, an animation at least two, or it would be passed
// before anything shows); every label a row jumps or plays to is there; every drop area an item
// rule aims at, every opener and every control a row names, and every pickup spot it offers is
// drawn on that label, and what a finger taps is shown, takes touches and is big enough to hit.
// And every close-up's label chain is the one its row's plan lays out (rooms/closeup_rows.h): the
// same labels in the same order, each lasting exactly its frames. One table over the game's rooms
// and the test's fourth room.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rooms/closeup_rows.h"
#include "tests/house/four_rooms.h"
#include "tests/support/room_art.h"
#include "tests/support/tap_size.h"

namespace tov {
namespace {

using fourrooms::all_rooms;

std::string label(int k) { return "a" + std::to_string(k); }

int view_of(const LevelData& d, int n) {
  for (size_t v = 0; v < d.views.size(); ++v)
    if (n >= d.views[v].first_hotspot && n <= d.views[v].last_hotspot) return static_cast<int>(v) + 1;
  return 0;
}

// Child `name` of `clip` on label `at`: drawn there, and when `tapped`, shown, taking touches
// and of a finger's size.
void expect_drawn(const ClipPtr& clip, int at, const std::string& name, bool tapped,
                  const std::string& what) {
  SCOPED_TRACE(what + " " + name + " on " + label(at));
  clip->goto_and_stop(label(at));
  NodePtr n = clip->find(name);
  ASSERT_TRUE(n) << "not drawn";
  Rect b = n->stage_bounds();
  EXPECT_GT(b.w * b.h, 0) << "drawn empty";
  if (!tapped) return;
  EXPECT_TRUE(n->visible());
  if (auto c = std::dynamic_pointer_cast<Clip>(n)) {
    EXPECT_TRUE(c->touch_enabled());
  }
  EXPECT_GE(b.w, kMinTapW - 0.5);
  EXPECT_GE(b.h, kMinTapH - 0.5);
}

// The stages of a row against the labels of the clip that follows them.
void expect_stages(const SceneRow& row, const ClipPtr& clip, const std::string& what) {
  ASSERT_TRUE(clip) << what << " is not drawn";
  const auto lengths = roomart::label_lengths(*clip);
  auto has = [&](int k, int frames, const std::string& why) {
    auto it = lengths.find(label(k));
    if (it == lengths.end()) {
      ADD_FAILURE() << what << ": no label " << label(k) << " (" << why << ")";
      return false;
    }
    EXPECT_GE(it->second, frames) << what << ": " << label(k) << " (" << why << ") lasts "
                                  << it->second << " frames";
    return true;
  };
  for (const Stage& s : row.stages) {
    const bool animation = s.kind == StageKind::Animation;
    if (!has(s.label, animation ? 2 : 1, animation ? "played through" : "a stage")) continue;
    if (s.skip_to) has(s.skip_to, 1, "jumped to");
    if (s.next) has(s.next, 1, "played or jumped to");
    if (s.tap.kind != TapTarget::Kind::None) {
      has(s.tap.to, 1, "where its tap leads");
      expect_drawn(clip, s.label, s.tap.name, true, what + " opener");
    }
    if (s.puzzle.kind != PuzzleKind::None) {
      has(s.puzzle.solve_label, 2, "the solving animation");
      for (int i : s.puzzle.controls)
        expect_drawn(clip, s.label, "c" + std::to_string(i), true, what + " control");
    }
    for (int k : s.offers)
      expect_drawn(clip, s.label, "obj" + std::to_string(k) + "_0", true, what + " pickup");
  }
}

// The room of the parameter, its level clip on the stage and its controller over it.
class RoomArtFollowsRows : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    room = find_room(all_rooms(), GetParam());
    ASSERT_TRUE(room);
    level = h.rt->make_clip("MainGameMc" + std::to_string(room->number), "level");
    h.rt->root()->add_child(level);
    ctl = room->make(*h.shell, level);
    ASSERT_TRUE(ctl);
  }
  void TearDown() override { ctl.reset(); }

  fourrooms::Host h;
  const Room* room = nullptr;
  ClipPtr level;
  std::unique_ptr<LevelBase> ctl;
};

TEST_P(RoomArtFollowsRows, LabelsDropAreasOpenersAndControls) {
  const LevelData& d = room->data();

  // The scenes and the wall clips known by number.
  int rows = 0;
  for (int n = 1; n <= d.hotspots + 64; ++n) {
    const SceneRow* row = ctl->scene_row(n);
    if (!row || row->stages.empty()) continue;
    ++rows;
    const int v = row->view ? row->view : view_of(d, n);
    ClipPtr m = roomart::hotspot(level, v, n);
    ASSERT_TRUE(m) << "scene " << n << " has no hotspot on wall " << v;
    if (row->wall_clip) {
      expect_stages(*row, m, "wall clip m" + std::to_string(n));
    } else {
      expect_stages(*row, roomart::closeup(m, n), "close-up m" + std::to_string(n) + "_1");
    }
  }
  // The inspection window's views: in_<w> on the window's frame w.
  for (int w = 1; w <= static_cast<int>(room->art_plan.window_items.size()); ++w) {
    const SceneRow* row = ctl->window_row(w);
    if (!row || row->stages.empty()) continue;
    ++rows;
    level->goto_and_stop(2);
    ClipPtr win = level->clip("IN_WIN_PAN");
    ASSERT_TRUE(win);
    win->goto_and_stop(w);
    expect_stages(*row, win->clip("in_" + std::to_string(w)), "window view in_" + std::to_string(w));
  }
  EXPECT_GT(rows, 0);

  // Every target of the item rules: the open close-up (or the wall clip) on the rule's label
  // holds the drop area the dragged picture must meet.
  for (int k = 1; k <= d.total_items; ++k) {
    const Json& r = d.object_proc_arr[k];
    auto f = [&](size_t i) { return rows::num(r, i); };
    size_t scene = 0, at = 0;
    bool wall = false;
    if (f(2) == 1 && f(3) == 1 && f(4) == 1) scene = 6, at = 7;
    else if (f(2) == 1 && f(3) == 1 && f(4) == 2) scene = 6, at = 7, wall = true;
    else if (f(2) == 2 && f(3) == 1 && f(4) == 1 && f(5) == 1) scene = 8, at = 9;
    else if (f(2) == 1 && f(3) == 2 && f(4) == 1) scene = 8, at = 9;
    if (!scene) continue;
    for (int i = 1; i <= rows::entries(r, scene); ++i) {
      const int n = rows::num_at(r, scene, i);
      const int lbl = rows::label_number(rows::text_at(r, at, i));
      SCOPED_TRACE("item " + std::to_string(k) + " on m" + std::to_string(n));
      const SceneRow* row = ctl->scene_row(n);
      const int v = row && row->view ? row->view : view_of(d, n);
      ClipPtr m = roomart::hotspot(level, v, n);
      ASSERT_TRUE(m);
      ClipPtr target = wall ? m : roomart::closeup(m, n);
      ASSERT_TRUE(target);
      ASSERT_GT(lbl, 0);
      expect_drawn(target, lbl, "hitMc", false, "drop area");
    }
  }
}

// The labels of a clip in frame order with the frames each lasts, as "a1:1 a2:12 a3:1".
std::string chain_text(const std::vector<scene_kit::ChainLabel>& chain) {
  std::string out;
  for (const auto& c : chain)
    out += (out.empty() ? "" : " ") + label(c.label) + ":" + std::to_string(c.frames);
  return out;
}
std::vector<scene_kit::ChainLabel> art_chain(const Clip& clip) {
  std::vector<scene_kit::ChainLabel> out;
  const auto lengths = roomart::label_lengths(clip);
  for (const std::string& l : roomart::labels_of(clip))
    out.push_back({rows::label_number(l), lengths.at(l)});
  return out;
}

// The rows give no animation's length: a room plays all its animation labels at one length,
// the one its art gives the first animation of its first close-up that has one.
TEST_P(RoomArtFollowsRows, EveryCloseUpHasTheLabelChainOfItsRowsPlan) {
  const LevelData& d = room->data();
  // The close-ups with their rows.
  std::vector<std::pair<const SceneRow*, ClipPtr>> ups;
  for (int n = 1; n <= d.hotspots; ++n) {
    const SceneRow* row = closeup_row(ctl->rows(), n);
    if (!row || row->stages.empty()) continue;
    const int v = row->view ? row->view : view_of(d, n);
    ClipPtr up = roomart::closeup(roomart::hotspot(level, v, n), n);
    ASSERT_TRUE(up) << "close-up m" << n << "_1 is not drawn";
    ups.emplace_back(row, up);
  }
  int anim = 0;
  for (const auto& [row, up] : ups) {
    const auto art = art_chain(*up);
    for (size_t i = 0; i < row->stages.size() && i < art.size() && !anim; ++i)
      if (row->stages[i].kind == StageKind::Animation || row->stages[i].kind == StageKind::PlayOn)
        anim = art[i].frames;
  }
  int checked = 0;
  for (const auto& [row, up] : ups) {
    EXPECT_EQ(chain_text(art_chain(*up)), chain_text(closeup_plan(*row, anim).chain()))
        << "close-up m" << row->n << "_1 against its row's plan";
    ++checked;
  }
  EXPECT_GT(checked, 0);
  EXPECT_GE(anim, 2) << "an animation label lasts at least two frames";
}

std::vector<int> room_numbers() {
  std::vector<int> out;
  for (const Room& r : all_rooms()) out.push_back(r.number);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomArtFollowsRows, ::testing::ValuesIn(room_numbers()),
                         [](const auto& info) { return "Room" + std::to_string(info.param); });

}  // namespace
}  // namespace tov
