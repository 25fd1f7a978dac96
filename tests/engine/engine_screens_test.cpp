// SPDX-License-Identifier: MIT
// Pictures of the level frame driven by the engine: a full bar, a scrolled bar, an open window
// view and a drag in progress. Each is written as a PNG (to TOV_SHOTS_DIR, default the temp
// directory) and checked at a few pixels where the engine put things.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "render/png.h"
#include "tests/support/test_level.h"

namespace tov::testlevel {
namespace {

std::string shot_path(const std::string& name) {
  const char* dir = std::getenv("TOV_SHOTS_DIR");
  std::filesystem::path p = dir ? dir : std::filesystem::temp_directory_path().string();
  std::filesystem::create_directories(p);
  return (p / name).string();
}

// The picture of item k fills a square around its slot's origin in its own colour.
bool shows_item_at(const StageImage& img, Point p, int item, Host& h) {
  (void)h;
  Color c = img.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  static const uint32_t colours[] = {0,        0xd9a521, 0xc0c0c0, 0x8b5a2b, 0x2e9be0,
                                     0xb03a2e, 0x27ae60, 0x1e8449, 0x85c1e9, 0xf5e6c8,
                                     0x7d3c98, 0xe67e22, 0xaed6f1, 0xff66aa, 0x888888};
  Color want = Color::hex(colours[item]);
  return std::abs(c.r - want.r) < 0.05 && std::abs(c.g - want.g) < 0.05 &&
         std::abs(c.b - want.b) < 0.05;
}

TEST(EngineScreens, FullBarScrolledBarWindowAndDrag) {
  Host h;
  h.ctl->start();
  for (int k : {1, 2, 3, 5, 6, 7, 8, 9, 10, 12, 13, 14}) h.ctl->give(k);
  std::string err;
  StageImage full = render_stage_image(*h.rt, 800, 480, &err);
  ASSERT_TRUE(write_stage_png(*h.rt, shot_path("engine_full_bar.png"), 800, 480, &err)) << err;
  // Newest on top: item 14 at place 0 (750, 90), item 10 at place 3 (750, 375).
  EXPECT_TRUE(shows_item_at(full, {735, 75}, 14, h));
  EXPECT_TRUE(shows_item_at(full, {735, 360}, 10, h));

  h.tap(h.centre(h.at("PAN_MC.Up_Arr")));
  h.wait(600);
  StageImage scrolled = render_stage_image(*h.rt, 800, 480, &err);
  ASSERT_TRUE(write_stage_png(*h.rt, shot_path("engine_scrolled_bar.png"), 800, 480, &err)) << err;
  EXPECT_TRUE(shows_item_at(scrolled, {735, 75}, 9, h));  // place 4 comes to the top

  h.tap(h.centre(h.at("PAN_MC.Down_Arr")));
  h.wait(600);
  h.rt->press(h.centre(h.at("PAN_MC.CONT_MC.md9")));  // inspectable: opens window view 1
  h.rt->release(h.centre(h.at("PAN_MC.CONT_MC.md9")));
  h.rt->tick();
  StageImage window = render_stage_image(*h.rt, 800, 480, &err);
  ASSERT_TRUE(write_stage_png(*h.rt, shot_path("engine_window_view.png"), 800, 480, &err)) << err;
  EXPECT_EQ(h.need("IN_WIN_PAN")->current_label(), "a1");
  EXPECT_TRUE(shows_item_at(window, {185, 345}, 11, h));  // the stamp waits in the letter

  h.tap(h.centre(h.at("CloseBtn")));
  Point from = h.centre(h.at("PAN_MC.CONT_MC.md13"));
  h.rt->press(from);
  for (int i = 1; i <= 12; ++i) {
    h.rt->move({from.x - 35.0 * i, from.y + 10.0 * i});
    h.rt->tick();
  }
  StageImage drag = render_stage_image(*h.rt, 800, 480, &err);
  ASSERT_TRUE(write_stage_png(*h.rt, shot_path("engine_drag.png"), 800, 480, &err)) << err;
  Point pic = {h.need("called")->x(), h.need("called")->y()};
  EXPECT_TRUE(shows_item_at(drag, {pic.x - 20, pic.y - 20}, 13, h));
  h.rt->release(h.rt->pointer());
  h.rt->tick();
}

}  // namespace
}  // namespace tov::testlevel
