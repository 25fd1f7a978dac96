// SPDX-License-Identifier: MIT
// The application shell: the main timeline with its five screens ("a1" loader, "a2" play page,
// "a3" instructions, "a4" level select, "a5" game screen), device keys, the exit dialog,
// deactivation and resume, level selection and the lock of levels 2 and 3, named sounds and
// every advert, over the rooms of the registry. Level controllers reach it only through its
// LevelPort (engine/LevelPort.h); nothing else in the game is global.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/LevelPort.h"
#include "rooms/room.h"
#include "shell/game.h"
#include "runtime/lifetime.h"
#include "runtime/runtime.h"
#include "runtime/services/services.h"
#include "runtime/settings.h"

namespace tov {

class LevelBase;
class RoomSound;
class Announcer;

class MainClass : public Game, public LevelPort {
 public:
  // The game's rooms unless a test brings its own list (the game's and one more, say).
  MainClass(Runtime& rt, const Services& services, const Rooms& rooms = game_rooms());
  ~MainClass() override;

  Json state() const override;
  std::string name_of(const Clip& c) const override;
  void set_announce(std::function<void(const std::string&)> say) override;
  void announce(const std::string& text) override;

  Runtime& rt;
  Services services;
  const Rooms& rooms() const { return rooms_; }
  Settings settings;
  ClipPtr root;  // the main timeline

  // --- state -------------------------------------------------------------------------------
  int LEVEL_NUM = 0;
  ClipPtr SELECT_CLIP;
  std::unique_ptr<LevelBase> Obj1, Obj2, Obj3;
  ClipPtr GAME_MC_SUB, GAME_MC_SUB_LEVEL1, GAME_MC_SUB_LEVEL2, GAME_MC_SUB_LEVEL3;
  ClipPtr ADSCLIP, ADS_SUBCLIP;

  // --- flags (all false at start) ------------------------------------------------------------
  bool onLoaderStart = false, isBackground = false, BackPressed = false, GAME_DEACTIVE = false,
       OnLoaderComplete = false, LoadOnce = false, GAME_ONCE = false, LevelAdShow2 = false,
       LevelAdShow3 = false, LevelAdShow = false, GAME_STARTED = false, HOME_PRESSED = false,
       HINT_PRESSED = false, gameInterPause = false, LevelCompletbg = false, FinalAdShow = false,
       ExitAdShow = false, adIsshowed = false, OnAdComplete = false, addisposed = false;

  // --- operations the level controllers use -------------------------------------------------
  void playSound(const std::string& name);
  void stopAllSounds();
  void Main_DisabledFunc();
  void Main_EnabledFunc();
  // How many times the input lock has been switched on, by the shell or a level: a holder that
  // switched it on remembers the count, and lets go only if nobody has switched it on since.
  uint64_t input_lock_takes() const override { return lock_takes_; }
  void Level_next();
  void HINT_CHECK_FUN();
  void preloadInterstitialAd();
  void destroyAd();
  void banner_new();
  void quit() override;
  void rateBtnFun(const ClipPtr& btn);  // makes a rate button play "Button" on tap
  // The live level controller: the first non-null of Obj1, Obj2, Obj3.
  LevelBase* live_level() const;
  // The controller field of level n: Obj1, Obj2, Obj3, then one per further room; null for a
  // number no room has.
  std::unique_ptr<LevelBase>* level_field(int n);
  // The level clip field of level n (GAME_MC_SUB_LEVEL1..3, then one per further room).
  ClipPtr* level_clip_field(int n);
  // Whether level n is open on the level select: always, or once its unlock flag is set
  // (LevelAdShow2, LevelAdShow3, then one per further room).
  bool level_open(int n);

  // --- the port a level reaches the shell through (engine/LevelPort.h) ----------------------
  Runtime& level_runtime() override { return rt; }
  const Services& level_services() const override { return services; }
  void play_sound(const std::string& name) override { playSound(name); }
  void stop_sounds() override { stopAllSounds(); }
  void lock_input() override { Main_DisabledFunc(); }
  void rate_button(const ClipPtr& button) override { rateBtnFun(button); }
  bool play_gate_open() const override;
  void set_playing(bool playing) override { GAME_STARTED = playing; }
  bool home_menu_open() const override { return HOME_PRESSED; }
  void set_home_menu(bool open) override { HOME_PRESSED = open; }
  void show_hint() override;
  bool offline_paused() const override { return gameInterPause; }
  void pause_offline() override { gameInterPause = true; }
  void end_offline_pause() override;
  void set_exit_door_open(bool open) override { LevelCompletbg = open; }
  ClipPtr ad_break_clip() const override { return ADSCLIP ? ADSCLIP : ad_break(); }
  ClipPtr ad_break_inner() const override { return ADS_SUBCLIP; }
  void level_reset() override;
  void complete_page_shown() override { adIsshowed = true; }
  void leave_level(LevelBase& level) override;
  void go_home() override;
  void next_level() override { Level_next(); }

  // --- screens and keys (Part of the shell's own flow) -----------------------------------------
  void GAME_START_FUN();
  void MAIN_LOADER_FUN();
  void PLAY_PAGE_FUN();
  void INSTRUCTION_PAGE_FUN();
  void LEVEL_SELECT_PAGE_FUN();
  void GAME_PROCESS_FUN();
  void SELECT_LEVEL_FUN(const ClipPtr& btn);
  void Ad_Show_Func();
  void Yes_Tween();
  void No_Tween();
  void GAMELEVEL_START_FUN();
  void LEVEL_1_FUN();
  void LEVEL_2_FUN();
  void LEVEL_3_FUN();
  void handleKeys(KeyEvent& ev);
  void ExitAdFun();
  void ETween1();
  void ETween2();
  void ETween3();
  void handleActivate();
  void handleDeactivate();
  void onResume();

  // --- adverts -------------------------------------------------------------------------------
  void AdMobExample();
  void initialisedHandler();
  void createAdView();
  void createInterstitial();
  void showPendingInterstitial();
  void disposeInterstitial();
  void InterstitialAdFun();
  void createRewardAd();
  void preloadRewardAd();
  void showPendingReward();
  void PlayGoFun();
  void FinalPlayGoFun();
  void GAME_AD_FUN();

  // --- label handlers of the loader, the loading overlay and the ad break ------------------------
  void loader_FUN1();
  void loader_FUN2();
  void loader_FUN3();
  void loader_FUN4();
  void loader_FUN5();
  void ADSCLIP_1();
  void ADSCLIP_2();
  void ADS_SUBCLIP_1();
  void ADS_SUBCLIP_2();
  void ADS_SUBCLIP_3();
  void ADS_SUBCLIP_4();

  // The main timeline's current label ("a1".."a5").
  std::string screen() const;
  // The screen clips, found on the main timeline when their screen shows (else null).
  ClipPtr loader() const;           // mainloadmc on "a1"
  ClipPtr loading_overlay() const;  // Loadpan_mc on "a5"
  ClipPtr ad_break() const;         // nMc on "a5"
  // Whether the advert extension is there and serves AdMob.
  bool serves_admob() const;

 private:
  void enter_level(int n);  // LEVEL_<n>_FUN: level n's controller on its level clip
  bool* unlock_flag(int n);  // null for a room that is always open

  Rooms rooms_;
  // The fields of rooms after the third (the first three have their own names above).
  std::vector<std::unique_ptr<LevelBase>> more_levels_;
  std::vector<ClipPtr> more_level_clips_;
  std::deque<bool> more_unlocked_;
  uint64_t lock_takes_ = 0;
  // One-shot delay and handler wrappers that do nothing once the shell is gone: timers and
  // listeners may outlive it in the runtime and the services.
  void later(double ms, std::function<void()> fn);
  std::function<void()> guarded(std::function<void()> fn);
  std::function<void(const TouchEvent&)> on_tap_do(std::function<void()> fn);
  // REMOVE_LIST then FINAL_PAGE_FUN of the controller of LEVEL_NUM, when it is there.
  void finish_level();
  void move_dialog(const char* name, double y);

  // The running ad break has shown its level's complete page (through either of its ends).
  bool break_handed_over_ = true;
  Lifetime lifetime_;
  std::unique_ptr<RoomSound> room_sound_;  // the room's tone and the speaker switch
  std::unique_ptr<Announcer> announcer_;   // what a screen reader hears
  std::shared_ptr<BannerAd> banner_;
  std::shared_ptr<InterstitialAd> interstitial_;
  std::shared_ptr<RewardedAd> rewarded_;
};

}  // namespace tov
