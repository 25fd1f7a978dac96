// Placeholder bodies: the shell's flow is filled in by its own change.
#include "packages/MainClass.h"

#include "packages/LevelBase.h"

namespace tov {

// Sets up what the rest of the shell needs: settings first, then the root clip, which is handed to
// the runtime and stopped so that its timeline does not run on by itself.
MainClass::MainClass(Runtime& r, const Services& s) : rt(r), services(s) {
  // Settings are optional: a null pointer leaves the member as it was default-built.
  if (services.settings) settings = *services.settings;
  root = rt.make_clip("MainTimeline", "root");
  rt.set_root(root);
  root->stop();
}

MainClass::~MainClass() = default;

// An empty object rather than null, so a reader can look up keys in it.
Json MainClass::state() const { return Json::object(); }

// Looks through the three slots in order and returns the first that is filled, or null when no
// level is live. The slot keeps ownership, so the pointer must not be kept past the level's end.
LevelBase* MainClass::live_level() const {
  if (Obj1) return Obj1.get();
  if (Obj2) return Obj2.get();
  return Obj3.get();
}

// Calls into these empty bodies return at once and change nothing, so a caller such as the
// window's close button runs on without a sound.
void MainClass::playSound(const std::string&) {}
void MainClass::stopAllSounds() {}
void MainClass::Main_DisabledFunc() {}
void MainClass::Main_EnabledFunc() {}
void MainClass::Level_next() {}
void MainClass::HINT_CHECK_FUN() {}
void MainClass::preloadInterstitialAd() {}
void MainClass::destroyAd() {}
void MainClass::banner_new() {}
void MainClass::quit() {}
void MainClass::rateBtnFun(const ClipPtr&) {}
void MainClass::GAME_START_FUN() {}
void MainClass::MAIN_LOADER_FUN() {}
void MainClass::PLAY_PAGE_FUN() {}
void MainClass::INSTRUCTION_PAGE_FUN() {}
void MainClass::LEVEL_SELECT_PAGE_FUN() {}
void MainClass::GAME_PROCESS_FUN() {}
void MainClass::SELECT_LEVEL_FUN(const ClipPtr&) {}
void MainClass::Ad_Show_Func() {}
void MainClass::Yes_Tween() {}
void MainClass::No_Tween() {}
void MainClass::GAMELEVEL_START_FUN() {}
void MainClass::LEVEL_1_FUN() {}
void MainClass::LEVEL_2_FUN() {}
void MainClass::LEVEL_3_FUN() {}
void MainClass::handleKeys(KeyEvent&) {}
void MainClass::ExitAdFun() {}
void MainClass::ETween1() {}
void MainClass::ETween2() {}
void MainClass::ETween3() {}
void MainClass::handleActivate() {}
void MainClass::handleDeactivate() {}
void MainClass::onResume() {}
void MainClass::AdMobExample() {}
void MainClass::initialisedHandler() {}
void MainClass::createAdView() {}
void MainClass::createInterstitial() {}
void MainClass::showPendingInterstitial() {}
void MainClass::disposeInterstitial() {}
void MainClass::InterstitialAdFun() {}
void MainClass::createRewardAd() {}
void MainClass::preloadRewardAd() {}
void MainClass::showPendingReward() {}
void MainClass::PlayGoFun() {}
void MainClass::FinalPlayGoFun() {}
void MainClass::GAME_AD_FUN() {}

}  // namespace tov
