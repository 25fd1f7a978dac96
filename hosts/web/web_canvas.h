// SPDX-License-Identifier: MIT
// The browser's 2D canvas as a render backend: every call goes to the page's script (site/app.js)
// which draws on the <canvas>. Layers (glows) are offscreen canvases composited by the script; a
// glowing layer is blurred once and kept as a sprite under what it shows, wherever it stands
// (it is put on whole pixels for that), so a glowing tile slides without blurring again.
//
// The page's canvas keeps its pixels from frame to frame, so a frame is first recorded, then
// compared with the one before: only the rectangles where something appeared, went or moved
// are cleared and drawn again (clipped), with whatever overlaps them in stacking order. A drag
// redraws the picture's old and new places; a still screen sends the script nothing at all.
//
// Where something keeps changing in the same place (a slide, a turning wheel), whatever lies
// under it and stays is kept too, as one picture: the base, a copy of the units below the
// lowest that changes, over a rectangle around the changes. The frames that follow draw the
// base there and only the units from the changing one up, not everything underneath again.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/canvas.h"

namespace tov {

class WebCanvas : public Canvas {
 public:
  WebCanvas(int width, int height) : w_(width), h_(height) {}
  void resize(int width, int height) { w_ = width, h_ = height, full_ = true; }
  int width() const override { return w_; }
  int height() const override { return h_; }
  void clear(Color c) override;
  void push(const Matrix& m) override;
  void pop() override;
  void draw_shape(const Shape& s, double alpha) override;
  void draw_text(const TextStyle& style, const std::string& text, double alpha) override;
  void begin_layer(const Rect& bounds, const std::vector<Glow>& glows, double alpha) override;
  void end_layer() override;
  void finish() override;
  void fill_margins(const Rect& inner) override;

  // The next frame is drawn whole (the page's pixels were lost or never drawn).
  void invalidate() { full_ = true; }
  // What the last frame cost: the share of the canvas drawn again and the leaves sent.
  double last_redrawn_share() const { return redrawn_share_; }
  size_t last_leaves_drawn() const { return leaves_drawn_; }

 private:
  enum class OpKind : uint8_t { Shape, Text, LayerBegin, LayerEnd };
  // One recorded drawing call, with the matrix the script is to draw it with (already shifted
  // into its layer).
  struct Op {
    OpKind kind;
    Matrix m;
    double alpha;
    const Shape* shape = nullptr;  // valid until finish(): the tree is not touched meanwhile
    uint32_t index = 0;            // Text: into texts_; Layer: into layers_
  };
  struct TextOp {
    TextStyle style;
    std::string text;
  };
  struct LayerOp {
    double l, t, w, h;
    std::vector<Glow> glows;
  };
  // A unit of comparison: a leaf at the top, or a whole layer with everything inside it.
  struct Unit {
    uint64_t hash;  // what it shows and where
    Rect box;       // output pixels it may touch
    size_t first, last;
    uint64_t look = 0;  // a layer's: what it shows, wherever it stands (its sprite's key)
  };
  // What a shape or text looked like the last time it was seen: its content number and extent.
  struct Seen {
    Shape shape;
    uint64_t id = 0;  // a number for its pixels: shapes that look alike have the same
    Rect bounds;
    uint64_t frame = 0;
  };
  struct SeenText {
    uint32_t id = 0;
    Rect bounds;  // ink extent in the text's own coordinates
    uint64_t frame = 0;
  };

  Matrix current() const;
  void add_leaf(Op op, uint64_t content, const Rect& local_bounds, double pad);
  uint64_t shape_content(const Shape& s, Rect* bounds);
  uint32_t text_content(const TextStyle& st, const std::string& text, Rect* bounds);
  std::vector<Rect> dirty_rects(size_t* lowest_changed) const;
  bool base_fits(const std::vector<Rect>& rects) const;
  double sprite_key(const Unit& u) const;
  bool new_sprites(const std::vector<Rect>& rects) const;
  void build_base(const Rect& box, size_t count);
  void replay(const Unit& u);
  void forget_old();

  int w_, h_;
  std::vector<Matrix> stack_{Matrix{}};
  // Each open layer's pixel origin: drawing inside a layer is shifted by it.
  std::vector<Point> layer_origin_{Point{0, 0}};
  // Inside a glowing layer at the top: the fraction of a pixel its content is moved by, so that
  // it stands on whole pixels and looks the same wherever it goes (one sprite while it slides).
  Point snap_{0, 0};
  std::vector<double> layer_alpha_;
  int layer_depth_ = 0;    // layers open now
  size_t outer_unit_ = 0;  // the unit of the outermost open layer

  Color background_{1, 1, 1, 1}, drawn_background_{-1, -1, -1, -1};
  std::vector<Op> ops_;
  std::vector<TextOp> texts_;
  std::vector<LayerOp> layers_;
  std::vector<Unit> units_, old_units_;
  bool full_ = true;

  // The base: which units it shows (their hashes, from the bottom), over which output pixels.
  std::vector<uint64_t> base_units_;
  Rect base_box_;
  bool base_valid_ = false;
  int base_uses_ = 0;             // frames drawn over the base
  int base_misses_ = 0;           // bases in a row that served too few frames
  uint64_t base_rest_until_ = 0;  // no new base before this frame
  Rect last_dirty_;               // the extent of the last frame's changes, empty after a whole one

  std::unordered_map<const Shape*, Seen> seen_;
  std::unordered_map<std::string, SeenText> seen_text_;
  std::string key_;
  uint32_t next_id_ = 1;
  uint64_t frame_ = 0;
  double redrawn_share_ = 0;
  size_t leaves_drawn_ = 0;
};

}  // namespace tov
