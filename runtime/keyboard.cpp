// SPDX-License-Identifier: MIT
// Play by keyboard (see keyboard.h).
#include "runtime/keyboard.h"

#include <algorithm>
#include <cmath>

namespace tov {

namespace {
constexpr double kRowBand = 48;  // things whose centres lie this close count as one row
constexpr double kRingGap = 3;   // the ring stays outside what it marks, never over a tap point
constexpr double kRingWidth = 4;
constexpr int kDragMoves = 10, kDragHold = 10;

bool listens(const Clip& c) { return c.listens(TouchKind::Tap) || c.listens(TouchKind::Press); }

bool on_stage(Point p) {
  return p.x >= 0 && p.x <= Runtime::kStageWidth && p.y >= 0 && p.y <= Runtime::kStageHeight;
}


void collect(const ClipPtr& c, std::vector<ClipPtr>* out) {
  if (!c || !c->visible()) return;
  if (listens(*c)) out->push_back(c);
  for (const NodePtr& n : c->children())
    if (n->kind() == NodeKind::Clip) collect(std::static_pointer_cast<Clip>(n), out);
}

void collect_named(const ClipPtr& c, const std::string& name, std::vector<NodePtr>* out) {
  if (!c || !c->visible()) return;
  for (const NodePtr& n : c->children()) {
    if (!n->visible()) continue;
    if (n->name() == name) out->push_back(n);
    if (n->kind() == NodeKind::Clip) collect_named(std::static_pointer_cast<Clip>(n), name, out);
  }
}
}  // namespace

Keyboard::Keyboard(Runtime& rt) : Keyboard(rt, Names{}) {}

Keyboard::Keyboard(Runtime& rt, Names names) : rt_(rt), names_(std::move(names)) {
  frame_cb_ = rt_.on_frame([this] { step(); }, /*busy*/ false);
}

Keyboard::~Keyboard() {
  rt_.off_frame(frame_cb_);
  if (busy_cb_) rt_.off_frame(busy_cb_);
  if (ring_ && ring_->parent()) ring_->parent()->remove_child(*ring_);
}

ClipPtr Keyboard::answering_at(Point p) const {
  ClipPtr t = rt_.touch_target(p);
  for (Clip* c = t.get(); c; c = c->parent())
    if (listens(*c)) return std::static_pointer_cast<Clip>(c->shared_from_this());
  return nullptr;
}

std::vector<KeyTarget> Keyboard::targets() const {
  std::vector<KeyTarget> out;
  std::vector<ClipPtr> clips;
  collect(rt_.overlay(), &clips);
  collect(rt_.root(), &clips);
  for (const ClipPtr& c : clips) {
    const Rect b = c->stage_bounds();
    if (b.empty()) continue;
    // The centre first, then a grid over the box: the first point where this clip answers.
    std::vector<Point> tries{b.centre()};
    for (double fy : {0.5, 0.25, 0.75, 0.1, 0.9})
      for (double fx : {0.5, 0.25, 0.75, 0.1, 0.9}) tries.push_back({b.x + b.w * fx, b.y + b.h * fy});
    for (Point p : tries) {
      if (!on_stage(p) || answering_at(p) != c) continue;
      KeyTarget t;
      t.clip = c;
      t.node = c;
      t.at = p;
      t.picks_up = !c->listens(TouchKind::Tap);
      out.push_back(t);
      break;
    }
  }
  if (carrying()) {
    std::vector<NodePtr> areas;
    collect_named(rt_.root(), names_.drop, &areas);
    for (const NodePtr& n : areas) {
      const Rect b = n->stage_bounds();
      if (b.empty() || !on_stage(b.centre())) continue;
      KeyTarget t;
      t.node = n;
      t.at = b.centre();
      t.drop = true;
      out.push_back(t);
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const KeyTarget& a, const KeyTarget& b) {
    const Rect ra = a.node->stage_bounds(), rb = b.node->stage_bounds();
    const double ya = std::floor(ra.centre().y / kRowBand), yb = std::floor(rb.centre().y / kRowBand);
    if (ya != yb) return ya < yb;
    return ra.centre().x < rb.centre().x;
  });
  return out;
}

std::string Keyboard::name(const KeyTarget& t) const {
  if (!t.clip) return t.node ? "Drop here" : "";
  std::string s = name_of ? name_of(*t.clip) : "";
  return s.empty() ? t.clip->name() : s;
}

std::string Keyboard::focused_name() const {
  NodePtr f = focused();
  if (!f) return "";
  for (const KeyTarget& t : targets())
    if (t.node == f) return name(t);
  return f->kind() == NodeKind::Clip && name_of ? name_of(static_cast<const Clip&>(*f)) : f->name();
}

int Keyboard::index_of(const std::vector<KeyTarget>& ts, const NodePtr& n) const {
  for (size_t i = 0; i < ts.size(); ++i)
    if (n && ts[i].node == n) return static_cast<int>(i);
  return -1;
}

void Keyboard::focus(const KeyTarget& t) {
  focus_ = t.node;
  // The way up to the stage, held weakly: a parent can go while the focused node lives on.
  focus_chain_.clear();
  for (Node* n = t.node.get(); n; n = n->parent()) focus_chain_.push_back(n->shared_from_this());
  update_ring();
  if (on_focus) on_focus(name(t));
}

bool Keyboard::act(Action a) {
  if (busy()) return false;  // one key's taps at a time
  const std::vector<KeyTarget> ts = targets();
  const int at = index_of(ts, focused());
  switch (a) {
    case Action::Tab:
    case Action::ShiftTab: {
      if (ts.empty()) return false;
      const int n = static_cast<int>(ts.size());
      int i = a == Action::Tab ? (at < 0 ? 0 : (at + 1) % n) : (at < 0 ? n - 1 : (at - 1 + n) % n);
      focus(ts[static_cast<size_t>(i)]);
      return true;
    }
    case Action::Enter: {
      if (at < 0) return false;
      const KeyTarget& t = ts[static_cast<size_t>(at)];
      if (ClipPtr carried = carried_.lock()) {
        carried_.reset();
        if (t.clip == carried)
          tap(carried_at_);  // the item itself: a tap in place (an item to inspect opens)
        else
          drag(carried_at_, t.at);
      } else if (t.picks_up) {
        carried_ = t.clip;
        carried_at_ = t.at;
      } else {
        tap(t.at);
      }
      update_ring();
      return true;
    }
    case Action::Left:
    case Action::Right:
    case Action::Down: {
      const std::string& name =
          a == Action::Left ? names_.left : a == Action::Right ? names_.right : names_.down;
      for (const KeyTarget& t : ts) {
        if (t.clip && t.clip->name() == name) {
          tap(t.at);
          return true;
        }
      }
      return false;
    }
    case Action::Escape:
      if (!carrying()) return false;
      carried_.reset();
      update_ring();
      return true;
  }
  return false;
}

// While a key's taps or drag are under way the host must keep ticking: a busy callback that
// does nothing says so; it goes when the last step is done.
void Keyboard::keep_ticking() {
  if (!busy_cb_) busy_cb_ = rt_.on_frame([] {}, /*busy*/ true);
}

void Keyboard::tap(Point p) {
  keep_ticking();
  steps_.push_back([this, p] { rt_.press(p); });
  steps_.push_back([this, p] { rt_.release(p); });
}

void Keyboard::drag(Point from, Point to) {
  keep_ticking();
  steps_.push_back([this, from] { rt_.press(from); });
  for (int i = 1; i <= kDragMoves; ++i) {
    const double k = static_cast<double>(i) / kDragMoves;
    const Point p{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k};
    steps_.push_back([this, p] { rt_.move(p); });
  }
  for (int i = 0; i < kDragHold; ++i) steps_.push_back([] {});
  steps_.push_back([this, to] { rt_.release(to); });
}

// ---------------------------------------------------------------------------------------------
// The reveal

namespace {
constexpr double kHoldMs = 500;
constexpr double kTagSize = 16, kTagHeight = 20, kTagPad = 8, kTagGap = 2;

// A tag's width for its text: bold text of the tag's size, each character taken as wide as the
// wide ones are (so a tag is never narrower than its text).
double tag_width(const std::string& text) {
  size_t chars = 0;
  for (unsigned char ch : text) chars += (ch & 0xc0) != 0x80;
  return std::min(Runtime::kStageWidth, chars * kTagSize * 0.66 + 2 * kTagPad);
}

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.right() + kTagGap && b.x < a.right() + kTagGap && a.y < b.bottom() + kTagGap &&
         b.y < a.bottom() + kTagGap;
}

// Where a tag of width w goes for the thing at b: just above it, else the nearest free place
// below or above (then to either side), clear of the tags already placed.
Rect place_tag(const Rect& b, double w, const std::vector<Rect>& placed) {
  const double h = kTagHeight;
  auto at = [&](double x, double y) {
    return Rect{std::clamp(x, 0.0, Runtime::kStageWidth - w), std::clamp(y, 0.0, Runtime::kStageHeight - h), w, h};
  };
  auto free = [&](const Rect& r) {
    for (const Rect& p : placed)
      if (overlap(r, p)) return false;
    return true;
  };
  const double x0 = b.centre().x - w / 2, y0 = b.y - h - 2;
  for (double dx : {0.0, -0.5, 0.5, -1.0, 1.0, -1.5, 1.5, -2.0, 2.0})
    for (int k = 0; k * (h + kTagGap) <= Runtime::kStageHeight; ++k)
      for (int sign : {1, -1}) {
        const Rect r = at(x0 + dx * w, y0 + sign * k * (h + kTagGap));
        if (free(r)) return r;
      }
  return at(x0, y0);
}

void outline(Runtime& rt, const ClipPtr& layer, const Rect& b, Color c, double w) {
  const Rect bars[4] = {{b.x - w, b.y - w, b.w + 2 * w, w},
                        {b.x - w, b.bottom(), b.w + 2 * w, w},
                        {b.x - w, b.y, w, b.h},
                        {b.right(), b.y, w, b.h}};
  for (const Rect& r : bars) layer->add_child(rt.make_shape(filled(rect_shape(r), Fill::solid(c))));
}
}  // namespace

void Keyboard::set_reveal(bool on) {
  if (reveal_) {
    if (reveal_->parent()) reveal_->parent()->remove_child(*reveal_);
    reveal_.reset();
  }
  reveal_by_hold_ = false;
  if (!on || !rt_.overlay()) return;
  const std::vector<KeyTarget> ts = targets();  // before the layer: it is not a target itself
  reveal_ = rt_.make_clip("", "revealLayer");
  reveal_->set_touch_enabled(false);
  reveal_->set_touch_children(false);
  for (const KeyTarget& t : ts)
    if (t.clip) outline(rt_, reveal_, t.clip->stage_bounds(), Color::hex(0xffffff, 0.9), 3);
  // The tags over the outlines, each clear of the others (a busy wall pushes them apart).
  std::vector<Rect> placed;
  for (const KeyTarget& t : ts) {
    if (!t.clip) continue;
    const std::string text = name(t);
    const Rect tag = place_tag(t.clip->stage_bounds(), tag_width(text), placed);
    placed.push_back(tag);
    TextStyle st;
    st.box = tag;
    st.size = kTagSize;
    st.color = Color::hex(0xffffff);
    st.bold = true;
    st.align = Align::Centre;
    reveal_->add_child(rt_.make_shape(filled(round_rect_shape(tag, 6), Fill::solid(Color::hex(0x1d2a3a, 0.85)))));
    reveal_->add_child(rt_.make_text(st, text));
  }
  rt_.overlay()->add_child(reveal_);
}

// A finger held still on nothing that answers, for half a second, reveals until it lifts.
void Keyboard::watch_hold() {
  if (!rt_.finger_down()) {
    held_since_ = -1;
    if (reveal_by_hold_) set_reveal(false);
    return;
  }
  if (reveal_) return;
  if (held_since_ < 0) {
    held_since_ = answering_at(rt_.pointer()) ? HUGE_VAL : rt_.now_ms();
    return;
  }
  if (rt_.now_ms() - held_since_ >= kHoldMs) {
    set_reveal(true);
    reveal_by_hold_ = true;
  }
}

void Keyboard::step() {
  watch_hold();
  if (!steps_.empty()) {
    auto s = std::move(steps_.front());
    steps_.pop_front();
    s();
    if (steps_.empty() && busy_cb_) {
      rt_.off_frame(busy_cb_);
      busy_cb_ = 0;
    }
  }
  update_ring();
}

// Still in the tree, by the way it was reached, and visible all the way up.
bool Keyboard::focus_shown() const {
  NodePtr below;
  for (const std::weak_ptr<Node>& w : focus_chain_) {
    NodePtr n = w.lock();
    if (!n || !n->visible()) return false;
    if (below && below->parent() != n.get()) return false;
    below = n;
  }
  return below && (below == rt_.root() || below == rt_.overlay());
}

void Keyboard::update_ring() {
  NodePtr f = focused();
  if (!f || !focus_shown() || !rt_.overlay()) {
    if (ring_ && ring_->visible()) ring_->set_visible(false);
    return;
  }
  // Four bars round the box, outside it: a ring drawn as one stroked box would answer for
  // (and so swallow) every touch inside it.
  const Rect b = f->stage_bounds();
  const double g = kRingGap, w = kRingWidth;
  const Rect bars[4] = {{b.x - g - w, b.y - g - w, b.w + 2 * (g + w), w},
                        {b.x - g - w, b.bottom() + g, b.w + 2 * (g + w), w},
                        {b.x - g - w, b.y - g, w, b.h + 2 * g},
                        {b.right() + g, b.y - g, w, b.h + 2 * g}};
  const Color c = carrying() ? Color::hex(0x3fb0ff) : Color::hex(0xffd23f);
  if (!ring_) {
    ring_ = rt_.make_clip("", "keyFocusRing");
    ring_->set_touch_enabled(false);
    ring_->set_touch_children(false);
    for (const Rect& r : bars) ring_->add_child(rt_.make_shape(filled(rect_shape(r), Fill::solid(c))));
  }
  if (!ring_->parent()) rt_.overlay()->add_child(ring_);
  for (size_t i = 0; i < 4 && i < ring_->children().size(); ++i) {
    auto shape = std::static_pointer_cast<ShapeNode>(ring_->children()[i]);
    Shape s = filled(rect_shape(bars[i]), Fill::solid(c));
    if (!same_pixels(shape->shape(), s)) shape->set_shape(s);
  }
  if (!ring_->visible()) ring_->set_visible(true);
}

}  // namespace tov
