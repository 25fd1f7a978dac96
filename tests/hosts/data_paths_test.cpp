// SPDX-License-Identifier: MIT
// Where the game looks for its bundled pages: an installed game finds the copy under its own
// prefix (wherever that prefix was staged or moved to), before any source tree it was built
// from; a game run from its build folder falls back to the source tree.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hosts/common/paths.h"

namespace tov {
namespace {
namespace fs = std::filesystem;

TEST(PagesFolder, InstalledCopyWinsOverTheSourceTreeAndNearerCopies) {
  std::string tmpl = (fs::temp_directory_path() / "tov-pages-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const fs::path root = tmpl;
  const fs::path src = root / "src";
  fs::create_directories(src / "pages");

  struct Case {
    std::string name;
    std::vector<std::string> dirs;  // folders made under the case's root
    std::string exe;                // the executable's folder, relative to the case's root
    std::string want;               // relative to the case's root; empty: the source tree's
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"prefix",        {"usr/bin", "usr/share/tovermill-exit/pages"},      "usr/bin", "usr/share/tovermill-exit/pages"},
      {"prefix-spaces", {"a b/bin", "a b/share/tovermill-exit/pages"},      "a b/bin", "a b/share/tovermill-exit/pages"},
      {"both",          {"p/bin/pages", "p/share/tovermill-exit/pages"},    "p/bin",   "p/share/tovermill-exit/pages"},
      {"beside",        {"build/pages"},                                    "build",   "build/pages"},
      {"one-up",        {"out/bin", "out/pages"},                           "out/bin", "out/pages"},
      {"other-app",     {"q/bin", "q/share/other/pages"},                   "q/bin",   ""},
      {"nothing",       {"build"},                                          "build",   ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    const fs::path base = root / c.name;
    for (const std::string& d : c.dirs) fs::create_directories(base / d);
    const fs::path want = c.want.empty() ? src / "pages" : base / c.want;
    EXPECT_EQ(find_pages_dir((base / c.exe).string(), src.string()), want.string()) << c.name;
  }
  // Without a source tree and without any copy, the name still points beside the executable.
  EXPECT_EQ(find_pages_dir((root / "nothing" / "build").string(), ""),
            (root / "nothing" / "build" / "pages").string());
  fs::remove_all(root);
}

}  // namespace
}  // namespace tov
