// SPDX-License-Identifier: MIT
// Fuzz target for the input-script parser: any bytes either parse into commands whose arguments
// are all in range, or fail with a "line N: " message and nothing to run. Never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "hosts/headless/script.h"

namespace {

// Traps instead of using assert, so a broken rule still stops the run when NDEBUG is defined. The
// fuzzer sees the trap as a crash and keeps the input.
void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  tov::Script script;
  std::string error;
  if (!tov::parse_script(text, &script, &error)) {
    check(error.rfind("line ", 0) == 0);
    check(script.commands.empty());
    return 0;
  }
  // Counting starts at 1 and each newline adds one, so "a\nb\n" gives 3, the upper bound for a
  // command's line number.
  int lines = 1;
  for (char c : text) lines += c == '\n';
  int previous = 0;
  for (const auto& c : script.commands) {
    // Strictly greater means one command per line at most, in the order of the text. Gaps are
    // allowed.
    check(c.line > previous && c.line <= lines);
    previous = c.line;
    check(!c.word.empty());
    check(c.ms >= 0 && c.ms <= tov::kMaxScriptWaitMs);
    // Both points are checked for every command, whether or not its op uses them. The far edges
    // 800 and 480 count as inside.
    for (const tov::Point& p : {c.a, c.b}) check(p.x >= 0 && p.x <= 800 && p.y >= 0 && p.y <= 480);
    check(c.first <= c.last && c.last <= tov::kMaxScriptFrame);
    // Only ops that cannot run without a name or text are listed. The others pass with these
    // fields empty.
    switch (c.op) {
      case tov::ScriptOp::TapPath:
      case tov::ScriptOp::Print:
      case tov::ScriptOp::WaitforLabel:
      case tov::ScriptOp::WaitforFrame:
      case tov::ScriptOp::ExpectFrame:
      case tov::ScriptOp::ExpectLabel:
      case tov::ScriptOp::ExpectVisible:
      case tov::ScriptOp::ExpectHidden:
      case tov::ScriptOp::ExpectMissing:
      case tov::ScriptOp::ExpectText:
        check(!c.path.empty());
        break;
      case tov::ScriptOp::DragPath:
        check(!c.path.empty() && !c.path2.empty());
        break;
      case tov::ScriptOp::Store:
      case tov::ScriptOp::Screenshot:
        check(!c.text.empty());
        break;
      default:
        break;
    }
  }
  return 0;
}
