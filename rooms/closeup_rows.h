// SPDX-License-Identifier: MIT
// The one mapping from a scene row to the kit's close-up plan: the row says which labels its
// close-up plays and what each is for, the plan lays them out for the close-up builder
// (kit/closeup_builder.h). It lives between the two because the kit knows no engine type and the
// engine includes no art; every room's art goes through it, so a close-up's labels, the frames
// each lasts, its drop area, opener and controls are the row's.
//
//   CloseupPlan plan = closeup_plan(*find_row(level1_scene_rows(), 5), kAnim);
#pragma once
#include <vector>

#include "engine/LevelScenes.h"
#include "kit/closeup_builder.h"

namespace tov {

// The plan of a row's stages, in their order. Rests, jumps and play-ons into another label last
// 1 frame; animations and play-ons that play on by themselves `anim_frames`. Roles:
//   - a rest with an opener tap: Opener (its tap's name); with a trigger tap: Trigger;
//   - a rest holding a puzzle: PuzzleView (its controls);
//   - the last stage, a rest: FinalRest (the items it offers);
//   - any other rest that an animation follows: DropArea (only an item dropped plays it on);
//   - an animation after a drop area: ItemGoesIn; after a puzzle view: Solving; else Animation;
//   - anything else: Wait.
scene_kit::CloseupPlan closeup_plan(const SceneRow& row, int anim_frames);

// Row `n` of a room's rows that is a close-up (neither a wall clip nor a window view), or null.
const SceneRow* closeup_row(const std::vector<SceneRow>& rows, int n);

}  // namespace tov
