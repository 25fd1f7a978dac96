// SPDX-License-Identifier: MIT
// Things that stand where a file is expected, for tests of what the game does with them.
#pragma once
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace tov {

// A Unix socket bound at `path` (and closed: the socket file stays).
inline void make_socket_at(const std::string& path) {
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  close(fd);
}

}  // namespace tov
