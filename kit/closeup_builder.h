// SPDX-License-Identifier: MIT
// The one builder of a room's close-ups. A close-up is a symbol whose labels "a1", "a2", ... are
// the stages its scene plays; the builder lays them out from a plain plan (what each stage is
// for and how many frames it lasts) and draws on them from the room's look (its body, colours,
// title, backdrop, drop area and opener) and the room's own hooks.
//
// The kit knows nothing of scenes: the plan is plain data. A room gets it from its scene row
// through closeup_plan() (rooms/closeup_rows.h), so the labels and frames the art has are the
// ones the row plays, and fills a CloseupLook from its own table of looks:
//
//   CloseupPlan plan = closeup_plan(*row, kAnim);            // from the row
//   CloseupLook look;
//   look.name = "L1_m5_1";
//   look.body = Body::PhotoFrame, look.box = closeup_box(look.body), look.colour = brass;
//   look.palette = &study(), look.title = "Photo frame", look.backdrop = Backdrop::Shelf;
//   look.drop_symbol = socket_symbol(lib, 8), look.drop_at = {350, 210};
//   look.item_symbol = "L1_Item8";
//   CloseupHooks hooks;
//   hooks.content = [&](Symbol& s, int frame, Rect inside) { ...the clue card... };
//   build_closeup(lib, plan, look, hooks);
//
// What the builder draws, stage by stage (frames numbered from 1, in the plan's order):
//   every frame      the backdrop (closeup_backdrop: palette, title, backdrop, or the room's
//                    own in hooks.backdrop) over all frames,
//                    then the body on that frame at its open fraction (hooks.body, or draw_body
//                    of look.body in look.box); the fraction is hooks.openness, or by default 0
//                    everywhere but the final rest (1) and an item going in (see below);
//   DropArea         `hitMc`: look.drop_symbol centred on look.drop_at (without a symbol, the
//                    kit's drop_area() round that point); a close-up with two drop areas for
//                    two items draws them in hooks.drop, told which stage it is;
//   ItemGoesIn       look.item_symbol at the drop area: it turns a quarter in the first third of
//                    the frames, then fades over half of them while the body opens from 0 to 1
//                    over the last two thirds (hooks.item_in replaces the picture's part);
//   Opener, Trigger  the tap target (the stage's tap_name, "clickmc" by default): lock_opener()
//                    in look.opener_box of look.opener_kind edged in look.opener_edge, with the
//                    tag look.opener_tag (hooks.opener replaces it);
//   PuzzleView       hooks.controls on the span from the puzzle view through the Solving stage
//                    right after it, so the answer set stays on screen while the lock gives: the
//                    room places its controls c<i> (PlanStage::controls) and its plate there;
//   FinalRest        hooks.content on its first frame with where the open body's inside shows:
//                    the offered item's pickup spot obj<k>_0 (PlanStage::offers) or the clue;
//   every stage      last, hooks.extra with the stage and its frames (the room's own drawings).
// Within a frame, things stand in that order: backdrop, body, the stage's pieces, extra.
//
// Moving a room's close-ups onto it: keep the room's table of looks, take each close-up's plan
// from its row (one animation length for the whole room), fill a CloseupLook from the table,
// and turn what the room draws by hand into hooks (a plate and its controls, a clue card, a
// second drop area, a thing fitted in place after its stage). tests/house/art_rows_test.cpp
// holds every close-up's labels and frames to its row's plan, so a hand-laid chain that differs
// from the row shows there.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "kit/scene_kit.h"

namespace tov::scene_kit {

// What a stage of a close-up is for.
enum class StageRole {
  Wait,        // a rest that only waits
  DropArea,    // a rest waiting for an item dropped on `hitMc`
  ItemGoesIn,  // the animation after a drop area: the item goes in, the body opens
  Opener,      // a rest whose tap opens the puzzle view
  Trigger,     // a rest whose tap is itself the action
  PuzzleView,  // a rest holding the puzzle's controls c<i>
  Solving,     // the animation after a puzzle view: the lock gives
  Animation,   // any other animation
  FinalRest,   // the last rest: the body open, what it held shown
};
const char* role_name(StageRole r);  // "drop area", ... (for messages)

// One label of the close-up: "a<label>", lasting `frames` frames.
struct PlanStage {
  int label = 1;
  int frames = 1;  // rests 1, animations their length (at most kMaxAnimFrames)
  StageRole role = StageRole::Wait;
  std::string tap_name = "clickmc";  // Opener, Trigger: the tap target's instance name
  std::vector<int> controls;         // PuzzleView: the i of each control c<i>
  std::vector<int> offers;           // FinalRest: the items whose pickup spots obj<k>_0 lie there
};

// The stages of a close-up in timeline order.
struct CloseupPlan {
  std::vector<PlanStage> stages;
  int frames() const;          // all frames of the symbol
  Span span(int label) const;  // the frames of label `label` ({0, 0} when it has none)
  // The first stage of that role, or null.
  const PlanStage* find(StageRole role) const;
  bool has(StageRole role) const { return find(role) != nullptr; }
  // The labels as the art lays them out, for comparing with a symbol's.
  std::vector<ChainLabel> chain() const;
};

// How the close-up looks: what the room's table of looks says of this scene.
struct CloseupLook {
  std::string name;  // the symbol's name ("L1_m5_1")
  Body body = Body::Cabinet;
  Rect box;  // where the body stands (closeup_box(body), or larger for a puzzle's plate)
  Color colour;
  const Palette* palette = &study();
  std::string title;  // on the backdrop, named "title"
  Backdrop backdrop = Backdrop::Table;
  // The drop area `hitMc` and the item that goes in there.
  std::string drop_symbol;  // centred on its origin
  Point drop_at;
  std::string item_symbol;  // the item's picture, centred on its origin
  // The opener of an Opener or Trigger stage.
  Rect opener_box;
  OpenerKind opener_kind = OpenerKind::LockPlate;
  Color opener_edge = kit::kBlue;
  std::string opener_tag;  // the puzzle's emblem tag hung on it ("" none)
};

// The room's own drawings. Every hook is optional.
struct CloseupHooks {
  // The room's own backdrop over all frames (replaces closeup_backdrop of the look).
  std::function<void(Symbol& s, Span frames)> backdrop;
  // Draws the body on `frame` at `open` (0 closed .. 1 open); returns where its inside shows.
  std::function<Rect(Symbol& s, int frame, double open)> body;
  // The body's open fraction on frame `i` (1-based) of `stage`.
  std::function<double(const PlanStage& stage, int i)> openness;
  // The puzzle's plate and controls over `frames` (puzzle view through its solving animation).
  std::function<void(Symbol& s, const PlanStage& view, Span frames)> controls;
  // What the final rest shows, on `frame`, the open body's inside at `inside`.
  std::function<void(Symbol& s, const PlanStage& rest, int frame, Rect inside)> content;
  // The drop area `hitMc` of a DropArea stage (replaces look.drop_symbol at look.drop_at).
  std::function<void(Symbol& s, const PlanStage& stage, Span frames)> drop;
  // The item's picture going in (replaces the standard turn and fade).
  std::function<void(Symbol& s, const PlanStage& stage, Span frames)> item_in;
  // The tap target of an Opener or Trigger stage (replaces the lock_opener).
  std::function<void(Symbol& s, const PlanStage& stage, Span frames)> opener;
  // Anything else the room draws on a stage, after the builder's pieces.
  std::function<void(Symbol& s, const PlanStage& stage, Span frames)> extra;
};

// Defines look.name from the plan; returns it.
Symbol& build_closeup(Library& lib, const CloseupPlan& plan, const CloseupLook& look,
                      const CloseupHooks& hooks = {});

// The standard open fraction of frame `i` of a stage (see above).
double standard_openness(const PlanStage& stage, int i);

}  // namespace tov::scene_kit
