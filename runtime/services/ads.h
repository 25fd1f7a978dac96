// SPDX-License-Identifier: MIT
// The advert extension: banners, interstitials and rewarded videos, with the events a real
// extension reports. Error events carry an error code. Objects are owned by the caller once
// created; destroy() removes what they show.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace tov {

enum class AdEventKind { Loaded, Error, Shown, FailedToShow, Dismissed };

struct AdEvent {
  AdEventKind kind = AdEventKind::Loaded;
  int error_code = 0;
};

using AdListener = std::function<void(const AdEvent&)>;

class BannerAd {
 public:
  virtual ~BannerAd() = default;
  virtual void set_unit_id(const std::string& id) = 0;
  virtual void set_adaptive_size() = 0;
  virtual void place_bottom_centre() = 0;
  virtual void on(AdEventKind kind, AdListener fn) = 0;  // Loaded, Error
  virtual void load() = 0;
  virtual void show() = 0;
  virtual void destroy() = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void set_unit_id(const std::string& id) = 0;
  virtual void on(AdEventKind kind, AdListener fn) = 0;  // all five kinds
  virtual void load() = 0;
  virtual bool is_loaded() const = 0;
  virtual void show() = 0;
  virtual void destroy() = 0;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  virtual void set_unit_id(const std::string& id) = 0;
  virtual void on(AdEventKind kind, AdListener fn) = 0;  // Loaded, Error, Shown, Dismissed
  virtual void load() = 0;
  virtual bool is_loaded() const = 0;
  virtual void show() = 0;
};

class AdExtension {
 public:
  virtual ~AdExtension() = default;
  virtual bool is_supported() const = 0;
  virtual bool serves_platform(const std::string& platform) const = 0;  // "admob"
  virtual void set_up(const std::string& platform) = 0;
  virtual void on_initialised(std::function<void()> fn) = 0;
  virtual void initialise() = 0;
  // May give null ("could not create").
  virtual std::shared_ptr<BannerAd> create_banner() = 0;
  virtual bool interstitials_supported() const = 0;
  virtual std::shared_ptr<InterstitialAd> create_interstitial() = 0;
  virtual bool rewarded_supported() const = 0;
  virtual std::shared_ptr<RewardedAd> create_rewarded() = 0;
};

}  // namespace tov
