// SPDX-License-Identifier: MIT
// What the rooms' art tests share: reaching a wall, a hotspot and its close-up on a level clip
// of the real art; a clip's labels and how long each lasts; and what a tappable thing on a
// wall or in a close-up must keep clear of.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <set>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/runtime.h"

namespace tov::roomart {

// Wall `view` of a level clip (its frame view + 1) and the container of its hotspots.
inline ClipPtr wall(const ClipPtr& level, int view) {
  level->goto_and_stop(view + 1);
  return level->clip("Clip" + std::to_string(view));
}
inline ClipPtr hotspot(const ClipPtr& level, int view, int n) {
  ClipPtr w = wall(level, view);
  return w ? w->clip("m" + std::to_string(n)) : nullptr;
}
// Hotspot n's close-up, the hotspot opened ("a2").
inline ClipPtr closeup(const ClipPtr& m, int n) {
  if (!m) return nullptr;
  m->goto_and_stop("a2");
  return m->clip("m" + std::to_string(n) + "_1");
}

// Labels of a clip in frame order.
inline std::vector<std::string> labels_of(const Clip& c) {
  std::vector<std::string> out;
  for (const auto& [f, name] : c.symbol()->labels()) out.push_back(name);
  return out;
}

// Frames from each label to the next one (or the end): what an animation label may last.
inline std::map<std::string, int> label_lengths(const Clip& c) {
  std::map<std::string, int> out;
  const auto& l = c.symbol()->labels();
  for (auto it = l.begin(); it != l.end(); ++it) {
    auto next = std::next(it);
    out[it->second] = (next == l.end() ? c.total_frames() + 1 : next->first) - it->first;
  }
  return out;
}

// What a tappable thing must keep clear of: 16 units round the corner buttons, the score and the
// side arrows (on walls), and the down arrow's own place.
inline std::vector<std::pair<std::string, Rect>> keep_clear(const Clip& level, bool walls) {
  std::vector<std::pair<std::string, Rect>> out;
  std::vector<const char*> buttons = {"HOME_BTN", "HINT_BTN"};
  if (walls) buttons.insert(buttons.end(), {"RightBtn", "LeftBtn"});
  for (const char* b : buttons)
    if (ClipPtr c = level.clip(b)) out.push_back({b, c->stage_bounds().grown(16)});
  out.push_back({"score", Rect{470, 8, 222, 50}.grown(16)});
  if (ClipPtr d = level.clip("DownBtn")) out.push_back({"DownBtn", d->stage_bounds()});
  return out;
}

// Every item's name told apart from the others, and its picture (`symbol` of item k) drawn
// within `reach` of its origin each way, each unlike the others by `look`.
inline void expect_item_pictures(Runtime& rt, const std::vector<std::string>& names, int items,
                                 const std::function<std::string(int)>& symbol, double reach,
                                 const std::function<std::string(const Clip&)>& look) {
  ASSERT_EQ(static_cast<int>(names.size()), items);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  std::set<std::string> pictures;
  for (int k = 1; k <= items; ++k) {
    ClipPtr pic = rt.make_clip(symbol(k));
    Rect b = pic->local_bounds();
    EXPECT_FALSE(b.empty()) << k;
    EXPECT_GE(b.x, -reach) << k;
    EXPECT_LE(b.right(), reach) << k;
    EXPECT_GE(b.y, -reach) << k;
    EXPECT_LE(b.bottom(), reach) << k;
    pictures.insert(look(*pic));
  }
  EXPECT_EQ(static_cast<int>(pictures.size()), items);
}

}  // namespace tov::roomart
