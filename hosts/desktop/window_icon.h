// The window's icon: the game's icon, built into the program, so a window started from the
// build folder and an installed one show the same picture in the task bar and the switcher.
//
//   set_window_icon(window);  // right after SDL_CreateWindow; does nothing if it cannot decode
#pragma once

struct SDL_Surface;
struct SDL_Window;

namespace tov {

// The icon as a 32-bit ARGB surface with straight alpha, as SDL wants it; null when it cannot
// be decoded. The caller frees it with SDL_FreeSurface.
SDL_Surface* make_window_icon();

void set_window_icon(SDL_Window* window);

}  // namespace tov
