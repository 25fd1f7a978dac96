// SPDX-License-Identifier: MIT
// The application shell: screen flow, device keys and the exit dialog, deactivation and
// resume, level selection with the lock of levels 2 and 3, and every advert request.
//
// One-shot delays are never cancelled: each body runs even when the screen changed meanwhile,
// and only the two advert continuations (PlayGoFun, FinalPlayGoFun) test the screen and flags
// when they run. Every delay and listener dies quietly with the shell, never with a crash.
#include "shell/MainClass.h"

#include <algorithm>

#include "engine/LevelBase.h"
#include "engine/hint_step.h"
#include "shell/Announcer.h"
#include "shell/RoomSound.h"
#include "shell/names.h"

namespace tov {

namespace {
// Waits in milliseconds. kContinuationMs is used twice in a row: a shown advert request waits 700
// ms before PlayGoFun and FinalPlayGoFun test the state, and these wait 700 ms more before they
// act, so the loader or the ad break moves on after about 1400 ms.
constexpr double kLoaderStartMs = 1000;
constexpr double kUnlockMs = 1000;
constexpr double kContinuationMs = 700;
constexpr double kExitDialogMs = 500;
// Dialogs are put away by position, not by visibility: y = 0 shows one and this y parks it above
// the stage. The Announcer reads the same convention, so a dialog hidden in another way must still
// pass its tests.
constexpr double kDialogHiddenY = -800;
const char* const kPlatform = "admob";

const char* event_name(AdEventKind k) {
  switch (k) {
    case AdEventKind::Loaded:
      return "loaded";
    case AdEventKind::Error:
      return "error";
    case AdEventKind::Shown:
      return "shown";
    case AdEventKind::FailedToShow:
      return "failed to show";
    case AdEventKind::Dismissed:
      return "dismissed";
  }
  return "event";
}

// Builds one trace line. The code is added just for the two failing kinds, so a banner error with
// code 3 reads "banner error 3" and a load reads "banner loaded".
std::string ad_trace(const char* what, const AdEvent& ev) {
  std::string line = std::string(what) + " " + event_name(ev.kind);
  if (ev.kind == AdEventKind::Error || ev.kind == AdEventKind::FailedToShow)
    line += " " + std::to_string(ev.error_code);
  return line;
}
}  // namespace

MainClass::MainClass(Runtime& r, const Services& s, const Rooms& rooms)
    : rt(r), services(s), rooms_(rooms) {
  // Rooms 1 to 3 have named fields and the lists hold the rest: 5 rooms give more = 2, with room 4
  // at index 0. Without the test, fewer than 3 rooms would wrap the unsigned difference to a huge
  // size.
  const size_t more = rooms_.size() > 3 ? rooms_.size() - 3 : 0;
  more_levels_.resize(more);
  more_level_clips_.resize(more);
  more_unlocked_.resize(more, false);
  if (services.settings) settings = *services.settings;
  // A. Start-up: the main timeline stands still at the stage's origin. Our stage is there at
  // once; scaling (exact fit, top-left) and gesture input are the hosts' part.
  root = rt.make_clip("MainTimeline", "root");
  root->stop();
  root->set_position(0, 0);
  rt.set_root(root);
  if (services.app) {
    services.app->on_activate(guarded([this] { onResume(); }));
    services.app->on_activate(guarded([this] { handleActivate(); }));
    services.app->on_deactivate(guarded([this] { handleDeactivate(); }));
    services.app->on_key(lifetime_.guard([this](KeyEvent& ev) { handleKeys(ev); }));
  }
  // Adverts are set up before GAME_START_FUN, because that call starts the loader, which soon asks
  // for an interstitial. The announcer comes last, so code that can run during start-up has to
  // test announcer_ for null, as playSound does.
  AdMobExample();
  GAME_START_FUN();
  room_sound_ = std::make_unique<RoomSound>(*this);
  announcer_ = std::make_unique<Announcer>(*this);
}

MainClass::~MainClass() {
  // Guarded callbacks are silenced first, so nothing that the teardown below sets off can call
  // back into a half-destroyed shell.
  lifetime_.end();
  room_sound_.reset();
  announcer_.reset();
  // Controllers first: they stop their clocks in the runtime that outlives the shell.
  for (size_t n = 1; n <= rooms_.size(); ++n) level_field(static_cast<int>(n))->reset();
  if (banner_) banner_->destroy();
  if (interstitial_) interstitial_->destroy();
}

// Runs fn once after ms, unless the shell has gone by then. There is no handle to cancel it, so fn
// must itself cope with a screen that has changed.
void MainClass::later(double ms, std::function<void()> fn) { rt.after(ms, guarded(std::move(fn))); }

std::function<void()> MainClass::guarded(std::function<void()> fn) {
  return lifetime_.guard(std::move(fn));
}

// Turns a plain action into a tap handler that ignores the touch event and does nothing once the
// shell is gone.
std::function<void(const TouchEvent&)> MainClass::on_tap_do(std::function<void()> fn) {
  auto g = guarded(std::move(fn));
  return [g](const TouchEvent&) { g(); };
}

// Gives an empty object, not a null, when no level is live.
Json MainClass::state() const {
  LevelBase* live = live_level();
  return live ? live->save_record() : Json::object();
}

std::string MainClass::name_of(const Clip& c) const {
  return player_name(screen() == "a5" ? find_room(rooms_, LEVEL_NUM) : nullptr, c);
}

// Takes the first filled field. That is unambiguous because enter_level empties all the fields
// before it fills one.
LevelBase* MainClass::live_level() const {
  if (Obj1) return Obj1.get();
  if (Obj2) return Obj2.get();
  if (Obj3) return Obj3.get();
  for (const auto& level : more_levels_)
    if (level) return level.get();
  return nullptr;
}

namespace {
// Field n (from 1) of a room: one of the three named fields, then the list of the further rooms'.
template <class T>
T* room_field(int n, size_t rooms, T& first, T& second, T& third, std::vector<T>& more) {
  // Numbers outside 1 to rooms give null, even where a named field exists: with 2 rooms, n = 3 is
  // refused. With 5 rooms, n = 5 gives more[1], which relies on the sizes set in the constructor.
  if (n < 1 || n > static_cast<int>(rooms)) return nullptr;
  T* named[] = {&first, &second, &third};
  return n <= 3 ? named[n - 1] : &more[n - 4];
}
}  // namespace

std::unique_ptr<LevelBase>* MainClass::level_field(int n) {
  return room_field(n, rooms_.size(), Obj1, Obj2, Obj3, more_levels_);
}

ClipPtr* MainClass::level_clip_field(int n) {
  return room_field(n, rooms_.size(), GAME_MC_SUB_LEVEL1, GAME_MC_SUB_LEVEL2, GAME_MC_SUB_LEVEL3,
                    more_level_clips_);
}

// Null means either that there is no such room or that it needs no unlocking; level_open tells the
// two apart by looking the room up first. Room 1 never has a flag. Further rooms are indexed by n
// - 4, so room numbers must run without gaps. The pointer is to an element, so the container must
// hold real bools, which std::vector<bool> does not.
bool* MainClass::unlock_flag(int n) {
  const Room* room = find_room(rooms_, n);
  if (!room || room->unlock == Unlock::Open || n < 2) return nullptr;
  switch (n) {
    case 2:
      return &LevelAdShow2;
    case 3:
      return &LevelAdShow3;
  }
  return &more_unlocked_[n - 4];
}

bool MainClass::level_open(int n) {
  const Room* room = find_room(rooms_, n);
  if (!room) return false;
  bool* flag = unlock_flag(n);
  return !flag || *flag;
}

std::string MainClass::screen() const { return root ? root->current_label() : ""; }

// Null on other screens than "a1", so callers that pause or resume the loader do nothing once it
// has been left. loading_overlay and ad_break do the same for "a5".
ClipPtr MainClass::loader() const {
  return root && screen() == "a1" ? root->clip("mainloadmc") : nullptr;
}

ClipPtr MainClass::loading_overlay() const {
  return root && screen() == "a5" ? root->clip("Loadpan_mc") : nullptr;
}

ClipPtr MainClass::ad_break() const {
  return root && screen() == "a5" ? root->clip("nMc") : nullptr;
}

bool MainClass::serves_admob() const {
  return services.ads && services.ads->is_supported() && services.ads->serves_platform(kPlatform);
}

// Also resets x to 0. A dialog missing from the current screen is skipped.
void MainClass::move_dialog(const char* name, double y) {
  if (ClipPtr d = root ? root->clip(name) : nullptr) d->set_position(0, y);
}

// ---------------------------------------------------------------------------------------------
// Operations the level controllers use

void MainClass::playSound(const std::string& name) {
  if (services.sound && services.sound->has(name)) services.sound->play(name);
  // Every solve is heard by its sound; a screen reader hears it said.
  if (name == "Solved" && announcer_) announcer_->solved();
}

void MainClass::set_announce(std::function<void(const std::string&)> say) {
  announcer_->on_say = std::move(say);
}

void MainClass::announce(const std::string& text) { announcer_->say(text); }

void MainClass::stopAllSounds() {
  if (services.sound) services.sound->stop_all();
  // The room sound is told as well, since its own playback has just been cut from outside. The
  // null test covers calls made before the constructor has built it.
  if (room_sound_) room_sound_->stopped();
}

void MainClass::Main_DisabledFunc() {
  // The lock is on or off and does not nest here: one Main_EnabledFunc ends it however many times
  // it was taken. lock_takes_ rises with each take and is not lowered on release, so it cannot
  // tell whether the lock is held.
  rt.set_input_locked(true);
  ++lock_takes_;
}
void MainClass::Main_EnabledFunc() { rt.set_input_locked(false); }

void MainClass::quit() {
  if (services.app) services.app->quit();
}

void MainClass::rateBtnFun(const ClipPtr& btn) {
  if (!btn) return;
  btn->set_hand_cursor(true);
  btn->on_tap(on_tap_do([this] { playSound("Button"); }), "rateBtnFun");
}

void MainClass::Level_next() {
  if (!root) return;
  // Goes to the level select and does not start the next level; the player still taps its button.
  // LEVEL_NUM stops at the last room: with 3 rooms, 2 becomes 3 and 3 stays 3.
  root->goto_and_stop("a4");
  if (LEVEL_NUM >= 1 && LEVEL_NUM < static_cast<int>(rooms_.size())) {
    LEVEL_NUM += 1;
    // Looked up after the jump, so that the button is sought on the level-select screen.
    SELECT_CLIP = root->clip("L" + std::to_string(LEVEL_NUM));
  }
}

bool MainClass::play_gate_open() const {
  // One closed condition is enough to hold play. GAME_STARTED falls on the level select, and
  // GAME_DEACTIVE is set by handleDeactivate and cleared by onResume.
  return GAME_STARTED && !HINT_PRESSED && !GAME_DEACTIVE && !HOME_PRESSED && !gameInterPause;
}

void MainClass::show_hint() {
  HINT_PRESSED = true;
  HINT_CHECK_FUN();
}

void MainClass::end_offline_pause() {
  gameInterPause = false;
  destroyAd();
  banner_new();
}

void MainClass::level_reset() {
  // Makes ready for another game of the level: an interstitial is loaded for its ad break, and
  // adIsshowed is cleared because ADSCLIP_2 would otherwise skip that break.
  preloadInterstitialAd();
  adIsshowed = false;
}

void MainClass::leave_level(LevelBase& level) {
  // Finds the field by the controller's address, not by LEVEL_NUM, which may already name another
  // level. A controller held by no field is left alone.
  for (size_t n = 1; n <= rooms_.size(); ++n) {
    std::unique_ptr<LevelBase>* field = level_field(static_cast<int>(n));
    if (field->get() != &level) continue;
    // The field is empty at once; the controller lives until the next tick, since the code
    // that let it go is still running on its stack.
    auto held = std::make_shared<std::unique_ptr<LevelBase>>(std::move(*field));
    // No guard is needed, since the callback owns the controller and does not touch the shell. The
    // unique_ptr sits in a shared_ptr because std::function needs a copyable callable.
    rt.after(0, [held] { held->reset(); });
    return;
  }
}

void MainClass::go_home() {
  if (root) root->goto_and_stop("a4");
}

void MainClass::HINT_CHECK_FUN() {
  if (!HINT_PRESSED) return;
  // Cleared before anything can return, so one press opens at most one link and play_gate_open is
  // not held shut when there is no link to open.
  HINT_PRESSED = false;
  // The links are listed from level 1, so level 2 reads index 1. A level without an entry opens
  // nothing.
  if (LEVEL_NUM < 1 || LEVEL_NUM > static_cast<int>(settings.walkthrough_links.size())) return;
  std::string link = settings.walkthrough_links[LEVEL_NUM - 1];
  // The bundled walkthrough opens at the player's step.
  if (const Room* room = find_room(rooms_, LEVEL_NUM); room && room->hint_chain)
    if (const LevelBase* lv = live_level())
      link = hint_link(link, LEVEL_NUM, hint_step(room->hint_chain(), *lv));
  if (services.links && !services.links->open(link)) rt.trace("walkthrough link not opened");
}

// ---------------------------------------------------------------------------------------------
// A, B. Start-up and screens

void MainClass::GAME_START_FUN() {
  if (!root) return;
  // The app stands on "a1", so attaching its handler starts the loader at once.
  root->set_label_handler("a1", guarded([this] { MAIN_LOADER_FUN(); }));
  root->set_label_handler("a2", guarded([this] { PLAY_PAGE_FUN(); }));
  root->set_label_handler("a3", guarded([this] { INSTRUCTION_PAGE_FUN(); }));
  root->set_label_handler("a4", guarded([this] { LEVEL_SELECT_PAGE_FUN(); }));
  root->set_label_handler("a5", guarded([this] { GAME_PROCESS_FUN(); }));
}

void MainClass::handleActivate() {
  if (services.app) services.app->keep_awake(true);
}

void MainClass::MAIN_LOADER_FUN() {
  // The loader has its own "a1" to "a5", separate from the root's labels of the same names. Its
  // path is: wait, lock input and load an advert, mark the loader as started, ask for the advert,
  // then unlock and go to the title.
  root->goto_and_stop("a1");
  ClipPtr l = loader();
  if (!l) return;
  l->set_label_handler("a1", guarded([this] { loader_FUN1(); }));
  l->set_label_handler("a2", guarded([this] { loader_FUN2(); }));
  l->set_label_handler("a3", guarded([this] { loader_FUN3(); }));
  l->set_label_handler("a4", guarded([this] { loader_FUN4(); }));
  l->set_label_handler("a5", guarded([this] { loader_FUN5(); }));
}

void MainClass::PLAY_PAGE_FUN() {
  root->goto_and_stop("a2");
  disposeInterstitial();
  // PlayGoFun can leave the loader from its "a4", before loader_FUN5 has released the input lock.
  // Without this call the title page could then not be tapped.
  Main_EnabledFunc();
  if (ClipPtr play = root->clip("play_btn")) {
    play->set_hand_cursor(true);
    // The handler is stored on the clip, so holding the clip strongly in it would make a cycle
    // that keeps both alive. The other tap and label handlers hold their clips weakly for the same
    // reason.
    std::weak_ptr<Clip> weak = play;
    play->on_tap(on_tap_do([this, weak] {
                   playSound("Button");
                   // The string tag names the handler to take off, so other tap handlers on the
                   // clip stay. Taking it off keeps a second tap from asking for "a3" again.
                   if (ClipPtr p = weak.lock()) p->off(TouchKind::Tap, "play_btn");
                   root->goto_and_stop("a3");
                 }),
                 "play_btn");
  }
  rateBtnFun(root->clip("rateBtn"));
}

void MainClass::INSTRUCTION_PAGE_FUN() {
  root->goto_and_stop("a3");
  if (ClipPtr privacy = root->clip("PrivacyClip")) {
    privacy->set_hand_cursor(true);
    // This handler stays on after a tap, unlike the next button's, so the link can be opened
    // again.
    privacy->on_tap(on_tap_do([this] {
                      playSound("Button");
                      if (services.links && !services.links->open(settings.privacy_link))
                        rt.trace("privacy link not opened");
                    }),
                    "PrivacyClip");
  }
  if (ClipPtr next = root->clip("next_btns")) {
    next->set_hand_cursor(true);
    std::weak_ptr<Clip> weak = next;
    next->on_tap(on_tap_do([this, weak] {
                   playSound("Button");
                   if (ClipPtr n = weak.lock()) {
                     n->off(TouchKind::Tap, "next_btns");
                     n->set_touch_enabled(false);
                   }
                   root->goto_and_stop("a4");
                 }),
                 "next_btns");
  }
  rateBtnFun(root->clip("rateBtn"));
}

// ---------------------------------------------------------------------------------------------
// C. Loader

void MainClass::loader_FUN1() {
  ClipPtr l = loader();
  if (!l) return;
  l->goto_and_stop("a1");
  // onLoaderStart is set when the loader reaches "a3", so a loader that is back on "a1" after that
  // is not started a second time.
  if (onLoaderStart) return;
  std::weak_ptr<Clip> weak = l;
  later(kLoaderStartMs, [weak] {
    if (ClipPtr c = weak.lock()) c->goto_and_play("a2");
  });
}

void MainClass::loader_FUN2() {
  // Input stays locked from here until loader_FUN5 or the title page releases it. Device keys do
  // not pass through this lock's callers: handleKeys still answers them.
  Main_DisabledFunc();
  createInterstitial();
}

// From here on handleKeys opens the exit dialog instead of quitting at once.
void MainClass::loader_FUN3() { onLoaderStart = true; }

void MainClass::loader_FUN4() {
  // BackPressed is tested here because showPendingInterstitial checks just the other two flags. It
  // rises as soon as a key asks to exit, before the dialog itself is up.
  if (!isBackground && !BackPressed && !GAME_DEACTIVE) showPendingInterstitial();
}

void MainClass::loader_FUN5() {
  Main_EnabledFunc();
  // The disposal raises addisposed and OnAdComplete, the two flags by which InterstitialAdFun
  // below decides to load a new advert, so it has to come first.
  disposeInterstitial();
  root->goto_and_stop("a2");
  InterstitialAdFun();
}

// ---------------------------------------------------------------------------------------------
// D. Level select and unlock

void MainClass::LEVEL_SELECT_PAGE_FUN() {
  root->goto_and_stop("a4");
  GAME_STARTED = false;
  // The banner is made here on the first visit alone. Later ones come from createAdView's other
  // callers, such as ETween3 when the exit dialog is refused.
  if (!GAME_ONCE) {
    GAME_ONCE = true;
    banner_new();
  }
  // Loads an interstitial only if the last one was disposed of, and clears the flag so that the
  // next visit does not repeat it.
  if (addisposed) {
    addisposed = false;
    preloadInterstitialAd();
  }
  preloadRewardAd();
  for (const Room& room : rooms_) {
    const int n = room.number;
    ClipPtr btn = root->clip("L" + std::to_string(n));
    if (!btn) continue;
    btn->set_touch_enabled(true);
    btn->set_hand_cursor(true);
    // SELECT_LEVEL_FUN reads the level back from this number, so it must be set before the button
    // can be tapped.
    btn->attrs.num = n;
    // Frame 1 is the open card and frame 2 the locked one; Yes_Tween moves a card to frame 1 when
    // it unlocks it.
    btn->goto_and_stop(level_open(n) ? 1 : 2);
    std::weak_ptr<Clip> weak = btn;
    btn->on_tap(on_tap_do([this, weak] {
                  if (ClipPtr b = weak.lock()) SELECT_LEVEL_FUN(b);
                }),
                "SELECT_LEVEL_FUN");
  }
}

void MainClass::SELECT_LEVEL_FUN(const ClipPtr& btn) {
  if (!btn) return;
  playSound("Button");  // a room's button is heard like every other
  SELECT_CLIP = btn;
  // Set for a locked level too, because Yes_Tween takes the level to unlock from it. A number
  // without a room then does nothing: it is not open and has no flag.
  LEVEL_NUM = static_cast<int>(btn->attrs.num);
  if (level_open(LEVEL_NUM))
    root->goto_and_stop("a5");
  else if (unlock_flag(LEVEL_NUM))
    Ad_Show_Func();
}

void MainClass::Ad_Show_Func() {
  ClipPtr prompt = root->clip("level_ad");
  if (!prompt) return;
  prompt->set_position(0, 0);
  // The prompt has to be tappable, so any input lock is released. Its handlers are attached at
  // each showing, since Yes_Tween and No_Tween each take off their own.
  Main_EnabledFunc();
  for (const char* name : {"levelYes", "levelNo"})
    if (ClipPtr b = prompt->clip(name)) b->set_hand_cursor(true);
  if (ClipPtr yes = prompt->clip("levelYes"))
    yes->on_tap(on_tap_do([this] { Yes_Tween(); }), "Yes_Tween");
  if (ClipPtr no = prompt->clip("levelNo"))
    no->on_tap(on_tap_do([this] { No_Tween(); }), "No_Tween");
  preloadRewardAd();
}

void MainClass::Yes_Tween() {
  // Ignores a tap that comes after the level select was left or while a rewarded video is showing.
  if (screen() != "a4" || LevelAdShow) return;
  // Number and card name are fixed now, because LEVEL_NUM may name another level by the time the
  // delayed unlock runs.
  const int n = LEVEL_NUM;
  const Room* room = find_room(rooms_, n);
  bool* flag = unlock_flag(n);
  const std::string card = "L" + std::to_string(n);
  if (room && flag && !*flag && room->unlock == Unlock::AfterVideo) {
    showPendingReward();
    Main_DisabledFunc();
    // The unlock follows the 1000 ms delay and not an advert event, so it comes even when
    // showPendingReward had nothing loaded. Input is locked meanwhile. The flag is looked up
    // afresh when the delay ends.
    later(kUnlockMs, [this, n, card] {
      if (bool* f = unlock_flag(n)) *f = true;
      if (ClipPtr c = root->clip(card)) c->goto_and_stop(1);
      Main_EnabledFunc();
    });
  } else if (room && flag && !*flag && room->unlock == Unlock::AtOnce) {
    *flag = true;
    if (ClipPtr c = root->clip(card)) c->goto_and_stop(1);
    showPendingReward();
  }
  move_dialog("level_ad", kDialogHiddenY);
  if (ClipPtr prompt = root->clip("level_ad"))
    if (ClipPtr yes = prompt->clip("levelYes")) yes->off(TouchKind::Tap, "Yes_Tween");
}

void MainClass::No_Tween() {
  move_dialog("level_ad", kDialogHiddenY);
  if (ClipPtr prompt = root->clip("level_ad"))
    if (ClipPtr no = prompt->clip("levelNo")) no->off(TouchKind::Tap, "No_Tween");
}

// ---------------------------------------------------------------------------------------------
// E. Game screen

void MainClass::GAME_PROCESS_FUN() {
  root->goto_and_stop("a5");
  if (ClipPtr pan = loading_overlay()) {
    std::weak_ptr<Clip> weak = pan;
    // The overlay is set to rest before its handlers go on, and played only after all of them are
    // attached, so no label passes unheard. "a2" locks input, "a3" releases it and "a4" sends the
    // overlay back to rest on "a1".
    pan->goto_and_stop("a1");
    pan->set_label_handler("a1", guarded([weak] {
                             if (ClipPtr p = weak.lock()) p->goto_and_stop("a1");
                           }));
    pan->set_label_handler("a2", guarded([this] { Main_DisabledFunc(); }));
    pan->set_label_handler("a3", guarded([this] { Main_EnabledFunc(); }));
    pan->set_label_handler("a4", guarded([weak] {
                             if (ClipPtr p = weak.lock()) {
                               p->goto_and_stop("a4");
                               p->goto_and_stop("a1");
                             }
                           }));
    pan->goto_and_play("a2");
  }
  GAMELEVEL_START_FUN();
  GAME_AD_FUN();
}

void MainClass::GAMELEVEL_START_FUN() {
  GAME_MC_SUB = root->clip("StartGameMc");
  if (!GAME_MC_SUB) return;
  // The holder has one frame per room. With 3 rooms, LEVEL_NUM 0 gives frame 1 and 7 gives frame
  // 3. The inner max keeps the upper bound at 1 with no rooms, as std::clamp needs a low bound not
  // above the high one.
  GAME_MC_SUB->goto_and_stop(std::clamp(LEVEL_NUM, 1, std::max(1, static_cast<int>(rooms_.size()))));
  // The handler of the label the holder stands on runs as it is attached: LEVEL_1_FUN,
  // LEVEL_2_FUN, LEVEL_3_FUN, then the same for every further room.
  for (const Room& room : rooms_) {
    const int n = room.number;
    GAME_MC_SUB->set_label_handler("a" + std::to_string(n), guarded([this, n] { enter_level(n); }));
  }
}

void MainClass::LEVEL_1_FUN() { enter_level(1); }
void MainClass::LEVEL_2_FUN() { enter_level(2); }
void MainClass::LEVEL_3_FUN() { enter_level(3); }

void MainClass::enter_level(int n) {
  const std::string label = "a" + std::to_string(n);
  GAME_MC_SUB->goto_and_stop(label);
  // An n without a room stops here, before the running controller is dropped.
  ClipPtr* level_clip = level_clip_field(n);
  if (!level_clip) return;
  *level_clip = GAME_MC_SUB->clip("MainGameMc" + std::to_string(n));
  // At most one controller is live: a new one replaces whatever was left, the old one of this
  // level included.
  for (size_t other = 1; other <= rooms_.size(); ++other)
    level_field(static_cast<int>(other))->reset();
  *level_field(n) = make_level(rooms_, n, *this, *level_clip);
}

// ---------------------------------------------------------------------------------------------
// G. Device keys and the exit dialog

void MainClass::handleKeys(KeyEvent& ev) {
  // Once the loader has started, any key, not just back, asks for the exit dialog. The banner goes
  // with it, and ETween3 brings it back on "a4" and "a5".
  if (onLoaderStart) {
    ev.prevent_default();
    destroyAd();
    ExitAdFun();
    return;
  }
  // Before the loader's "a3" only back acts, and it quits; menu and search are left alone.
  if (ev.key == Key::Back) {
    ev.prevent_default();  // we quit ourselves; the host need not do it again
    quit();
  }
}

void MainClass::ExitAdFun() {
  BackPressed = true;
  // In play the dialog comes by way of an interstitial. An accepted request waits 700 ms, then
  // PlayGoFun sees ExitAdShow and waits 500 ms more, so ETween1 opens the dialog after about 1200
  // ms. Elsewhere it opens at once.
  if (screen() == "a5" && !LevelCompletbg && !FinalAdShow) {
    ExitAdShow = true;
    // A request refused because the dialog already shows or the app is away must not leave
    // the ask standing: the next request's continuation (the ad break's) would open the
    // dialog over the level-complete page.
    const bool refused = isBackground || GAME_DEACTIVE;
    showPendingInterstitial();
    if (refused) ExitAdShow = false;
  } else {
    disposeInterstitial();
    ETween1();
  }
}

void MainClass::ETween1() {
  // isBackground also stands for an open exit dialog. While it is set, showPendingInterstitial
  // refuses, so no advert comes up over the dialog.
  isBackground = true;
  const std::string at = screen();
  if (ClipPtr l = loader(); l && l->current_label() == "a4") {
    // Remembers that the loader was stopped here, so that ETween3 plays it on only in that case.
    LoadOnce = true;
    l->stop();
  }
  if (ClipPtr pan = loading_overlay(); pan && pan->current_frame() > 1) pan->stop();
  if (ClipPtr ads = ad_break(); ads && ads->current_label() == "a2")
    if (ClipPtr ins = ads->clip("ins")) ins->stop();
  if (LevelCompletbg) disposeInterstitial();
  if (at == "a5") {
    // Saved while the level is still live, before the player can confirm the exit.
    if (LevelBase* live = live_level()) live->SAVE_FUN();
    stopAllSounds();
  }
  stopAllSounds();
  move_dialog("ext_level", 0);
  // The loader, the overlay or the ad break may hold the input lock at this moment, and the
  // dialog's buttons could not be tapped under it.
  Main_EnabledFunc();
  if (ClipPtr dlg = root->clip("ext_level")) {
    for (const char* name : {"exYes", "exNo"})
      if (ClipPtr b = dlg->clip(name)) b->set_hand_cursor(true);
    if (ClipPtr yes = dlg->clip("exYes")) yes->on_tap(on_tap_do([this] { ETween2(); }), "ETween2");
    if (ClipPtr no = dlg->clip("exNo"))
      no->on_tap(on_tap_do([this] {
                   playSound("Button");  // heard like every other button
                   ETween3();
                 }),
                 "ETween3");
  }
  disposeInterstitial();
}

void MainClass::ETween2() {
  isBackground = false;
  // Puts handleKeys back to its start-up behaviour, where back quits without a dialog.
  onLoaderStart = false;
  BackPressed = false;
  ClipPtr dlg = root->clip("ext_level");
  if (dlg)
    if (ClipPtr yes = dlg->clip("exYes")) yes->off(TouchKind::Tap, "ETween2");
  move_dialog("ext_level", kDialogHiddenY);
  if (screen() == "a5") {
    // Progress is written before quit is called, since nothing after that call can be counted on
    // to run.
    for (size_t n = 1; n <= rooms_.size(); ++n)
      if (LevelBase* level = level_field(static_cast<int>(n))->get()) level->SAVE_FUN();
  }
  quit();
}

void MainClass::ETween3() {
  isBackground = false;
  BackPressed = false;
  const std::string at = screen();
  // Undoes ETween1 piece by piece: the overlay, the loader and the ad break go on from the frame
  // they stopped at.
  if (ClipPtr pan = loading_overlay(); pan && pan->current_frame() > 1) pan->play();
  if (at == "a4" || at == "a5") banner_new();
  if (ClipPtr l = loader(); l && LoadOnce) {
    LoadOnce = false;
    l->play();
  }
  ClipPtr ads = ad_break();
  bool break_running = ads && ads->current_label() == "a2";
  // ETween1 disposed of the interstitial, so the level gets a new one. It is left out while the ad
  // break runs or once the level is complete.
  if (at == "a5" && !break_running && addisposed && !LevelCompletbg) {
    addisposed = false;
    preloadInterstitialAd();
  }
  if (break_running)
    if (ClipPtr ins = ads->clip("ins")) ins->play();
  if (ClipPtr dlg = root->clip("ext_level"))
    if (ClipPtr no = dlg->clip("exNo")) no->off(TouchKind::Tap, "ETween3");
  move_dialog("ext_level", kDialogHiddenY);
}

// ---------------------------------------------------------------------------------------------
// H. Deactivation and resume

void MainClass::handleDeactivate() {
  GAME_DEACTIVE = true;
  // Also raises addisposed, by which onResume knows to load a new interstitial for the level.
  disposeInterstitial();
  if (ClipPtr ads = ad_break(); ads && ads->current_label() == "a2")
    if (ClipPtr ins = ads->clip("ins")) ins->stop();
  if (ClipPtr pan = loading_overlay(); pan && pan->current_label() == "a3" &&
                                       pan->current_frame() >= 2 && pan->current_frame() <= 75)
    pan->stop();
  if (ClipPtr l = loader(); l && l->current_label() == "a4") {
    // Marks the loader as stopped by the deactivation. It is a separate flag from LoadOnce, so
    // onResume and ETween3 each restart only what their own counterpart stopped.
    OnLoaderComplete = true;
    l->stop();
  }
  if (screen() == "a5") {
    // A suspended app may be ended without another call, so the level is saved now and not at
    // quit.
    if (LevelBase* live = live_level()) live->SAVE_FUN();
    stopAllSounds();
  }
}

void MainClass::onResume() {
  GAME_DEACTIVE = false;
  isBackground = false;
  BackPressed = false;
  ClipPtr ads = ad_break();
  bool break_running = ads && ads->current_label() == "a2";
  // With adIsshowed set, FinalPlayGoFun has already finished this break, and its inner clip must
  // not play on.
  if (break_running && !adIsshowed)
    if (ClipPtr ins = ads->clip("ins")) ins->play();
  if (screen() == "a5" && !break_running && addisposed && !LevelCompletbg) {
    addisposed = false;
    preloadInterstitialAd();
  }
  if (ClipPtr l = loader(); l && OnLoaderComplete) {
    OnLoaderComplete = false;
    l->play();
  }
  if (ClipPtr pan = loading_overlay(); pan && pan->current_frame() > 1) pan->play();
}

// ---------------------------------------------------------------------------------------------
// Adverts

void MainClass::AdMobExample() {
  if (!serves_admob()) return;
  services.ads->set_up(kPlatform);
  // The listener goes on before initialise is called, so an immediate answer is not missed.
  services.ads->on_initialised(guarded([this] { initialisedHandler(); }));
  services.ads->initialise();
}

void MainClass::initialisedHandler() {
  preloadInterstitialAd();
  preloadRewardAd();
}

void MainClass::banner_new() { createAdView(); }

void MainClass::createAdView() {
  if (!services.ads || !services.ads->is_supported()) return;
  // Two banner views at once would stack; the one we forget would never go away.
  destroyAd();
  banner_ = services.ads->create_banner();
  if (!banner_) {
    rt.trace("FAILED TO CREATE ADVIEW");
    return;
  }
  banner_->set_unit_id(settings.banner_unit_id);
  banner_->set_adaptive_size();
  banner_->place_bottom_centre();
  for (AdEventKind k : {AdEventKind::Loaded, AdEventKind::Error})
    banner_->on(k, lifetime_.guard([this](const AdEvent& ev) { rt.trace(ad_trace("banner", ev)); }));
  // Unit, size and place are set before the load. The banner is shown without waiting for its
  // Loaded event; the two listeners only trace.
  banner_->load();
  banner_->show();
}

void MainClass::destroyAd() {
  if (!banner_) return;
  banner_->destroy();
  banner_.reset();
}

void MainClass::preloadInterstitialAd() { createInterstitial(); }

void MainClass::createInterstitial() {
  if (!services.ads || !services.ads->is_supported() || !services.ads->interstitials_supported())
    return;
  // Listeners are attached just when the advert object is made. A later call reuses the object and
  // loads again, so they do not pile up. They only trace: the screen flow runs on delays, not on
  // these events.
  if (!interstitial_) {
    interstitial_ = services.ads->create_interstitial();
    if (!interstitial_) return;
    interstitial_->set_unit_id(settings.interstitial_unit_id);
    for (AdEventKind k : {AdEventKind::Loaded, AdEventKind::Error, AdEventKind::Shown,
                          AdEventKind::FailedToShow, AdEventKind::Dismissed})
      interstitial_->on(k, lifetime_.guard([this](const AdEvent& ev) {
                          rt.trace(ad_trace("interstitial", ev));
                        }));
  }
  interstitial_->load();
}

void MainClass::showPendingInterstitial() {
  if (!serves_admob() || isBackground || GAME_DEACTIVE) return;
  // With no advert loaded, the continuation is still scheduled, so the loader, the ad break and
  // the exit dialog are not stuck waiting for one. A request refused above schedules nothing.
  if (interstitial_ && interstitial_->is_loaded()) interstitial_->show();
  OnAdComplete = true;
  // The delay counts from the request, not from the advert's closing. Both continuations are
  // called, and each acts only when the screen and flags are its own.
  later(kContinuationMs, [this] {
    PlayGoFun();
    FinalPlayGoFun();
  });
}

void MainClass::disposeInterstitial() {
  // The flags rise even when there was no advert to destroy. They mean that a new one is wanted,
  // and the next InterstitialAdFun or level select acts on them.
  addisposed = true;
  OnAdComplete = true;
  if (!interstitial_) return;
  interstitial_->destroy();
  interstitial_.reset();
}

void MainClass::InterstitialAdFun() {
  Main_EnabledFunc();
  if (OnAdComplete) {
    OnAdComplete = false;
    preloadInterstitialAd();
  }
  if (addisposed) {
    addisposed = false;
    preloadInterstitialAd();
  }
}

void MainClass::preloadRewardAd() {
  // Preloading asks for the platform check too, which createRewardAd does not make itself.
  if (serves_admob()) createRewardAd();
}

void MainClass::createRewardAd() {
  if (!services.ads || !services.ads->is_supported() || !services.ads->rewarded_supported()) return;
  if (!rewarded_) {
    rewarded_ = services.ads->create_rewarded();
    if (!rewarded_) return;
    for (AdEventKind k : {AdEventKind::Loaded, AdEventKind::Error})
      rewarded_->on(k, lifetime_.guard([this](const AdEvent& ev) {
                      rt.trace(ad_trace("rewarded video", ev));
                    }));
    // LevelAdShow is true from Shown to Dismissed, and Yes_Tween ignores taps for that time.
    rewarded_->on(AdEventKind::Shown, lifetime_.guard([this](const AdEvent&) { LevelAdShow = true; }));
    rewarded_->on(AdEventKind::Dismissed,
                  lifetime_.guard([this](const AdEvent&) { LevelAdShow = false; }));
    rewarded_->set_unit_id(settings.rewarded_unit_id);
  }
  rewarded_->load();
}

void MainClass::showPendingReward() {
  if (!rewarded_) return;
  if (rewarded_->is_loaded())
    rewarded_->show();
  else
    rt.trace("Not loaded");
}

void MainClass::PlayGoFun() {
  const std::string at = screen();
  ClipPtr l = loader();
  if (at == "a1" && onLoaderStart && l && l->current_label() == "a4") {
    later(kContinuationMs, [this] {
      OnAdComplete = false;
      OnLoaderComplete = false;
      root->goto_and_stop("a2");
    });
  } else if (at == "a5" && ExitAdShow) {
    // Cleared before the delay, so a second continuation within these 500 ms does not open the
    // dialog again.
    ExitAdShow = false;
    OnAdComplete = false;
    later(kExitDialogMs, [this] { ETween1(); });
  }
}

void MainClass::FinalPlayGoFun() {
  if (screen() != "a5" || !FinalAdShow) return;
  later(kContinuationMs, [this] {
    if (break_handed_over_) {
      // The inner clip's "a4" already showed the complete page, and the player may have started
      // a new game since; finishing the level again would throw that game back to the page.
      OnAdComplete = false;
      OnLoaderComplete = false;
      FinalAdShow = false;
      return;
    }
    // Marks the break as done: ADSCLIP_2 and onResume leave the inner clip alone until level_reset
    // clears this.
    adIsshowed = true;
    if (ADSCLIP) {
      ADSCLIP->set_visible(false);
      ADSCLIP->goto_and_stop("a1");
    }
    OnAdComplete = false;
    OnLoaderComplete = false;
    FinalAdShow = false;
    finish_level();
  });
}

void MainClass::finish_level() {
  // Set first, even when no level is live, so that a FinalPlayGoFun delay still pending sees the
  // break as handed over and only clears its flags. ADS_SUBCLIP_2 lowers it for the next break.
  break_handed_over_ = true;
  auto* field = level_field(LEVEL_NUM);
  LevelBase* level = field ? field->get() : nullptr;
  if (!level) return;
  level->REMOVE_LIST();
  level->FINAL_PAGE_FUN();
}

// ---------------------------------------------------------------------------------------------
// The ad break

void MainClass::GAME_AD_FUN() {
  ADSCLIP = ad_break();
  if (!ADSCLIP) return;
  // The break is put to rest on "a1" before its handlers are attached, so entering a level does
  // not set off "a2", which starts the break.
  ADSCLIP->goto_and_stop("a1");
  ADSCLIP->set_label_handler("a1", guarded([this] { ADSCLIP_1(); }));
  ADSCLIP->set_label_handler("a2", guarded([this] { ADSCLIP_2(); }));
}

void MainClass::ADSCLIP_1() {
  if (ADSCLIP) ADSCLIP->goto_and_stop("a1");
}

void MainClass::ADSCLIP_2() {
  if (!ADSCLIP) return;
  ADSCLIP->goto_and_stop("a2");
  if (adIsshowed) return;
  // The inner clip is fetched here, on "a2", and its handlers attached at each break. They carry
  // it on: "a2" locks input and plays, "a3" asks for the advert, "a4" finishes the level.
  ADS_SUBCLIP = ADSCLIP->clip("ins");
  if (!ADS_SUBCLIP) return;
  ADS_SUBCLIP->set_label_handler("a1", guarded([this] { ADS_SUBCLIP_1(); }));
  ADS_SUBCLIP->set_label_handler("a2", guarded([this] { ADS_SUBCLIP_2(); }));
  ADS_SUBCLIP->set_label_handler("a3", guarded([this] { ADS_SUBCLIP_3(); }));
  ADS_SUBCLIP->set_label_handler("a4", guarded([this] { ADS_SUBCLIP_4(); }));
}

void MainClass::ADS_SUBCLIP_1() {
  if (ADS_SUBCLIP) ADS_SUBCLIP->goto_and_stop("a1");
}

void MainClass::ADS_SUBCLIP_2() {
  Main_DisabledFunc();
  // FinalAdShow lets FinalPlayGoFun act on this break, and it also makes ExitAdFun open the dialog
  // directly instead of asking for a second advert.
  FinalAdShow = true;
  break_handed_over_ = false;
  if (ADS_SUBCLIP) ADS_SUBCLIP->goto_and_play("a2");
}

void MainClass::ADS_SUBCLIP_3() {
  if (!isBackground && !BackPressed && !GAME_DEACTIVE) showPendingInterstitial();
}

void MainClass::ADS_SUBCLIP_4() {
  Main_EnabledFunc();
  if (ADS_SUBCLIP) ADS_SUBCLIP->goto_and_stop("a4");
  if (ADSCLIP) ADSCLIP->goto_and_stop("a1");
  // Two paths can end the break: this label and FinalPlayGoFun's delay. When this one comes first,
  // finish_level sets break_handed_over_ and the delay then leaves the level alone.
  finish_level();
  // Comes after the level is finished and loads the next interstitial if the last was used or
  // disposed of.
  InterstitialAdFun();
}

}  // namespace tov
