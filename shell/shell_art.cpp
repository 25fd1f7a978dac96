// SPDX-License-Identifier: MIT
// The main timeline and its first three screens: the loader with its progress bar, the play
// page and the instructions. The level select, the dialogs and the game screen's pieces come
// from the other shell_*_art files.
#include "shell/shell_art.h"

#include <cmath>

#include "kit/art_kit.h"

namespace tov {
namespace {

using namespace shell_frames;

// The emblem of the game: an arched door with a keyhole, its top-left at the origin, 90 x 130.
void door_emblem(Symbol& s, int first, int last, Transform at) {
  // Moves a rectangle drawn for an emblem at the origin to where `at` puts it. Just the x and y of
  // `at` are used, so a scale in it would have no effect.
  auto shift = [&](Rect r) { return Rect{r.x + at.x, r.y + at.y, r.w, r.h}; };
  // The surround reaches 8 beyond the 90 x 130 door on each side, so the emblem needs that much
  // room around it. It goes first because the door is painted over its middle.
  s.shape(
      first, last,
      kit::gradient_box(shift({-8, -8, 106, 146}), 48, Color::hex(0x6b4a2f), Color::hex(0x3e2a1a)));
  s.shape(first, last,
          kit::gradient_box(shift({0, 0, 90, 130}), 44, Color::hex(0xb0793f), Color::hex(0x7a4e26),
                            Color::hex(0x4a2f16), 2));
  s.shape(first, last,
          stroked(filled(round_rect_shape(shift({12, 18, 66, 46}), 26), Color::hex(0x8e5c2d)),
                  Color::hex(0x5c3a1b), 2));
  s.shape(first, last,
          stroked(filled(rect_shape(shift({12, 74, 66, 44})), Color::hex(0x8e5c2d)),
                  Color::hex(0x5c3a1b), 2));
  s.shape(first, last, filled(ellipse_shape(shift({60, 66, 12, 12})), kit::kGold));
  s.shape(first, last, filled(ellipse_shape(shift({39, 84, 12, 12})), Color::hex(0x1b120a)));
  // The flared lower half of the keyhole, centred on x 45 like the circle above it. Polygon points
  // do not pass through shift(), so `at` is added by hand.
  s.shape(first, last,
          filled(polygon_shape({{at.x + 41, at.y + 92},
                                {at.x + 49, at.y + 92},
                                {at.x + 52, at.y + 106},
                                {at.x + 38, at.y + 106}}),
                 Color::hex(0x1b120a)));
}

// The loader: title, emblem and a bar that fills over the whole animation (under 3 s at 30 fps).
void build_loader(Library& lib) {
  // The symbol is as long as its last label: kLoaderA5 is both the frame count and the frame of
  // "a5". Moving that constant also changes how fast the bar fills.
  Symbol& s = lib.define("Shell_Loader", kLoaderA5);
  s.label(1, "a1").label(kLoaderA2, "a2").label(kLoaderA3, "a3").label(kLoaderA4, "a4");
  s.label(kLoaderA5, "a5");
  // The door is 90 wide, so x 355 puts its middle at 400, the centre of the 800-wide stage.
  door_emblem(s, 1, kLoaderA5, {355, 70});
  kit::label(s, 1, kLoaderA5, "Tovermill Exit", {100, 222, 600, 60}, 46, kit::kGold, Align::Centre,
             true, "title");
  kit::label(s, 1, kLoaderA5, "three rooms, one way out", {100, 280, 600, 30}, 18,
             kit::shade(kit::kPaper, 0.85));
  const Rect track{250, 340, 300, 18};
  s.shape(1, kLoaderA5, filled(round_rect_shape(track, 9), Color::hex(0x0e151f)));
  // Frame 1 shows the empty track. From frame 2 on, every frame has its own bar that lasts for
  // that frame alone, so bars of different widths never pile up.
  for (int f = 2; f <= kLoaderA5; ++f) {
    // The share filled is (f - 1) / (kLoaderA5 - 1), which reaches 1 on the last frame and makes
    // the bar exactly as wide as the 300 track.
    double w = track.w * (f - 1) / (kLoaderA5 - 1);
    // 18 is twice the corner radius of 9, the least width at which both rounded ends fit. It holds
    // until the share filled passes 18 / 300, or 6 percent.
    if (w < 18) w = 18;
    s.shape(f, f,
            kit::gradient_box({track.x, track.y, w, track.h}, 9, Color::hex(0xf6d27a),
                              Color::hex(0xc98d2a)));
  }
  kit::label(s, 1, kLoaderA5, "Loading...", {250, 364, 300, 26}, 16, kit::shade(kit::kPaper, 0.7));
}

// Three small room windows: the study, the workshop and the conservatory.
void room_strip(Symbol& s, int frame, double y) {
  // The two colour lists run in step, one entry per window, and the loop below reads three from
  // each.
  const Color tops[] = {Color::hex(0xe3a86b), Color::hex(0x7fa6c9), Color::hex(0x86c28a)};
  const Color bottoms[] = {Color::hex(0x9a5a2e), Color::hex(0x3d607f), Color::hex(0x3f7a4a)};
  for (int i = 0; i < 3; ++i) {
    // The windows start at x 190, 340 and 490. Each is 120 wide with a gap of 30, so the strip
    // ends at 610 and is centred on 400.
    double x = 190 + i * 150;
    s.shape(frame, frame,
            kit::gradient_box({x, y, 120, 80}, 10, tops[i], bottoms[i], Color::hex(0x0e151f), 2));
    // a door in each room
    s.shape(
        frame, frame,
        kit::gradient_box({x + 46, y + 26, 28, 46}, 5, Color::hex(0x5a3a20), Color::hex(0x3a2412)));
    s.shape(frame, frame, filled(ellipse_shape({x + 66, y + 48, 5, 5}), kit::kGold));
    // a floor line
    s.shape(frame, frame, filled(rect_shape({x + 6, y + 70, 108, 3}), Color::hex(0x000000, 0.25)));
  }
}

// Draws on frame 2 of the main timeline. It also defines "Shell_RateBtn", which build_instructions
// places again without defining it, so keep the definition if the button leaves this page.
void build_play_page(Library& lib, Symbol& main) {
  kit::backdrop(main, 2, 2, kit::kDusk, kit::kNight);
  door_emblem(main, 2, 2, {80, 60});
  kit::label(main, 2, 2, "Tovermill Exit", {200, 60, 520, 64}, 50, kit::kGold, Align::Left, true);
  kit::label(main, 2, 2, "Find the clues, open the locks, walk out of three rooms.",
             {200, 124, 520, 54}, 18, kit::kPaper, Align::Left);
  room_strip(main, 2, 210);
  kit::button(lib, "Shell_PlayBtn", "Play", {220, 72}, kit::kGreen, kit::kWhite, 30);
  main.child(2, 2, "play_btn", "Shell_PlayBtn", {290, 322});
  kit::button(lib, "Shell_RateBtn", "Rate", {140, 56}, kit::kBlue, kit::kWhite, 18);
  main.child(2, 2, "rateBtn", "Shell_RateBtn", {630, 404});
}

// Small icons for the how-to-play rows, centred on (cx, cy), about 40 across.
void icon_look(Symbol& s, double cx, double cy) {
  // This icon and the ones below draw on frame 3 alone, the instructions screen; to use one
  // elsewhere, the frame would have to become a parameter. The handle follows the lens so that it
  // lies over the rim.
  s.shape(3, 3,
          stroked(filled(ellipse_shape({cx - 14, cy - 16, 24, 24}), Color::hex(0xd9ecf7)),
                  kit::kInk, 3));
  s.shape(3, 3,
          filled(polygon_shape(
                     {{cx + 5, cy + 4}, {cx + 9, cy + 1}, {cx + 18, cy + 12}, {cx + 14, cy + 15}}),
                 kit::kInk));
}
void icon_drag(Symbol& s, double cx, double cy) {
  s.shape(3, 3,
          kit::gradient_box({cx - 18, cy - 16, 20, 20}, 4, kit::kGold, kit::shade(kit::kGold, 0.7),
                            kit::kInk, 1.5));
  // The arrow starts at cx - 2, inside the box that ends at cx + 2, so it must be drawn second to
  // look as if it pulls the box away.
  s.shape(3, 3,
          filled(polygon_shape({{cx - 2, cy + 2},
                                {cx + 10, cy + 2},
                                {cx + 10, cy - 3},
                                {cx + 19, cy + 6},
                                {cx + 10, cy + 15},
                                {cx + 10, cy + 10},
                                {cx - 2, cy + 10}}),
                 kit::kInk));
}
void icon_eye(Symbol& s, double cx, double cy) {
  // White, iris and pupil share the centre (cx, cy) and are painted from largest to smallest;
  // another order would hide the smaller ones.
  s.shape(3, 3,
          stroked(filled(ellipse_shape({cx - 19, cy - 11, 38, 22}), kit::kWhite), kit::kInk, 2.5));
  s.shape(3, 3, filled(ellipse_shape({cx - 8, cy - 8, 16, 16}), kit::kBlue));
  s.shape(3, 3, filled(ellipse_shape({cx - 4, cy - 4, 8, 8}), kit::kInk));
}
void icon_arrows(Symbol& s, double cx, double cy) {
  // The two triangles mirror each other about cx, with a gap of 12 between their flat sides.
  s.shape(3, 3,
          filled(polygon_shape({{cx - 20, cy}, {cx - 6, cy - 13}, {cx - 6, cy + 13}}), kit::kInk));
  s.shape(3, 3,
          filled(polygon_shape({{cx + 20, cy}, {cx + 6, cy - 13}, {cx + 6, cy + 13}}), kit::kInk));
}
// The hint and home buttons as the room shows them: a gold disc with a light bulb, a brown disc
// with a white house (the same colours and shapes as the level frame's buttons, smaller).
void icon_disc(Symbol& s, double cx, double cy, Color base) {
  // A darker copy set 2 lower than the disc; once the disc covers it, a thin edge shows below as a
  // shadow.
  s.shape(3, 3, filled(ellipse_shape({cx - 19, cy - 17, 38, 38}), kit::shade(base, 0.55)));
  Shape d = ellipse_shape({cx - 19, cy - 19, 38, 38});
  // The gradient's ends are the top and bottom of the disc, so they must change together with its
  // radius of 19.
  d.fill = Fill::vertical(cy - 19, cy + 19, kit::lighter(base, 0.35), kit::darker(base, 0.15));
  d.stroke = {kit::darker(base, 0.4), 1.5};
  s.shape(3, 3, d);
}
void icon_hint(Symbol& s, double cx, double cy) {
  icon_disc(s, cx, cy, Color::hex(0xc9962a));
  s.shape(3, 3, filled(ellipse_shape({cx - 7, cy - 12, 14, 15}), Color::hex(0xfff4c2)));
  // The neck starts at cy + 2, while the glass ends at cy + 3, and this overlap of 1 joins them.
  // The cap below starts 1 after the neck ends, which leaves a thin dark line.
  s.shape(3, 3, filled(rect_shape({cx - 3.5, cy + 2, 7, 4}), Color::hex(0xfff4c2)));
  s.shape(3, 3, filled(rect_shape({cx - 3, cy + 7, 6, 3}), kit::kPaper));
}
void icon_home(Symbol& s, double cx, double cy) {
  // The same brown serves as the disc's base and as the door, so the door looks like a hole cut in
  // the house.
  const Color brown = kit::darker(Color::hex(0x8a5a36), 0.15);
  icon_disc(s, cx, cy, brown);
  s.shape(3, 3,
          filled(polygon_shape({{cx, cy - 11},
                                {cx + 11, cy - 1},
                                {cx + 8, cy - 1},
                                {cx + 8, cy + 10},
                                {cx - 8, cy + 10},
                                {cx - 8, cy - 1},
                                {cx - 11, cy - 1}}),
                 kit::kPaper));
  s.shape(3, 3, filled(rect_shape({cx - 3, cy + 3, 6, 7}), brown));
}

// Draws on frame 3 of the main timeline: the panel first, then the rows on it, then the buttons
// below the panel's lower edge at y 386.
void build_instructions(Library& lib, Symbol& main) {
  kit::backdrop(main, 3, 3, kit::kDusk, kit::kNight);
  kit::panel(main, 3, 3, {50, 20, 700, 366}, kit::kPaper, kit::shade(kit::kPaper, 0.92));
  kit::label(main, 3, 3, "How to play", {50, 30, 700, 44}, 30, kit::kInk, Align::Centre, true);
  // The icon is a plain function pointer, so a new row needs a function that takes the symbol and
  // a centre point.
  struct Row {
    void (*icon)(Symbol&, double, double);
    const char* text;
  };
  const Row rows[] = {
      {icon_look, "Tap to look closer; hold an empty spot or Space to see it all."},
      {icon_drag, "Drag an item from the bar onto the thing it belongs to."},
      {icon_eye, "Tap an item with an eye badge to inspect it."},
      {icon_arrows, "Use the arrows at the edges to turn to another wall."},
      {icon_hint, "The hint button opens a walkthrough page of the room."},
      {icon_home, "The home button takes you back to the rooms; your progress is kept."},
  };
  // The count 6 is written out and must match `rows`. The last row starts at 84 + 5 * 49 = 329 and
  // ends at 375, inside the panel; a seventh would end at 424 and run into the buttons.
  for (int i = 0; i < 6; ++i) {
    double y = 84 + i * 49;
    // Rows 0, 2 and 4 get a tinted band, drawn before the icon and the text so that it stays
    // behind them.
    if (i % 2 == 0)
      main.shape(3, 3, filled(round_rect_shape({70, y, 660, 46}, 8), Color::hex(0xeadcc2, 0.6)));
    // Half of the row height of 46, so the icon sits level with the middle of its text.
    rows[i].icon(main, 108, y + 23);
    kit::label(main, 3, 3, rows[i].text, {146, y, 574, 46}, 17, kit::kInk, Align::Left);
  }
  kit::button(lib, "Shell_PrivacyBtn", "Privacy", {150, 56}, kit::kGrey, kit::kWhite, 18);
  main.child(3, 3, "PrivacyClip", "Shell_PrivacyBtn", {60, 408});
  main.child(3, 3, "rateBtn", "Shell_RateBtn", {330, 410});
  kit::button(lib, "Shell_NextBtn", "Next", {170, 60}, kit::kGreen, kit::kWhite, 24);
  main.child(3, 3, "next_btns", "Shell_NextBtn", {570, 406});
}

void build_level_select_screen(Symbol& main, const Rooms& rooms) {
  kit::backdrop(main, 4, 4, kit::kDusk, kit::kNight);
  kit::label(main, 4, 4, "Choose a room", {100, 22, 600, 50}, 32, kit::kGold, Align::Centre, true);
  // The cards side by side across x 70..730, made smaller when more than three must fit.
  constexpr double kRowX = 70, kRowW = 660, kCardW = 200, kGap = 30;
  // Taken as int because the sums below subtract 1 from it, which in an unsigned type would wrap
  // round for an empty list.
  const int count = static_cast<int>(rooms.size());
  // Three cards take 3 * 200 + 2 * 30 = 660, exactly the row, so they keep full size.
  const double width = count * kCardW + (count - 1) * kGap;
  // Four cards would need 890, so the scale becomes 660 / 890, about 0.74. Fewer than three are
  // not enlarged.
  const double scale = width > kRowW ? kRowW / width : 1;
  // Centres a row that is too short: two cards take 430, so the first starts at 70 + 115 = 185.
  const double x0 = kRowX + (kRowW - width * scale) / 2;
  for (int i = 0; i < count; ++i) {
    // The names use the room's own number, not its place in the list, so "L2" shows "Shell_Level2"
    // wherever room 2 stands. The place in the list decides just the position.
    const int n = rooms[i].number;
    // The step between cards is scaled like the cards, so gaps shrink in proportion and the last
    // card of a full row still ends at 730.
    main.child(4, 4, "L" + std::to_string(n), "Shell_Level" + std::to_string(n),
               kit::at(x0 + i * (kCardW + kGap) * scale, 90, scale));
  }
  kit::label(main, 4, 4, "Rooms 2 and 3 open after a short video.", {100, 358, 600, 30}, 16,
             kit::shade(kit::kPaper, 0.8));
  main.child(4, 4, "soundBtn", "Shell_SoundToggle", {718, 14});
  // Waits 800 above its place, out of sight over the 480-high stage, until it is moved down.
  main.child(4, 4, "level_ad", "Shell_UnlockPrompt", {0, -800});
}

void build_game_screen(Symbol& main) {
  // Covers the whole 800 x 480 stage, so no bare area shows around or behind the level.
  main.shape(5, 5, filled(rect_shape({0, 0, 800, 480}), kit::kNight));
  // Later children lie above earlier ones: the level holder at the bottom, the ad break over it
  // and the loading panel on top.
  main.child(5, 5, "StartGameMc", "Shell_LevelHolder");
  main.child(5, 5, "nMc", "Shell_AdBreak");
  main.child(5, 5, "Loadpan_mc", "Shell_LoadPanel");
}

}  // namespace

void build_shell_art(Library& lib, const Rooms& rooms) {
  build_loader(lib);
  build_shell_select_art(lib, rooms);
  build_shell_game_art(lib, rooms);

  // One frame per screen, with the labels "a1" to "a5" that MainClass::screen() reports. The
  // builders below draw on fixed frame numbers, so a screen added in the middle means renumbering
  // them.
  Symbol& main = lib.define("MainTimeline", 5);
  for (int f = 1; f <= 5; ++f) main.label(f, "a" + std::to_string(f));
  // Screen "a1": the loader over a night sky.
  kit::backdrop(main, 1, 1, kit::kNight, Color::hex(0x0f1620));
  main.child(1, 1, "mainloadmc", "Shell_Loader");
  build_play_page(lib, main);
  build_instructions(lib, main);
  build_level_select_screen(main, rooms);
  build_game_screen(main);
  // One instance over all five frames, stacked above every screen, so it keeps its place.
  main.child(1, 5, "ext_level", "Shell_ExitDialog", {0, -800});
}

}  // namespace tov
