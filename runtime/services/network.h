// SPDX-License-Identifier: MIT
// Network-interface information: is it available, which interfaces exist (loopback excluded)
// and which are active, and an event when that changes.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tov {

struct NetworkInterface {
  std::string name;
  bool active = false;
};

class NetworkInfo {
 public:
  virtual ~NetworkInfo() = default;
  virtual bool supported() const = 0;
  virtual std::vector<NetworkInterface> interfaces() const = 0;
  // One listener; setting it again replaces it; an empty function removes it.
  virtual void on_change(std::function<void()> fn) = 0;

  bool any_active() const {
    for (const auto& i : interfaces())
      if (i.active) return true;
    return false;
  }
};

}  // namespace tov
