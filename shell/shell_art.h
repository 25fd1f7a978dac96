// SPDX-License-Identifier: MIT
// The shell's artwork: the main timeline "MainTimeline" with its five screens on frames 1..5
// (labels "a1".."a5"), the loader, play page, instructions, level select with the unlock
// prompt, the game screen's level holder, loading overlay and ad break, and the exit dialog
// that rests above every screen. Instance names and labels are the ones MainClass addresses.
//
// Files: shell_art.cpp (main timeline, loader, play page, instructions),
// shell_select_art.cpp (level buttons, unlock prompt, exit dialog),
// shell_game_art.cpp (level holder, loading overlay, ad break).
#pragma once
#include "rooms/room.h"
#include "runtime/symbol.h"

namespace tov {

// Defines "MainTimeline" and every shell symbol under it, with a level card and a holder frame
// for each room. The level clips "MainGameMc<n>" are placed by name; build_level_art defines
// them.
void build_shell_art(Library& lib, const Rooms& rooms = game_rooms());

// Parts of build_shell_art, one per file.
// Shell_Level<n> for each room, Shell_UnlockPrompt, Shell_ExitDialog.
void build_shell_select_art(Library& lib, const Rooms& rooms = game_rooms());
// Shell_LevelHolder (frame n holds MainGameMc<n>), Shell_LoadPanel, Shell_AdBreak.
void build_shell_game_art(Library& lib, const Rooms& rooms = game_rooms());

// Frames of the loader's labels, and of the loading overlay's, as the art lays them out.
namespace shell_frames {
constexpr int kLoaderA2 = 2, kLoaderA3 = 21, kLoaderA4 = 36, kLoaderA5 = 86;
constexpr int kLoadPanA2 = 2, kLoadPanA3 = 8, kLoadPanA4 = 31;
constexpr int kBreakA2 = 2, kBreakA3 = 22, kBreakA4 = 52;
}  // namespace shell_frames

}  // namespace tov
