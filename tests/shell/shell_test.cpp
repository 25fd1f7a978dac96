// SPDX-License-Identifier: MIT
// The shell driven directly on the virtual clock: the real art, file stores in a temporary
// folder, recording services, and house adverts or none. Covers the screen flow's and the
// adverts' edge cases: keys before and after the loader's "a3", the exit dialog's timing and its
// buttons, the banner's life, the unlock of levels 2 and 3, deactivation on the loader and in
// the ad break, and a finished level reaching its level-complete page with or without adverts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <set>

#include "shell/art.h"
#include "hosts/common/file_store.h"
#include "hosts/common/headless_services.h"
#include "hosts/common/house_ads.h"
#include "engine/LevelBase.h"
#include "shell/MainClass.h"
#include "runtime/runtime.h"
#include "runtime/settings.h"
#include "tests/support/tap_size.h"

namespace tov {
namespace {

// Plays the shell through ShellHost and compares screen labels, dialog positions, flags, stored
// records and overlay nodes with what each moment should show. Tests climb the screens with
// to_play_page, to_level_select and enter_level, each of which starts from the state the one
// before leaves. The screens are the root's labels "a1" to "a5", and a dialog shows at y 0 and is
// parked at -800. Waits are chosen just short of or past a delay, so changing a delay in the shell
// means changing them here. The art tests at the end check the names, labels and lengths that the
// others rest on.
enum class Ads { House, None };

// The Services handed to the shell hold plain pointers to members of this struct, so the host must
// stay at one address and outlive the shell. The library, the services and the traces live through
// restart(), while the stores, runtime, extension and shell are built anew there.
struct ShellHost {
  Library lib;
  RecordingSound sound;
  ScriptedNetwork net{true};
  RecordingLinks links;
  HeadlessApp app;
  Settings settings;
  std::filesystem::path dir;
  // Lines pile up across restart(), so has_trace also finds those of an earlier run.
  std::vector<std::string> traces;
  std::unique_ptr<FileStoreProvider> stores;
  std::unique_ptr<Runtime> rt;
  std::unique_ptr<AdExtension> ads;
  std::unique_ptr<MainClass> shell;
  Ads mode;

  explicit ShellHost(Ads m) : mode(m) {
    static std::atomic<int> serial{0};
    dir = std::filesystem::temp_directory_path() /
          ("tov-shell-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    build_art(lib);
    sound.register_sound("Button");
    settings.privacy_link = "file:///usr/share/tovermill/privacy.html";
    settings.walkthrough_links = {"https://example.org/1", "https://example.org/2",
                                  "https://example.org/3"};
    restart();
  }
  // Tears down in the reverse order of construction, because the shell uses the extension and the
  // runtime, and the house adverts were built on the runtime. The folder goes last, with an error
  // code so that a failed removal cannot throw from a destructor.
  ~ShellHost() {
    shell.reset();
    ads.reset();
    rt.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // A fresh app over the same data folder: new runtime, new extension, new shell.
  void restart() {
    // On the first call, from the constructor, these pointers are still empty and the resets do
    // nothing.
    shell.reset();
    ads.reset();
    rt.reset();
    // The app object outlives the shell, so a listener left over from the old shell would be
    // called after its owner is gone.
    app.clear_listeners();
    // Replaces the old provider only now that the shell holding a plain pointer to it has been
    // destroyed.
    stores = std::make_unique<FileStoreProvider>(dir.string(), [](const std::string&) {});
    rt = std::make_unique<Runtime>(lib, &sound);
    rt->set_trace_sink([this](const std::string& l) { traces.push_back(l); });
    if (mode == Ads::House)
      ads = std::make_unique<HouseAds>(*rt);
    else
      ads = std::make_unique<NoAds>();
    Services s;
    s.sound = &sound;
    s.stores = stores.get();
    s.network = &net;
    s.links = &links;
    s.ads = ads.get();
    s.app = &app;
    s.settings = &settings;
    shell = std::make_unique<MainClass>(*rt, s);
  }

  MainClass& m() { return *shell; }
  ClipPtr root() const { return rt->root(); }
  std::string screen() const { return root()->current_label(); }
  // The prefix picks the tree: "overlay.rewarded.close" loses its first 8 characters and is looked
  // up as "rewarded.close" in the overlay, while a path without the prefix is looked up under the
  // root.
  NodePtr node(const std::string& path) const {
    if (path.rfind("overlay.", 0) == 0) return rt->overlay()->find_path(path.substr(8));
    return root()->find_path(path);
  }
  ClipPtr clip(const std::string& path) const {
    NodePtr n = node(path);
    // The kind is checked before the cast, so a node that is not a clip gives null just as a
    // missing one does.
    return n && n->kind() == NodeKind::Clip ? std::static_pointer_cast<Clip>(n) : nullptr;
  }
  bool shown(const std::string& path) const {
    NodePtr n = node(path);
    return n && n->on_stage_visible();
  }
  double dialog_y(const std::string& path) const {
    ClipPtr c = clip(path);
    return c ? c->y() : -9999;
  }
  void wait(double ms) { rt->advance(ms); }
  // Runs until `done` holds; false after `limit` ms of game time.
  bool run_until(const std::function<bool()>& done, double limit = 10000) {
    // The condition is tested before each tick, so one that already holds costs no game time. The
    // test after the loop catches a change made by the last tick.
    for (double t = 0; t < limit; t += Runtime::kFrameMs) {
      if (done()) return true;
      rt->tick();
    }
    return done();
  }
  void tap(Point p) {
    // Press and release get a frame each, so one tap moves the game on by two frames. Checks of
    // exact timing have to allow for that.
    rt->press(p);
    rt->tick();
    rt->release(p);
    rt->tick();
  }
  // Only the point at the node's centre is passed on, so something lying over the node may take
  // the tap. The assertion leaves just this helper, not the calling test, and needs a function
  // returning void.
  void tap(const std::string& path) {
    NodePtr n = node(path);
    ASSERT_TRUE(n) << path << " missing";
    tap(n->stage_bounds().centre());
  }
  void key(Key k) { app.fire_key(k); }
  bool has_trace(const std::string& line) const {
    return std::find(traces.begin(), traces.end(), line) != traces.end();
  }

  // Closes an advert on screen once its close button is there.
  void close_advert(const std::string& which) {
    // No advert on screen is a normal case, which lets the same walk through the screens serve
    // both advert modes.
    if (!node("overlay." + which)) return;
    ASSERT_TRUE(run_until([&] { return node("overlay." + which + ".close") != nullptr; }, 8000));
    tap("overlay." + which + ".close");
  }
  void to_play_page() {
    ASSERT_TRUE(run_until([&] { return screen() == "a2"; }));
    // With house adverts an interstitial can lie over the page and would catch the taps meant for
    // its buttons.
    close_advert("interstitial");
  }
  void to_level_select() {
    to_play_page();
    tap("play_btn");
    ASSERT_EQ(screen(), "a3");
    tap("next_btns");
    ASSERT_EQ(screen(), "a4");
  }
  // Enters level n from the level select (unlocking it first, as a player does, through the
  // prompt's yes and the video) and waits for the loading overlay to rest again.
  void enter_level(int n) {
    const std::string card = "L" + std::to_string(n);
    // Frame 2 is the locked card and frame 1 the open one. Level 1 starts open and skips this
    // block, as does a level unlocked earlier in the same run.
    if (clip(card)->current_frame() == 2) {
      tap(card);
      ASSERT_EQ(dialog_y("level_ad"), 0) << "the unlock prompt shows";
      tap("level_ad.levelYes");
      close_advert("rewarded");
      // The unlock may have come while the video was still playing, or may still be waiting for
      // its 1000 ms; the 3000 ms limit covers both.
      ASSERT_TRUE(run_until([&] { return clip(card)->current_frame() == 1; }, 3000));
      ASSERT_EQ(dialog_y("level_ad"), -800);
    }
    tap(card);
    ASSERT_EQ(screen(), "a5");
    ASSERT_TRUE(run_until([&] { return clip("Loadpan_mc")->current_frame() == 1; }, 3000));
  }
  std::string level_label(int n) const {
    ClipPtr c = clip("StartGameMc.MainGameMc" + std::to_string(n));
    // A text that matches no label lets a comparison fail readably when the level's clip does not
    // exist.
    return c ? c->current_label() : "<none>";
  }
  // What a level's exit door asks of the shell through its port: the door open, the input
  // lock, the break clip on "a2" and its bound inner clip played from "a2".
  void open_exit_door() {
    LevelPort& port = m();
    port.set_exit_door_open(true);
    port.lock_input();
    ClipPtr ads = port.ad_break_clip();
    ASSERT_TRUE(ads);
    ads->set_visible(true);
    // The order counts: the inner clip is asked for only once the outer one stands on "a2", and
    // the play command then goes to that inner clip.
    ads->goto_and_stop("a2");
    ASSERT_TRUE(port.ad_break_inner());
    port.ad_break_inner()->goto_and_play("a2");
  }
};

// ---------------------------------------------------------------------------------------------
// Keys before and after the loader's "a3"

TEST(ShellKeys, BeforeTheLoaderPassesA3OnlyBackActsAndItQuits) {
  struct Case {
    Key key;
    bool quits;
  } cases[] = {{Key::Back, true}, {Key::Menu, false}, {Key::Search, false}};
  // A new host for each key, since Back ends the run by asking to quit and the loader must be at
  // its start again for the next.
  for (const Case& c : cases) {
    ShellHost h(Ads::House);
    h.wait(500);  // the loader still waits on its "a1"
    ASSERT_EQ(h.clip("mainloadmc")->current_label(), "a1");
    KeyEvent ev = h.app.fire_key(c.key);
    EXPECT_EQ(h.app.quit_requested(), c.quits) << static_cast<int>(c.key);
    EXPECT_EQ(h.dialog_y("ext_level"), -800);
    EXPECT_FALSE(h.m().BackPressed);
    if (!c.quits) {
      EXPECT_FALSE(ev.default_prevented);  // ignored: nothing of ours happens
      EXPECT_TRUE(h.run_until([&] { return h.screen() == "a2"; })) << "the loader went on";
    }
  }
}

TEST(ShellKeys, AfterTheLoaderPassesA3EveryKeyOpensTheDialogOnTheSpot) {
  for (Key k : {Key::Back, Key::Menu, Key::Search}) {
    ShellHost h(Ads::None);
    // The flag rises while the root is still on "a1", so the keys are tested in the stretch where
    // the loader has passed its "a3" but has not handed over.
    ASSERT_TRUE(h.run_until([&] { return h.m().onLoaderStart; }));
    ASSERT_EQ(h.screen(), "a1");
    KeyEvent ev = h.app.fire_key(k);
    // The shell claims the key here, in contrast to Menu and Search before "a3", which leave the
    // default action alone.
    EXPECT_TRUE(ev.default_prevented);
    EXPECT_FALSE(h.app.quit_requested());
    EXPECT_EQ(h.dialog_y("ext_level"), 0);
    EXPECT_TRUE(h.m().isBackground && h.m().BackPressed);
    // The dialog takes taps although the loader had locked the input.
    EXPECT_FALSE(h.rt->input_locked());
  }
}

TEST(ShellKeys, TheDialogFreezesTheLoaderInItsA4AndNoResumesIt) {
  ShellHost h(Ads::None);
  ASSERT_TRUE(h.run_until([&] { return h.clip("mainloadmc")->current_label() == "a4"; }));
  h.key(Key::Back);
  int frozen = h.clip("mainloadmc")->current_frame();
  EXPECT_TRUE(h.m().LoadOnce);
  // The whole loader lasts at most three seconds by the art test below, so one that was still
  // running would have left this frame by now.
  h.wait(3000);
  EXPECT_EQ(h.clip("mainloadmc")->current_frame(), frozen);
  h.tap("ext_level.exNo");
  EXPECT_EQ(h.dialog_y("ext_level"), -800);
  // All three flags must fall together with the dialog; the loader then finishes the rest of its
  // "a4" stretch by itself.
  EXPECT_FALSE(h.m().LoadOnce || h.m().isBackground || h.m().BackPressed);
  EXPECT_TRUE(h.run_until([&] { return h.screen() == "a2"; }, 3000));
}

// ---------------------------------------------------------------------------------------------
// The exit dialog during play, its yes and its no

TEST(ShellExitDialog, DuringPlayItFollowsTheInterstitialBy700And500Ms) {
  ShellHost h(Ads::House);
  h.to_level_select();
  h.enter_level(1);
  h.tap("StartGameMc.MainGameMc1.Play_level");
  ASSERT_TRUE(h.m().GAME_STARTED);
  h.wait(1000);  // the fresh interstitial of the new game has loaded
  h.key(Key::Back);
  EXPECT_TRUE(h.m().ExitAdShow);
  EXPECT_TRUE(h.node("overlay.interstitial")) << "the interstitial is shown first";
  // 1100 ms is past the first step at 700, which clears ExitAdShow, but short of 700 + 500 = 1200,
  // so the dialog is still parked. The 200 ms below bring the total to 1300 and the dialog in.
  h.wait(1100);
  EXPECT_EQ(h.dialog_y("ext_level"), -800) << "not before 700 + 500 ms";
  EXPECT_FALSE(h.m().ExitAdShow);
  h.wait(200);
  EXPECT_EQ(h.dialog_y("ext_level"), 0);
  // A second key while the dialog shows asks for nothing more.
  h.key(Key::Back);
  // Longer than the 1200 ms the whole sequence takes, so a second round started by the key would
  // have shown itself.
  h.wait(2000);
  EXPECT_EQ(h.dialog_y("ext_level"), 0);
  EXPECT_EQ(h.screen(), "a5");
}

TEST(ShellExitDialog, AKeyWhileTheDialogShowsLeavesNoDialogPendingForLater) {
  ShellHost h(Ads::House);
  h.to_level_select();
  h.enter_level(1);
  h.tap("StartGameMc.MainGameMc1.Play_level");
  h.wait(1000);
  h.key(Key::Back);
  h.wait(1300);
  // The advert shown on the way to the dialog lies over it and must go before the dialog's buttons
  // can be tapped.
  h.close_advert("interstitial");
  ASSERT_EQ(h.dialog_y("ext_level"), 0);
  h.key(Key::Back);  // refused: the dialog already shows
  // The flag must stay down. If the refused key had raised it, it would outlive the dialog and the
  // next interstitial request would act on it.
  EXPECT_FALSE(h.m().ExitAdShow);
  h.tap("ext_level.exNo");
  ASSERT_EQ(h.dialog_y("ext_level"), -800);
  h.wait(1000);
  // The break's own request must not bring up the dialog the refused key asked for.
  h.open_exit_door();
  ASSERT_TRUE(h.run_until([&] { return h.level_label(1) == "FinalPage"; }, 3000));
  // Leaves room for the full 1200 ms sequence after the break's request, so a dialog still pending
  // would appear within this wait.
  h.wait(3000);
  EXPECT_EQ(h.dialog_y("ext_level"), -800);
  EXPECT_FALSE(h.m().isBackground);
  EXPECT_EQ(h.level_label(1), "FinalPage");
}

TEST(ShellExitDialog, WithoutAdvertsTheKeyDuringPlayOpensNoDialog) {
  ShellHost h(Ads::None);
  h.to_level_select();
  h.enter_level(1);
  h.tap("StartGameMc.MainGameMc1.Play_level");
  h.key(Key::Back);
  h.wait(5000);
  EXPECT_EQ(h.dialog_y("ext_level"), -800);
  // ExitAdShow still being up shows that the key was taken but that the delayed step which clears
  // it and leads to the dialog did not run.
  EXPECT_TRUE(h.m().BackPressed && h.m().ExitAdShow);
  EXPECT_FALSE(h.app.quit_requested());
  EXPECT_TRUE(h.m().GAME_STARTED);
}

TEST(ShellExitDialog, AfterTheExitDoorOpensTheKeyOpensTheDialogAtOnce) {
  ShellHost h(Ads::None);
  h.to_level_select();
  h.enter_level(1);
  h.tap("StartGameMc.MainGameMc1.Play_level");
  h.m().set_exit_door_open(true);  // as the level's exit door does through its port
  // The same key without the open door takes the way through the interstitial and its delays; with
  // the door open there is no wait to allow for.
  h.key(Key::Back);
  EXPECT_EQ(h.dialog_y("ext_level"), 0);
}

TEST(ShellExitDialog, YesSavesTheLiveLevelOnTheGameScreenAndQuits) {
  for (bool in_game : {true, false}) {
    ShellHost h(Ads::House);
    h.to_level_select();
    if (in_game) {
      h.enter_level(1);
      h.tap("StartGameMc.MainGameMc1.Play_level");
      h.wait(1000);
    }
    h.key(Key::Back);
    // Needed in the game, where the dialog takes 1200 ms. On the level select the dialog opens at
    // once and the wait changes nothing.
    h.wait(1300);
    h.close_advert("interstitial");  // the one asked for on the way to the dialog
    ASSERT_EQ(h.dialog_y("ext_level"), 0);
    h.stores->open("Tovermill_Exit-01")->clear();  // only the yes may write now
    h.tap("ext_level.exYes");
    EXPECT_TRUE(h.app.quit_requested());
    EXPECT_FALSE(h.m().onLoaderStart || h.m().isBackground || h.m().BackPressed);
    EXPECT_EQ(h.dialog_y("ext_level"), -800);
    // Read back from disk by a fresh provider: the record is durable.
    FileStoreProvider fresh(h.dir.string(), [](const std::string&) {});
    // On the game screen the yes writes one entry for each record key of level 1. On the level
    // select no level is live, so the store stays as empty as it was made above.
    EXPECT_EQ(fresh.open("Tovermill_Exit-01")->size(),
              in_game ? LevelBase::record_keys(1).size() : 0u);
  }
}

TEST(ShellExitDialog, NoMakesTheBannerAgainOnLevelSelectAndGameScreenOnly) {
  struct Case {
    const char* screen;
    bool banner_after;
  } cases[] = {{"a2", false}, {"a3", false}, {"a4", true}, {"a5", true}};
  for (const Case& c : cases) {
    ShellHost h(Ads::House);
    h.to_play_page();
    if (std::string(c.screen) != "a2") h.tap("play_btn");
    // Comparing the labels as text works because each is "a" and a single digit: "a2" and "a3"
    // sort before "a4", and "a5" after it.
    if (std::string(c.screen) >= "a4") {
      h.tap("next_btns");
      h.wait(500);
      ASSERT_TRUE(h.node("overlay.banner")) << "made on the first visit of the level select";
    }
    if (std::string(c.screen) == "a5") {
      h.enter_level(1);
      h.m().set_exit_door_open(true);  // the exit door: the key opens the dialog at once
    }
    ASSERT_EQ(h.screen(), c.screen);
    h.key(Key::Menu);
    // On "a2" and "a3" no banner has been made yet, so this check has weight only for the two
    // later screens.
    EXPECT_FALSE(h.node("overlay.banner")) << c.screen << ": the key destroys the banner";
    ASSERT_EQ(h.dialog_y("ext_level"), 0) << c.screen;
    h.tap("ext_level.exNo");
    h.wait(500);
    EXPECT_EQ(bool(h.node("overlay.banner")), c.banner_after) << c.screen;
    EXPECT_EQ(h.dialog_y("ext_level"), -800);
    EXPECT_FALSE(h.app.quit_requested());
  }
}

// ---------------------------------------------------------------------------------------------
// The banner and the level select

TEST(ShellBanner, MadeOncePerRunOnTheFirstVisitOfTheLevelSelect) {
  ShellHost h(Ads::House);
  h.to_level_select();
  h.wait(500);
  NodePtr banner = h.node("overlay.banner");
  ASSERT_TRUE(banner);
  Rect b = banner->stage_bounds();
  // The stage is 800 by 480 units, so the banner must be centred across it and touch its lower
  // edge, give or take one unit for rounding.
  EXPECT_NEAR(b.centre().x, 400, 1);
  EXPECT_NEAR(b.bottom(), 480, 1);
  // Into a level and back through its home menu: the level select does not make another.
  h.enter_level(1);
  // Holding the pointer keeps the old clip alive, so the new clip cannot be given the same address
  // and the comparison at the end is meaningful.
  ClipPtr first = h.m().Obj1 ? h.m().GAME_MC_SUB_LEVEL1 : nullptr;
  h.tap("StartGameMc.MainGameMc1.Play_level");
  h.tap("StartGameMc.MainGameMc1.HOME_BTN");
  h.tap("StartGameMc.MainGameMc1.HomeMc.hmeYesBtn");
  ASSERT_EQ(h.screen(), "a4");
  h.wait(500);
  // Compares the objects themselves, so a banner that was destroyed and made again under the same
  // name would fail. The count below catches a second one beside the first.
  EXPECT_EQ(h.node("overlay.banner"), banner);
  int banners = 0;
  for (const NodePtr& n : h.rt->overlay()->children()) banners += n->name() == "banner";
  EXPECT_EQ(banners, 1);
  // Every entry into the game screen makes a new controller on a new level clip.
  h.enter_level(1);
  ASSERT_TRUE(h.m().Obj1);
  EXPECT_NE(h.m().GAME_MC_SUB_LEVEL1, first);
}

TEST(ShellBanner, NoExtensionMeansNoBannerAndNoAdvertAnywhere) {
  ShellHost h(Ads::None);
  h.to_level_select();
  h.enter_level(1);
  h.wait(2000);
  // Counts whatever is in the overlay and not just the banner, after every screen up to the game
  // screen has been passed.
  EXPECT_EQ(h.rt->overlay()->num_children(), 0u);
}

TEST(ShellLevelSelect, LevelButtonsAreTappableAndCarryTheirNumbers) {
  ShellHost h(Ads::None);
  h.to_level_select();
  for (int n = 1; n <= 3; ++n) {
    ClipPtr b = h.clip("L" + std::to_string(n));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->attrs.num, n);
    // The card's frame is its lock state: level 1 starts open on frame 1, levels 2 and 3 start
    // locked on frame 2.
    EXPECT_EQ(b->current_frame(), n == 1 ? 1 : 2);
    Rect r = b->stage_bounds();
    EXPECT_GE(r.w, 44);
    EXPECT_GE(r.h, 44);
    // Asks the runtime what a finger at the centre would reach. The answer must be the button clip
    // itself, not a child of it or something lying above.
    EXPECT_EQ(h.rt->touch_target(r.centre()), b);
  }
}

// ---------------------------------------------------------------------------------------------
// Unlocking levels 2 and 3

TEST(ShellUnlock, LevelTwoOpensAfter1000MsWithALoadedVideo) {
  ShellHost h(Ads::House);
  h.to_level_select();
  h.wait(1000);  // the rewarded video has loaded
  h.tap("L2");
  EXPECT_EQ(h.screen(), "a4");
  EXPECT_EQ(h.dialog_y("level_ad"), 0);
  h.tap("level_ad.levelYes");
  EXPECT_EQ(h.dialog_y("level_ad"), -800);
  EXPECT_TRUE(h.node("overlay.rewarded")) << "the video plays";
  EXPECT_TRUE(h.m().LevelAdShow);
  // The input stays locked only for the delay before the unlock, so the card cannot be tapped
  // while it still stands on its locked frame.
  EXPECT_TRUE(h.rt->input_locked());
  EXPECT_EQ(h.clip("L2")->current_frame(), 2);
  // Just past the 1000 ms delay. The video is still open, so the unlock and the release of the
  // input depend on the time and not on closing it.
  h.wait(1100);
  EXPECT_TRUE(h.m().LevelAdShow2);
  EXPECT_EQ(h.clip("L2")->current_frame(), 1);
  EXPECT_FALSE(h.rt->input_locked());
  // The video covers the stage until closed; then the open button leads into the level.
  h.close_advert("rewarded");
  // LevelAdShow follows the video and falls when it closes, while LevelAdShow2 records the unlock
  // and is already up.
  EXPECT_FALSE(h.m().LevelAdShow);
  h.tap("L2");
  EXPECT_EQ(h.screen(), "a5");
  EXPECT_TRUE(h.m().Obj2);
}

TEST(ShellUnlock, LevelTwoOpensAfter1000MsWithoutAnyVideo) {
  ShellHost h(Ads::None);
  h.to_level_select();
  h.tap("L2");
  h.tap("level_ad.levelYes");
  // Having no video does not shorten the wait: the level must still be closed right after the yes
  // and open only past 1000 ms.
  EXPECT_FALSE(h.m().LevelAdShow2);
  h.wait(1100);
  EXPECT_TRUE(h.m().LevelAdShow2);
  EXPECT_EQ(h.clip("L2")->current_frame(), 1);
  h.tap("L2");
  EXPECT_EQ(h.screen(), "a5");
}

TEST(ShellUnlock, LevelThreeOpensAtOnceEvenWhenNoVideoIsLoaded) {
  ShellHost h(Ads::House);
  h.to_level_select();
  h.wait(1000);
  // Use the loaded video up on level 2, so level 3 finds none loaded.
  h.tap("L2");
  h.tap("level_ad.levelYes");
  h.wait(1100);
  h.close_advert("rewarded");
  h.tap("L3");
  h.tap("level_ad.levelYes");
  // Checked with no wait in between, since level 3 opens within the tap itself, whereas level 2
  // takes its 1000 ms. The trace and the missing overlay node confirm that no video was there to
  // play.
  EXPECT_TRUE(h.m().LevelAdShow3);
  EXPECT_EQ(h.clip("L3")->current_frame(), 1);
  EXPECT_TRUE(h.has_trace("Not loaded"));
  EXPECT_FALSE(h.node("overlay.rewarded"));
  h.tap("L3");
  EXPECT_EQ(h.screen(), "a5");
  EXPECT_TRUE(h.m().Obj3);
}

TEST(ShellUnlock, NoLeavesTheLevelLockedAndTheButtonAsksAgain) {
  ShellHost h(Ads::None);
  h.to_level_select();
  // The second round shows that a no leaves the prompt ready to open again, not just closed.
  for (int round = 0; round < 2; ++round) {
    h.tap("L3");
    ASSERT_EQ(h.dialog_y("level_ad"), 0);
    h.tap("level_ad.levelNo");
    EXPECT_EQ(h.dialog_y("level_ad"), -800);
    // Longer than the 1000 ms unlock delay, so an unlock started by mistake would have come
    // through.
    h.wait(1500);
    EXPECT_FALSE(h.m().LevelAdShow3);
    EXPECT_EQ(h.clip("L3")->current_frame(), 2);
    EXPECT_EQ(h.screen(), "a4");
  }
}

TEST(ShellUnlock, IsLostWhenTheAppRestarts) {
  ShellHost h(Ads::None);
  h.to_level_select();
  for (const char* l : {"L2", "L3"}) {
    h.tap(l);
    h.tap("level_ad.levelYes");
    h.wait(1100);
  }
  ASSERT_EQ(h.clip("L2")->current_frame(), 1);
  ASSERT_EQ(h.clip("L3")->current_frame(), 1);
  // The data folder stays the same, so cards locked again afterwards show that an unlock is not
  // read back from disk.
  h.restart();
  h.to_level_select();
  EXPECT_EQ(h.clip("L1")->current_frame(), 1);
  EXPECT_EQ(h.clip("L2")->current_frame(), 2);
  EXPECT_EQ(h.clip("L3")->current_frame(), 2);
  h.tap("L2");
  EXPECT_EQ(h.screen(), "a4");
  EXPECT_EQ(h.dialog_y("level_ad"), 0);
}

// ---------------------------------------------------------------------------------------------
// Deactivation and resume

TEST(ShellDeactivate, DuringTheLoadersA4StretchFreezesItAndActivationPlaysItOn) {
  ShellHost h(Ads::None);
  ASSERT_TRUE(h.run_until([&] { return h.clip("mainloadmc")->current_label() == "a4"; }));
  h.app.fire_deactivate();
  EXPECT_TRUE(h.m().OnLoaderComplete && h.m().GAME_DEACTIVE);
  int frozen = h.clip("mainloadmc")->current_frame();
  // Longer than the whole loader may last, so the screen could still be "a1" only because the clip
  // stands still.
  h.wait(4000);
  ASSERT_EQ(h.screen(), "a1");
  EXPECT_EQ(h.clip("mainloadmc")->current_frame(), frozen);
  h.app.fire_activate();
  EXPECT_FALSE(h.m().OnLoaderComplete || h.m().GAME_DEACTIVE);
  EXPECT_TRUE(h.app.awake);
  EXPECT_TRUE(h.run_until([&] { return h.screen() == "a2"; }, 3000));
}

TEST(ShellDeactivate, WithAdvertsTheLoaderHandsOverAfterItsRequestEvenWhenFrozen) {
  ShellHost h(Ads::House);
  ASSERT_TRUE(h.run_until([&] { return h.clip("mainloadmc")->current_label() == "a4"; }));
  ASSERT_TRUE(h.m().OnAdComplete) << "the request was made at the loader's a4";
  h.app.fire_deactivate();
  // The hand-over follows the 700 ms check after the request, which runs on time and not on the
  // loader's frames. It therefore comes even though the deactivation has stopped the clip.
  h.wait(1500);
  EXPECT_EQ(h.screen(), "a2");
  // If this flag stayed up, the activation below would play on a loader whose work is already
  // done.
  EXPECT_FALSE(h.m().OnLoaderComplete);
  h.app.fire_activate();
  h.wait(100);
  EXPECT_EQ(h.screen(), "a2");
}

TEST(ShellDeactivate, OnTheGameScreenSavesTheLevelAndStopsAllSounds) {
  ShellHost h(Ads::None);
  h.to_level_select();
  h.enter_level(2);
  h.tap("StartGameMc.MainGameMc2.Play_level");
  // Earlier steps may have stopped the sounds too, so only a rise above this count says something
  // about the deactivation.
  int stops = h.sound.stop_all_calls;
  h.app.fire_deactivate();
  EXPECT_GT(h.sound.stop_all_calls, stops);
  // A second provider over the same folder sees what has reached the disk, not what the shell's
  // own provider holds in memory. The level's state in memory must have the same number of
  // entries.
  FileStoreProvider fresh(h.dir.string(), [](const std::string&) {});
  EXPECT_EQ(fresh.open("Tovermill_Exit-02")->size(), LevelBase::record_keys(2).size());
  EXPECT_EQ(h.m().state().size(), LevelBase::record_keys(2).size());
}

// ---------------------------------------------------------------------------------------------
// The ad break and the level-complete page

TEST(ShellAdBreak, AFinishedLevelReachesItsCompletePageWithOrWithoutAnInterstitial) {
  // The three ways into the page: no extension at all, house adverts with nothing loaded to show,
  // and an interstitial that really shows.
  struct Case {
    Ads ads;
    bool drop_interstitial;
  } cases[] = {{Ads::None, false}, {Ads::House, true}, {Ads::House, false}};
  for (const Case& c : cases) {
    ShellHost h(c.ads);
    h.to_level_select();
    h.enter_level(1);
    h.tap("StartGameMc.MainGameMc1.Play_level");
    h.wait(1000);
    if (c.drop_interstitial) h.m().disposeInterstitial();
    h.open_exit_door();
    EXPECT_TRUE(h.m().FinalAdShow);
    EXPECT_TRUE(h.rt->input_locked());
    ASSERT_TRUE(h.run_until([&] { return h.level_label(1) == "FinalPage"; }, 3000))
        << "ads " << int(c.ads) << " drop " << c.drop_interstitial;
    // The page's reset clears adIsshowed again, and the finished level's store is empty.
    EXPECT_FALSE(h.m().adIsshowed);
    EXPECT_FALSE(h.m().GAME_STARTED);
    EXPECT_EQ(h.stores->open("Tovermill_Exit-01")->size(), 0u);
    EXPECT_FALSE(h.rt->input_locked());
    EXPECT_EQ(h.clip("nMc")->current_label(), "a1");
    h.wait(2000);  // the later continuation repeats the same calls harmlessly
    EXPECT_EQ(h.level_label(1), "FinalPage");
    EXPECT_TRUE(h.shown("nMc"));
    // Binds only the house adverts, where the request's later continuation clears the flag.
    // Without an extension the flag may stay up.
    EXPECT_FALSE(h.m().FinalAdShow && c.ads == Ads::House);
  }
}

TEST(ShellAdBreak, ABreakThatEndedOnItsA4IsNotFinishedAgainOverANewGame) {
  ShellHost h(Ads::House);
  h.to_level_select();
  h.enter_level(1);
  h.tap("StartGameMc.MainGameMc1.Play_level");
  h.wait(1000);
  h.m().disposeInterstitial();  // nothing covers the page, so the player can go on at once
  h.open_exit_door();
  ASSERT_TRUE(h.run_until([&] { return h.level_label(1) == "FinalPage"; }, 3000));
  ASSERT_TRUE(h.m().FinalAdShow) << "the request's continuation is still to come";
  h.tap("StartGameMc.MainGameMc1.again_btn");
  ASSERT_EQ(h.level_label(1), "PLAYPAGE");
  // The continuation of the old break's request falls due within this wait, while the new game is
  // already on its play page.
  h.wait(2000);
  EXPECT_EQ(h.level_label(1), "PLAYPAGE") << "the new game was thrown back to the complete page";
  EXPECT_FALSE(h.m().adIsshowed) << "the next break must bind its inner clip again";
  EXPECT_FALSE(h.m().FinalAdShow);
  EXPECT_TRUE(h.shown("nMc"));
}

TEST(ShellAdBreak, DeactivationFreezesTheBreakYetTheCompletePageStillComes) {
  ShellHost h(Ads::House);
  h.to_level_select();
  h.enter_level(1);
  h.tap("StartGameMc.MainGameMc1.Play_level");
  h.wait(1000);
  h.open_exit_door();
  ASSERT_TRUE(h.run_until([&] { return h.m().ADS_SUBCLIP->current_label() == "a3"; }, 2000));
  h.app.fire_deactivate();
  int frozen = h.m().ADS_SUBCLIP->current_frame();
  h.wait(500);
  EXPECT_EQ(h.m().ADS_SUBCLIP->current_frame(), frozen);
  // 500 ms after the deactivation the page is not there yet. It arrives later although the inner
  // clip stands still, so it is brought by the request's delayed step and not by the timeline.
  EXPECT_NE(h.level_label(1), "FinalPage");
  ASSERT_TRUE(h.run_until([&] { return h.level_label(1) == "FinalPage"; }, 2000));
  EXPECT_EQ(h.clip("nMc")->current_label(), "a1");
  h.app.fire_activate();
  h.wait(2000);
  EXPECT_EQ(h.level_label(1), "FinalPage");
  // Back on its "a1" the break clip has no inner clip, so the activation must not try to play one.
  EXPECT_FALSE(h.clip("nMc.ins")) << "the inner clip is not resumed once the break is over";
}

TEST(ShellAdBreak, ADialogShowingAtTheRequestRefusesItAndTheBreakEndsOnItsA4) {
  ShellHost h(Ads::House);
  h.to_level_select();
  h.enter_level(1);
  h.tap("StartGameMc.MainGameMc1.Play_level");
  h.wait(1000);
  h.open_exit_door();
  h.key(Key::Back);  // the door has opened: the dialog shows at once and freezes the break
  ASSERT_EQ(h.dialog_y("ext_level"), 0);
  // The dialog holds the break where it was. The page can come only after the no lets the inner
  // clip play to its "a4", since the refused request brings no continuation.
  int frozen = h.m().ADS_SUBCLIP->current_frame();
  h.wait(3000);
  EXPECT_EQ(h.m().ADS_SUBCLIP->current_frame(), frozen);
  h.tap("ext_level.exNo");
  ASSERT_TRUE(h.run_until([&] { return h.level_label(1) == "FinalPage"; }, 3000));
  EXPECT_TRUE(h.m().FinalAdShow) << "no continuation ran to clear it";
  EXPECT_FALSE(h.node("overlay.interstitial"));
}

TEST(ShellAdBreak, EveryDeactivationDestroysTheInterstitialAndTheGameScreenLoadsAnother) {
  ShellHost h(Ads::House);
  h.to_level_select();
  h.enter_level(1);
  h.wait(1000);
  h.app.fire_deactivate();
  EXPECT_TRUE(h.m().addisposed);
  // The activation must clear the flag by asking for a new advert; the second of waiting below
  // gives that one time to load before a key calls for it.
  h.app.fire_activate();
  EXPECT_FALSE(h.m().addisposed) << "a fresh interstitial was asked for";
  h.wait(1000);
  h.tap("StartGameMc.MainGameMc1.Play_level");
  h.key(Key::Back);
  EXPECT_TRUE(h.node("overlay.interstitial")) << "the fresh one was loaded and shows";
}

TEST(ShellAdBreak, EveryNewGameLoadsAFreshInterstitial) {
  ShellHost h(Ads::House);
  h.to_level_select();
  h.enter_level(1);
  h.m().disposeInterstitial();  // nothing left to show
  h.tap("StartGameMc.MainGameMc1.Play_level");
  // The load time plus a margin of 100 ms. During play any of the three keys brings up a loaded
  // interstitial, so the key serves here as a probe for whether one is ready.
  h.wait(HouseAds::kLoadMs + 100);
  h.key(Key::Search);
  EXPECT_TRUE(h.node("overlay.interstitial")) << "the reset of the new game loaded one";
}

// ---------------------------------------------------------------------------------------------
// Links and sounds

TEST(ShellPages, PrivacyOpensItsLinkAndButtonsPlayTheirSound) {
  ShellHost h(Ads::None);
  h.to_play_page();
  h.tap("rateBtn");
  EXPECT_EQ(h.screen(), "a2");
  h.tap("play_btn");
  h.tap("PrivacyClip");
  ASSERT_EQ(h.links.opened.size(), 1u);
  EXPECT_EQ(h.links.opened[0], h.settings.privacy_link);
  EXPECT_EQ(h.screen(), "a3");
  // One sound for each of the three taps, in order: rateBtn, play_btn and PrivacyClip. The tap
  // that opens the link counts like the others.
  EXPECT_EQ(h.sound.played, (std::vector<std::string>{"Button", "Button", "Button"}));
}

TEST(ShellPages, NextLevelLeadsToTheLevelSelectWithTheNextLevelChosen) {
  struct Case {
    int level, next;
  } cases[] = {{1, 2}, {2, 3}, {3, 3}};
  for (const Case& c : cases) {
    ShellHost h(Ads::None);
    h.to_level_select();
    h.enter_level(c.level);
    // Called directly, so the level need not be played to its end. From level 3 the number stays 3
    // because there is no fourth level.
    h.m().Level_next();
    EXPECT_EQ(h.screen(), "a4");
    EXPECT_EQ(h.m().LEVEL_NUM, c.next);
    if (c.level < 3) {
      EXPECT_EQ(h.m().SELECT_CLIP, h.clip("L" + std::to_string(c.next)));
    }
  }
}

}  // namespace
}  // namespace tov

namespace tov {
namespace {

// ---------------------------------------------------------------------------------------------
// Keys, taps and deactivation at any moment

TEST(ShellRobustness, RandomKeysTapsAndDeactivationsNeverCrashOrLeaveTheInputLocked) {
  std::set<std::string> screens_seen;
  for (Ads ads : {Ads::House, Ads::None}) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
      ShellHost h(ads);
      // Fixed seeds make a failing run repeatable. The raw numbers of this engine are laid down by
      // the standard, so taking the remainder gives the same steps with any standard library.
      std::mt19937 rng(seed);
      auto pick = [&](int n) { return static_cast<int>(rng() % n); };
      bool active = true;
      for (int step = 0; step < 400 && !h.app.quit_requested(); ++step) {
        // Out of 20 rolls, 0 is a key, 1 switches between active and inactive, 2 to 9 tap a named
        // button, 10 to 14 tap anywhere on the stage and 15 to 19 wait. That makes 5, 5, 40, 25
        // and 25 percent.
        int roll = pick(20);
        if (roll == 0) {
          h.key(static_cast<Key>(pick(3)));
        } else if (roll == 1) {
          if (active)
            h.app.fire_deactivate();
          else
            h.app.fire_activate();
          // Keeps the two events strictly in turn, so the shell is not deactivated twice in a row.
          active = !active;
        } else if (roll < 10) {
          // Mostly the named buttons, so the runs get past the first screens.
          const char* names[] = {"play_btn",
                                 "next_btns",
                                 "L1",
                                 "L2",
                                 "L3",
                                 "level_ad.levelYes",
                                 "level_ad.levelNo",
                                 "ext_level.exNo",
                                 "StartGameMc.MainGameMc1.Play_level",
                                 "StartGameMc.MainGameMc2.Play_level",
                                 "StartGameMc.MainGameMc3.Play_level",
                                 "overlay.interstitial.close",
                                 "overlay.rewarded.close"};
          // The bound must equal the length of the list above. A name whose node does not exist on
          // the present screen is passed over, and the step does nothing.
          NodePtr n = h.node(names[pick(13)]);
          if (n) h.tap(n->stage_bounds().centre());
        } else if (roll < 15) {
          h.tap(Point{double(pick(800)), double(pick(480))});
        } else {
          h.wait(pick(1500));
        }
        screens_seen.insert(h.screen());
      }
      // A run that ended in a quit has no later state to settle, so only its screens count.
      if (h.app.quit_requested()) continue;
      // Settles the run in an order that matters: the app must be active for clips to play on,
      // adverts lie over the dialog and go first, and then the dialog is closed. The 6000 ms let
      // pending delays run out before the lock is checked.
      if (!active) h.app.fire_activate();
      for (const char* ad : {"interstitial", "rewarded"}) h.close_advert(ad);
      if (h.dialog_y("ext_level") == 0) h.tap("ext_level.exNo");
      h.wait(6000);
      EXPECT_FALSE(h.rt->input_locked())
          << "seed " << seed << " ads " << int(ads) << " on " << h.screen();
    }
  }
  // The runs went everywhere, the game screen included.
  EXPECT_EQ(screens_seen, (std::set<std::string>{"a1", "a2", "a3", "a4", "a5"}));
}

}  // namespace
}  // namespace tov

namespace tov {
namespace {

// ---------------------------------------------------------------------------------------------
// The shell's art against the names, labels and frames the shell relies on

TEST(ShellArt, TimelinesCarryTheLabelsTheShellAddresses) {
  Library lib;
  build_art(lib);
  struct Case {
    const char* symbol;
    std::vector<std::string> labels;
  } cases[] = {
      {"MainTimeline", {"a1", "a2", "a3", "a4", "a5"}},
      {"Shell_Loader", {"a1", "a2", "a3", "a4", "a5"}},
      {"Shell_LoadPanel", {"a1", "a2", "a3", "a4"}},
      {"Shell_LevelHolder", {"a1", "a2", "a3"}},
      {"Shell_AdBreak", {"a1", "a2"}},
      {"Shell_AdBreakInner", {"a1", "a2", "a3", "a4"}},
  };
  for (const Case& c : cases) {
    const Symbol* s = lib.find(c.symbol);
    ASSERT_TRUE(s) << c.symbol;
    std::vector<std::string> got;
    for (const auto& [frame, name] : s->labels()) got.push_back(name);
    // The order is compared as well as the names, so the labels must follow one another along the
    // frames exactly as listed.
    EXPECT_EQ(got, c.labels) << c.symbol;
    EXPECT_EQ(s->labels().begin()->first, 1) << c.symbol << ": the first label is on frame 1";
  }
  const Symbol* main = lib.find("MainTimeline");
  // In this timeline and in the level holder each label has a single frame whose number it
  // carries: "a4" is frame 4.
  for (int f = 1; f <= 5; ++f) EXPECT_EQ(main->labels().at(f), "a" + std::to_string(f));
  const Symbol* holder = lib.find("Shell_LevelHolder");
  for (int f = 1; f <= 3; ++f) EXPECT_EQ(holder->labels().at(f), "a" + std::to_string(f));
}

TEST(ShellArt, AnimationsKeepTheirStretchesAndLengths) {
  Library lib;
  build_art(lib);
  auto frame_of = [&](const char* symbol, const std::string& label) {
    for (const auto& [f, name] : lib.find(symbol)->labels())
      if (name == label) return f;
    // Frames count from 1, so 0 cannot be mistaken for the place of a real label.
    return 0;
  };
  auto span = [&](const char* symbol, const char* label, const char* next) {
    // The number of frames from a label up to, but not including, the next: labels on frames 10
    // and 40 give 30. Divided by the frame rate this is a length in seconds.
    return frame_of(symbol, next) - frame_of(symbol, label);
  };
  const double fps = Runtime::kFrameRate;
  // The loader: at most three seconds in all, with an "a4" stretch long enough for the
  // 700 ms check that follows the interstitial request there.
  EXPECT_LE(lib.find("Shell_Loader")->frames() / fps, 3.0);
  EXPECT_GT(span("Shell_Loader", "a4", "a5") / fps, 0.7);
  // The loading overlay's "a3" lies within frames 2..75, so a deactivation can freeze it.
  EXPECT_GE(frame_of("Shell_LoadPanel", "a3"), 2);
  // One less than the start of "a4" is the last frame of the "a3" stretch.
  EXPECT_LE(frame_of("Shell_LoadPanel", "a4") - 1, 75);
  for (auto [label, next] : {std::pair{"a2", "a3"}, std::pair{"a3", "a4"}}) {
    EXPECT_LE(span("Shell_LoadPanel", label, next) / fps, 1.0) << label;
    EXPECT_LE(span("Shell_AdBreakInner", label, next) / fps, 1.0) << label;
  }
}

TEST(ShellArt, EveryScreenHasItsButtonsLargeEnoughAndItsDialogsOffStage) {
  ShellHost h(Ads::None);
  struct Case {
    const char* screen;
    std::vector<std::string> buttons;
  } cases[] = {
      {"a2", {"play_btn", "rateBtn"}},
      {"a3", {"PrivacyClip", "next_btns", "rateBtn"}},
      {"a4", {"L1", "L2", "L3", "soundBtn", "level_ad.levelYes", "level_ad.levelNo"}},
      {"a4", {"ext_level.exYes", "ext_level.exNo"}},
  };
  h.to_play_page();
  for (const Case& c : cases) {
    // Jumps straight to the screen without playing its way there. "a4" is listed twice so that the
    // exit dialog's buttons are measured in a row of their own.
    h.root()->goto_and_stop(c.screen);
    EXPECT_EQ(h.dialog_y("ext_level"), -800) << c.screen;
    for (const std::string& b : c.buttons) {
      NodePtr n = h.node(b);
      ASSERT_TRUE(n) << c.screen << " " << b;
      // Bounds can be measured while a dialog is parked off the stage, since moving it does not
      // change the size of its buttons.
      Rect r = n->stage_bounds();
      EXPECT_GE(r.w, kMinTapW) << b;
      EXPECT_GE(r.h, kMinTapH) << b;
    }
    // Texts of the screen at least 14 units high.
    std::function<void(const Clip&)> walk = [&](const Clip& k) {
      for (const NodePtr& n : k.children()) {
        if (n->kind() == NodeKind::Text) {
          EXPECT_GE(static_cast<TextNode&>(*n).style().size, 14) << c.screen;
        }
        if (n->kind() == NodeKind::Clip) walk(static_cast<Clip&>(*n));
      }
    };
    walk(*h.root());
  }
  // The loop ends on "a4", the screen that holds this dialog, so its position can be read here.
  EXPECT_EQ(h.dialog_y("level_ad"), -800);
  // The texts the dialogs show.
  bool quit_text = false;
  for (const NodePtr& n : h.clip("ext_level")->children())
    if (n->kind() == NodeKind::Text && static_cast<TextNode&>(*n).text() == "Quit the game?")
      quit_text = true;
  EXPECT_TRUE(quit_text);
}

}  // namespace
}  // namespace tov
