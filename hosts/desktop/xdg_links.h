// SPDX-License-Identifier: MIT
// The desktop's LinkOpener: hands http, https and file links to the desktop's opener
// (xdg-open), started directly with an argument vector, never through a shell, so nothing in a
// link is ever interpreted as a command. The opener runs on its own; reap() (called from the
// main loop) collects finished openers without waiting, and a failure is one line through the
// report function. The game never waits for a browser.
#pragma once
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/services/links.h"

namespace tov {

class XdgLinks : public LinkOpener {
 public:
  using Report = std::function<void(const std::string&)>;

  // `program` is looked up on PATH. The default report writes the line to stderr.
  explicit XdgLinks(std::string program = "xdg-open", Report report = {});
  // Openers still running are left to finish on their own.
  ~XdgLinks() override;

  // False, with a report line, for a refused link or an opener that could not be started.
  bool open(const std::string& url) override;
  // Collects every opener that has ended; one report line for each that failed.
  void reap();
  size_t running() const { return children_.size(); }

 private:
  struct Child {
    pid_t pid;
    std::string url;
  };
  std::string program_;
  Report report_;
  std::vector<Child> children_;
};

}  // namespace tov
