// SPDX-License-Identifier: MIT
// The settings file: defaults for every value, each value in the file checked on its own, and
// one line listing what was wrong.
#include "hosts/common/settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "runtime/services/links.h"

namespace tov {

namespace {

constexpr size_t kMaxUnitIdChars = 200;

// file:// link to a file in `dir`, with everything but plain path characters percent-encoded.
std::string file_link(const std::string& dir, const std::string& file) {
  std::string path = dir + "/" + file, out = "file://";
  if (path[0] != '/') out += '/';
  static const char* hex = "0123456789ABCDEF";
  for (unsigned char c : path) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string shown(const Json& v) {
  std::string s = v.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (s.size() > 60) s = s.substr(0, 57) + "...";
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return s;
}

struct Reader {
  std::vector<std::string> faults;

  void link(const Json& v, const std::string& what, std::string* into) {
    if (!v.is_string()) {
      faults.push_back(what + " is not a text, default used");
    } else if (!is_openable_link(v.get<std::string>())) {
      faults.push_back(what + " " + shown(v) + " is not an http, https or file link, default used");
    } else {
      *into = v.get<std::string>();
    }
  }

  void unit_id(const Json& v, const std::string& what, std::string* into) {
    bool ok = v.is_string() && !v.get<std::string>().empty() &&
              v.get<std::string>().size() <= kMaxUnitIdChars;
    if (ok)
      for (unsigned char c : v.get<std::string>())
        if (c < 0x20 || c == 0x7f) ok = false;
    if (ok)
      *into = v.get<std::string>();
    else
      faults.push_back(what + " " + shown(v) + " is not a usable unit id, default used");
  }
};

}  // namespace

Settings default_settings(const std::string& pages_dir) {
  Settings s;
  s.privacy_link = file_link(pages_dir, "privacy.html");
  for (size_t i = 0; i < s.walkthrough_links.size(); ++i)
    s.walkthrough_links[i] = file_link(pages_dir, "walkthrough-" + std::to_string(i + 1) + ".html");
  return s;
}

Settings load_settings(const std::string& path, const std::string& pages_dir, Report report) {
  Settings s = default_settings(pages_dir);
  auto say = [&](const std::string& what) {
    if (report) report("settings file " + path + ": " + what);
  };
  std::error_code ec;
  auto st = std::filesystem::status(path, ec);
  if (st.type() == std::filesystem::file_type::not_found) return s;
  if (ec || !std::filesystem::is_regular_file(st)) {
    say(ec ? "cannot be read (" + ec.message() + "); defaults used"
           : std::string("is not a regular file; defaults used"));
    return s;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    say("cannot be opened; defaults used");
    return s;
  }
  // Read at most one byte past the limit: enough to tell a file that is too large.
  std::string bytes(kMaxStoreFileBytes + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) {
    say("cannot be read; defaults used");
    return s;
  }
  bytes.resize(static_cast<size_t>(in.gcount()));
  if (bytes.size() > kMaxStoreFileBytes) {
    // Only the first bytes were read: the size on disk is the one to tell.
    const auto size = std::filesystem::file_size(path, ec);
    say("too large (" + (ec ? "over " + std::to_string(kMaxStoreFileBytes) : std::to_string(size)) +
        " bytes; the limit is " + std::to_string(kMaxStoreFileBytes) + "); defaults used");
    return s;
  }

  std::vector<std::pair<std::string, Json>> values;
  std::string why;
  if (!parse_store_file(bytes, &values, &why)) {
    say(why + "; defaults used");
    return s;
  }
  Reader r;
  for (const auto& [key, v] : values) {
    if (key == "privacy_link") {
      r.link(v, "privacy_link", &s.privacy_link);
    } else if (key == "walkthrough_links") {
      if (!v.is_array()) {
        r.faults.push_back("walkthrough_links is not a list of 3 links, defaults used");
        continue;
      }
      if (v.size() != s.walkthrough_links.size())
        r.faults.push_back(
            "walkthrough_links has " + std::to_string(v.size()) +
            " entries instead of 3 (missing ones use defaults, extra ones are ignored)");
      for (size_t i = 0; i < v.size() && i < s.walkthrough_links.size(); ++i)
        r.link(v[i], "walkthrough_links[" + std::to_string(i) + "]", &s.walkthrough_links[i]);
    } else if (key == "banner_unit_id") {
      r.unit_id(v, key, &s.banner_unit_id);
    } else if (key == "interstitial_unit_id") {
      r.unit_id(v, key, &s.interstitial_unit_id);
    } else if (key == "rewarded_unit_id") {
      r.unit_id(v, key, &s.rewarded_unit_id);
    } else if (key == "ads") {
      if (v == "house")
        s.ads = AdMode::House;
      else if (v == "none")
        s.ads = AdMode::None;
      else
        r.faults.push_back("ads " + shown(v) + " is neither \"house\" nor \"none\", default used");
    } else if (key == "scale") {
      if (v == "stretch")
        s.scale = StageScale::Stretch;
      else if (v == "fit")
        s.scale = StageScale::Fit;
      else
        r.faults.push_back("scale " + shown(v) +
                           " is neither \"stretch\" nor \"fit\", default used");
    } else if (key == "mute") {
      if (v.is_boolean())
        s.mute = v.get<bool>();
      else
        r.faults.push_back("mute " + shown(v) + " is neither true nor false, default used");
    } else {
      r.faults.push_back("unknown key " + shown(Json(key)) + " ignored");
    }
  }
  if (!r.faults.empty()) {
    std::string line;
    for (const auto& f : r.faults) line += (line.empty() ? "" : "; ") + f;
    say(line);
  }
  return s;
}

bool save_mute_setting(const std::string& path, bool mute, Report report) {
  auto say = [&](const std::string& what) {
    if (report) report("settings file " + path + ": " + what);
    return false;
  };
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::pair<std::string, Json>> values;
  if (fs::exists(path, ec)) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(kMaxStoreFileBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!in && !in.eof()) return say("cannot be read; the sound setting is not saved");
    bytes.resize(static_cast<size_t>(in.gcount()));
    std::string why;
    // The player's own file, even a damaged one, is never overwritten.
    if (!parse_store_file(bytes, &values, &why))
      return say(why + "; the sound setting is not saved");
  }
  bool found = false;
  for (auto& [k, v] : values)
    if (k == "mute") v = mute, found = true;
  if (!found) values.emplace_back("mute", mute);

  fs::path target(path);
  fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  fs::create_directories(dir, ec);
  // Written beside it and renamed over it: a crash leaves the old file or the new one.
  std::string tmp = path + ".tmp";
  std::string text = format_store_file(values);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return say("cannot be written (" + std::string(std::strerror(errno)) + ")");
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
    std::string err = std::strerror(errno);
    ::unlink(tmp.c_str());
    return say("cannot be written (" + err + ")");
  }
  return true;
}

}  // namespace tov
