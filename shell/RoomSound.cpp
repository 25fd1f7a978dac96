// SPDX-License-Identifier: MIT
// The room's tone and the speaker switch; see RoomSound.h.
#include "shell/RoomSound.h"

#include "shell/MainClass.h"

namespace tov {

RoomSound::RoomSound(MainClass& shell) : shell_(shell) {
  // It only follows what the ticks change, so it never keeps a sleeping host awake.
  callback_ = shell_.rt.on_frame([this] { frame(); }, /*busy*/ false);
}

RoomSound::~RoomSound() { shell_.rt.off_frame(callback_); }

bool RoomSound::play_runs() const {
  const MainClass& s = shell_;
  if (s.screen() != "a5" || !s.live_level() || s.LEVEL_NUM < 1 || s.LEVEL_NUM > 3) return false;
  // The play gate, and neither the exit dialog nor the way out after the exit door.
  return s.GAME_STARTED && !s.HINT_PRESSED && !s.GAME_DEACTIVE && !s.HOME_PRESSED &&
         !s.gameInterPause && !s.isBackground && !s.LevelCompletbg;
}

void RoomSound::frame() {
  SoundService* sound = shell_.services.sound;
  if (!sound) return;
  std::string want = play_runs() ? tone_name(shell_.LEVEL_NUM) : "";
  if (want != tone_) {
    if (want.empty())
      sound->stop_loop();
    else
      sound->loop(want);
    tone_ = want;
  }
  speaker_switch();
}

void RoomSound::speaker_switch() {
  if (!shell_.root || shell_.screen() != "a4") return;
  ClipPtr btn = shell_.root->clip("soundBtn");
  if (!btn) return;
  SoundService* sound = shell_.services.sound;
  int look = sound->muted() ? 2 : 1;
  if (btn->current_frame() != look) btn->goto_and_stop(look);
  if (armed_.lock() == btn) return;
  armed_ = btn;
  btn->set_touch_enabled(true);
  btn->set_hand_cursor(true);
  std::weak_ptr<bool> alive = alive_;
  btn->on_tap(
      [this, sound, alive](const TouchEvent&) {
        if (!alive.lock()) return;  // the clip outlived the shell
        sound->set_muted(!sound->muted());
        shell_.playSound("Button");  // heard when the sound comes back on
        speaker_switch();
      },
      "soundBtn");
}

}  // namespace tov
