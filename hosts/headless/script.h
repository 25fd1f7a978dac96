// SPDX-License-Identifier: MIT
// Input scripts: the parser. A script is one command per line (blank lines and lines starting
// with '#' are skipped); every command and argument is checked here, before anything runs, so a
// script that would fail half-way for a typo fails at once instead.
//
//   Script s;
//   std::string error;
//   if (!parse_script(text, &s, &error)) { /* error is "line N: ..." */ }
//
// A PATH is a dotted path of instance names from the main timeline; "root" names the main
// timeline itself and "overlay" the advert layer above it (both may also start a longer path).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/services/app.h"

namespace tov {

enum class ScriptOp {
  Wait,           // wait MS
  TapPath,        // tap PATH
  TapPoint,       // tap X Y
  DragPath,       // drag PATH PATH
  DragPoint,      // drag X1 Y1 X2 Y2
  Press,          // press X Y
  Move,           // move X Y
  Release,        // release X Y
  Key,            // key back|menu|search
  KeyPlay,        // key tab|shift+tab [N], key enter|left|right|down|escape|m|space down|up
  KeysTap,        // keys tap PATH: what tap PATH does, by keys; prints the keys it used
  KeysDrag,       // keys drag PATH PATH: the same for a drag
  Deactivate,     // deactivate
  Activate,       // activate
  Network,        // network online|offline
  WaitforLabel,   // waitfor PATH label NAME [MS]
  WaitforFrame,   // waitfor PATH frame A B [MS]
  ExpectFrame,    // expect PATH frame N
  ExpectLabel,    // expect PATH label NAME
  ExpectVisible,  // expect PATH visible
  ExpectHidden,   // expect PATH hidden
  ExpectMissing,  // expect PATH missing
  ExpectText,     // expect PATH text TEXT
  ExpectQuit,     // expect quit
  Print,          // print PATH
  State,          // state
  Store,          // store NAME
  Screenshot,     // screenshot FILE
};

struct ScriptCommand {
  int line = 0;  // 1-based line in the script
  ScriptOp op = ScriptOp::Wait;
  std::string word;  // the command as written, for messages ("tap")
  std::string path, path2;
  std::string text;         // label NAME, TEXT, store NAME or FILE
  double ms = 0;            // wait / waitfor limit
  Point a, b;               // stage points
  int first = 0, last = 0;  // frame N (first == last) or frame range A..B
  int count = 1;            // key tab N, key shift+tab N: N
  Key key = Key::Back;
  bool online = true;
};

// The commands of a checked script, in order. They are kept as the script's text and the place
// of each command in it, and read again when asked for: a script of millions of short lines
// takes about twice its own size in memory, not a whole command record per line.
class ScriptCommands {
 public:
  size_t size() const { return places_.size(); }
  bool empty() const { return places_.empty(); }
  ScriptCommand operator[](size_t i) const;
  void clear();

  class const_iterator {
   public:
    const_iterator(const ScriptCommands* of, size_t i) : of_(of), i_(i) {}
    ScriptCommand operator*() const { return (*of_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator!=(const const_iterator& o) const { return i_ != o.i_; }

   private:
    const ScriptCommands* of_;
    size_t i_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

 private:
  friend bool parse_script(std::string_view source, struct Script* out, std::string* error);
  struct Place {
    uint32_t offset, line;  // where the command's line starts; its 1-based number
  };
  std::string text_;
  std::vector<Place> places_;
};

struct Script {
  ScriptCommands commands;
};

// Limits that keep every script finite: a wait longer than this is a typo, not a test.
constexpr double kMaxScriptWaitMs = 3600000;  // one hour of game time
constexpr double kDefaultWaitforMs = 10000;
constexpr int kMaxScriptFrame = 1000000;
// No command needs a longer line; a longer one is refused before it is split into words.
constexpr size_t kMaxScriptLineChars = 4096;

// Parses a whole script. On failure `error` is "line N: what is wrong" and `out` is left empty.
bool parse_script(std::string_view source, Script* out, std::string* error);

// The command words the language knows, for usage texts.
const char* script_usage();

}  // namespace tov
