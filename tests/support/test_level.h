// SPDX-License-Identifier: MIT
// A small level for the engine's tests: two room views, five zoom scenes, one wall clip, two
// window views and fourteen items whose rules cover every kind the engine judges (scene with one
// and with two targets, wall, piece, sub-clip, part-set, lens, window, window lens, keep), with
// its own art built directly with Library/Symbol, minimal scene scripts, and a host fixture that
// drives it with touches on the virtual clock.
//
// Room "a1" (frame 2, Clip1): m1 key box (item 1 opens it, item 3 lies inside), m2 lens plate
//   (lens item 8), m3 sub-clip lock (s_5 for item 5); wall spots obj4_1..obj4_3 (three pieces of
//   item 4). Room "a2" (frame 3, Clip2): m4 piece board (places p1..p3), m5 part-set frame
//   (s_6, s_7), wall clip m6 (hammer, item 3), wall spot obj12_0. Window views: "a1" shows item
//   9 (spot obj11_0; taking item 11 uses 9 up), "a2" shows item 10 (needs piece 2 of item 4).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/LevelEngine.h"
#include "shell/MainClass.h"
#include "runtime/runtime.h"

namespace tov::testlevel {

// Item numbers and the hit flags their rules set.
enum Item {
  kKey = 1,        // scene rule, scene 1 "a1" -> flag 1, one target
  kCoin = 2,       // scene rule, scene 3 "a1" -> flag 18 or scene 1 "a1" -> flag 19, two targets
  kHammer = 3,     // wall rule, m6 on view "a2" showing "a1" -> flag 4
  kGem = 4,        // three pieces; piece rule on scene 4 places p1..p3 -> flags 5, 6, 7; set 8
  kPin = 5,        // sub-clip rule, scene 3 "a1", s_5 "a1" -> flag 9
  kLeftHalf = 6,   // part-set rule, scene 5 "a1" -> flag 10; complete (10 and 12) -> flag 11
  kRightHalf = 7,  // part-set rule, scene 5 "a1" -> flag 12; complete -> flag 11
  kLens = 8,       // lens rule, scene 2 "a1" -> flag 13
  kLetter = 9,     // inspectable, window view 1
  kBox = 10,       // inspectable, window view 2
  kStamp = 11,     // window rule, window 2 in_2 "a1" -> flag 14
  kGlass = 12,     // window lens rule, window 1 in_1 "a1" -> flag 15
  kCharm = 13,     // keep rule: scene 1 "a1" -> flag 16, window 2 "a1" -> flag 17
  kPebble = 14,    // no rule
};
constexpr int kItems = 14;
constexpr int kFlags = 20;

// The level's constants; `level` picks the Level 3 behaviours (lock during the flight, piece
// counts at layout, bar picture change) when 3.
LevelData make_data(int level = 3);
// Every symbol of the test level into `lib`; the level clip is "TL_Level".
void build_art(Library& lib);

class TestLevel : public LevelEngine {
 public:
  TestLevel(MainClass& shell, ClipPtr level_clip, const LevelData& data);
  void CLIP_PROCESS_FUN() override;
  void REMOVE_LIST() override {}
  void scene_setup(int n) override;
  void scene_group_extra(int view) override;
  void window_view_setup(int w, const ClipPtr& view) override;
  // The engine's part of the start of play, then room "a1" with the bar built from the flags.
  void start();
  // Hands an item over as a pickup would, without the flight.
  void give(int item);
  std::vector<int> scene_setups;         // scene numbers in the order their set-ups ran
  std::function<void(int)> extra_probe;  // called first thing in scene_group_extra
};

// Records the names of the sounds the game plays.
struct RecordingSound : SoundService {
  std::vector<std::string> played;
  bool has(const std::string&) const override { return true; }
  void play(const std::string& name) override { played.push_back(name); }
  void stop_all() override {}
};

// The shell, the holder StartGameMc and the test level clip inside it, on the virtual clock.
struct Host {
  explicit Host(int level = 3);
  Library lib;
  RecordingSound sound;
  std::unique_ptr<Runtime> rt;
  LevelData data;
  std::unique_ptr<MainClass> shell;
  ClipPtr level;
  std::unique_ptr<TestLevel> ctl;

  // Clip by dotted path below the level clip (null when missing).
  ClipPtr at(const std::string& path) const;
  // The clip at `path` for a test that goes on to use it: when it is missing the test fails
  // naming it and gets a bare stand-in, so the checks after it still run instead of crashing.
  ClipPtr need(const std::string& path) const;
  // Centre of a node's visible stage bounds.
  static Point centre(const NodePtr& n);
  void tap(Point p);
  void tap(const std::string& path);
  // Finger down at `from`, moved to `to` over `frames` frames, held `hold` frames, lifted.
  void drag(Point from, Point to, int frames = 10, int hold = 10);
  void drag_item(int item, const std::string& target_path, int frames = 10, int hold = 10);
  void wait(double ms) { rt->advance(ms); }
  // Opens scene n on its view by tapping its hotspot (turning to the view first).
  void open_scene(int n);
};

}  // namespace tov::testlevel
