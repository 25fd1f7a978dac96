// SPDX-License-Identifier: MIT
// What a clue piece draws, compared with what a puzzle's control draws in each of its states, so
// a clue test reads the picture a player reads and not only the frame a piece stands on. A piece
// of a clue is told by its texts, its colours and the outlines of its shapes at any size:
//
//   Drawn piece = drawn(clue->clip("k1"));
//   std::vector<Drawn> states = control_states(up->clip("c1"));  // frame 1, 2, ...
//   EXPECT_EQ(best_match(piece, states), 5 - 1);  // the piece draws what the dial shows on 5
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/LevelScenes.h"
#include "runtime/node.h"

namespace tov::drawn_test {

using Drawn = std::set<std::string>;

inline std::string colour_token(const Color& c) {
  auto q = [](double v) { return std::to_string(static_cast<int>(std::lround(v * 15))); };
  return "colour " + q(c.r) + "," + q(c.g) + "," + q(c.b);
}

// A shape's outline at any size and place: its kind and its points within its own box, in
// quarters of the box.
inline std::string outline_token(const Shape& sh) {
  const Rect b = sh.bounds();
  auto q = [](double v, double from, double size) {
    return size > 0 ? std::to_string(static_cast<int>(std::lround((v - from) / size * 4))) : "0";
  };
  std::string t = "shape " + std::to_string(static_cast<int>(sh.kind));
  auto add = [&](Point p) { t += " " + q(p.x, b.x, b.w) + "," + q(p.y, b.y, b.h); };
  for (const Point& p : sh.points) add(p);
  for (const PathOp& op : sh.path)
    if (op.op != PathOp::Op::Close) add(op.p[op.op == PathOp::Op::Curve ? 2 : 0]);
  if (sh.kind == Shape::Kind::Rect || sh.kind == Shape::Kind::Ellipse ||
      sh.kind == Shape::Kind::RoundRect)
    t += " " + std::to_string(b.h > 0 ? static_cast<int>(std::lround(b.w / b.h * 2)) : 0);
  return t;
}

inline void collect(const NodePtr& n, Drawn& out) {
  if (!n || !n->visible()) return;
  switch (n->kind()) {
    case NodeKind::Text: {
      const auto& t = static_cast<const TextNode&>(*n);
      if (!t.text().empty()) out.insert("text " + t.text());
      break;
    }
    case NodeKind::Shape: {
      const Shape& sh = static_cast<const ShapeNode&>(*n).shape();
      out.insert(outline_token(sh));
      const Fill& f = sh.fill;
      if (f.kind == Fill::Kind::Solid && f.color.a > 0.2) out.insert(colour_token(f.color));
      if (f.kind == Fill::Kind::Linear)
        for (const GradientStop& s : f.stops)
          if (s.color.a > 0.2) out.insert(colour_token(s.color));
      break;
    }
    case NodeKind::Clip:
      for (const NodePtr& c : static_cast<const Clip&>(*n).children()) collect(c, out);
      break;
  }
}

// The texts and fill colours a clip draws on the frames it and its children stand on now.
inline Drawn drawn(const NodePtr& n) {
  Drawn out;
  collect(n, out);
  return out;
}

// What a control draws on each of its frames, frame 1 first; it is left on the frame it had.
inline std::vector<Drawn> control_states(const ClipPtr& c) {
  std::vector<Drawn> out;
  if (!c) return out;
  const int was = c->current_frame();
  for (int f = 1; f <= c->total_frames(); ++f) {
    c->goto_and_stop(f);
    out.push_back(drawn(c));
  }
  c->goto_and_stop(was);
  return out;
}

// How many of the piece's tokens a candidate draws that no other candidate draws: what sets the
// candidate apart, as the piece shows it.
inline int telling(const Drawn& piece, const std::vector<Drawn>& candidates, size_t i) {
  int n = 0;
  for (const std::string& t : piece) {
    if (!candidates[i].count(t)) continue;
    bool everywhere = true;
    for (size_t j = 0; j < candidates.size() && everywhere; ++j)
      everywhere = candidates[j].count(t) > 0;
    if (!everywhere) ++n;
  }
  return n;
}

// The index of the candidate the piece draws most like, by the tokens that tell the candidates
// apart; -1 when the piece tells none of them apart, or two of them equally well.
inline int best_match(const Drawn& piece, const std::vector<Drawn>& candidates) {
  int best = -1, best_n = 0;
  bool tie = false;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const int n = telling(piece, candidates, i);
    if (n > best_n)
      best = static_cast<int>(i), best_n = n, tie = false;
    else if (n == best_n && n > 0)
      tie = true;
  }
  return tie ? -1 : best;
}

// Fails for every piece of a clue that does not draw what the player must make the puzzle show
// for the value the piece stands for. `up` is the puzzle's close-up with its controls on stage.
// An order or sequence piece stands for a button: it must look most like that button. A dial or
// switch piece stands for a state of its control: it must look most like that control in that
// state.
inline void expect_pieces_draw(const ClipPtr& up, const Puzzle& p, const std::vector<Drawn>& pieces,
                               const std::vector<int>& values) {
  ASSERT_TRUE(up);
  ASSERT_EQ(pieces.size(), values.size());
  const bool buttons = p.kind == PuzzleKind::Order || p.kind == PuzzleKind::Sequence;
  std::vector<Drawn> faces;
  if (buttons)
    for (int b : p.controls) faces.push_back(drawn(up->clip("c" + std::to_string(b))));
  for (size_t i = 0; i < pieces.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "clue piece k" << i + 1 << ", standing for " << values[i]);
    if (buttons) {
      const int at = best_match(pieces[i], faces);
      EXPECT_TRUE(at >= 0 && p.controls[at] == values[i])
          << "looks most like button " << (at >= 0 ? p.controls[at] : -1);
    } else {
      ASSERT_LT(i, p.controls.size());
      const auto states = control_states(up->clip("c" + std::to_string(p.controls[i])));
      const int at = best_match(pieces[i], states);
      EXPECT_EQ(at + 1, values[i]) << "looks most like the control on its frame " << at + 1;
    }
  }
}

}  // namespace tov::drawn_test
