// SPDX-License-Identifier: MIT
// The scene scripts every level's zoom scenes are made of, driven by per-scene rows, and the
// recurring puzzles (order, dial, switch, and the sequence puzzle that serves the turn buttons
// and the glow sequence). A level writes one row per scene, window view and wall clip, and keeps
// as code only the few scripts no row can say (passed in as `then` steps). How a room is written
// on these rows is docs/writing-a-room.md.
//
// A scene has no state but the hit and take flags: every handler re-derives its look from them
// whenever its clip is shown, so a reopened or continued scene shows its furthest state at once.
//
//   using namespace scenes;
//   add_scenes({
//       item_scene(2, /*solved*/ 2, /*offers*/ {1}),
//       puzzle_scene(4, 4, dial({1, 2, 3, 4}, {5, 9, 3, 7}, /*gate*/ 39), {3}, /*uses up*/ {10}),
//       puzzle_scene(1, 1, order(range(1, 3), {1, 2, 2, 3, 3, 3}, 26)),
//       open_puzzle_scene(12, 12, order(range(1, 3), {3, 1, 2}, 10), {6}),
//       door_scene(13, {.lock = 13, .reveal = 14, .opened = 15, .shows_on = 14}),
//       clue_view(24, 26),
//       wall_clip(34, 2, {...}),
//       wall_clip("FanMc", 3, {...}),           // a wall clip known by its name
//       window_clue(1, 38), window_tap(2, 39),  // window views of the inspection window
//   });
//
// Labels are written as numbers: label 3 is "a3". Controls are the close-up's children c<i>.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/answers.h"
#include "engine/LevelEngine.h"
#include "engine/record_check.h"

namespace tov {

class LevelScenes;
using SceneScript = std::function<void(LevelScenes&, const ClipPtr&)>;

// A flag a row tests: hit flag n, or the take flag of item n (its first piece).
struct FlagRef {
  bool item = false;
  int n = 0;
};
// Holds when every flag is 1; an empty list never holds.
using AllOf = std::vector<FlagRef>;

// Sequence: buttons pressed one at a time, each judged as it comes (green glow when it counts,
// red and back to the start when not), solved at the needed count of counted presses. The turn
// puzzles and the glow sequence are its two settings (see turn() and glow_sequence()).
enum class PuzzleKind { None, Order, Dial, Switch, Sequence, Turn = Sequence };

struct Puzzle {
  PuzzleKind kind = PuzzleKind::None;
  std::vector<int> controls;  // i of each control c<i>, in order
  // Order: the order table (button numbers); Dial: target frame of each control; Switch:
  // target state of each control; Turn: the expected buttons (1 or 2) press by press.
  std::vector<int> answer;
  std::vector<int> gates;     // the answer counts only while all of these are 1
  int solve_label = 3;        // played on success
  int solved_flag = 0;        // Switch, Sequence: set at success
  int states = 2;             // Switch: states on frames 1..K
  int delay_ms = 300;         // from success to the solving label
  bool keep_pressed = false;  // Order: a tapped button keeps its pressed look
  int uses_up = 0;            // Switch: item used up at success
  int needed = 1;             // Sequence: counted presses that solve it
  // Sequence: the child of the close-up that glows ("" = the pressed button itself), whether it
  // turns a full circle per press (+360 for button 1, -360 for button 2), how long a press holds
  // the input lock and the glow, and whether success is judged when that time is over (turn) or
  // at the press itself (glow sequence).
  std::string glow_on = "RotMc";
  bool turns = true;
  double press_ms = 1000;
  bool judged_at_end = true;
};

// The tap target of a rest label: a puzzle opener, or a trigger whose tap is itself the action.
struct TapTarget {
  enum class Kind { None, Opener, Trigger };
  Kind kind = Kind::None;
  std::string name = "clickmc";
  int to = 0;          // Opener: the puzzle-view label; Trigger: where the tap moves the clip
  bool play = true;    // Trigger: play from `to` (false: go there and stop)
  int sets = 0;        // Trigger: the hit flag the tap sets
  bool locks = false;  // Trigger: input lock on before moving
};

// A final rest label that closes its scene by itself to show the result on the wall.
struct Reveal {
  int flag = 0;  // R: 0 = no reveal close
  int delay_ms = 120;
  AllOf needs;                // further flags the close waits for (Level 3: the solved flag)
  bool unlock_first = false;  // input lock off before the down step
  std::function<void(LevelScenes&)> extra;  // the scene's extra effects, before the down step
};

// A final rest label that makes a done hotspot openable again after a delay.
struct Reenable {
  int flag = 0;  // 0 = none; set when the delay fires
  int delay_ms = 120;
  int hotspot = 0;  // COMPLETE_ARR entry cleared; its view's hotspots are armed again
};

enum class StageKind {
  Rest,       // stops and waits (jumps on when the next stage is done)
  Animation,  // is played through: locks input, sets the stage's flags
  PlayOn,     // plays on by itself (into `next` when given) unless it jumps on
  Jump,       // goes straight to `next` and stops there
};

// One label of a close-up clip (or of a wall clip that follows the close-up protocol).
struct Stage {
  int label = 1;
  StageKind kind = StageKind::Rest;
  AllOf skip;  // Rest, PlayOn: when this holds, go to `skip_to` and stop at once
  int skip_to = 0;
  int next = 0;              // PlayOn: played from here (0: plays on); Jump: the label gone to
  bool unlock = false;       // Rest, PlayOn, Jump: input lock off (after an animation)
  std::vector<int> sets;     // hit flags set on arrival
  bool clears_down = false;  // DOWN_CLIP := none on arrival (solving animations)
  std::vector<int> uses_up;  // items used up on arrival
  std::vector<int> offers;   // Rest: pickup spots obj<k>_0 armed inside the clip
  TapTarget tap;
  Puzzle puzzle;  // Rest: the puzzle view holding these controls
  Reveal reveal;
  Reenable reenable;
  AllOf play_if;              // PlayOn: plays only while this holds (else stops and waits)
  bool lock = false;          // PlayOn: input lock on before playing
  bool bar_pictures = false;  // Rest: the bar picture change (ObjectTakenOuterFun) on arrival
  SceneScript extra;          // a one-off last step

  Stage& jump_when(AllOf when, int to);
  Stage& unlocks(bool on = true);
  Stage& set(std::vector<int> flags);
  Stage& clear_down();
  Stage& use_up(std::vector<int> items);
  Stage& offer(std::vector<int> items);
  Stage& opener(int puzzle_view, std::string name = "clickmc");
  Stage& trigger(int to, int sets, bool play = true, bool locks = false,
                 std::string name = "clickmc");
  Stage& holds(Puzzle p);
  Stage& reveal_close(int flag, int delay_ms, AllOf needs = {}, bool unlock_first = false,
                      std::function<void(LevelScenes&)> extra = {});
  Stage& reenables(int flag, int hotspot, int delay_ms = 120);
  // PlayOn: plays only while `when` holds, taking the input lock first; otherwise stops.
  Stage& only_when(AllOf when);
  Stage& refreshes_bar();
  Stage& then(SceneScript script);
};

// A closed look chosen by flags: the first `Look` whose flags hold wins; none: "a1".
struct Look {
  AllOf when;
  int label = 1;
  bool unlock = false;  // choosing this look releases the input lock (a reveal shown on the wall)
};
// A picture or pickup spot obj<item>_0 on look `label` (0: on every look). A picture is hidden
// once its item is taken; an armed spot is a pickup (and releases the input lock).
struct LookSpot {
  int label = 0;
  int item = 0;
  bool arm = false;
};

// The exit door: lock flag L (its close-up's scene rule), reveal flag U (its reveal close),
// opened flag O; the wall look shows the door clip `door` on `look` once `shows_on` is set.
struct Door {
  int lock = 0, reveal = 0, opened = 0;
  int shows_on = 0;
  int look = 2;
};

// A row is a zoom scene n (hotspot m<n>), a wall clip (m<n>, or a clip of the view container
// known by its name), or window view n of the inspection window (its clip in_<n>).
struct SceneRow {
  int n = 0;
  int view = 0;            // 0: the view whose hotspot range holds n
  bool wall_clip = false;  // a wall clip: its own labels are the stages (or its looks, below)
  std::string clip_name;   // wall clip: its instance name in the view container ("": m<n>)
  bool in_window = false;  // window view n: in_<n> follows the stages
  bool wall_look = false;  // the closed look is chosen on m<n>_2, the hotspot stays on "a1"
  // Hotspot: its closed look. Wall clip without stages: the label (or frame) it is sent to on
  // every entry of its view; when no look holds it is left as it stands.
  std::vector<Look> looks;
  std::vector<LookSpot> spots;
  std::vector<int> open_sets;      // flags the open look (or the shown window view) sets
  bool open_bar_pictures = false;  // the shown window view runs the bar picture change
  Door door;
  std::vector<Stage> stages;
  SceneScript closed_extra;  // one-off last step of the closed look (the hotspot clip)

  SceneRow& on_view(int v);
  SceneRow& look(AllOf when, int label);
  SceneRow& wall(std::vector<Look> looks);  // closed look on m<n>_2
  SceneRow& spot(int label, int item, bool arm = false);
  SceneRow& no_spots();
  SceneRow& opens_setting(std::vector<int> flags);
  SceneRow& opens_refreshing_bar();
  SceneRow& after_closed_look(SceneScript script);
  // The exit door on the wall look m<n>_2 of any chain: shown on look `d.look` once
  // `d.shows_on` is set (tested before the row's other wall looks), with the door clip's
  // handlers. The chain's reveal close sets `d.reveal`.
  SceneRow& with_door(Door d);
  // The closed look sets up the named wall clip of the view again once `when` holds.
  SceneRow& wakes_wall_clip(std::string name, AllOf when);
  Stage* stage(int label);  // the row's stage of that label, or null
};

// Row builders. Flags and labels as in the level's design.
namespace scenes {
FlagRef flag(int n);
FlagRef item(int k);
std::vector<int> range(int first, int last);

Stage rest(int label);
Stage anim(int label, std::vector<int> sets = {});
Stage play_on(int label, int next);
Stage jump(int label, int to);

Puzzle order(std::vector<int> buttons, std::vector<int> table, int gate, int solve_label = 3,
             bool keep_pressed = false);
Puzzle dial(std::vector<int> dials, std::vector<int> targets, int gate, int solve_label = 3);
Puzzle switches(std::vector<int> switches, int states, std::vector<int> targets,
                std::vector<int> gates, int solved_flag, int delay_ms = 300, int uses_up = 0);
Puzzle turn(std::vector<int> expected, int gate, int solved_flag, int needed = 1);
// Buttons that glow as they are pressed: 300 ms per press, judged at the press; solved after
// all of `expected` in a row.
Puzzle glow_sequence(std::vector<int> buttons, std::vector<int> expected, int gate,
                     int solved_flag);
// The same puzzles from a room's answers table.
Puzzle order(const answers::OrderAnswer& a, int solve_label = 3, bool keep_pressed = false);
Puzzle dial(const answers::DialAnswer& a, int solve_label = 3);
Puzzle switches(const answers::SwitchAnswer& a, int solved_flag, int delay_ms = 300,
                int uses_up = 0);
Puzzle turn(const answers::TurnAnswer& a, int solved_flag, int needed = 1);
Puzzle glow_sequence(const answers::GlowSequenceAnswer& a, int solved_flag);

// "a1" rest for the scene rule's item, "a2" animation, "a3" final rest offering `offers`; the
// hotspot shows "a3" once `solved` is set and hides the offered items' pictures there.
SceneRow item_scene(int n, int solved, std::vector<int> offers = {});
// An item scene whose final look is a clue: it offers nothing.
SceneRow clue_scene(int n, int solved);
// "a1" rest with the opener, "a2" puzzle view, "a3" solving animation, "a4" final rest.
SceneRow puzzle_scene(int n, int solved, Puzzle p, std::vector<int> offers = {},
                      std::vector<int> uses_up = {});
// "a1" puzzle view, "a2" solving animation, "a3" final rest.
SceneRow open_puzzle_scene(int n, int solved, Puzzle p, std::vector<int> offers = {},
                           std::vector<int> uses_up = {});
// "a1" rest whose tap sets `flag` and plays "a2"; "a3" final rest offering `offers`.
SceneRow tap_scene(int n, int flag, std::vector<int> offers = {});
// Close-up "a1" only: showing it sets `flag`; the hotspot always stops at "a1".
SceneRow clue_view(int n, int flag);
// Close-up "a1" final rest offering `item`; the hotspot shows "a3" once it is taken.
SceneRow pickup_scene(int n, int item);
// The exit door: close-up "a1" rest for the key (jumps to "a3" once L is set), "a2" animation,
// "a3" reveal close setting U after `delay_ms`; the wall look m<n>_2 with the door.
SceneRow door_scene(int n, Door d, int delay_ms = 120, AllOf needs = {});
// Any chain of stages on the close-up.
SceneRow chain_scene(int n, std::vector<Stage> stages);
// A wall clip m<n> on view `view` that follows the close-up protocol on its own labels.
SceneRow wall_clip(int n, int view, std::vector<Stage> stages);
// The same for a wall clip known by its instance name in the view container ("FanMc").
SceneRow wall_clip(std::string name, int view, std::vector<Stage> stages);
// A wall clip that only shows the look chosen by flags (first that holds; none: untouched).
SceneRow wall_picture(std::string name, int view, std::vector<Look> looks);
// Window view w (in_<w> in frame w of the inspection window) following the stages.
SceneRow window_view(int w, std::vector<Stage> stages);
// Window view w that is a clue: showing "a1" sets `flag`.
SceneRow window_clue(int w, int flag);
// Window view w opened by a tap: "a1" rest whose tap sets `flag` and plays "a2" (animation),
// "a3" final rest, offering `offers`; shown again, it opens straight at "a3".
SceneRow window_tap(int w, int flag, std::vector<int> offers = {});
}  // namespace scenes

// Counters of one puzzle view, reset whenever it is entered: Z<n>_CLICK_COUNT / Z_<n>_Count
// (taps), Z<n>_ORDER_COUNT / Z_<n>_CheckCount (credited taps), Z<n>_ORDER_CLIP (last button).
struct PuzzleState {
  int taps = 0;
  int correct = 0;
  std::weak_ptr<Clip> last;
  // Order: a tap that landed inside the press lock, taken when the lock ends (at most one).
  std::weak_ptr<Clip> waiting;
  double waiting_at = 0;
};

class LevelScenes : public LevelEngine {
 public:
  LevelScenes(LevelPort& port, ClipPtr level_clip, const LevelData& data);
  ~LevelScenes() override = default;

  // Rows of the level's scenes, wall clips and window views; a later row for the same scene
  // (wall clip, window view) replaces the earlier one.
  void add_scenes(std::vector<SceneRow> rows);
  const SceneRow* scene_row(int n) const;
  const SceneRow* window_row(int w) const;
  const SceneRow* wall_clip_row(const std::string& name) const;
  const std::vector<SceneRow>& rows() const { return rows_; }

  // Z_<n>_FUN: binds Z_<n>_CLIP and attaches the hotspot's label handlers.
  void scene_setup(int n) override;
  // The wall clips of the view's rows, after the view's scenes. A level that adds its own
  // steps here (a wall reaction) calls this first.
  void scene_group_extra(int view) override;
  // IN_WIN_<w>_FUN's view part: the window row of w sets its flags and attaches its stages.
  // A level that adds its own steps calls this first.
  void window_view_setup(int w, const ClipPtr& view) override;
  // Binds the named wall clip of its row's view (when that view shows) and attaches its stages
  // or shows its look; the clip's own label handler runs at once. Null when not shown.
  ClipPtr wall_clip_setup(const std::string& name);

  // The handlers, public so that a level's one-off scripts can call them.
  void closed_look(int n, const ClipPtr& hotspot);            // Z_<n>_CLIP_FUN_1
  void open_look(int n, const ClipPtr& hotspot);              // Z_<n>_CLIP_FUN_2
  void look_label(int n, const ClipPtr& hotspot, int label);  // Z_<n>_CLIP_FUN_<label>
  void attach_stages(int n, const ClipPtr& clip);             // Z_<n>_CLIP_SUB_FUN_<k>
  void stage_arrived(int n, const ClipPtr& clip, int label);
  void arm_puzzle(int n, const ClipPtr& clip, const Puzzle& p);
  void start_ad_break();

  // The neutral sign of an entry before a puzzle's gate: `control` shakes a little and `text`
  // shows over it in the close-up for about a second (LevelScenesFeedback.cpp).
  void not_yet(const ClipPtr& clip, const ClipPtr& control, const std::string& text = not_yet_text());
  static const std::string& not_yet_text();  // "It won't budge yet."

  PuzzleState& puzzle_state(int n) { return puzzles_[n]; }
  bool reveal_pending(int n) const { return reveals_.count(n) != 0; }

  // The turn puzzle's glows (answer and wrong answer), per the rooms' design.
  static Glow answer_glow();
  static Glow wrong_glow();
  static constexpr double kTurnMs = 1000;

  bool holds(const AllOf& when) const;  // every flag 1 (false when empty)

  // The items the rows use up, each with the hit flags that record the moment: the stage's own
  // flags, the row's puzzle solved flags and the flags that skip past the stage; a switch
  // puzzle's item with its solved flag. The saved record's check reads them, so an item a
  // script uses up is told by use_up() (or the puzzle's uses_up), never by a one-off script.
  std::vector<SceneUse> scene_uses() const;

 private:
  ClipPtr scene_container(const SceneRow& row) const;
  int scene_view(const SceneRow& row) const;
  void arm_tap(int n, const ClipPtr& clip, const TapTarget& tap);
  void apply_spots(const SceneRow& row, const ClipPtr& holder, int label);
  void attach_door(int n, const ClipPtr& door);
  void door_label(int n, const ClipPtr& door, int label);
  void finish_without_break();
  void start_reveal(int n, int label, const Reveal& r);
  void start_reenable(int n, const Reenable& r);

  void order_tap(int n, const ClipPtr& clip, const Puzzle& p, const ClipPtr& button,
                 double press_ms = 300);
  void catch_waiting_tap(int n, const ClipPtr& clip, const Puzzle& p);
  void dial_tap(int n, const ClipPtr& clip, const Puzzle& p, const ClipPtr& dial);
  void switch_tap(int n, const ClipPtr& clip, const Puzzle& p, const ClipPtr& sw);
  void sequence_tap(int n, const ClipPtr& clip, const Puzzle& p, const ClipPtr& button);
  void sequence_solved(int n, const ClipPtr& clip, const Puzzle& p);
  // An order puzzle's tap lamps and wrong-order sign (LevelScenesFeedback.cpp).
  void arm_tap_feedback(const ClipPtr& clip, const Puzzle& p);
  void count_tap_feedback(const ClipPtr& clip, const Puzzle& p, int taps, bool no_wrong_sign);
  void clear_tap_feedback(const ClipPtr& clip);
  void setup_wall_clip(const SceneRow& row);
  int row_key(const SceneRow& r);
  void play_later(const ClipPtr& clip, int label, double ms);
  void disarm_controls(const ClipPtr& clip, const Puzzle& p);
  bool still_on(const ClipPtr& clip, int label) const;

  // Rows by key: scene n is key n, window view w key kWindowKey + w, a named wall clip a key
  // from kNamedKey on.
  static constexpr int kWindowKey = 100000, kNamedKey = 200000;
  std::vector<SceneRow> rows_;
  std::map<int, size_t> row_of_;
  std::map<std::string, int> named_key_;
  std::map<std::string, ClipPtr> named_clips_;
  std::map<int, PuzzleState> puzzles_;
  std::map<int, bool> reveals_, reenables_;  // scenes whose delay is under way
  std::set<const Clip*> shaking_;             // controls in the middle of a not-yet shake
};

}  // namespace tov
