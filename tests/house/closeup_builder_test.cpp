// SPDX-License-Identifier: MIT
// The one mapping from a scene row to a close-up plan, over the shared row shapes, and the kit's
// builder laying a plan out: labels on their frames, the drop area, the opener, the controls'
// span through the solving animation and the content on the final rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/closeup_builder.h"
#include "rooms/closeup_rows.h"

namespace tov {
namespace {

using namespace scenes;
using scene_kit::StageRole;

std::string roles_text(const scene_kit::CloseupPlan& p) {
  std::string out;
  for (const auto& s : p.stages)
    out += (out.empty() ? "" : ", ") + ("a" + std::to_string(s.label)) + ":" +
           std::to_string(s.frames) + " " + scene_kit::role_name(s.role);
  return out;
}

TEST(CloseupPlanOfRow, EachSharedShapeGivesItsStagesTheirRolesAndFrames) {
  const Puzzle p = order({1, 2, 3}, {3, 1, 2}, 5);
  struct Case {
    SceneRow row;
    std::string want;
  } cases[] = {
      {item_scene(2, 2, {1}), "a1:1 drop area, a2:10 item going in, a3:1 final rest"},
      {puzzle_scene(4, 4, p, {3}),
       "a1:1 opener, a2:1 puzzle view, a3:10 solving animation, a4:1 final rest"},
      {open_puzzle_scene(12, 12, p, {6}), "a1:1 puzzle view, a2:10 solving animation, a3:1 final rest"},
      {clue_view(24, 26), "a1:1 final rest"},
      {tap_scene(3, 7, {2}), "a1:1 trigger, a2:10 animation, a3:1 final rest"},
      {door_scene(13, {.lock = 1, .reveal = 2, .opened = 3, .shows_on = 2}),
       "a1:1 drop area, a2:10 item going in, a3:1 final rest"},
      {chain_scene(7, {rest(1), anim(2), play_on(3, 4), anim(4), rest(5)}),
       "a1:1 drop area, a2:10 item going in, a3:1 rest, a4:10 animation, a5:1 final rest"},
      {chain_scene(8, {rest(1), anim(2), play_on(3, 0), rest(4)}),
       "a1:1 drop area, a2:10 item going in, a3:10 animation, a4:1 final rest"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scene " + std::to_string(c.row.n));
    EXPECT_EQ(roles_text(closeup_plan(c.row, 10)), c.want);
  }
  // What the row names comes along: the opener's name, the controls, the offered items.
  const auto plan = closeup_plan(puzzle_scene(4, 4, p, {3}), 10);
  EXPECT_EQ(plan.find(StageRole::Opener)->tap_name, "clickmc");
  EXPECT_EQ(plan.find(StageRole::PuzzleView)->controls, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(plan.find(StageRole::FinalRest)->offers, (std::vector<int>{3}));
  EXPECT_EQ(plan.span(3).first, 3);
  EXPECT_EQ(plan.span(3).last, 12);
  EXPECT_EQ(plan.span(4).first, 13);
  EXPECT_EQ(plan.span(9).first, 0);
}

TEST(CloseupRowOfRows, SkipsWallClipsAndWindowViewsAndTakesTheLaterRow) {
  std::vector<SceneRow> rows = {wall_clip(5, 1, {rest(1)}), window_clue(5, 3), item_scene(5, 5),
                                clue_view(5, 9)};
  const SceneRow* r = closeup_row(rows, 5);
  ASSERT_TRUE(r);
  EXPECT_EQ(r, &rows[3]);
  EXPECT_EQ(closeup_row(rows, 6), nullptr);
  std::vector<SceneRow> only_clips = {wall_clip(5, 1, {rest(1)}), window_clue(5, 3)};
  EXPECT_EQ(closeup_row(only_clips, 5), nullptr);
}

// Instances of `name` on frame f of s.
int placed(const Symbol& s, int f, const std::string& name) {
  int n = 0;
  for (const Placement& p : s.placements())
    if (p.name == name && p.first <= f && f <= p.last) ++n;
  return n;
}

TEST(CloseupBuilder, LaysThePlanOutAndDrawsEachStagesPieces) {
  Library lib;
  lib.define("Pic");
  lib.define("Socket");
  lib.define("Tag");
  scene_kit::CloseupLook look;
  look.name = "Up";
  look.body = scene_kit::Body::Safe;
  look.box = scene_kit::closeup_box(look.body);
  look.drop_symbol = "Socket";
  look.drop_at = {300, 200};
  look.item_symbol = "Pic";
  look.opener_box = {250, 150, 120, 90};
  look.opener_tag = "Tag";
  std::vector<std::string> calls;
  scene_kit::CloseupHooks hooks;
  hooks.controls = [&](Symbol& s, const scene_kit::PlanStage& v, scene_kit::Span sp) {
    calls.push_back("controls " + std::to_string(sp.first) + ".." + std::to_string(sp.last));
    for (int i : v.controls) s.child(sp.first, sp.last, "c" + std::to_string(i), "Pic");
  };
  hooks.content = [&](Symbol& s, const scene_kit::PlanStage& r, int f, Rect in) {
    calls.push_back("content " + std::to_string(f));
    EXPECT_GT(in.w * in.h, 0) << "the open body's inside";
    for (int k : r.offers) s.child(f, f, "obj" + std::to_string(k) + "_0", "Pic");
  };
  hooks.extra = [&](Symbol&, const scene_kit::PlanStage& st, scene_kit::Span sp) {
    calls.push_back("extra a" + std::to_string(st.label) + " " + std::to_string(sp.first) + ".." +
                    std::to_string(sp.last));
  };

  // A puzzle with opener: "a1" opener, "a2" puzzle view, "a3" solving (8 frames), "a4" rest.
  const Symbol& s = scene_kit::build_closeup(
      lib, closeup_plan(puzzle_scene(4, 4, order({1, 2}, {2, 1}, 5), {3}), 8), look, hooks);
  EXPECT_EQ(s.frames(), 11);
  EXPECT_EQ(s.labels(), (std::map<int, std::string>{{1, "a1"}, {2, "a2"}, {3, "a3"}, {11, "a4"}}));
  EXPECT_EQ(placed(s, 1, "clickmc"), 1);
  EXPECT_EQ(placed(s, 2, "clickmc"), 0);
  for (int f : {2, 3, 10}) EXPECT_EQ(placed(s, f, "c1") + placed(s, f, "c2"), 2) << f;
  EXPECT_EQ(placed(s, 11, "c1"), 0);
  EXPECT_EQ(placed(s, 11, "obj3_0"), 1);
  EXPECT_EQ(placed(s, 1, "title"), 0);  // no title asked for
  EXPECT_EQ(calls, (std::vector<std::string>{"extra a1 1..1", "controls 2..10", "extra a2 2..2",
                                             "extra a3 3..10", "content 11", "extra a4 11..11"}));

  // An item scene: the drop area on "a1", the item going in on every frame of "a2" it shows.
  look.name = "Up2";
  calls.clear();
  const Symbol& t = scene_kit::build_closeup(lib, closeup_plan(item_scene(2, 2, {1}), 12), look,
                                             hooks);
  EXPECT_EQ(t.frames(), 14);
  EXPECT_EQ(placed(t, 1, "hitMc"), 1);
  EXPECT_EQ(placed(t, 2, "hitMc"), 0);
  int shown = 0;
  for (const Placement& p : t.placements())
    if (p.symbol == "Pic" && p.name.empty() && p.first >= 2 && p.last <= 13) ++shown;
  EXPECT_GT(shown, 4);   // it turns in over the first third
  EXPECT_LT(shown, 12);  // and has faded before the end
  EXPECT_EQ(placed(t, 14, "obj1_0"), 1);
  // Two drop areas, each with its own item, through the room's hook.
  look.name = "Up3";
  hooks.drop = [&](Symbol& s, const scene_kit::PlanStage& st, scene_kit::Span sp) {
    s.child(sp.first, sp.last, "hitMc", "Socket" + std::to_string(st.label));
  };
  const Symbol& two = scene_kit::build_closeup(
      lib, closeup_plan(chain_scene(7, {rest(1), anim(2), rest(3), anim(4), rest(5)}), 6), look,
      hooks);
  for (const Placement& p : two.placements()) {
    if (p.name == "hitMc") {
      EXPECT_EQ(p.symbol, "Socket" + std::to_string(p.first == 1 ? 1 : 3)) << p.first;
    }
  }
  EXPECT_EQ(placed(two, 8, "hitMc"), 1);  // "a3" after "a1" and six frames of "a2"
  EXPECT_EQ(scene_kit::standard_openness(closeup_plan(item_scene(2, 2), 12).stages[1], 12), 1);
  EXPECT_EQ(scene_kit::standard_openness(closeup_plan(item_scene(2, 2), 12).stages[1], 4), 0);
}

}  // namespace
}  // namespace tov
