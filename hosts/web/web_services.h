// SPDX-License-Identifier: MIT
// The browser's side of the game's services: stores in localStorage (one key per store, written
// whole at commit), Web Audio sounds, navigator.onLine, links in a new tab, and the app events.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/services/services.h"

namespace tov {

class WebStoreProvider : public StoreProvider {
 public:
  std::shared_ptr<LocalStore> open(const std::string& name) override;

 private:
  std::map<std::string, std::shared_ptr<LocalStore>> open_;
};

// Sounds are handed to the page as samples (the game synthesises them) and played through Web
// Audio once the first touch has started it.
class WebSound : public SoundService {
 public:
  void register_sound(const std::string& name, const std::vector<float>& samples, int rate);
  bool has(const std::string& name) const override;
  void play(const std::string& name) override;
  void stop_all() override;
  void loop(const std::string& name) override;
  void stop_loop() override;
};

// The player's mute switch as the browser keeps it in localStorage; a missing or unreadable key
// means the sound is on.
bool web_muted();
void web_remember_muted(bool on);

class WebNetwork : public NetworkInfo {
 public:
  bool supported() const override { return true; }
  std::vector<NetworkInterface> interfaces() const override;
  void on_change(std::function<void()> fn) override { listener_ = std::move(fn); }
  void changed(bool online);  // from the page's online/offline events

 private:
  bool online_ = true;
  std::function<void()> listener_;
};

class WebLinks : public LinkOpener {
 public:
  bool open(const std::string& url) override;
};

class WebApp : public App {
 public:
  void quit() override;
  bool quit_requested() const override { return quit_; }
  void keep_awake(bool on) override;
  void reset() { quit_ = false; }

 private:
  bool quit_ = false;
};

// Parses a stored record: an object whose keys keep their order. False (and a reason) when the
// text is not such a record.
bool parse_web_record(const std::string& text, std::vector<std::pair<std::string, Json>>* out,
                      std::string* why);

}  // namespace tov
