// SPDX-License-Identifier: MIT
// The game's rooms and the test's fourth (tests/house/room4/) in one list, as a registry with one
// more line would hold them, and a real shell over that list with the art of every room, on the
// virtual clock, with headless services.
#pragma once
#include <memory>
#include <string>

#include "hosts/common/headless_services.h"
#include "shell/MainClass.h"
#include "shell/art.h"
#include "tests/house/room4/Level4.h"

namespace tov::fourrooms {

inline const Rooms& all_rooms() {
  static const Rooms rooms = [] {
    Rooms list = game_rooms();
    list.push_back(room4());  // the registry line
    return list;
  }();
  return rooms;
}

struct Host {
  Library lib;
  RecordingSound sound;
  ScriptedNetwork net{true};
  RecordingLinks links;
  HeadlessApp app;
  Settings settings;
  std::unique_ptr<Runtime> rt;
  std::unique_ptr<MainClass> shell;

  Host() {
    build_art(lib, all_rooms());
    for (const Room& r : all_rooms()) sound.register_sound(r.tone);
    settings.ads = AdMode::None;
    rt = std::make_unique<Runtime>(lib, &sound);
    rt->set_trace_sink([](const std::string&) {});
    Services s;
    s.sound = &sound;
    s.network = &net;
    s.links = &links;
    s.app = &app;
    s.settings = &settings;
    shell = std::make_unique<MainClass>(*rt, s, all_rooms());
  }
  ~Host() {
    shell.reset();
    rt.reset();
  }
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
};

}  // namespace tov::fourrooms
