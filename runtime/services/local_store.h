// SPDX-License-Identifier: MIT
// Local key-value stores by name. A store holds named values (numbers, Booleans, texts and
// nested lists, as JSON values); commit() makes them durable; clear() empties the store and its
// durable copy. size() is the number of keys: 0 means empty.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace tov {

using Json = nlohmann::json;

class LocalStore {
 public:
  virtual ~LocalStore() = default;
  virtual const std::string& name() const = 0;
  virtual size_t size() const = 0;
  virtual bool has(const std::string& key) const = 0;
  // The value, or null when the key is missing.
  virtual Json get(const std::string& key) const = 0;
  virtual void set(const std::string& key, Json value) = 0;
  virtual std::vector<std::string> keys() const = 0;  // in insertion order
  // Writes the values durably. False when it could not (the values stay in memory).
  virtual bool commit() = 0;
  virtual void clear() = 0;
  // The record is unusable: keep a copy aside for inspection, report why, and open empty.
  virtual void move_aside(const std::string& why) = 0;

  // True once after the store's record was set aside (damaged when it was read, or turned away
  // by the game), false until the next time: the room's start page tells the player once.
  bool take_set_aside_notice() { return std::exchange(set_aside_notice_, false); }
  // True once after the store's record could not be read and could not be set aside either:
  // it was left where it was and the store opened empty, in memory only.
  bool take_kept_in_place_notice() { return std::exchange(kept_in_place_notice_, false); }

 protected:
  // A store calls this when it has set its record aside.
  void note_set_aside() { set_aside_notice_ = true; }
  // ... or when it could not, and left the record in its place.
  void note_kept_in_place() { kept_in_place_notice_ = true; }

 private:
  bool set_aside_notice_ = false;
  bool kept_in_place_notice_ = false;
};

class StoreProvider {
 public:
  virtual ~StoreProvider() = default;
  // The same name gives the same store for the whole run.
  virtual std::shared_ptr<LocalStore> open(const std::string& name) = 0;
};

}  // namespace tov
