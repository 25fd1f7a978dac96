// SPDX-License-Identifier: MIT
// Services for runs without a window or a device: they do nothing real, they record what the
// game asked for, so that input scripts and tests can check it (sounds played, links opened,
// quit and keep-awake requests) and can drive the network state.
#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/services/ads.h"
#include "runtime/services/app.h"
#include "runtime/services/links.h"
#include "runtime/services/network.h"
#include "runtime/services/sound.h"

namespace tov {

// Knows the names registered with it; plays of those are recorded, others do nothing.
class RecordingSound : public SoundService {
 public:
  void register_sound(const std::string& name) { names_.insert(name); }
  bool has(const std::string& name) const override { return names_.count(name) > 0; }
  void play(const std::string& name) override;
  void stop_all() override;
  void loop(const std::string& name) override;
  void stop_loop() override { looping.clear(); }

  std::vector<std::string> played;  // in play order
  int stop_all_calls = 0;
  std::string looping;                    // the loop that would be heard now, "" for none
  std::vector<std::string> loops_started;  // every loop started, in order

 private:
  std::set<std::string> names_;
};

// One interface, "wlan0", active while online; set_online() fires the change listener when the
// state changes.
class ScriptedNetwork : public NetworkInfo {
 public:
  explicit ScriptedNetwork(bool online = true) : online_(online) {}
  bool supported() const override { return true; }
  std::vector<NetworkInterface> interfaces() const override { return {{"wlan0", online_}}; }
  void on_change(std::function<void()> fn) override { listener_ = std::move(fn); }
  void set_online(bool online);
  bool online() const { return online_; }

 private:
  bool online_;
  std::function<void()> listener_;
};

// Records every link asked for: openable ones (is_openable_link) in `opened`, the rest in
// `refused`.
class RecordingLinks : public LinkOpener {
 public:
  bool open(const std::string& url) override;
  std::vector<std::string> opened, refused;
};

class HeadlessApp : public App {
 public:
  void quit() override { quit_ = true; }
  bool quit_requested() const override { return quit_; }
  void keep_awake(bool on) override { awake = on; }
  bool awake = false;

 private:
  bool quit_ = false;
};

// The advert extension of a platform that has none: not supported, nothing can be created.
class NoAds : public AdExtension {
 public:
  bool is_supported() const override { return false; }
  bool serves_platform(const std::string&) const override { return false; }
  void set_up(const std::string&) override {}
  void on_initialised(std::function<void()>) override {}
  void initialise() override {}
  std::shared_ptr<BannerAd> create_banner() override { return nullptr; }
  bool interstitials_supported() const override { return false; }
  std::shared_ptr<InterstitialAd> create_interstitial() override { return nullptr; }
  bool rewarded_supported() const override { return false; }
  std::shared_ptr<RewardedAd> create_rewarded() override { return nullptr; }
};

}  // namespace tov
