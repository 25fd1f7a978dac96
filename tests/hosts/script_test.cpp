// SPDX-License-Identifier: MIT
// Input scripts: the parser (every command form, every kind of bad line with its line number)
// and the runner against the fixture timeline (touch through hit testing and the input lock,
// waits, checks and their messages, quitting).
#include "hosts/headless/script.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "hosts/common/file_store.h"
#include "hosts/headless/script_runner.h"
#include "runtime/runtime.h"
#include "tests/support/fixture_timeline.h"

namespace tov {
namespace {

// ---------------------------------------------------------------------------------------------
// Parser

ScriptCommand parse_one(const std::string& line) {
  // These checks are EXPECT and not ASSERT because GoogleTest's ASSERT macros return without a
  // value, which a function with a result cannot do. A failed parse therefore falls through to the
  // last line.
  Script s;
  std::string error;
  EXPECT_TRUE(parse_script(line, &s, &error)) << line << ": " << error;
  EXPECT_EQ(s.commands.size(), 1u) << line;
  // Indexing an empty list would be undefined, so a line that gave no command yields a default one
  // and the caller's own comparisons go on.
  return s.commands.empty() ? ScriptCommand{} : s.commands[0];
}

// A row names its fields only as far as the last one that matters. The rest keep the defaults in
// Case and are compared too, so a row also proves that the command leaves unrelated fields empty
// or zero. For example, "wait 0" expects no path, no text and both points at 0 0.
TEST(ScriptParser, ReadsEveryCommandForm) {
  struct Case {
    const char* line;
    ScriptOp op;
    const char* path = "";
    const char* path2 = "";
    const char* text = "";
    double ms = 0;
    Point a{}, b{};
    // A single frame is stored as a range of one: "expect root frame 2" gives first 2 and last 2,
    // the same shape as "waitfor a frame 7 7 40".
    int first = 0, last = 0;
  } cases[] = {
      {"wait 500", ScriptOp::Wait, "", "", "", 500},
      {"wait 0", ScriptOp::Wait},
      {"tap StartGameMc.MainGameMc1.Clip1.m2", ScriptOp::TapPath,
       "StartGameMc.MainGameMc1.Clip1.m2"},
      {"tap overlay.interstitial.close", ScriptOp::TapPath, "overlay.interstitial.close"},
      {"tap 10 20.5", ScriptOp::TapPoint, "", "", "", 0, {10, 20.5}},
      {"drag md1 m2_1.hitMc", ScriptOp::DragPath, "md1", "m2_1.hitMc"},
      {"drag 800 480 0 0", ScriptOp::DragPoint, "", "", "", 0, {800, 480}, {0, 0}},
      {"press 1 2", ScriptOp::Press, "", "", "", 0, {1, 2}},
      {"move 3 4", ScriptOp::Move, "", "", "", 0, {3, 4}},
      {"release 5 6", ScriptOp::Release, "", "", "", 0, {5, 6}},
      {"deactivate", ScriptOp::Deactivate},
      {"activate", ScriptOp::Activate},
      {"waitfor root label a2", ScriptOp::WaitforLabel, "root", "", "a2", kDefaultWaitforMs},
      {"waitfor spinner label s2 250", ScriptOp::WaitforLabel, "spinner", "", "s2", 250},
      {"waitfor a.b frame 3 5",
       ScriptOp::WaitforFrame,
       "a.b",
       "",
       "",
       kDefaultWaitforMs,
       {},
       {},
       3,
       5},
      {"waitfor a frame 7 7 40", ScriptOp::WaitforFrame, "a", "", "", 40, {}, {}, 7, 7},
      {"expect root frame 2", ScriptOp::ExpectFrame, "root", "", "", 0, {}, {}, 2, 2},
      {"expect x label FinalPage", ScriptOp::ExpectLabel, "x", "", "FinalPage"},
      {"expect x visible", ScriptOp::ExpectVisible, "x"},
      {"expect x hidden", ScriptOp::ExpectHidden, "x"},
      {"expect x missing", ScriptOp::ExpectMissing, "x"},
      {"expect score text  12 points  ", ScriptOp::ExpectText, "score", "", "12 points"},
      {"expect score text \"\"", ScriptOp::ExpectText, "score", "", ""},
      {"expect score text \" padded \"", ScriptOp::ExpectText, "score", "", " padded "},
      {"expect score text #1", ScriptOp::ExpectText, "score", "", "#1"},
      {"expect quit", ScriptOp::ExpectQuit},
      {"print root", ScriptOp::Print, "root"},
      {"state", ScriptOp::State},
      {"store Tovermill_Exit-01", ScriptOp::Store, "", "", "Tovermill_Exit-01"},
      {"screenshot shots/after tap.png", ScriptOp::Screenshot, "", "", "shots/after tap.png"},
      {"\t tap   root \r", ScriptOp::TapPath, "root"},
  };
  for (const Case& c : cases) {
    // Adds the script line to any failure below, since the comparisons themselves show only the
    // field values.
    SCOPED_TRACE(c.line);
    ScriptCommand cmd = parse_one(c.line);
    EXPECT_EQ(cmd.op, c.op);
    EXPECT_EQ(cmd.path, c.path);
    EXPECT_EQ(cmd.path2, c.path2);
    EXPECT_EQ(cmd.text, c.text);
    EXPECT_EQ(cmd.ms, c.ms);
    EXPECT_EQ(cmd.a.x, c.a.x);
    EXPECT_EQ(cmd.a.y, c.a.y);
    EXPECT_EQ(cmd.b.x, c.b.x);
    EXPECT_EQ(cmd.b.y, c.b.y);
    EXPECT_EQ(cmd.first, c.first);
    EXPECT_EQ(cmd.last, c.last);
  }
}

TEST(ScriptParser, ReadsKeysAndNetworkStates) {
  EXPECT_EQ(parse_one("key back").key, Key::Back);
  EXPECT_EQ(parse_one("key menu").key, Key::Menu);
  EXPECT_EQ(parse_one("key search").key, Key::Search);
  // These keys share one op and are told apart by the name kept in text, whereas back, menu and
  // search above are read from the key field.
  for (const char* k : {"enter", "left", "right", "down", "escape", "m"}) {
    ScriptCommand c = parse_one(std::string("key ") + k);
    EXPECT_EQ(c.op, ScriptOp::KeyPlay);
    EXPECT_EQ(c.text, k);
    EXPECT_EQ(c.count, 1);
  }
  EXPECT_EQ(parse_one("key tab").count, 1);
  // The number after tab is a repeat count. Left out, it counts as 1, as the line above shows.
  EXPECT_EQ(parse_one("key tab 7").count, 7);
  // A key's count is not a frame range: the range stays empty and valid (first <= last).
  for (const char* line : {"key tab 7", "key m", "key\rm", "key space down"}) {
    // "key\rm" has a carriage return between the words, so it must split there just as it does at
    // a space.
    ScriptCommand c = parse_one(line);
    EXPECT_LE(c.first, c.last) << line;
  }
  EXPECT_EQ(parse_one("key shift+tab 3").text, "shift+tab");
  EXPECT_EQ(parse_one("keys drag a.b c.d").path2, "c.d");
  EXPECT_FALSE(parse_one("network offline").online);
  EXPECT_TRUE(parse_one("network online").online);
}

// Lines are numbered as they stand in the text, not by command: the comment is 1, the two blank
// lines are 2 and 3, "tap root" is 4, the indented comment is 5 and "wait 1" is 6.
TEST(ScriptParser, SkipsBlankAndCommentLinesButKeepsLineNumbers) {
  Script s;
  std::string error;
  ASSERT_TRUE(
      parse_script("# a script\n\n   \ntap root\n   # indented comment\r\nwait 1", &s, &error))
      << error;
  ASSERT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(s.commands[0].line, 4);
  EXPECT_EQ(s.commands[0].word, "tap");
  EXPECT_EQ(s.commands[1].line, 6);
  // Empty text is a valid script with no commands. Reusing s also shows that a new parse replaces
  // the two commands left from the one before.
  EXPECT_TRUE(parse_script("", &s, &error));
  EXPECT_TRUE(s.commands.empty());
  ASSERT_TRUE(parse_script("\xEF\xBB\xBFwait 5\n", &s, &error)) << "a byte-order mark is skipped";
  EXPECT_EQ(s.commands[0].ms, 5);
}

// The rows sit on both sides of the limits where they can: 3600001 ms is one past the largest
// wait, and x 801 is one past the 800 that the table of good lines accepts. A lone number such as
// "tap 100" is refused rather than taken as a path.
TEST(ScriptParser, RejectsBadLinesWithTheirLineNumber) {
  struct Case {
    const char* line;
    const char* message;  // what follows "line 3: "
  } cases[] = {
      {"jump 1", "unknown command \"jump\""},
      {"Wait 10", "unknown command \"Wait\""},
      {"wait", "wait: expected wait MS"},
      {"wait 1 2", "wait: expected wait MS"},
      {"wait -5", "wait: MS must be a whole number from 0 to 3600000, not \"-5\""},
      {"wait 1.5", "wait: MS must be a whole number"},
      {"wait 3600001", "wait: MS must be a whole number"},
      {"wait 10ms", "wait: MS must be a whole number"},
      {"tap", "tap: expected tap PATH or tap X Y"},
      {"tap 1 2 3", "tap: expected tap PATH or tap X Y"},
      {"tap 100", "tap: expected tap PATH or tap X Y"},
      {"tap a..b", "tap: \"a..b\" is not a PATH"},
      {"tap .a", "tap: \".a\" is not a PATH"},
      {"tap a.", "tap: \"a.\" is not a PATH"},
      {"tap a/b", "tap: \"a/b\" is not a PATH"},
      {"tap 801 10", "tap: point 801 10 is off the stage"},
      {"tap 10 -1", "tap: point 10 -1 is off the stage"},
      {"tap 1e2 10", "tap: a point must be two numbers X Y, not \"1e2\" \"10\""},
      {"tap nan 10", "tap: a point must be two numbers"},
      {"tap x 10", "tap: a point must be two numbers"},
      {"drag a", "drag: expected drag PATH PATH or drag X1 Y1 X2 Y2"},
      {"drag 1 2 3", "drag: expected drag PATH PATH"},
      {"drag a 5", "drag: expected drag PATH PATH"},
      {"drag 1 2 3 900", "drag: point 3 900 is off the stage"},
      {"press 1", "press: expected press X Y"},
      {"move a b", "move: a point must be two numbers"},
      {"release", "release: expected release X Y"},
      {"key home",
       "key: unknown key \"home\" (back, menu, search, tab, shift+tab, enter, left, right, down, "
       "escape or m)"},
      {"key", "key: expected key back|menu|search|enter|left|right|down|escape|m|tab [N]"},
      {"key tab 0", "key: \"0\" is not a count from 1 to 1000"},
      {"key tab 2 3", "key: expected key tab [N] or key shift+tab [N]"},
      {"key enter 2", "key: expected key back|menu|search|enter|left|right|down|escape|m|tab [N]"},
      {"keys tap", "keys: expected keys tap PATH or keys drag PATH PATH"},
      {"network maybe", "network: \"maybe\" is neither online nor offline"},
      {"deactivate now", "deactivate: takes no arguments"},
      {"state all", "state: takes no arguments"},
      {"waitfor root label", "waitfor: expected waitfor PATH label NAME [MS]"},
      {"waitfor root label a1 10 20", "waitfor: expected waitfor PATH label NAME [MS]"},
      {"waitfor root label a1 soon", "waitfor: MS must be a whole number"},
      {"waitfor root frame 5", "waitfor: expected waitfor PATH label NAME [MS]"},
      {"waitfor root frame 5 3", "waitfor: frame range 5 3 is empty"},
      {"waitfor root frame 0 3", "waitfor: a frame must be a whole number from 1"},
      {"waitfor root colour red", "waitfor: unknown condition \"colour\" (label or frame)"},
      {"waitfor 5 label a1", "waitfor: \"5\" is not a PATH"},
      {"expect root", "expect: expected expect PATH frame N"},
      {"expect root frame", "expect: expected expect PATH frame N"},
      {"expect root frame 0", "expect: a frame must be a whole number from 1"},
      {"expect root frame 2 3", "expect: expected expect PATH frame N"},
      {"expect root label", "expect: expected expect PATH label NAME"},
      {"expect root bogus", "expect: unknown check \"bogus\""},
      {"expect root visible now", "expect: visible takes nothing after it"},
      {"expect root text", "expect: text needs the TEXT to compare with"},
      {"expect quit now", "expect: unknown check \"now\""},
      {"print", "print: expected print PATH"},
      {"print a b", "print: expected print PATH"},
      {"store", "store: expected store NAME"},
      {"store ../settings", "store: \"../settings\" is not a store name"},
      {"screenshot", "screenshot: expected screenshot FILE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Script s;
    std::string error;
    std::string source = "wait 10\n# comment\n" + std::string(c.line) + "\ntap root\n";
    EXPECT_FALSE(parse_script(source, &s, &error));
    // rfind with position 0 can match only at the start, so this is a prefix test. That lets a row
    // give just the first part of a long message.
    EXPECT_EQ(error.rfind(std::string("line 3: ") + c.message, 0), 0u) << error;
    // The good "wait 10" before the bad line must be dropped too, so a script with a mistake in it
    // cannot be run halfway.
    EXPECT_TRUE(s.commands.empty()) << "nothing may be left to run";
  }
}

TEST(ScriptParser, MessagesShowOddBytesSafely) {
  Script s;
  std::string error;
  // The run of b's is a separate string because a hex escape takes as many hex digits as follow
  // it, and b is one: inside the same literal, \x01 would swallow it.
  std::string line = "tap a\x01" + std::string(100, 'b');
  ASSERT_FALSE(parse_script(line, &s, &error));
  EXPECT_EQ(error.find('\x01'), std::string::npos);
  // The bad word is 102 characters long, so quoting it whole in the usual "is not a PATH" message
  // would come to about 131. Staying under 120 means that it was cut, and the dots checked next
  // mark the cut.
  EXPECT_LT(error.size(), 120u);
  EXPECT_NE(error.find("..."), std::string::npos);
}

TEST(ScriptParser, RefusesALineTooLongForAnyCommandBeforeSplittingIt) {
  Script s;
  std::string error;
  // A text check this long would parse as one command; no command needs such a line.
  const std::string text = "expect root text " + std::string(kMaxScriptLineChars, 'x');
  ASSERT_FALSE(parse_script("wait 1\n" + text + "\n", &s, &error));
  EXPECT_EQ(error, "line 2: the line is longer than " + std::to_string(kMaxScriptLineChars) +
                       " characters");
  EXPECT_TRUE(s.commands.empty());
  // A comment line is held to the same limit; a comment and a command at the limit are fine.
  ASSERT_FALSE(parse_script("wait 1\n# " + text + "\n", &s, &error));
  EXPECT_EQ(error, "line 2: the line is longer than " + std::to_string(kMaxScriptLineChars) +
                       " characters");
  // Taking those 17 characters off the padding makes the line exactly as long as the limit, which
  // is still allowed. The comment line below gets there with one "#" and one x fewer than the
  // limit.
  const std::string fits = "expect root text " + std::string(kMaxScriptLineChars - 17, 'x');
  const std::string comment = "#" + std::string(kMaxScriptLineChars - 1, 'x');
  ASSERT_TRUE(parse_script(comment + "\n" + fits, &s, &error)) << error;
  ASSERT_EQ(s.commands.size(), 1u);
  EXPECT_EQ(s.commands[0].line, 2);
  EXPECT_EQ(s.commands[0].text.size(), kMaxScriptLineChars - 17);
}

// Commands are read again from the script's text as they are asked for: each comes back as it
// was checked, with its own line number, however many there are.
TEST(ScriptParser, ManyCommandsComeBackInOrder) {
  // Lines come in groups of three: a wait, a comment and a tap. 3000 lines make 1000 groups with
  // two commands each, hence the 2000 expected below. The remainder by 800 keeps the tap's x
  // between 0 and 799, on the stage.
  std::string text;
  for (int i = 0; i < 3000; ++i)
    text += i % 3 == 0   ? "wait " + std::to_string(i) + "\n"
            : i % 3 == 1 ? "# note\n"
                         : "tap " + std::to_string(i % 800) + " 5\n";
  Script s;
  std::string error;
  ASSERT_TRUE(parse_script(text, &s, &error)) << error;
  ASSERT_EQ(s.commands.size(), 2000u);
  size_t n = 0;
  for (const ScriptCommand& c : s.commands) {
    // Script lines count from 1 and the loop that built the text from 0, so this gives back the i
    // that the line was made with.
    const int i = c.line - 1;
    // Two commands come from each group of three lines, so n / 2 is the group and an odd n is its
    // tap, two lines further on. For n = 5 that is 2 * 3 + 2 = 8, and line index 8 is indeed a
    // tap.
    ASSERT_EQ(i, static_cast<int>(n / 2 * 3 + (n % 2 ? 2 : 0)));
    if (i % 3 == 0) {
      EXPECT_EQ(c.op, ScriptOp::Wait);
      EXPECT_EQ(c.ms, i);
    } else {
      EXPECT_EQ(c.op, ScriptOp::TapPoint);
      EXPECT_EQ(c.a.x, i % 800);
    }
    ++n;
  }
  // The size was checked before the loop, but only this count shows that walking the commands
  // really yields them all and does not end early.
  EXPECT_EQ(n, 2000u);
}

// ---------------------------------------------------------------------------------------------
// Runner

struct TestApp : App {
  // Once set, the flag is never cleared. A test that quits the app therefore keeps it quit for its
  // later run() calls, and some tests below depend on that.
  bool quit_called = false;
  void quit() override { quit_called = true; }
  bool quit_requested() const override { return quit_called; }
  void keep_awake(bool) override {}
};

// GoogleTest builds a new fixture for each test, so the clock, timeline, app and log start afresh.
// Within one test, run() calls share them: clips stay on the frame they reached, time goes on and
// handlers stay attached.
struct ScriptRun : ::testing::Test {
  // Members are destroyed in reverse order, so declaring the library before the runtime built from
  // it keeps the library in place until the runtime is gone.
  Library lib;
  std::unique_ptr<Runtime> rt;
  TestApp app;
  ScriptEnv env;
  std::vector<std::string> log;
  std::string out, err;

  void SetUp() override {
    fixture::build_fixture_timeline(lib);
    rt = std::make_unique<Runtime>(lib);
    rt->set_root(rt->make_clip(fixture::kMain, "root"));
    // Only the runtime and the app are set here. The state, stores, screenshot and network hooks
    // stay unset, and the tests that need them add them after first checking, in most cases, what
    // the runner does without them.
    env.rt = rt.get();
    env.app = &app;
  }
  ClipPtr clip(const std::string& path) {
    // The path is looked up from the root clip, so tests write "panel" and not "root.panel".
    auto c = rt->root()->clip_path(path);
    EXPECT_TRUE(c) << path;
    return c;
  }
  void record_taps(const std::string& path) {
    // The path is captured by value because the handler outlives this call. One tap that bubbles
    // through two recorded clips adds two entries, innermost first.
    clip(path)->on_tap([this, path](const TouchEvent&) { log.push_back(path); });
  }
  // Parses and runs a script against the shared runtime. Each call replaces out and err, but log
  // keeps growing, so a test that compares log after several runs must clear it in between.
  ScriptResult run(const std::string& source) {
    Script s;
    std::string error;
    EXPECT_TRUE(parse_script(source, &s, &error)) << error;
    std::ostringstream o, e;
    ScriptResult r = run_script(s, env, o, e);
    out = o.str(), err = e.str();
    return r;
  }
};

TEST_F(ScriptRun, TapReachesTheDeepestClipAndBubbles) {
  record_taps("panel.button");
  record_taps("panel");
  // The button covers 120 to 180 both ways, so its centre is 150 150 and the first two taps land
  // on the same spot, once by name and once by point. 350 250 is inside the panel but clear of the
  // button.
  ScriptResult r = run("tap panel.button\ntap 150 150\ntap 350 250\n");
  EXPECT_EQ(r.status, 0) << err;
  // Two taps on the button bubble to the panel; the third hits only the panel.
  EXPECT_EQ(log,
            (std::vector<std::string>{"panel.button", "panel", "panel.button", "panel", "panel"}));
  EXPECT_EQ(out, "script passed: 3 commands\n");
  EXPECT_EQ(rt->frame_count(), 6u) << "a tap is one frame down, one frame up";
}

TEST_F(ScriptRun, TapGoesWhereAFingerWouldNotWhereThePathPoints) {
  record_taps("under");
  record_taps("cover");
  record_taps("panel.button");
  // A path only supplies the point to touch, the centre of the clip. What gets the tap is then
  // decided by hit testing there, so the command passes although "under" itself saw nothing.
  EXPECT_EQ(run("tap under\n").status, 0) << err;
  EXPECT_EQ(log, std::vector<std::string>{"cover"}) << "the cover above takes the tap";

  log.clear();
  rt->set_input_locked(true);
  // The status is 0 even though no handler ran: a tap passes once the touch has been made, whether
  // or not something answered it. Scripts need an expect to check the effect.
  EXPECT_EQ(run("tap panel.button\ntap cover\n").status, 0) << err;
  EXPECT_TRUE(log.empty()) << "the input lock keeps every tap from the main timeline";

  // The advert layer is above the lock: scripts can still close an advert by name.
  auto ad = rt->make_clip("Dialog", "interstitial");
  // A path beginning with "overlay" is looked up in this layer instead of under the root. The lock
  // set above is still on when the tap is made.
  rt->overlay()->add_child(ad);
  ad->clip("yes")->on_tap([this](const TouchEvent&) { log.push_back("close"); });
  EXPECT_EQ(run("tap overlay.interstitial.yes\n").status, 0) << err;
  EXPECT_EQ(log, std::vector<std::string>{"close"});
}

TEST_F(ScriptRun, TouchesThatCannotReachTheirTargetFail) {
  // Only the panel is hidden, not the button inside it. The second row checks that the runner
  // looks up through the parents and names the one to blame.
  clip("panel")->set_visible(false);
  struct Case {
    const char* line;
    const char* failure;
  } cases[] = {
      {"tap hidden", "line 1: tap: hidden is hidden"},
      {"tap panel.button", "line 1: tap: panel.button is hidden: \"panel\" above it is hidden"},
      {"tap dialog.yes", "line 1: tap: dialog.yes is off the stage (its centre is at 400 -560)"},
      {"drag under dialog", "line 1: drag: dialog is off the stage (its centre is at 400 -560)"},
  };
  for (const Case& c : cases) {
    ScriptResult r = run(c.line);
    EXPECT_EQ(r.status, 1) << c.line;
    EXPECT_EQ(r.failure, c.failure);
    EXPECT_EQ(err, std::string(c.failure) + "\n");
    // The closing "script passed" line belongs to a run without failures, so a failed run of one
    // touch command prints nothing to out; its message goes to err alone.
    EXPECT_EQ(out, "");
  }
}

TEST_F(ScriptRun, SingleFingerEventsAndDrag) {
  std::vector<std::string> events;
  auto panel = clip("panel");
  panel->on_press([&](const TouchEvent&) { events.push_back("press"); });
  panel->on_release([&](const TouchEvent&) { events.push_back("release"); });
  panel->on_tap([&](const TouchEvent&) { events.push_back("tap"); });
  std::vector<Point> pointer;
  // Takes one pointer position per frame, so the length of the list counts frames and an index
  // picks out one step of the gesture.
  rt->on_frame([&] { pointer.push_back(rt->pointer()); });

  ASSERT_EQ(run("press 350 250\nmove 360 260\nrelease 360 260\n").status, 0) << err;
  // The finger moved 10 both ways between press and release, yet a tap still follows, because both
  // ends are on the panel.
  EXPECT_EQ(events, (std::vector<std::string>{"press", "release", "tap"}));
  ASSERT_EQ(pointer.size(), 3u) << "one frame each";
  EXPECT_EQ(pointer[1].x, 360);

  events.clear(), pointer.clear();
  ASSERT_EQ(run("drag 110 110 210 160\n").status, 0) << err;
  EXPECT_EQ(events, (std::vector<std::string>{"press", "release", "tap"}));
  // The first 1 is the frame of the press and the last is the frame of the release, with the moves
  // and then the hold between them.
  ASSERT_EQ(pointer.size(), 1u + kDragMoveFrames + kDragHoldFrames + 1u);
  EXPECT_EQ(pointer[0].x, 110);
  for (int i = 1; i <= kDragMoveFrames; ++i) {
    // The drag covers 100 by 50, and steps of 10 by 5 mean ten equal moves. Changing
    // kDragMoveFrames changes the step, so these two numbers would have to change with it.
    EXPECT_NEAR(pointer[i].x, 110 + 10.0 * i, 1e-9) << "frame " << i;
    EXPECT_NEAR(pointer[i].y, 110 + 5.0 * i, 1e-9) << "frame " << i;
  }
  // The hold and the release stay at the end point, so the finger is at rest when it lifts.
  for (size_t i = kDragMoveFrames + 1; i < pointer.size(); ++i) EXPECT_EQ(pointer[i].x, 210);

  // Drag by paths: from the button's centre to the uncovered part of the panel.
  std::vector<ClipPtr> released_on;
  // The handler sits on the root and relies on bubbling: the target tells which clip the finger
  // was really over, whichever it was.
  rt->root()->on_release([&](const TouchEvent& ev) { released_on.push_back(ev.target); });
  ASSERT_EQ(run("drag panel.button panel\n").status, 0) << err;
  // The panel starts at 100 100 and is 300 by 200, so its centre is 250 200. The button ends at
  // 180, which leaves that point uncovered.
  EXPECT_EQ(pointer.back().x, 250);
  EXPECT_EQ(pointer.back().y, 200);
  ASSERT_EQ(released_on.size(), 1u);
  EXPECT_EQ(released_on[0], panel);
}

TEST_F(ScriptRun, WaitforRunsUntilTheClipGetsThereOrTimesOut) {
  ASSERT_EQ(run("waitfor spinner label s2 1000\n").status, 0) << err;
  EXPECT_EQ(clip("spinner")->current_frame(), 15) << "stops at the first frame that holds";
  // The wait ends on the first frame inside the range, which is why the script can then expect
  // exactly frame 20.
  ASSERT_EQ(run("waitfor spinner frame 20 22\nexpect spinner frame 20\n").status, 0) << err;
  // The spinner still stands on frame 20 from the run before, so a limit of 0 ms is enough: the
  // condition is tested before any time passes.
  ASSERT_EQ(run("waitfor spinner frame 20 22 0\n").status, 0) << "already there: no wait";

  double before = rt->now_ms();
  ScriptResult r = run("waitfor root label a3 500\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.failure,
            "line 1: waitfor: root did not reach label \"a3\" within 500 ms (it stands on "
            "frame 1, label \"a1\")");
  // Time moves in whole frames, so the wait may overrun its limit, but by less than one frame. The
  // 1e-6 allows for rounding in the summed frame times.
  EXPECT_GE(rt->now_ms() - before, 500 - 1e-6);
  EXPECT_LT(rt->now_ms() - before, 500 + Runtime::kFrameMs);

  r = run("waitfor score label a1 100\n");
  EXPECT_EQ(r.failure, "line 1: waitfor: score is a text field, not a clip");
}

TEST_F(ScriptRun, WaitforFollowsAPathThatAppearsLater) {
  // The clip does not exist when the wait begins, so the path has to be looked up again as frames
  // pass; a single lookup at the start would never find it.
  rt->after(300, [this] {
    auto late = rt->make_clip("Button", "late");
    rt->root()->clip("panel")->add_child(late);
    late->goto_and_stop("down");
  });
  ASSERT_EQ(run("waitfor panel.late label down 1000\n").status, 0) << err;
  EXPECT_GE(rt->now_ms(), 300 - 1e-6);

  // A path that names nothing is not an error at once here, as it is for tap or print. It runs
  // into the time limit, and the reason is given in the brackets.
  ScriptResult r = run("waitfor panel.never label down 100\n");
  EXPECT_EQ(r.failure,
            "line 1: waitfor: panel.never did not reach label \"down\" within 100 ms "
            "(panel.never names nothing: the last name found was \"panel\", which has no "
            "\"never\")");
}

TEST_F(ScriptRun, ChecksThatHoldPass) {
  // The label "hidden" does double duty in the script below: in "expect hidden hidden" the first
  // is the name of a clip and the second is the check.
  rt->root()->text("score")->set_text("12 points");
  ScriptResult r =
      run("expect root frame 1\nexpect root label a1\nexpect panel.button label up\n"
          "expect panel.button visible\nexpect hidden hidden\nexpect nothing missing\n"
          "expect panel.nothing missing\nexpect score text 12 points\n"
          "expect overlay visible\n");
  EXPECT_EQ(r.status, 0) << err;
  EXPECT_EQ(r.commands_run, 9);
  EXPECT_EQ(out, "script passed: 9 commands\n");
}

TEST_F(ScriptRun, ChecksThatFailSayWhatIsThere) {
  struct Case {
    const char* line;
    const char* failure;
  } cases[] = {
      {"expect root frame 2", "root stands on frame 1, label \"a1\", not frame 2"},
      {"expect root label a2", "root stands on frame 1, label \"a1\", not label \"a2\""},
      {"expect hidden visible", "hidden is hidden"},
      {"expect panel.button hidden", "panel.button is visible"},
      {"expect panel missing", "panel is there (a clip)"},
      {"expect score text 5", "score shows \"0\", not \"5\""},
      {"expect panel text 0", "panel is a clip, not a text field"},
      {"expect score frame 1", "score is a text field, not a clip"},
      {"expect quit", "the app has not quit"},
  };
  for (const Case& c : cases) {
    // The failing check stands between two good commands. commands_run is 1 because only the wait
    // is counted: neither the failed check nor the tap after it is.
    ScriptResult r = run(std::string("wait 0\n") + c.line + "\ntap root\n");
    EXPECT_EQ(r.status, 1) << c.line;
    EXPECT_EQ(r.commands_run, 1) << c.line;
    EXPECT_EQ(r.failure, std::string("line 2: expect: ") + c.failure);
  }
}

// A path may start with "root" or leave it out, and the message names the deepest part that was
// found. In "root.panel.gone" that is "panel"; for plain "nope" it is "root" itself.
TEST_F(ScriptRun, MissingPathNamesTheLastNameFound) {
  struct Case {
    const char* line;
    const char* failure;
  } cases[] = {
      {"tap panel.nope.x",
       "line 1: tap: panel.nope.x names nothing: the last name found was \"panel\", which has "
       "no \"nope\""},
      {"print nope",
       "line 1: print: nope names nothing: the last name found was \"root\", which has no "
       "\"nope\""},
      {"expect root.panel.gone visible",
       "line 1: expect: root.panel.gone names nothing: the last name found was \"panel\", which "
       "has no \"gone\""},
      {"expect score.digit text 1",
       "line 1: expect: score.digit names nothing: the last name found was \"score\", a text "
       "field with no children"},
      {"waitfor overlay.ad label a1 0",
       "line 1: waitfor: overlay.ad did not reach label \"a1\" within 0 ms (overlay.ad names "
       "nothing: the last name found was \"overlay\", which has no \"ad\")"},
  };
  for (const Case& c : cases) {
    ScriptResult r = run(c.line);
    EXPECT_EQ(r.status, 1) << c.line;
    EXPECT_EQ(r.failure, c.failure);
  }
}

TEST_F(ScriptRun, BackKeyQuitsUnlessTheGameKeepsIt) {
  std::vector<Key> keys;
  bool keep_back = true;
  app.on_key([&](KeyEvent& ev) {
    keys.push_back(ev.key);
    // Preventing the default is how the game keeps the back key. The key has still been delivered,
    // so it appears in keys, but the app does not quit.
    if (keep_back) ev.prevent_default();
  });
  ScriptResult r = run("key menu\nkey search\nkey back\nexpect quit\n");
  EXPECT_EQ(keys, (std::vector<Key>{Key::Menu, Key::Search, Key::Back}));
  EXPECT_EQ(r.failure, "line 4: expect: the app has not quit");

  keep_back = false;
  r = run("key back\nexpect quit\nexpect quit\nwait 10\n");
  EXPECT_TRUE(app.quit_requested());
  EXPECT_EQ(r.status, 1);
  // The key and both "expect quit" checks count as run. Asking whether the app has quit still
  // works afterwards, any number of times, while the wait that follows is refused.
  EXPECT_EQ(r.commands_run, 3);
  EXPECT_EQ(r.failure, "line 4: wait: the app has quit");
}

TEST_F(ScriptRun, NothingRunsAfterTheAppQuits) {
  int taps = 0;
  clip("panel")->on_tap([&](const TouchEvent&) { ++taps; });
  // The timer fires in the middle of the 5000 ms wait. The quit cuts that wait short without
  // failing it, so the script can go on to "expect quit" and pass.
  rt->after(200, [this] { app.quit(); });
  ScriptResult r = run("wait 5000\nexpect quit\n");
  EXPECT_EQ(r.status, 0) << err;
  EXPECT_LT(rt->now_ms(), 300) << "the clock stops with the app";
  struct Case {
    const char* line;
    const char* word;
  } later[] = {{"tap panel", "tap"},     {"expect root label a1", "expect"},
               {"print root", "print"},  {"state", "state"},
               {"activate", "activate"}, {"waitfor root label a1", "waitfor"}};
  // Each row is a new script, but the app is still the one that quit, so even its first command is
  // refused.
  for (const Case& c : later) {
    r = run(c.line);
    EXPECT_EQ(r.failure, std::string("line 1: ") + c.word + ": the app has quit");
  }
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(out, "");
}

// Unlike a plain wait, which may end early when the app quits, waitfor has a condition to meet.
// Quitting first means it was not met, so the command fails and says where the clip stood.
TEST_F(ScriptRun, QuitDuringWaitforFails) {
  rt->after(100, [this] { app.quit(); });
  ScriptResult r = run("waitfor root label a2 1000\n");
  EXPECT_EQ(r.failure,
            "line 1: waitfor: the app quit before root reached label \"a2\" (it stands on frame "
            "1, label \"a1\")");
}

TEST_F(ScriptRun, PrintStateAndScreenshotOutput) {
  // x and y are places on the stage, not offsets in the parent: the button prints 120 although it
  // lies inside a panel that starts at 100. A text field has no timeline, hence frame 0 and an
  // empty label, and "state" prints {} while no state hook is set.
  ScriptResult r = run("print panel.button\nprint score\nprint hidden\nstate\n");
  ASSERT_EQ(r.status, 0) << err;
  EXPECT_EQ(out,
            "panel.button frame=1 label=up visible=1 x=120 y=120 w=60 h=60\n"
            "score frame=0 label= visible=1 x=600 y=400 w=120 h=30\n"
            "hidden frame=1 label=up visible=0 x=100 y=350 w=60 h=60\n"
            "{}\n"
            "script passed: 4 commands\n");

  // Fractions print as they are, and whole numbers without a decimal point, as w and h show.
  clip("panel")->set_position(100.25, 99.5);
  env.state = [] { return Json{{"GME_TOPCOUNT", 42}, {"HIT_ID_ARR", {0, 1, 0}}}; };
  std::vector<std::string> shots;
  // The hook reports failure by returning false and gives the reason through error; the runner
  // puts both the file name and the reason into its message.
  env.screenshot = [&](const std::string& file, std::string* error) {
    shots.push_back(file);
    if (file == "full.png") *error = "no space left";
    return file != "full.png";
  };
  // The file name is the rest of the line, so "a b.png" arrives as one name with its space.
  r = run("print panel\nstate\nscreenshot a b.png\nscreenshot full.png\n");
  EXPECT_EQ(out,
            "panel frame=1 label= visible=1 x=100.25 y=99.5 w=300 h=200\n"
            "{\"GME_TOPCOUNT\":42,\"HIT_ID_ARR\":[0,1,0]}\n");
  EXPECT_EQ(shots, (std::vector<std::string>{"a b.png", "full.png"}));
  EXPECT_EQ(r.failure, "line 4: screenshot: could not write full.png: no space left");
}

TEST_F(ScriptRun, StorePrintsTheLiveStoreAsOneJsonLine) {
  ScriptResult r = run("store Tovermill_Exit-01\n");
  EXPECT_EQ(r.failure, "line 1: store: this host has no local stores");

  std::string dir = (std::filesystem::temp_directory_path() / "tov-script-XXXXXX").string();
  // mkdtemp overwrites the six X's at the end of the string in place, so it needs a writable
  // buffer, and dir holds the real name afterwards.
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  std::vector<std::string> reports;
  FileStoreProvider stores(dir, [&](const std::string& l) { reports.push_back(l); });
  env.stores = &stores;
  auto s = stores.open("Tovermill_Exit-01");
  // The values are set through an open store and nothing here asks for them to be saved, so the
  // command has to show what the store holds now.
  s->set("GME_TOPCOUNT", 42);
  s->set("HIT_ID_ARR", Json::array({0, 1, 1}));
  // The byte \xff cannot occur in UTF-8. In the output it becomes the replacement character
  // U+FFFD, the three bytes EF BF BD.
  s->set("name", "bad \xff byte");  // shown, never a reason to stop
  // The second store was never given a value, and it prints as an empty object instead of failing.
  r = run("store Tovermill_Exit-01\nstore Tovermill_Exit-02\n");
  EXPECT_EQ(r.status, 0) << err;
  EXPECT_EQ(out,
            "{\"GME_TOPCOUNT\":42,\"HIT_ID_ARR\":[0,1,1],\"name\":\"bad \xef\xbf\xbd byte\"}\n"
            "{}\nscript passed: 2 commands\n");
  EXPECT_TRUE(reports.empty());
  std::filesystem::remove_all(dir);
}

TEST_F(ScriptRun, AppAndNetworkEventsReachTheGame) {
  std::vector<std::string> seen;
  app.on_deactivate([&] { seen.push_back("deactivate"); });
  app.on_activate([&] { seen.push_back("activate"); });
  ScriptResult r = run("network offline\n");
  EXPECT_EQ(r.failure, "line 1: network: this host cannot change the network");
  // Setting the hook is what makes the network command usable; the script's word arrives as a
  // bool, true for online.
  env.set_online = [&](bool on) { seen.push_back(on ? "online" : "offline"); };
  r = run("deactivate\nactivate\nnetwork offline\nnetwork online\n");
  EXPECT_EQ(r.status, 0) << err;
  EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate", "offline", "online"}));
}

TEST_F(ScriptRun, AGameFaultEndsTheRunWithAMessage) {
  // The exception leaves the game's own handler during the tap. The runner must catch it and tie
  // it to the line being run, and the last wait is not reached.
  clip("panel")->on_tap([](const TouchEvent&) { throw std::runtime_error("boom"); });
  ScriptResult r = run("wait 10\ntap panel\nwait 10\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.failure, "line 2: tap: the game failed: boom");
}

}  // namespace
}  // namespace tov
