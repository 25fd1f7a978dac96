// SPDX-License-Identifier: MIT
// The default locations of saves, settings and bundled pages, from the XDG variables, the home
// directory and the place of the running executable.
#include "hosts/common/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tov {
namespace fs = std::filesystem;

namespace {

constexpr const char* kAppDir = "tovermill-exit";

// XDG variables only count when set to an absolute path; relative ones are to be ignored.
std::string xdg_dir(const char* var) {
  const char* v = std::getenv(var);
  if (v && v[0] == '/') return v;
  return {};
}

std::string home_dir() {
  const char* h = std::getenv("HOME");
  if (h && h[0]) return h;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0]) return pw->pw_dir;
  return ".";
}

std::string exe_dir() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  if (ec || p.empty()) return {};
  return p.parent_path().string();
}

bool is_dir(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

}  // namespace

std::string default_data_dir() {
  std::string base = xdg_dir("XDG_DATA_HOME");
  if (base.empty()) base = home_dir() + "/.local/share";
  return base + "/" + kAppDir;
}

std::string default_settings_path() {
  std::string base = xdg_dir("XDG_CONFIG_HOME");
  if (base.empty()) base = home_dir() + "/.config";
  return base + "/" + kAppDir + "/settings.json";
}

std::string find_pages_dir(const std::string& exe, const std::string& src) {
  if (!exe.empty()) {
    // Installed under a prefix (bin/ beside share/) first, then a copy beside the build.
    for (fs::path p : {fs::path(exe).parent_path() / "share" / kAppDir / "pages",
                       fs::path(exe) / "pages", fs::path(exe).parent_path() / "pages"})
      if (is_dir(p)) return p.lexically_normal().string();
  }
  if (!src.empty()) return (fs::path(src) / "pages").lexically_normal().string();
  return exe.empty() ? std::string("pages") : (fs::path(exe) / "pages").string();
}

// Only the executable's own place: nothing of the folder it was built in is kept in the program
// (a build folder has the tree's pages linked beside the executable; see CMakeLists.txt).
std::string find_pages_dir() { return find_pages_dir(exe_dir(), {}); }

}  // namespace tov
