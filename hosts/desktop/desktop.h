// SPDX-License-Identifier: MIT
// The desktop host: the game in an SDL2 window drawn by cairo, with SDL audio, the system's
// network interfaces, links opened by the desktop's opener and, with --record, the session
// written as an input script.
//
// Environment switches for tests and measurements (all optional):
//   TOV_REPORT_FIRST_FRAME=1  one stderr line when the first frame is on screen
//   TOV_REPORT_SCREENS=1      one stderr line "screen LABEL" each time the main timeline's
//                             label changes
//   TOV_SCREENSHOT_FILE=PATH  SIGUSR1 writes what the window shows as a PNG at PATH (written
//                             aside and renamed, so a reader never sees half a file)
//   TOV_EXIT_SCREENSHOT=PATH  the same, once, as the game ends
//
// Closing the window deactivates the game before it quits, so the live level is saved.
#pragma once
#include "hosts/common/options.h"

namespace tov {

// Runs until the game quits or the window is closed. 0 then; 1 when no window can be opened
// (said in one line on stderr, before the data folder is touched); 2 when the --record file
// cannot be written.
int run_desktop(const Options& opts);

// Whether SDL's chosen video driver `driver` shows a window someone can see: the drivers that
// draw nowhere (offscreen, dummy) count only when `asked` (SDL_VIDEODRIVER, a comma-separated
// list, or null) names them.
bool real_video_driver(const char* driver, const char* asked);

}  // namespace tov
