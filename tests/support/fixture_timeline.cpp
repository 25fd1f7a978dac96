// SPDX-License-Identifier: MIT
// The fixture main timeline described in fixture_timeline.h.
#include "tests/support/fixture_timeline.h"

namespace tov::fixture {

// Symbols are defined from the parts up, and the main timeline comes last, placing them by symbol
// name under the instance names that tests look up.
void build_fixture_timeline(Library& lib) {
  auto& button = lib.define("Button", 2);
  button.label(1, "up").label(2, "down");
  // One shape spans both frames, so "up" and "down" look identical; a test has to read the frame
  // or label to tell them apart.
  button.shape(1, 2, filled(rect_shape({0, 0, 60, 60}), Color::hex(0x3366aa)));

  auto& panel = lib.define("Panel", 1);
  panel.shape(1, 1, filled(rect_shape({0, 0, 300, 200}), Color::hex(0xddccaa)));
  panel.child(1, 1, "button", "Button", {20, 20});

  auto& cover = lib.define("Cover", 1);
  cover.shape(1, 1, filled(rect_shape({0, 0, 100, 100}), Color::hex(0x884422, 0.5)));

  auto& spinner = lib.define("Spinner", 30, /*autoplay=*/true);
  spinner.label(1, "s1").label(15, "s2");
  spinner.shape(1, 30, filled(ellipse_shape({0, 0, 40, 40}), Color::hex(0x22aa44)));

  auto& dialog = lib.define("Dialog", 1);
  dialog.shape(1, 1, filled(rect_shape({0, 0, 800, 480}), Color::hex(0x000000, 0.6)));
  dialog.child(1, 1, "yes", "Button", {370, 210});

  auto& m = lib.define(kMain, 4);
  // Frame 4 gets no label of its own, yet everything placed below spans frames 1 to 4, so changing
  // frame leaves the same contents on show.
  m.label(1, "a1").label(2, "a2").label(3, "a3");
  m.shape(1, 4, filled(rect_shape({0, 0, 800, 480}), Color::hex(0xf4efe6)));
  m.child(1, 4, "panel", "Panel", {100, 100});
  m.child(1, 4, "under", "Button", {500, 100});
  // Covers x 490 to 590 and y 90 to 190, so all of `under` lies beneath it with at least 10 to
  // spare on each side.
  m.child(1, 4, "cover", "Cover", {490, 90});
  TextStyle style;
  style.box = {0, 0, 120, 30};
  style.size = 18;
  m.text(1, 4, "score", "0", style, {600, 400});
  m.child(1, 4, "hidden", "Button", {100, 350}, /*visible=*/false);
  m.child(1, 4, "spinner", "Spinner", {700, 20});
  // At y -800 the 480-high backdrop ends at -320, clear of the stage. Moved to (0, 0), it would
  // fill the 800 x 480 area with `yes` centred at (400, 240).
  m.child(1, 4, "dialog", "Dialog", {0, -800});
}

}  // namespace tov::fixture
