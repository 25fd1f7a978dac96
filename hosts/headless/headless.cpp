// SPDX-License-Identifier: MIT
// The headless host: headless services, a game session, the script runner, and a final
// screenshot when asked for one.
#include "hosts/headless/headless.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "hosts/common/app_setup.h"
#include "hosts/common/game_sounds.h"
#include "hosts/common/headless_services.h"
#include "hosts/headless/script.h"
#include "hosts/headless/script_runner.h"
#include "render/png.h"

namespace tov {
namespace {

// Larger than any script a person writes or a recording makes; past it the file is refused
// rather than read into memory.
constexpr size_t kMaxScriptBytes = 16u << 20;

// A screenshot goes only to a regular file (made when missing): the place is opened without
// waiting, so a FIFO nobody reads is refused at once rather than hanging the run, and no link
// is written through.
bool write_screenshot(Runtime& rt, const std::string& file, int w, int h, StageScale scale,
                      std::string* error) {
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int e = errno;
    *error = e == ELOOP || e == ENXIO ? "it is not a regular file" : std::strerror(e);
    return false;
  }
  struct stat st;
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  if (!regular) {
    *error = "it is not a regular file";
    return false;
  }
  return write_stage_png(rt, file, w, h, error, scale);
}

// Reads standard input for "-", otherwise the named file. *text is set only on success; on failure
// *error holds the message.
bool read_script(const std::string& file, std::string* text, std::string* error) {
  std::istream* in = &std::cin;
  std::ifstream f;
  if (file != "-") {
    f.open(file, std::ios::binary);
    if (!f) {
      *error = "cannot read the script " + file + ": " + std::strerror(errno);
      return false;
    }
    in = &f;
  }
  std::string data;
  char buf[65536];
  // The last read usually comes up short and sets the stream's fail state, but its bytes are
  // appended by gcount() before the loop tests the stream again.
  while (*in) {
    in->read(buf, sizeof buf);
    data.append(buf, static_cast<size_t>(in->gcount()));
    // Checking after each piece keeps at most one 64 KiB buffer beyond the limit in memory. A
    // script of exactly 16 MiB still passes.
    if (data.size() > kMaxScriptBytes) {
      *error = "the script " + file + " is larger than " + std::to_string(kMaxScriptBytes >> 20) +
               " MiB";
      return false;
    }
  }
  // Reaching the end sets only eof and fail, so bad() singles out a real read error.
  if (in->bad()) {
    *error = "cannot read the script " + file;
    return false;
  }
  *text = std::move(data);
  return true;
}

}  // namespace

ScriptEnv script_env(GameSession& session, HeadlessApp& app, ScriptedNetwork& network) {
  ScriptEnv env;
  env.rt = &session.runtime();
  env.app = &app;
  env.stores = &session.stores();
  env.set_online = [&network](bool online) { network.set_online(online); };
  env.state = [&session] { return session.game().state(); };
  env.keyboard = [&session] { return make_keyboard(session.runtime(), session.game()); };
  return env;
}

int run_headless(const Options& opts) {
  if (!opts.record.empty()) {
    std::cerr << "tovermill: --record writes a script from the window; a headless run replays "
                 "one with --script\n";
    return 2;
  }
  Script script;
  if (!opts.script.empty()) {
    std::string text, error;
    if (!read_script(opts.script, &text, &error)) {
      std::cerr << "tovermill: " << error << "\n";
      return 2;
    }
    if (!parse_script(text, &script, &error)) {
      std::cerr << error << "\n";
      return 2;
    }
  }

  RecordingSound sound;
  for (const std::string& name : game_sound_names()) sound.register_sound(name);
  ScriptedNetwork network(opts.online.value_or(true));
  RecordingLinks links;
  HeadlessApp app;
  GameSession session(opts, {&sound, &network, &links, &app});
  Runtime& rt = session.runtime();

  int status = 0;
  if (opts.script.empty()) {
    double until = rt.now_ms() + kHeadlessDefaultRunMs - 1e-9;
    while (rt.now_ms() < until && !app.quit_requested()) rt.tick();
  } else {
    ScriptEnv env = script_env(session, app, network);
    env.screenshot = [&rt, &opts, &session](const std::string& file, std::string* error) {
      return write_screenshot(rt, file, opts.width, opts.height,
                              stage_scale(opts, session.settings()), error);
    };
    status = run_script(script, env, std::cout, std::cerr).status;
  }
  std::cout.flush();

  // Written whether or not the script passed: the picture of a failure is the useful one.
  if (!opts.screenshot.empty()) {
    std::string error;
    if (!write_screenshot(rt, opts.screenshot, opts.width, opts.height,
                          stage_scale(opts, session.settings()), &error)) {
      std::cerr << "tovermill: could not write the screenshot " << opts.screenshot
                << (error.empty() ? "" : ": " + error) << "\n";
      if (status == 0) status = 1;
    }
  }
  return status;
}

}  // namespace tov
