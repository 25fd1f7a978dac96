// SPDX-License-Identifier: MIT
// Interfaces from getifaddrs(); see os_network.h.
#include "hosts/desktop/os_network.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace tov {

std::optional<std::vector<NetworkInterface>> read_os_interfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return std::nullopt;
  // getifaddrs gives one entry per address family; an interface is active when any entry says
  // it is up and running.
  std::map<std::string, bool> by_name;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_name || (a->ifa_flags & IFF_LOOPBACK)) continue;
    bool active = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
    by_name[a->ifa_name] = by_name[a->ifa_name] || active;
  }
  freeifaddrs(list);
  std::vector<NetworkInterface> out;
  for (const auto& [name, active] : by_name) out.push_back({name, active});
  return out;
}

namespace {

std::set<std::string> active_names(const std::vector<NetworkInterface>& list) {
  std::set<std::string> s;
  for (const auto& i : list)
    if (i.active) s.insert(i.name);
  return s;
}

}  // namespace

OsNetwork::OsNetwork(InterfaceReader reader, double poll_ms)
    : reader_(std::move(reader)), poll_ms_(std::max(poll_ms, 1.0)) {
  if (auto now = reader_ ? reader_() : std::nullopt) {
    supported_ = true;
    current_ = std::move(*now);
  }
}

bool OsNetwork::poll(double wall_ms) {
  if (!clock_started_) {
    clock_started_ = true;
    last_read_ = wall_ms;
    return false;
  }
  if (wall_ms - last_read_ < poll_ms_) return false;
  last_read_ = wall_ms;
  auto now = reader_();
  // A failed reading says nothing about the network: keep the last answer rather than go
  // offline on a passing error.
  if (!now) return false;
  bool changed = active_names(*now) != active_names(current_);
  current_ = std::move(*now);
  supported_ = true;
  if (changed && listener_) listener_();
  return changed;
}

}  // namespace tov
