// SPDX-License-Identifier: MIT
// A small room for the scene and puzzle tests: two walls with a scene of every shape, built
// from scene rows over the real level frame (bar, arrows, drag picture) and drawn with the
// scene art kit, run by a real shell whose game screen holds the ad break.
//
// Wall "a1" (Clip1): m1 item scene (key 1 -> flag 1, offers coin 2), m2 clue scene (coin ->
//   flag 2, shows the order), m3 order puzzle behind an opener (1, 2, 2; gate 2; flag 3; offers
//   gear 3), m4 dials without opener (3, 2; gate 3; flag 4; offers hammer 4), m5 switches behind
//   an opener (2, 3, 1 with K = 3; gate 5; flag 6; uses up gear 3; offers lens 5), m6 tap
//   trigger (flag 7); the key lies on the wall.
// Wall "a2" (Clip2): m7 turn puzzle behind an opener (anticlockwise then clockwise; gate 7;
//   flag 8; offers crank 6), m8 clue view (flag 5; starts done), m9 exit door (lock 20 by the
//   exit key 7, reveal 21, opened 22), m10 stage chain on a wall look (lens -> 10, crank -> 11,
//   reveal close 12 after 200 ms; the wall look then offers the exit key), wall clip m11
//   (hammer -> 13; 120 ms after its last label flag 14 and m8 can be opened), the wall clip
//   `Fan` known by its name (plays once flag 17 is set, setting 18; then offers the fan key),
//   the look-only wall clip `Colour` (frame 2 from flag 17, frame 1 again from flag 19).
// Window views: 1 shows the note (a tap sets flag 15 and opens it; it offers the seal), 2 shows
//   the map (sets flag 23 when shown; the seal dropped on it at "a1" sets 16 and plays it).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "hosts/common/headless_services.h"
#include "engine/LevelBase.h"
#include "shell/MainClass.h"
#include "runtime/runtime.h"

namespace tov::scenetest {

enum Item { kKey = 1, kCoin, kGear, kHammer, kLens, kCrank, kExitKey, kNote, kSeal, kMap, kFanKey };
constexpr int kItems = 11;
constexpr int kFlags = 24;

// The answers, shared by the rows and the clues drawn in the close-ups.
inline const std::vector<int> kOrder = {1, 2, 2};     // scene 3
inline const std::vector<int> kDials = {3, 2};        // scene 4, 4 digits each
inline const std::vector<int> kSwitches = {2, 3, 1};  // scene 5, 3 states
inline const std::vector<int> kTurns = {2, 1};        // scene 7: button 2, then button 1

LevelData make_data();
std::vector<SceneRow> make_rows();
// The room's symbols: "MainGameMc1" with its frame, the shell's ad break and a main timeline.
void build_art(Library& lib);

class SceneLevel : public LevelBase {
 public:
  SceneLevel(MainClass& shell, ClipPtr level_clip, const LevelData& data);
  // Hands an item over as a pickup would, without the flight.
  void give(int item);
};

// The shell on its game screen with the scene level live in Obj1, on the virtual clock.
struct SceneHost {
  SceneHost();
  ~SceneHost();
  Library lib;
  RecordingSound sound;
  ScriptedNetwork net{true};
  RecordingLinks links;
  HeadlessApp app;
  NoAds ads;
  LevelData data;
  std::unique_ptr<Runtime> rt;
  std::unique_ptr<MainClass> shell;
  ClipPtr level;

  SceneLevel& ctl() const;
  void new_game();  // the start page's new-game button

  ClipPtr at(const std::string& path) const;  // below the level clip, null when missing
  // The clip at `path` for a test that goes on to use it: when it is missing the test fails
  // naming it and gets a bare stand-in, so the checks after it still run instead of crashing.
  ClipPtr need(const std::string& path) const;
  static Point centre(const NodePtr& n);
  void tap(Point p);
  void tap(const std::string& path);  // a missing clip taps nowhere
  void drag(Point from, Point to, int frames = 10, int hold = 10);
  void drag_item(int item, const std::string& target_path);
  void wait(double ms) { rt->advance(ms); }
  void go_to_view(int v);  // by the arrows
  void open_scene(int n);  // turns to its wall and taps its hotspot
  void down() { tap(std::string("DownBtn")); }
  // The open close-up m<n>_1 (null when scene n is not open).
  ClipPtr closeup(int n) const;
  std::string label_of(const std::string& path) const;
  void give(int item) { ctl().give(item); }
  // Sets controls c<i> of the open close-up of scene n to frames by tapping them.
  void tap_control(int n, int i, int times = 1);
};

}  // namespace tov::scenetest
