// SPDX-License-Identifier: MIT
// The arrows between the game's folders point down only: the engine, the kit and the rooms
// include nothing of the shell; the runtime includes nothing of the folders above it; and
// nothing above the runtime includes a platform header (SDL, cairo, emscripten), which only the
// renderer and the hosts may. The rule reads every source file's includes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folder a source path starts with ("engine/LevelBase.cpp" -> "engine").
std::string top_folder(const std::string& path) { return path.substr(0, path.find('/')); }

// The targets of every #include line of `text`, quoted or angled, in order.
std::vector<std::string> includes_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') continue;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) continue;
    size_t open = line.find_first_of("\"<", i + 7);
    if (open == std::string::npos) continue;
    size_t close = line.find_first_of("\">", open + 1);
    if (close == std::string::npos) continue;
    out.push_back(line.substr(open + 1, close - open - 1));
  }
  return out;
}

bool platform_header(const std::string& inc) {
  for (const char* p : {"SDL", "cairo", "emscripten"})
    if (inc.rfind(p, 0) == 0) return true;
  return false;
}

// The fault of one include of the file at `path` ("" when the include is allowed).
std::string fault(const std::string& path, const std::string& inc) {
  const std::string from = top_folder(path), to = top_folder(inc);
  const bool game = from == "engine" || from == "kit" || from == "rooms" || from == "shell";
  if ((from == "engine" || from == "kit" || from == "rooms") && to == "shell")
    return "reaches the shell";
  if (from == "runtime" && (to == "render" || to == "kit" || to == "engine" || to == "rooms" ||
                            to == "shell" || to == "hosts"))
    return "reaches above the runtime";
  if ((game || from == "runtime") && platform_header(inc)) return "includes a platform header";
  return "";
}

// Every fault of the file at `path` with content `text`, one line each.
std::vector<std::string> faults_of(const std::string& path, const std::string& text) {
  std::vector<std::string> out;
  for (const std::string& inc : includes_of(text))
    if (std::string f = fault(path, inc); !f.empty()) out.push_back(path + ": " + inc + " " + f);
  return out;
}

TEST(Layers, TheRuleCatchesEveryKindOfWrongArrow) {
  struct Case {
    const char* path;
    const char* text;
    size_t faults;
  };
  const Case cases[] = {
      {"engine/LevelBase.cpp", "#include \"shell/MainClass.h\"\n", 1},
      {"rooms/room1/Level1.cpp", "  #  include \"shell/game.h\" // spaced\n", 1},
      {"kit/level_art.cpp", "#include <cairo.h>\n#include \"shell/art.h\"\n", 2},
      {"shell/MainClass.cpp", "#include <SDL2/SDL.h>\n", 1},
      {"runtime/node.cpp", "#include \"engine/LevelState.h\"\n#include <emscripten.h>\n", 2},
      // Allowed: down the layers, the standard library, json, platform headers below the game.
      {"shell/MainClass.cpp", "#include \"engine/LevelBase.h\"\n#include \"rooms/room.h\"\n", 0},
      {"runtime/runtime.h", "#include <vector>\n#include <nlohmann/json.hpp>\n", 0},
      {"render/cairo_canvas.cpp", "#include <cairo.h>\n", 0},
      {"hosts/desktop/sdl_main.cpp", "#include <SDL2/SDL.h>\n#include \"shell/game.h\"\n", 0},
      {"engine/LevelBase.cpp", "// #include \"shell/MainClass.h\" is how it used to be\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + std::string(" ") + c.text);
    EXPECT_EQ(faults_of(c.path, c.text).size(), c.faults);
  }
}

TEST(Layers, EverySourceFileKeepsTheArrowsDown) {
  const fs::path root = TOV_SOURCE_DIR;
  size_t files = 0;
  std::vector<std::string> all;
  for (const char* folder : {"runtime", "kit", "engine", "rooms", "shell"}) {
    ASSERT_TRUE(fs::is_directory(root / folder)) << folder;
    for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(e.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string rel = fs::relative(e.path(), root).generic_string();
      for (std::string& f : faults_of(rel, text.str())) all.push_back(std::move(f));
      ++files;
    }
  }
  EXPECT_GT(files, 50u) << "the source folders were not found where the test looks";
  for (const std::string& f : all) ADD_FAILURE() << f;
}

}  // namespace
