// SPDX-License-Identifier: MIT
#include "runtime/node.h"

#include <algorithm>
#include <atomic>

#include "runtime/runtime.h"
#include "runtime/services/sound.h"

namespace tov {

// ---------------------------------------------------------------------------------------------
// Node

uint64_t Node::next_stamp() {
  // One counter serves all nodes and the first stamp is 1, so 0 is never handed out. Relaxed
  // ordering is enough because only the uniqueness of the number matters.
  static std::atomic<uint64_t> counter{0};
  return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Setters that alter what is drawn end here. Only this node gets a new stamp; its ancestors keep
// theirs and lose just their cached summary.
void Node::changed() {
  stamp_ = next_stamp();
  rt_->mark_changed();
  // A summary stands only while all below it stands: clear it up to the first ancestor whose
  // summary is already gone (above that one, all are).
  look_cache.valid = false;
  for (Node* p = parent_; p && p->look_cache.valid; p = p->parent_) p->look_cache.valid = false;
}

// The exact comparison makes writing the same value free: no new stamp and no cleared summaries,
// so code may set a property on every frame.
#define TOV_SETTER(fn, field) \
  void Node::fn(double v) {   \
    if (field == v) return;   \
    field = v;                \
    changed();                \
  }
TOV_SETTER(set_x, x_)
TOV_SETTER(set_y, y_)
TOV_SETTER(set_scale_x, sx_)
TOV_SETTER(set_scale_y, sy_)
TOV_SETTER(set_rotation, rot_)
TOV_SETTER(set_alpha, alpha_)
#undef TOV_SETTER

void Node::set_visible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  changed();
}

// Writes all six values under a single stamp, but without comparing, so even an identical
// transform counts as a change.
void Node::set_transform(const Transform& t) {
  x_ = t.x, y_ = t.y, sx_ = t.scale_x, sy_ = t.scale_y, rot_ = t.rotation, alpha_ = t.alpha;
  changed();
}

void Node::add_glow(const Glow& g) {
  filters_.push_back(g);
  changed();
}
void Node::set_filters(std::vector<Glow> f) {
  filters_ = std::move(f);
  changed();
}
void Node::clear_filters() {
  if (filters_.empty()) return;
  filters_.clear();
  changed();
}

// Each parent goes on the left because a product applies its right factor first. With a local
// shift of 10 inside a parent that scales by 2 and shifts by 100, the origin lands at 2 * 10 + 100
// = 120.
Matrix Node::stage_matrix() const {
  Matrix m = local_matrix();
  for (const Node* p = parent_; p; p = p->parent_) m = p->local_matrix() * m;
  return m;
}

// The upright box round the four transformed corners, so a rotated node gets a box larger than
// itself.
Rect Node::stage_bounds() const { return stage_matrix().apply(local_bounds()); }

// A detached node climbs only to the top of its own loose tree, which is neither root nor overlay,
// and so gives false.
bool Node::on_stage() const {
  const Node* top = this;
  while (top->parent_) top = top->parent_;
  return top == rt_->root().get() || top == rt_->overlay().get();
}

bool Node::on_stage_visible() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return on_stage();
}

// Compares upright stage boxes, not outlines: touching edges count as a hit, and an empty box hits
// nothing.
bool Node::hit_test_object(const Node& other) const {
  return stage_bounds().intersects(other.stage_bounds());
}

// A node scaled to zero has no inverse; Matrix::inverted() then gives all zeros and every stage
// point maps to (0, 0).
Point Node::global_to_local(Point stage) const { return stage_matrix().inverted().apply(stage); }
Point Node::local_to_global(Point local) const { return stage_matrix().apply(local); }

// Marks a change even for an equal shape, which is why Keyboard::update_ring() compares with
// same_pixels() before calling it.
void ShapeNode::set_shape(Shape s) {
  shape_ = std::move(s);
  changed();
}

void TextNode::set_text(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  changed();
}
void TextNode::set_style(const TextStyle& s) {
  style_ = s;
  changed();
}

// ---------------------------------------------------------------------------------------------
// Clip: timeline

Clip::Clip(Runtime& rt, const Symbol* symbol) : Node(rt, NodeKind::Clip), symbol_(symbol) {
  // The children of frame 1 are placed directly, not through enter_frame(), so construction plays
  // no frame sound and runs no handler.
  build_initial();
  playing_ = symbol_ && symbol_->autoplay() && total_frames() > 1;
}

// Children may be held elsewhere and outlive this clip. Their parent_ is a plain pointer, so it
// must be cleared or it would dangle.
Clip::~Clip() {
  for (auto& c : children_)
    if (c->parent_ == this) c->parent_ = nullptr;
}

int Clip::total_frames() const { return symbol_ ? symbol_->frames() : 1; }

std::string Clip::current_label() const {
  if (!symbol_) return "";
  const auto& l = symbol_->labels();
  // Finds the first label after the playhead and steps back one. With labels on frames 1 and 10,
  // frame 7 gives the label of frame 1; before the first label the result is "".
  auto it = l.upper_bound(frame_);
  if (it == l.begin()) return "";
  return std::prev(it)->second;
}

std::string Clip::frame_label() const {
  if (!symbol_) return "";
  auto it = symbol_->labels().find(frame_);
  return it == symbol_->labels().end() ? "" : it->second;
}

// Frames count from 1, so 0 can mean "no such label", and the label overloads below test for it.
// If a label occurs twice, the lowest frame wins.
int Clip::frame_of(const std::string& label) const {
  if (!symbol_) return 0;
  for (const auto& [f, name] : symbol_->labels())
    if (name == label) return f;
  return 0;
}

std::map<std::string, int> Clip::label_map() const {
  std::map<std::string, int> m;
  if (symbol_)
    for (const auto& [f, name] : symbol_->labels()) m.emplace(name, f);
  return m;
}

void Clip::goto_and_stop(int frame) {
  // Set before the frame is entered, so a handler there that starts playback has the last word.
  // Going to the current frame still stops the clip but does not run its handler again.
  playing_ = false;
  frame = std::clamp(frame, 1, total_frames());
  if (frame != frame_) enter_frame(frame, true, false);
}

void Clip::goto_and_stop(const std::string& label) {
  // An unknown label leaves the clip as it was, still playing if it was playing.
  if (int f = frame_of(label)) goto_and_stop(f);
}

void Clip::goto_and_play(int frame) {
  playing_ = total_frames() > 1;
  frame = std::clamp(frame, 1, total_frames());
  // Unlike goto_and_stop(), this counts as playback, so the sound of the frame landed on is played
  // too.
  if (frame != frame_) enter_frame(frame, true, true);
}

void Clip::goto_and_play(const std::string& label) {
  if (int f = frame_of(label)) goto_and_play(f);
}

// The clamp makes this harmless at the end: on frame 5 of 5 it asks for 6, gets 5 and merely
// stops.
void Clip::next_frame() { goto_and_stop(frame_ + 1); }
void Clip::prev_frame() { goto_and_stop(frame_ - 1); }

void Clip::set_frame_handler(int frame, Handler h) {
  if (frame < 1 || frame > total_frames() || !h) return;
  handlers_[frame] = std::move(h);
  // A handler set for the frame the clip already stands on runs at once, as that frame will not be
  // entered again by itself. The copy lets the handler replace or clear its own entry while
  // running, and the depth limit ends a handler that keeps setting itself.
  if (frame == frame_) {
    auto keep = std::static_pointer_cast<Clip>(shared_from_this());
    auto copy = handlers_[frame];
    if (handler_depth_ < 64) {
      ++handler_depth_;
      copy();
      --handler_depth_;
    }
  }
}

void Clip::set_label_handler(const std::string& label, Handler h) {
  if (int f = frame_of(label)) set_frame_handler(f, std::move(h));
}

void Clip::clear_frame_handler(int frame) { handlers_.erase(frame); }
void Clip::clear_frame_handlers() { handlers_.clear(); }

// The order matters: the playhead and children are updated first, so the handler finds the new
// frame's children in place. The handler may jump again, so on return the clip can stand on
// another frame.
void Clip::enter_frame(int frame, bool run_handler, bool from_playback) {
  int old = frame_;
  frame_ = frame;
  sync_children(old, frame);
  changed();
  if (from_playback && symbol_ && rt_->sound()) {
    auto it = symbol_->sounds().find(frame);
    if (it != symbol_->sounds().end()) rt_->sound()->play(it->second);
  }
  if (!run_handler) return;
  auto it = handlers_.find(frame);
  if (it == handlers_.end()) return;
  // Two handlers that send the clip to and fro would recurse without end. The 65th nested one is
  // skipped, though the playhead has already moved to its frame.
  if (handler_depth_ >= 64) {
    rt_->trace("handler chain too deep on " + name() + ", frame " + std::to_string(frame));
    return;
  }
  // The handler may replace itself or drop this clip: keep both alive while it runs.
  auto keep = std::static_pointer_cast<Clip>(shared_from_this());
  Handler h = it->second;
  ++handler_depth_;
  h();
  --handler_depth_;
}

NodePtr Clip::instantiate(Runtime& rt, const Placement& p, int index) {
  NodePtr n;
  switch (p.kind) {
    case Placement::Kind::Shape:
      n = rt.make_shape(p.shape);
      break;
    case Placement::Kind::Text:
      n = rt.make_text(p.style, p.text);
      break;
    case Placement::Kind::Instance: {
      auto c = rt.make_clip(p.symbol, p.name);
      // Any frame above 0 also halts the instance's autoplay; 0 leaves it to start as its symbol
      // says.
      if (p.frame > 0) c->goto_and_stop(p.frame);
      n = c;
      break;
    }
  }
  n->set_name(p.name);
  n->set_transform(p.transform);
  n->set_visible(p.visible);
  // Ties the child to its placement; sync_children() uses the index to decide when to drop it and
  // where it stacks.
  n->placement_ = index;
  return n;
}

void Clip::build_initial() {
  if (!symbol_) return;
  const auto& ps = symbol_->placements();
  for (size_t i = 0; i < ps.size(); ++i) {
    if (ps[i].first <= 1 && 1 <= ps[i].last) {
      auto n = instantiate(*rt_, ps[i], static_cast<int>(i));
      n->parent_ = this;
      children_.push_back(std::move(n));
    }
  }
}

// Only the two end frames count, not those jumped over. Going from 3 to 8 drops a child spanning
// 1-5, creates one spanning 6-10 and keeps one spanning 1-10 with its state.
void Clip::sync_children(int old_frame, int new_frame) {
  if (!symbol_ || old_frame == new_frame) return;
  const auto& ps = symbol_->placements();
  // Drop timeline children whose span the playhead left.
  for (size_t i = 0; i < children_.size();) {
    // A child with a negative index belongs to no placement and stays whatever the frame.
    int pi = children_[i]->placement_;
    if (pi >= 0 && pi < static_cast<int>(ps.size()) &&
        !(ps[pi].first <= new_frame && new_frame <= ps[pi].last)) {
      children_[i]->parent_ = nullptr;
      children_.erase(children_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  // Fresh instances for spans entered from outside, at their place in the stacking order.
  for (size_t i = 0; i < ps.size(); ++i) {
    const auto& p = ps[i];
    bool in_new = p.first <= new_frame && new_frame <= p.last;
    bool in_old = p.first <= old_frame && old_frame <= p.last;
    // A span that also covered the old frame is not filled again, so a child removed by code stays
    // away until the playhead leaves the span and comes back.
    if (!in_new || in_old) continue;
    auto n = instantiate(*rt_, p, static_cast<int>(i));
    // Goes in before the first child of a higher placement: with placements 0 and 2 present, 1
    // lands between them. If none is higher it goes on top, above children without a placement
    // too.
    size_t at = children_.size();
    for (size_t k = 0; k < children_.size(); ++k) {
      if (children_[k]->placement_ > static_cast<int>(i)) {
        at = k;
        break;
      }
    }
    n->parent_ = this;
    children_.insert(children_.begin() + static_cast<long>(at), std::move(n));
  }
}

// ---------------------------------------------------------------------------------------------
// Clip: children

NodePtr Clip::find(const std::string& name) const {
  // Unnamed children cannot be looked up. Only direct children are searched, and among equal names
  // the lowest in the stack wins.
  if (name.empty()) return nullptr;
  for (const auto& c : children_)
    if (c->name() == name) return c;
  return nullptr;
}

ClipPtr Clip::clip(const std::string& name) const {
  auto n = find(name);
  return n && n->kind() == NodeKind::Clip ? std::static_pointer_cast<Clip>(n) : nullptr;
}

TextPtr Clip::text(const std::string& name) const {
  auto n = find(name);
  return n && n->kind() == NodeKind::Text ? std::static_pointer_cast<TextNode>(n) : nullptr;
}

// For "a.b.c" with no "b" inside "a", the result is null and last_found holds "a", which tells the
// caller how far the path led.
NodePtr Clip::find_path(const std::string& dotted, std::string* last_found) const {
  const Clip* cur = this;
  NodePtr found;
  size_t start = 0;
  if (last_found) last_found->clear();
  while (true) {
    size_t dot = dotted.find('.', start);
    std::string part =
        dotted.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (!cur) return nullptr;
    found = cur->find(part);
    if (!found) return nullptr;
    if (last_found) *last_found = part;
    if (dot == std::string::npos) return found;
    // A shape or text may end a path but not continue it: the next round sees null and gives up.
    cur = found->kind() == NodeKind::Clip ? static_cast<const Clip*>(found.get()) : nullptr;
    start = dot + 1;
  }
}

ClipPtr Clip::clip_path(const std::string& dotted) const {
  auto n = find_path(dotted);
  return n && n->kind() == NodeKind::Clip ? std::static_pointer_cast<Clip>(n) : nullptr;
}

int Clip::child_index(const Node& n) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == &n) return static_cast<int>(i);
  return -1;
}

void Clip::set_child_index(const Node& n, int index) {
  int from = child_index(n);
  if (from < 0) return;
  index = std::clamp(index, 0, static_cast<int>(children_.size()) - 1);
  if (index == from) return;
  // The list may be the node's only owner, so this reference keeps it alive between erase and
  // insert.
  NodePtr keep = children_[from];
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + index, std::move(keep));
  changed();
}

void Clip::add_child(NodePtr n) { add_child_at(std::move(n), static_cast<int>(children_.size())); }

void Clip::add_child_at(NodePtr n, int index) {
  if (!n || n.get() == this) return;
  // A parent owns its children, so a cycle would never be freed, and every walk up parent_ would
  // run forever.
  for (const Node* p = this; p; p = p->parent_)
    if (p == n.get()) return;  // would make a cycle
  if (n->parent_) n->parent_->remove_child(*n);
  // Clamped only now because leaving the same parent shortens the list. Adding again one of three
  // children asks for index 3, gets 2 and so moves it to the top.
  index = std::clamp(index, 0, static_cast<int>(children_.size()));
  n->parent_ = this;
  children_.insert(children_.begin() + index, std::move(n));
  changed();
}

void Clip::remove_child(const Node& n) {
  int i = child_index(n);
  if (i < 0) return;
  children_[i]->parent_ = nullptr;
  // This may destroy the node, so n must not be used afterwards.
  children_.erase(children_.begin() + i);
  changed();
}

void Clip::remove_all_children() {
  for (auto& c : children_) c->parent_ = nullptr;
  children_.clear();
  changed();
}

Rect Clip::local_bounds() const {
  Rect r;
  for (const auto& c : children_) {
    // Hidden children take no room, so showing or hiding one changes the clip's bounds.
    if (!c->visible()) continue;
    r = r.united(c->local_matrix().apply(c->local_bounds()));
  }
  return r;
}

// ---------------------------------------------------------------------------------------------
// Clip: touch

void Clip::set_touch_children(bool v) { touch_children_ = v; }

void Clip::on(TouchKind kind, TouchHandler h, const std::string& key) {
  // A second handler under the same kind and key replaces the first; an empty one is ignored and
  // removes nothing.
  if (h) listeners_[kind][key] = std::move(h);
}

void Clip::off(TouchKind kind, const std::string& key) {
  auto it = listeners_.find(kind);
  if (it != listeners_.end()) it->second.erase(key);
}

void Clip::off_all() { listeners_.clear(); }

bool Clip::listens(TouchKind kind) const {
  auto it = listeners_.find(kind);
  // off() can leave an empty set of handlers behind, so finding the kind is not enough.
  return it != listeners_.end() && !it->second.empty();
}

Point Clip::pointer() const { return global_to_local(rt_->pointer()); }

// Searches from the top of the stack down and returns the clip that directly holds the shape or
// text hit. Listeners play no part, so a caller such as Keyboard::answering_at() climbs the
// parents to find one.
Clip* Clip::deepest_at(Point stage) {
  if (!visible()) return nullptr;
  for (size_t i = children_.size(); i-- > 0;) {
    Node* c = children_[i].get();
    if (!c->visible()) continue;
    if (c->kind() == NodeKind::Clip) {
      if (Clip* hit = static_cast<Clip*>(c)->deepest_at(stage)) return hit;
    } else {
      Point local = c->global_to_local(stage);
      // A shape decides through its own test, while text answers anywhere in its box.
      bool inside = c->kind() == NodeKind::Shape ? static_cast<ShapeNode*>(c)->contains_local(local)
                                                 : c->local_bounds().contains(local);
      if (inside) return this;
    }
  }
  return nullptr;
}

void Clip::dispatch(TouchKind kind, const TouchEvent& ev) {
  auto it = listeners_.find(kind);
  if (it == listeners_.end() || it->second.empty()) return;
  auto copy = it->second;  // listeners may remove themselves
  TouchEvent e = ev;
  // Names this clip as the one now handling the event, and keeps it alive if a listener drops it.
  // A listener removed by an earlier one still gets this event, since the copy is what runs.
  e.current = std::static_pointer_cast<Clip>(shared_from_this());
  for (auto& [key, fn] : copy) fn(e);
}

}  // namespace tov
