// The scene-script shapes every level's zoom scenes are made of (item scene, clue scene, puzzle
// with opener, exit door, ...) driven by per-scene rows, and the recurring puzzles (order, dial,
// switch, turn). A level adds rows and only its one-off scripts as code.
#pragma once
#include "packages/LevelEngine.h"

namespace tov {

class LevelScenes : public LevelEngine {
 public:
  LevelScenes(MainClass& shell, ClipPtr level_clip, const LevelData& data);
  ~LevelScenes() override = default;
};

}  // namespace tov
