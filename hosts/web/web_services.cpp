// SPDX-License-Identifier: MIT
#include "hosts/web/web_services.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>

namespace {
// localStorage may be missing or full (private browsing): every call tolerates that.
// clang-format off
EM_JS(char*, js_store_get, (const char* key), {
  try {
    var v = window.localStorage.getItem(UTF8ToString(key));
    if (v === null) return 0;
    return allocateUTF8(v);
  } catch (e) {
    return 0;
  }
});
EM_JS(int, js_store_set, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});
EM_JS(void, js_store_remove, (const char* key), {
  try {
    window.localStorage.removeItem(UTF8ToString(key));
  } catch (e) {
  }
});
// The stored keys that start with `prefix`, one a line.
EM_JS(char*, js_store_keys, (const char* prefix), {
  try {
    var p = UTF8ToString(prefix), out = [];
    for (var i = 0; i < window.localStorage.length; i++) {
      var k = window.localStorage.key(i);
      if (k !== null && k.indexOf(p) === 0 && k.indexOf("\n") < 0) out.push(k);
    }
    return allocateUTF8(out.join("\n"));
  } catch (e) {
    return 0;
  }
});
EM_JS(void, js_sound_play, (const char* name), { Module.tovSound.play(UTF8ToString(name)); });
EM_JS(void, js_sound_stop_all, (), { Module.tovSound.stopAll(); });
EM_JS(void, js_sound_add, (const char* name, const float* data, int n, int rate), {
  Module.tovSound.add(UTF8ToString(name), HEAPF32.slice(data >> 2, (data >> 2) + n), rate);
});
EM_JS(void, js_sound_loop, (const char* name), { Module.tovSound.loop(UTF8ToString(name)); });
EM_JS(void, js_sound_stop_loop, (), { Module.tovSound.stopLoop(); });
EM_JS(int, js_sound_has, (const char* name),
      { return Module.tovSound.has(UTF8ToString(name)) ? 1 : 0; });
EM_JS(void, js_open_link, (const char* url), {
  try {
    window.open(UTF8ToString(url), "_blank", "noopener");
  } catch (e) {
  }
});
EM_JS(void, js_quit, (), { Module.tovApp.quit(); });
EM_JS(void, js_keep_awake, (int on), { Module.tovApp.keepAwake(!!on); });
EM_JS(int, js_online, (), { return navigator.onLine === false ? 0 : 1; });
// clang-format on
}  // namespace

namespace tov {
namespace {

constexpr size_t kMaxRecord = 4 << 20;
constexpr int kMaxDepth = 64;
// Damaged records kept aside per store: the newest few, so storage never fills up with them.
constexpr size_t kKeepDamaged = 3;

void report(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

class WebStore : public LocalStore {
 public:
  explicit WebStore(std::string name) : name_(std::move(name)), key_("tovermill-exit:" + name_) {
    char* raw = js_store_get(key_.c_str());
    if (!raw) return;
    std::string text(raw);
    free(raw);
    std::string why;
    if (!parse_web_record(text, &values_, &why)) {
      set_aside(text, why);
      values_.clear();
    }
  }
  const std::string& name() const override { return name_; }
  size_t size() const override { return values_.size(); }
  bool has(const std::string& key) const override { return find(key) != nullptr; }
  Json get(const std::string& key) const override {
    const Json* v = find(key);
    return v ? *v : Json();
  }
  void set(const std::string& key, Json value) override {
    written_.insert(key);
    for (auto& [k, v] : values_)
      if (k == key) {
        v = std::move(value);
        return;
      }
    values_.emplace_back(key, std::move(value));
  }
  std::vector<std::string> keys() const override {
    std::vector<std::string> out;
    for (auto& kv : values_) out.push_back(kv.first);
    return out;
  }
  // Writes the record's own keys: those written since the store was read. Keys that only came
  // with the stored text (a field no version of the game wrote, however large) are not carried
  // over; a commit with nothing written leaves the record as it was read.
  bool commit() override {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    for (auto& [k, v] : values_)
      if (written_.empty() || written_.count(k)) o[k] = nlohmann::ordered_json::parse(v.dump());
    if (js_store_set(key_.c_str(), o.dump().c_str())) return true;
    report("store " + name_ + ": the browser refused to save (storage full or blocked)");
    return false;
  }
  void clear() override {
    values_.clear();
    written_.clear();
    js_store_remove(key_.c_str());
  }
  void move_aside(const std::string& why) override {
    char* raw = js_store_get(key_.c_str());
    std::string text = raw ? raw : "";
    free(raw);
    set_aside(text, why);
    values_.clear();
  }

 private:
  const Json* find(const std::string& key) const {
    for (auto& [k, v] : values_)
      if (k == key) return &v;
    return nullptr;
  }
  void set_aside(const std::string& text, const std::string& why) {
    std::string base = key_ + ".damaged-" + std::to_string(std::time(nullptr)), aside = base;
    for (int n = 2; n < 100; ++n) {  // never over an earlier copy of the same second
      char* had = js_store_get(aside.c_str());
      if (!had) break;
      free(had);
      aside = base + "-" + std::to_string(n);
    }
    js_store_set(aside.c_str(), text.c_str());
    js_store_remove(key_.c_str());
    note_set_aside();
    report("store " + name_ + " (localStorage key " + key_ + "): " + why + "; kept as " + aside +
           ", starting empty");
    forget_old_damaged();
  }
  // Keeps the newest kKeepDamaged copies set aside (by the time in their names).
  void forget_old_damaged() {
    std::string prefix = key_ + ".damaged-";
    char* raw = js_store_keys(prefix.c_str());
    if (!raw) return;
    std::string list(raw);
    free(raw);
    struct Copy {
      long long when;
      int n;
      std::string key;
    };
    std::vector<Copy> copies;
    for (size_t start = 0; start < list.size();) {
      size_t end = list.find('\n', start);
      std::string key =
          list.substr(start, end == std::string::npos ? std::string::npos : end - start);
      start = end == std::string::npos ? list.size() : end + 1;
      const char* p = key.c_str() + prefix.size();
      char* rest = nullptr;
      long long when = std::strtoll(p, &rest, 10);
      int n = rest && *rest == '-' ? std::atoi(rest + 1) : 1;
      copies.push_back({when, n, key});
    }
    if (copies.size() <= kKeepDamaged) return;
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
      return a.when != b.when ? a.when > b.when : a.n > b.n;
    });
    for (size_t i = kKeepDamaged; i < copies.size(); ++i) js_store_remove(copies[i].key.c_str());
  }
  std::string name_, key_;
  std::vector<std::pair<std::string, Json>> values_;
  std::set<std::string> written_;
};

}  // namespace

bool parse_web_record(const std::string& text, std::vector<std::pair<std::string, Json>>* out,
                      std::string* why) {
  out->clear();
  if (text.size() > kMaxRecord) {
    *why = "record too large";
    return false;
  }
  // Bound the nesting before parsing so hostile input cannot exhaust the stack.
  int depth = 0;
  bool in_str = false, esc = false;
  for (char c : text) {
    if (in_str) {
      if (esc)
        esc = false;
      else if (c == '\\')
        esc = true;
      else if (c == '"')
        in_str = false;
    } else if (c == '"')
      in_str = true;
    else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) {
        *why = "record nested too deeply";
        return false;
      }
    } else if (c == ']' || c == '}')
      --depth;
  }
  auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    *why = "not valid JSON";
    return false;
  }
  if (!parsed.is_object()) {
    *why = "not a JSON object";
    return false;
  }
  for (auto it = parsed.begin(); it != parsed.end(); ++it)
    out->emplace_back(it.key(), Json::parse(it.value().dump()));
  return true;
}

std::shared_ptr<LocalStore> WebStoreProvider::open(const std::string& name) {
  auto& s = open_[name];
  if (!s) s = std::make_shared<WebStore>(name);
  return s;
}

void WebSound::register_sound(const std::string& name, const std::vector<float>& samples,
                              int rate) {
  js_sound_add(name.c_str(), samples.data(), static_cast<int>(samples.size()), rate);
}
bool WebSound::has(const std::string& name) const { return js_sound_has(name.c_str()); }
void WebSound::play(const std::string& name) { js_sound_play(name.c_str()); }
void WebSound::stop_all() { js_sound_stop_all(); }
void WebSound::loop(const std::string& name) { js_sound_loop(name.c_str()); }
void WebSound::stop_loop() { js_sound_stop_loop(); }

namespace {
const char* const kMuteKey = "tovermill-exit:mute";
}

bool web_muted() {
  char* raw = js_store_get(kMuteKey);
  if (!raw) return false;
  bool on = std::string(raw) == "1";
  free(raw);
  return on;
}

void web_remember_muted(bool on) { js_store_set(kMuteKey, on ? "1" : "0"); }

std::vector<NetworkInterface> WebNetwork::interfaces() const {
  // The browser tells only whether it is online: one interface stands for that.
  return {{"browser", online_}};
}

void WebNetwork::changed(bool online) {
  if (online == online_) return;
  online_ = online;
  if (listener_) listener_();
}

bool WebLinks::open(const std::string& url) {
  if (!is_openable_link(url)) {
    report("link refused (only http, https and file links open): " + url.substr(0, 200));
    return false;
  }
  js_open_link(url.c_str());
  return true;
}

void WebApp::quit() {
  quit_ = true;
  js_quit();
}

void WebApp::keep_awake(bool on) { js_keep_awake(on ? 1 : 0); }

}  // namespace tov
