// SPDX-License-Identifier: MIT
// Starting the link opener without a shell; see xdg_links.h.
#include "hosts/desktop/xdg_links.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

// Each accepted link becomes one child process, remembered by pid and URL so that a failure found
// later can still name its link. open() reports what goes wrong up to the start, and reap()
// reports how the started process ended. Both change children_ without a lock, so they belong on
// one thread. open() collects finished children first, even when it then refuses the link.
extern char** environ;

namespace tov {

XdgLinks::XdgLinks(std::string program, Report report)
    : program_(std::move(program)), report_(std::move(report)) {
  if (!report_)
    report_ = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
}

XdgLinks::~XdgLinks() = default;

bool XdgLinks::open(const std::string& url) {
  reap();
  if (!is_openable_link(url)) {
    report_("link not opened: only http, https and file links are opened, not \"" + url + "\"");
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The opener must not read the game's terminal; its chatter on stdout is not ours either.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // Descriptor 2 is not redirected, so the opener's error messages still go to the game's stderr.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::string prog = program_, arg = url;
  char* argv[] = {prog.data(), arg.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so the message is built from err and not from
  // errno.
  int err = posix_spawnp(&pid, prog.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    report_("link not opened: could not start " + program_ + " for " + url + ": " +
            std::strerror(err));
    return false;
  }
  children_.push_back({pid, url});
  return true;
}

void XdgLinks::reap() {
  // The index moves on only when an entry is kept: erasing entry i shifts the next child into the
  // same slot.
  for (size_t i = 0; i < children_.size();) {
    int status = 0;
    pid_t r = waitpid(children_[i].pid, &status, WNOHANG);
    if (r == 0 || (r < 0 && errno == EINTR)) {
      ++i;
      continue;
    }
    if (r > 0) {
      if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        report_("link not opened: " + program_ + " exited with status " +
                std::to_string(WEXITSTATUS(status)) + " for " + children_[i].url);
      else if (WIFSIGNALED(status))
        report_("link not opened: " + program_ + " was stopped by signal " +
                std::to_string(WTERMSIG(status)) + " for " + children_[i].url);
    }
    // r < 0 otherwise: the child is gone (reaped elsewhere); nothing more to learn.
    children_.erase(children_.begin() + static_cast<long>(i));
  }
}

}  // namespace tov
