// SPDX-License-Identifier: MIT
// Room 1 for the benchmarks (see room_screens.h).
#include "bench/room_screens.h"

#include "kit/level_art.h"
#include "engine/LevelBase.h"
#include "shell/MainClass.h"

namespace tov::bench {

Room1::Room1() {
  build_level_art(lib);
  Symbol& main = lib.define("MainTimeline", 5);
  for (int f = 1; f <= 5; ++f) main.label(f, "a" + std::to_string(f));
  sound.register_sound("Button");
  rt = std::make_unique<Runtime>(lib, &sound);
  // Trace text is dropped here, so printing it costs the timed frames nothing.
  rt->set_trace_sink([](const std::string&) {});
  Services s;
  s.sound = &sound;
  s.network = &net;
  s.links = &links;
  s.ads = &ads;
  s.app = &app;
  shell = std::make_unique<MainClass>(*rt, s);
  ClipPtr holder = rt->make_clip("", "StartGameMc");
  rt->root()->add_child(holder);
  clip = rt->make_clip("MainGameMc1", "MainGameMc1");
  holder->add_child(clip);
  shell->LEVEL_NUM = 1;
  shell->Obj1 = make_level(1, *shell, clip);
  // This tap reaches Play_level_Fun, which resets the tables and moves the level clip to "a1".
  tap("Play_level");
  rt->advance(1000);
}

// The shell holds a reference to the runtime, so it goes first.
Room1::~Room1() {
  shell.reset();
  rt.reset();
}

LevelBase& Room1::level() const { return *shell->Obj1; }

void Room1::tap(Point p) {
  rt->press(p);
  rt->tick();
  rt->release(p);
  rt->tick();
}

void Room1::tap(const char* path) {
  NodePtr n = clip->find_path(path);
  // A path that finds nothing is skipped silently, leaving the screen as it was. Press and release
  // each get a tick, so one tap runs two frames.
  if (n) tap(n->stage_bounds().centre());
}

void Room1::open_scene(int n) {
  tap(("Clip1.m" + std::to_string(n)).c_str());
  rt->advance(500);
}

void Room1::press_slot(int item) {
  LevelBase& l = level();
  l.set_taken(item, 1);
  // The bar list takes the item at its front; a second call with the same item would list it
  // twice.
  l.GME_ARRAY.insert(l.GME_ARRAY.begin(), item);
  l.OBJ_ARRANGE_FUN();
  rt->tick();
  // Slots are named by item number, not bar position: item 1 is "md1".
  NodePtr s = clip->find_path("PAN_MC.CONT_MC.md" + std::to_string(item));
  if (!s) return;
  // No release follows, so the finger stays down for move_finger.
  rt->press(s->stage_bounds().centre());
  rt->tick();
}

void Room1::move_finger(Point p) {
  rt->move(p);
  rt->tick();
}

}  // namespace tov::bench
