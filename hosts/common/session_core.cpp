// SPDX-License-Identifier: MIT
// The part of a game session every host shares (see app_setup.h): the art, the runtime, the
// adverts the settings ask for, the services and the game, in that order. It touches no file,
// so the browser build has it too.
#include "hosts/common/app_setup.h"
#include "hosts/common/headless_services.h"
#include "hosts/common/house_ads.h"
#include "shell/art.h"

namespace tov {

SessionCore::SessionCore(const Settings& settings, const PlatformServices& platform,
                         StoreProvider* stores)
    : settings_(settings) {
  build_art(library_);
  runtime_ = std::make_unique<Runtime>(library_, platform.sound);
  if (settings_.ads == AdMode::House)
    ads_ = std::make_unique<HouseAds>(*runtime_);
  else
    ads_ = std::make_unique<NoAds>();  // the game runs its no-advert paths
  services_.sound = platform.sound;
  services_.stores = stores;
  services_.network = platform.network;
  services_.links = platform.links;
  services_.ads = ads_.get();
  services_.app = platform.app;
  services_.settings = &settings_;
  game_ = make_game(*runtime_, services_);
}

SessionCore::~SessionCore() = default;

}  // namespace tov
