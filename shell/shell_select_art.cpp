// SPDX-License-Identifier: MIT
// The level buttons of the level-select screen (frame 1 open, frame 2 locked), the unlock
// prompt `level_ad` and the exit dialog `ext_level`. Both dialogs cover the stage with a veil
// so nothing below them takes a tap while they show.
#include "kit/art_kit.h"
#include "shell/shell_art.h"

namespace tov {
namespace {

constexpr double kCardW = 200, kCardH = 250;

// A little picture of the room: wall, floor and its exit door.
void room_picture(Symbol& s, int frame, const CardLook& r, bool dim) {
  Color wall = dim ? kit::shade(kit::kGrey, 1.2) : r.wall;
  Color floor = dim ? kit::kGrey : kit::shade(r.bottom, 0.8);
  s.shape(frame, frame, kit::gradient_box({16, 56, 168, 104}, 8, kit::shade(wall, 1.15), wall));
  s.shape(frame, frame, filled(rect_shape({16, 136, 168, 24}), floor));
  s.shape(frame, frame,
          kit::gradient_box({80, 76, 40, 64}, 6, Color::hex(0x5a3a20), Color::hex(0x3a2412)));
  s.shape(frame, frame, filled(ellipse_shape({108, 106, 7, 7}), kit::kGold));
  s.shape(frame, frame,
          kit::gradient_box({30, 72, 36, 30}, 3, Color::hex(0xdff1ff), Color::hex(0xa9cbe6),
                            Color::hex(0x3a2412), 2));
}

void padlock(Symbol& s, int frame, double cx, double cy) {
  Shape shackle = ellipse_shape({cx - 18, cy - 34, 36, 40});
  shackle.stroke = {Color::hex(0x3b3f45), 7};
  s.shape(frame, frame, shackle);
  s.shape(frame, frame,
          kit::gradient_box({cx - 26, cy - 12, 52, 42}, 8, kit::kGold, kit::shade(kit::kGold, 0.65),
                            Color::hex(0x5c4214), 2));
  s.shape(frame, frame, filled(ellipse_shape({cx - 5, cy - 1, 10, 10}), Color::hex(0x3b2a0c)));
  s.shape(frame, frame, filled(rect_shape({cx - 2, cy + 6, 4, 12}), Color::hex(0x3b2a0c)));
}

void build_level_button(Library& lib, const Room& room) {
  const int n = room.number;
  const CardLook& r = room.card;
  Symbol& s = lib.define("Shell_Level" + std::to_string(n), 2);
  // Frame 1: open.
  kit::panel(s, 1, 1, {0, 0, kCardW, kCardH}, r.top, r.bottom, 18);
  kit::label(s, 1, 1, "Room " + std::to_string(n), {0, 10, kCardW, 40}, 26, kit::kWhite,
             Align::Centre, true);
  room_picture(s, 1, r, false);
  kit::label(s, 1, 1, room.title, {0, 164, kCardW, 30}, 18, kit::kWhite);
  s.shape(1, 1,
          kit::gradient_box({40, 198, 120, 42}, 21, kit::shade(kit::kGreen, 1.3), kit::kGreen,
                            kit::shade(kit::kGreen, 0.7), 1.5));
  kit::label(s, 1, 1, "Play", {40, 198, 120, 42}, 20, kit::kWhite, Align::Centre, true);
  // Frame 2: locked.
  kit::panel(s, 2, 2, {0, 0, kCardW, kCardH}, Color::hex(0x9aa0a8), Color::hex(0x5d636b), 18);
  kit::label(s, 2, 2, "Room " + std::to_string(n), {0, 10, kCardW, 40}, 26, kit::kWhite,
             Align::Centre, true);
  room_picture(s, 2, r, true);
  s.shape(2, 2, filled(rect_shape({16, 56, 168, 104}), Color::hex(0x20242a, 0.35)));
  padlock(s, 2, kCardW / 2, 104);
  kit::label(s, 2, 2, room.title, {0, 164, kCardW, 30}, 18, kit::shade(kit::kPaper, 0.9));
  s.shape(2, 2,
          kit::gradient_box({30, 198, 140, 42}, 21, kit::shade(kit::kGold, 1.2),
                            kit::shade(kit::kGold, 0.85), kit::shade(kit::kGold, 0.6), 1.5));
  kit::label(s, 2, 2, "Unlock", {30, 198, 140, 42}, 20, kit::kInk, Align::Centre, true);
}

// The speaker switch `soundBtn` at the level select's top right: frame 1 the sound is on (a
// speaker with its waves), frame 2 it is off (the speaker crossed out).
void build_sound_toggle(Library& lib) {
  Symbol& s = lib.define("Shell_SoundToggle", 2);
  for (int f = 1; f <= 2; ++f) {
    Color base = f == 1 ? kit::kBlue : kit::kGrey;
    s.shape(f, f,
            kit::gradient_box({0, 0, 64, 60}, 14, kit::shade(base, 1.25), base,
                              kit::shade(base, 0.6), 1.5));
    s.shape(f, f, filled(rect_shape({11, 23, 9, 14}), kit::kWhite));
    s.shape(f, f, filled(polygon_shape({{19, 23}, {31, 13}, {31, 47}, {19, 37}}), kit::kWhite));
  }
  for (double r : {8.0, 15.0}) {
    Shape wave = path_shape(
        {{PathOp::Op::Move, {{35, 30 - r}}},
         {PathOp::Op::Curve, {{35 + r * 1.35, 30 - r}, {35 + r * 1.35, 30 + r}, {35, 30 + r}}}});
    wave.stroke = {kit::kWhite, 3};
    s.shape(1, 1, wave);
  }
  for (double d : {-1.0, 1.0}) {
    Shape cross = path_shape(
        {{PathOp::Op::Move, {{38, 30 - 8 * d}}}, {PathOp::Op::Line, {{54, 30 + 8 * d}}}});
    cross.stroke = {kit::kRed, 4};
    s.shape(2, 2, cross);
  }
}

void build_unlock_prompt(Library& lib) {
  kit::button(lib, "Shell_LevelYes", "Open it", {150, 58}, kit::kGreen, kit::kWhite, 22);
  kit::button(lib, "Shell_LevelNo", "Not now", {150, 58}, kit::kGrey, kit::kWhite, 22);
  Symbol& s = lib.define("Shell_UnlockPrompt", 1);
  kit::veil(s, 1, 1);
  kit::panel(s, 1, 1, {190, 110, 420, 250}, kit::kPaper, kit::shade(kit::kPaper, 0.9));
  padlock(s, 1, 400, 168);
  kit::label(s, 1, 1, "Open this room?", {190, 204, 420, 40}, 26, kit::kInk, Align::Centre, true);
  kit::label(s, 1, 1, "A short video plays, then the room stays open until you quit.",
             {220, 240, 360, 44}, 16, kit::kInk);
  s.child(1, 1, "levelYes", "Shell_LevelYes", {225, 290});
  s.child(1, 1, "levelNo", "Shell_LevelNo", {425, 290});
}

void build_exit_dialog(Library& lib) {
  kit::button(lib, "Shell_ExitYes", "Yes", {130, 58}, kit::kRed, kit::kWhite, 22);
  kit::button(lib, "Shell_ExitNo", "No", {130, 58}, kit::kGreen, kit::kWhite, 22);
  Symbol& s = lib.define("Shell_ExitDialog", 1);
  kit::veil(s, 1, 1, 0.6);
  kit::panel(s, 1, 1, {230, 140, 340, 190}, kit::kPaper, kit::shade(kit::kPaper, 0.9));
  kit::label(s, 1, 1, "Quit the game?", {230, 166, 340, 44}, 28, kit::kInk, Align::Centre, true);
  kit::label(s, 1, 1, "Your rooms are saved.", {230, 208, 340, 28}, 16, kit::kInk);
  s.child(1, 1, "exYes", "Shell_ExitYes", {255, 252});
  s.child(1, 1, "exNo", "Shell_ExitNo", {415, 252});
}

}  // namespace

void build_shell_select_art(Library& lib, const Rooms& rooms) {
  for (const Room& room : rooms) build_level_button(lib, room);
  build_sound_toggle(lib);
  build_unlock_prompt(lib);
  build_exit_dialog(lib);
}

}  // namespace tov
