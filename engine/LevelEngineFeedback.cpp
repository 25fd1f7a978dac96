// SPDX-License-Identifier: MIT
// What the player is shown besides the rules themselves: the name of an item as it is picked up
// and while its slot is pressed, and the bar's page with dimmed arrows where there is nowhere to
// scroll to. None of it changes what a tap does.
#include <algorithm>
#include <cmath>

#include "engine/LevelEngine.h"

namespace tov {

namespace {
constexpr double kPage = 399;
constexpr double kPickupNameMs = 1800;  // a picked-up item's name stays this long
constexpr double kPressNameMs = 900;    // and a pressed slot's this long after the release
constexpr double kDimmed = 0.35;        // alpha of a scroll arrow with no page to go to
}  // namespace

void LevelEngine::show_item_name(int item, bool pressed) {
  // The art puts the tag where nothing can be tapped (over the score): shown, it never takes a
  // touch meant for a hotspot or a slot.
  ClipPtr tag = GAME_LEVEL ? GAME_LEVEL->clip("itemName") : nullptr;
  if (!tag || item < 1 || item > tag->total_frames()) return;
  tag->goto_and_stop(item);
  tag->set_visible(true);
  name_pressed_ = pressed;
  name_until_ = rt.now_ms() + (pressed ? kPressNameMs : kPickupNameMs);
  if (name_cb_) return;
  // Watched frame by frame rather than by a delay: it holds on while the finger stays down,
  // wherever it is lifted, and leaves the game's own delays alone.
  name_cb_ = rt.on_frame(guarded([this] {
    if (name_pressed_ && rt.finger_down()) name_until_ = rt.now_ms() + kPressNameMs;
    if (rt.now_ms() < name_until_) return;
    if (ClipPtr t = GAME_LEVEL ? GAME_LEVEL->clip("itemName") : nullptr) t->set_visible(false);
    rt.off_frame(name_cb_);
    name_cb_ = 0;
  }));
}

void LevelEngine::bar_feedback() {
  ClipPtr cont = pan_clip();
  Clip* bar = cont ? cont->parent() : nullptr;
  if (!bar || !GAME_LEVEL) return;
  const double y = scroll_active_ ? scroll_target_ : cont->y();
  const int page = std::max(1, static_cast<int>(std::lround(-y / kPage)) + 1);
  // The last page that holds an item, from where the art puts the last place in use.
  int filled = 1;
  NodePtr first = cont->find("nn0");
  NodePtr last =
      GME_ARRAY.empty() ? nullptr : cont->find("nn" + std::to_string(GME_ARRAY.size() - 1));
  if (first && last)
    filled += static_cast<int>(std::floor((last->y() - first->y()) / kPage + 1e-6));
  const int pages = std::max(filled, page);
  if (ClipPtr up = bar->clip("Up_Arr")) up->set_alpha(page < filled ? 1.0 : kDimmed);
  if (ClipPtr down = bar->clip("Down_Arr")) down->set_alpha(page > 1 ? 1.0 : kDimmed);
  NodePtr text = GAME_LEVEL->find("pageTxt");
  if (text && text->kind() == NodeKind::Text)
    static_cast<TextNode&>(*text).set_text(std::to_string(page) + "/" + std::to_string(pages));
}

}  // namespace tov
