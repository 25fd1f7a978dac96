// SPDX-License-Identifier: MIT
// The game's sounds, made at start-up instead of shipped: tones and noise under smooth envelopes
// (no clicks at either end), mono floats in -1..1. Deterministic: the same rate gives the same
// samples. Every host registers them under the names below; the headless host registers only the
// names and records what plays.
//
//   for (auto& [name, samples] : synth_game_sounds(44100)) sound.register_sound(name, samples);
//
// Levels: the button is the loudest sound; every action stays at or under it; the room tones are
// a quiet bed far under both (each sound is scaled to its level in synth_game_sounds).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "rooms/room.h"

namespace tov {

// What each name is for (the game plays them by these names).
//   Button        every button tap
//   Pickup        an item taken into the bar
//   DropAccepted  an item dropped where it is used
//   DropReturned  an item dropped where it does nothing, flying back to the bar
//   Solved        a puzzle solved
//   Wrong         a wrong answer (an order puzzle's sign, a red glow)
//   Open          a drawer or a lid opening
//   Door          the exit door opening
//   PageTurn      the inventory bar turning a page
//   Tick          a puzzle's control moved: a dial turned, a switch flipped, a button pressed
//   ZoomIn        a hotspot tapped, its close-up opening
//   RoomTone<n>   the quiet tone of room n, looped while play runs (made from its record)
const std::vector<std::string>& game_sound_names();

// The loop name of room `level`: "RoomTone1"...
std::string room_tone_name(int level);

std::vector<float> synth_button(int rate);
std::vector<float> synth_pickup(int rate);
std::vector<float> synth_drop_accepted(int rate);
std::vector<float> synth_drop_returned(int rate);
std::vector<float> synth_solved(int rate);
std::vector<float> synth_wrong(int rate);
std::vector<float> synth_open(int rate);
std::vector<float> synth_door(int rate);
std::vector<float> synth_page_turn(int rate);
std::vector<float> synth_tick(int rate);
std::vector<float> synth_zoom_in(int rate);
// A loop of a few seconds whose last sample runs on into its first, made from a room's recipe;
// `seed` gives each room noise of its own.
std::vector<float> synth_room_tone(const RoomTone& tone, int seed, int rate);

// Every sound under its name, each scaled to its level.
std::map<std::string, std::vector<float>> synth_game_sounds(int rate);

// The level each sound is scaled to: its peak (absolute sample) after synth_game_sounds.
float sound_peak_level(const std::string& name);

}  // namespace tov
