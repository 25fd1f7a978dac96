// SPDX-License-Identifier: MIT
// The headless host: runs the game without a window on its virtual clock, as fast as the
// machine allows, fed by an input script (`tovermill --headless --script FILE`).
#pragma once
#include "hosts/common/app_setup.h"
#include "hosts/common/headless_services.h"
#include "hosts/common/options.h"
#include "hosts/headless/script_runner.h"

namespace tov {

// Exit status: 0 when the script passed (or, without a script, the game ran its bounded time),
// 1 at the first failed check or command that could not act, 2 when the script cannot be read
// or does not parse (nothing runs then) or the options do not fit a headless run.
int run_headless(const Options& opts);

// What a script may touch in a headless game session: its runtime, app, stores, network switch
// and save record (screenshots are the caller's).
ScriptEnv script_env(GameSession& session, HeadlessApp& app, ScriptedNetwork& network);

}  // namespace tov
