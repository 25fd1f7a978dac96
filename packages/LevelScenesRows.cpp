// Builders of scene rows: the common shapes as one call each, and the modifiers a level uses to
// write its longer chains (see LevelScenes.h).
#include "packages/LevelScenes.h"

namespace tov {

// ---------------------------------------------------------------------------------------------
// Stage and row modifiers

Stage& Stage::jump_when(AllOf when, int to) {
  // The condition and its target label belong together; a second call replaces both rather than
  // adding another way out.
  skip = std::move(when);
  skip_to = to;
  return *this;
}
Stage& Stage::unlocks(bool on) {
  unlock = on;
  return *this;
}
// Replaces the whole list: a second call drops the flags of the first. use_up() and offer() work
// the same way.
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
// A stage has one tap target, shared with trigger(), so the later of the two calls wins. An opener
// carries no flag and neither plays nor locks.
Stage& Stage::opener(int puzzle_view, std::string name) {
  tap = {TapTarget::Kind::Opener, std::move(name), puzzle_view, false, 0, false};
  return *this;
}
Stage& Stage::trigger(int to, int flag, bool play, bool locks, std::string name) {
  // The fields stand in another order than the parameters: play comes before flag here.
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
  // Mind the order: the delay is stored before the hotspot, while the call names the hotspot
  // first.
  reenable = {flag, delay_ms, hotspot};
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
// Replaces the looks gathered so far, unlike look(), which appends one.
SceneRow& SceneRow::wall(std::vector<Look> l) {
  wall_look = true;
  looks = std::move(l);
  return *this;
}
SceneRow& SceneRow::spot(int label, int item, bool arm) {
  spots.push_back({label, item, arm});
  return *this;
}
// Drops the spots a builder has put in, for instance those own_look() adds for the offered items.
SceneRow& SceneRow::no_spots() {
  spots.clear();
  return *this;
}
SceneRow& SceneRow::opens_setting(std::vector<int> flags) {
  open_sets = std::move(flags);
  return *this;
}
SceneRow& SceneRow::after_closed_look(SceneScript script) {
  closed_extra = std::move(script);
  return *this;
}
// Returns the first stage with the label, or null. The pointer leads into the row's own vector, so
// it is lost when stages is assigned again or grows.
Stage* SceneRow::stage(int label) {
  for (Stage& s : stages)
    if (s.label == label) return &s;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Builders

namespace scenes {

// The first field tells the two kinds apart: false for a flag number, true for an item number.
FlagRef flag(int n) { return {false, n}; }
FlagRef item(int k) { return {true, k}; }

// Both ends are included: range(3, 5) gives 3, 4, 5. A last below first gives an empty list.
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

// Keeps its target in the same field as play_on(); the kind alone tells the two apart.
Stage jump(int label, int to) {
  Stage s;
  s.label = label;
  s.kind = StageKind::Jump;
  s.next = to;
  return s;
}

// The solve label given here holds for a hand-built chain; puzzle_scene() overwrites it with 3 and
// open_puzzle_scene() with 2. The same goes for the other puzzle builders.
Puzzle order(std::vector<int> buttons, std::vector<int> table, int gate, int solve_label,
             bool keep_pressed) {
  Puzzle p;
  p.kind = PuzzleKind::Order;
  p.controls = std::move(buttons);
  p.answer = std::move(table);
  p.gates = {gate};
  p.solve_label = solve_label;
  p.delay_ms = 300;
  p.keep_pressed = keep_pressed;
  return p;
}

Puzzle dial(std::vector<int> dials, std::vector<int> targets, int gate, int solve_label) {
  Puzzle p;
  p.kind = PuzzleKind::Dial;
  p.controls = std::move(dials);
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
  // Left at 0, this is filled with the scene's own solved flag by puzzle_scene() and
  // open_puzzle_scene().
  p.solved_flag = solved_flag;
  p.delay_ms = delay_ms;
  p.uses_up = uses_up;
  p.solve_label = 3;
  return p;
}

Puzzle turn(std::vector<int> expected, int gate, int solved_flag, int needed) {
  Puzzle p;
  p.kind = PuzzleKind::Turn;
  p.controls = {1, 2};
  p.answer = std::move(expected);
  p.gates = {gate};
  p.solved_flag = solved_flag;
  p.needed = needed;
  p.delay_ms = 300;
  p.solve_label = 3;
  return p;
}

namespace {
// The part the scene builders share: once the solved flag is set the look is 3, and each picture
// gets a spot at that label. A solved flag of 0 adds no look.
SceneRow own_look(int n, int solved, const std::vector<int>& pictures) {
  SceneRow r;
  r.n = n;
  if (solved) r.look({flag(solved)}, 3);
  for (int k : pictures) r.spot(3, k);
  return r;
}
}  // namespace

// Label 1 is the unsolved state, 2 the animation and 3 the solved state, to which label 1 jumps
// when the flag is already set. The row gives stage 1 no tap target and stage 2 no flag; they can
// be added through stage().
SceneRow item_scene(int n, int solved, std::vector<int> offers) {
  SceneRow r = own_look(n, solved, offers);
  r.stages = {rest(1).jump_when({flag(solved)}, 3), anim(2), rest(3).unlocks().offer(offers)};
  return r;
}

SceneRow clue_scene(int n, int solved) { return item_scene(n, solved, {}); }

// Label 1 is the closed view whose tap opens 2, 2 holds the puzzle, 3 is the solving animation and
// 4 the solved state. Both 1 and 2 jump to 4 once solved, so a solved puzzle is not offered again.
SceneRow puzzle_scene(int n, int solved, Puzzle p, std::vector<int> offers,
                      std::vector<int> uses_up) {
  SceneRow r = own_look(n, solved, offers);
  p.solve_label = 3;
  // Order and dial puzzles record their solution in the solving animation; switch and turn
  // puzzles at the solving tap (and may use up their own item there).
  const bool flag_at_tap = p.kind == PuzzleKind::Switch || p.kind == PuzzleKind::Turn;
  // A flag the puzzle brought along wins over the scene's. The jumps still test the scene's flag,
  // so the two should agree or be linked by the level.
  if (flag_at_tap && !p.solved_flag) p.solved_flag = solved;
  Stage solving = anim(3).clear_down();
  if (!flag_at_tap) solving.set({solved});
  solving.use_up(std::move(uses_up));
  r.stages = {rest(1).jump_when({flag(solved)}, 4).opener(2),
              rest(2).jump_when({flag(solved)}, 4).holds(std::move(p)), solving,
              rest(4).unlocks().offer(offers)};
  return r;
}

// The puzzle sits on label 1 itself, with no opener, so the labels move down by one: solving is 2
// and solved is 3. Unlike puzzle_scene(), the animation is not marked clear_down().
SceneRow open_puzzle_scene(int n, int solved, Puzzle p, std::vector<int> offers,
                           std::vector<int> uses_up) {
  SceneRow r = own_look(n, solved, offers);
  p.solve_label = 2;
  const bool flag_at_tap = p.kind == PuzzleKind::Switch || p.kind == PuzzleKind::Turn;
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
  // The tap carries flag f, which is also what the jump tests: a later visit lands on 3 without
  // the animation.
  r.stages = {rest(1).jump_when({flag(f)}, 3).trigger(2, f), anim(2),
              rest(3).unlocks().offer(offers)};
  return r;
}

SceneRow clue_view(int n, int f) {
  SceneRow r;
  r.n = n;
  // A resting stage may set flags too: reaching the view is enough, with no tap or animation.
  r.stages = {rest(1).set({f})};
  return r;
}

SceneRow pickup_scene(int n, int k) {
  SceneRow r;
  r.n = n;
  // The look depends on the item, not on a flag, so the scene needs no flag of its own.
  r.look({item(k)}, 3);
  r.stages = {rest(1).offer({k})};
  return r;
}

// The door's three flags have separate parts: shows_on picks the wall look, lock skips the
// animation, and reveal goes to the closing step at label 3 with the delay and the further needs.
SceneRow door_scene(int n, Door d, int delay_ms, AllOf needs) {
  SceneRow r;
  r.n = n;
  r.door = d;
  r.wall({{{flag(d.shows_on)}, d.look}});
  r.stages = {rest(1).jump_when({flag(d.lock)}, 3), anim(2),
              rest(3).reveal_close(d.reveal, delay_ms, std::move(needs))};
  return r;
}

// Adds no looks, spots or jumps: whatever the chain needs comes in with the stages or through the
// row modifiers.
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

}  // namespace scenes
}  // namespace tov
