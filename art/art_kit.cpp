// The shared drawing helpers (see art_kit.h).
#include "art/art_kit.h"

#include <algorithm>

#include "runtime/runtime.h"

namespace tov::kit {

// Draws the shared look of panels, labels and buttons as shapes and text on a symbol, over the
// frames first to last. The shade helper derives button and edge tints from one colour: a factor
// below 1 scales each channel down, while one from 1 up moves it that excess towards white, so
// 1.25 takes 0.4 to 0.55; alpha is kept. Shapes are added back to front, with the shadow before
// the body and the gloss and text last, so the order of calls is the order of layers.
Color shade(Color c, double k) {
  auto f = [k](double v) { return std::clamp(k >= 1 ? v + (1 - v) * (k - 1) : v * k, 0.0, 1.0); };
  return {f(c.r), f(c.g), f(c.b), c.a};
}

Shape gradient_box(Rect r, double radius, Color top, Color bottom, Color edge, double edge_width) {
  Shape s = radius > 0 ? round_rect_shape(r, radius) : rect_shape(r);
  s.fill = Fill::vertical(r.y, r.bottom(), top, bottom);
  if (edge_width > 0) s.stroke = {edge, edge_width};
  return s;
}

void backdrop(Symbol& s, int first, int last, Color top, Color bottom) {
  s.shape(first, last,
          gradient_box({0, 0, Runtime::kStageWidth, Runtime::kStageHeight}, 0, top, bottom));
}

void veil(Symbol& s, int first, int last, double alpha) {
  s.shape(first, last,
          filled(rect_shape({0, 0, Runtime::kStageWidth, Runtime::kStageHeight}),
                 Color::hex(0x0b0f16, alpha)));
}

void panel(Symbol& s, int first, int last, Rect box, Color top, Color bottom, double radius) {
  s.shape(first, last,
          filled(round_rect_shape({box.x + 3, box.y + 6, box.w, box.h}, radius),
                 Color::hex(0x000000, 0.25)));
  s.shape(first, last, gradient_box(box, radius, top, bottom, shade(bottom, 0.7), 2));
}

void label(Symbol& s, int first, int last, const std::string& text, Rect box, double size,
           Color color, Align align, bool bold, const std::string& name) {
  TextStyle st;
  st.box = box;
  // A size below kMinText is raised, so small text may need more room in its box than the caller
  // planned.
  st.size = std::max(size, kMinText);
  st.color = color;
  st.align = align;
  st.bold = bold;
  s.text(first, last, name, text, st);
}

Symbol& button(Library& lib, const std::string& symbol, const std::string& text, Point size,
               Color base, Color text_color, double text_size) {
  // Both sides grow to at least kMinTap, so neighbours have to be spaced by the resulting size;
  // the shadow reaches 4 units further down.
  double w = std::max(size.x, kMinTap), h = std::max(size.y, kMinTap);
  double r = std::min(h / 2, 14.0);
  Symbol& s = lib.define(symbol, 1);
  s.shape(1, 1, filled(round_rect_shape({0, 4, w, h}, r), shade(base, 0.55)));
  s.shape(1, 1, gradient_box({0, 0, w, h}, r, shade(base, 1.25), base, shade(base, 0.7), 1.5));
  s.shape(1, 1,
          filled(round_rect_shape({6, 3, w - 12, h * 0.4}, r * 0.8), Color::hex(0xffffff, 0.18)));
  if (!text.empty())
    label(s, 1, 1, text, {4, 0, w - 8, h}, text_size, text_color, Align::Centre, true);
  return s;
}

Symbol& round_button(Library& lib, const std::string& symbol, const std::string& glyph,
                     double diameter, Color base, Color glyph_color) {
  // The glyph is sized from this raised diameter, not from the one passed in.
  double d = std::max(diameter, kMinTap);
  Symbol& s = lib.define(symbol, 1);
  s.shape(1, 1, filled(ellipse_shape({0, 3, d, d}), shade(base, 0.55)));
  Shape disc = ellipse_shape({0, 0, d, d});
  disc.fill = Fill::vertical(0, d, shade(base, 1.3), base);
  disc.stroke = {shade(base, 0.7), 1.5};
  s.shape(1, 1, disc);
  label(s, 1, 1, glyph, {0, 0, d, d}, d * 0.5, glyph_color, Align::Centre, true);
  return s;
}

}  // namespace tov::kit
