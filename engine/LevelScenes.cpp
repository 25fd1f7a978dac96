// SPDX-License-Identifier: MIT
// The scene shapes: set-up, closed and open looks of hotspots, wall looks, the stage chain of
// close-ups, wall clips and window views, tap targets, reveal close, hotspot re-enable and the
// exit door with its ad break. The puzzles live in LevelScenesPuzzles.cpp; the row builders in
// LevelScenesRows.cpp.
#include "engine/LevelScenes.h"

#include <algorithm>


namespace tov {

namespace {
std::string label_name(int k) { return "a" + std::to_string(k); }
}  // namespace

LevelScenes::LevelScenes(LevelPort& s, ClipPtr level_clip, const LevelData& d)
    : LevelEngine(s, std::move(level_clip), d) {}

int LevelScenes::row_key(const SceneRow& r) {
  if (r.in_window) return kWindowKey + r.n;
  if (r.wall_clip && !r.clip_name.empty()) {
    auto it = named_key_.find(r.clip_name);
    if (it != named_key_.end()) return it->second;
    const int key = kNamedKey + static_cast<int>(named_key_.size());
    named_key_[r.clip_name] = key;
    return key;
  }
  return r.n;
}

void LevelScenes::add_scenes(std::vector<SceneRow> rows) {
  for (SceneRow& r : rows) {
    // Numbers out of the rows' range would alias another kind of row: such a row is dropped.
    if (r.clip_name.empty() && (r.n < 1 || r.n >= kWindowKey)) continue;
    const int key = row_key(r);
    auto it = row_of_.find(key);
    if (it != row_of_.end()) {
      rows_[it->second] = std::move(r);
    } else {
      row_of_[key] = rows_.size();
      rows_.push_back(std::move(r));
    }
  }
}

const SceneRow* LevelScenes::scene_row(int n) const {
  auto it = row_of_.find(n);
  return it == row_of_.end() ? nullptr : &rows_[it->second];
}

const SceneRow* LevelScenes::window_row(int w) const {
  return w >= 1 && w < kWindowKey ? scene_row(kWindowKey + w) : nullptr;
}

const SceneRow* LevelScenes::wall_clip_row(const std::string& name) const {
  auto it = named_key_.find(name);
  return it == named_key_.end() ? nullptr : scene_row(it->second);
}

bool LevelScenes::holds(const AllOf& when) const {
  if (when.empty()) return false;
  for (const FlagRef& f : when)
    if ((f.item ? taken(f.n, 1) : hit(f.n)) != 1) return false;
  return true;
}

std::vector<SceneUse> LevelScenes::scene_uses() const {
  std::vector<SceneUse> out;
  for (const SceneRow& row : rows_) {
    std::vector<int> solved;
    for (const Stage& st : row.stages)
      if (st.puzzle.solved_flag) solved.push_back(st.puzzle.solved_flag);
    for (const Stage& st : row.stages) {
      if (st.puzzle.uses_up) {
        SceneUse u{st.puzzle.uses_up, {}};
        if (st.puzzle.solved_flag) u.flags.push_back(st.puzzle.solved_flag);
        out.push_back(std::move(u));
      }
      if (st.uses_up.empty()) continue;
      std::vector<int> flags = st.sets;
      flags.insert(flags.end(), solved.begin(), solved.end());
      for (const Stage& past : row.stages)
        if (past.skip_to > st.label)
          for (const FlagRef& f : past.skip)
            if (!f.item) flags.push_back(f.n);
      for (int k : st.uses_up) out.push_back({k, flags});
    }
  }
  return out;
}

int LevelScenes::scene_view(const SceneRow& row) const {
  if (row.view > 0) return row.view;
  for (size_t v = 0; v < data.views.size(); ++v)
    if (row.n >= data.views[v].first_hotspot && row.n <= data.views[v].last_hotspot)
      return static_cast<int>(v) + 1;
  return 0;
}

ClipPtr LevelScenes::scene_container(const SceneRow& row) const {
  int v = scene_view(row);
  // Only the view the level stands on has its container; another view's would be stale.
  if (v < 1 || !GAME_LEVEL || GAME_LEVEL->current_frame() != v + 1) return nullptr;
  return view_container(v + 1);
}

// ---------------------------------------------------------------------------------------------
// Set-up and the hotspot's looks

void LevelScenes::scene_setup(int n) {
  const SceneRow* row = n >= 1 && n < kWindowKey ? scene_row(n) : nullptr;
  if (!row || row->wall_clip) return;
  ClipPtr box = scene_container(*row);
  ClipPtr m = box ? box->clip("m" + std::to_string(n)) : nullptr;
  if (static_cast<int>(Z_CLIP.size()) <= n) Z_CLIP.resize(n + 1);
  Z_CLIP[n] = m;
  if (!m) return;
  std::weak_ptr<Clip> wm = m;
  auto on = [this, n, wm](auto fn) {
    return guarded([n, wm, fn] {
      if (ClipPtr c = wm.lock()) fn(n, c);
    });
  };
  // Own looks first, then "a2" and "a1": the handler of the label the hotspot stands on runs as
  // it is attached, and by then every label it may go to has its handler.
  if (!row->wall_look) {
    std::vector<int> labels;
    for (const Look& l : row->looks)
      if (l.label > 2 && std::find(labels.begin(), labels.end(), l.label) == labels.end())
        labels.push_back(l.label);
    for (int k : labels)
      m->set_label_handler(label_name(k),
                           on([this, k](int n, const ClipPtr& c) { look_label(n, c, k); }));
  }
  m->set_label_handler("a2", on([this](int n, const ClipPtr& c) { open_look(n, c); }));
  m->set_label_handler("a1", on([this](int n, const ClipPtr& c) { closed_look(n, c); }));
}

void LevelScenes::closed_look(int n, const ClipPtr& m) {
  const SceneRow* row = scene_row(n);
  if (!row || !m) return;
  int chosen = 1;
  bool unlock = false;
  for (const Look& l : row->looks) {
    if (holds(l.when)) {
      chosen = l.label;
      unlock = l.unlock;
      break;
    }
  }
  if (unlock) EnabledFunc();
  if (!row->wall_look) {
    if (chosen != 1 && m->frame_of(label_name(chosen))) {
      m->goto_and_stop(label_name(chosen));  // its own handler hides the pictures
    } else {
      m->stop();
      apply_spots(*row, m, 1);
    }
  } else {
    m->stop();
    if (ClipPtr wall = m->clip("m" + std::to_string(n) + "_2")) {
      wall->goto_and_stop(label_name(chosen));
      apply_spots(*row, wall, chosen);
      if (row->door.opened && chosen == row->door.look)
        if (ClipPtr door = wall->clip("door")) attach_door(n, door);
    }
  }
  if (row->closed_extra) row->closed_extra(*this, m);
}

void LevelScenes::look_label(int n, const ClipPtr& m, int label) {
  const SceneRow* row = scene_row(n);
  if (!row || !m) return;
  m->stop();
  apply_spots(*row, m, label);
}

void LevelScenes::apply_spots(const SceneRow& row, const ClipPtr& holder, int label) {
  for (const LookSpot& s : row.spots) {
    if (s.label != 0 && s.label != label) continue;
    ClipPtr spot = holder->clip("obj" + std::to_string(s.item) + "_0");
    if (!spot) continue;
    if (s.arm) {
      offer_items(holder, {s.item});
      if (!taken(s.item, 1)) EnabledFunc();
    } else if (taken(s.item, 1)) {
      spot->set_visible(false);
    }
  }
}

void LevelScenes::open_look(int n, const ClipPtr& m) {
  const SceneRow* row = scene_row(n);
  if (!row || !m) return;
  m->stop();
  for (int f : row->open_sets) set_hit(f);
  if (ClipPtr up = m->clip("m" + std::to_string(n) + "_1")) attach_stages(n, up);
}

// ---------------------------------------------------------------------------------------------
// The stage chain

void LevelScenes::attach_stages(int n, const ClipPtr& clip) {
  const SceneRow* row = scene_row(n);
  if (!row || !clip) return;
  std::weak_ptr<Clip> wc = clip;
  // Last label first, for the same reason as the hotspot's handlers.
  for (auto it = row->stages.rbegin(); it != row->stages.rend(); ++it) {
    int label = it->label;
    clip->set_label_handler(label_name(label), guarded([this, n, wc, label] {
                              if (ClipPtr c = wc.lock()) stage_arrived(n, c, label);
                            }));
  }
}

void LevelScenes::scene_group_extra(int view) {
  // By key: a wall clip's handler may add or replace rows while this runs.
  std::vector<int> keys;
  for (const auto& [key, index] : row_of_)
    if (rows_[index].wall_clip && scene_view(rows_[index]) == view) keys.push_back(key);
  for (int key : keys)
    if (const SceneRow* row = scene_row(key)) setup_wall_clip(SceneRow(*row));
}

ClipPtr LevelScenes::wall_clip_setup(const std::string& name) {
  const SceneRow* row = wall_clip_row(name);
  if (!row) return nullptr;
  const SceneRow copy = *row;
  setup_wall_clip(copy);
  auto it = named_clips_.find(name);
  return it == named_clips_.end() ? nullptr : it->second;
}

void LevelScenes::setup_wall_clip(const SceneRow& row) {
  ClipPtr box = scene_container(row);
  const bool named = !row.clip_name.empty();
  const std::string name = named ? row.clip_name : "m" + std::to_string(row.n);
  ClipPtr m = box ? box->clip(name) : nullptr;
  if (named) {
    named_clips_[name] = m;
  } else {
    if (static_cast<int>(Z_CLIP.size()) <= row.n) Z_CLIP.resize(row.n + 1);
    Z_CLIP[row.n] = m;
  }
  if (!m) return;
  if (!row.stages.empty()) {
    attach_stages(row_key(row), m);
    return;
  }
  for (const Look& l : row.looks) {
    if (!holds(l.when)) continue;
    if (m->frame_of(label_name(l.label)))
      m->goto_and_stop(label_name(l.label));
    else
      m->goto_and_stop(l.label);
    if (l.unlock) EnabledFunc();
    break;
  }
}

void LevelScenes::window_view_setup(int w, const ClipPtr& view) {
  const SceneRow* row = window_row(w);
  if (!row) return;
  for (int f : row->open_sets) set_hit(f);
  if (row->open_bar_pictures) ObjectTakenOuterFun();
  if (view) attach_stages(kWindowKey + w, view);
}

void LevelScenes::stage_arrived(int n, const ClipPtr& clip, int label) {
  const SceneRow* row = scene_row(n);
  if (!row || !clip) return;
  const Stage* found = nullptr;
  for (const Stage& s : row->stages)
    if (s.label == label) found = &s;
  if (!found) return;
  // The row may be replaced by a handler below; work on a copy.
  const Stage st = *found;
  clear_tap_feedback(clip);  // a puzzle view's lamps go with it; arming makes them afresh

  if ((st.kind == StageKind::Rest || st.kind == StageKind::PlayOn) && st.skip_to &&
      holds(st.skip)) {
    clip->goto_and_stop(label_name(st.skip_to));
    return;
  }
  switch (st.kind) {
    case StageKind::Animation:
      for (int f : st.sets) set_hit(f);
      DisabledFunc();
      if (st.clears_down) DOWN_CLIP = nullptr;
      for (int k : st.uses_up) OBJECT_SPLICE_FUN(k);
      break;
    case StageKind::PlayOn:
      if (!st.play_if.empty() && !holds(st.play_if)) {
        clip->stop();  // waits here until the flags hold at a later showing
        break;
      }
      if (st.lock) DisabledFunc();
      for (int f : st.sets) set_hit(f);
      if (st.unlock) EnabledFunc();
      if (st.next)
        clip->goto_and_play(label_name(st.next));
      else
        clip->play();
      break;
    case StageKind::Jump:
      if (st.unlock) EnabledFunc();
      clip->goto_and_stop(label_name(st.next));
      break;
    case StageKind::Rest: {
      clip->stop();
      for (int f : st.sets) set_hit(f);
      if (st.clears_down) DOWN_CLIP = nullptr;
      for (int k : st.uses_up) OBJECT_SPLICE_FUN(k);
      bool revealing = st.reveal.flag && !hit(st.reveal.flag) &&
                       (st.reveal.needs.empty() || holds(st.reveal.needs));
      if (revealing) {
        // The lock of the solving animation stays on until the result shows on the wall; it
        // is taken here too for a scene reached through its jumps (a continued level).
        DisabledFunc();
        start_reveal(n, st.label, st.reveal);
      } else if (st.unlock || st.reveal.flag) {
        EnabledFunc();
      }
      offer_items(clip, st.offers);
      if (st.tap.kind != TapTarget::Kind::None) arm_tap(n, clip, st.tap);
      if (st.puzzle.kind != PuzzleKind::None) arm_puzzle(n, clip, st.puzzle);
      if (st.reenable.flag && !hit(st.reenable.flag)) start_reenable(n, st.reenable);
      if (st.bar_pictures) ObjectTakenOuterFun();
      break;
    }
  }
  if (st.extra) st.extra(*this, clip);
}

void LevelScenes::arm_tap(int n, const ClipPtr& clip, const TapTarget& tap) {
  ClipPtr target = clip->clip(tap.name);
  if (!target) return;
  std::weak_ptr<Clip> wc = clip;
  target->set_focus_excluded(true);
  target->set_hand_cursor(true);
  target->on_tap(guarded([this, n, wc, tap](const TouchEvent& ev) {
                   ClipPtr c = wc.lock();
                   if (!c || !ev.current) return;
                   ev.current->off(TouchKind::Tap, "scene_tap");
                   ev.current->set_hand_cursor(false);
                   port.play_sound("Open");  // a lid, a flap, a locket comes open
                   if (tap.kind == TapTarget::Kind::Opener) {
                     DOWN_CLIP = c;
                     c->goto_and_stop(label_name(tap.to));
                     return;
                   }
                   if (tap.locks) DisabledFunc();
                   if (tap.sets) set_hit(tap.sets);
                   if (tap.play)
                     c->goto_and_play(label_name(tap.to));
                   else
                     c->goto_and_stop(label_name(tap.to));
                   (void)n;
                 }),
                 "scene_tap");
}

// ---------------------------------------------------------------------------------------------
// Reveal close and hotspot re-enable

void LevelScenes::start_reveal(int n, int label, const Reveal& r) {
  // One close per reveal: arriving on the label again while the delay runs starts no second.
  if (reveals_.count(n)) return;
  reveals_[n] = true;
  rt.after(r.delay_ms, guarded([this, n, label] {
             reveals_.erase(n);
             const SceneRow* row = scene_row(n);
             if (!row) return;
             const Stage* st = nullptr;
             for (const Stage& s : row->stages)
               if (s.label == label && s.reveal.flag) st = &s;
             if (!st || hit(st->reveal.flag)) return;
             const Reveal r = st->reveal;
             set_hit(r.flag);
             if (r.extra) r.extra(*this);
             if (r.unlock_first) EnabledFunc();
             if (GME_TOPCOUNT == n) {
               // The close must close the scene, not step back out of a puzzle view.
               DOWN_CLIP = nullptr;
               DOWN_SET_FUN();
             } else {
               // The scene is no longer open (nothing closes it under the lock, but a level
               // must never be left locked): the wall shows R at the view's next entry.
               EnabledFunc();
             }
           }));
}

void LevelScenes::start_reenable(int n, const Reenable& r) {
  if (reenables_.count(n)) return;
  reenables_[n] = true;
  rt.after(r.delay_ms, guarded([this, n, r] {
             reenables_.erase(n);
             if (hit(r.flag)) return;
             set_hit(r.flag);
             if (COMPLETE_ARR.is_array() && r.hotspot >= 1 &&
                 r.hotspot < static_cast<int>(COMPLETE_ARR.size()))
               COMPLETE_ARR[r.hotspot] = 0;
             SceneRow probe;
             probe.n = r.hotspot;
             int v = scene_view(probe);
             if (v < 1) return;
             if (ClipPtr box = scene_container(probe))
               ZOOM_CALL_FUN(box, data.views[v - 1].first_hotspot, data.views[v - 1].last_hotspot);
           }));
}

// ---------------------------------------------------------------------------------------------
// The exit door and its ad break

void LevelScenes::attach_door(int n, const ClipPtr& door) {
  std::weak_ptr<Clip> wd = door;
  for (int k = 4; k >= 1; --k)
    door->set_label_handler(label_name(k), guarded([this, n, wd, k] {
                              if (ClipPtr d = wd.lock()) door_label(n, d, k);
                            }));
}

void LevelScenes::door_label(int n, const ClipPtr& door, int label) {
  const SceneRow* row = scene_row(n);
  if (!row) return;
  const Door d = row->door;
  switch (label) {
    case 1:
      if (hit(d.opened))
        door->goto_and_stop("a4");
      else if (hit(d.reveal))
        door->goto_and_play("a2");
      else
        door->stop();
      break;
    case 2:
      if (!hit(d.opened)) port.play_sound("Door");  // once, as it starts to swing
      set_hit(d.opened);
      DisabledFunc();
      for (int i : {1, 2})
        if (GME_VIS_BTNARR[i]) GME_VIS_BTNARR[i]->set_visible(false);
      port.set_exit_door_open(true);
      break;
    case 3:
      door->stop();
      start_ad_break();
      break;
    case 4:
      door->stop();
      finish_without_break();
      break;
  }
}

void LevelScenes::start_ad_break() {
  ClipPtr ads = port.ad_break_clip();
  if (!ads || !ads->frame_of("a2")) {
    // No ad break to run: the level must still end, not wait under the lock for ever.
    finish_without_break();
    return;
  }
  ads->set_visible(true);
  ads->goto_and_stop("a2");  // its handler binds the inner clip
  ClipPtr inner = port.ad_break_inner();
  if (!inner || inner.get() != ads->clip("ins").get()) {
    finish_without_break();
    return;
  }
  inner->goto_and_play("a2");
}

void LevelScenes::finish_without_break() {
  EnabledFunc();
  REMOVE_LIST();
  if (GAME_LEVEL) GAME_LEVEL->goto_and_stop("FinalPage");
}

}  // namespace tov
