// SPDX-License-Identifier: MIT
// What a screen reader is told (see Announcer.h).
#include "shell/Announcer.h"

#include <algorithm>

#include "engine/LevelBase.h"
#include "shell/MainClass.h"

namespace tov {

namespace {

// The texts shown in `c` and below it, in tree order, joined into sentences.
void texts_of(const Node& n, std::string* out) {
  if (!n.visible()) return;
  if (n.kind() == NodeKind::Text) {
    std::string t = static_cast<const TextNode&>(n).text();
    std::replace(t.begin(), t.end(), '\n', ' ');  // a line break is heard as a space
    if (t.empty()) return;
    if (!out->empty()) *out += out->back() == '.' || out->back() == '?' || out->back() == '!' ? " " : ". ";
    *out += t;
    return;
  }
  if (n.kind() != NodeKind::Clip) return;
  for (const NodePtr& k : static_cast<const Clip&>(n).children()) texts_of(*k, out);
}

std::string texts(const NodePtr& n) {
  std::string s;
  if (n) texts_of(*n, &s);
  return s;
}

// The texts standing on `c` itself, not in its clips.
std::string own_texts(const ClipPtr& c) {
  std::string s;
  if (c)
    for (const NodePtr& n : c->children())
      if (n->kind() == NodeKind::Text) texts_of(*n, &s);
  return s;
}

// Whether a dialog clip shows: visible up to the stage and on it (a hidden dialog waits off
// the stage or is switched off).
bool shown(const NodePtr& n) {
  if (!n || !n->on_stage_visible()) return false;
  const Rect b = n->stage_bounds();
  return !b.empty() && b.y < Runtime::kStageHeight && b.bottom() > 0 && b.x < Runtime::kStageWidth &&
         b.right() > 0;
}

}  // namespace

Announcer::Announcer(MainClass& shell) : shell_(shell) {
  // It only follows what the ticks change, so it never keeps a sleeping host awake.
  callback_ = shell_.rt.on_frame([this] { frame(); }, /*busy*/ false);
}

Announcer::~Announcer() { shell_.rt.off_frame(callback_); }

void Announcer::say(const std::string& text) {
  if (text.empty() || text == last_said_) return;
  last_said_ = text;
  if (on_say) on_say(text);
}

void Announcer::solved() {
  last_said_.clear();
  say(closeup_.rfind("Close-up: ", 0) == 0 ? "Solved: " + closeup_.substr(10) : "Solved");
}

void Announcer::frame() {
  const ClipPtr& root = shell_.root;
  if (!root) return;
  // An advert over everything: only it is told, once as it comes and once more when it can be
  // closed (not its countdown's every second).
  std::string cover, cover_text;
  if (ClipPtr overlay = shell_.rt.overlay())
    for (const char* name : {"interstitial", "rewarded"})
      if (ClipPtr ad = overlay->clip(name); shown(ad)) {
        const bool closable = shown(ad->clip("close"));
        cover = std::string(name) + (closable ? " closable" : "");
        cover_text = cover_.rfind(name, 0) == 0 && closable ? "The advertisement can be closed now"
                                                           : "Advertisement. " + texts(ad);
      }
  if (cover != cover_) {
    cover_ = cover;
    say(cover_text);
    // Once it goes, what it covered is told again.
    dialog_.clear();
    screen_.clear();
    view_.clear();
    closeup_.clear();
    last_said_.clear();
  }
  if (!cover.empty()) return;

  const std::string label = root->current_label();
  const Room* room = label == "a5" ? find_room(shell_.rooms(), shell_.LEVEL_NUM) : nullptr;
  LevelBase* level = room ? shell_.live_level() : nullptr;
  ClipPtr level_clip;
  if (level)
    if (ClipPtr* field = shell_.level_clip_field(shell_.LEVEL_NUM)) level_clip = *field;

  // The screen, and on a room's screen its page.
  std::string screen;
  if (label == "a1") screen = "Loading";
  else if (label == "a2") screen = "Tovermill Exit. Play";
  else if (label == "a3") screen = own_texts(root).empty() ? "How to play" : own_texts(root);
  else if (label == "a4") screen = "Choose a room";
  else if (room && level_clip) {
    const std::string page = level_clip->current_label();
    if (page == "PLAYPAGE" || page == "FinalPage") {
      const std::string s = own_texts(level_clip);
      screen = page == "PLAYPAGE" ? "Room start page. " + s : "Level complete. " + s;
    } else {
      screen = "Room " + std::to_string(room->number) + ", " + room->title;
    }
  } else if (room) {
    screen = "Room " + std::to_string(room->number) + ", " + room->title;
  }
  if (screen != screen_) {
    screen_ = screen;
    say(screen);
  }

  // The wall, the close-up or the window, and what came into the bar.
  std::string view, closeup;
  if (level && level_clip && rows::label_number(level_clip->current_label()) >= 1 &&
      level_clip->current_label() != "FinalPage") {
    const int v = rows::label_number(level_clip->current_label());
    const int walls = static_cast<int>(level->data.views.size());
    view = "Wall " + std::to_string(v) + " of " + std::to_string(walls);
    const RoomArt art = room->art ? room->art() : RoomArt{};
    if (level->GME_CLIP && level->GME_CLIP->current_frame() == 2 && level->GME_TOPCOUNT >= 1) {
      std::string title = art.hotspot_name ? art.hotspot_name(level->GME_TOPCOUNT) : "";
      closeup = "Close-up: " + (title.empty() ? "something" : title);
    }
    if (level->GME_IN_WIN_PRESSED && level->GME_IN_WIN_NUM >= 1) {
      const auto& items = room->art_plan.window_items;
      const int w = level->GME_IN_WIN_NUM;
      std::string name = w <= static_cast<int>(items.size()) && art.item_name ? art.item_name(items[w - 1]) : "";
      closeup = "Inspecting " + (name.empty() ? "an item" : name) + ". Close to go back";
    }
    // An item new in the bar was picked up (the bar a saved game brings back is not told).
    const std::vector<int>& bar = level->GME_ARRAY;
    if (bar_known_)
      for (int item : bar)
        if (std::find(bar_.begin(), bar_.end(), item) == bar_.end()) {
          const std::string name = art.item_name ? art.item_name(item) : "";
          say("Picked up " + (name.empty() ? "an item" : name));
        }
    bar_ = bar;
    bar_known_ = true;
  } else {
    bar_.clear();
    bar_known_ = false;
  }
  if (view != view_) {
    view_ = view;
    if (closeup.empty()) say(view);
  }
  if (closeup != closeup_) {
    closeup_ = closeup;
    say(closeup.empty() ? view : closeup);
  }

  // A dialog or pop-up, in its own words.
  std::string dialog;
  NodePtr exit = root->clip("ext_level");
  if (exit && exit->y() == 0 && exit->on_stage_visible()) dialog = texts(exit);
  else if (NodePtr prompt = root->clip("level_ad"); shown(prompt)) dialog = texts(prompt);
  else if (level_clip)
    for (const char* name : {"HomeMc", "popUp", "watch_vid"})
      if (NodePtr pop = level_clip->clip(name); shown(pop)) dialog = texts(pop);
  if (dialog != dialog_) {
    dialog_ = dialog;
    say(dialog);
    // Closed: what it covered is told again on the next frame.
    if (dialog.empty()) screen_.clear(), view_.clear(), closeup_.clear();
  }
}

}  // namespace tov
