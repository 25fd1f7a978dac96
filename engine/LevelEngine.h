// SPDX-License-Identifier: MIT
// The operations every level shares, driven by the level's tables: turning between walls, zoom
// scenes, the inventory bar, pickups, drag and drop with the item rules and the inspection
// window. A level controller derives from this (through LevelScenes and LevelBase) and supplies
// its data, its scene scripts (through the hooks below) and its lifecycle.
//
// Sources, one concern each:
//   LevelEngine.cpp        construction, input lock, tables, completion marks
//   LevelEngineViews.cpp   arrows, view handlers, zoom scenes, the down step
//   LevelEngineBar.cpp     inventory bar, scrolling, pickups and the item flight
//   LevelEngineDrag.cpp    drag and drop, the item rules judged on walls and close-ups
//   LevelEngineWindow.cpp  inspection window, window rules, keep rule
//
// Tables are Json in their positional form (index 0 a placeholder). Rows are read defensively:
// a row with missing fields, wrong types or numbers out of range never matches anything.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/LevelPort.h"
#include "engine/LevelState.h"
#include "runtime/lifetime.h"
#include "runtime/runtime.h"

namespace tov {

class LevelEngine : public LevelState {
 public:
  // Binds the level clip and the arrow buttons and starts every table from `data`.
  LevelEngine(LevelPort& port, ClipPtr level_clip, const LevelData& data);
  virtual ~LevelEngine();

  LevelPort& port;  // the shell, as far as a level may reach it
  Runtime& rt;
  const LevelData& data;

  // ---- hooks for the lifecycle (LevelBase) --------------------------------------------------
  // Attaches the level clip's label handlers ("a1".."a4" to CLIP_1_FUN.. CLIP_4_FUN). The close
  // of a zoom scene calls it again so the view handler of the current view runs once more.
  virtual void CLIP_PROCESS_FUN() = 0;
  virtual void REMOVE_LIST() = 0;
  // Hint and home buttons and the connectivity check; last step of every view handler.
  virtual void HINT_HOME_FUN() {}

  // ---- hooks for the scene scripts (LevelScenes and the levels) -----------------------------
  // Z_<n>_FUN: the set-up of scene n, run by its view's scene set-up group on every entry of
  // the view, in hotspot order. Binds Z_CLIP[n] and attaches the hotspot's label handlers.
  virtual void scene_setup(int /*n*/) {}
  // Extra steps of scene set-up group `view` (1..4) after its scenes' set-ups and before the bar
  // picture change: Level 1's wall clip 34 on view 2, Level 3's wall reaction on view 3.
  virtual void scene_group_extra(int /*view*/) {}
  // IN_WIN_<w>_FUN after the window stopped on "a<w>": read the labels of the view clip
  // `in_<w>` (null when the art has none) and attach its own handlers.
  virtual void window_view_setup(int /*w*/, const ClipPtr& /*view*/) {}

  // ---- input lock: the one app-wide switch (not counted) -----------------------------------
  void DisabledFunc();
  void EnabledFunc();

  // ---- room views and navigation ------------------------------------------------------------
  // GME_VIS_BTNARR := the level clip's RightBtn, LeftBtn, UpBtn, DownBtn (construction and the
  // start of play: the arrows exist only on the room-view frames).
  void bind_arrows();
  void BTN_PROCESS_FUN();
  void BTN_PROC_ARR(const TouchEvent& ev);
  void BTN_VISIBLE_FUN();
  void CLIP_1_FUN();
  void CLIP_2_FUN();
  void CLIP_3_FUN();
  void CLIP_4_FUN();
  void DOWN_SET_FUN();

  // ---- zoom scenes ----------------------------------------------------------------------------
  void ZOOM_CALL_FUN(const ClipPtr& container, int first, int last);
  void ZOOM_PRESS_FUN(const TouchEvent& ev);
  void ZOOM_RE_SET_FUN(const ClipPtr& container);
  void ZOOM_SHOTS_FUN_1();
  void ZOOM_SHOTS_FUN_2();
  void ZOOM_SHOTS_FUN_3();
  void ZOOM_SHOTS_FUN_4();
  void ZOOM_CHECK_FUN(int n);

  // ---- inventory bar --------------------------------------------------------------------------
  void OBJ_ARRANGE_FUN();
  void OBJECT_SPLICE_FUN(int item);
  void OBJECT_INIT_FUN();
  void OBJECT_PROC_FUN();
  void SCROLL_FUN();
  void Up_Arr_FUN(const TouchEvent& ev);
  void Down_Arr_FUN(const TouchEvent& ev);

  // ---- pickup ----------------------------------------------------------------------------------
  // list = ["", [k1, k2, ...]]: spots obj<k>_0 of `container`.
  void SINGLE_OBJECT_PROC_FUN(const ClipPtr& container, const Json& list);
  // list = ["", [k1, ...], [[p, ...], ...]]: spots obj<k>_<p> of `container`.
  void MULTIPLE_OBJECT_PROC_FUN(const ClipPtr& container, const Json& list);
  // SINGLE_OBJECT_PROC_FUN for the spots obj<k>_0 of `items` in `container`.
  void offer_items(const ClipPtr& container, const std::vector<int>& items);
  void S_CLIP_FUN(const TouchEvent& ev);
  void SM_CLIP_FUN(const TouchEvent& ev);
  void zoomfun1(const ClipPtr& flown);
  void zoomfun2(const ClipPtr& flown, int item);
  void ObjectTakenOuterFun();

  // ---- drag and drop --------------------------------------------------------------------------
  void OBJECT_DRAG_FUN();
  void PAN_DOWN_FUN(const TouchEvent& ev);
  void PAN_ENTER_FUN();
  void PAN_UP_FUN();
  void MC_HIT_FUN();
  void LENCE_HIT_FUN();

  // ---- inspection window ----------------------------------------------------------------------
  void IN_WIN_PAN_FUN();
  void IN_WIN_FUN(int w);  // IN_WIN_<w>_FUN: the handler of window label "a<w>"
  void CLOSE_BTN_FUN(const TouchEvent& ev);
  void IN_WIN_OBJ_FUN();
  void IW_HIT_FUN();
  void LENCE_INWIND_HIT_FUN();
  void MC_INN_HIT_FUN();

  // ---- helpers the scene scripts share ------------------------------------------------------
  // The bound clips, looked up in the level clip when not bound yet (null when the art has none).
  ClipPtr pan_clip();                       // PAN_MC.CONT_MC
  ClipPtr called_clip();                    // called
  ClipPtr window_clip();                    // IN_WIN_PAN
  ClipPtr slot(int item);                   // md<item> in the bar content, or null
  ClipPtr view_container(int frame) const;  // Clip<frame-1> on the level clip, or null
  // True when the window shows "empty" (or there is no window).
  bool window_empty();
  // Window frame w shown now ("a<w>"), 0 when empty or unknown.
  int window_view();
  // Whether a drag picture follows the finger / an item flight is under way.
  bool dragging() const { return following_; }
  bool flying() const { return flight_.active; }

  // ---- what the player is shown besides the rules (LevelEngineFeedback.cpp) --------------------
  // Item k's name tag `itemName` (frame k), shown when the item is picked up and while its slot
  // is pressed; it goes a moment later.
  void show_item_name(int item, bool pressed);
  // The bar's page `pageTxt` ("1/2") and a dimmed scroll arrow where no page with items lies.
  void bar_feedback();

 protected:
  // Wraps a handler so it does nothing once this controller is gone: clips, timers and tweens
  // outlive a released controller. Every handler the engine attaches goes through it.
  template <class F>
  auto guarded(F f) {
    return lifetime_.guard(std::move(f));
  }

  void view_handler(int view);
  void scene_group(int view);
  void prepend_item(int item);
  void show_count(const ClipPtr& slot, int n);
  // The item's flight to the bar; `took_lock` when the caller switched the input lock on for it.
  void fly_item(int item, int end_kind, bool took_lock = false);
  void finish_flight();
  void end_drag();
  void settle(const ClipPtr& slot, int item, bool one_target);
  void show_slot(int item);
  bool overlaps_hit_area(const ClipPtr& target);
  // The close-up clip m<n>_1 of scene n when it is the open scene on frame 2 and shows `label`.
  ClipPtr open_closeup(int scene, const std::string& label);
  // The window view clip in_<w> when the window shows view w and the clip shows `label`.
  ClipPtr shown_window_view(int w, const std::string& label);
  // One target of an item's rule: the clip whose hitMc the drag picture must overlap, the clip
  // played from its next frame on a hit, and the hit flag the hit sets. No `area`: the target's
  // own conditions (open scene, label, window) do not hold.
  struct RuleTarget {
    ClipPtr area, plays;
    int flag = 0;
  };
  // Tries the targets i = 1..n of a rule in order and returns the first that is hit, with its
  // index (0 when none): its conditions hold, the picture overlaps its area's hitMc and its flag
  // is a flag of the level that is still 0 (any value when `again`, the lens rules).
  std::pair<int, RuleTarget> first_hit(int n, bool again,
                                       const std::function<RuleTarget(int)>& target);
  // The usual hit: flag set, input lock on, the target played on.
  void strike(const RuleTarget& t);
  void play_on(const ClipPtr& clip);
  // The bar picture rules that hold, applied to child md<item>.hit1 of `pic` (slot or called).
  void apply_bar_pictures(const ClipPtr& pic, int item);
  bool valid_flag(int n) const;
  int drag_item() const;

 private:
  Lifetime lifetime_;
  struct Flight {
    bool active = false;
    int item = 0;
    int kind = 1;  // 1: zoomfun1, 2: zoomfun2
    TweenId tx = 0, ty = 0;
    // The flight holds the input lock it took (the count of takes right after): its end lets
    // the lock go only while nobody has taken it since. A flight that took none leaves it be.
    bool holds_lock = false;
    uint64_t lock_take = 0;
  };
  bool flight_lock_held() const;
  Flight flight_;
  bool following_ = false;
  CallbackId follow_cb_ = 0;
  TweenId scroll_tween_ = 0;
  double scroll_target_ = 0;
  bool scroll_active_ = false;
  uint64_t view_entries_ = 0;
  // The name tag: hidden once the game's clock passes name_until_ (pushed on while a pressed
  // slot's finger stays down).
  CallbackId name_cb_ = 0;
  double name_until_ = 0;
  bool name_pressed_ = false;
};

}  // namespace tov
