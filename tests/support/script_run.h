// SPDX-License-Identifier: MIT
// Runs input scripts through the real binary, each run in a scratch folder of its own (data,
// settings, the script file), for the rooms' walkthrough and continue tests:
//
//   script_run::Scratch s(2);
//   script_run::ScriptRun r = s.run(script_run::read_file(script_run::room_script(2,
//   "walkthrough.script")),
//                                   "--ads none");
//   EXPECT_EQ(r.status, 0) << r.out;
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/services/local_store.h"  // Json

namespace tov::script_run {

namespace fs = std::filesystem;

inline std::string read_file(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// Lines [from, to) joined again, each with its newline.
inline std::string join(const std::vector<std::string>& lines, size_t from, size_t to) {
  std::string s;
  for (size_t i = from; i < to && i < lines.size(); ++i) s += lines[i] + "\n";
  return s;
}

// A script in room `level`'s own folder, rooms/room<level>/.
inline fs::path room_script(int level, const std::string& name) {
  return fs::path(TOV_SOURCE_DIR) / "rooms" / ("room" + std::to_string(level)) / name;
}

struct ScriptRun {
  int status = -1;
  std::string out;
  // The JSON lines the script printed (state, store), in order.
  std::vector<Json> json() const {
    std::vector<Json> v;
    for (const std::string& l : split_lines(out))
      if (!l.empty() && l[0] == '{') v.push_back(Json::parse(l, nullptr, false));
    return v;
  }
};

// A folder of its own for the data, the settings and the scripts of one or more runs.
struct Scratch {
  fs::path dir;
  int runs = 0;
  explicit Scratch(int level) {
    static int serial = 0;
    dir = fs::temp_directory_path() / ("tov-room" + std::to_string(level) + "-" +
                                       std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    fs::create_directories(dir / "config");
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ScriptRun run(const std::string& script, const std::string& args) {
    const fs::path file = dir / ("run" + std::to_string(runs++) + ".script"), out = dir / "out.txt";
    std::ofstream(file) << script;
    const std::string cmd =
        "XDG_CONFIG_HOME='" + (dir / "config").string() + "' XDG_DATA_HOME='" +
        (dir / "data").string() + "' '" + TOV_BINARY + "' --headless --script '" + file.string() +
        "' --data-dir '" + (dir / "data").string() + "' " + args + " > '" + out.string() + "' 2>&1";
    ScriptRun r;
    const int st = std::system(cmd.c_str());
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.out = read_file(out);
    return r;
  }
};

// Room `level`'s walkthrough cut after the first line holding `cut`, for continue tests:
// `first` plays to there, leaves for the background and prints the store; `start` is the way
// from the loader to the room's Continue button, tapped; `rest` is the chain after the cut.
struct Split {
  std::string first, start, rest;
};
inline Split split_walkthrough(int level, const std::string& cut) {
  const std::string n = std::to_string(level);
  const std::string room = "StartGameMc.MainGameMc" + n;
  const std::vector<std::string> lines =
      split_lines(read_file(room_script(level, "walkthrough.script")));
  size_t at = 0, play = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!at && lines[i].find(cut) != std::string::npos) at = i;
    if (lines[i] == "tap " + room + ".Play_level") play = i;
  }
  Split s;
  if (at <= play) return s;  // no such line after the start of play: nothing to run
  s.first = join(lines, 0, at + 1) + "deactivate\nstore Tovermill_Exit-0" + n + "\n";
  s.start =
      join(lines, 0, play) + "expect " + room + ".LOADBTN frame 2\n" + "tap " + room + ".LOADBTN\n";
  s.rest = join(lines, at + 1, lines.size());
  return s;
}

}  // namespace tov::script_run
