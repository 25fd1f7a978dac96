// SPDX-License-Identifier: MIT
// The whole game over the headless services in a fresh data folder of its own, with a script
// environment ready for run_script (keys naming things the game's way). The folder goes with it.
//
//   HeadlessGame g("reveal-1", AdMode::None);
//   run_script(script, g.env, out, err);
#pragma once
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "hosts/common/app_setup.h"
#include "hosts/common/game_sounds.h"
#include "hosts/common/headless_services.h"
#include "hosts/headless/script_runner.h"
#include "shell/game.h"

namespace tov {

struct HeadlessGame {
  std::filesystem::path dir;
  RecordingSound sound;
  ScriptedNetwork network{true};
  RecordingLinks links;
  HeadlessApp app;
  std::unique_ptr<GameSession> session;
  ScriptEnv env;

  HeadlessGame(const std::string& name, AdMode ads)
      : dir(std::filesystem::temp_directory_path() /
            ("tov-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Options opts;
    opts.headless = true;
    opts.data_dir = dir.string();
    opts.settings = (dir / "settings.json").string();
    opts.ads = ads;
    for (const std::string& s : game_sound_names()) sound.register_sound(s);
    session = std::make_unique<GameSession>(opts, PlatformServices{&sound, &network, &links, &app},
                                            [](const std::string&) {});
    GameSession& s = *session;
    env.rt = &s.runtime();
    env.app = &app;
    env.stores = &s.stores();
    env.state = [&s] { return s.game().state(); };
    env.set_online = [this](bool online) { network.set_online(online); };
    env.keyboard = [&s] { return make_keyboard(s.runtime(), s.game()); };
  }
  ~HeadlessGame() {
    session.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;
  Game& game() { return session->game(); }
  Runtime& runtime() { return session->runtime(); }
};

}  // namespace tov
