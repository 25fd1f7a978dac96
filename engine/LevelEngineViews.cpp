// SPDX-License-Identifier: MIT
// Room views and zoom scenes: the arrows, the view handlers with their scene set-up groups and
// wall pickups, arming and opening hotspots, and the down step that backs out of a puzzle view
// or closes the open scene.
#include "engine/LevelEngine.h"

namespace tov {

void LevelEngine::BTN_PROCESS_FUN() {
  for (int i = 1; i <= 4; ++i) {
    const ClipPtr& b = GME_VIS_BTNARR[i];
    if (!b) continue;
    b->set_focus_excluded(true);
    b->set_hand_cursor(true);
    b->attrs.num = i;
    b->on_tap(guarded([this](const TouchEvent& ev) { BTN_PROC_ARR(ev); }), "BTN_PROC_ARR");
  }
}

void LevelEngine::BTN_PROC_ARR(const TouchEvent& ev) {
  if (!ev.current) return;
  int num = static_cast<int>(ev.current->attrs.num);
  port.play_sound("Button");
  if (num == 1 || num == 2) {
    GME_TOPCOUNT = 0;
    if (!GME_LBLARR.is_array() || GME_FRAME < 0 || GME_FRAME >= static_cast<int>(GME_LBLARR.size()))
      return;
    const Json& row = GME_LBLARR[GME_FRAME];
    if (row.is_array() && num < static_cast<int>(row.size()) && row[num].is_string() && GAME_LEVEL)
      GAME_LEVEL->goto_and_stop(row[num].get<std::string>());
  } else if (num == 4) {
    DOWN_SET_FUN();
  }
}

void LevelEngine::BTN_VISIBLE_FUN() {
  for (int i = 1; i <= 4; ++i) {
    const ClipPtr& b = GME_VIS_BTNARR[i];
    if (!b) continue;
    bool show;
    if (GME_TOPCOUNT == 0) {
      show = false;
      if (i < 4 && GME_BTNARR.is_array() && GME_FRAME >= 0 &&
          GME_FRAME < static_cast<int>(GME_BTNARR.size()))
        show = rows::num(GME_BTNARR[GME_FRAME], i) == 1;
    } else {
      show = i == 4;
    }
    b->set_visible(show);
  }
  if (ClipPtr close = GAME_LEVEL ? GAME_LEVEL->clip("CloseBtn") : nullptr) {
    // The close button goes with the window: hiding it while a view still shows (a wall turn,
    // a scene opened) would leave a window the player cannot close.
    close->set_visible(!window_empty());
    close->set_focus_excluded(true);
    close->set_hand_cursor(true);
    close->on_tap(guarded([this](const TouchEvent& ev) { CLOSE_BTN_FUN(ev); }), "CLOSE_BTN_FUN");
  }
}

void LevelEngine::CLIP_1_FUN() { view_handler(1); }
void LevelEngine::CLIP_2_FUN() { view_handler(2); }
void LevelEngine::CLIP_3_FUN() { view_handler(3); }
void LevelEngine::CLIP_4_FUN() { view_handler(4); }

void LevelEngine::view_handler(int v) {
  if (!GAME_LEVEL || v < 1 || v > static_cast<int>(data.views.size())) return;
  const ViewRange& view = data.views[v - 1];
  int frame = GAME_LEVEL->frame_of(view.label);
  if (frame && GAME_LEVEL->current_frame() != frame) {
    // Called directly from another frame: going there runs the view's label handler, which
    // does the work; doing it again here would set the view up twice.
    uint64_t seen = view_entries_;
    GAME_LEVEL->goto_and_stop(view.label);
    if (view_entries_ != seen) return;
  }
  GAME_LEVEL->stop();
  ++view_entries_;
  GME_FRAME = GAME_LEVEL->current_frame();
  ClipPtr container = GAME_LEVEL->clip("Clip" + std::to_string(v));
  if (GME_TOPCOUNT > 0) {
    GME_CLIP = container ? container->clip("m" + std::to_string(GME_TOPCOUNT)) : nullptr;
    if (!GME_CLIP) {
      // A saved open scene that is not on this view cannot be shown: treat it as closed rather
      // than leave the down arrow over a wall with no scene.
      rt.trace("open scene m" + std::to_string(GME_TOPCOUNT) + " is not on view " + view.label);
      GME_TOPCOUNT = 0;
      GME_ID = 0;
    }
  }
  BTN_VISIBLE_FUN();
  if (GME_TOPCOUNT > 0)
    ZOOM_RE_SET_FUN(container);
  else if (container)
    ZOOM_CALL_FUN(container, view.first_hotspot, view.last_hotspot);
  auto pickups = [&] {
    if (container) offer_items(container, view.wall_items);
  };
  if (view.wall_items_first) pickups();
  scene_group(v);
  if (!view.wall_items_first) pickups();
  HINT_HOME_FUN();
}

void LevelEngine::ZOOM_SHOTS_FUN_1() { scene_group(1); }
void LevelEngine::ZOOM_SHOTS_FUN_2() { scene_group(2); }
void LevelEngine::ZOOM_SHOTS_FUN_3() { scene_group(3); }
void LevelEngine::ZOOM_SHOTS_FUN_4() { scene_group(4); }

void LevelEngine::scene_group(int v) {
  if (v < 1 || v > static_cast<int>(data.views.size())) return;
  const ViewRange& view = data.views[v - 1];
  for (int n = view.first_hotspot; n >= 1 && n <= view.last_hotspot; ++n) scene_setup(n);
  scene_group_extra(v);
  if (!data.bar_pictures.empty()) ObjectTakenOuterFun();
}

void LevelEngine::ZOOM_CALL_FUN(const ClipPtr& container, int first, int last) {
  if (GME_TOPCOUNT != 0 || !container) return;
  for (int n = first; n >= 1 && n <= last; ++n) {
    ClipPtr m = container->clip("m" + std::to_string(n));
    if (!m) continue;
    m->stop();
    m->set_focus_excluded(true);
    m->attrs.num = n;
    m->attrs.ind = container->child_index(*m);
    ZOOM_CHECK_FUN(n);
    bool done = rows::num(COMPLETE_ARR, n) == 1;
    m->set_hand_cursor(!done);
    if (done)
      m->off(TouchKind::Tap, "ZOOM_PRESS_FUN");
    else
      m->on_tap(guarded([this](const TouchEvent& ev) { ZOOM_PRESS_FUN(ev); }), "ZOOM_PRESS_FUN");
  }
}

void LevelEngine::ZOOM_PRESS_FUN(const TouchEvent& ev) {
  ClipPtr m = ev.current;
  // One scene at a time: a hotspot still armed under an open close-up must not open a second.
  if (!m || GME_TOPCOUNT != 0) return;
  port.play_sound("ZoomIn");  // every tap that does something is heard
  GME_CLIP = m;
  m->set_hand_cursor(false);
  m->off(TouchKind::Tap, "ZOOM_PRESS_FUN");
  m->goto_and_stop(2);
  GME_TOPCOUNT = static_cast<int>(m->attrs.num);
  GME_ID = static_cast<int>(m->attrs.ind);
  if (Clip* parent = m->parent()) parent->raise_to_top(*m);
  BTN_VISIBLE_FUN();
}

void LevelEngine::ZOOM_RE_SET_FUN(const ClipPtr& /*container*/) {
  ClipPtr m = GME_CLIP;
  if (!m) return;
  m->set_hand_cursor(false);
  m->off(TouchKind::Tap, "ZOOM_PRESS_FUN");
  m->goto_and_stop(2);
  if (Clip* parent = m->parent()) parent->raise_to_top(*m);
  BTN_VISIBLE_FUN();
}

void LevelEngine::DOWN_SET_FUN() {
  if (DOWN_CLIP) {
    ClipPtr back = DOWN_CLIP;
    back->goto_and_stop("a1");
    DOWN_CLIP = nullptr;
    return;
  }
  if (ClipPtr m = GME_CLIP) {
    if (Clip* parent = m->parent()) parent->set_child_index(*m, GME_ID);
    m->goto_and_stop(1);
  }
  GME_TOPCOUNT = 0;
  GME_ID = 0;
  GME_CLIP = nullptr;
  BTN_VISIBLE_FUN();
  CLIP_PROCESS_FUN();
}

}  // namespace tov
