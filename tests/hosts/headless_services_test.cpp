// SPDX-License-Identifier: MIT
// The recording services of headless runs record exactly what the game asked of them.
#include "hosts/common/headless_services.h"

#include <gtest/gtest.h>

namespace tov {
namespace {

// Drives the services directly, without a runtime, and compares the state they expose (plays in
// order, opened and refused links, the awake flag) with the calls made. The network differs in
// that it calls a listener back, which reads the new state while it runs. Each test builds its own
// objects, so the tests do not depend on one another.
TEST(HeadlessServices, SoundRecordsPlaysOfRegisteredNamesOnly) {
  RecordingSound sound;
  sound.register_sound("Button");
  sound.register_sound("Door");
  EXPECT_TRUE(sound.has("Button"));
  // Names are case-sensitive.
  EXPECT_FALSE(sound.has("button"));
  sound.play("Button");
  // An unregistered name leaves no trace, so four plays give three entries.
  sound.play("Missing");
  sound.play("Door");
  sound.play("Button");
  sound.stop_all();
  sound.stop_all();
  EXPECT_EQ(sound.played, (std::vector<std::string>{"Button", "Door", "Button"}));
  EXPECT_EQ(sound.stop_all_calls, 2);
}

TEST(HeadlessServices, NetworkFiresOnChangeOnlyWhenTheStateChanges) {
  ScriptedNetwork net;
  EXPECT_TRUE(net.supported());
  ASSERT_EQ(net.interfaces().size(), 1u);
  EXPECT_EQ(net.interfaces()[0].name, "wlan0");
  EXPECT_TRUE(net.any_active());
  int fired = 0;
  std::vector<bool> seen;
  // Reading any_active() inside the listener shows that the state changes before the listener is
  // called.
  net.on_change([&] {
    ++fired;
    seen.push_back(net.any_active());
  });
  // The network starts online, so of these four calls only the second and fourth change anything,
  // giving false, then true.
  net.set_online(true);  // no change
  net.set_online(false);
  net.set_online(false);
  net.set_online(true);
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));

  // A listener that replaces itself while running, then none at all.
  int second = 0;
  // The first change runs the outer listener, which installs the inner one; the second change runs
  // the inner, so second ends at 1. The listener is replaced during its own call, and set_online
  // must survive that.
  net.on_change([&] { net.on_change([&] { ++second; }); });
  net.set_online(false);
  net.set_online(true);
  EXPECT_EQ(second, 1);
  // An empty function means no listener; the next change must not try to call it.
  net.on_change({});
  net.set_online(false);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(ScriptedNetwork(false).any_active());
}

TEST(HeadlessServices, LinksRecordOpenedAndRefusedLinks) {
  RecordingLinks links;
  // One case has an accepted scheme but a line break inside, so the scheme alone does not decide.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://example.org/walkthrough", true},
      {"http://example.org", true},
      {"file:///srv/pages/privacy.html", true},
      {"javascript:alert(1)", false},
      {"data:text/html,x", false},
      {"https://example.org/\nx", false},
      {"", false}};
  // Both lists are built from the same table, so the order of the records is checked along with
  // the return values.
  std::vector<std::string> want_open, want_refused;
  for (const auto& [url, ok] : cases) {
    EXPECT_EQ(links.open(url), ok) << url;
    (ok ? want_open : want_refused).push_back(url);
  }
  EXPECT_EQ(links.opened, want_open);
  EXPECT_EQ(links.refused, want_refused);
}

TEST(HeadlessServices, AppRecordsQuitAndKeepAwake) {
  HeadlessApp app;
  EXPECT_FALSE(app.quit_requested());
  EXPECT_FALSE(app.awake);
  app.keep_awake(true);
  EXPECT_TRUE(app.awake);
  app.keep_awake(false);
  EXPECT_FALSE(app.awake);
  // Only raises a flag; the test process carries on.
  app.quit();
  EXPECT_TRUE(app.quit_requested());
}

TEST(HeadlessServices, NoAdsSupportsNothingAndCreatesNothing) {
  NoAds ads;
  bool initialised = false;
  // Stays silent even after set_up and initialise, unlike the house adverts.
  ads.on_initialised([&] { initialised = true; });
  ads.set_up("admob");
  ads.initialise();
  EXPECT_FALSE(initialised);
  EXPECT_FALSE(ads.is_supported());
  EXPECT_FALSE(ads.serves_platform("admob"));
  EXPECT_FALSE(ads.interstitials_supported());
  EXPECT_FALSE(ads.rewarded_supported());
  EXPECT_EQ(ads.create_banner(), nullptr);
  EXPECT_EQ(ads.create_interstitial(), nullptr);
  EXPECT_EQ(ads.create_rewarded(), nullptr);
}

}  // namespace
}  // namespace tov
