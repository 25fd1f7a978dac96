// SPDX-License-Identifier: MIT
// The close-up builder (closeup_builder.h).
#include "kit/closeup_builder.h"

#include <algorithm>

namespace tov::scene_kit {

namespace {

// Each length in the plan goes through this clamp, so spans, chain and the frame total agree. A
// stage with 0 or negative frames still gets one.
int frames_of(const PlanStage& s) { return std::clamp(s.frames, 1, kMaxAnimFrames); }

// An item going in over n frames: it turns in over the first third, then fades over half.
int turn_frames(int n) { return std::max(1, n / 3); }
// With n = 12 the turn takes 4 frames and the fade 6, so the item is gone from frame 10 on.
int fade_frames(int n) { return std::max(1, n / 2); }

}  // namespace

const char* role_name(StageRole r) {
  switch (r) {
    case StageRole::Wait:
      return "rest";
    case StageRole::DropArea:
      return "drop area";
    case StageRole::ItemGoesIn:
      return "item going in";
    case StageRole::Opener:
      return "opener";
    case StageRole::Trigger:
      return "trigger";
    case StageRole::PuzzleView:
      return "puzzle view";
    case StageRole::Solving:
      return "solving animation";
    case StageRole::Animation:
      return "animation";
    case StageRole::FinalRest:
      return "final rest";
  }
  return "?";
}

// A plan without stages still counts one frame, so the symbol is never defined with none.
int CloseupPlan::frames() const {
  int n = 0;
  for (const PlanStage& s : stages) n += frames_of(s);
  return std::max(n, 1);
}

// Frames count from 1 and both ends are included: stages of 5 and 10 frames span 1..5 and 6..15.
// When two stages share a label, the first one wins.
Span CloseupPlan::span(int label) const {
  int at = 1;
  for (const PlanStage& s : stages) {
    if (s.label == label) return {at, at + frames_of(s) - 1};
    at += frames_of(s);
  }
  // No stage has this label; real spans start at 1, so first == 0 tells them apart.
  return {0, 0};
}

// The pointer leads into stages, so it goes stale once that list is changed. Null when no stage
// has the role.
const PlanStage* CloseupPlan::find(StageRole role) const {
  for (const PlanStage& s : stages)
    if (s.role == role) return &s;
  return nullptr;
}

std::vector<ChainLabel> CloseupPlan::chain() const {
  std::vector<ChainLabel> out;
  for (const PlanStage& s : stages) out.push_back({s.label, frames_of(s)});
  return out;
}

// i counts from 1 within the stage. The body stays shut while the item turns, then opens evenly to
// 1 on the last frame: with n = 12, frame 4 gives 0, frame 8 gives 0.5 and frame 12 gives 1.
double standard_openness(const PlanStage& stage, int i) {
  if (stage.role == StageRole::FinalRest) return 1;
  if (stage.role != StageRole::ItemGoesIn) return 0;
  const int n = frames_of(stage), k = turn_frames(n);
  return std::max(0.0, (i - k) / double(n - k));
}

// Works from back to front: backdrop, then the body on each frame, then the parts of each stage.
// Most hooks replace a default piece, while controls, content and extra have no default and add
// nothing when unset.
Symbol& build_closeup(Library& lib, const CloseupPlan& plan, const CloseupLook& look,
                      const CloseupHooks& hooks) {
  const Palette& pal = look.palette ? *look.palette : study();
  Symbol& s = lib.define(look.name, plan.frames());
  // Each stage's first frame is labelled "a" plus its number, such as "a3" for label 3.
  for (const PlanStage& st : plan.stages)
    s.label(plan.span(st.label).first, "a" + std::to_string(st.label));
  if (hooks.backdrop)
    hooks.backdrop(s, {1, s.frames()});
  else
    closeup_backdrop(s, 1, s.frames(), pal, look.title, look.backdrop);

  // The body on every frame, at the open fraction of its stage; the insides for the contents.
  std::vector<Rect> inside(s.frames() + 1);
  for (const PlanStage& st : plan.stages) {
    const Span sp = plan.span(st.label);
    for (int f = sp.first; f <= sp.last; ++f) {
      const int i = f - sp.first + 1;
      const double open = hooks.openness ? hooks.openness(st, i) : standard_openness(st, i);
      // Indexed by the symbol's frame, which starts at 1, hence the one extra slot in inside.
      inside[f] = hooks.body ? hooks.body(s, f, open)
                             : draw_body(s, f, f, look.body, look.box, look.colour, open, pal);
    }
  }

  // A second pass, by index because a puzzle view has to look at the stage after it.
  for (size_t k = 0; k < plan.stages.size(); ++k) {
    const PlanStage& st = plan.stages[k];
    const Span sp = plan.span(st.label);
    switch (st.role) {
      case StageRole::DropArea:
        if (hooks.drop)
          hooks.drop(s, st, sp);
        else if (look.drop_symbol.empty())
          drop_area(lib, s, sp.first, sp.last,
                    {look.drop_at.x - 42, look.drop_at.y - 42, 84, 84});
        else
          kit::place(s, sp.first, sp.last, "hitMc", look.drop_symbol,
                     kit::at(look.drop_at.x, look.drop_at.y));
        break;
      case StageRole::ItemGoesIn:
        if (hooks.item_in) {
          hooks.item_in(s, st, sp);
        } else if (!look.item_symbol.empty()) {
          // With n = 12 the item turns 22.5 degrees a frame up to 90, then loses a sixth of its
          // alpha each frame. Each frame has its own unnamed placement, and those with no alpha
          // left are skipped.
          const int n = sp.last - sp.first + 1, turn = turn_frames(n), fade = fade_frames(n);
          for (int i = 1; i <= n; ++i) {
            Transform t = kit::at(look.drop_at.x, look.drop_at.y, 0.9);
            t.alpha = i <= turn ? 1.0 : std::max(0.0, 1 - (i - turn) / double(fade));
            t.rotation = std::min(i, turn) * (90.0 / turn);
            const int f = sp.first + i - 1;
            if (t.alpha > 0) kit::place(s, f, f, "", look.item_symbol, t);
          }
        }
        break;
      case StageRole::Opener:
      case StageRole::Trigger:
        if (hooks.opener)
          hooks.opener(s, st, sp);
        else
          lock_opener(lib, s, sp.first, sp.last, look.opener_box, look.opener_kind,
                      look.opener_edge, look.opener_tag, st.tap_name);
        break;
      case StageRole::PuzzleView:
        if (hooks.controls) {
          Span through = sp;
          // Controls stay on through a solving stage that follows directly: a view on frame 6 with
          // solving on 7..16 gets 6..16.
          if (k + 1 < plan.stages.size() && plan.stages[k + 1].role == StageRole::Solving)
            through.last = plan.span(plan.stages[k + 1].label).last;
          hooks.controls(s, st, through);
        }
        break;
      case StageRole::FinalRest:
        // Contents are laid out in the inside of the body as drawn on the first frame of the rest.
        if (hooks.content) hooks.content(s, st, sp.first, inside[sp.first]);
        break;
      default:
        break;
    }
    // Runs for every stage, after its own parts are in, including the roles that add none above.
    if (hooks.extra) hooks.extra(s, st, sp);
  }
  return s;
}

}  // namespace tov::scene_kit
