// SPDX-License-Identifier: MIT
// The game screen's own pieces: the level holder `StartGameMc` (one level clip per frame), the
// loading overlay `Loadpan_mc` that covers the room while its level is built, and the ad break
// `nMc` with its inner clip `ins`, the short "room escaped" break before the level-complete page.
#include <algorithm>
#include <cmath>

#include "kit/art_kit.h"
#include "shell/shell_art.h"

namespace tov {
namespace {

using namespace shell_frames;

void build_level_holder(Library& lib, const Rooms& rooms) {
  Symbol& s = lib.define("Shell_LevelHolder", std::max(1, static_cast<int>(rooms.size())));
  for (const Room& room : rooms) {
    const int n = room.number;
    s.label(n, "a" + std::to_string(n));
    s.child(n, n, "MainGameMc" + std::to_string(n), "MainGameMc" + std::to_string(n));
  }
}

// Eight dots on a ring, the lit one turning with the frame: a spinner centred on (cx, cy).
void spinner(Symbol& s, int frame, double cx, double cy, double alpha) {
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4;
    double x = cx + 22 * std::cos(a), y = cy + 22 * std::sin(a);
    bool lit = (frame % 8) == i;
    s.shape(frame, frame,
            filled(ellipse_shape({x - 5, y - 5, 10, 10}),
                   (lit ? kit::kGold : kit::kPaper).with_alpha(alpha * (lit ? 1 : 0.35))));
  }
}

// Frame 1 ("a1") is empty: the overlay idles there invisible. "a2" covers the stage while the
// level is built (input locked), "a3" fades it away (input free), "a4" sends it back to "a1".
void build_load_panel(Library& lib) {
  Symbol& curtain = lib.define("Shell_LoadCurtain", 1);
  kit::backdrop(curtain, 1, 1, kit::kDusk, kit::kNight);
  kit::label(curtain, 1, 1, "Opening the room...", {200, 270, 400, 40}, 22, kit::kPaper,
             Align::Centre, true);

  // While it fades the start page shows through: the veil alone, no words or spinner over the
  // page's buttons.
  Symbol& veil = lib.define("Shell_LoadVeil", 1);
  kit::backdrop(veil, 1, 1, kit::kDusk, kit::kNight);

  Symbol& s = lib.define("Shell_LoadPanel", kLoadPanA4);
  s.label(1, "a1").label(kLoadPanA2, "a2").label(kLoadPanA3, "a3").label(kLoadPanA4, "a4");
  for (int f = kLoadPanA2; f < kLoadPanA4; ++f) {
    double alpha =
        f < kLoadPanA3 ? 1.0 : 1.0 - double(f - kLoadPanA3 + 1) / (kLoadPanA4 - kLoadPanA3 + 1);
    Placement p;
    p.kind = Placement::Kind::Instance;
    p.first = p.last = f;
    p.symbol = f < kLoadPanA3 ? "Shell_LoadCurtain" : "Shell_LoadVeil";
    p.transform.alpha = alpha;
    s.place(p);
    if (f < kLoadPanA3) spinner(s, f, 400, 220, alpha);
  }
}

// The inner clip of the break: "a1" idle and empty, "a2" the veil and the card come in, "a3"
// the card holds while the break's advert is asked for, "a4" the end.
void build_ad_break_inner(Library& lib) {
  Symbol& card = lib.define("Shell_BreakCard", 1);
  kit::panel(card, 1, 1, {-210, -120, 420, 240}, kit::kPaper, kit::shade(kit::kPaper, 0.9));
  kit::label(card, 1, 1, "Room escaped!", {-210, -96, 420, 50}, 34, kit::kGreen, Align::Centre,
             true);
  kit::label(card, 1, 1, "Thanks for playing Tovermill Exit.", {-210, -40, 420, 30}, 18, kit::kInk);
  kit::label(card, 1, 1, "Your score is coming up...", {-210, 60, 420, 30}, 16,
             Color::hex(0x6b5a48));
  // three stars
  for (int i = 0; i < 3; ++i) {
    double cx = -60 + i * 60, cy = 20, R = 20, r = 8;
    std::vector<Point> pts;
    for (int k = 0; k < 10; ++k) {
      double a = -M_PI / 2 + k * M_PI / 5, rad = k % 2 ? r : R;
      pts.push_back({cx + rad * std::cos(a), cy + rad * std::sin(a)});
    }
    card.shape(1, 1,
               stroked(filled(polygon_shape(pts), kit::kGold), kit::shade(kit::kGold, 0.6), 1.5));
  }

  Symbol& s = lib.define("Shell_AdBreakInner", kBreakA4);
  s.label(1, "a1").label(kBreakA2, "a2").label(kBreakA3, "a3").label(kBreakA4, "a4");
  for (int f = kBreakA2; f <= kBreakA4; ++f) {
    double k = f < kBreakA3 ? double(f - kBreakA2 + 1) / (kBreakA3 - kBreakA2) : 1.0;
    double ease = 1 - (1 - k) * (1 - k);
    s.shape(f, f, filled(rect_shape({0, 0, 800, 480}), Color::hex(0x0b0f16, 0.6 * ease)));
    Placement p;
    p.kind = Placement::Kind::Instance;
    p.first = p.last = f;
    p.symbol = "Shell_BreakCard";
    p.transform = {400, 240 - 60 * (1 - ease), 0.8 + 0.2 * ease, 0.8 + 0.2 * ease, 0, ease};
    s.place(p);
  }
}

void build_ad_break(Library& lib) {
  build_ad_break_inner(lib);
  Symbol& s = lib.define("Shell_AdBreak", 2);
  s.label(1, "a1").label(2, "a2");
  s.child(2, 2, "ins", "Shell_AdBreakInner");
}

}  // namespace

void build_shell_game_art(Library& lib, const Rooms& rooms) {
  build_level_holder(lib, rooms);
  build_load_panel(lib);
  build_ad_break(lib);
}

}  // namespace tov
