// SPDX-License-Identifier: MIT
// What the random sessions look for in the display tree: the clips a finger can tap, the clips
// of one name (the drop areas), and whether anything still plays.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/node.h"

namespace tov::session {

// Every clip of the tree that may receive a touch, its ancestors allowing it.
inline void touchable(const ClipPtr& c, std::vector<ClipPtr>& out) {
  if (!c || !c->visible() || !c->touch_children()) return;
  for (const NodePtr& n : c->children())
    if (n->kind() == NodeKind::Clip) {
      ClipPtr k = std::static_pointer_cast<Clip>(n);
      if (!k->visible()) continue;
      if (k->touch_enabled() && (k->listens(TouchKind::Tap) || k->listens(TouchKind::Press)))
        out.push_back(k);
      touchable(k, out);
    }
}

// Every visible clip called `name`.
inline void named(const ClipPtr& c, const std::string& name, std::vector<ClipPtr>& out) {
  if (!c || !c->visible()) return;
  for (const NodePtr& n : c->children())
    if (n->kind() == NodeKind::Clip) {
      ClipPtr k = std::static_pointer_cast<Clip>(n);
      if (!k->visible()) continue;
      if (k->name() == name) out.push_back(k);
      named(k, name, out);
    }
}

// Whether any clip of the tree plays a timeline of more than one frame.
inline bool any_playing(const ClipPtr& c) {
  if (!c) return false;
  if (c->playing() && c->total_frames() > 1) return true;
  for (const NodePtr& n : c->children())
    if (n->kind() == NodeKind::Clip && any_playing(std::static_pointer_cast<Clip>(n))) return true;
  return false;
}

}  // namespace tov::session
