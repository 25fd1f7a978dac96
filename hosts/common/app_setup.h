// SPDX-License-Identifier: MIT
// Everything a host needs to run the game, built in one place so the desktop, web and headless
// hosts wire it the same way. SessionCore is the part every host shares: the art library, the
// runtime, the advert extension the settings ask for, the services and the game itself.
// GameSession adds what a host with a file system has: the settings (file, then command-line
// overrides), the local stores in the data directory, and the player's mute switch in front of
// the host's sound (kept in the settings file's "mute"). The browser brings its own settings,
// stores and mute switch to a SessionCore. The host brings its platform services (sound,
// network information, links, app events) and owns the main loop.
//
//   HeadlessApp app;  RecordingSound sound;  ScriptedNetwork net(true);  RecordingLinks links;
//   GameSession session(opts, {&sound, &net, &links, &app});
//   session.runtime().advance(1000);
#pragma once
#include <memory>

#include "hosts/common/file_store.h"
#include "hosts/common/options.h"
#include "hosts/common/sound_switch.h"
#include "shell/game.h"
#include "runtime/runtime.h"
#include "runtime/services/services.h"
#include "runtime/settings.h"

namespace tov {

struct PlatformServices {
  SoundService* sound = nullptr;
  NetworkInfo* network = nullptr;
  LinkOpener* links = nullptr;
  App* app = nullptr;
};

// Prints each message as one line on stderr.
Report stderr_report();

class SessionCore {
 public:
  // The runtime plays through `platform.sound`; `stores` and every platform service outlive
  // the core.
  SessionCore(const Settings& settings, const PlatformServices& platform, StoreProvider* stores);
  ~SessionCore();
  SessionCore(const SessionCore&) = delete;
  SessionCore& operator=(const SessionCore&) = delete;

  Library& library() { return library_; }
  Runtime& runtime() { return *runtime_; }
  Game& game() { return *game_; }
  const Settings& settings() const { return settings_; }
  AdExtension& ads() { return *ads_; }
  const Services& services() const { return services_; }

 private:
  // Declared in the order they are built; destroyed in reverse, the game first.
  Library library_;
  Settings settings_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<AdExtension> ads_;
  Services services_;
  std::unique_ptr<Game> game_;
};

class GameSession {
 public:
  // Settings come from opts.settings or the default path, with --ads overriding the file's
  // mode; saves live in opts.data_dir or the default data directory. Damaged files are reported
  // through `report` (one line each) and replaced by defaults.
  GameSession(const Options& opts, const PlatformServices& platform,
              Report report = stderr_report());
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  Library& library() { return core_->library(); }
  Runtime& runtime() { return core_->runtime(); }
  Game& game() { return core_->game(); }
  const Settings& settings() const { return core_->settings(); }
  StoreProvider& stores() { return *stores_; }
  // True when another game holds the data folder, or no lock on it could be had at all, so
  // this one saves nothing; the second of these is saving_unlockable().
  bool saving_blocked() const { return stores_->folder_in_use(); }
  bool saving_unlockable() const { return stores_->folder_unlockable(); }
  AdExtension& ads() { return core_->ads(); }
  const Services& services() const { return core_->services(); }
  SoundSwitch& sound() { return *sound_; }  // the mute switch before the host's sound

 private:
  // Declared in the order they are built; destroyed in reverse, the game first.
  std::unique_ptr<SoundSwitch> sound_;
  std::unique_ptr<FileStoreProvider> stores_;
  std::unique_ptr<SessionCore> core_;
};

}  // namespace tov
