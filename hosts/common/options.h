// SPDX-License-Identifier: MIT
// The command line of `tovermill`, shared by every host: what to run (window or headless), where
// saves and settings live, and overrides for adverts and the network.
//
//   Options opts;
//   std::string error;
//   if (!parse_options(argc, argv, &opts, &error)) { print error and usage_hint(); exit 2 }
#pragma once
#include <optional>
#include <string>

#include "runtime/settings.h"

namespace tov {

struct Options {
  bool headless = false, help = false, version = false;
  bool verbose = false;  // the window prints the game's trace lines
  std::string script, data_dir, settings, record, screenshot;
  std::optional<AdMode> ads;
  std::optional<StageScale> scale;  // overrides the settings file's
  std::optional<bool> online;
  int width = 800, height = 480;  // window or screenshot size
};

// Accepts "--name value" and "--name=value". False with a message for an unknown option, a
// missing or bad value, or a stray argument; `out` then holds what was read so far.
bool parse_options(int argc, char** argv, Options* out, std::string* error);

// The stage's scale: --scale when given, else the settings file's.
inline StageScale stage_scale(const Options& opts, const Settings& settings) {
  return opts.scale.value_or(settings.scale);
}

// The --help text for the options (the headless host adds the script commands).
std::string usage_text();
// One line pointing at --help, for errors.
const char* usage_hint();

// How long `--headless` without a script runs the game, in game milliseconds.
constexpr double kHeadlessDefaultRunMs = 5000;
constexpr int kMaxOutputSide = 8192;

}  // namespace tov
