// SPDX-License-Identifier: MIT
// Runs every input script under tests/scripts/ and rooms/ (each room's walkthrough) through the real binary, each in a fresh data
// folder and with no settings of the machine's user, and expects it to pass. A first line
// "# args: ..." gives extra options for that script (for example "--ads none"); each variant the
// script declares is run as well (tests/support/script_variants.h).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rooms/room.h"
#include "tests/support/script_variants.h"

namespace tov {
namespace {

namespace fs = std::filesystem;

// Turns script files on disk into parameterised tests that drive the game binary through a shell.
// Before the first test runs, find_scripts lists one string for each script and variant, and that
// string is all a test receives. Passes splits it at '@', reads the script again to pick the
// matching variant, writes its text into a private work folder and judges the run by exit status
// and output. Two plain tests check the list and the variant parser.
std::string read_file(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

fs::path scripts_dir() { return fs::path(TOV_SOURCE_DIR); }

// Every script by its path from the source root, and "PATH@NAME" for each of its variants.
std::vector<std::string> find_scripts() {
  std::vector<std::string> out;
  const fs::path root = scripts_dir();
  for (const fs::path& dir : {root / "tests" / "scripts", root / "rooms"}) {
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives the end iterator, so the loop is skipped
    // without an exception and the list is just shorter.
    for (auto it = fs::recursive_directory_iterator(dir, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) break;
      if (!it->is_regular_file() || it->path().extension() != ".script") continue;
      const std::string rel = fs::relative(it->path(), root).string();
      for (const ScriptVariant& v : script_variants(read_file(it->path())))
        out.push_back(v.name.empty() ? rel : rel + "@" + v.name);
    }
  }
  // Directory order is unspecified, so sorting keeps the tests in the same order from run to run.
  std::sort(out.begin(), out.end());
  return out;
}

std::string quoted(const std::string& s) {
  std::string q = "'";
  // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
  // quote and opens it again: a'b becomes 'a'\''b'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class Scripts : public ::testing::TestWithParam<std::string> {};

TEST_P(Scripts, Passes) {
  static std::atomic<int> serial{0};
  const std::string param = GetParam();
  const size_t at = param.find('@');
  const fs::path file = scripts_dir() / param.substr(0, at);
  const std::string variant = at == std::string::npos ? "" : param.substr(at + 1);
  const fs::path work = fs::temp_directory_path() / ("tov-script-" + std::to_string(::getpid()) +
                                                     "-" + std::to_string(serial++));
  fs::remove_all(work);
  fs::create_directories(work / "data");
  fs::create_directories(work / "config");
  ScriptVariant run;
  // A name that matches no variant leaves run.text empty, which the assertion below turns into a
  // failure before anything is run.
  for (ScriptVariant& v : script_variants(read_file(file)))
    if (v.name == variant) run = std::move(v);
  ASSERT_FALSE(run.text.empty()) << param;
  const fs::path script = work / "run.script";
  // The unnamed stream closes at the end of this statement, so the whole script is on disk before
  // the binary starts.
  std::ofstream(script) << run.text;
  std::string cmd = "cd " + quoted(work.string()) +
                    " && XDG_CONFIG_HOME=" + quoted((work / "config").string()) +
                    " XDG_DATA_HOME=" + quoted((work / "data").string()) + " " +
                    quoted(TOV_BINARY) + " --headless --script " + quoted(script.string()) +
                    " --data-dir " + quoted((work / "data").string());
  for (const std::string& a : run.args) cmd += " " + quoted(a);
  cmd += " > " + quoted((work / "out.txt").string()) + " 2>&1";
  int status = std::system(cmd.c_str());
  const std::string text = read_file(work / "out.txt");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << param << " exited with " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ":\n"
      << text;
  EXPECT_NE(text.find("script passed:"), std::string::npos) << text;
  std::error_code ec;
  fs::remove_all(work, ec);
}

// GoogleTest wants unique names of letters, digits and underscores:
// "rooms/room1/walkthrough.script@ads" becomes "rooms_room1_walkthrough_ads". Two paths that
// differ only in punctuation would end up with the same name.
std::string test_name(const ::testing::TestParamInfo<std::string>& info) {
  std::string n = info.param;
  const size_t ext = n.find(".script");
  if (ext != std::string::npos) n.erase(ext, std::string(".script").size());
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(All, Scripts, ::testing::ValuesIn(find_scripts()), test_name);

TEST(ScriptsFolder, HoldsTheShellScriptsAndEveryRoomsWalkthroughInBothAdvertModes) {
  auto all = find_scripts();
  EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                          [](const std::string& s) { return s.rfind("tests/scripts/shell/", 0) == 0; }));
  for (const Room& room : game_rooms()) {
    const std::string w = "rooms/room" + std::to_string(room.number) + "/walkthrough.script";
    EXPECT_EQ(std::count(all.begin(), all.end(), w), 1) << w;
    EXPECT_EQ(std::count(all.begin(), all.end(), w + "@ads"), 1) << w;
  }
}

TEST(ScriptVariants, AVariantTurnsItsMarkedLinesIntoStepsAndTakesItsOwnOptions) {
  const auto v = script_variants(
      "# args: --ads none\n# variant ads: --ads house\ntap a\n#ads tap close\n#adsx tap b\n");
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].args, (std::vector<std::string>{"--ads", "none"}));
  EXPECT_NE(v[0].text.find("#ads tap close"), std::string::npos) << "a comment as it stands";
  EXPECT_EQ(v[1].name, "ads");
  EXPECT_EQ(v[1].args, (std::vector<std::string>{"--ads", "house"}));
  // The leading newline in the search proves that the "#ads " prefix is gone; without it the
  // untouched comment would match too.
  EXPECT_NE(v[1].text.find("\ntap close\n"), std::string::npos);
  EXPECT_NE(v[1].text.find("#adsx tap b"), std::string::npos) << "another prefix stays a comment";
}

}  // namespace
}  // namespace tov
