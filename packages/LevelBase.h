// A level controller's life: start page, new game and continue, the two clocks, reset, end of
// play and the level-complete page; the saved record; hint, home menu and the connectivity
// guard. Level1, Level2 and Level3 derive from it with their own data and scene scripts.
#pragma once
#include <memory>

#include "packages/LevelScenes.h"

namespace tov {

class LevelBase : public LevelScenes {
 public:
  LevelBase(MainClass& shell, ClipPtr level_clip, const LevelData& data);
  ~LevelBase() override;

  std::shared_ptr<LocalStore> GAME_SO;  // GAME_SO_1 / _2 / _3

  void CLIP_PROCESS_FUN() override;
  void REMOVE_LIST() override;
  void FINAL_PAGE_FUN();
  void SAVE_FUN();
  void LOAD_FUN();
  // The record SAVE_FUN would write now, keys in writing order.
  Json save_record() const;
};

// Makes the controller of level n (1..3) over its level clip.
std::unique_ptr<LevelBase> make_level(int n, MainClass& shell, ClipPtr level_clip);

}  // namespace tov
