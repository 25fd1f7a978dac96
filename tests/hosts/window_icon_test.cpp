// SPDX-License-Identifier: MIT
// The window icons decoded from the built-in PNGs, every size the window is given, and the 128 one: the size SDL is given, channels in SDL's
// order (the doorway's warm light is red, not blue), transparent rounded corners, and edge
// pixels with straight alpha, as X11 and Wayland expect (premultiplied ones would show a dark
// fringe around the icon).
#ifdef TOV_HAVE_DESKTOP
#include "hosts/desktop/window_icon.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tov {
namespace {

TEST(WindowIcon, DecodesToStraightAlphaArgb) {
  SDL_Surface* icon = make_window_icon();
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(icon->w, 128);
  ASSERT_EQ(icon->h, 128);
  ASSERT_EQ(icon->format->format, SDL_PIXELFORMAT_ARGB8888);
  auto px = [icon](int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(icon->pixels) +
                                                  y * icon->pitch)[x];
  };
  auto a = [](std::uint32_t p) { return p >> 24; };
  auto r = [](std::uint32_t p) { return (p >> 16) & 0xff; };
  auto b = [](std::uint32_t p) { return p & 0xff; };

  EXPECT_EQ(a(px(0, 0)), 0u);
  EXPECT_EQ(a(px(127, 127)), 0u);
  std::uint32_t light = px(67, 62);  // the middle of the lit doorway
  EXPECT_EQ(a(light), 255u);
  EXPECT_GT(r(light), 200u);
  EXPECT_GT(r(light), b(light) + 40);

  // Along the top edge the rounded corner fades out; straight alpha keeps its colour that of
  // the wall beside it (premultiplied, the half-covered pixels would be much darker).
  int partial = 0;
  const std::uint32_t wall = px(64, 2);
  ASSERT_EQ(a(wall), 255u);
  for (int x = 0; x < 40; ++x) {
    std::uint32_t p = px(x, 2);
    if (a(p) == 0 || a(p) == 255) continue;
    ++partial;
    EXPECT_NEAR(static_cast<int>(r(p)), static_cast<int>(r(wall)), 16) << "x=" << x;
  }
  EXPECT_GT(partial, 0);
  SDL_FreeSurface(icon);
}

TEST(WindowIcon, EverySizeFromSixteenToTwoFiftySixDecodesSquare) {
  std::vector<SDL_Surface*> icons = make_window_icons();
  std::vector<int> sizes;
  for (SDL_Surface* icon : icons) {
    EXPECT_EQ(icon->w, icon->h);
    EXPECT_EQ(icon->format->format, SDL_PIXELFORMAT_ARGB8888);
    sizes.push_back(icon->w);
    SDL_FreeSurface(icon);
  }
  EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
  EXPECT_EQ(make_window_icon(100), nullptr);
}

}  // namespace
}  // namespace tov
#endif
