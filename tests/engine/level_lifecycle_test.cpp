// SPDX-License-Identifier: MIT
// The level controllers' life on the virtual clock: start page, new game and continue, the two
// clocks behind the play gate, the countdown's wrap, the home menu, the hint, the connectivity
// guard, the level-complete page with play again and next level; and the levels' tables and
// art held against the room sizes they must have.
#include <gtest/gtest.h>

#include <set>

#include "rooms/room1/Level1.h"
#include "rooms/room2/Level2.h"
#include "rooms/room3/Level3.h"
#include "engine/record_check.h"
#include "tests/support/level_host.h"
#include "tests/support/tap_size.h"

namespace tov {
namespace {

using leveltest::LevelHost;

// The parameter is the level number itself, 1 to 3, and goes unchanged into enter, store, field
// and data_of. The fixture holds nothing: each test builds its own LevelHost, so no store, clock
// or network state passes from one test to the next.
class LevelLife : public ::testing::TestWithParam<int> {};
// The generator turns the parameter into a readable suffix, so a failure on the second level ends
// in Level2 instead of a bare index. gtest needs these suffixes to be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Levels, LevelLife, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// Any number other than 1 or 2 falls through to the third level's tables, so a wrong number is not
// noticed here; callers must stay within 1 to 3.
const LevelData& data_of(int n) {
  return n == 1 ? level1_data() : n == 2 ? level2_data() : level3_data();
}

// ---------------------------------------------------------------------------------------------
// Start page, new game, clocks

TEST_P(LevelLife, EmptyStoreOffersOnlyANewGameThatStartsFresh) {
  LevelHost h;
  LevelBase* lv = h.enter(GetParam());
  ASSERT_NE(lv, nullptr);
  EXPECT_EQ(h.clip->current_label(), "PLAYPAGE");
  EXPECT_EQ(h.need("LOADBTN")->current_frame(), 1);
  h.tap("LOADBTN");
  EXPECT_EQ(h.clip->current_label(), "PLAYPAGE") << "continue without a record must do nothing";
  EXPECT_EQ(h.store(GetParam())->size(), 0u);

  h.tap("Play_level");
  EXPECT_EQ(h.clip->current_label(), "a1");
  // The frame number runs one ahead of the view number, because frame 1 is the start page: view
  // "a1" is frame 2, "a2" is frame 3.
  EXPECT_EQ(lv->GME_FRAME, 2);
  EXPECT_TRUE(lv->GME_ARRAY.empty());
  EXPECT_TRUE(h.shell->GAME_STARTED);
  EXPECT_TRUE(lv->GME_STARTED);
  EXPECT_EQ(h.text("Scoretxt"), "0");
  EXPECT_EQ(h.text("TimeTxt"), "480");
  EXPECT_FALSE(h.visible("HomeMc"));
  EXPECT_FALSE(h.visible("popUp"));
  EXPECT_EQ(h.need("IN_WIN_PAN")->current_label(), "empty");

  // Both clocks tick once a second. Each tick adds 7 to the score and takes 1 from the countdown,
  // so three seconds give 3 * 7 = 21 and 480 - 3 = 477. The other tests' score figures rest on the
  // same 7 per second.
  h.wait(3000);
  EXPECT_EQ(lv->Score, 21);
  EXPECT_EQ(lv->TIMECNT, 477);
  EXPECT_EQ(h.text("Scoretxt"), "21");
  EXPECT_EQ(h.text("TimeTxt"), "477");
}

TEST(LevelClocks, StandStillWhileThePlayGateIsClosed) {
  // Each case pairs a way to close the play gate with the step that undoes exactly that. The gate
  // is expected to be open again after open, so the step must leave no other cause standing.
  struct Case {
    const char* name;
    std::function<void(LevelHost&)> close, open;
  };
  // The first two cases go through the menu and the network as a player would; the last three set
  // the shell's flags directly, which tests the gate's condition apart from whatever sets the
  // flag.
  const Case cases[] = {
      {"home menu open", [](LevelHost& h) { h.tap("HOME_BTN"); },
       [](LevelHost& h) { h.tap("HomeMc.hmeNoBtn"); }},
      {"offline", [](LevelHost& h) { h.net.set_online(false); },
       [](LevelHost& h) { h.net.set_online(true); }},
      {"deactivated", [](LevelHost& h) { h.shell->GAME_DEACTIVE = true; },
       [](LevelHost& h) { h.shell->GAME_DEACTIVE = false; }},
      {"hint pressed", [](LevelHost& h) { h.shell->HINT_PRESSED = true; },
       [](LevelHost& h) { h.shell->HINT_PRESSED = false; }},
      {"level ended", [](LevelHost& h) { h.shell->GAME_STARTED = false; },
       [](LevelHost& h) { h.shell->GAME_STARTED = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelHost h;
    LevelBase* lv = h.enter(1);
    h.tap("Play_level");
    h.wait(2000);
    ASSERT_EQ(lv->Score, 14);
    c.close(h);
    EXPECT_FALSE(lv->play_gate_open());
    // Ticks that counted here would bring the score to 14 + 35 = 49 and the countdown to 473. Five
    // seconds is also long enough for the offline pop-up to come up, so the offline case resumes
    // from behind it.
    h.wait(5000);
    EXPECT_EQ(lv->Score, 14);
    EXPECT_EQ(lv->TIMECNT, 478);
    c.open(h);
    EXPECT_TRUE(lv->play_gate_open());
    // Two more ticks give 14 + 14 = 28 and 478 - 2 = 476. The closed seconds are lost, not made up
    // after the gate opens.
    h.wait(2000);
    EXPECT_EQ(lv->Score, 28);
    EXPECT_EQ(lv->TIMECNT, 476);
  }
}

TEST(LevelClocks, CountdownWrapsFromOneTo480OnAFreshClock) {
  LevelHost h;
  LevelBase* lv = h.enter(2);
  h.tap("Play_level");
  lv->TIMECNT = 3;
  // The handle is taken before the wrap, since the wrap replaces tInt and the old clock could not
  // be asked about afterwards.
  TimerId before = lv->tInt;
  std::vector<std::string> shown;
  for (int s = 0; s < 5; ++s) {
    h.wait(1000);
    shown.push_back(h.text("TimeTxt"));
  }
  // The tick that finds 1 shows 480, so 0 does not appear. The two values after it show that the
  // new clock ticks at the same pace, once a second and not twice, as it would if the old one
  // still ran beside it.
  EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "480", "479", "478"}));
  EXPECT_NE(lv->tInt, before);
  EXPECT_FALSE(h.rt->timer_pending(before)) << "the old countdown clock must be gone";
  EXPECT_EQ(lv->Score, 35) << "the wrap costs nothing and ends nothing";
  EXPECT_EQ(h.clip->current_label(), "a1");
}

TEST(LevelClocks, ScoreNeverOverflows) {
  LevelHost h;
  LevelBase* lv = h.enter(1);
  h.tap("Play_level");
  // Two ticks of 7 would take this start value past INT_MAX, which is undefined for a signed int
  // and in practice tends to come out negative. The lower bound fails such a value but accepts a
  // score that stops, as it sits only 3 below the start.
  lv->Score = INT_MAX - 3;
  h.wait(2000);
  EXPECT_GE(lv->Score, INT_MAX - 6);
}

TEST(LevelClocks, TheHighestScoreOfPlayStillComesBackOnContinue) {
  LevelHost h;
  LevelBase* lv = h.enter(1);
  h.tap("Play_level");
  // One tick leads from 10 below the cap to 3 below it, and the next full step of 7 would pass it.
  // Five seconds therefore hold several ticks that have to respect the cap, and the test accepts
  // whichever value at or under it the clock settles on.
  lv->Score = kMaxSavedScore - 10;
  h.wait(5000);
  const int reached = lv->Score;
  EXPECT_GT(reached, kMaxSavedScore - 10) << "the clock counts up to the cap";
  EXPECT_LE(reached, kMaxSavedScore);
  lv->SAVE_FUN();
  lv = h.enter(1);
  // Frame 2 of the button means that a record was found and accepted; frame 1 means there is
  // nothing to continue. A score above the range that the record check allows would cost the
  // player the whole record, not just the score.
  ASSERT_EQ(h.need("LOADBTN")->current_frame(), 2) << "the record was turned away";
  h.tap("LOADBTN");
  EXPECT_EQ(lv->Score, reached);
}

// ---------------------------------------------------------------------------------------------
// Connectivity guard

TEST(LevelGuard, OfflinePausesAtOnceAndShowsThePopUpASecondLater) {
  LevelHost h;
  LevelBase* lv = h.enter(1);
  h.tap("Play_level");
  h.wait(1000);
  h.net.set_online(false);
  EXPECT_TRUE(h.shell->gameInterPause);
  // Counted after the connection is lost, so the later comparison asks for a further silencing of
  // the sound by the time the pop-up shows, not the one that may come with the pause itself.
  int stops = h.sound.stop_all_calls;
  // The two waits bracket the one-second delay: nothing yet at 900 ms, shown by 1100 ms.
  h.wait(900);
  EXPECT_FALSE(h.visible("popUp"));
  h.wait(200);
  EXPECT_TRUE(h.visible("popUp"));
  EXPECT_GT(h.sound.stop_all_calls, stops);
  EXPECT_EQ(lv->Score, 7);

  // Back online while it shows: hidden, and the clocks count again.
  h.net.set_online(true);
  EXPECT_FALSE(h.visible("popUp"));
  EXPECT_FALSE(h.shell->gameInterPause);
  // The tick during the pause counted nothing, so this second brings the score from 7 to 14 and
  // not to 21.
  h.wait(1000);
  EXPECT_EQ(lv->Score, 14);
}

TEST(LevelGuard, BackOnlineBeforeTheDelayShowsNoPopUp) {
  LevelHost h;
  LevelBase* lv = h.enter(3);
  h.tap("Play_level");
  h.net.set_online(false);
  h.wait(500);
  h.net.set_online(true);
  // This runs to 2000 ms after the loss, well past the moment when the pop-up would have been due.
  // The return at 500 ms must have called it off, not just hidden it early.
  h.wait(1500);
  EXPECT_FALSE(h.visible("popUp"));
  EXPECT_FALSE(h.shell->gameInterPause);
  EXPECT_EQ(lv->Score, 14) << "both ticks fell while online: the clocks went on";
}

TEST(LevelGuard, StartPageWaitsForPlayThenTheGuardRuns) {
  LevelHost h;
  h.net.set_online(false);
  LevelBase* lv = h.enter(2);
  // Twice the pop-up delay passes offline on the start page without a pause. The guard starts with
  // the tap on Play, and then takes the connection as it finds it without waiting for a change.
  h.wait(2000);
  EXPECT_FALSE(h.shell->gameInterPause);
  h.tap("Play_level");
  EXPECT_TRUE(h.shell->gameInterPause);
  h.wait(1100);
  EXPECT_TRUE(h.visible("popUp"));
  // The first tick fell a second after Play, when the gate was already closed, so even that one
  // gave nothing.
  EXPECT_EQ(lv->Score, 0);
  h.tap("popUp.okBtn");
  EXPECT_TRUE(h.app.quit_requested());
}

TEST(LevelGuard, AnInterfaceListBeyondTheFirstCounts) {
  // The first active interface decides, whatever its place in the list.
  struct TwoInterfaces : NetworkInfo {
    bool supported() const override { return true; }
    std::vector<NetworkInterface> interfaces() const override {
      return {{"eth0", false}, {"wlan0", true}};
    }
    // The callback is dropped, so no change is ever reported and the level can learn its state
    // only by reading the list.
    void on_change(std::function<void()>) override {}
  } two;
  // The host is declared after the network object and so is destroyed before it. The shell holds a
  // plain pointer to that object, which would dangle if the order were turned round.
  LevelHost h;
  // The replacement must be in place before enter, so that the controller meets this list from its
  // first look.
  h.shell->services.network = &two;
  LevelBase* lv = h.enter(1);
  h.tap("Play_level");
  EXPECT_TRUE(lv->hasWifi);
  EXPECT_FALSE(h.shell->gameInterPause);
}

// ---------------------------------------------------------------------------------------------
// Home menu, hint

TEST_P(LevelLife, HomeYesSavesLeavesAndTheNextVisitContinuesThere) {
  const int n = GetParam();
  LevelHost h;
  LevelBase* lv = h.enter(n);
  h.tap("Play_level");
  h.tap("RightBtn");
  ASSERT_EQ(h.clip->current_label(), "a2");
  h.wait(2000);
  lv->set_hit(3);
  // The menu opens right on the two-second mark. Its closed gate fixes the values that the record
  // must hold: 14 points, 478 seconds, view "a2" and hit flag 3.
  h.tap("HOME_BTN");
  EXPECT_TRUE(h.visible("HomeMc"));
  EXPECT_TRUE(h.shell->HOME_PRESSED);
  h.tap("HomeMc.hmeYesBtn");
  EXPECT_EQ(h.field(n), nullptr) << "the shell's field is emptied at once";
  EXPECT_FALSE(h.shell->HOME_PRESSED);
  EXPECT_FALSE(h.shell->GAME_STARTED);
  EXPECT_EQ(h.shell->root->current_label(), "a4");
  // The saved record has as many entries as the level has record keys. A key added to record_keys
  // without being written by the save, or the other way round, shows up here.
  EXPECT_EQ(h.store(n)->size(), LevelBase::record_keys(n).size());

  // Released: no more clocks, no more answers to network changes.
  h.wait(100);
  h.net.set_online(false);
  EXPECT_FALSE(h.shell->gameInterPause);
  h.net.set_online(true);

  lv = h.enter(n);
  EXPECT_EQ(h.need("LOADBTN")->current_frame(), 2);
  h.tap("LOADBTN");
  EXPECT_EQ(h.clip->current_label(), "a2");
  EXPECT_EQ(lv->Score, 14);
  EXPECT_EQ(lv->TIMECNT, 478);
  EXPECT_EQ(lv->hit(3), 1);
  // The clocks have to start again on continue as they do on a new game: one tick takes the
  // restored 14 to 21.
  h.wait(1000);
  EXPECT_EQ(lv->Score, 21);
}

TEST(LevelHome, NoClosesTheMenuAndBarPressesWaitWhileItIsOpen) {
  LevelHost h;
  LevelBase* lv = h.enter(1);
  h.tap("Play_level");
  h.tap("HOME_BTN");
  EXPECT_TRUE(h.visible("HomeMc"));
  // The menu covers the stage: a tap on an arrow below it does nothing.
  h.tap("RightBtn");
  EXPECT_EQ(h.clip->current_label(), "a1");
  h.tap("HomeMc.hmeNoBtn");
  EXPECT_FALSE(h.visible("HomeMc"));
  EXPECT_FALSE(h.shell->HOME_PRESSED);
  EXPECT_NE(h.field(1), nullptr);
  EXPECT_EQ(h.store(1)->size(), 0u) << "no only closes the menu";
  // No virtual time passed while the menu was open, so the first full second after it gives
  // exactly one tick.
  h.wait(1000);
  EXPECT_EQ(lv->Score, 7);
}

TEST_P(LevelLife, HintOpensTheLevelsWalkthroughAndChangesNothing) {
  const int n = GetParam();
  LevelHost h;
  LevelBase* lv = h.enter(n);
  h.tap("Play_level");
  // Taken with no wait between here and the comparison, so a clock tick cannot change the record
  // and any difference comes from the hint.
  Json before = lv->save_record();
  h.tap("HINT_BTN");
  EXPECT_FALSE(h.shell->HINT_PRESSED) << "the hint lasts only for its tap";
  ASSERT_EQ(h.links.opened.size(), 1u);
  // The links count from 0 and the levels from 1, so the second level opens entry 1.
  EXPECT_EQ(h.links.opened[0], h.settings.walkthrough_links[n - 1]);
  EXPECT_FALSE(h.visible("watch_vid"));
  EXPECT_EQ(lv->save_record(), before);
}

// ---------------------------------------------------------------------------------------------
// New game over a saved state, level-complete page, play again, next level

TEST(LevelLifecycle, NewGameOverASavedStateClearsItButKeepsScoreAndCountdown) {
  LevelHost h;
  LevelBase* lv = h.enter(1);
  h.tap("Play_level");
  h.wait(2000);
  // One mark of each kind that a new game must clear: a hit flag, a taken item and an entry in
  // GME_ARRAY.
  lv->set_hit(5);
  lv->set_taken(1);
  lv->GME_ARRAY = {1};
  lv->SAVE_FUN();
  lv = h.enter(1);
  ASSERT_EQ(h.need("LOADBTN")->current_frame(), 2);
  h.tap("Play_level");
  EXPECT_EQ(h.store(1)->size(), 0u);
  // Score and countdown keep their values from the save, 2 * 7 = 14 and 480 - 2 = 478, although
  // the store is emptied and the flags are cleared by the same tap.
  EXPECT_EQ(lv->Score, 14);
  EXPECT_EQ(lv->TIMECNT, 478);
  EXPECT_EQ(lv->hit(5), 0);
  EXPECT_EQ(lv->taken(1), 0);
  EXPECT_TRUE(lv->GME_ARRAY.empty());
  EXPECT_EQ(lv->GME_FRAME, 2);
}

TEST_P(LevelLife, LevelCompletePageShowsTheScoreAndClearsTheStore) {
  const int n = GetParam();
  LevelHost h;
  LevelBase* lv = h.enter(n);
  h.tap("Play_level");
  h.wait(2000);
  lv->set_hit(2);
  lv->SAVE_FUN();
  h.rt->set_input_locked(true);  // the exit door locks input before the ad break
  // REMOVE_LIST comes before FINAL_PAGE_FUN wherever these tests end a level; keep that order when
  // adding another.
  lv->REMOVE_LIST();
  lv->FINAL_PAGE_FUN();
  // The checks sit in a lambda because they must hold unchanged after a second call. The page
  // resets the countdown and the flags but keeps the score, so a repeat must neither clear the
  // total nor leave input locked.
  auto check_page = [&] {
    EXPECT_EQ(h.clip->current_label(), "FinalPage");
    EXPECT_EQ(h.text("total_txt"), "14");
    EXPECT_EQ(h.store(n)->size(), 0u);
    EXPECT_EQ(lv->TIMECNT, 480);
    EXPECT_EQ(lv->hit(2), 0);
    EXPECT_FALSE(h.rt->input_locked());
    EXPECT_FALSE(h.shell->GAME_STARTED);
    EXPECT_FALSE(h.shell->adIsshowed);
  };
  check_page();
  lv->FINAL_PAGE_FUN();  // the ad break may hand over twice
  check_page();
  h.wait(3000);
  EXPECT_EQ(lv->Score, 14) << "the clocks stand still on the level-complete page";

  h.tap("again_btn");
  EXPECT_EQ(h.clip->current_label(), "PLAYPAGE");
  EXPECT_EQ(h.need("LOADBTN")->current_frame(), 1);
  h.tap("Play_level");
  // One tick on top of the kept 14 gives 21. Play again differs here from leaving through
  // NextLevel, after which the next entry starts at 0.
  h.wait(1000);
  EXPECT_EQ(lv->Score, 21) << "the score goes on from the previous total";
}

TEST(LevelLifecycle, SaveOnTheLevelCompletePageOffersAFreshContinue) {
  LevelHost h;
  LevelBase* lv = h.enter(2);
  h.tap("Play_level");
  h.wait(3000);
  lv->set_hit(7);
  lv->REMOVE_LIST();
  lv->FINAL_PAGE_FUN();
  // The page had just emptied the store, so this record holds the state after the clearing: the
  // first view, no hit flags, and the 3 * 7 = 21 points that the page keeps.
  lv->SAVE_FUN();  // as a deactivation there does
  lv = h.enter(2);
  ASSERT_EQ(h.need("LOADBTN")->current_frame(), 2);
  h.tap("LOADBTN");
  EXPECT_EQ(h.clip->current_label(), "a1");
  EXPECT_EQ(lv->Score, 21);
  EXPECT_EQ(lv->hit(7), 0);
}

TEST(LevelLifecycle, SaveOnAFreshStartPageOffersContinueOnTheFirstView) {
  LevelHost h;
  LevelBase* lv = h.enter(3);
  // No game has begun yet, so the record holds only starting values. Continue must still accept it
  // and start the game properly, with the completion marks equal to the level's own table.
  lv->SAVE_FUN();  // as a deactivation on the start page does
  lv = h.enter(3);
  ASSERT_EQ(h.need("LOADBTN")->current_frame(), 2);
  h.tap("LOADBTN");
  EXPECT_EQ(h.clip->current_label(), "a1");
  EXPECT_TRUE(lv->GME_ARRAY.empty());
  EXPECT_EQ(lv->COMPLETE_ARR, level3_data().complete_arr);
  EXPECT_TRUE(h.shell->GAME_STARTED);
}

TEST_P(LevelLife, NextLevelLetsGoAndTheNextEntryStartsAtZero) {
  const int n = GetParam();
  LevelHost h;
  LevelBase* lv = h.enter(n);
  h.tap("Play_level");
  h.wait(2000);
  lv->REMOVE_LIST();
  lv->FINAL_PAGE_FUN();
  h.tap("NextLevel");
  EXPECT_EQ(h.field(n), nullptr);
  EXPECT_EQ(h.store(n)->size(), 0u);
  EXPECT_FALSE(h.shell->GAME_STARTED);
  EXPECT_FALSE(h.shell->HOME_PRESSED);
  EXPECT_EQ(h.shell->root->current_label(), "a4");
  h.wait(100);
  // The pointer is fetched again because the shell's field was emptied by the tap; the old
  // controller must not be used past that point.
  lv = h.enter(n);
  EXPECT_EQ(lv->Score, 0);
  EXPECT_EQ(h.need("LOADBTN")->current_frame(), 1);
}

TEST(LevelLifecycle, ADroppedControllerLeavesNoClockBehind) {
  LevelHost h;
  // The returned pointer is deliberately left unused, since it would dangle once the field is
  // reset below.
  h.enter(3);
  h.tap("Play_level");
  size_t with_level = h.rt->pending_timers();
  h.field(3).reset();  // the shell makes a new controller on the next entry
  // The two timers that go are the score clock and the countdown. An exact difference catches both
  // a clock left running and a timer cancelled that belongs to someone else.
  EXPECT_EQ(h.rt->pending_timers(), with_level - 2);
  h.wait(3000);  // nothing of the dropped controller may run
  h.tap("HOME_BTN");
  h.net.set_online(false);
  EXPECT_FALSE(h.shell->HOME_PRESSED);
  EXPECT_FALSE(h.shell->gameInterPause);
}

// ---------------------------------------------------------------------------------------------
// The levels' tables against the sizes of their rooms

TEST(LevelTables, MatchTheSizesOfEachRoom) {
  // The sizes are written out by hand, not taken from the level data, so a slip in a table cannot
  // confirm itself. Hotspot ranges include both ends and follow on from each other: 1 to 13, 14 to
  // 24 and 25 to 33 make 33.
  struct Sizes {
    int level;
    const char* store;
    std::vector<std::pair<int, int>> views;  // hotspot ranges
    int hotspots, items, hit_flags;
    // The order counts, not just the members: position w is the item shown on the window's frame
    // w, and the list is compared with in_win_arr entry by entry.
    std::vector<int> inspectable;
  };
  const Sizes sizes[] = {
      {1, "Tovermill_Exit-01", {{1, 13}, {14, 24}, {25, 33}}, 33, 23, 50, {4, 10, 19}},
      {2, "Tovermill_Exit-02", {{1, 10}, {11, 22}, {23, 33}}, 33, 22, 50, {2, 3, 19, 5, 7}},
      {3, "Tovermill_Exit-03", {{1, 6}, {7, 15}, {16, 21}, {22, 24}}, 24, 22, 43, {2, 15}},
  };
  for (const Sizes& s : sizes) {
    SCOPED_TRACE("level " + std::to_string(s.level));
    const LevelData& d = data_of(s.level);
    const int nv = static_cast<int>(s.views.size());
    EXPECT_EQ(d.level, s.level);
    EXPECT_EQ(d.store_name, s.store);
    ASSERT_EQ(static_cast<int>(d.views.size()), nv);
    for (int v = 0; v < nv; ++v) {
      EXPECT_EQ(d.views[v].label, "a" + std::to_string(v + 1));
      EXPECT_EQ(d.views[v].first_hotspot, s.views[v].first);
      EXPECT_EQ(d.views[v].last_hotspot, s.views[v].second);
    }
    EXPECT_EQ(d.hotspots, s.hotspots);
    EXPECT_EQ(d.total_items, s.items);
    EXPECT_EQ(d.hit_flags, s.hit_flags);
    // Tables by hotspot or item carry one extra entry because numbering starts at 1 and index 0
    // stands unused.
    EXPECT_EQ(d.complete_arr.size(), size_t(s.hotspots) + 1);
    EXPECT_EQ(d.completion_refs.size(), size_t(s.hotspots) + 1);
    EXPECT_EQ(d.object_proc_arr.size(), size_t(s.items) + 1);
    EXPECT_EQ(d.objecttake_arr.size(), size_t(s.items) + 1);
    // These two are indexed by frame number, not view number. Three views sit on frames 2 to 4, so
    // index 4 must exist and the size is 3 + 2 = 5.
    EXPECT_EQ(d.btnarr.size(), size_t(nv) + 2);
    EXPECT_EQ(d.lblarr.size(), size_t(nv) + 2);
    EXPECT_EQ(d.in_win_obj_arr.size(), s.inspectable.size() + 1);
    std::vector<int> win;
    for (size_t w = 1; w < d.in_win_arr.size(); ++w) win.push_back(d.in_win_arr[w].get<int>());
    EXPECT_EQ(win, s.inspectable);

    // Every reference lands inside the level's own numbering.
    for (size_t n = 1; n < d.completion_refs.size(); ++n) {
      // Entry 0 of a row is passed over. Each entry after it is a pair of kind and number: "h"
      // points to a hit flag, any other kind to an item, and each has its own upper limit.
      const Json& row = d.completion_refs[n];
      ASSERT_GE(row.size(), 2u) << "hotspot " << n << " has no condition";
      for (size_t i = 1; i < row.size(); ++i) {
        int v = row[i][1].get<int>();
        EXPECT_TRUE(row[i][0] == "h" ? v >= 1 && v <= s.hit_flags : v >= 1 && v <= s.items)
            << "hotspot " << n;
      }
    }
    std::set<int> no_rule;
    for (int k = 1; k <= s.items; ++k) {
      const Json& r = d.object_proc_arr[k];
      // A row with nothing after entry 0 is an item without a use rule. These are collected and
      // compared as a whole set below, so both a missing rule and an unexpected one fail.
      if (r.size() == 1) {
        no_rule.insert(k);
        continue;
      }
      const int code = r[1].get<int>();
      // The two rule shapes differ by one column: code 1 has its flag pair at index 5 and its
      // target at 6, code 2 has them at 4 and 5. In both, the number is the second part of the
      // pair.
      const size_t flags = code == 1 ? 5 : 4, targets = code == 1 ? 6 : 5;
      ASSERT_TRUE(code == 1 || code == 2) << "item " << k;
      int flag = r[flags][1].get<int>(), target = r[targets][1].get<int>();
      EXPECT_TRUE(flag >= 1 && flag <= s.hit_flags) << "item " << k;
      // Under code 1, a 2 at index 4 marks a use on the wall, whose target is not a hotspot number
      // and so is left out of the range check.
      bool wall = code == 1 && r[4] == 2;
      if (code == 2) {
        // Under code 2 the target is a position in the inspectable list, not an item number: with
        // the list 2, 15 only 1 and 2 are valid.
        EXPECT_TRUE(target >= 1 && target <= static_cast<int>(s.inspectable.size())) << k;
      } else if (!wall) {
        EXPECT_TRUE(target >= 1 && target <= s.hotspots) << "item " << k;
      }
    }
    std::set<int> inspect(s.inspectable.begin(), s.inspectable.end());
    if (s.level == 2) inspect.insert(22);  // never offered in play
    EXPECT_EQ(no_rule, inspect);
    // Every row of take flags: one flag; every mark starts clear but Level 1's hotspot 24.
    for (int k = 1; k <= s.items; ++k) EXPECT_EQ(d.objecttake_arr[k], Json::array({"", 0}));
    for (int n = 1; n <= s.hotspots; ++n)
      EXPECT_EQ(d.complete_arr[n], (s.level == 1 && n == 24) ? 1 : 0) << "hotspot " << n;
  }
}

TEST(LevelTables, ANewControllerStartsFromThemWithEveryFlagClear) {
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    LevelHost h;
    LevelBase* lv = h.enter(n);
    const LevelData& d = data_of(n);
    EXPECT_EQ(lv->GME_TOTAL, d.total_items);
    // Asserted, not merely expected, because the loop below reads flags up to hit_flags and must
    // not run past a short array.
    ASSERT_EQ(lv->HIT_ID_ARR.size(), size_t(d.hit_flags) + 1);
    for (int f = 1; f <= d.hit_flags; ++f) EXPECT_EQ(lv->hit(f), 0);
    EXPECT_EQ(lv->COMPLETE_ARR, d.complete_arr);
    EXPECT_EQ(lv->GME_BTNARR, d.btnarr);
    EXPECT_EQ(lv->OBJECT_PROC_ARR, d.object_proc_arr);
    EXPECT_EQ(lv->Score, 0);
    EXPECT_EQ(lv->TIMECNT, 480);
    ASSERT_EQ(lv->ZOOM_COMPLETE_ARR.size(), size_t(d.hotspots) + 1);
    // Level 3's hotspot 17 waits on three flags; every other row on one.
    for (int k = 1; k <= d.hotspots; ++k)
      EXPECT_EQ(lv->ZOOM_COMPLETE_ARR[k].size(), (n == 3 && k == 17) ? 4u : 2u) << k;
  }
}

// ---------------------------------------------------------------------------------------------
// The level clips' art against the tables

Rect bounds_of(const ClipPtr& c) { return c ? c->stage_bounds() : Rect{}; }

TEST_P(LevelLife, ArtHoldsEveryClipTheTablesAddress) {
  const int n = GetParam();
  const LevelData& d = data_of(n);
  LevelHost h;
  h.enter(n);
  const LevelArtPlan plan = level_art_plan(n);
  EXPECT_EQ(plan.views, static_cast<int>(d.views.size()));
  EXPECT_EQ(plan.items, d.total_items);
  std::vector<int> win;
  for (size_t w = 1; w < d.in_win_arr.size(); ++w) win.push_back(d.in_win_arr[w].get<int>());
  EXPECT_EQ(plan.window_items, win);

  const ClipPtr& m = h.clip;
  // The start page and the level-complete page add two frames to the views: three views make 5
  // frames, with "a1" to "a3" on 2 to 4 and "FinalPage" last.
  EXPECT_EQ(m->total_frames(), static_cast<int>(d.views.size()) + 2);
  EXPECT_EQ(m->frame_of("PLAYPAGE"), 1);
  for (size_t v = 0; v < d.views.size(); ++v) EXPECT_EQ(m->frame_of(d.views[v].label), int(v) + 2);
  EXPECT_EQ(m->frame_of("FinalPage"), m->total_frames());

  m->goto_and_stop(2);
  ClipPtr cont = h.at("PAN_MC.CONT_MC");
  ASSERT_NE(cont, nullptr);
  // Slots md count from 1 like the items, while the places nn count from 0, so item k's check
  // looks at md k and nn k - 1.
  for (int k = 1; k <= d.total_items; ++k) {
    ClipPtr md = cont->clip("md" + std::to_string(k));
    ASSERT_NE(md, nullptr) << k;
    EXPECT_NE(md->text("stxt"), nullptr) << k;
    EXPECT_FALSE(md->text("stxt")->visible()) << k;
    // The stage is 800 wide, so a left edge at 800 or beyond keeps a slot off it entirely.
    EXPECT_GE(md->stage_bounds().x, 800) << "slot " << k << " must wait out of sight";
    EXPECT_NE(cont->clip("nn" + std::to_string(k - 1)), nullptr) << k;
  }
  ClipPtr nn0 = cont->clip("nn0");
  EXPECT_NEAR(nn0->local_to_global({0, 0}).x, 735, 1e-6);
  const double top = nn0->local_to_global({0, 0}).y;
  EXPECT_NEAR(top, 95, 5) << "place 0 near the bar's top";
  // Four places span 399, close to 100 each. With place 0 at 90 to 100, place 4 starts at 489 to
  // 499, below the stage's bottom edge at 480.
  EXPECT_NEAR(cont->clip("nn4")->local_to_global({0, 0}).y - top, 399, 1e-6);
  ClipPtr called = h.at("called");
  ASSERT_NE(called, nullptr);
  EXPECT_EQ(called->total_frames(), d.total_items);
  // Either being hidden or lying off the stage is enough; only a clip that is both visible and
  // within the stage fails.
  EXPECT_FALSE(called->on_stage_visible() && called->stage_bounds().intersects({0, 0, 800, 480}));
  ClipPtr win_clip = h.at("IN_WIN_PAN");
  ASSERT_NE(win_clip, nullptr);
  for (size_t w = 1; w <= win.size(); ++w) {
    EXPECT_EQ(win_clip->frame_of("a" + std::to_string(w)), int(w));
    win_clip->goto_and_stop(int(w));
    EXPECT_NE(win_clip->clip("in_" + std::to_string(w)), nullptr) << w;
  }
  EXPECT_EQ(win_clip->frame_of("empty"), int(win.size()) + 1);
  for (const char* name : {"RightBtn", "LeftBtn", "UpBtn", "DownBtn", "HINT_BTN", "HOME_BTN",
                           "CloseBtn", "watch_vid", "HomeMc", "popUp", "PAN_MC.Up_Arr",
                           "PAN_MC.Down_Arr", "HomeMc.hmeYesBtn", "HomeMc.hmeNoBtn", "popUp.okBtn"})
    EXPECT_NE(h.at(name), nullptr) << name;
  EXPECT_NE(m->text("Scoretxt"), nullptr);
  EXPECT_NE(m->text("TimeTxt"), nullptr);
  // Each wall clip is looked for with the level on its own frame, one past the view number.
  for (size_t v = 1; v <= d.views.size(); ++v) {
    m->goto_and_stop(int(v) + 1);
    EXPECT_NE(h.at("Clip" + std::to_string(v)), nullptr) << v;
  }
  m->goto_and_stop("FinalPage");
  for (const char* name : {"again_btn", "NextLevel", "rateBtn", "popUp"})
    EXPECT_NE(h.at(name), nullptr) << name;
  EXPECT_NE(m->text("total_txt"), nullptr);
}

TEST_P(LevelLife, ButtonsAreLargeEnoughApartAndAboveTheRoom) {
  LevelHost h;
  LevelBase* lv = h.enter(GetParam());
  const ClipPtr& m = h.clip;
  // The tappable things shown together, per page.
  const std::vector<std::pair<int, std::vector<std::string>>> pages = {
      {1, {"Play_level", "LOADBTN", "rateBtn"}},
      {2,
       {"RightBtn", "LeftBtn", "UpBtn", "DownBtn", "HINT_BTN", "HOME_BTN", "CloseBtn",
        "PAN_MC.Up_Arr", "PAN_MC.Down_Arr"}},
      {2, {"HomeMc.hmeYesBtn", "HomeMc.hmeNoBtn"}},
      {2, {"popUp.okBtn"}},
      {m->total_frames(), {"again_btn", "NextLevel", "rateBtn"}},
  };
  for (const auto& [frame, names] : pages) {
    m->goto_and_stop(frame);
    for (const auto& a : names) {
      Rect r = bounds_of(h.at(a));
      EXPECT_GE(r.w, kMinTapW) << a;
      EXPECT_GE(r.h, kMinTapH) << a;
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.right() <= 800 && r.bottom() <= 480) << a;
      for (const auto& b : names)
        if (a != b) {
          // Only the centre of the other button must be clear, so edges may overlap a little. Both
          // loops run over the full list, so each pair is tested both ways round, which matters
          // when a large button covers a small one.
          EXPECT_FALSE(r.contains(bounds_of(h.at(b)).centre())) << a << " over " << b;
        }
    }
  }
  // The bar's slots take the finger over their whole touch square.
  m->goto_and_stop(2);
  // Only the size is checked here. The slots wait to the right of the stage, so the test for lying
  // inside it would fail for them by design.
  for (int k = 1; k <= lv->data.total_items; ++k) {
    Rect r = bounds_of(h.at("PAN_MC.CONT_MC.md" + std::to_string(k)));
    EXPECT_GE(r.w, kMinTapW) << "slot " << k;
    EXPECT_GE(r.h, kMinTapH) << "slot " << k;
  }
  // Stacking on the room views: the level frame above the wall, dialogs above everything.
  int wall = m->child_index(*h.at("Clip1"));
  int window = m->child_index(*h.at("IN_WIN_PAN"));
  for (const char* name : {"RightBtn", "LeftBtn", "DownBtn", "HINT_BTN", "HOME_BTN", "PAN_MC"}) {
    EXPECT_GT(m->child_index(*h.at(name)), wall) << name;
    // The item bar has to lie above the wall only; its place relative to the item window is left
    // open.
    if (std::string(name) != "PAN_MC") {
      EXPECT_GT(m->child_index(*h.at(name)), window) << name;
    }
  }
  // Together with the next two checks this fixes the order from below: the bar, "called", the home
  // menu and, as the very last child, the pop-up. A clip added to the level after the pop-up
  // breaks the last check.
  EXPECT_GT(m->child_index(*h.at("called")), m->child_index(*h.at("PAN_MC")));
  EXPECT_GT(m->child_index(*h.at("HomeMc")), m->child_index(*h.at("called")));
  EXPECT_EQ(m->child_index(*h.at("popUp")), static_cast<int>(m->num_children()) - 1);
}

}  // namespace
}  // namespace tov
