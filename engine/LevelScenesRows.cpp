// SPDX-License-Identifier: MIT
// Builders of scene rows: the common shapes as one call each, and the modifiers a level uses to
// write its longer chains (see LevelScenes.h).
#include "engine/LevelScenes.h"

namespace tov {

// ---------------------------------------------------------------------------------------------
// Stage and row modifiers

Stage& Stage::jump_when(AllOf when, int to) {
  skip = std::move(when);
  skip_to = to;
  return *this;
}
Stage& Stage::unlocks(bool on) {
  unlock = on;
  return *this;
}
// Replaces the whole list, as use_up() and offer() do, so a second call on the same stage drops
// the flags given by the first. Pass every flag in one call.
Stage& Stage::set(std::vector<int> flags) {
  sets = std::move(flags);
  return *this;
}
Stage& Stage::clear_down() {
  clears_down = true;
  return *this;
}
Stage& Stage::use_up(std::vector<int> items) {
  uses_up = std::move(items);
  return *this;
}
Stage& Stage::offer(std::vector<int> items) {
  offers = std::move(items);
  return *this;
}
// Opener and trigger share the one tap field, so a stage keeps only the target set last. The
// braces fill it by position, with the flag after the play switch, so the order here must follow
// the struct's.
Stage& Stage::opener(int puzzle_view, std::string name) {
  tap = {TapTarget::Kind::Opener, std::move(name), puzzle_view, false, 0, false};
  return *this;
}
Stage& Stage::trigger(int to, int flag, bool play, bool locks, std::string name) {
  tap = {TapTarget::Kind::Trigger, std::move(name), to, play, flag, locks};
  return *this;
}
Stage& Stage::holds(Puzzle p) {
  puzzle = std::move(p);
  return *this;
}
Stage& Stage::reveal_close(int flag, int delay_ms, AllOf needs, bool unlock_first,
                           std::function<void(LevelScenes&)> fx) {
  reveal = {flag, delay_ms, std::move(needs), unlock_first, std::move(fx)};
  return *this;
}
Stage& Stage::reenables(int flag, int hotspot, int delay_ms) {
  // Flag, delay and hotspot are all ints and the field order differs from the parameter order, so
  // a swap here would still compile.
  reenable = {flag, delay_ms, hotspot};
  return *this;
}
// Sets the lock as well as the condition, so a stage given a play condition is a locking one too.
Stage& Stage::only_when(AllOf when) {
  play_if = std::move(when);
  lock = true;
  return *this;
}
Stage& Stage::refreshes_bar() {
  bar_pictures = true;
  return *this;
}
Stage& Stage::then(SceneScript script) {
  extra = std::move(script);
  return *this;
}

SceneRow& SceneRow::on_view(int v) {
  view = v;
  return *this;
}
SceneRow& SceneRow::look(AllOf when, int label) {
  looks.push_back({std::move(when), label});
  return *this;
}
// Replaces all looks, where look() appends one. Called after with_door() it would throw away the
// door's look, so it has to come first.
SceneRow& SceneRow::wall(std::vector<Look> l) {
  wall_look = true;
  looks = std::move(l);
  return *this;
}
SceneRow& SceneRow::spot(int label, int item, bool arm) {
  spots.push_back({label, item, arm});
  return *this;
}
// Drops the spots own_look() added for a scene's offers; what the stages themselves offer stays as
// it was.
SceneRow& SceneRow::no_spots() {
  spots.clear();
  return *this;
}
SceneRow& SceneRow::opens_setting(std::vector<int> flags) {
  open_sets = std::move(flags);
  return *this;
}
SceneRow& SceneRow::opens_refreshing_bar() {
  open_bar_pictures = true;
  return *this;
}
SceneRow& SceneRow::after_closed_look(SceneScript script) {
  closed_extra = std::move(script);
  return *this;
}
SceneRow& SceneRow::with_door(Door d) {
  door = d;
  wall_look = true;
  // Goes in at the front, so the door's look precedes those already in the row; later look() calls
  // still append behind it.
  looks.insert(looks.begin(), Look{{FlagRef{false, d.shows_on}}, d.look});
  return *this;
}
// Wraps the script already there instead of replacing it, so calls add up: after_closed_look(A)
// and then two wakes run A, the first clip, the second clip. An after_closed_look() made later
// replaces the whole chain.
SceneRow& SceneRow::wakes_wall_clip(std::string name, AllOf when) {
  SceneScript before = std::move(closed_extra);
  closed_extra = [before = std::move(before), name = std::move(name), when = std::move(when)](
                     LevelScenes& level, const ClipPtr& hotspot) {
    if (before) before(level, hotspot);
    // Tested on each run of the script, against the flags as they stand then, not when the row is
    // built.
    if (level.holds(when)) level.wall_clip_setup(name);
  };
  return *this;
}
// Gives the first stage with that label, or null if there is none. The pointer goes into the
// stages vector, so it must not be kept once that vector grows or is replaced.
Stage* SceneRow::stage(int label) {
  for (Stage& s : stages)
    if (s.label == label) return &s;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Builders

namespace scenes {

FlagRef flag(int n) { return {false, n}; }
FlagRef item(int k) { return {true, k}; }

// Both ends are included: range(1, 3) gives 1, 2, 3. A last below first gives an empty list.
std::vector<int> range(int first, int last) {
  std::vector<int> v;
  for (int i = first; i <= last; ++i) v.push_back(i);
  return v;
}

Stage rest(int label) {
  Stage s;
  s.label = label;
  s.kind = StageKind::Rest;
  return s;
}

Stage anim(int label, std::vector<int> sets) {
  Stage s;
  s.label = label;
  s.kind = StageKind::Animation;
  s.sets = std::move(sets);
  return s;
}

Stage play_on(int label, int next) {
  Stage s;
  s.label = label;
  s.kind = StageKind::PlayOn;
  s.next = next;
  return s;
}

Stage jump(int label, int to) {
  Stage s;
  s.label = label;
  s.kind = StageKind::Jump;
  s.next = to;
  return s;
}

Puzzle order(std::vector<int> buttons, std::vector<int> table, int gate, int solve_label,
             bool keep_pressed) {
  Puzzle p;
  p.kind = PuzzleKind::Order;
  p.controls = std::move(buttons);
  // Button numbers in tapping order, not one entry per button: {2, 1, 3} wants c2, then c1, then
  // c3. Its length is the number of taps that order_tap() asks for.
  p.answer = std::move(table);
  p.gates = {gate};
  p.solve_label = solve_label;
  // As long as a full press, so the solving label is not due before the last press has ended and
  // released its lock.
  p.delay_ms = 300;
  p.keep_pressed = keep_pressed;
  return p;
}

Puzzle dial(std::vector<int> dials, std::vector<int> targets, int gate, int solve_label) {
  Puzzle p;
  p.kind = PuzzleKind::Dial;
  p.controls = std::move(dials);
  // Frame numbers matched to the dials by position: dials {1, 2} with targets {3, 5} need c1 on
  // frame 3 and c2 on frame 5. A dial without a target can never match, so the lists must be
  // equally long.
  p.answer = std::move(targets);
  p.gates = {gate};
  p.solve_label = solve_label;
  p.delay_ms = 100;
  return p;
}

Puzzle switches(std::vector<int> sw, int states, std::vector<int> targets, std::vector<int> gates,
                int solved_flag, int delay_ms, int uses_up) {
  Puzzle p;
  p.kind = PuzzleKind::Switch;
  p.controls = std::move(sw);
  p.states = states;
  p.answer = std::move(targets);
  p.gates = std::move(gates);
  p.solved_flag = solved_flag;
  p.delay_ms = delay_ms;
  p.uses_up = uses_up;
  // The scene builders overwrite this with the label of their own solving animation; it stands
  // only for a puzzle put in a hand-written chain.
  p.solve_label = 3;
  return p;
}

Puzzle turn(std::vector<int> expected, int gate, int solved_flag, int needed) {
  Puzzle p;
  p.kind = PuzzleKind::Sequence;
  p.controls = {1, 2};
  p.answer = std::move(expected);
  p.gates = {gate};
  p.solved_flag = solved_flag;
  // Counts credited presses in a row, since a miss sets the count back to zero. With four expected
  // presses and needed 3, the third right one solves it; a number above the table's length can
  // never be reached, because presses past its end are misses.
  p.needed = needed;
  p.delay_ms = 300;
  p.solve_label = 3;
  p.glow_on = "RotMc";
  p.turns = true;
  p.press_ms = 1000;
  // The check waits for the full turn, so the solving label comes 1000 + 300 = 1300 ms after the
  // last press began.
  p.judged_at_end = true;
  return p;
}

Puzzle glow_sequence(std::vector<int> buttons, std::vector<int> expected, int gate,
                     int solved_flag) {
  Puzzle p = turn(std::move(expected), gate, solved_flag);
  p.controls = std::move(buttons);
  // Counted from p.answer because expected was moved into turn() and no longer holds the presses.
  // The entire sequence is needed here.
  p.needed = static_cast<int>(p.answer.size());
  p.glow_on = "";
  p.turns = false;
  // Equal to the 300 ms delay taken over from turn(). As the solution is judged at the press, the
  // end of the press and the solving label fall due together, and sequence_tap() queues the end
  // first.
  p.press_ms = 300;
  p.judged_at_end = false;
  return p;
}

Puzzle order(const answers::OrderAnswer& a, int solve_label, bool keep_pressed) {
  return order(a.buttons, a.order, a.gate, solve_label, keep_pressed);
}
Puzzle dial(const answers::DialAnswer& a, int solve_label) {
  // The dials are taken to be c1 to cN, one for each target, so the answer lists its targets in
  // that order.
  return dial(range(1, static_cast<int>(a.targets.size())), a.targets, a.gate, solve_label);
}
Puzzle switches(const answers::SwitchAnswer& a, int solved_flag, int delay_ms, int uses_up) {
  return switches(range(1, static_cast<int>(a.targets.size())), a.states, a.targets, a.gates,
                  solved_flag, delay_ms, uses_up);
}
Puzzle turn(const answers::TurnAnswer& a, int solved_flag, int needed) {
  Puzzle p = turn(a.presses, a.gate, solved_flag, needed);
  // An answer that names no buttons keeps the pair 1 and 2 from turn().
  if (!a.buttons.empty()) p.controls = a.buttons;
  return p;
}
Puzzle glow_sequence(const answers::GlowSequenceAnswer& a, int solved_flag) {
  return glow_sequence(a.buttons, a.presses, a.gate, solved_flag);
}

namespace {
SceneRow own_look(int n, int solved, const std::vector<int>& pictures) {
  SceneRow r;
  r.n = n;
  // A solved flag of 0 means the scene has no solved look. The 3 is a label of the look, not of a
  // stage: puzzle_scene() uses it too, though its finished view is 4.
  if (solved) r.look({flag(solved)}, 3);
  for (int k : pictures) r.spot(3, k);
  return r;
}
}  // namespace

// The solved flag is only read here, for the look and for skipping to view 3. No stage built here
// sets it, unlike tap_scene(), which hands its flag to the trigger.
SceneRow item_scene(int n, int solved, std::vector<int> offers) {
  SceneRow r = own_look(n, solved, offers);
  r.stages = {rest(1).jump_when({flag(solved)}, 3), anim(2), rest(3).unlocks().offer(offers)};
  return r;
}

SceneRow clue_scene(int n, int solved) { return item_scene(n, solved, {}); }

SceneRow puzzle_scene(int n, int solved, Puzzle p, std::vector<int> offers,
                      std::vector<int> uses_up) {
  SceneRow r = own_look(n, solved, offers);
  p.solve_label = 3;
  // Order and dial puzzles record their solution in the solving animation; switch and turn
  // puzzles at the solving tap (and may use up their own item there).
  const bool flag_at_tap = p.kind == PuzzleKind::Switch || p.kind == PuzzleKind::Sequence;
  // Fills in a flag only where the puzzle has none. One built with its own keeps it, and the tap
  // then sets that one instead of the flag these views jump on.
  if (flag_at_tap && !p.solved_flag) p.solved_flag = solved;
  Stage solving = anim(3).clear_down();
  if (!flag_at_tap) solving.set({solved});
  solving.use_up(std::move(uses_up));
  // View 1 opens the puzzle in view 2, solving plays 3, and 4 is the finished view. Both 1 and 2
  // jump to 4 once solved, so the puzzle is not offered again.
  r.stages = {rest(1).jump_when({flag(solved)}, 4).opener(2),
              rest(2).jump_when({flag(solved)}, 4).holds(std::move(p)), solving,
              rest(4).unlocks().offer(offers)};
  return r;
}

// The same as puzzle_scene() without the opening view: the puzzle is already in view 1, so solving
// moves to label 2 and the finished view to 3.
SceneRow open_puzzle_scene(int n, int solved, Puzzle p, std::vector<int> offers,
                           std::vector<int> uses_up) {
  SceneRow r = own_look(n, solved, offers);
  p.solve_label = 2;
  const bool flag_at_tap = p.kind == PuzzleKind::Switch || p.kind == PuzzleKind::Sequence;
  if (flag_at_tap && !p.solved_flag) p.solved_flag = solved;
  Stage solving = anim(2);
  if (!flag_at_tap) solving.set({solved});
  solving.use_up(std::move(uses_up));
  r.stages = {rest(1).jump_when({flag(solved)}, 3).holds(std::move(p)), solving,
              rest(3).unlocks().offer(offers)};
  return r;
}

SceneRow tap_scene(int n, int f, std::vector<int> offers) {
  SceneRow r = own_look(n, f, offers);
  r.stages = {rest(1).jump_when({flag(f)}, 3).trigger(2, f), anim(2),
              rest(3).unlocks().offer(offers)};
  return r;
}

SceneRow clue_view(int n, int f) {
  SceneRow r;
  r.n = n;
  r.stages = {rest(1).set({f})};
  return r;
}

SceneRow pickup_scene(int n, int k) {
  SceneRow r;
  r.n = n;
  r.look({item(k)}, 3);
  r.stages = {rest(1).offer({k})};
  return r;
}

SceneRow door_scene(int n, Door d, int delay_ms, AllOf needs) {
  // The lock flag decides whether the door is already open on entry, while the reveal flag belongs
  // to the finished view; the door's look hangs on a third, shows_on.
  return chain_scene(n, {rest(1).jump_when({flag(d.lock)}, 3), anim(2),
                         rest(3).reveal_close(d.reveal, delay_ms, std::move(needs))})
      .with_door(d);
}

SceneRow chain_scene(int n, std::vector<Stage> stages) {
  SceneRow r;
  r.n = n;
  r.stages = std::move(stages);
  return r;
}

SceneRow wall_clip(int n, int view, std::vector<Stage> stages) {
  SceneRow r;
  r.n = n;
  r.view = view;
  r.wall_clip = true;
  r.stages = std::move(stages);
  return r;
}

SceneRow wall_clip(std::string name, int view, std::vector<Stage> stages) {
  // A clip found by name has no scene number, so n is 0 and clip_name identifies it.
  SceneRow r = wall_clip(0, view, std::move(stages));
  r.clip_name = std::move(name);
  return r;
}

SceneRow wall_picture(std::string name, int view, std::vector<Look> looks) {
  SceneRow r = wall_clip(std::move(name), view, {});
  // Assigned directly, so wall_look is left alone, which wall() would have switched on.
  r.looks = std::move(looks);
  return r;
}

SceneRow window_view(int w, std::vector<Stage> stages) {
  SceneRow r;
  r.n = w;
  r.in_window = true;
  r.stages = std::move(stages);
  return r;
}

SceneRow window_clue(int w, int f) { return window_view(w, {rest(1).set({f})}); }

// The same three views as tap_scene(), but without a look or spots, since the row starts from
// window_view() and not own_look().
SceneRow window_tap(int w, int f, std::vector<int> offers) {
  return window_view(w, {rest(1).jump_when({flag(f)}, 3).trigger(2, f), anim(2),
                         rest(3).unlocks().offer(std::move(offers))});
}

}  // namespace scenes
}  // namespace tov
