// SPDX-License-Identifier: MIT
// The application shell: the main timeline with its five screens ("a1" loader, "a2" play page,
// "a3" instructions, "a4" level select, "a5" game screen), device keys, the exit dialog,
// deactivation and resume, level selection and the lock of levels 2 and 3, named sounds and
// every advert. Level controllers reach it through their level clip and use the public members
// below; nothing else in the game is global.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "shell/game.h"
#include "runtime/runtime.h"
#include "runtime/services/services.h"
#include "runtime/settings.h"

namespace tov {

class LevelBase;
class RoomSound;

class MainClass : public Game {
 public:
  MainClass(Runtime& rt, const Services& services);
  ~MainClass() override;

  Json state() const override;

  Runtime& rt;
  Services services;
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
  uint64_t input_lock_takes() const { return lock_takes_; }
  void Level_next();
  void HINT_CHECK_FUN();
  void preloadInterstitialAd();
  void destroyAd();
  void banner_new();
  void quit();
  void rateBtnFun(const ClipPtr& btn);  // makes a rate button play "Button" on tap
  // The live level controller: the first non-null of Obj1, Obj2, Obj3.
  LevelBase* live_level() const;
  // Obj1, Obj2 or Obj3 for level n (1..3); null for any other n.
  std::unique_ptr<LevelBase>* level_field(int n);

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
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::unique_ptr<RoomSound> room_sound_;  // the room's tone and the speaker switch
  std::shared_ptr<BannerAd> banner_;
  std::shared_ptr<InterstitialAd> interstitial_;
  std::shared_ptr<RewardedAd> rewarded_;
};

}  // namespace tov
