// SPDX-License-Identifier: MIT
// The recording services of headless runs.
#include "hosts/common/headless_services.h"

namespace tov {

void RecordingSound::play(const std::string& name) {
  if (has(name)) played.push_back(name);
}

void RecordingSound::stop_all() {
  ++stop_all_calls;
  looping.clear();
}

void RecordingSound::loop(const std::string& name) {
  if (!has(name)) return;
  looping = name;
  loops_started.push_back(name);
}

void ScriptedNetwork::set_online(bool online) {
  if (online == online_) return;
  online_ = online;
  // A copy: the listener may replace itself.
  if (auto fn = listener_) fn();
}

bool RecordingLinks::open(const std::string& url) {
  if (!is_openable_link(url)) {
    refused.push_back(url);
    return false;
  }
  opened.push_back(url);
  return true;
}

}  // namespace tov
