// SPDX-License-Identifier: MIT
// tovermill: the game's command. Parses the options, then hands over to the headless host or
// the desktop window.
#include <cstdio>
#include <string>

#include "hosts/common/options.h"
#include "hosts/headless/headless.h"
#include "hosts/headless/script.h"
#ifdef TOV_HAVE_DESKTOP
#include "hosts/desktop/desktop.h"
#endif

// Exits with 0 after help or version, with 2 when the options are bad or the build has no window
// to open, and otherwise with whatever the chosen host returns.
int main(int argc, char** argv) {
  tov::Options opts;
  std::string error;
  if (!tov::parse_options(argc, argv, &opts, &error)) {
    std::fprintf(stderr, "tovermill: %s\n%s\n", error.c_str(), tov::usage_hint());
    return 2;
  }
  // Tested before version and headless, so help wins when several are given, and no host is
  // started for it.
  if (opts.help) {
    std::printf("%s\ninput-script commands (--headless --script FILE):\n%s",
                tov::usage_text().c_str(), tov::script_usage());
    return 0;
  }
  if (opts.version) {
    std::printf("tovermill %s\n", TOV_VERSION);
    return 0;
  }
  if (opts.headless) return tov::run_headless(opts);
#ifdef TOV_HAVE_DESKTOP
  return tov::run_desktop(opts);
#else
  std::fprintf(stderr,
               "tovermill: this build has no window; run it with --headless --script FILE\n%s\n",
               tov::usage_hint());
  return 2;
#endif
}
