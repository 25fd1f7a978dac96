// SPDX-License-Identifier: MIT
// House adverts on the virtual clock: initialisation, load times, what each advert shows and
// where, its close button, the events in their order and the errors of a real extension.
#include "hosts/common/house_ads.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace tov {
namespace {

// Runs house adverts on a Runtime whose clock the tests move themselves, with wait() and the ticks
// in tap(), so no real time passes. AdsHost declares its library, runtime and adverts in that
// order because each is built on the one before. Listeners made by record() append one line per
// event, so comparing `events` checks kinds, order and error codes together. What is on screen is
// found by clip path in the runtime's overlay, where a null clip means that nothing is shown.
struct AdsHost {
  Library lib;
  Runtime rt{lib};
  HouseAds ads{rt};
  std::vector<std::string> events;

  // The name is copied because the listener outlives this call. It also holds `this`, so the host
  // must outlive any event that reaches it.
  AdListener record(const std::string& who) {
    return [this, who](const AdEvent& ev) {
      // Indexed by the enum's value, so the names must stand in the order of AdEventKind.
      static const char* names[] = {"loaded", "error", "shown", "failed", "dismissed"};
      std::string line = who + " " + names[static_cast<int>(ev.kind)];
      // Only the two failure kinds carry a code, as in "i failed 1".
      if (ev.kind == AdEventKind::Error || ev.kind == AdEventKind::FailedToShow)
        line += " " + std::to_string(ev.error_code);
      events.push_back(line);
    };
  }
  template <class Ad>
  void listen(Ad& ad, const std::string& who, std::vector<AdEventKind> kinds) {
    // A kind left out of the list never shows up in `events`, so an exact comparison says nothing
    // about it.
    for (AdEventKind k : kinds) ad.on(k, record(who));
  }
  ClipPtr overlay(const std::string& path) const { return rt.overlay()->clip_path(path); }
  void wait(double ms) { rt.advance(ms); }
  void tap(const ClipPtr& c) {
    // A failed ASSERT here leaves only this helper; the calling test goes on to its next line.
    ASSERT_TRUE(c);
    // Taken once before the press, so the release lands on the same point even if the clip has
    // moved or gone by then.
    Point p = c->stage_bounds().centre();
    rt.press(p);
    // A tick after each half lets the runtime handle press and release as separate steps.
    rt.tick();
    rt.release(p);
    rt.tick();
  }
  std::vector<std::string> texts(const ClipPtr& c) const {
    std::vector<std::string> out;
    // Walks the tree depth first, parents' texts in child order. It is a std::function because a
    // plain lambda cannot call itself by name.
    std::function<void(const Clip&)> walk = [&](const Clip& k) {
      for (const NodePtr& n : k.children()) {
        // The kind is checked before each static_cast, which has no check of its own.
        if (n->kind() == NodeKind::Text) out.push_back(static_cast<TextNode&>(*n).text());
        if (n->kind() == NodeKind::Clip) walk(static_cast<Clip&>(*n));
      }
    };
    // A null clip gives an empty list, so mentions_game() is then false.
    if (c) walk(*c);
    return out;
  }
  bool mentions_game(const ClipPtr& c) const {
    for (const std::string& t : texts(c))
      if (t.find("Tovermill Exit") != std::string::npos) return true;
    return false;
  }
};

const std::vector<AdEventKind> kAllKinds = {AdEventKind::Loaded, AdEventKind::Error,
                                            AdEventKind::Shown, AdEventKind::FailedToShow,
                                            AdEventKind::Dismissed};

TEST(HouseAds, InitialisesOnceAfterSetUpForAdmobOnly) {
  AdsHost h;
  EXPECT_TRUE(h.ads.is_supported());
  EXPECT_TRUE(h.ads.serves_platform("admob"));
  EXPECT_FALSE(h.ads.serves_platform("other"));
  int fired = 0;
  h.ads.on_initialised([&] { ++fired; });
  // The early call is not remembered either: set_up alone would not fire the event later.
  h.ads.initialise();  // not set up yet: nothing happens
  h.wait(1000);
  EXPECT_EQ(fired, 0);
  h.ads.set_up("admob");
  h.ads.initialise();
  // A second call while the first is pending must not lead to a second event; the long wait at the
  // end would show it.
  h.ads.initialise();
  EXPECT_EQ(fired, 0) << "the event comes later, on the runtime clock";
  h.wait(HouseAds::kInitialiseMs + 50);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(h.ads.initialised());
  h.wait(2000);
  EXPECT_EQ(fired, 1);
}

TEST(HouseAds, InterstitialLoadsShowsOverTheStageAndThePlayerClosesIt) {
  AdsHost h;
  auto ad = h.ads.create_interstitial();
  h.listen(*ad, "i", kAllKinds);
  ad->load();
  // Checks 50 ms before the load time and then 50 ms after it, so the result does not hang on the
  // exact tick.
  h.wait(HouseAds::kLoadMs - 50);
  EXPECT_FALSE(ad->is_loaded());
  h.wait(100);
  ASSERT_TRUE(ad->is_loaded());
  ad->show();
  EXPECT_FALSE(ad->is_loaded()) << "showing uses it up";
  ClipPtr shown = h.overlay("interstitial");
  ASSERT_TRUE(shown);
  Rect b = shown->stage_bounds();
  // The bounds may reach past the stage but must cover all of its 800 x 480.
  EXPECT_LE(b.x, 0);
  EXPECT_LE(b.y, 0);
  EXPECT_GE(b.right(), 800);
  EXPECT_GE(b.bottom(), 480);
  EXPECT_TRUE(h.mentions_game(shown));
  // It swallows every touch on the stage.
  EXPECT_EQ(h.rt.touch_target({400, 240}), shown);
  // Counted from show(): no button 100 ms before the limit, and one 100 ms after it.
  h.wait(HouseAds::kCloseAfterMs - 100);
  EXPECT_FALSE(h.overlay("interstitial.close"));
  h.wait(200);
  ClipPtr close = h.overlay("interstitial.close");
  ASSERT_TRUE(close);
  EXPECT_GE(close->stage_bounds().w, 44);
  EXPECT_GE(close->stage_bounds().h, 44);
  h.tap(close);
  EXPECT_FALSE(h.overlay("interstitial"));
  EXPECT_EQ(h.events, (std::vector<std::string>{"i loaded", "i shown", "i dismissed"}));
}

TEST(HouseAds, ErrorsAreThoseOfARealExtension) {
  struct Case {
    const char* name;
    // Each case gets a fresh host. In the cases that fail at once no time passes afterwards, so
    // the errors must be delivered inside the calls.
    std::function<void(AdsHost&)> act;
    std::vector<std::string> events;
  } cases[] = {
      {"interstitial shown before loading",
       [](AdsHost& h) {
         auto ad = h.ads.create_interstitial();
         h.listen(*ad, "i", kAllKinds);
         // Showing too early is a failed show for an interstitial but an error event for a
         // rewarded advert, both with code 1.
         ad->show();
       },
       {"i failed 1"}},
      {"interstitial loaded or shown while on screen",
       [](AdsHost& h) {
         auto ad = h.ads.create_interstitial();
         h.listen(*ad, "i", kAllKinds);
         ad->load();
         h.wait(500);
         ad->show();
         // The advert is still on screen, so load gives an error and show a failed show, both with
         // code 3.
         ad->load();
         ad->show();
       },
       {"i loaded", "i shown", "i error 3", "i failed 3"}},
      {"rewarded shown before loading",
       [](AdsHost& h) {
         auto ad = h.ads.create_rewarded();
         h.listen(
             *ad, "r",
             {AdEventKind::Loaded, AdEventKind::Error, AdEventKind::Shown, AdEventKind::Dismissed});
         ad->show();
       },
       {"r error 1"}},
      {"rewarded loaded while on screen",
       [](AdsHost& h) {
         auto ad = h.ads.create_rewarded();
         h.listen(
             *ad, "r",
             {AdEventKind::Loaded, AdEventKind::Error, AdEventKind::Shown, AdEventKind::Dismissed});
         ad->load();
         h.wait(500);
         ad->show();
         ad->load();
       },
       {"r loaded", "r shown", "r error 3"}},
  };
  for (const Case& c : cases) {
    AdsHost h;
    c.act(h);
    EXPECT_EQ(h.events, c.events) << c.name;
  }
}

TEST(HouseAds, DestroyedInterstitialNeverLoadsAndOneOnScreenClosesSilently) {
  AdsHost h;
  auto loading = h.ads.create_interstitial();
  h.listen(*loading, "a", kAllKinds);
  loading->load();
  // Destroyed with the load still pending: the 1000 ms wait would bring out a late "a loaded".
  loading->destroy();
  h.wait(1000);
  EXPECT_FALSE(loading->is_loaded());

  auto shown = h.ads.create_interstitial();
  h.listen(*shown, "b", kAllKinds);
  shown->load();
  h.wait(500);
  shown->show();
  shown->destroy();
  EXPECT_TRUE(h.overlay("interstitial")) << "the advert on screen is the system's now";
  h.wait(HouseAds::kCloseAfterMs + 100);
  h.tap(h.overlay("interstitial.close"));
  EXPECT_FALSE(h.overlay("interstitial"));
  // The player can still close the advert, but no "b dismissed" follows, since its object was
  // destroyed before that.
  EXPECT_EQ(h.events, (std::vector<std::string>{"b loaded", "b shown"}));
}

TEST(HouseAds, BannerShowsAtTheBottomCentreOnceLoadedAndGoesWhenDestroyed) {
  AdsHost h;
  auto banner = h.ads.create_banner();
  ASSERT_TRUE(banner);
  h.listen(*banner, "b", {AdEventKind::Loaded, AdEventKind::Error});
  banner->set_adaptive_size();
  banner->place_bottom_centre();
  banner->load();
  banner->show();  // asked before it loaded: it comes when it has
  EXPECT_FALSE(h.overlay("banner"));
  h.wait(HouseAds::kLoadMs + 50);
  ClipPtr shown = h.overlay("banner");
  ASSERT_TRUE(shown);
  Rect b = shown->stage_bounds();
  // The stage is 800 wide, so its centre is at 400; one unit is allowed for rounding.
  EXPECT_NEAR(b.centre().x, 400, 1);
  EXPECT_NEAR(b.bottom(), 480, 1);
  EXPECT_LE(b.h, 60) << "a strip, not a cover";
  EXPECT_TRUE(h.mentions_game(shown));
  EXPECT_EQ(h.rt.touch_target({400, 100}), nullptr) << "the rest of the stage stays free";
  // Unlike an interstitial on screen, a banner goes at once when its object is destroyed.
  banner->destroy();
  EXPECT_FALSE(h.overlay("banner"));
  EXPECT_EQ(h.events, (std::vector<std::string>{"b loaded"}));

  auto early = h.ads.create_banner();
  early->load();
  early->show();
  // Cancels both the pending load and the remembered show.
  early->destroy();
  h.wait(1000);
  EXPECT_FALSE(h.overlay("banner")) << "destroyed before it loaded";
}

TEST(HouseAds, RewardedVideoCountsDownFiveSecondsThenCanBeClosed) {
  AdsHost h;
  auto ad = h.ads.create_rewarded();
  h.listen(*ad, "r",
           {AdEventKind::Loaded, AdEventKind::Error, AdEventKind::Shown, AdEventKind::Dismissed});
  ad->load();
  h.wait(500);
  ASSERT_TRUE(ad->is_loaded());
  ad->show();
  ClipPtr shown = h.overlay("rewarded");
  ASSERT_TRUE(shown);
  EXPECT_GE(shown->stage_bounds().w, 800);
  EXPECT_TRUE(h.mentions_game(shown));
  // Checked half-way through each second.
  h.wait(500);
  for (int left = HouseAds::kRewardSeconds; left >= 1; --left) {
    // Looked up afresh on each pass, so a replaced text node would not leave the test reading an
    // old one.
    TextPtr count = shown->text("countdown");
    ASSERT_TRUE(count) << left;
    EXPECT_EQ(count->text(), std::to_string(left));
    EXPECT_FALSE(h.overlay("rewarded.close")) << left;
    h.wait(1000);
  }
  ClipPtr close = h.overlay("rewarded.close");
  ASSERT_TRUE(close);
  h.tap(close);
  EXPECT_FALSE(h.overlay("rewarded"));
  EXPECT_EQ(h.events, (std::vector<std::string>{"r loaded", "r shown", "r dismissed"}));
  EXPECT_FALSE(ad->is_loaded());
  // Showing used up the first load, so a new one is needed before the advert is ready again.
  ad->load();
  h.wait(500);
  EXPECT_TRUE(ad->is_loaded()) << "the same object loads again";
}

}  // namespace
}  // namespace tov
