// SPDX-License-Identifier: MIT
// The settings file: defaults for every value, each value in the file checked on its own, and
// one line listing what was wrong.
#include "hosts/common/settings_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "rooms/room.h"
#include "runtime/services/links.h"

namespace tov {

namespace {

// Compared with std::string::size(), so it counts bytes: a letter that takes two bytes in UTF-8
// counts twice.
constexpr size_t kMaxUnitIdChars = 200;

// file:// link to a file in `dir`, with everything but plain path characters percent-encoded.
std::string file_link(const std::string& dir, const std::string& file) {
  std::string path = dir + "/" + file, out = "file://";
  if (path[0] != '/') out += '/';
  static const char* hex = "0123456789ABCDEF";
  // The bytes must be unsigned: a negative char shifted right would index outside the hex table.
  for (unsigned char c : path) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      // A space (0x20) becomes "%20", and a two-byte UTF-8 letter becomes two escapes, such as
      // "%C3%A9". A '%' already in the path is encoded too, as "%25", so it is not read as an
      // escape.
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string shown(const Json& v) {
  // An indent of -1 keeps the dump on one line, and the replace handler substitutes invalid UTF-8,
  // where the default handler would throw. Strings keep their quotes in the message.
  std::string s = v.dump(-1, ' ', false, Json::error_handler_t::replace);
  // 57 bytes plus the three dots make exactly 60.
  if (s.size() > 60) s = s.substr(0, 57) + "...";
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return s;
}

// Collects complaints so that load_settings can report them in one line. Each method writes `into`
// only when the value is accepted; a refused value leaves the default that is already there.
struct Reader {
  std::vector<std::string> faults;

  void link(const Json& v, const std::string& what, std::string* into) {
    // The type is tested first because get<std::string>() throws on any other type.
    if (!v.is_string()) {
      faults.push_back(what + " is not a text, default used");
    } else if (!is_openable_link(v.get<std::string>())) {
      faults.push_back(what + " " + shown(v) + " is not an http, https or file link, default used");
    } else {
      *into = v.get<std::string>();
    }
  }

  void unit_id(const Json& v, const std::string& what, std::string* into) {
    // The order matters: the size tests run only once the value is known to be a string. An empty
    // id is refused, one of exactly kMaxUnitIdChars is accepted.
    bool ok = v.is_string() && !v.get<std::string>().empty() &&
              v.get<std::string>().size() <= kMaxUnitIdChars;
    // Control characters and DEL are refused; bytes from 0x80 up pass, so UTF-8 text is allowed.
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

// walkthrough_links follows the order of game_rooms(), so entry i belongs to room i, and its
// length is the count load_settings expects. The pages are not checked for existence.
Settings default_settings(const std::string& pages_dir) {
  Settings s;
  s.privacy_link = file_link(pages_dir, "privacy.html");
  for (const Room& room : game_rooms())
    s.walkthrough_links.push_back(file_link(pages_dir, room.walkthrough_page));
  return s;
}

// Always returns usable settings: it starts from the defaults, and every early return hands those
// back.
Settings load_settings(const std::string& path, const std::string& pages_dir, Report report) {
  Settings s = default_settings(pages_dir);
  auto say = [&](const std::string& what) {
    if (report) report("settings file " + path + ": " + what);
  };
  // A link to the settings is followed; what it leads to is read only when it is a regular
  // file, never waited on.
  std::error_code ec;
  std::string real = path;
  // symlink_status looks at the link itself, not its target. canonical() then fails for a dangling
  // link, so that case is reported, while a plain missing file is not.
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
    real = std::filesystem::canonical(path, ec).string();
    if (ec) {
      say("is a link to nothing usable (" + ec.message() + "); defaults used");
      return s;
    }
  }
  std::string bytes, fault;
  bool missing = false;
  if (!read_regular_file(real, &bytes, &fault, &missing)) {
    // Having no settings file is normal and stays silent; other read failures are reported.
    if (!missing) say(fault + "; defaults used");
    return s;
  }
  std::vector<std::pair<std::string, Json>> values;
  std::string why;
  // A file that does not parse loses all its values, unlike a single bad value below, which costs
  // only itself.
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
        r.faults.push_back("walkthrough_links is not a list of " +
                           std::to_string(s.walkthrough_links.size()) + " links, defaults used");
        // Keeps the whole default list and goes on with the next key.
        continue;
      }
      if (v.size() != s.walkthrough_links.size())
        r.faults.push_back(
            "walkthrough_links has " + std::to_string(v.size()) +
            " entries instead of " + std::to_string(s.walkthrough_links.size()) +
            " (missing ones use defaults, extra ones are ignored)");
      // Bounded by both lengths, so the list keeps its size. With three defaults and two entries,
      // the third link stays at its default; a bad entry likewise affects only its own place.
      for (size_t i = 0; i < v.size() && i < s.walkthrough_links.size(); ++i)
        r.link(v[i], "walkthrough_links[" + std::to_string(i) + "]", &s.walkthrough_links[i]);
    } else if (key == "banner_unit_id") {
      r.unit_id(v, key, &s.banner_unit_id);
    } else if (key == "interstitial_unit_id") {
      r.unit_id(v, key, &s.interstitial_unit_id);
    } else if (key == "rewarded_unit_id") {
      r.unit_id(v, key, &s.rewarded_unit_id);
    } else if (key == "ads") {
      // A value of another type compares unequal to both words, so a number or null ends in the
      // fault branch without a separate type test.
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
      // Wrapping the key in Json makes it appear quoted and escaped, like the values.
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

// Rewrites the file with only "mute" changed. The other entries are carried over as parsed,
// including keys and values load_settings would complain about. Each failure is reported and
// returns false.
bool save_mute_setting(const std::string& path, bool mute, Report report) {
  auto say = [&](const std::string& what) {
    if (report) report("settings file " + path + ": " + what);
    return false;
  };
  namespace fs = std::filesystem;
  std::error_code ec;
  // A link to the settings stays a link: the file it leads to is the one rewritten.
  fs::path target(path);
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    target = fs::canonical(target, ec);
    if (ec)
      return say("is a link to nothing usable (" + ec.message() +
                 "); the sound setting holds for this session only");
  }
  std::vector<std::pair<std::string, Json>> values;
  std::string bytes, fault;
  bool missing = false;
  if (!read_regular_file(target.string(), &bytes, &fault, &missing) && !missing) {
    // A FIFO, a socket or a device is never opened to wait on, and the player's own file,
    // even a damaged one, is never overwritten.
    return say(fault + "; left as it is, the sound setting is not saved and holds for this "
                       "session only");
  }
  // With no file there is nothing to parse: `values` stays empty and the new file holds just
  // "mute".
  if (!missing && !parse_store_file(bytes, &values, &fault))
    return say(fault + "; the sound setting is not saved and holds for this session only");
  bool found = false;
  // An existing entry is changed in place, so the order of the entries is kept; a new one goes to
  // the end.
  for (auto& [k, v] : values)
    if (k == "mute") v = mute, found = true;
  if (!found) values.emplace_back("mute", mute);

  // Taken after the link was resolved, so the temporary file lies beside the real file, not beside
  // the link. A bare "settings.json" has no parent path and uses the current folder.
  fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  fs::create_directories(dir, ec);
  // Written as a save is: a crash leaves the old file or the new one.
  std::string err;
  // For "/a/settings.json" the prefix is "/a/.settings.json.tmp-"; the leading dot keeps a
  // leftover out of plain listings.
  const std::string prefix = (dir / ("." + target.filename().string() + ".tmp-")).string();
  if (!replace_file(dir.string(), prefix, target.string(), format_store_file(values), &err))
    return say("cannot be written (" + err + "); the sound setting holds for this session only");
  return true;
}

}  // namespace tov
