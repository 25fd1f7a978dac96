// SPDX-License-Identifier: MIT
// Network-interface information from the operating system for the desktop host: the
// interfaces getifaddrs() lists, loopback left out, each active when it is up and running.
// The host calls poll() from its main loop; the list is read again at most every 2 seconds and
// the change listener fires when the set of active interfaces differs from the last reading.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "runtime/services/network.h"

namespace tov {

// The interfaces now, by name (one entry per interface, sorted), or nothing when the system
// cannot tell.
using InterfaceReader = std::function<std::optional<std::vector<NetworkInterface>>()>;
std::optional<std::vector<NetworkInterface>> read_os_interfaces();

class OsNetwork : public NetworkInfo {
 public:
  static constexpr double kPollMs = 2000;

  // Reads the interfaces once at once; supported() is whether that reading worked.
  explicit OsNetwork(InterfaceReader reader = read_os_interfaces, double poll_ms = kPollMs);

  bool supported() const override { return supported_; }
  std::vector<NetworkInterface> interfaces() const override { return current_; }
  void on_change(std::function<void()> fn) override { listener_ = std::move(fn); }

  // Reads again when poll_ms of wall time passed since the last reading (the first call only
  // starts the clock). Returns true when the listener was due (the active set changed).
  bool poll(double wall_ms);

 private:
  InterfaceReader reader_;
  double poll_ms_;
  bool supported_ = false;
  bool clock_started_ = false;
  double last_read_ = 0;
  std::vector<NetworkInterface> current_;
  std::function<void()> listener_;
};

}  // namespace tov
