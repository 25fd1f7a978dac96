// SPDX-License-Identifier: MIT
#include "hosts/web/web_services.h"

#include <emscripten.h>

#include <algorithm>
#include <climits>
#include <utility>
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
// Copies the stored text of `from` to `to` as it stands (NUL characters and lone surrogates
// included, which a trip through UTF-8 would change): 1 when the copy is stored and reads back
// the same, 0 when there is nothing to copy or the browser refused it (quota).
EM_JS(int, js_store_copy, (const char* from, const char* to), {
  try {
    var v = window.localStorage.getItem(UTF8ToString(from));
    if (v === null) return 0;
    var t = UTF8ToString(to);
    window.localStorage.setItem(t, v);
    return window.localStorage.getItem(t) === v ? 1 : 0;
  } catch (e) {
    return 0;
  }
});
// One line shown over the game for a while (the page's notice), for what the player must know.
EM_JS(void, js_notice, (const char* text), {
  try {
    if (Module.tovApp && Module.tovApp.notice) Module.tovApp.notice(UTF8ToString(text));
  } catch (e) {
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

// 4,194,304, compared with the text's length in bytes.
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
      set_aside(why);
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
    if (in_place_) return false;  // the unreadable record that could not be set aside stays
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    for (auto& [k, v] : values_)
      if (written_.empty() || written_.count(k)) o[k] = nlohmann::ordered_json::parse(v.dump());
    if (js_store_set(key_.c_str(), o.dump().c_str())) return true;
    report("store " + name_ + ": the browser refused to save (storage full or blocked)");
    // Said on screen too, once a run: the player would otherwise lose the room unawares.
    static bool shown = false;
    if (!std::exchange(shown, true))
      js_notice("Your progress could not be saved: the browser's storage is full or blocked.");
    return false;
  }
  void clear() override {
    values_.clear();
    written_.clear();
    if (!in_place_) js_store_remove(key_.c_str());
  }
  void move_aside(const std::string& why) override {
    if (!in_place_) set_aside(why);
    values_.clear();
  }

 private:
  const Json* find(const std::string& key) const {
    for (auto& [k, v] : values_)
      if (k == key) return &v;
    return nullptr;
  }
  // Copies the stored record under a key of its own and only then removes it. When the copy
  // cannot be stored (over the quota), the record stays where it is, untouched, and the store
  // goes on empty in memory, never writing over it: the browser keeps the copy or the
  // original, never neither.
  void set_aside(const std::string& why) {
    const std::string prefix = key_ + ".damaged-";
    const std::vector<Copy> copies = damaged_copies(prefix);
    // Named after the time, but always after every copy already there, so that their order is
    // the order they came in (a copy stamped in the future included).
    long long stamp = static_cast<long long>(std::time(nullptr));
    for (const Copy& c : copies)
      if (c.when >= stamp && c.when < LLONG_MAX) stamp = c.when + 1;
    std::string base = prefix + std::to_string(stamp), aside = base;
    for (int n = 2; n < 100; ++n) {  // never over a copy another tab made meanwhile
      char* had = js_store_get(aside.c_str());
      if (!had) break;
      free(had);
      aside = base + "-" + std::to_string(n);
    }
    if (!js_store_copy(key_.c_str(), aside.c_str())) {
      js_store_remove(aside.c_str());  // a part that did get in
      in_place_ = true;
      note_kept_in_place();
      report("store " + name_ + " (localStorage key " + key_ + "): " + why +
             "; it could not be kept aside (the browser's storage is full), so it stays where it "
             "is and the room starts empty, without saving");
      return;
    }
    js_store_remove(key_.c_str());
    note_set_aside();
    report("store " + name_ + " (localStorage key " + key_ + "): " + why + "; kept as " + aside +
           ", starting empty");
    forget_old_damaged(prefix);
  }
  struct Copy {
    long long when;
    int n;
    std::string key;
  };
  // The copies set aside, oldest arrival first.
  static std::vector<Copy> damaged_copies(const std::string& prefix) {
    std::vector<Copy> copies;
    char* raw = js_store_keys(prefix.c_str());
    if (!raw) return copies;
    std::string list(raw);
    free(raw);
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
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
      return a.when != b.when ? a.when < b.when : a.n < b.n;
    });
    return copies;
  }
  // Keeps the kKeepDamaged copies that came in last.
  static void forget_old_damaged(const std::string& prefix) {
    const std::vector<Copy> copies = damaged_copies(prefix);
    for (size_t i = 0; i + kKeepDamaged < copies.size(); ++i)
      js_store_remove(copies[i].key.c_str());
  }
  std::string name_, key_;
  std::vector<std::pair<std::string, Json>> values_;
  std::set<std::string> written_;
  bool in_place_ = false;  // the record could not be set aside: never written over
};

}  // namespace

// Checks size, then nesting, then syntax, then that the top level is an object. out is emptied
// first and filled only once all of these pass; why is set only on failure.
bool parse_web_record(const std::string& text, std::vector<std::pair<std::string, Json>>* out,
                      std::string* why) {
  out->clear();
  if (text.size() > kMaxRecord) {
    *why = "record too large";
    return false;
  }
  // Bound the nesting before parsing so hostile input cannot exhaust the stack.
  int depth = 0;
  // Brackets inside strings don't count: {"a":"[["} reaches depth 1. esc skips the character after
  // a backslash, so an escaped quote doesn't end the string.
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
      // 64 open levels pass; the 65th is refused.
      if (++depth > kMaxDepth) {
        *why = "record nested too deeply";
        return false;
      }
    } else if (c == ']' || c == '}')
      --depth;
  }
  // The false turns exceptions off, so bad text comes back as a discarded value.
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

// Opening the same name again returns the same object, so all its users share one set of
// uncommitted values.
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

// Anything but a stored "1" means not muted, including a missing key or unreadable storage.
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

// Repeated reports of the same state don't reach the listener. online_ is updated first, so a
// listener that calls interfaces() sees the new state.
void WebNetwork::changed(bool online) {
  if (online == online_) return;
  online_ = online;
  if (listener_) listener_();
}

// True means the link was passed to the browser, not that a window opened: a blocked popup isn't
// reported back.
bool WebLinks::open(const std::string& url) {
  if (!is_openable_link(url)) {
    report("link refused (only http, https and file links open): " + url.substr(0, 200));
    return false;
  }
  js_open_link(url.c_str());
  return true;
}

// The flag is set before the page is told, so anything the page's script calls back during js_quit
// already finds it set.
void WebApp::quit() {
  quit_ = true;
  js_quit();
}

void WebApp::keep_awake(bool on) { js_keep_awake(on ? 1 : 0); }

}  // namespace tov
