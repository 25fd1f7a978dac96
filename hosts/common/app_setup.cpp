// SPDX-License-Identifier: MIT
// Builds a game session: settings, the mute switch and the stores, then the shared core (see
// session_core.cpp): art, runtime, adverts and the game, in that order.
#include "hosts/common/app_setup.h"

#include <cstdio>

#include "hosts/common/paths.h"
#include "hosts/common/settings_file.h"

namespace tov {

// The returned function captures nothing, so copies of it can be kept for as long as needed.
Report stderr_report() {
  return [](const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
  };
}

GameSession::GameSession(const Options& opts, const PlatformServices& platform, Report report) {
  const std::string settings_path = opts.settings.empty() ? default_settings_path() : opts.settings;
  Settings settings = load_settings(settings_path, find_pages_dir(), report);
  if (opts.ads) settings.ads = *opts.ads;
  // A setting that cannot be saved still holds for the session; that is said once, not at
  // every press of the switch.
  sound_ = std::make_unique<SoundSwitch>(
      platform.sound, settings.mute, [settings_path, report, said = false](bool on) mutable {
        save_mute_setting(settings_path, on, [&](const std::string& line) {
          if (!said && report) report(line);
          said = true;
        });
      });
  stores_ = std::make_unique<FileStoreProvider>(
      opts.data_dir.empty() ? default_data_dir() : opts.data_dir, report);
  stores_->lock_folder();  // a second game on the folder is told at start-up
  PlatformServices switched = platform;
  switched.sound = sound_.get();
  core_ = std::make_unique<SessionCore>(settings, switched, stores_.get());
}

GameSession::~GameSession() = default;

}  // namespace tov
