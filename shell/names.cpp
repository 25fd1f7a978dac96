// SPDX-License-Identifier: MIT
// The player's names of things (see names.h).
#include "shell/names.h"

#include <cctype>
#include <map>

namespace tov {

namespace {

// The number after `prefix` when `name` is prefix + digits (+ "_" + digits when `tail`), else -1.
int numbered(const std::string& name, const std::string& prefix, bool tail = false) {
  // Searching back from position 0 tests just the start of the name. A bare prefix such as "obj"
  // carries no number and gives -1.
  if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) return -1;
  size_t i = prefix.size(), j = i;
  while (j < name.size() && std::isdigit(static_cast<unsigned char>(name[j]))) ++j;
  if (j == i) return -1;
  // With `tail`, "m3_12" passes and "m3_" or "m3x" gives -1; without it "m3_12" gives -1 too.
  if (j < name.size()) {
    if (!tail || name[j] != '_' || j + 1 == name.size()) return -1;
    for (size_t k = j + 1; k < name.size(); ++k)
      if (!std::isdigit(static_cast<unsigned char>(name[k]))) return -1;
  }
  // The digits after "_" were checked but are dropped here, so "m3_12" gives 3. "m0" gives 0
  // rather than -1, so callers that need a count from 1 test for >= 1.
  return std::stoi(name.substr(i, j - i));
}

// An instance name made readable: "PlayAgainBtn" -> "Play again", "sound_mc" -> "Sound".
std::string readable(const std::string& name) {
  std::string words, word;
  auto flush = [&] {
    std::string low;
    for (char ch : word) low += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Filler words are dropped, so "PlayAgainBtn" keeps "play" and "again" and loses "btn".
    if (!low.empty() && low != "btn" && low != "mc" && low != "button" && low != "clip") {
      if (!words.empty()) words += ' ';
      words += low;
    }
    word.clear();
  };
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char ch = static_cast<unsigned char>(name[i]);
    const bool upper_after_lower =
        std::isupper(ch) && i > 0 && std::islower(static_cast<unsigned char>(name[i - 1]));
    // The flush comes before the character is added, so a capital that ends one word becomes the
    // first letter of the next. A run of capitals such as "HOME" stays one word.
    if (ch == '_' || ch == ' ' || std::isdigit(ch) || upper_after_lower) flush();
    if (ch != '_' && ch != ' ' && !std::isdigit(ch)) word += static_cast<char>(ch);
  }
  flush();
  if (words.empty()) return "Button";
  words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
  return words;
}

// The words shown on `n` and below it, one space apart.
void shown_words(const Node& n, std::string* out) {
  // A hidden clip stops the walk here, so words below it are left out even where the children
  // themselves are visible.
  if (!n.visible()) return;
  if (n.kind() == NodeKind::Text) {
    const std::string& t = static_cast<const TextNode&>(n).text();
    if (t.empty()) return;
    if (!out->empty()) *out += ' ';
    *out += t;
  } else if (n.kind() == NodeKind::Clip) {
    for (const NodePtr& k : static_cast<const Clip&>(n).children()) shown_words(*k, out);
  }
}

}  // namespace

// The first rule that fits wins: fixed name, item, hotspot, part of a close-up or window, words
// shown, then the instance name made readable.
std::string player_name(const Room* room, const Clip& c) {
  static const std::map<std::string, std::string> kFixed = {
      {"RightBtn", "Next wall"},   {"LeftBtn", "Previous wall"}, {"DownBtn", "Back"},
      {"Up_Arr", "Scroll up"},     {"Down_Arr", "Scroll down"},  {"HOME_BTN", "Home menu"},
      {"HINT_BTN", "Hint"},        {"CloseBtn", "Close"},
  };
  const std::string& name = c.name();
  if (auto it = kFixed.find(name); it != kFixed.end()) return it->second;
  // With no room the empty RoomArt leaves both name lookups on their fallbacks, such as "Item 3".
  const RoomArt art = room && room->art ? room->art() : RoomArt{};
  auto item = [&](int k) {
    std::string s = art.item_name ? art.item_name(k) : "";
    return s.empty() ? "Item " + std::to_string(k) : s;
  };
  auto hotspot = [&](int n) {
    std::string s = art.hotspot_name ? art.hotspot_name(n) : "";
    return s.empty() ? std::string("Something to look at") : s;
  };
  if (int k = numbered(name, "md"); k >= 1) return item(k);
  if (int k = numbered(name, "obj", true); k >= 1) return item(k);
  // A part of a close-up or window (a control, a tile, the thing to open): named after the thing
  // it belongs to.
  int part = numbered(name, "c");
  // The "_" test is needed because numbered() with `tail` also accepts a plain "m3"; an ancestor
  // must look like "m3_1" to count.
  const bool in_closeup = [&] {
    for (const Clip* up = c.parent(); up; up = up->parent())
      if (up->name().find('_') != std::string::npos && numbered(up->name(), "m", true) >= 1) return true;
    return false;
  }();
  // Below an "m3_1", a clip "m2" is part 2 of something; elsewhere it is hotspot 2 itself.
  if (in_closeup && numbered(name, "m") >= 1) part = numbered(name, "m");
  else if (int n = numbered(name, "m", true); n >= 1) return hotspot(n);
  if (part >= 0 || name == "clickmc") {
    for (const Clip* up = c.parent(); up; up = up->parent()) {
      // Without `tail` an "m3_1" does not match, so the climb goes on to a plain "m3". There "c2"
      // becomes the hotspot's name plus " 2", while "clickmc" gets the name alone.
      if (int n = numbered(up->name(), "m"); n >= 1)
        return part >= 0 ? hotspot(n) + " " + std::to_string(part) : hotspot(n);
      // Windows count from 1 and the list from 0, so "in_2" reads items[1]; a number past the end
      // gives "Window".
      if (int w = numbered(up->name(), "in_"); w >= 1) {
        const auto& items = room ? room->art_plan.window_items : std::vector<int>{};
        return w <= static_cast<int>(items.size()) ? item(items[w - 1]) : "Window";
      }
    }
  }
  // A button with words on it goes by them.
  std::string words;
  shown_words(c, &words);
  return words.empty() ? readable(name) : words;
}

}  // namespace tov
