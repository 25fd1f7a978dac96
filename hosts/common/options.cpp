// SPDX-License-Identifier: MIT
// Parsing of the command line shared by every host.
#include "hosts/common/options.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace tov {
namespace {

// Splits at the first 'x', so "800x480" gives the sides "800" and "480". In "1x2x3" the second
// side is "2x3", which is refused because the number ends before the text does. The width may
// already be written when the height fails, so callers should pass temporaries.
bool parse_size(std::string_view v, int* w, int* h) {
  size_t x = v.find('x');
  if (x == std::string_view::npos) return false;
  auto side = [](std::string_view s, int* out) {
    // Five characters always fit an int, and the largest side allowed needs only four digits.
    if (s.empty() || s.size() > 5) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), *out);
    // from_chars reports success even when it stops early, so "80a" is caught only by comparing
    // r.ptr with the end. A minus sign does parse, and the lower bound then refuses it.
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && *out >= 1 &&
           *out <= kMaxOutputSide;
  };
  return side(v.substr(0, x), w) && side(v.substr(x + 1), h);
}

}  // namespace

// Walks the arguments once, left to right, and stops at the first fault without undoing earlier
// ones. A repeated option simply overwrites, so "--ads house --ads none" ends as none. Seeing
// --help does not end the walk: a bad argument after it still makes the call fail.
bool parse_options(int argc, char** argv, Options* out, std::string* error) {
  // Returns false so that a caller can report and leave in one statement; a null `error` drops the
  // text.
  auto fail = [&](std::string what) {
    if (error) *error = std::move(what);
    return false;
  };
  for (int i = 1; i < argc; ++i) {
    // A null entry is treated as an empty argument, which ends in the stray argument branch.
    std::string arg = argv[i] ? argv[i] : "";
    std::string name = arg, value;
    bool inline_value = false;
    // Only arguments starting with "--" are split, and only at the first '=': "--script=a=b" gives
    // the value "a=b", while "-h=1" stays whole and is an unknown option.
    if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq), value = arg.substr(eq + 1), inline_value = true;
    }
    // inline_value is tested rather than the text of the value, so "--verbose=" is refused just
    // like "--verbose=1".
    auto flag = [&](bool* f) {
      if (inline_value) return fail(name + " takes no value");
      *f = true;
      return true;
    };
    // The option's value: after '=' or the next argument.
    auto take = [&](const char* what) {
      // The inline form may carry a value that itself starts with "--"; the separate form below
      // takes that for the next option and reports a missing value.
      if (inline_value) {
        if (value.empty()) return fail(name + " needs " + what);
        return true;
      }
      // An empty value ("") is no value: an empty --data-dir must not mean the default folder.
      if (i + 1 >= argc || !argv[i + 1] || !argv[i + 1][0] ||
          std::strncmp(argv[i + 1], "--", 2) == 0)
        return fail(name + " needs " + what);
      // Moving `i` on consumes the value, otherwise the loop would meet it again as a stray
      // argument. A single "-" passes the test above, which is how "--script -" can name stdin.
      value = argv[++i];
      return true;
    };
    if (name == "--headless") {
      if (!flag(&out->headless)) return false;
    } else if (name == "--help" || name == "-h") {
      if (!flag(&out->help)) return false;
    } else if (name == "--verbose") {
      if (!flag(&out->verbose)) return false;
    } else if (name == "--version") {
      if (!flag(&out->version)) return false;
    } else if (name == "--script") {
      if (!take("a FILE")) return false;
      out->script = value;
    } else if (name == "--data-dir") {
      if (!take("a DIR")) return false;
      out->data_dir = value;
    } else if (name == "--settings") {
      if (!take("a FILE")) return false;
      out->settings = value;
    } else if (name == "--record") {
      if (!take("a FILE")) return false;
      out->record = value;
    } else if (name == "--screenshot") {
      if (!take("a FILE")) return false;
      out->screenshot = value;
    } else if (name == "--ads") {
      if (!take("house or none")) return false;
      // The match is exact and case-sensitive. out->ads stays empty unless the option is given, so
      // a host can tell "not given" from either choice.
      if (value == "house")
        out->ads = AdMode::House;
      else if (value == "none")
        out->ads = AdMode::None;
      else
        return fail("--ads must be house or none, not \"" + value + "\"");
    } else if (name == "--scale") {
      if (!take("stretch or fit")) return false;
      // Left empty when not given, which is what lets stage_scale() fall back to the settings
      // file.
      if (value == "stretch")
        out->scale = StageScale::Stretch;
      else if (value == "fit")
        out->scale = StageScale::Fit;
      else
        return fail("--scale must be stretch or fit, not \"" + value + "\"");
    } else if (name == "--network") {
      if (!take("online or offline")) return false;
      if (value == "online")
        out->online = true;
      else if (value == "offline")
        out->online = false;
      else
        return fail("--network must be online or offline, not \"" + value + "\"");
    } else if (name == "--size") {
      if (!take("WxH")) return false;
      // Parsed into locals so that a refused size such as "800x0" leaves the width and height in
      // `out` as they were.
      int w = 0, h = 0;
      if (!parse_size(value, &w, &h))
        return fail("--size must be WxH with each side from 1 to " +
                    std::to_string(kMaxOutputSide) + ", not \"" + value + "\"");
      out->width = w, out->height = h;
    } else if (arg.rfind("-", 0) == 0) {
      // `name` has any "=value" cut off, so "--foo=1" is reported as --foo. A lone "-" outside a
      // value position also lands here.
      return fail("unknown option " + name);
    } else {
      return fail("unexpected argument \"" + arg + "\"");
    }
  }
  return true;
}

// Every line fits 80 columns.
std::string usage_text() {
  // The 800x480 and the 5 seconds in this text are typed by hand, so they must be changed together
  // with the defaults in Options and with kHeadlessDefaultRunMs.
  return "usage: tovermill [options]\n"
         "       tovermill --headless --script FILE [options]\n"
         "\n"
         "Tovermill Exit, a point-and-click escape-the-room game. Without --headless it\n"
         "opens a window. While a room is played it needs an active network connection.\n"
         "\n"
         "options:\n"
         "  --headless            run without a window, on a virtual clock, as fast as\n"
         "                        the machine allows; with no --script it runs 5 seconds\n"
         "                        of game time (then --screenshot, if given) and exits 0\n"
         "  --script FILE         input script to feed the headless game (- reads stdin);\n"
         "                        exit 0 when it passes, 1 at the first failed check,\n"
         "                        2 when it does not parse\n"
         "  --screenshot FILE     headless: write the stage as a PNG after the script\n"
         "  --data-dir DIR        where saved progress lives\n"
         "  --settings FILE       the settings file\n"
         "  --ads house|none      house adverts, or none (overrides the settings file)\n"
         "  --network online|offline\n"
         "                        start with an active network interface or without one\n"
         "  --record FILE         window: write the session as an input script\n"
         "  --size WxH            window size, or headless screenshot size (800x480)\n"
         "  --scale stretch|fit   stretch the stage to the window, or keep its proportions\n"
         "                        with margins (overrides the settings file)\n"
         "  --verbose             window: print the game's trace lines (adverts loaded,\n"
         "                        shown, failed) on stderr\n"
         "  --help                this text\n"
         "  --version             the version\n"
         "\n"
         "keys (window):\n"
         "  mouse, touch          tap and drag\n"
         "  M                     sound off and on (kept in the settings)\n"
         "  F11                   full screen on and off\n"
         "  Escape, Backspace     back: the exit dialog (before the loader is half-way,\n"
         "                        quits)\n"
         "  F1, Menu; F3, Ctrl+F  menu; search: the exit dialog\n"
         "  While a room is played, back, menu and search show an advert first and open\n"
         "  the dialog after it; with --ads none they do nothing there.\n"
         "\n"
         "files:\n"
         "  $XDG_DATA_HOME/tovermill-exit/    saved progress, one file per room\n"
         "                                    (default ~/.local/share/tovermill-exit/)\n"
         "  $XDG_CONFIG_HOME/tovermill-exit/settings.json\n"
         "                                    settings (default ~/.config/tovermill-exit/)\n";
}

const char* usage_hint() { return "run 'tovermill --help' for the options"; }

}  // namespace tov
