// SPDX-License-Identifier: MIT
// The window's icons: the game's icon, built into the program at every size a desktop shows a
// window at (16 to 256), so a window started from the build folder and an installed one show
// the same sharp picture in the title bar, the task bar and the switcher.
//
//   set_window_icon(window);  // right after SDL_CreateWindow; does nothing if it cannot decode
#pragma once
#include <cstddef>
#include <vector>

struct SDL_Surface;
struct SDL_Window;

namespace tov {

// One built-in PNG (written at configure time from packaging/icons; see CMakeLists.txt).
struct WindowIconPng {
  const unsigned char* data;
  std::size_t size;
};
const WindowIconPng* window_icon_pngs(std::size_t* count);

// The built-in icon of `size` x `size` pixels as a 32-bit ARGB surface with straight alpha, as
// SDL wants it; null when there is none of that size or it cannot be decoded. The caller frees
// it with SDL_FreeSurface.
SDL_Surface* make_window_icon(int size = 128);
// Every built-in icon, decoded, smallest first (the caller frees each).
std::vector<SDL_Surface*> make_window_icons();

// Gives the window every size where the display takes several (X11's _NET_WM_ICON), else the
// 128 one through SDL. Wayland shows the menu entry's icon instead and ignores this.
void set_window_icon(SDL_Window* window);

}  // namespace tov
