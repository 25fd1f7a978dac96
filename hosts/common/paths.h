// Where the game keeps its saves and settings on this machine, and where its bundled pages
// (privacy policy, walkthroughs) are. Hosts use these as defaults; --data-dir and --settings
// override them.
#pragma once
#include <string>

namespace tov {

// $XDG_DATA_HOME/tovermill-exit, else $HOME/.local/share/tovermill-exit.
std::string default_data_dir();
// $XDG_CONFIG_HOME/tovermill-exit/settings.json, else $HOME/.config/tovermill-exit/settings.json.
std::string default_settings_path();
// The bundled "pages" folder of the running executable: see the overload below.
std::string find_pages_dir();
// The bundled "pages" folder for an executable in the folder `exe_dir`, built from `source_dir`
// (either may be empty): the first that exists of EXE/../share/tovermill-exit/pages (an install
// under any prefix, so a staged or moved install finds its own copy), EXE/pages and EXE/../pages;
// else the source tree's, so a game run from its build folder finds the pages it was built with.
// When none exists, the source-tree location (so links still name a sensible place).
std::string find_pages_dir(const std::string& exe_dir, const std::string& source_dir);

}  // namespace tov
