// SPDX-License-Identifier: MIT
// The display tree: nodes (shapes, text fields, clips) with transforms, visibility, alpha and
// glow filters; clips with a timeline (frames, labels, label handlers), named children in
// stacking order, touch switches and touch listeners.
//
// Nodes are shared: the game may keep a clip after the timeline has dropped it; operations on a
// dropped clip are harmless. Every mutation bumps the runtime's revision so hosts redraw only
// when something changed.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/shape.h"
#include "runtime/symbol.h"

namespace tov {

class Runtime;
class Clip;
class TextNode;
using NodePtr = std::shared_ptr<class Node>;
using ClipPtr = std::shared_ptr<Clip>;
using TextPtr = std::shared_ptr<TextNode>;

enum class NodeKind { Clip, Shape, Text };

class Node : public std::enable_shared_from_this<Node> {
 public:
  Node(Runtime& rt, NodeKind kind) : rt_(&rt), kind_(kind), stamp_(next_stamp()) {}
  virtual ~Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  NodeKind kind() const { return kind_; }
  Runtime& runtime() const { return *rt_; }
  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  Clip* parent() const { return parent_; }

  double x() const { return x_; }
  double y() const { return y_; }
  double scale_x() const { return sx_; }
  double scale_y() const { return sy_; }
  double rotation() const { return rot_; }
  double alpha() const { return alpha_; }
  bool visible() const { return visible_; }
  void set_x(double v);
  void set_y(double v);
  void set_position(double x, double y) { set_x(x), set_y(y); }
  void set_scale_x(double v);
  void set_scale_y(double v);
  void set_scale(double v) { set_scale_x(v), set_scale_y(v); }
  void set_rotation(double deg);
  void set_alpha(double v);
  void set_visible(bool v);
  void set_transform(const Transform& t);

  const std::vector<Glow>& filters() const { return filters_; }
  void add_glow(const Glow& g);
  void set_filters(std::vector<Glow> f);
  void clear_filters();

  Matrix local_matrix() const { return Matrix::placement(x_, y_, sx_, sy_, rot_); }
  Matrix stage_matrix() const;  // own coordinates to stage coordinates
  // Visible bounds in own coordinates / in stage coordinates (empty when nothing is visible).
  virtual Rect local_bounds() const = 0;
  Rect stage_bounds() const;
  // True when this node and all its ancestors are visible and it hangs from a stage root.
  bool on_stage_visible() const;
  bool on_stage() const;
  // Bounding-box hit test of one node against another, both in stage coordinates.
  bool hit_test_object(const Node& other) const;
  // A stage point in this node's own coordinates.
  Point global_to_local(Point stage) const;
  Point local_to_global(Point local) const;

  // Index of the timeline placement that made this node, -1 when added by code.
  int placement() const { return placement_; }

  // Changes with every change of this node's own look (transform, alpha, visibility, filters,
  // shape, text), and is never the same for two nodes: a renderer that keeps the last frame
  // compares stamps to find what it must draw again.
  uint64_t stamp() const { return stamp_; }
  // Kept here for the renderer: what this node paints, in its own coordinates, measured when
  // the stamp was `stamp` (renderers of one process measure alike).
  struct PaintCache {
    uint64_t stamp = 0;
    Rect extent;
  };
  mutable PaintCache paint_cache;
  // Kept here for the renderer too: a summary of this node's look (a clip's: of everything below
  // it), by content rather than identity, so a fresh instance of the same art sums up alike.
  // Cleared whenever the node or anything below it changes.
  struct LookCache {
    uint64_t value = 0;
    bool valid = false;
  };
  mutable LookCache look_cache;

 protected:
  void changed();
  Runtime* rt_;

 private:
  static uint64_t next_stamp();
  friend class Clip;
  friend class Runtime;
  NodeKind kind_;
  std::string name_;
  Clip* parent_ = nullptr;
  double x_ = 0, y_ = 0, sx_ = 1, sy_ = 1, rot_ = 0, alpha_ = 1;
  bool visible_ = true;
  std::vector<Glow> filters_;
  int placement_ = -1;
  uint64_t stamp_;
};

class ShapeNode : public Node {
 public:
  ShapeNode(Runtime& rt, Shape s) : Node(rt, NodeKind::Shape), shape_(std::move(s)) {}
  const Shape& shape() const { return shape_; }
  void set_shape(Shape s);
  Rect local_bounds() const override { return shape_.bounds(); }
  bool contains_local(Point p) const { return shape_.contains(p); }

 private:
  Shape shape_;
};

class TextNode : public Node {
 public:
  TextNode(Runtime& rt, TextStyle style, std::string text)
      : Node(rt, NodeKind::Text), style_(style), text_(std::move(text)) {}
  const std::string& text() const { return text_; }
  void set_text(std::string t);
  const TextStyle& style() const { return style_; }
  void set_style(const TextStyle& s);
  Rect local_bounds() const override { return text_.empty() ? Rect{} : style_.box; }

 private:
  TextStyle style_;
  std::string text_;
};

enum class TouchKind { Press, Release, Tap };

struct TouchEvent {
  TouchKind kind = TouchKind::Tap;
  ClipPtr target;   // the deepest clip that received the touch
  ClipPtr current;  // the clip whose listener runs now (target or an ancestor)
  Point stage;      // the finger, in stage coordinates
};

// Named values the game keeps on art clips and reads back from the clip that was touched.
struct ClipAttrs {
  double num = 0, ind = 0, count = 0, dx = 0, dy = 0, fm = 0;
};

class Clip : public Node {
 public:
  using Handler = std::function<void()>;
  using TouchHandler = std::function<void(const TouchEvent&)>;

  Clip(Runtime& rt, const Symbol* symbol);
  // Children the game still holds outlive their clip with no parent.
  ~Clip() override;

  const Symbol* symbol() const { return symbol_; }
  // --- timeline -------------------------------------------------------------------------------
  int current_frame() const { return frame_; }
  int total_frames() const;
  // Label of the current frame, or of the nearest labelled frame before it ("" when none).
  std::string current_label() const;
  // Label standing exactly on the current frame ("" when none).
  std::string frame_label() const;
  // Frame of a label, 0 when the symbol has no such label.
  int frame_of(const std::string& label) const;
  std::map<std::string, int> label_map() const;
  bool playing() const { return playing_; }
  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  // Frame numbers are clamped to 1..total; an unknown label does nothing.
  void goto_and_stop(int frame);
  void goto_and_stop(const std::string& label);
  void goto_and_play(int frame);
  void goto_and_play(const std::string& label);
  void next_frame();
  void prev_frame();

  // --- label handlers: one per frame; attaching again replaces it; attaching while standing on
  // that frame runs it once right away; arriving on the frame runs it.
  void set_frame_handler(int frame, Handler h);
  void set_label_handler(const std::string& label, Handler h);  // on the label's first frame
  void clear_frame_handler(int frame);
  void clear_frame_handlers();
  bool has_frame_handler(int frame) const { return handlers_.count(frame) != 0; }

  // --- children ---------------------------------------------------------------------------------
  size_t num_children() const { return children_.size(); }
  NodePtr child_at(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  const std::vector<NodePtr>& children() const { return children_; }
  NodePtr find(const std::string& name) const;
  ClipPtr clip(const std::string& name) const;  // named child clip, or null
  TextPtr text(const std::string& name) const;  // named child text field, or null
  // Dotted path of instance names below this clip ("Clip1.m2"); on failure returns null and,
  // when asked, the last name that was found.
  NodePtr find_path(const std::string& dotted, std::string* last_found = nullptr) const;
  ClipPtr clip_path(const std::string& dotted) const;
  int child_index(const Node& n) const;  // -1 when not a child
  void set_child_index(const Node& n, int index);
  void raise_to_top(const Node& n) { set_child_index(n, static_cast<int>(children_.size()) - 1); }
  void add_child(NodePtr n);
  void add_child_at(NodePtr n, int index);
  void remove_child(const Node& n);
  void remove_all_children();

  // --- touch ------------------------------------------------------------------------------------
  bool touch_enabled() const { return touch_enabled_; }    // may this clip be a touch target
  bool touch_children() const { return touch_children_; }  // may its descendants
  void set_touch_enabled(bool v) { touch_enabled_ = v; }
  void set_touch_children(bool v);
  bool hand_cursor() const { return hand_cursor_; }
  void set_hand_cursor(bool v) { hand_cursor_ = v; }
  bool focus_excluded() const { return focus_excluded_; }
  void set_focus_excluded(bool v) { focus_excluded_ = v; }
  // Listeners are keyed: adding the same key again replaces it, so re-arming leaves one.
  void on(TouchKind kind, TouchHandler h, const std::string& key = "");
  void on_tap(TouchHandler h, const std::string& key = "") {
    on(TouchKind::Tap, std::move(h), key);
  }
  void on_press(TouchHandler h, const std::string& key = "") {
    on(TouchKind::Press, std::move(h), key);
  }
  void on_release(TouchHandler h, const std::string& key = "") {
    on(TouchKind::Release, std::move(h), key);
  }
  void off(TouchKind kind, const std::string& key = "");
  void off_all();
  bool listens(TouchKind kind) const;
  // The pointer position in this clip's coordinates.
  Point pointer() const;

  ClipAttrs attrs;

  Rect local_bounds() const override;
  // Deepest clip under a stage point by visible shape, with `self` if one of its own shapes is
  // hit; ignores touch switches. Used by the dispatcher and by tests.
  Clip* deepest_at(Point stage);

 private:
  friend class Runtime;
  void enter_frame(int frame, bool run_handler, bool from_playback);
  void sync_children(int old_frame, int new_frame);
  void build_initial();
  static NodePtr instantiate(Runtime& rt, const Placement& p, int index);
  void dispatch(TouchKind kind, const TouchEvent& ev);

  const Symbol* symbol_;
  int frame_ = 1;
  bool playing_ = false;
  std::vector<NodePtr> children_;
  std::map<int, Handler> handlers_;
  std::map<TouchKind, std::map<std::string, TouchHandler>> listeners_;
  bool touch_enabled_ = true, touch_children_ = true, hand_cursor_ = false, focus_excluded_ = false;
  int handler_depth_ = 0;
};

}  // namespace tov
