// SPDX-License-Identifier: MIT
// The desktop window with a fitted stage: clicks land where the buttons are drawn, and the
// margins beside the stage continue its background (tests/desktop/fit_session.sh drives it).
#ifdef TOV_HAVE_DESKTOP
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tov {
namespace {

namespace fs = std::filesystem;

bool have(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(DesktopScale, FittedWindowTakesClicksWhereTheStageIsDrawn) {
  if (!std::getenv("DISPLAY") && !have("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  if (!have("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  fs::path out = fs::temp_directory_path() / ("tov-fit-session-" + std::to_string(getpid()));
  fs::remove_all(out);
  fs::create_directories(out);
  std::string cmd = "bash '" TOV_SOURCE_DIR "/tests/desktop/fit_session.sh' '" TOV_BINARY "' '" +
                    out.string() + "' >'" + (out / "session.log").string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0)
      << read_file(out / "session.log") << read_file(out / "game.log");
  // The level select was reached by the clicks; its screenshot has the window's size, and the
  // margin beside the stage has the colour of the stage's own edge next to it.
  cairo_surface_t* s = cairo_image_surface_create_from_png((out / "select.png").c_str());
  ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(s), 1200);
  EXPECT_EQ(cairo_image_surface_get_height(s), 480);
  auto rgb = [&](int x, int y) {
    const unsigned char* row =
        cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xffffffu;
  };
  auto near = [](uint32_t a, uint32_t b) {
    for (int sh : {0, 8, 16})
      if (std::abs(static_cast<int>((a >> sh) & 0xff) - static_cast<int>((b >> sh) & 0xff)) > 12)
        return false;
    return true;
  };
  for (int y : {40, 240, 440}) {
    EXPECT_TRUE(near(rgb(100, y), rgb(203, y))) << "left margin at y " << y;
    EXPECT_TRUE(near(rgb(1100, y), rgb(996, y))) << "right margin at y " << y;
  }
  cairo_surface_destroy(s);
  fs::remove_all(out);
}

}  // namespace
}  // namespace tov
#endif
