// SPDX-License-Identifier: MIT
// One guard for callbacks that may outlive their owner: timers, listeners and label handlers
// live on in the runtime and the services after the object that made them is gone. Wrap each
// with guard(); once end() ran or the owner is destroyed, the wrapped call does nothing.
//
//   Lifetime lifetime_;                                  // a member of the owner
//   rt.after(500, lifetime_.guard([this] { step(); }));  // safe after the owner dies
#pragma once
#include <memory>
#include <utility>

namespace tov {

class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  // Wraps `f` (any arguments) so that it runs only while the owner lives.
  template <class F>
  auto guard(F f) const {
    std::weak_ptr<const bool> alive = alive_;
    return [alive, f = std::move(f)](auto&&... args) {
      if (!alive.expired()) f(std::forward<decltype(args)>(args)...);
    };
  }
  // Whether the owner still lives.
  bool alive() const { return alive_ != nullptr; }
  // Every wrapped call does nothing from now on (an owner's destructor calls it first, so
  // nothing of its half-destroyed members runs).
  void end() { alive_.reset(); }

 private:
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace tov
