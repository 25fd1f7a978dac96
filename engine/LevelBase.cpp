// SPDX-License-Identifier: MIT
// The level controller's life on its level clip: the start page with new game and continue, the
// start of play, the score clock and the countdown, reset, end of play, the level-complete page
// and its buttons; the saved record; the hint and home buttons and the connectivity guard.
#include "engine/LevelBase.h"

#include "engine/record_check.h"

namespace tov {

namespace {
constexpr double kClockMs = 1000;
constexpr double kPopUpDelayMs = 1000;
constexpr int kCountdownStart = 480;
constexpr const char* kSetAsideNote = "Your saved game could not be read and was set aside.";
constexpr const char* kKeptInPlaceNote =
    "Your saved game could not be read and could not be set aside.";

int as_int(const Json& v, int fallback) {
  int n = rows::as_int(v);
  return n == rows::kNone ? fallback : n;
}
}  // namespace

LevelBase::LevelBase(LevelPort& s, ClipPtr level_clip, const LevelData& d)
    : LevelScenes(s, std::move(level_clip), d) {
  if (port.level_services().stores) GAME_SO = port.level_services().stores->open(data.store_name);
  // The tables already hold the level's initial values; the clocks start with play.
  Score = 0;
  TIMECNT = kCountdownStart;
}

LevelBase::~LevelBase() {
  // A released controller stopped its clocks when it let go; the runtime may be going away
  // by the time it is destroyed, so only a controller dropped while live touches it here.
  if (!released_) stop_clocks();
}

void LevelBase::start() {
  if (ClipPtr load = art("LOADBTN")) load->goto_and_stop(GAME_SO && GAME_SO->size() > 0 ? 2 : 1);
  CLIP_PROCESS_FUN();
}

ClipPtr LevelBase::art(const std::string& name) const {
  return GAME_LEVEL ? GAME_LEVEL->clip(name) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Start page, new game, continue

void LevelBase::CLIP_PROCESS_FUN() {
  if (!GAME_LEVEL) return;
  GAME_LEVEL->set_label_handler("PLAYPAGE", guarded([this] { CLIP_PLAY_FUN(); }));
  GAME_LEVEL->set_label_handler("a1", guarded([this] { CLIP_1_FUN(); }));
  GAME_LEVEL->set_label_handler("a2", guarded([this] { CLIP_2_FUN(); }));
  GAME_LEVEL->set_label_handler("a3", guarded([this] { CLIP_3_FUN(); }));
  if (data.views.size() >= 4)
    GAME_LEVEL->set_label_handler("a4", guarded([this] { CLIP_4_FUN(); }));
  GAME_LEVEL->set_label_handler("FinalPage", guarded([this] { FINAL_PAGE_FUN(); }));
}

void LevelBase::CLIP_PLAY_FUN() {
  GAME_LEVEL->goto_and_stop("PLAYPAGE");
  ClipPtr load = art("LOADBTN");
  bool can_continue = GAME_SO && GAME_SO->size() > 0 && LOAD_FUN() && !GameComplete;
  // A player who finds Continue grey learns why, once: the first start page after the room's
  // saved game was set aside.
  const bool set_aside = GAME_SO && GAME_SO->take_set_aside_notice();
  const bool kept = GAME_SO && GAME_SO->take_kept_in_place_notice();
  if (TextPtr note = GAME_LEVEL->text("SetAsideTxt"))
    note->set_text(kept ? kKeptInPlaceNote : set_aside ? kSetAsideNote : "");
  if (can_continue) {
    if (load) {
      load->goto_and_stop(2);
      load->set_hand_cursor(true);
      load->on_tap(guarded([this](const TouchEvent&) { LOADBTN_Fun(); }), "LOADBTN_Fun");
    }
  } else {
    if (load) {
      load->goto_and_stop(1);
      load->set_hand_cursor(false);
      load->off(TouchKind::Tap, "LOADBTN_Fun");
    }
    if (GAME_SO) GAME_SO->clear();
    GAME_RESET_FUN();
  }
  if (ClipPtr play = art("Play_level")) {
    play->set_hand_cursor(true);
    play->on_tap(guarded([this](const TouchEvent&) { Play_level_Fun(); }), "Play_level_Fun");
  }
  if (ClipPtr rate = art("rateBtn")) port.rate_button(rate);
}

void LevelBase::Play_level_Fun() {
  port.play_sound("Button");
  port.set_exit_door_open(false);
  if (ClipPtr play = art("Play_level")) {
    play->off(TouchKind::Tap, "Play_level_Fun");
    play->set_hand_cursor(false);
  }
  if (GAME_SO) GAME_SO->clear();
  GAME_RESET_FUN();
  GAME_LEVEL->goto_and_stop("a1");
  INIT_FUN();
  OBJECT_PROC_FUN();
}

void LevelBase::LOADBTN_Fun() {
  port.play_sound("Button");
  if (ClipPtr load = art("LOADBTN")) {
    load->off(TouchKind::Tap, "LOADBTN_Fun");
    load->set_hand_cursor(false);
  }
  GAME_LEVEL->goto_and_stop(GME_FRAME);
  INIT_FUN();
  OBJ_ARRANGE_FUN();
}

void LevelBase::INIT_FUN() {
  port.set_playing(true);
  for (const char* name : {"watch_vid", "HomeMc", "popUp"})
    if (ClipPtr c = art(name)) c->set_visible(false);
  // The bar, the drag picture and the window of this visit of the room views: the engine's
  // operations below find them through these.
  GME_PAN_CLIP = GAME_LEVEL->clip_path("PAN_MC.CONT_MC");
  GME_CAL_CLIP = art("called");
  GME_IW_CLIP = Z_IN_WIN_CLIP = art("IN_WIN_PAN");
  if (GME_IW_CLIP) GME_IW_CLIP->goto_and_stop("empty");

  GME_STARTED = true;
  const char* arrows[] = {"", "RightBtn", "LeftBtn", "UpBtn", "DownBtn"};
  for (int i = 1; i <= 4; ++i) GME_VIS_BTNARR[i] = art(arrows[i]);
  IN_WIN_PAN_FUN();
  BTN_VISIBLE_FUN();
  BTN_PROCESS_FUN();
  SCROLL_FUN();
  HINT_HOME_FUN();
  OBJECT_DRAG_FUN();
  OBJECT_INIT_FUN();

  // A second start without an end of play in between must not double the clocks.
  stop_clocks();
  gid = rt.every(kClockMs, guarded([this] { gametimer(); }));
  start_countdown();
  show_number("Scoretxt", Score);
  show_number("TimeTxt", TIMECNT);
}

// ---------------------------------------------------------------------------------------------
// Clocks

bool LevelBase::play_gate_open() const {
  return port.play_gate_open();
}

void LevelBase::gametimer() {
  if (!play_gate_open()) return;
  // Capped where a saved record still takes it: a longer game must not lose its progress.
  if (Score <= kMaxSavedScore - 7) Score += 7;
  show_number("Scoretxt", Score);
}

void LevelBase::timerFun() {
  if (!play_gate_open()) return;
  TIMECNT -= 1;
  if (TIMECNT <= 0) {
    TIMECNT = kCountdownStart;
    start_countdown();
  }
  show_number("TimeTxt", TIMECNT);
}

void LevelBase::start_countdown() {
  if (tInt) rt.cancel(tInt);
  tInt = rt.every(kClockMs, guarded([this] { timerFun(); }));
}

void LevelBase::stop_clocks() {
  if (gid) rt.cancel(gid);
  if (tInt) rt.cancel(tInt);
  gid = tInt = 0;
}

void LevelBase::show_number(const std::string& field, int value) {
  if (!GAME_LEVEL) return;
  if (TextPtr t = GAME_LEVEL->text(field)) t->set_text(std::to_string(value));
}

// ---------------------------------------------------------------------------------------------
// Reset, end of play, level-complete page

void LevelBase::GAME_RESET_FUN() {
  port.level_reset();
  // Only level 3 is asked to clear it, but nothing in play sets it: clearing it in every level
  // keeps a hand-made record with GameComplete true from blocking continue for ever.
  GameComplete = false;
  GME_STARTED = false;
  GME_FINKEY = false;
  reset_tables(data);
  // Only level 3 is asked to clear it; nothing reads it before the next press on a slot sets
  // it, so every room clears it alike.
  GME_IN_WIN_NUM = 0;
}

void LevelBase::REMOVE_LIST() {
  stop_clocks();
  port.set_playing(false);
  ClipPtr pan = GME_PAN_CLIP ? GME_PAN_CLIP
                             : (GAME_LEVEL ? GAME_LEVEL->clip_path("PAN_MC.CONT_MC") : nullptr);
  for (int k = 1; pan && k <= GME_TOTAL; ++k) {
    if (ClipPtr md = pan->clip("md" + std::to_string(k))) {
      md->off_all();
      md->set_hand_cursor(false);
    }
  }
  port.stop_sounds();
}

void LevelBase::FINAL_PAGE_FUN() {
  // Going to "FinalPage" runs this same handler; that inner run is the outer one's first step.
  if (in_final_page_) return;
  in_final_page_ = true;
  GAME_LEVEL->goto_and_stop("FinalPage");
  show_number("total_txt", Score);
  port.complete_page_shown();
  EnabledFunc();
  GAME_RESET_FUN();
  if (ClipPtr ads = port.ad_break_clip()) {
    ads->goto_and_stop("a1");
    ads->set_visible(true);
  }
  TIMECNT = kCountdownStart;
  if (GAME_SO) GAME_SO->clear();
  if (ClipPtr again = art("again_btn")) {
    again->set_hand_cursor(true);
    again->on_tap(guarded([this](const TouchEvent&) { AGAINBTN_FUN(); }), "AGAINBTN_FUN");
  }
  if (ClipPtr rate = art("rateBtn")) port.rate_button(rate);
  if (ClipPtr next = art("NextLevel")) {
    next->set_hand_cursor(true);
    next->on_tap(guarded([this](const TouchEvent&) { NextLevelFun(); }), "NextLevelFun");
  }
  in_final_page_ = false;
}

void LevelBase::AGAINBTN_FUN() {
  GAME_RESET_FUN();
  if (GAME_SO) GAME_SO->clear();
  stop_clocks();
  port.stop_sounds();
  GAME_LEVEL->goto_and_stop("PLAYPAGE");
}

void LevelBase::NextLevelFun() {
  GAME_RESET_FUN();
  if (GAME_SO) GAME_SO->clear();
  stop_clocks();
  port.stop_sounds();
  port.set_home_menu(false);
  port.set_playing(false);
  release();
  port.next_level();
}

void LevelBase::release() {
  if (released_) return;
  stop_clocks();
  released_ = true;
  // Only the live controller listens to network changes; a released one stops answering.
  if (port.level_services().network) port.level_services().network->on_change({});
  port.leave_level(*this);
}

// ---------------------------------------------------------------------------------------------
// Saved record

Json LevelBase::save_record() const {
  Json bar = Json::array();
  for (int k : GME_ARRAY) bar.push_back(k);
  Json values = {
      {"SameCount", SameCount},
      {"SAME_HIT_ARR", SAME_HIT_ARR},
      {"GME_TOPCOUNT", GME_TOPCOUNT},
      {"GME_TOTAL", GME_TOTAL},
      {"GME_FRAME", GME_FRAME},
      {"GME_ID", GME_ID},
      {"GME_BTNARR", GME_BTNARR},
      {"GME_ARRAY", bar},
      {"COMPLETE_ARR", COMPLETE_ARR},
      {"OBJECTTAKE_ARR", OBJECTTAKE_ARR},
      {"HIT_ID_ARR", HIT_ID_ARR},
      {"ZOOM_COMPLETE_ARR", ZOOM_COMPLETE_ARR},
      {"GME_STARTED", GME_STARTED},
      {"GME_FINKEY", GME_FINKEY},
      {"Score", Score},
      {"TIMECNT", TIMECNT},
      {"GameComplete", GameComplete},
  };
  if (data.saves_tables) {
    values["GME_LBLARR"] = GME_LBLARR;
    values["GME_IN_WIN_ARR"] = GME_IN_WIN_ARR;
    values["GME_IN_WIN_OBJ_ARR"] = GME_IN_WIN_OBJ_ARR;
    values["OBJECT_PROC_ARR"] = OBJECT_PROC_ARR;
  }
  return values;
}

void LevelBase::SAVE_FUN() {
  if (!GAME_SO) return;
  const Json values = save_record();
  for (const auto& key : saved_record_keys(data)) GAME_SO->set(key, values[key]);
  // The game goes on whether or not the commit worked; the store reports a failure.
  GAME_SO->commit();
}

bool LevelBase::LOAD_FUN() {
  if (!GAME_SO) return false;
  Json rec = Json::object();
  for (const auto& key : GAME_SO->keys()) rec[key] = GAME_SO->get(key);
  std::string why = check_record(rec, data, scene_uses());
  if (why.empty()) why = check_finishable(rec, data, rows());
  if (!why.empty()) {
    GAME_SO->move_aside("saved level " + std::to_string(data.level) + " record: " + why);
    return false;
  }
  SameCount = as_int(rec["SameCount"], 0);
  SAME_HIT_ARR = rec["SAME_HIT_ARR"].get<bool>();
  GME_TOPCOUNT = as_int(rec["GME_TOPCOUNT"], 0);
  GME_TOTAL = as_int(rec["GME_TOTAL"], data.total_items);
  GME_FRAME = as_int(rec["GME_FRAME"], 2);
  GME_ID = as_int(rec["GME_ID"], 0);
  GME_BTNARR = rec["GME_BTNARR"];
  GME_ARRAY.clear();
  for (const Json& k : rec["GME_ARRAY"]) GME_ARRAY.push_back(as_int(k, 0));
  COMPLETE_ARR = rec["COMPLETE_ARR"];
  OBJECTTAKE_ARR = rec["OBJECTTAKE_ARR"];
  HIT_ID_ARR = rec["HIT_ID_ARR"];
  ZOOM_COMPLETE_ARR = rec["ZOOM_COMPLETE_ARR"];
  GME_STARTED = rec["GME_STARTED"].get<bool>();
  GME_FINKEY = rec["GME_FINKEY"].get<bool>();
  Score = as_int(rec["Score"], 0);
  TIMECNT = as_int(rec["TIMECNT"], kCountdownStart);
  GameComplete = rec["GameComplete"].get<bool>();
  if (data.saves_tables) {
    GME_LBLARR = rec["GME_LBLARR"];
    GME_IN_WIN_ARR = rec["GME_IN_WIN_ARR"];
    GME_IN_WIN_OBJ_ARR = rec["GME_IN_WIN_OBJ_ARR"];
    OBJECT_PROC_ARR = rec["OBJECT_PROC_ARR"];
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Hint, home menu, connectivity guard

void LevelBase::HINT_HOME_FUN() {
  if (ClipPtr home = art("HOME_BTN")) {
    home->set_hand_cursor(true);
    home->on_tap(guarded([this](const TouchEvent&) { HOME_CLICK_FUN(); }), "HOME_CLICK_FUN");
  }
  if (ClipPtr menu = art("HomeMc")) {
    if (ClipPtr yes = menu->clip("hmeYesBtn")) {
      yes->set_hand_cursor(true);
      yes->on_tap(guarded([this](const TouchEvent&) { HOME_YES_FUN(); }), "HOME_YES_FUN");
    }
    if (ClipPtr no = menu->clip("hmeNoBtn")) {
      no->set_hand_cursor(true);
      no->on_tap(guarded([this](const TouchEvent&) { HOME_NO_FUN(); }), "HOME_NO_FUN");
    }
  }
  if (ClipPtr hint = art("HINT_BTN")) {
    hint->set_hand_cursor(true);
    hint->on_tap(guarded([this](const TouchEvent&) { HINT_CLICK_FUN(); }), "HINT_CLICK_FUN");
  }
  INTERNETCHECKFUN();
  isConnectionOn();
}

void LevelBase::HINT_CLICK_FUN() {
  port.play_sound("Button");
  port.show_hint();
  if (ClipPtr vid = art("watch_vid")) vid->set_visible(false);
}

void LevelBase::HOME_CLICK_FUN() {
  port.play_sound("Button");
  port.set_home_menu(true);
  if (ClipPtr menu = art("HomeMc")) menu->set_visible(true);
}

void LevelBase::HOME_NO_FUN() {
  port.play_sound("Button");
  port.set_home_menu(false);
  if (ClipPtr menu = art("HomeMc")) menu->set_visible(false);
}

void LevelBase::HOME_YES_FUN() {
  port.play_sound("Button");
  SAVE_FUN();
  if (ClipPtr menu = art("HomeMc")) menu->set_visible(false);
  release();
  port.set_home_menu(false);
  port.set_playing(false);
  port.go_home();
}

void LevelBase::INTERNETCHECKFUN() {
  if (ClipPtr pop = art("popUp")) {
    pop->set_visible(false);
    if (ClipPtr ok = pop->clip("okBtn")) {
      ok->set_hand_cursor(true);
      ok->on_tap(guarded([this](const TouchEvent&) { okBtnFun(); }), "okBtnFun");
    }
  }
  if (port.level_services().network && !released_)
    port.level_services().network->on_change(guarded([this] { onNetwork_ChangeHandler(); }));
}

void LevelBase::onNetwork_ChangeHandler() {
  if (!released_) isConnectionOn();
}

void LevelBase::isConnectionOn() {
  NetworkInfo* net = port.level_services().network;
  if (net && net->supported()) {
    for (const auto& i : net->interfaces()) {
      if (i.active) {
        hasWifi = true;
        break;
      }
      hasWifi = false;
    }
  }
  if (hasWifi) {
    if (ClipPtr pop = art("popUp")) pop->set_visible(false);
    if (port.offline_paused()) {
      port.end_offline_pause();
    }
    return;
  }
  if (!GAME_LEVEL || GAME_LEVEL->current_frame() < 2) return;  // the start page waits for play
  port.pause_offline();
  rt.after(kPopUpDelayMs, guarded([this] {
             if (released_ || !port.offline_paused()) return;
             port.stop_sounds();
             if (ClipPtr pop = art("popUp")) pop->set_visible(true);
           }));
}

void LevelBase::okBtnFun() {
  port.play_sound("Button");
  port.quit();
}

}  // namespace tov
