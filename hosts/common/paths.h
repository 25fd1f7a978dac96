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
// The bundled "pages" folder: next to the executable, one level up, or in the source tree. When
// none exists, the source-tree location (so links still name a sensible place).
std::string find_pages_dir();

}  // namespace tov
