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
  if (s.screen() != "a5" || !s.live_level() || !find_room(s.rooms(), s.LEVEL_NUM)) return false;
  // The play gate, and neither the exit dialog nor the way out after the exit door.
  return s.GAME_STARTED && !s.HINT_PRESSED && !s.GAME_DEACTIVE && !s.HOME_PRESSED &&
         !s.gameInterPause && !s.isBackground && !s.LevelCompletbg;
}

void RoomSound::frame() {
  SoundService* sound = shell_.services.sound;
  if (!sound) return;
  const Room* room = find_room(shell_.rooms(), shell_.LEVEL_NUM);
  std::string want = room && play_runs() ? room->tone : "";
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
  // The clip may outlive the shell.
  btn->on_tap(lifetime_.guard([this, sound](const TouchEvent&) {
                sound->set_muted(!sound->muted());
                shell_.playSound("Button");  // heard when the sound comes back on
                speaker_switch();
              }),
              "soundBtn");
}

}  // namespace tov
