// Room 1's scenes: one row per zoom scene in the shapes of the scene layer, wall clip 34 that
// re-enables hotspot 24, and the three window views of the inspection window. The puzzles take
// their answers from art/level1_answers.h, the table the clues are drawn from, so a clue and its
// lock can never disagree.
#include <memory>

#include "art/level1_answers.h"
#include "packages/Level1.h"

namespace tov {

namespace {

using namespace scenes;

Puzzle order_of(int scene) {
  const level1::OrderAnswer* a = level1::order_answer(scene);
  return a ? order(a->buttons, a->order, a->gate) : Puzzle{};
}

Puzzle dials_of(int scene) {
  const level1::DialAnswer* a = level1::dial_answer(scene);
  if (!a) return {};
  return dial(range(1, static_cast<int>(a->targets.size())), a->targets, a->gate);
}

// The window views (item 4: the letter, item 10: the locket, item 19: the postcard). The engine
// leaves a view's inner clip to the level; these handlers sit on the window's own labels next
// to the engine's and are put back at every view entry, because the start of play attaches the
// engine's bare ones after the first view has been shown.
class WindowViews : public std::enable_shared_from_this<WindowViews> {
 public:
  explicit WindowViews(LevelScenes& level) : lv_(level) {}

  // At a view entry: now, and once more after the current step (the start of play).
  void attach_soon() {
    attach();
    if (pending_) return;
    pending_ = true;
    std::weak_ptr<WindowViews> self = weak_from_this();
    lv_.rt.after(0, [self] {
      if (auto s = self.lock()) {
        s->pending_ = false;
        s->attach();
      }
    });
  }

 private:
  void attach() {
    ClipPtr win = lv_.window_clip();
    if (!win) return;
    // Attaching on a label runs its handler at once: only while the window is shut (before
    // the start of play it still stands on its first view, which nobody has opened).
    if (!lv_.window_empty()) return;
    std::weak_ptr<WindowViews> self = weak_from_this();
    for (int w = 1; w <= 3; ++w)
      win->set_label_handler("a" + std::to_string(w), [self, w] {
        if (auto s = self.lock()) s->shown(w);
      });
  }

  // IN_WIN_<w>_FUN: the engine's part (stop on "a<w>"), then the view clip's own handlers.
  void shown(int w) {
    lv_.IN_WIN_FUN(w);
    ClipPtr win = lv_.window_clip();
    ClipPtr view = win ? win->clip("in_" + std::to_string(w)) : nullptr;
    if (!view) return;
    if (w == 2)
      locket(view);
    else
      clue_view(view, w == 1 ? 38 : 40);  // IN_WIN_1_FUN_1, IN_WIN_3_FUN_1
  }

  // Showing the view is the clue: its flag opens the puzzle it explains.
  void clue_view(const ClipPtr& view, int flag) {
    std::weak_ptr<WindowViews> self = weak_from_this();
    std::weak_ptr<Clip> wv = view;
    view->set_label_handler("a1", [self, wv, flag] {
      auto s = self.lock();
      auto v = wv.lock();
      if (!s || !v) return;
      v->stop();
      s->lv_.set_hit(flag);
    });
  }

  // IN_WIN_2_FUN_1.._3: the closed locket opens on a tap (flag 39) and stays open afterwards.
  void locket(const ClipPtr& view) {
    std::weak_ptr<WindowViews> self = weak_from_this();
    std::weak_ptr<Clip> wv = view;
    view->set_label_handler("a3", [self, wv] {
      auto s = self.lock();
      auto v = wv.lock();
      if (!s || !v) return;
      v->stop();
      s->lv_.EnabledFunc();
    });
    view->set_label_handler("a2", [self] {
      if (auto s = self.lock()) s->lv_.DisabledFunc();
    });
    view->set_label_handler("a1", [self, wv] {
      auto s = self.lock();
      auto v = wv.lock();
      if (!s || !v) return;
      if (s->lv_.hit(39)) {
        v->goto_and_stop("a3");
        return;
      }
      v->stop();
      ClipPtr click = v->clip("clickmc");
      if (!click) return;
      click->set_focus_excluded(true);
      click->set_hand_cursor(true);
      click->on_tap(
          [self, wv](const TouchEvent& ev) {  // Z_IN_2_CLICK_1
            auto s = self.lock();
            auto v = wv.lock();
            if (!s || !v || !ev.current) return;
            s->lv_.set_hit(39);
            ev.current->off(TouchKind::Tap, "Z_IN_2_CLICK_1");
            ev.current->set_hand_cursor(false);
            v->goto_and_play("a2");
          },
          "Z_IN_2_CLICK_1");
    });
  }

  LevelScenes& lv_;
  bool pending_ = false;
};

}  // namespace

void add_level1_scenes(LevelScenes& level) {
  // Owned by the rows below, so it goes with the controller; the window's handlers hold it
  // weakly and fall silent then.
  auto windows = std::make_shared<WindowViews>(level);
  SceneScript attach_windows = [windows](LevelScenes&, const ClipPtr&) { windows->attach_soon(); };

  std::vector<SceneRow> rows = {
      // ---- view "a1"
      puzzle_scene(1, 1, order_of(1)),
      item_scene(2, 2, {1}),
      // The box shows no picture of its item once solved.
      item_scene(3, 3, {2}).no_spots(),
      puzzle_scene(4, 4, dials_of(4), {3}, /*uses up*/ {10}),
      clue_scene(5, 5),
      clue_scene(6, 6),
      item_scene(7, 7, {4}),
      clue_scene(8, 8),
      puzzle_scene(9, 9, dials_of(9), {5}),
      clue_scene(10, 10),
      puzzle_scene(11, 11, order_of(11)),
      open_puzzle_scene(12, 12, order_of(12), {6}),
      door_scene(13, {.lock = 13, .reveal = 14, .opened = 15, .shows_on = 14}, 120),
      // ---- view "a2"
      clue_scene(14, 16),
      open_puzzle_scene(15, 17, dials_of(15), {7}),
      item_scene(16, 18, {8}),
      item_scene(17, 19, {9}),
      item_scene(18, 20, {10}),
      puzzle_scene(19, 21, dials_of(19), {11}),
      clue_scene(20, 22),
      puzzle_scene(21, 23, dials_of(21), {12}, /*uses up*/ {19}),
      puzzle_scene(22, 24, dials_of(22), {13}),
      puzzle_scene(23, 25, order_of(23), {14}, /*uses up*/ {4}),
      // Starts done (completion entry 24 is 1) until wall clip 34 clears it; its "a3" only
      // stops there, like "a1".
      clue_view(24, 26).look({}, 3),
      // ---- view "a3"
      item_scene(25, 29, {15}),
      item_scene(26, 30, {16}),
      puzzle_scene(27, 31, dials_of(27), {17}),
      item_scene(28, 32, {18}),
      item_scene(29, 33, {19}),
      puzzle_scene(30, 34, dials_of(30), {20}),
      item_scene(31, 35, {21}),
      puzzle_scene(32, 36, order_of(32), {22}),
      clue_scene(33, 37),
      // ---- wall clip 34 on view "a2": item 20's wall rule plays it from "a1"; "a3" unlocks
      // and lets it play on; 120 ms after "a4" hotspot 24 can be opened.
      wall_clip(34, 2,
                {rest(1).jump_when({flag(27)}, 4), anim(2), play_on(3, 0).unlocks(),
                 rest(4).reenables(28, 24, 120)}),
  };
  for (SceneRow& r : rows)
    if (!r.wall_clip) r.after_closed_look(attach_windows);
  level.add_scenes(std::move(rows));
}

}  // namespace tov
