// SPDX-License-Identifier: MIT
// Input scripts: the runner. Feeds a parsed script to a runtime on its virtual clock, as fast as
// the machine allows, and stops at the first check that does not hold or command that cannot
// act. Hosts hand it what the script may touch; anything left empty makes the commands that need
// it fail with a message instead of doing nothing.
//
//   ScriptEnv env;
//   env.rt = &runtime;  env.app = &app;  env.stores = &stores;
//   ScriptResult r = run_script(script, env, std::cout, std::cerr);
//   return r.status;  // 0 passed, 1 failed
#pragma once
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "hosts/headless/script.h"
#include "runtime/keyboard.h"
#include "runtime/runtime.h"
#include "runtime/services/app.h"
#include "runtime/services/local_store.h"

namespace tov {

struct ScriptEnv {
  Runtime* rt = nullptr;
  App* app = nullptr;                           // keys, activation, quit
  StoreProvider* stores = nullptr;              // store NAME
  std::function<void(bool online)> set_online;  // network online|offline
  std::function<Json()> state;                  // the live level's save record
  // Makes the keyboard of `key` commands (the game's, naming things its way); a bare one if empty.
  std::function<std::unique_ptr<Keyboard>()> keyboard;
  // Writes the stage as a PNG; false with a reason when it could not.
  std::function<bool(const std::string& file, std::string* error)> screenshot;
};

struct ScriptResult {
  int status = 0;        // 0 passed, 1 failed
  int commands_run = 0;  // commands that ran to the end
  std::string failure;   // "line N: COMMAND: what happened" when status is 1
};

// Runs every command in turn. Output of print, state and store goes to `out`, one line each,
// then "script passed: N commands"; the failure line goes to `err`.
ScriptResult run_script(const Script& script, ScriptEnv& env, std::ostream& out, std::ostream& err);

// The frames a drag spends moving and then holding still before it lifts.
constexpr int kDragMoveFrames = 10;
constexpr int kDragHoldFrames = 10;

}  // namespace tov
