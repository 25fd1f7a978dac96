// SPDX-License-Identifier: MIT
// Symbols: the timelines the art defines. A symbol has numbered frames (from 1), frame labels,
// per-frame sounds, and placements: a shape, a text field or a child instance that lives over a
// span of consecutive frames. Instantiating a symbol (Runtime::make_clip) gives a Clip.
//
//   Symbol& s = lib.define("Door", 40);
//   s.label(1, "a1").label(2, "a2").sound(2, "door");
//   s.shape(1, 40, filled(rect_shape({0, 0, 100, 200}), Color::hex(0x884422)));
//   s.child(1, 40, "knob", "Knob", {80, 100});
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/shape.h"

namespace tov {

struct Transform {
  double x = 0, y = 0, scale_x = 1, scale_y = 1, rotation = 0, alpha = 1;
};

struct Placement {
  enum class Kind { Shape, Text, Instance };
  Kind kind = Kind::Shape;
  int first = 1, last = 1;  // inclusive frame span
  std::string name;         // instance name ("" for anonymous shapes)
  std::string symbol;       // Instance: the symbol to instantiate
  Shape shape;              // Shape
  TextStyle style;          // Text
  std::string text;         // Text: initial text
  Transform transform;
  bool visible = true;
  int frame = 0;  // Instance: the frame a fresh instance stops on (0: the symbol's own start)
};

class Symbol {
 public:
  Symbol(std::string name, int frames, bool autoplay)
      : name_(std::move(name)), frames_(frames < 1 ? 1 : frames), autoplay_(autoplay) {}

  const std::string& name() const { return name_; }
  int frames() const { return frames_; }
  bool autoplay() const { return autoplay_; }
  const std::map<int, std::string>& labels() const { return labels_; }
  const std::map<int, std::string>& sounds() const { return sounds_; }
  const std::vector<Placement>& placements() const { return placements_; }

  Symbol& label(int frame, std::string name);
  Symbol& sound(int frame, std::string name);
  Symbol& shape(int first, int last, Shape shape, Transform t = {});
  Symbol& text(int first, int last, std::string name, std::string text, TextStyle style,
               Transform t = {});
  Symbol& child(int first, int last, std::string name, std::string symbol, Transform t = {},
                bool visible = true);
  // Raw access for art code that builds placements itself.
  Symbol& place(Placement p);
  // Frames can be added after creation (art that appends animation stretches).
  void set_frames(int frames) { frames_ = frames < 1 ? 1 : frames; }

 private:
  std::string name_;
  int frames_;
  bool autoplay_;
  std::map<int, std::string> labels_;
  std::map<int, std::string> sounds_;
  std::vector<Placement> placements_;
};

class Library {
 public:
  Symbol& define(const std::string& name, int frames = 1, bool autoplay = false);
  const Symbol* find(const std::string& name) const;
  bool has(const std::string& name) const { return find(name) != nullptr; }
  size_t size() const { return symbols_.size(); }

 private:
  std::map<std::string, std::unique_ptr<Symbol>> symbols_;
};

}  // namespace tov
