// SPDX-License-Identifier: MIT
// The game's settings: the privacy-policy link, one walkthrough link per level, the three advert
// unit ids, the advert mode, and how the stage is laid onto the screen. Hosts load them
// (hosts/common/settings_file.h) and hand them to the game read-only; every value has a default.
#pragma once
#include <string>
#include <vector>

namespace tov {

enum class AdMode { House, None };

// How the 800 x 480 stage meets a screen of another shape: stretched to it on both axes, or
// scaled evenly to fit inside it, centred, with the margins continuing the screen's background.
enum class StageScale { Stretch, Fit };

struct Settings {
  std::string privacy_link;
  std::vector<std::string> walkthrough_links;  // one per room, level 1 first
  std::string banner_unit_id = "tovermill-house-banner";
  std::string interstitial_unit_id = "tovermill-house-interstitial";
  std::string rewarded_unit_id = "tovermill-house-rewarded";
  AdMode ads = AdMode::House;
  StageScale scale = StageScale::Stretch;  // used by the hosts only
  bool mute = false;  // the player's sound switch; the hosts keep it when it changes
};

}  // namespace tov
