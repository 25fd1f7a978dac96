// SPDX-License-Identifier: MIT
// Level engine core: construction, the input lock, the completion marks and the lookups of the
// level frame's clips that every other engine file uses.
#include "engine/LevelEngine.h"


namespace tov {

LevelEngine::LevelEngine(LevelPort& p, ClipPtr level_clip, const LevelData& d)
    : port(p), rt(p.level_runtime()), data(d) {
  GAME_LEVEL = std::move(level_clip);
  bind_arrows();
  reset_tables(data);
}

void LevelEngine::bind_arrows() {
  const char* arrows[] = {"", "RightBtn", "LeftBtn", "UpBtn", "DownBtn"};
  for (int i = 1; i <= 4; ++i)
    GME_VIS_BTNARR[i] = GAME_LEVEL ? GAME_LEVEL->clip(arrows[i]) : nullptr;
}

LevelEngine::~LevelEngine() {
  // Nothing of ours may run after we are gone.
  if (follow_cb_) rt.off_frame(follow_cb_);
  if (name_cb_) rt.off_frame(name_cb_);
  if (flight_.active) {
    rt.cancel_tween(flight_.tx);
    rt.cancel_tween(flight_.ty);
  }
  if (scroll_active_) rt.cancel_tween(scroll_tween_);
}

// The level's switch is the shell's: one lock for the whole app, counted where it is taken.
void LevelEngine::DisabledFunc() { port.lock_input(); }
void LevelEngine::EnabledFunc() { rt.set_input_locked(false); }

void LevelEngine::ZOOM_CHECK_FUN(int n) {
  if (!COMPLETE_ARR.is_array() || n < 1 || n >= static_cast<int>(COMPLETE_ARR.size())) return;
  // Built afresh on every call: the flags may have changed since the last one.
  Json values = completion_values(data);
  if (n >= static_cast<int>(values.size())) return;
  const Json& row = values[n];
  int entries = static_cast<int>(row.size()) - 1, set = 0;
  for (int i = 1; i <= entries; ++i) set += rows::as_int(row[i]) == 1;
  if (entries > 0 && set == entries) COMPLETE_ARR[n] = 1;
}

ClipPtr LevelEngine::pan_clip() {
  if (!GME_PAN_CLIP && GAME_LEVEL) GME_PAN_CLIP = GAME_LEVEL->clip_path("PAN_MC.CONT_MC");
  return GME_PAN_CLIP;
}

ClipPtr LevelEngine::called_clip() {
  if (!GME_CAL_CLIP && GAME_LEVEL) GME_CAL_CLIP = GAME_LEVEL->clip("called");
  return GME_CAL_CLIP;
}

ClipPtr LevelEngine::window_clip() {
  if (!GME_IW_CLIP && GAME_LEVEL) GME_IW_CLIP = Z_IN_WIN_CLIP = GAME_LEVEL->clip("IN_WIN_PAN");
  return GME_IW_CLIP;
}

ClipPtr LevelEngine::slot(int item) {
  ClipPtr pan = pan_clip();
  return pan && item >= 1 ? pan->clip("md" + std::to_string(item)) : nullptr;
}

ClipPtr LevelEngine::view_container(int frame) const {
  if (!GAME_LEVEL || frame < 2) return nullptr;
  return GAME_LEVEL->clip("Clip" + std::to_string(frame - 1));
}

bool LevelEngine::window_empty() {
  ClipPtr w = window_clip();
  return !w || w->current_label() == "empty";
}

int LevelEngine::window_view() {
  ClipPtr w = window_clip();
  if (!w) return 0;
  return rows::label_number(w->current_label());
}

bool LevelEngine::valid_flag(int n) const {
  return HIT_ID_ARR.is_array() && n >= 1 && n < static_cast<int>(HIT_ID_ARR.size());
}

void LevelEngine::play_on(const ClipPtr& clip) {
  if (clip) clip->goto_and_play(clip->current_frame() + 1);
}

}  // namespace tov
