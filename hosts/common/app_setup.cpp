// SPDX-License-Identifier: MIT
// Builds a game session: art, runtime, settings, stores, adverts and the game, in that order.
#include "hosts/common/app_setup.h"

#include <cstdio>

#include "shell/art.h"
#include "hosts/common/headless_services.h"
#include "hosts/common/house_ads.h"
#include "hosts/common/paths.h"
#include "hosts/common/settings_file.h"

namespace tov {

Report stderr_report() {
  return [](const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
  };
}

GameSession::GameSession(const Options& opts, const PlatformServices& platform, Report report) {
  build_art(library_);
  std::string settings_path = opts.settings.empty() ? default_settings_path() : opts.settings;
  settings_ = load_settings(settings_path, find_pages_dir(), report);
  if (opts.ads) settings_.ads = *opts.ads;

  // A setting that cannot be saved still holds for the session; that is said once, not at
  // every press of the switch.
  sound_ = std::make_unique<SoundSwitch>(
      platform.sound, settings_.mute, [settings_path, report, said = false](bool on) mutable {
        save_mute_setting(settings_path, on, [&](const std::string& line) {
          if (!said && report) report(line);
          said = true;
        });
      });
  runtime_ = std::make_unique<Runtime>(library_, sound_.get());
  stores_ = std::make_unique<FileStoreProvider>(
      opts.data_dir.empty() ? default_data_dir() : opts.data_dir, report);
  stores_->lock_folder();  // a second game on the folder is told at start-up
  if (settings_.ads == AdMode::House)
    ads_ = std::make_unique<HouseAds>(*runtime_);
  else
    ads_ = std::make_unique<NoAds>();

  services_.sound = sound_.get();
  services_.stores = stores_.get();
  services_.network = platform.network;
  services_.links = platform.links;
  services_.ads = ads_.get();
  services_.app = platform.app;
  services_.settings = &settings_;
  game_ = make_game(*runtime_, services_);
}

GameSession::~GameSession() = default;

}  // namespace tov
