// Runs every input script under tests/scripts/ through the real binary, each in a fresh data
// folder and with no settings of the machine's user, and expects it to pass. A first line
// "# args: ..." gives extra options for that script (for example "--ads none").
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tov {
namespace {

namespace fs = std::filesystem;

// Turns a folder of input scripts into one parameterised test per file. The relative paths found
// here become the test parameters, and each test joins its path back to the folder, builds one
// shell command from quoted parts and judges the exit status together with the captured output. A
// missing folder gives an empty list instead of an exception, so a separate test checks that the
// shell scripts were found.
std::vector<std::string> find_scripts() {
  std::vector<std::string> out;
  fs::path dir = fs::path(TOV_SOURCE_DIR) / "tests" / "scripts";
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (auto it = fs::recursive_directory_iterator(dir, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (it->is_regular_file() && it->path().extension() == ".script")
      out.push_back(fs::relative(it->path(), dir).string());
  }
  // Directory order is unspecified, so sorting keeps the test order the same from run to run.
  std::sort(out.begin(), out.end());
  return out;
}

// The options a script asks for on its first line, split at blanks.
std::vector<std::string> script_args(const fs::path& file) {
  std::ifstream in(file);
  std::string first;
  std::getline(in, first);
  const std::string tag = "# args:";
  std::vector<std::string> args;
  // A prefix test: searching backwards from position 0 can match only at the start. An empty or
  // unreadable file leaves the line empty and gives no options.
  if (first.rfind(tag, 0) != 0) return args;
  std::istringstream words(first.substr(tag.size()));
  for (std::string w; words >> w;) args.push_back(w);
  return args;
}

std::string quoted(const std::string& s) {
  std::string q = "'";
  // A quote cannot be escaped inside single quotes, so it closes them, adds an escaped one and
  // reopens: it's becomes 'it'\''s'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class Scripts : public ::testing::TestWithParam<std::string> {};

TEST_P(Scripts, Passes) {
  static std::atomic<int> serial{0};
  const fs::path script = fs::path(TOV_SOURCE_DIR) / "tests" / "scripts" / GetParam();
  // The process id keeps parallel test processes apart, the serial the tests within one process.
  const fs::path work = fs::temp_directory_path() / ("tov-script-" + std::to_string(::getpid()) +
                                                     "-" + std::to_string(serial++));
  fs::remove_all(work);
  fs::create_directories(work / "data");
  fs::create_directories(work / "config");
  std::string cmd = "cd " + quoted(work.string()) +
                    " && XDG_CONFIG_HOME=" + quoted((work / "config").string()) +
                    " XDG_DATA_HOME=" + quoted((work / "data").string()) + " " +
                    quoted(TOV_BINARY) + " --headless --script " + quoted(script.string()) +
                    " --data-dir " + quoted((work / "data").string());
  for (const std::string& a : script_args(script)) cmd += " " + quoted(a);
  cmd += " > " + quoted((work / "out.txt").string()) + " 2>&1";
  // This gives a wait status, not an exit code, hence the macros below.
  int status = std::system(cmd.c_str());
  std::ifstream out(work / "out.txt");
  std::stringstream text;
  text << out.rdbuf();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << GetParam() << " exited with " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ":\n"
      << text.str();
  EXPECT_NE(text.str().find("script passed:"), std::string::npos) << text.str();
  std::error_code ec;
  fs::remove_all(work, ec);
}

// The framework accepts only letters, digits and underscores here: shell/first-run.script becomes
// shell_first_run.
std::string test_name(const ::testing::TestParamInfo<std::string>& info) {
  std::string n = info.param.substr(0, info.param.size() - std::string(".script").size());
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(All, Scripts, ::testing::ValuesIn(find_scripts()), test_name);

TEST(ScriptsFolder, HoldsTheShellScripts) {
  auto all = find_scripts();
  EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                          [](const std::string& s) { return s.rfind("shell/", 0) == 0; }));
}

}  // namespace
}  // namespace tov
