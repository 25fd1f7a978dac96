// SPDX-License-Identifier: MIT
// House adverts: the advert extension every host hands the game for `ads: house`. It behaves
// like a real extension (initialised event, load times, Loaded / Shown / Dismissed and the
// errors) but everything it shows is the game's own promotion, drawn into the runtime's overlay
// layer above the stage, and everything runs on the runtime's clock.
//
//   overlay.banner                     320 x 50 strip at the bottom centre
//   overlay.interstitial               the whole stage; its `close` button appears after 2 s
//   overlay.rewarded                   the whole stage; a 5 s `countdown`, then its `close`
//
// An interstitial that is on screen stays there until the player closes it, even when the game
// destroys its object meanwhile (the advert belongs to the system once shown, as with a real
// extension); it then closes without events. A destroyed banner disappears at once.
//
//   HouseAds ads(rt);
//   Services services{...};  services.ads = &ads;
#pragma once
#include <memory>

#include "runtime/runtime.h"
#include "runtime/services/ads.h"

namespace tov {

class HouseAds : public AdExtension {
 public:
  static constexpr double kInitialiseMs = 300;   // set-up to the initialised event
  static constexpr double kLoadMs = 400;         // load() to Loaded
  static constexpr double kCloseAfterMs = 2000;  // interstitial shown to its close button
  static constexpr int kRewardSeconds = 5;       // rewarded video countdown

  // Error codes, as a real extension numbers them.
  static constexpr int kErrorInternal = 0;  // the object was destroyed
  static constexpr int kErrorNotReady = 1;  // show before Loaded
  static constexpr int kErrorBusy = 3;      // load or show while the advert is on screen

  explicit HouseAds(Runtime& rt);
  ~HouseAds() override;

  bool is_supported() const override { return true; }
  bool serves_platform(const std::string& platform) const override;
  void set_up(const std::string& platform) override;
  void on_initialised(std::function<void()> fn) override;
  void initialise() override;
  std::shared_ptr<BannerAd> create_banner() override;
  bool interstitials_supported() const override { return true; }
  std::shared_ptr<InterstitialAd> create_interstitial() override;
  bool rewarded_supported() const override { return true; }
  std::shared_ptr<RewardedAd> create_rewarded() override;

  bool initialised() const;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace tov
