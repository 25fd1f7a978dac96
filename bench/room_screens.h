// SPDX-License-Identifier: MIT
// Room 1 as the player sees it, for the benchmarks of real screens: the real level art and
// level controller over a bare shell, on the virtual clock, moved by touches into the states
// worth measuring (a wall, an open close-up, a drag over the wall).
//
//   Room1 r;                 // new game on wall "a1"
//   r.open_scene(4);         // the dial close-up
//   r.press_slot(1);         // a drag of item 1 starts; r.move_finger(p) follows it
#pragma once
#include <memory>

#include "hosts/common/headless_services.h"
#include "runtime/runtime.h"

namespace tov {
class MainClass;
class LevelBase;
}  // namespace tov

namespace tov::bench {

struct Room1 {
  Room1();
  ~Room1();
  Library lib;
  RecordingSound sound;
  ScriptedNetwork net{true};
  RecordingLinks links;
  HeadlessApp app;
  NoAds ads;
  std::unique_ptr<Runtime> rt;
  std::unique_ptr<MainClass> shell;
  ClipPtr clip;  // MainGameMc1

  LevelBase& level() const;
  void tap(Point p);
  void tap(const char* path);  // the centre of a clip below the level clip
  void open_scene(int n);      // a hotspot of wall "a1"
  void press_slot(int item);   // hands the item over, then the finger goes down on its slot
  void move_finger(Point p);   // one frame with the finger at p
};

}  // namespace tov::bench
