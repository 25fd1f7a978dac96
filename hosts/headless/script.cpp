// SPDX-License-Identifier: MIT
// The input-script parser: splits lines into words and checks every command fully, so the
// runner never meets an argument it has to doubt.
#include "hosts/headless/script.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace tov {
namespace {

// The same grammar is run twice over a script. parse_script() takes the text line by line, checks
// each command with LineParser and drops the result, keeping only where the line starts and its
// number. ScriptCommands::operator[] later runs split() and LineParser on that line again to
// rebuild the command. Both readings must agree, so what LineParser accepts may depend on nothing
// but the line's text. Inside it, an empty string means success and any other string is the error
// message.
constexpr double kStageW = 800, kStageH = 480;  // the stage a finger can reach

// The text is a view into the line, so the line's storage must outlive its words. The end offset
// lets rest_after_word() return the rest of the line with its inner spaces intact.
struct Word {
  std::string_view text;
  size_t end;  // offset just past the word in its line
};

// The '\r' lets lines ending in CRLF parse like others, since line_at() cuts only at '\n' and
// leaves the '\r' on the line.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Runs of blanks count as one separator, and no word is ever empty. For "tap  a.b" with two spaces
// the result is "tap" with end 3 and "a.b" with end 8.
std::vector<Word> split(std::string_view line) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_blank(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !is_blank(line[i])) ++i;
    // Blanks at the end of the line leave i equal to start, and no word is added for them.
    if (i > start) words.push_back({line.substr(start, i - start), i});
  }
  return words;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// A word as it may be shown in a message: short, and without bytes that upset a terminal.
std::string shown(std::string_view w) {
  std::string out;
  for (char c : w.substr(0, 40)) {
    // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20. The
    // cast keeps UTF-8 text readable in the message.
    unsigned char u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  if (w.size() > 40) out += "...";
  return "\"" + out + "\"";
}

// Plain decimal numbers only ("12", "-3.5"): no exponents, no hex, no inf or nan.
std::optional<double> number(std::string_view w) {
  // This scan decides the accepted form before from_chars sees the word, because from_chars would
  // also take "1e3", "inf" and "nan". Digits are counted on both sides of the dot, so "5." and
  // ".5" pass the scan while "-" and "." do not.
  size_t i = 0, digits = 0;
  if (i < w.size() && w[i] == '-') ++i;
  while (i < w.size() && w[i] >= '0' && w[i] <= '9') ++i, ++digits;
  if (i < w.size() && w[i] == '.') {
    ++i;
    while (i < w.size() && w[i] >= '0' && w[i] <= '9') ++i, ++digits;
  }
  if (digits == 0 || i != w.size() || w.size() > 32) return std::nullopt;
  double v = 0;
  auto r = std::from_chars(w.data(), w.data() + w.size(), v);
  if (r.ec != std::errc() || r.ptr != w.data() + w.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Both bounds are inclusive. from_chars takes no leading '+', stops at the dot in "1.5", which
// then fails the end check, and reports overflow through ec. Leading zeros are fine: "007" gives
// 7.
std::optional<long> whole(std::string_view w, long lo, long hi) {
  if (w.empty() || w.size() > 12) return std::nullopt;
  long v = 0;
  auto r = std::from_chars(w.data(), w.data() + w.size(), v);
  if (r.ec != std::errc() || r.ptr != w.data() + w.size() || v < lo || v > hi) return std::nullopt;
  return v;
}

bool name_start(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
// A digit, '$' or '-' may stand inside a name but not begin one, so a word such as "-5" or "40"
// can never pass as a PATH.
bool name_char(char c) { return name_start(c) || (c >= '0' && c <= '9') || c == '$' || c == '-'; }

// at_start is true while the next character must begin a name. "a.b" passes; ".a" and "a..b" fail
// at a dot that follows no name, and "a." fails at the end because a name is still due.
bool valid_path(std::string_view p) {
  if (p.empty() || p.size() > 1000) return false;
  bool at_start = true;
  for (char c : p) {
    if (c == '.') {
      if (at_start) return false;  // empty name
      at_start = true;
    } else if (at_start ? !name_start(c) : !name_char(c)) {
      return false;
    } else {
      at_start = false;
    }
  }
  return !at_start;
}

// Parses one line's words into a command; returns the message (without "line N: ") on failure.
class LineParser {
 public:
  // Keeps a view of the line and a reference to the command, so both must outlive the parser.
  // There must be at least one word, since parse() reads the first without a check; parse_script()
  // ensures this by skipping blank lines.
  LineParser(std::string_view line, std::vector<Word> words, ScriptCommand& cmd)
      : line_(line), w_(std::move(words)), cmd_(cmd) {}

  // The command word is stored before anything is checked because fail() puts it in front of its
  // messages. A new command needs a branch here, a ScriptOp and a line in script_usage().
  std::string parse() {
    cmd_.word = std::string(w_[0].text);
    const std::string& c = cmd_.word;
    if (c == "wait") return wait();
    if (c == "tap") return tap();
    if (c == "drag") return drag();
    if (c == "press") return single(ScriptOp::Press);
    if (c == "move") return single(ScriptOp::Move);
    if (c == "release") return single(ScriptOp::Release);
    if (c == "key") return key();
    if (c == "keys") return keys();
    if (c == "deactivate") return bare(ScriptOp::Deactivate);
    if (c == "activate") return bare(ScriptOp::Activate);
    if (c == "network") return network();
    if (c == "waitfor") return waitfor();
    if (c == "expect") return expect();
    if (c == "print") return print();
    if (c == "state") return bare(ScriptOp::State);
    if (c == "store") return store();
    if (c == "screenshot") return screenshot();
    return "unknown command " + shown(c);
  }

 private:
  size_t args() const { return w_.size() - 1; }
  // Arguments count from 0 after the command word: in "wait 500", arg(0) is "500". The index is
  // not checked, so callers test args() first.
  std::string_view arg(size_t i) const { return w_[i + 1].text; }
  std::string fail(const std::string& what) const { return cmd_.word + ": " + what; }
  std::string usage(const char* form) const { return fail(std::string("expected ") + form); }
  // Everything after word k of the line, as written (TEXT and FILE may hold spaces).
  std::string_view rest_after_word(size_t k) const { return trim(line_.substr(w_[k].end)); }

  // Zero is allowed, and so is the limit itself. On failure the output keeps its old value.
  std::string ms_arg(size_t i, double* out) const {
    auto v = whole(arg(i), 0, static_cast<long>(kMaxScriptWaitMs));
    if (!v)
      return fail("MS must be a whole number from 0 to " +
                  std::to_string(static_cast<long>(kMaxScriptWaitMs)) + ", not " + shown(arg(i)));
    *out = static_cast<double>(*v);
    return "";
  }

  std::string frame_arg(size_t i, int* out) const {
    auto v = whole(arg(i), 1, kMaxScriptFrame);
    if (!v)
      return fail("a frame must be a whole number from 1 to " + std::to_string(kMaxScriptFrame) +
                  ", not " + shown(arg(i)));
    *out = static_cast<int>(*v);
    return "";
  }

  std::string path_arg(size_t i, std::string* out) const {
    if (!valid_path(arg(i)))
      return fail(shown(arg(i)) + " is not a PATH (instance names joined by dots)");
    *out = std::string(arg(i));
    return "";
  }

  // Reads two arguments, i and i + 1, so the caller must have counted both. The edges belong to
  // the stage: "800 480" is accepted and "800.5 480" is not.
  std::string point_args(size_t i, Point* out) const {
    auto x = number(arg(i)), y = number(arg(i + 1));
    if (!x || !y)
      return fail("a point must be two numbers X Y, not " + shown(arg(i)) + " " +
                  shown(arg(i + 1)));
    if (*x < 0 || *x > kStageW || *y < 0 || *y > kStageH)
      return fail("point " + std::string(arg(i)) + " " + std::string(arg(i + 1)) +
                  " is off the stage (0..800, 0..480)");
    *out = {*x, *y};
    return "";
  }

  // Tells a forgotten coordinate from a bad name, so that "tap 40" is answered with the forms of
  // the command instead of a complaint about a PATH. The call to number() catches forms such as
  // ".5", which start with neither a digit nor '-'.
  bool looks_numeric(size_t i) const {
    char c = arg(i).empty() ? 0 : arg(i)[0];
    return (c >= '0' && c <= '9') || c == '-' || number(arg(i));
  }

  std::string bare(ScriptOp op) {
    cmd_.op = op;
    return args() == 0 ? "" : fail("takes no arguments");
  }

  std::string wait() {
    cmd_.op = ScriptOp::Wait;
    if (args() != 1) return usage("wait MS");
    return ms_arg(0, &cmd_.ms);
  }

  // The number of arguments alone picks the form: one is a PATH, two are a point. "tap a b" is
  // therefore reported as a bad point.
  std::string tap() {
    if (args() == 1) {
      cmd_.op = ScriptOp::TapPath;
      if (looks_numeric(0)) return usage("tap PATH or tap X Y");
      return path_arg(0, &cmd_.path);
    }
    if (args() == 2) {
      cmd_.op = ScriptOp::TapPoint;
      return point_args(0, &cmd_.a);
    }
    return usage("tap PATH or tap X Y");
  }

  // Two arguments are paths and four are two points. The second path or point is checked only when
  // the first is good, so the message names the first mistake.
  std::string drag() {
    if (args() == 2) {
      cmd_.op = ScriptOp::DragPath;
      if (looks_numeric(0) || looks_numeric(1)) return usage("drag PATH PATH or drag X1 Y1 X2 Y2");
      std::string e = path_arg(0, &cmd_.path);
      return e.empty() ? path_arg(1, &cmd_.path2) : e;
    }
    if (args() == 4) {
      cmd_.op = ScriptOp::DragPoint;
      std::string e = point_args(0, &cmd_.a);
      return e.empty() ? point_args(2, &cmd_.b) : e;
    }
    return usage("drag PATH PATH or drag X1 Y1 X2 Y2");
  }

  std::string single(ScriptOp op) {
    cmd_.op = op;
    // The command word goes into the usage text because press, move and release share this method.
    if (args() != 2) return usage((cmd_.word + " X Y").c_str());
    return point_args(0, &cmd_.a);
  }

  // Only back, menu and search keep ScriptOp::Key and set cmd_.key. The other keys switch to
  // KeyPlay and pass their name in cmd_.text, and they are tried first because tab and space have
  // argument rules of their own.
  std::string key() {
    cmd_.op = ScriptOp::Key;
    if (args() >= 1 && (arg(0) == "tab" || arg(0) == "shift+tab")) {
      cmd_.op = ScriptOp::KeyPlay;
      cmd_.text = std::string(arg(0));
      if (args() > 2) return usage("key tab [N] or key shift+tab [N]");
      if (args() == 2) {
        auto n = whole(arg(1), 1, 1000);
        if (!n) return fail(shown(arg(1)) + " is not a count from 1 to 1000");
        // Without N the count keeps its default of 1 from ScriptCommand.
        cmd_.count = static_cast<int>(*n);
      }
      return "";
    }
    if (args() >= 1 && arg(0) == "space") {
      if (args() != 2 || (arg(1) != "down" && arg(1) != "up")) return usage("key space down|up");
      cmd_.op = ScriptOp::KeyPlay;
      // Key and direction travel as one string, "space down" or "space up", so whatever reads
      // KeyPlay must match the pair.
      cmd_.text = "space " + std::string(arg(1));
      return "";
    }
    if (args() == 1) {
      for (const char* k : {"enter", "left", "right", "down", "escape", "m"}) {
        if (arg(0) == k) {
          cmd_.op = ScriptOp::KeyPlay;
          cmd_.text = k;
              return "";
        }
      }
    }
    // A key that takes no argument but was given one, as in "key enter 3", ends up here, as does a
    // bare "key".
    if (args() != 1) return usage("key back|menu|search|enter|left|right|down|escape|m|tab [N]");
    if (arg(0) == "back")
      cmd_.key = Key::Back;
    else if (arg(0) == "menu")
      cmd_.key = Key::Menu;
    else if (arg(0) == "search")
      cmd_.key = Key::Search;
    else
      return fail("unknown key " + shown(arg(0)) +
                  " (back, menu, search, tab, shift+tab, enter, left, right, down, escape or m)");
    return "";
  }

  // The word tap or drag is itself argument 0, so the paths start at argument 1.
  std::string keys() {
    if (args() == 2 && arg(0) == "tap") {
      cmd_.op = ScriptOp::KeysTap;
      return path_arg(1, &cmd_.path);
    }
    if (args() == 3 && arg(0) == "drag") {
      cmd_.op = ScriptOp::KeysDrag;
      std::string e = path_arg(1, &cmd_.path);
      return e.empty() ? path_arg(2, &cmd_.path2) : e;
    }
    return usage("keys tap PATH or keys drag PATH PATH");
  }

  std::string network() {
    cmd_.op = ScriptOp::Network;
    if (args() != 1) return usage("network online|offline");
    if (arg(0) == "online")
      cmd_.online = true;
    else if (arg(0) == "offline")
      cmd_.online = false;
    else
      return fail(shown(arg(0)) + " is neither online nor offline");
    return "";
  }

  // Three arguments are the shortest valid form, PATH label NAME, which makes arg(1) and arg(2)
  // readable below. The default limit is set first and an MS at the end replaces it: "waitfor a
  // frame 3 7 500" gives first 3, last 7 and ms 500, and without the 500 ms stays 10000.
  std::string waitfor() {
    const char* form = "waitfor PATH label NAME [MS] or waitfor PATH frame A B [MS]";
    if (args() < 3) return usage(form);
    if (std::string e = path_arg(0, &cmd_.path); !e.empty()) return e;
    cmd_.ms = kDefaultWaitforMs;
    if (arg(1) == "label") {
      cmd_.op = ScriptOp::WaitforLabel;
      if (args() > 4) return usage(form);
      cmd_.text = std::string(arg(2));
      return args() == 4 ? ms_arg(3, &cmd_.ms) : "";
    }
    if (arg(1) == "frame") {
      cmd_.op = ScriptOp::WaitforFrame;
      if (args() < 4 || args() > 5) return usage(form);
      if (std::string e = frame_arg(2, &cmd_.first); !e.empty()) return e;
      if (std::string e = frame_arg(3, &cmd_.last); !e.empty()) return e;
      // A equal to B is allowed and waits for that single frame.
      if (cmd_.first > cmd_.last)
        return fail("frame range " + std::to_string(cmd_.first) + " " + std::to_string(cmd_.last) +
                    " is empty (A must not be above B)");
      return args() == 5 ? ms_arg(4, &cmd_.ms) : "";
    }
    return fail("unknown condition " + shown(arg(1)) + " (label or frame)");
  }

  std::string expect() {
    const char* form =
        "expect PATH frame N|label NAME|visible|hidden|missing|text TEXT, or expect quit";
    // Only a lone "quit" is the quit check. In "expect quit visible" the word is read as a PATH.
    if (args() == 1 && arg(0) == "quit") {
      cmd_.op = ScriptOp::ExpectQuit;
      return "";
    }
    if (args() < 2) return usage(form);
    if (std::string e = path_arg(0, &cmd_.path); !e.empty()) return e;
    std::string_view what = arg(1);
    if (what == "text") {
      cmd_.op = ScriptOp::ExpectText;
      if (args() < 3) return fail("text needs the TEXT to compare with");
      // Words count from 0 here, the command included, so 2 is the word "text" itself. The line is
      // used as written because joining the split words would lose runs of spaces. One pair of
      // outer quotes is then removed: "" gives an empty text, while a single quote mark stays as
      // it is.
      std::string_view t = rest_after_word(2);
      // Quotes keep an empty text or one with spaces at its ends.
      if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
      cmd_.text = std::string(t);
      return "";
    }
    if (what == "frame") {
      cmd_.op = ScriptOp::ExpectFrame;
      if (args() != 3) return usage("expect PATH frame N");
      if (std::string e = frame_arg(2, &cmd_.first); !e.empty()) return e;
      // A single frame is stored as a range of one, so frame 5 gives first 5 and last 5.
      cmd_.last = cmd_.first;
      return "";
    }
    if (what == "label") {
      cmd_.op = ScriptOp::ExpectLabel;
      if (args() != 3) return usage("expect PATH label NAME");
      cmd_.text = std::string(arg(2));
      return "";
    }
    if (what == "visible" || what == "hidden" || what == "missing") {
      cmd_.op = what == "visible"  ? ScriptOp::ExpectVisible
                : what == "hidden" ? ScriptOp::ExpectHidden
                                   : ScriptOp::ExpectMissing;
      if (args() != 2) return fail(std::string(what) + " takes nothing after it");
      return "";
    }
    return fail("unknown check " + shown(what) +
                " (frame, label, visible, hidden, missing or text)");
  }

  std::string print() {
    cmd_.op = ScriptOp::Print;
    if (args() != 1) return usage("print PATH");
    return path_arg(0, &cmd_.path);
  }

  std::string store() {
    cmd_.op = ScriptOp::Store;
    if (args() != 1) return usage("store NAME");
    // Store names become file names: letters, digits, '_' and '-' only, so none leaves the
    // data directory.
    std::string_view n = arg(0);
    bool ok = !n.empty() && n.size() <= 100;
    // Testing name_char for every position lets a store name begin with a digit or '-', unlike a
    // name in a PATH. Dots and slashes fail the test.
    for (char c : n) ok = ok && (name_char(c) && c != '$');
    if (!ok) return fail(shown(n) + " is not a store name (letters, digits, '_' and '-')");
    cmd_.text = std::string(n);
    return "";
  }

  std::string screenshot() {
    cmd_.op = ScriptOp::Screenshot;
    if (args() < 1) return usage("screenshot FILE");
    // The file name may hold spaces, as in "screenshot my shot.png". Quotes are not removed here,
    // unlike in expect text, and become part of the name.
    cmd_.text = std::string(rest_after_word(0));
    return "";
  }

  std::string_view line_;
  std::vector<Word> w_;
  ScriptCommand& cmd_;
};

}  // namespace

namespace {

// The '\n' is left out, and a last line without one runs to the end of the text. An offset equal
// to the text's size is valid and gives an empty line; a larger one would make substr throw.
std::string_view line_at(std::string_view text, size_t offset) {
  const size_t nl = text.find('\n', offset);
  return text.substr(offset, nl == std::string_view::npos ? std::string_view::npos : nl - offset);
}

}  // namespace

ScriptCommand ScriptCommands::operator[](size_t i) const {
  ScriptCommand cmd;
  if (i >= places_.size()) return cmd;
  cmd.line = static_cast<int>(places_[i].line);
  const std::string_view line = line_at(text_, places_[i].offset);
  // The line was checked when the script was read: this reading cannot fail.
  LineParser(line, split(line), cmd).parse();
  return cmd;
}

// Swapping with empty temporaries releases the memory, whereas calling clear() on the members
// would usually keep their capacity.
void ScriptCommands::clear() {
  std::string().swap(text_);
  std::vector<Place>().swap(places_);
}

// The output is emptied first and filled only after the last line has passed, so a bad line leaves
// no half-read script. Checking stops at the first mistake. A null error is allowed, and a script
// of only blank lines and comments succeeds with no commands.
bool parse_script(std::string_view source, Script* out, std::string* error) {
  out->commands.clear();
  // Some editors start a text file with a byte-order mark; it is not part of the first command.
  if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);
  // Offsets are stored in 32 bits, and this limit keeps the casts to uint32_t below from cutting
  // them short.
  if (source.size() >= UINT32_MAX) {
    if (error) *error = "line 1: the script is too large";
    return false;
  }
  // Every line is checked in full here, but only its place is kept: the runner reads each
  // command again as it comes to it.
  std::vector<ScriptCommands::Place> places;
  int line_no = 0;
  size_t pos = 0;
  while (pos <= source.size()) {
    const std::string_view line = line_at(source, pos);
    const size_t start = pos;
    // The extra 1 steps over the '\n'. At the end of the text it carries pos past the size, which
    // is what ends the loop: "a\n" is read as "a" at 0 and an empty line at 2, and then pos is 3.
    pos += line.size() + 1;
    ++line_no;
    // The trimmed copy serves only the tests for blank and comment lines, so an indented '#' also
    // starts a comment. LineParser gets the untrimmed line, just as operator[] will pass it later.
    std::string_view t = trim(line);
    if (t.empty()) continue;
    std::string problem;
    // Comment lines are held to the same limit: a script is text a person can read.
    if (line.size() > kMaxScriptLineChars) {
      problem = "the line is longer than " + std::to_string(kMaxScriptLineChars) + " characters";
    } else if (t.front() == '#') {
      continue;
    } else {
      ScriptCommand cmd;
      cmd.line = line_no;
      problem = LineParser(line, split(line), cmd).parse();
    }
    if (!problem.empty()) {
      if (error) *error = "line " + std::to_string(line_no) + ": " + problem;
      return false;
    }
    places.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(line_no)});
  }
  // The text is copied after the byte-order mark was removed, so the stored offsets fit it, and
  // the caller's buffer need not outlive the script.
  out->commands.text_.assign(source);
  out->commands.places_ = std::move(places);
  return true;
}

// Every line fits 80 columns, as the rest of --help does.
const char* script_usage() {
  // Nothing ties this text to the parser: the commands, the limit of 10000 and the default count
  // of 1 are repeated by hand and must be changed together with the code. The pointer is to a
  // string literal, so it stays valid and must not be freed.
  return "  wait MS                      run the game for MS milliseconds of game time\n"
         "  tap PATH | tap X Y           finger down and up at PATH's centre or a point\n"
         "  drag PATH PATH | drag X1 Y1 X2 Y2\n"
         "                               press, move over 10 frames, hold 10, lift\n"
         "  press X Y, move X Y, release X Y\n"
         "                               single finger events, one frame each\n"
         "  key back|menu|search         device key (back quits unless the game takes it)\n"
         "  key tab|shift+tab [N]        move the focus ring N times (default 1)\n"
         "  key enter|left|right|down|escape|m\n"
         "                               tap the focus, turn, step back, put down, mute\n"
         "  key space down|up            hold Space (the reveal of what can be tapped)\n"
         "  keys tap PATH | keys drag PATH PATH\n"
         "                               tap or drag done by keys; prints the keys\n"
         "  deactivate, activate         the app goes to the background, comes back\n"
         "  network online|offline       the active interfaces change\n"
         "  waitfor PATH label NAME [MS] run until PATH stands on that label\n"
         "                               (default limit 10000)\n"
         "  waitfor PATH frame A B [MS]  run until PATH stands on a frame from A to B\n"
         "  expect PATH frame N|label NAME|visible|hidden|missing|text TEXT\n"
         "  expect quit                  the app has quit\n"
         "  print PATH                   PATH frame=N label=L visible=0/1 x= y= w= h=\n"
         "  state                        the live level's save record as one JSON line\n"
         "  store NAME                   the local store NAME as one JSON line\n"
         "  screenshot FILE              the stage as a PNG\n"
         "PATH: instance names joined by dots from the main timeline; root is the main\n"
         "timeline, overlay the advert layer. TEXT is the rest of the line; quote it to\n"
         "keep spaces at its ends or to expect an empty text (\"\"). Blank lines and lines\n"
         "starting with # are skipped.\n";
}

}  // namespace tov
