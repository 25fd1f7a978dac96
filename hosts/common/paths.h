// SPDX-License-Identifier: MIT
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
// The bundled "pages" folder of the running executable, found from its own place only: see the
// overload below, with no source tree.
std::string find_pages_dir();
// The bundled "pages" folder for an executable in the folder `exe_dir`, built from `source_dir`
// (either may be empty): the first that exists of EXE/../share/tovermill-exit/pages (an install
// under any prefix, so a staged or moved install finds its own copy), EXE/pages and EXE/../pages
// (a build folder's link to the tree's pages); else the source tree's when one is given. When
// none exists, that source-tree location, or EXE/pages without one.
std::string find_pages_dir(const std::string& exe_dir, const std::string& source_dir);

}  // namespace tov
