// SPDX-License-Identifier: MIT
// A host for the level controllers' tests: the real level art, the shell over a bare five-screen
// main timeline, file stores in a fresh temporary directory, recording services, and helpers to
// enter a level and touch its clips on the virtual clock.
//
//   LevelHost h;
//   h.enter(1);                     // makes the controller of level 1 on its start page
//   h.tap("Play_level");            // new game
//   h.wait(3000);
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kit/level_art.h"
#include "hosts/common/file_store.h"
#include "hosts/common/headless_services.h"
#include "engine/LevelBase.h"
#include "shell/MainClass.h"
#include "runtime/runtime.h"
#include "runtime/settings.h"

namespace tov::leveltest {

struct LevelHost {
  Library lib;
  RecordingSound sound;
  ScriptedNetwork net{true};
  RecordingLinks links;
  HeadlessApp app;
  NoAds ads;
  Settings settings;
  std::filesystem::path dir;
  std::vector<std::string> reports;  // lines the stores reported
  std::unique_ptr<FileStoreProvider> stores;
  std::unique_ptr<Runtime> rt;
  std::unique_ptr<MainClass> shell;
  ClipPtr holder, clip;  // StartGameMc and the level clip of the last enter()
  int level_num = 0;

  LevelHost() {
    static std::atomic<int> serial{0};
    dir = std::filesystem::temp_directory_path() /
          ("tov-level-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    build_level_art(lib);
    Symbol& main = lib.define("MainTimeline", 5);
    for (int f = 1; f <= 5; ++f) main.label(f, "a" + std::to_string(f));
    sound.register_sound("Button");
    settings.walkthrough_links = {"https://walkthrough.invalid/room-1",
                                  "https://walkthrough.invalid/room-2",
                                  "https://walkthrough.invalid/room-3"};
    settings.ads = AdMode::None;
    start_shell();
  }
  ~LevelHost() {
    shell.reset();
    rt.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // A fresh shell and runtime over the same data directory, as after a restart of the app.
  void start_shell() {
    shell.reset();
    rt.reset();
    stores = std::make_unique<FileStoreProvider>(
        dir.string(), [this](const std::string& line) { reports.push_back(line); });
    rt = std::make_unique<Runtime>(lib, &sound);
    rt->set_trace_sink([](const std::string&) {});
    Services s;
    s.sound = &sound;
    s.stores = stores.get();
    s.network = &net;
    s.links = &links;
    s.ads = &ads;
    s.app = &app;
    s.settings = &settings;
    shell = std::make_unique<MainClass>(*rt, s);
    holder = rt->make_clip("", "StartGameMc");
    rt->root()->add_child(holder);
  }

  // Makes level n's controller on a fresh level clip, as the game screen does on each entry.
  LevelBase* enter(int n) {
    level_num = n;
    shell->LEVEL_NUM = n;
    if (clip) holder->remove_child(*clip);
    clip = rt->make_clip("MainGameMc" + std::to_string(n), "MainGameMc" + std::to_string(n));
    holder->add_child(clip);
    field(n) = make_level(n, *shell, clip);
    return field(n).get();
  }
  std::unique_ptr<LevelBase>& field(int n) {
    return n == 1 ? shell->Obj1 : n == 2 ? shell->Obj2 : shell->Obj3;
  }
  LevelBase* level() { return field(level_num).get(); }
  std::shared_ptr<LocalStore> store(int n) {
    return stores->open(n == 1   ? "Tovermill_Exit-01"
                        : n == 2 ? "Tovermill_Exit-02"
                                 : "Tovermill_Exit-03");
  }
  std::filesystem::path store_file(int n) {
    return dir / ("Tovermill_Exit-0" + std::to_string(n) + ".json");
  }

  ClipPtr at(const std::string& path) const { return clip ? clip->clip_path(path) : nullptr; }
  // The clip at `path` for a test that goes on to use it: when it is missing the test fails
  // naming it and gets a bare stand-in, so the checks after it still run instead of crashing.
  ClipPtr need(const std::string& path) const {
    if (ClipPtr c = at(path)) return c;
    ADD_FAILURE() << path << " is missing";
    return rt->make_clip("", path);
  }
  std::string text(const std::string& name) const {
    TextPtr t = clip ? clip->text(name) : nullptr;
    return t ? t->text() : "<missing>";
  }
  void tap(Point p) {
    rt->press(p);
    rt->tick();
    rt->release(p);
    rt->tick();
  }
  // Taps the centre of a clip below the level clip; a missing clip taps nowhere.
  void tap(const std::string& path) {
    NodePtr n = clip ? clip->find_path(path) : nullptr;
    tap(n ? n->stage_bounds().centre() : Point{-50, -50});
  }
  // Runs the game for `ms`; one extra millisecond so a clock due exactly then has ticked.
  void wait(double ms) { rt->advance(ms + 1); }
  bool visible(const std::string& path) const {
    ClipPtr c = at(path);
    return c && c->on_stage_visible();
  }
  int frame() const { return clip ? clip->current_frame() : 0; }
  void down() { tap("DownBtn"); }
  // "" is the level clip itself.
  std::string label_of(const std::string& path) const {
    ClipPtr c = path.empty() ? clip : at(path);
    return c ? c->current_label() : "<missing>";
  }
  // Runs until `path` stands on `name`; false when it does not within `ms` of game time.
  bool wait_label(const std::string& path, const std::string& name, double ms = 3000) {
    for (double t = 0; t <= ms; t += Runtime::kFrameMs) {
      if (label_of(path) == name) return true;
      rt->tick();
    }
    return false;
  }

  // ---- the bar ----
  static std::string slot(int k) { return "PAN_MC.CONT_MC.md" + std::to_string(k); }
  // Puts item k in the bar as a pickup would (without the flight).
  void give(int k) {
    LevelBase* lv = level();
    lv->set_taken(k, 1);
    lv->GME_ARRAY.insert(lv->GME_ARRAY.begin(), k);
    lv->OBJ_ARRANGE_FUN();
  }
  bool in_bar(int k) {
    const auto& bar = level()->GME_ARRAY;
    return std::find(bar.begin(), bar.end(), k) != bar.end();
  }
  // A finger from the slot of item k onto a clip below the level clip.
  void drag(int k, const std::string& target) {
    NodePtr from = clip->find_path(slot(k)), to = clip->find_path(target);
    ASSERT_TRUE(from && to) << "drag of item " << k << " onto " << target;
    Point a = from->stage_bounds().centre(), b = to->stage_bounds().centre();
    rt->press(a);
    rt->tick();
    for (int i = 1; i <= 10; ++i) {
      rt->move({a.x + (b.x - a.x) * i / 10, a.y + (b.y - a.y) * i / 10});
      rt->tick();
    }
    for (int i = 0; i < 10; ++i) rt->tick();
    rt->release(b);
    rt->tick();
  }
};

}  // namespace tov::leveltest
