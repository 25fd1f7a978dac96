// SPDX-License-Identifier: MIT
// The command line: option parsing, and the real `tovermill` binary run headless on small script
// files (exit statuses, output lines, --help, --version, bad options, data dir, settings and
// screenshots). Scripts here only touch what holds for any main timeline at time zero.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/common/options.h"

// Tests the command line at two levels: parse_options is called in-process on argument lists, and
// the built binary is spawned as a child whose exit status, stdout and stderr are compared. Cli
// gives each binary test its own temporary directory, which is also the child's working directory,
// so relative names such as a screenshot file land there. headless() writes the script, adds the
// data and settings paths and hands over to run(), which spawns, waits and reads both streams
// back. The child inherits this process's environment through environ.
extern char** environ;

namespace tov {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------
// parse_options

bool parse(std::vector<std::string> args, Options* o, std::string* error) {
  // The program name fills index 0 as it would in main, so an empty list still parses while
  // "stray" is refused.
  args.insert(args.begin(), "tovermill");
  std::vector<char*> argv;
  // The pointers lead into the strings owned by args, so args must not change after this loop.
  // That is why the name goes in first: an insertion could move every string.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return parse_options(static_cast<int>(args.size()), argv.data(), o, error);
}

TEST(Options, ReadsEveryOption) {
  Options o;
  std::string error;
  // Mixes "--name value" with "--name=value", so both spellings are covered.
  ASSERT_TRUE(parse({"--headless", "--script", "s.txt", "--data-dir=d", "--settings", "set.json",
                     "--ads", "none", "--network=offline", "--record", "r.txt", "--size",
                     "1920x1080", "--screenshot", "shot.png", "--scale", "fit"},
                    &o, &error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_FALSE(o.help);
  EXPECT_FALSE(o.version);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.data_dir, "d");
  EXPECT_EQ(o.settings, "set.json");
  EXPECT_EQ(o.record, "r.txt");
  EXPECT_EQ(o.screenshot, "shot.png");
  EXPECT_EQ(o.ads, AdMode::None);
  // An unset optional compares unequal to false, so this also proves that --network was read.
  EXPECT_EQ(o.online, false);
  EXPECT_EQ(o.width, 1920);
  EXPECT_EQ(o.height, 1080);
  EXPECT_EQ(o.scale, StageScale::Fit);

  Options d;
  // A lone "-" counts as a value for --script, whereas the next test shows "--headless" refused in
  // the same place. The size is left out here to bring up the 800 x 480 defaults.
  ASSERT_TRUE(parse({"--ads=house", "--network", "online", "--script", "-", "--scale=stretch"}, &d,
                    &error));
  EXPECT_EQ(d.scale, StageScale::Stretch);
  EXPECT_EQ(d.ads, AdMode::House);
  EXPECT_EQ(d.online, true);
  EXPECT_EQ(d.script, "-");
  EXPECT_EQ(d.width, 800);
  EXPECT_EQ(d.height, 480);
  Options none;
  // With no options the three choices stay unset, so a caller can tell "not given" from a chosen
  // value.
  ASSERT_TRUE(parse({}, &none, &error));
  EXPECT_FALSE(none.ads.has_value());
  EXPECT_FALSE(none.online.has_value());
  EXPECT_FALSE(none.scale.has_value());
  // Both flags end up set, so parsing does not stop at --help.
  ASSERT_TRUE(parse({"--help", "--version"}, &none, &error));
  EXPECT_TRUE(none.help && none.version);
}

TEST(Options, RejectsBadOptionsWithAReason) {
  struct Case {
    std::vector<std::string> args;
    // The expected start of the message; short entries such as "--size must be WxH" leave the rest
    // unchecked.
    const char* error;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"-x"}, "unknown option -x"},
      {{"stray"}, "unexpected argument \"stray\""},
      {{"--script"}, "--script needs a FILE"},
      {{"--script", "--headless"}, "--script needs a FILE"},
      {{"--script="}, "--script needs a FILE"},
      // An empty value is no value: never the default folder or file in disguise.
      {{"--data-dir", ""}, "--data-dir needs a DIR"},
      {{"--data-dir="}, "--data-dir needs a DIR"},
      {{"--settings", ""}, "--settings needs a FILE"},
      {{"--script", ""}, "--script needs a FILE"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--ads", "maybe"}, "--ads must be house or none, not \"maybe\""},
      {{"--scale", "zoom"}, "--scale must be stretch or fit, not \"zoom\""},
      {{"--network", "wifi"}, "--network must be online or offline, not \"wifi\""},
      {{"--size", "big"}, "--size must be WxH with each side from 1 to 8192, not \"big\""},
      {{"--size", "0x480"}, "--size must be WxH"},
      {{"--size", "800x"}, "--size must be WxH"},
      {{"--size", "9000x480"}, "--size must be WxH"},
      {{"--size", "-8x4"}, "--size must be WxH"},
  };
  for (const Case& c : cases) {
    Options o;
    std::string error;
    EXPECT_FALSE(parse(c.args, &o, &error)) << c.args[0];
    // rfind from position 0 can match only at index 0, so the result is 0 when the message starts
    // with the text and npos otherwise.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

// ---------------------------------------------------------------------------------------------
// The binary

struct Result {
  // Stays -1 when the child never started, which matches none of the statuses the tests expect.
  int status = -1;
  std::string out, err;
};

// Binary mode keeps PNG bytes unchanged. A file that cannot be opened gives an empty string, which
// png_size then reports as 0 x 0.
std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// GoogleTest builds a new fixture for each TEST_F, so files written by one test are not seen by
// the next.
struct Cli : ::testing::Test {
  fs::path dir;

  void SetUp() override {
    // mkdtemp replaces the X's in place, so it needs a writable string, and the real name is read
    // from that string afterwards.
    std::string tmpl = (fs::temp_directory_path() / "tov-cli-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  // Removes links themselves and not their targets, which matters for the test that leaves
  // link.png behind.
  void TearDown() override { fs::remove_all(dir); }

  // Makes parent folders, so a name like "data/Broken_Store.json" works. An existing file is
  // replaced, which lets one test call headless() several times with different scripts.
  fs::path write(const std::string& name, const std::string& text) {
    fs::path p = dir / name;
    fs::create_directories(p.parent_path());
    // The unnamed stream closes at the end of this statement, so the text is on disk before a
    // child can read it.
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }

  // Runs tovermill with `args`, stdin from `stdin_file` (or /dev/null), in the temporary dir.
  Result run(std::vector<std::string> args, const std::string& stdin_file = "/dev/null") {
    // The path serves both as argv[0] and as the file to run; posix_spawn does not search PATH.
    args.insert(args.begin(), TOV_BINARY);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Output goes to files and not pipes: a child with much to say could fill a pipe and block
    // while the test sits in waitpid.
    std::string out = (dir / "stdout").string(), err = (dir / "stderr").string();
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, stdin_file.c_str(), O_RDONLY, 0);
    // O_TRUNC empties what an earlier run in the same test wrote.
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added, so the three files are opened before the
    // directory changes, and a relative stdin_file would be resolved against the test's own
    // directory.
    posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
    pid_t pid = 0;
    Result r;
    // Returns an error number directly, 0 meaning that the child was started.
    int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    // Released before the check of rc, so the early return does not leak it.
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) {
      ADD_FAILURE() << "cannot start " << argv[0];
      return r;
    }
    int ws = 0;
    // The child must have ended before the files are read, or they could be incomplete.
    waitpid(pid, &ws, 0);
    // A death by signal becomes 128 plus its number, as in a shell: signal 11 gives 139, so a
    // crash cannot pass for status 0, 1 or 2.
    r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
    r.out = slurp(out), r.err = slurp(err);
    return r;
  }

  // A headless run that keeps saves and settings inside the temporary directory.
  Result headless(const std::string& script, std::vector<std::string> extra = {}) {
    // The paths are the same on each call, so two runs within one test share their stores and
    // settings.
    std::vector<std::string> args = {"--headless",
                                     "--script",
                                     write("script.txt", script).string(),
                                     "--data-dir",
                                     (dir / "data").string(),
                                     "--settings",
                                     (dir / "settings.json").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return run(args);
  }
};

// A final newline adds no empty element: "a\nb\n" gives two lines, while a blank line in the
// middle is kept as an empty string.
std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> v;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// Width and height from a PNG's header, 0 x 0 when it is not a PNG.
std::pair<int, int> png_size(const std::string& bytes) {
  // 24 bytes reach to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk type,
  // then width at 16 and height at 20, 4 bytes each.
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
  auto be32 = [&](size_t at) {
    int v = 0;
    // Most significant byte first: 00 00 01 40 gives 1 * 256 + 64 = 320. The cast matters for a
    // height of 200, byte C8, which would be -56 where char is signed and spoil the OR.
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return {be32(16), be32(20)};
}

TEST_F(Cli, PassingScriptPrintsItsOutputAndThePassedLine) {
  // Five lines but three commands, since the comment and the blank line are not counted. A passing
  // expect prints nothing, so the output is one line each from print and state plus the closing
  // one.
  Result r = headless("# start-up\nexpect root label a1\n\nprint root\nstate\n");
  EXPECT_EQ(r.status, 0) << r.err;
  auto out = lines(r.out);
  // Must be an ASSERT, because the lines below index out[0] to out[2].
  ASSERT_EQ(out.size(), 3u) << r.out;
  EXPECT_EQ(out[0].rfind("root frame=1 label=a1 visible=1 x=", 0), 0u) << out[0];
  EXPECT_EQ(out[1], "{}");
  EXPECT_EQ(out[2], "script passed: 3 commands");
}

// Status 1 means a command failed while running, 2 that the script did not parse. The third case
// quits the app on purpose, so its expect passes and the wait after it fails.
TEST_F(Cli, ExitStatusTellsPassFailAndParseError) {
  struct Case {
    const char* script;
    int status;
    const char* err;  // a line of stderr
  } cases[] = {
      {"expect root frame 1\nexpect root label nope\nprint root\n", 1,
       "line 2: expect: root stands on frame 1, label \"a1\", not label \"nope\""},
      {"print NoSuchClip.child\n", 1,
       "line 1: print: NoSuchClip.child names nothing: the last name found was \"root\", "
       "which has no \"NoSuchClip\""},
      {"key back\nexpect quit\nwait 10\n", 1, "line 3: wait: the app has quit"},
      {"wait 10\nprint root\nbogus 1\n", 2, "line 3: unknown command \"bogus\""},
      {"wait 10\nwaitfor root frame 9 2\n", 2,
       "line 2: waitfor: frame range 9 2 is empty (A must not be above B)"},
  };
  for (const Case& c : cases) {
    Result r = headless(c.script);
    EXPECT_EQ(r.status, c.status) << c.script;
    auto err = lines(r.err);
    // The line must match in full but may stand anywhere in stderr, so other messages do not
    // disturb the test.
    EXPECT_NE(std::find(err.begin(), err.end(), c.err), err.end()) << r.err;
    EXPECT_EQ(r.out.find("script passed"), std::string::npos) << r.out;
    // In the "bogus" script a valid print comes before the bad line, so running line by line would
    // have left output here.
    if (c.status == 2) {
      EXPECT_EQ(r.out, "") << "nothing runs before the whole script parses";
    }
  }
}

TEST_F(Cli, ReadsTheScriptFromStandardInput) {
  fs::path script = write("in.txt", "expect root label a1\nexpect quit\n");
  // Calls run() directly because headless() always passes a script file. The second command fails
  // on purpose: its line number shows that both lines arrived through stdin.
  Result r = run({"--headless", "--script", "-", "--data-dir", (dir / "data").string(),
                  "--settings", (dir / "settings.json").string()},
                 script.string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("line 2: expect: the app has not quit"), std::string::npos) << r.err;
}

TEST_F(Cli, UnreadableScriptAndMisfitOptionsExitTwo) {
  Result r = run({"--headless", "--script", (dir / "absent.txt").string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("absent.txt"), std::string::npos) << r.err;
  // parse_options accepts --record together with --headless, as the first test shows, so this
  // refusal comes from the program after parsing.
  r = headless("wait 1\n", {"--record", "rec.txt"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--record"), std::string::npos) << r.err;
}

TEST_F(Cli, BadOptionsExitTwoWithAHint) {
  // The first entry spells out its type because the loop cannot deduce one from nested braces
  // alone.
  for (std::vector<std::string> args : {std::vector<std::string>{"--bogus"},
                                        {"--headless", "--ads", "sometimes"},
                                        {"--size", "1x"},
                                        {"--headless", "script.txt"}}) {
    Result r = run(args);
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_NE(r.err.find("tovermill --help"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(Cli, HelpListsEveryOptionAndCommandAndVersionPrintsIt) {
  Result r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* word :
       {"--headless", "--script", "--data-dir",     "--settings",     "--ads",       "--network",
        "--record",   "--size",   "--screenshot",   "--help",         "--version",   "wait MS",
        "tap PATH",   "drag",     "press",          "move",           "release",     "key back",
        "deactivate", "activate", "network online", "waitfor",        "expect PATH", "expect quit",
        "print PATH", "state",    "store NAME",     "screenshot FILE", "--scale",    "--verbose",
        "Escape",     "F11",      "settings.json",  "tovermill-exit/"})
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
  // A terminal's 80 columns hold every line.
  std::istringstream lines(r.out);
  // Hides the helper lines() within this test. The limit is inclusive: a line of exactly 80 bytes
  // passes.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  r = run({"--version"});
  EXPECT_EQ(r.status, 0);
  // regex_match has to cover the whole output, so a second line or a missing newline fails.
  EXPECT_TRUE(std::regex_match(r.out, std::regex("tovermill [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << r.out;
}

TEST_F(Cli, StoresComeFromTheDataDirAndDamageIsReported) {
  // Three stores are asked for: one valid, one cut off in the middle, and Empty_Store with no file
  // at all. The last two both print {}, and the run still passes.
  write("data/Fixture_Store.json", "{\"GME_TOPCOUNT\": 5, \"HIT_ID_ARR\": [0, 1]}");
  write("data/Broken_Store.json", "{\"GME_TOPCOUNT\": 5,");
  write("settings.json", "{\"ads\": ");
  Result r = headless("store Fixture_Store\nstore Broken_Store\nstore Empty_Store\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "{\"GME_TOPCOUNT\":5,\"HIT_ID_ARR\":[0,1]}\n{}\n{}\nscript passed: 3 commands\n");
  // One line for each damaged file, naming it; the damaged store is kept aside.
  bool named_settings = false, named_store = false;
  // The flags gather over all lines, so the order of the reports does not matter.
  for (const auto& l : lines(r.err)) {
    named_settings |= l.find("settings.json") != std::string::npos;
    named_store |= l.find("Broken_Store.json") != std::string::npos;
  }
  EXPECT_TRUE(named_settings) << r.err;
  EXPECT_TRUE(named_store) << r.err;
  bool kept = false;
  // Only the start of the name is compared; whatever follows ".damaged" is left open.
  for (const auto& e : fs::directory_iterator(dir / "data"))
    kept |= e.path().filename().string().rfind("Broken_Store.json.damaged", 0) == 0;
  EXPECT_TRUE(kept);
}

TEST_F(Cli, ScreenshotsHaveTheAskedSize) {
  // Covers both ways to take a picture, the script command and the option, at a size other than
  // the default.
  Result r = headless("screenshot during.png\n", {"--size", "320x200", "--screenshot", "end.png"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(png_size(slurp(dir / "during.png")), std::make_pair(320, 200));
  EXPECT_EQ(png_size(slurp(dir / "end.png")), std::make_pair(320, 200));

  r = headless("screenshot no/such/dir/x.png\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("line 1: screenshot: could not write no/such/dir/x.png"), std::string::npos)
      << r.err;

  // A FIFO (nobody reading) or a link in the picture's place is refused at once, never waited
  // on nor written through; the run ends (the test's own time limit would catch a wait).
  ASSERT_EQ(mkfifo((dir / "pipe.png").c_str(), 0644), 0);
  // The link's target does not exist, so a write through the link would create it, which the last
  // check of this test would notice.
  fs::create_symlink(dir / "elsewhere.png", dir / "link.png");
  for (const char* file : {"pipe.png", "link.png"}) {
    SCOPED_TRACE(file);
    // Each file is tried by script command and then by option; both must end with status 1.
    r = headless(std::string("screenshot ") + file + "\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
    r = headless("wait 10\n", {"--screenshot", file});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
  }
  EXPECT_FALSE(fs::exists(dir / "elsewhere.png"));
}

TEST_F(Cli, HeadlessWithoutAScriptRunsABoundedTime) {
  // Without a script nothing tells the run to stop, so it has to end by itself: run() waits for
  // the child with no time limit of its own.
  Result r = run({"--headless", "--data-dir", (dir / "data").string(), "--settings",
                  (dir / "settings.json").string(), "--screenshot", "shot.png"});
  EXPECT_EQ(r.status, 0) << r.err;
  // No --size was given, so the picture has the default 800 x 480.
  EXPECT_EQ(png_size(slurp(dir / "shot.png")), std::make_pair(800, 480));
}

}  // namespace
}  // namespace tov
