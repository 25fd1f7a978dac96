// SPDX-License-Identifier: MIT
// A scene row's close-up plan (closeup_rows.h).
#include "rooms/closeup_rows.h"

namespace tov {

using scene_kit::PlanStage;
using scene_kit::StageRole;

scene_kit::CloseupPlan closeup_plan(const SceneRow& row, int anim_frames) {
  scene_kit::CloseupPlan plan;
  const size_t count = row.stages.size();
  for (size_t i = 0; i < count; ++i) {
    const Stage& st = row.stages[i];
    PlanStage p;
    p.label = st.label;
    // A play-on into another label shows only its own first frame; one that plays on by itself
    // is played through like an animation.
    const bool plays = st.kind == StageKind::Animation || (st.kind == StageKind::PlayOn && !st.next);
    p.frames = plays ? anim_frames : 1;
    const StageRole before = plan.stages.empty() ? StageRole::Wait : plan.stages.back().role;
    if (plays) {
      p.role = before == StageRole::DropArea     ? StageRole::ItemGoesIn
               : before == StageRole::PuzzleView ? StageRole::Solving
                                                 : StageRole::Animation;
    } else if (st.tap.kind != TapTarget::Kind::None) {
      p.role = st.tap.kind == TapTarget::Kind::Opener ? StageRole::Opener : StageRole::Trigger;
      p.tap_name = st.tap.name;
    } else if (st.puzzle.kind != PuzzleKind::None) {
      p.role = StageRole::PuzzleView;
      p.controls = st.puzzle.controls;
    } else if (i + 1 == count && st.kind == StageKind::Rest) {
      p.role = StageRole::FinalRest;
    } else if (st.kind == StageKind::Rest && i + 1 < count &&
               row.stages[i + 1].kind == StageKind::Animation) {
      p.role = StageRole::DropArea;
    }
    p.offers = st.offers;
    plan.stages.push_back(std::move(p));
  }
  return plan;
}

const SceneRow* closeup_row(const std::vector<SceneRow>& rows, int n) {
  const SceneRow* found = nullptr;
  // A later row for the same scene replaces the earlier one, as in the level.
  for (const SceneRow& r : rows)
    if (r.n == n && !r.wall_clip && !r.in_window) found = &r;
  return found;
}

}  // namespace tov
