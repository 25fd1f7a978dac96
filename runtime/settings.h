// The game's settings: the privacy-policy link, one walkthrough link per level, the three advert
// unit ids and the advert mode. Hosts load them (hosts/common/settings_file.h) and hand them to
// the game read-only; every value has a default.
#pragma once
#include <array>
#include <string>

namespace tov {

enum class AdMode { House, None };

struct Settings {
  std::string privacy_link;
  std::array<std::string, 3> walkthrough_links;  // levels 1, 2, 3
  std::string banner_unit_id = "tovermill-house-banner";
  std::string interstitial_unit_id = "tovermill-house-interstitial";
  std::string rewarded_unit_id = "tovermill-house-rewarded";
  AdMode ads = AdMode::House;
  bool mute = false;  // the player's sound switch; the hosts keep it when it changes
};

}  // namespace tov
