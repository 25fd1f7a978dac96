// SPDX-License-Identifier: MIT
// Renderer tests: a fixture stage with every kind of shape, a gradient, texts and glows is
// rendered at 800x480 and 1920x1080 and checked at chosen pixels; glow parameters, bad values
// and PNG output get cases of their own.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "render/cairo_canvas.h"
#include "render/draw.h"
#include "render/png.h"
#include "render/stage_surface.h"
#include "runtime/runtime.h"

namespace tov {
namespace {

// Font and cairo caches live for the process; free them after the last test so the leak
// checker of the sanitizer build sees only real leaks.
struct RenderCaches : ::testing::Environment {
  void TearDown() override { release_render_caches(); }
};
const auto* const kRenderCaches = ::testing::AddGlobalTestEnvironment(new RenderCaches);

const Color kWhite{1, 1, 1, 1};

bool near(const Color& c, const Color& want, double tol = 0.06) {
  return std::fabs(c.r - want.r) <= tol && std::fabs(c.g - want.g) <= tol &&
         std::fabs(c.b - want.b) <= tol;
}

std::string str(const Color& c) {
  char b[64];
  std::snprintf(b, sizeof b, "(%.2f %.2f %.2f a%.2f)", c.r, c.g, c.b, c.a);
  return b;
}

// A stage with one empty root clip; tests hang their nodes under it.
struct Stage {
  Library lib;
  Runtime rt{lib};
  ClipPtr root;
  Stage() {
    lib.define("Root");
    lib.define("Box");
    root = rt.make_clip("Root");
    rt.set_root(root);
  }
  std::shared_ptr<ShapeNode> add(Shape s, const ClipPtr& parent = nullptr) {
    auto n = rt.make_shape(std::move(s));
    (parent ? parent : root)->add_child(n);
    return n;
  }
  ClipPtr clip(Point at, const ClipPtr& parent = nullptr) {
    auto c = rt.make_clip("Box");
    c->set_position(at.x, at.y);
    (parent ? parent : root)->add_child(c);
    return c;
  }
  TextPtr text(const std::string& t, TextStyle st) {
    auto n = rt.make_text(st, t);
    root->add_child(n);
    return n;
  }
};

// The colour at a stage point of an image of any size.
Color at(const StageImage& img, double sx, double sy) {
  return img.pixel(static_cast<int>(sx * img.width / 800.0),
                   static_cast<int>(sy * img.height / 480.0));
}

// Pixels in a stage-unit box that differ from white, and how dark the darkest is.
struct Ink {
  int count = 0;
  double sum_x = 0;  // for the centroid, in stage units
  double darkest = 1;
  double centre_x() const { return count ? sum_x / count : -1; }
};
Ink ink(const StageImage& img, Rect stage_box) {
  Ink k;
  double fx = img.width / 800.0, fy = img.height / 480.0;
  for (int y = int(stage_box.y * fy); y < int(stage_box.bottom() * fy); ++y)
    for (int x = int(stage_box.x * fx); x < int(stage_box.right() * fx); ++x) {
      Color c = img.pixel(x, y);
      double lum = (c.r + c.g + c.b) / 3;
      if (lum < 0.9) {
        ++k.count;
        k.sum_x += x / fx;
      }
      k.darkest = std::min(k.darkest, lum);
    }
  return k;
}

// The fixture stage: one of each shape kind, a gradient, texts, glows, alpha, a transformed
// child, a hidden node and an overlay.
struct Fixture : Stage {
  Fixture() {
    add(filled(rect_shape({20, 20, 100, 60}), Color::hex(0xff0000)));
    add(stroked(rect_shape({140, 20, 100, 60}), Color::hex(0x0000ff), 4));
    add(filled(round_rect_shape({260, 20, 120, 60}, 20), Color::hex(0x00aa00)));
    add(filled(ellipse_shape({400, 20, 120, 60}), Color::hex(0xffcc00)));
    add(filled(polygon_shape({{540, 20}, {660, 20}, {600, 80}}), Color::hex(0xff00ff)));
    add(filled(path_shape({{PathOp::Op::Move, {{680, 80}}},
                           {PathOp::Op::Curve, {{680, 0}, {780, 0}, {780, 80}}},
                           {PathOp::Op::Close, {}}}),
               Color::hex(0x00cccc)));
    add(filled(
        rect_shape({20, 120, 200, 60}),
        Fill::linear({20, 0}, {220, 0}, {{0, Color::hex(0xff0000)}, {1, Color::hex(0x0000ff)}})));
    TextStyle st;
    st.size = 28;
    st.box = {240, 120, 300, 60};
    st.align = Align::Centre;
    st.bold = true;
    text("Tovermill", st);
    // Outer glow around a grey square, inner glow in a blue one.
    auto outer = clip({100, 260});
    add(filled(rect_shape({0, 0, 60, 60}), Color::hex(0x808080)), outer);
    outer->add_glow({Color::hex(0x00ff00), 1, 8, 8, 5, 1, false});
    auto inner = clip({260, 260});
    add(filled(rect_shape({0, 0, 80, 80}), Color::hex(0x0000ff)), inner);
    inner->add_glow({Color::hex(0xff0000), 1, 10, 10, 2, 1, true});
    // Half-transparent black over white.
    auto half = clip({420, 260});
    half->set_alpha(0.5);
    add(filled(rect_shape({0, 0, 60, 60}), Color::hex(0x000000)), half);
    // A child rotated by 45 degrees and scaled by 2: a diamond of half-diagonal 28.3.
    auto turned = clip({600, 300});
    turned->set_rotation(45);
    turned->set_scale(2);
    add(filled(rect_shape({-10, -10, 20, 20}), Color::hex(0xcc6600)), turned);
    // Hidden: never drawn.
    auto hidden = clip({700, 400});
    hidden->set_visible(false);
    add(filled(rect_shape({0, 0, 40, 40}), Color::hex(0x000000)), hidden);
    // The overlay draws above the main timeline.
    add(filled(rect_shape({20, 400, 60, 40}), Color::hex(0x000000)));
    rt.overlay()->add_child(
        rt.make_shape(filled(rect_shape({40, 400, 60, 40}), Color::hex(0x00ff00))));
  }
};

class RenderSizes : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(RenderSizes, FixtureColoursAtChosenPoints) {
  Fixture f;
  auto [w, h] = GetParam();
  StageImage img = render_stage_image(f.rt, w, h);
  ASSERT_EQ(img.width, w);
  ASSERT_EQ(img.height, h);
  struct Case {
    const char* what;
    double x, y;
    Color want;
  };
  const Case cases[] = {
      {"rect inside", 70, 50, Color::hex(0xff0000)},
      {"rect outside", 125, 50, kWhite},
      {"stroke edge", 140, 50, Color::hex(0x0000ff)},
      {"unfilled stroked rect inside", 190, 50, kWhite},
      {"round rect centre", 320, 50, Color::hex(0x00aa00)},
      {"round rect cut corner", 262, 22, kWhite},
      {"ellipse centre", 460, 50, Color::hex(0xffcc00)},
      {"ellipse box corner", 403, 23, kWhite},
      {"triangle inside", 600, 35, Color::hex(0xff00ff)},
      {"triangle outside", 548, 72, kWhite},
      {"curve inside", 730, 40, Color::hex(0x00cccc)},
      {"above the curve", 730, 15, kWhite},
      {"gradient start", 24, 150, Color::hex(0xf80007)},
      {"gradient end", 216, 150, Color::hex(0x0700f8)},
      {"gradient middle", 120, 150, Color::hex(0x800080)},
      {"outer glow square", 130, 290, Color::hex(0x808080)},
      {"far from the glow", 130, 350, kWhite},
      {"inner glow centre", 300, 300, Color::hex(0x0000ff)},
      {"half alpha", 450, 290, Color::hex(0x808080)},
      {"rotated along the diagonal", 625, 300, Color::hex(0xcc6600)},
      {"corner of the unrotated square", 618, 318, kWhite},
      {"hidden node", 720, 420, kWhite},
      {"overlay over root", 60, 420, Color::hex(0x00ff00)},
      {"root where no overlay", 30, 420, Color::hex(0x000000)},
  };
  for (const Case& c : cases) {
    Color got = at(img, c.x, c.y);
    EXPECT_TRUE(near(got, c.want, 0.08))
        << c.what << " at " << c.x << "," << c.y << ": got " << str(got) << " want " << str(c.want);
  }
  // The outer glow tints just outside the square's edge green, and fades outwards.
  Color edge = at(img, 163, 290), farther = at(img, 170, 290);
  EXPECT_GT(edge.g - edge.r, 0.3) << str(edge);
  EXPECT_GT(edge.g - edge.r, farther.g - farther.r) << str(edge) << str(farther);
  // The inner glow tints just inside the edge red and never shows outside the shape.
  Color in_edge = at(img, 262, 300), out_edge = at(img, 256, 300);
  EXPECT_GT(in_edge.r, 0.3) << str(in_edge);
  EXPECT_TRUE(near(out_edge, kWhite)) << str(out_edge);
  // Text: dark ink inside its box, centred, and none beside it.
  Ink text = ink(img, {240, 120, 300, 60});
  EXPECT_GT(text.count, 200 * (w / 800.0) * (h / 480.0));
  EXPECT_LT(text.darkest, 0.2);
  EXPECT_NEAR(text.centre_x(), 390, 25);
  EXPECT_EQ(ink(img, {545, 120, 40, 60}).count, 0);
}

INSTANTIATE_TEST_SUITE_P(Outputs, RenderSizes,
                         ::testing::Values(std::pair{800, 480}, std::pair{1920, 1080}),
                         [](const auto& p) {
                           return std::to_string(p.param.first) + "x" +
                                  std::to_string(p.param.second);
                         });

TEST(Render, StageIsStretchedToTheOutputWithoutKeepingTheAspect) {
  Stage s;
  s.add(filled(rect_shape({200, 120, 400, 240}), Color::hex(0x000000)));
  StageImage img = render_stage_image(s.rt, 1000, 300);  // x by 1.25, y by 0.625
  // The rect covers (250, 75)-(750, 225) in pixels.
  EXPECT_TRUE(near(img.pixel(252, 77), {0, 0, 0, 1}));
  EXPECT_TRUE(near(img.pixel(747, 222), {0, 0, 0, 1}));
  EXPECT_TRUE(near(img.pixel(247, 150), kWhite));
  EXPECT_TRUE(near(img.pixel(753, 150), kWhite));
  EXPECT_TRUE(near(img.pixel(500, 72), kWhite));
  EXPECT_TRUE(near(img.pixel(500, 228), kWhite));
}

TEST(Render, ShapesAreDrawnAtTheOutputResolution) {
  // A circle edge drawn as vectors has at most about one partly covered pixel wherever it
  // crosses a row; a bitmap scaled up by 4 would blur it over several.
  Stage s;
  s.add(filled(ellipse_shape({100, 100, 200, 200}), Color::hex(0x000000)));
  StageImage img = render_stage_image(s.rt, 3200, 1920);
  int y = 130 * 4, partial = 0;
  for (int x = 0; x < 800 * 4; ++x) {
    double lum = img.pixel(x, y).r;
    if (lum > 0.02 && lum < 0.98) ++partial;
  }
  EXPECT_GE(partial, 2);
  EXPECT_LE(partial, 6);
}

TEST(Render, TextAlignmentStyleAndSize) {
  struct Case {
    Align align;
    double lo, hi;  // expected range of the ink's centre, stage x
  };
  const Case cases[] = {
      {Align::Left, 100, 200}, {Align::Centre, 350, 450}, {Align::Right, 600, 700}};
  for (const Case& c : cases) {
    Stage s;
    TextStyle st;
    st.box = {100, 100, 600, 50};
    st.size = 24;
    st.align = c.align;
    s.text("Find the key", st);
    Ink k = ink(render_stage_image(s.rt, 800, 480), {100, 100, 600, 50});
    EXPECT_GT(k.count, 50);
    EXPECT_GE(k.centre_x(), c.lo) << int(c.align);
    EXPECT_LE(k.centre_x(), c.hi) << int(c.align);
  }
  auto count = [](bool bold, double size, Color colour) {
    Stage s;
    TextStyle st;
    st.box = {0, 100, 800, 100};
    st.size = size;
    st.bold = bold;
    st.color = colour;
    s.text("Tovermill Exit", st);
    return ink(render_stage_image(s.rt, 800, 480), {0, 100, 800, 100}).count;
  };
  int normal = count(false, 20, {0, 0, 0, 1});
  EXPECT_GT(count(true, 20, {0, 0, 0, 1}), normal);
  EXPECT_GT(count(false, 40, {0, 0, 0, 1}), 2 * normal);
  // Coloured text: the ink takes the style's colour.
  Stage s;
  TextStyle st;
  st.box = {0, 0, 800, 480};
  st.size = 200;
  st.bold = true;
  st.color = Color::hex(0xff0000);
  st.align = Align::Centre;
  s.text("I", st);
  EXPECT_TRUE(near(render_stage_image(s.rt, 800, 480).pixel(400, 240), Color::hex(0xff0000)));
}

TEST(Render, LongTextWrapsInsideItsBoxAndKeepsHardBreaks) {
  Stage s;
  TextStyle st;
  st.box = {100, 100, 200, 200};
  st.size = 20;
  s.text("one two three four five six seven eight nine", st);
  StageImage img = render_stage_image(s.rt, 800, 480);
  EXPECT_EQ(ink(img, {300, 0, 500, 480}).count, 0);  // nothing past the box's right edge
  EXPECT_GT(ink(img, {100, 100, 200, 200}).count, 100);

  Stage two;
  st.box = {100, 100, 600, 200};
  two.text("top\nbottom", st);
  StageImage img2 = render_stage_image(two.rt, 800, 480);
  EXPECT_GT(ink(img2, {100, 100, 600, 100}).count, 20);  // a line above the box's middle
  EXPECT_GT(ink(img2, {100, 200, 600, 100}).count, 20);  // and one below
}

// The distance (stage units, from the shape's right edge) at which the glow's tint fades out,
// and the tint just outside the edge.
struct Reach {
  double distance = 0, edge_tint = 0;
};
Reach glow_reach(const Glow& g, int w = 800, int h = 480) {
  Stage s;
  auto c = s.clip({300, 200});
  s.add(filled(rect_shape({0, 0, 80, 80}), Color::hex(0x000000)), c);
  c->add_glow(g);
  StageImage img = render_stage_image(s.rt, w, h);
  Reach r;
  auto tint = [&](double x) {
    Color p = at(img, x, 240);
    return 1 - p.r;  // green glow on white: red (and blue) drop where it shows
  };
  r.edge_tint = tint(381);
  for (double x = 380.5; x < 800; x += 0.5)
    if (tint(x) > 0.02) r.distance = x - 380;
  return r;
}

TEST(Render, GlowParametersReachTheRenderer) {
  Glow base{Color::hex(0x00ff00), 1, 8, 8, 2, 1, false};
  Reach b = glow_reach(base);
  EXPECT_GT(b.distance, 3);
  EXPECT_LT(b.distance, 12);
  struct Case {
    const char* what;
    Glow g;
    bool farther;  // reaches farther than base (else: same reach, stronger edge)
  };
  Glow blur = base, quality = base, strength = base;
  blur.blur_x = blur.blur_y = 20;
  quality.quality = 3;
  strength.strength = 6;
  const Case cases[] = {
      {"larger blur", blur, true}, {"more passes", quality, true}, {"stronger", strength, false}};
  for (const Case& c : cases) {
    Reach r = glow_reach(c.g);
    if (c.farther) {
      EXPECT_GT(r.distance, b.distance + 4) << c.what;
    } else {
      EXPECT_GT(r.edge_tint, b.edge_tint + 0.1) << c.what;
    }
  }
  // Blur x only: nothing above or below the square beyond antialiasing.
  Glow wide = base;
  wide.blur_y = 0;
  Stage s;
  auto c = s.clip({300, 200});
  s.add(filled(rect_shape({0, 0, 80, 80}), Color::hex(0x000000)), c);
  c->add_glow(wide);
  StageImage img = render_stage_image(s.rt, 800, 480);
  EXPECT_TRUE(near(at(img, 340, 195), kWhite)) << str(at(img, 340, 195));
  EXPECT_FALSE(near(at(img, 384, 240), kWhite)) << str(at(img, 384, 240));
  // Colour and alpha of the glow: a red glow tints red, a glow of alpha 0 shows nothing.
  Glow red = base;
  red.color = Color::hex(0xff0000);
  Stage rs;
  auto rc = rs.clip({300, 200});
  rs.add(filled(rect_shape({0, 0, 80, 80}), Color::hex(0x000000)), rc);
  rc->add_glow(red);
  Color p = at(render_stage_image(rs.rt, 800, 480), 382, 240);
  EXPECT_GT(p.r, 0.9);
  EXPECT_LT(p.g, 0.8);
  Glow none = base;
  none.alpha = 0;
  EXPECT_EQ(glow_reach(none).distance, 0);
  // At 1920x1080 the glow scales with the stage: about the same reach in stage units.
  Reach big = glow_reach(base, 1920, 1080);
  EXPECT_NEAR(big.distance, b.distance, 2.5);
}

TEST(Render, RemovingTheGlowRemovesItsPixels) {
  Stage s;
  auto c = s.clip({300, 200});
  s.add(filled(rect_shape({0, 0, 80, 80}), Color::hex(0x000000)), c);
  c->add_glow({Color::hex(0x00ff00), 1, 8, 8, 5, 1, false});
  EXPECT_FALSE(near(at(render_stage_image(s.rt, 800, 480), 384, 240), kWhite));
  c->clear_filters();
  EXPECT_TRUE(near(at(render_stage_image(s.rt, 800, 480), 384, 240), kWhite));
}

TEST(Render, InnerGlowStaysInsideAndMultipliesWithTheNodesAlpha) {
  Stage s;
  auto c = s.clip({300, 200});
  s.add(filled(ellipse_shape({0, 0, 100, 100}), Color::hex(0xffffff)), c);
  c->add_glow({Color::hex(0x00ff00), 1, 12, 12, 3, 1, true});
  StageImage img = render_stage_image(s.rt, 800, 480);
  Color rim = at(img, 303, 250), mid = at(img, 350, 250), out = at(img, 298, 250);
  EXPECT_LT(rim.r, 0.6) << str(rim);  // green replaces white near the rim
  EXPECT_TRUE(near(mid, kWhite)) << str(mid);
  EXPECT_TRUE(near(out, kWhite)) << str(out);
  // At half alpha, the glow and the shape both fade.
  s.add(filled(rect_shape({0, 0, 800, 480}), Color::hex(0x000000)));
  s.root->set_child_index(*c, 1);
  c->set_alpha(0.5);
  StageImage dim = render_stage_image(s.rt, 800, 480);
  Color rim2 = at(dim, 303, 250), mid2 = at(dim, 350, 250);
  EXPECT_TRUE(near(mid2, {0.5, 0.5, 0.5, 1})) << str(mid2);
  // Half of white, then half of the green glow over it: red drops to a quarter.
  EXPECT_NEAR(rim2.r, 0.25, 0.08) << str(rim2);
  EXPECT_NEAR(rim2.g, 0.75, 0.08) << str(rim2);
}

TEST(Render, BadValuesDrawNothingAndSpoilNothingAfterThem) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Color k{0, 0, 0, 1};
  struct Case {
    const char* what;
    std::function<void(Stage&)> add;
  };
  const Case cases[] = {
      {"NaN rect",
       [&](Stage& s) {
         s.add(filled(rect_shape({nan, 0, 10, 10}), k));
       }},
      {"infinite polygon point",
       [&](Stage& s) {
         s.add(filled(polygon_shape({{0, 0}, {inf, 0}, {0, 10}}), k));
       }},
      {"NaN curve",
       [&](Stage& s) {
         s.add(filled(path_shape({{PathOp::Op::Curve, {{0, 0}, {nan, 1}, {2, 2}}}}), k));
       }},
      {"zero scale",
       [&](Stage& s) {
         s.clip({10, 10})->set_scale(0);
       }},
      {"NaN position",
       [&](Stage& s) {
         auto c = s.clip({0, 0});
         c->set_x(nan);
         s.add(filled(rect_shape({0, 0, 10, 10}), k), c);
       }},
      {"broken UTF-8 text",
       [&](Stage& s) {
         TextStyle st;
         s.text(std::string("bad \xff\xfe \xc3( end"), st);
       }},
      {"NaN font size",
       [&](Stage& s) {
         TextStyle st;
         st.size = nan;
         s.text("x", st);
       }},
      {"huge and NaN glow",
       [&](Stage& s) {
         auto c = s.clip({10, 10});
         s.add(filled(rect_shape({0, 0, 10, 10}), k), c);
         c->add_glow({{}, nan, 1e9, nan, inf, 1000, false});
         c->add_glow({{}, 1, 1e9, 1e9, 2, -3, true});
       }},
      {"empty gradient",
       [&](Stage& s) {
         s.add(filled(rect_shape({0, 0, 10, 10}), Fill::linear({}, {}, {})));
       }},
  };
  for (const Case& c : cases) {
    Stage s;
    c.add(s);
    // Something ordinary after the bad node must still be drawn.
    s.add(filled(rect_shape({600, 300, 100, 100}), Color::hex(0x0000ff)));
    StageImage img = render_stage_image(s.rt, 800, 480);
    EXPECT_TRUE(near(img.pixel(650, 350), Color::hex(0x0000ff))) << c.what;
  }
}

TEST(Render, DeepTreesAreCutOffNotACrash) {
  Stage s;
  ClipPtr cur = s.root;
  for (int i = 0; i < 5000; ++i) cur = s.clip({0, 0}, cur);
  s.add(filled(rect_shape({0, 0, 10, 10}), Color::hex(0)), cur);
  s.add(filled(rect_shape({600, 300, 100, 100}), Color::hex(0x0000ff)));
  StageImage img = render_stage_image(s.rt, 800, 480);
  EXPECT_TRUE(near(img.pixel(650, 350), Color::hex(0x0000ff)));
}

// The largest difference of any channel between two images of the same size.
int max_diff(const StageImage& a, const StageImage& b) {
  if (a.width != b.width || a.height != b.height) return 256;
  int worst = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      worst = std::max(
          worst, std::abs(int((a.pixels[i] >> shift) & 0xff) - int((b.pixels[i] >> shift) & 0xff)));
  return worst;
}

// Frames drawn by a kept canvas (which reuses the pixels of shapes and texts that did not
// change) against the same stage drawn from scratch, over a run of changes.
TEST(RetainedFrames, MatchFreshRenderingThroughChanges) {
  Fixture f;
  // Full-screen background: its rows need no clear, until it goes.
  auto bg = f.rt.make_shape(filled(rect_shape({0, 0, 800, 480}), Color::hex(0xeeeeee)));
  f.root->add_child_at(bg, 0);
  // Pixel-aligned rectangles: a top-to-bottom gradient and a translucent one.
  f.root->add_child_at(
      f.rt.make_shape(filled(rect_shape({0, 440, 800, 40}),
                             Fill::vertical(440, 480, Color::hex(0x336699), Color::hex(0x993366)))),
      1);
  f.root->add_child_at(
      f.rt.make_shape(filled(rect_shape({600, 200, 100, 100}), Color::hex(0x00ff00, 0.5))), 2);
  auto first = std::static_pointer_cast<ShapeNode>(f.root->child_at(3));
  auto label = f.root->text("");  // unnamed: find it by kind
  for (const NodePtr& n : f.root->children())
    if (n->kind() == NodeKind::Text) label = std::static_pointer_cast<TextNode>(n);
  ASSERT_TRUE(label);
  auto glowing = std::static_pointer_cast<Clip>(f.root->child_at(11));
  ASSERT_FALSE(glowing->filters().empty());
  // A dimmed button: a light face under a dark, wide outline, at a third of full alpha. The
  // outline covers the face as one picture would, fresh or retained.
  auto dimmed = f.rt.make_shape(stroked(filled(round_rect_shape({420, 60, 120, 90}, 14),
                                               Color::hex(0xf8f0e0)),
                                        Color::hex(0x202020), 8));
  dimmed->set_alpha(0.35);
  f.root->add_child(dimmed);
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"first frame", [] {}},
      {"same again (from retained pixels)", [] {}},
      {"moved by whole pixels", [&] { first->set_x(first->x() + 10); }},
      {"moved by half a pixel", [&] { first->set_x(first->x() + 0.5); }},
      {"recoloured", [&] { first->set_shape(filled(first->shape(), Color::hex(0x00ff00))); }},
      {"half transparent", [&] { first->set_alpha(0.5); }},
      {"turned", [&] { first->set_rotation(30); }},
      {"new text", [&] { label->set_text("Exit"); }},
      {"text moved", [&] { label->set_y(label->y() + 7); }},
      {"glow stronger",
       [&] {
         glowing->set_filters({{Color::hex(0xff0000), 1, 12, 12, 6, 2}});
       }},
      {"hidden", [&] { first->set_visible(false); }},
      {"background gone: the clear shows again", [&] { f.root->remove_child(*bg); }},
      {"background back", [&] { f.root->add_child_at(bg, 0); }},
      {"background half covering", [&] { bg->set_y(240); }},
  };
  struct Run {
    int w, h;
    bool wide;  // eight pixels at a time where the processor can
  };
  for (Run run : {Run{800, 480, true}, Run{800, 480, false}, Run{1920, 1080, true}}) {
    int w = run.w, h = run.h;
    // Every frame drawn whole by the kept canvas, and only where it changed by a second one.
    StageSurface kept(w, h), partial(w, h);
    kept.canvas().set_wide_blend(run.wide);
    partial.canvas().set_wide_blend(run.wide);
    for (const Step& st : steps) {
      st.change();
      for (int frame = 0; frame < 3; ++frame) {  // each state seen fresh, then retained
        draw_stage(f.rt, kept.canvas());
        cairo_surface_flush(kept.surface());
        partial.draw(f.rt);
        // Up to a few levels of rounding where antialiased edges meet partial alpha; a stale,
        // missing or misplaced shape differs by far more.
        StageImage fresh = render_stage_image(f.rt, w, h);
        EXPECT_LE(max_diff(kept.image(), fresh), 8)
            << st.what << ", frame " << frame << " at " << w << "x" << h << " wide "
            << kept.canvas().wide_blend();
        EXPECT_LE(max_diff(partial.image(), fresh), 8)
            << "partial: " << st.what << ", frame " << frame << " at " << w << "x" << h;
      }
    }
    EXPECT_GT(kept.stats().reused, 100u);  // the retained path did run
    // Back to the first state for the next run.
    first->set_visible(true);
    first->set_alpha(1);
    first->set_rotation(0);
    bg->set_y(0);
  }
}

TEST(RetainedFrames, AShapeMadeAtTheAddressOfAnOldOneIsNotMistakenForIt) {
  // Retained pixels are found by the shape's address; a new node there must not show the old.
  Stage s;
  StageSurface kept(800, 480);
  for (int round = 0; round < 6; ++round) {
    s.root->remove_all_children();
    Color c = round % 2 ? Color::hex(0xff0000) : Color::hex(0x0000ff);
    s.add(filled(rect_shape({100, 100, 200, 200}), c));
    for (int frame = 0; frame < 2; ++frame) {
      kept.draw(s.rt);
      EXPECT_TRUE(near(kept.image().pixel(200, 200), c)) << round << "/" << frame;
    }
  }
}

TEST(Png, WritesAReadableImageAndNamesTheFileOnFailure) {
  Fixture f;
  auto dir = std::filesystem::path(::testing::TempDir()) / "tov_render_png";
  std::filesystem::create_directories(dir);
  for (auto [w, h] : {std::pair{800, 480}, std::pair{1920, 1080}}) {
    std::string path = (dir / ("fixture_" + std::to_string(w) + ".png")).string();
    std::string err;
    ASSERT_TRUE(write_stage_png(f.rt, path, w, h, &err)) << err;
    cairo_surface_t* back = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(back), w);
    EXPECT_EQ(cairo_image_surface_get_height(back), h);
    // The red rectangle survives the round trip.
    cairo_surface_flush(back);
    auto* data = cairo_image_surface_get_data(back);
    int stride = cairo_image_surface_get_stride(back);
    uint32_t px = reinterpret_cast<uint32_t*>(data + (50 * h / 480) * stride)[70 * w / 800];
    EXPECT_EQ(px, 0xffff0000u);
    cairo_surface_destroy(back);
  }
  struct Bad {
    std::string path;
    int w, h;
  };
  const Bad bad[] = {{(dir / "no_such_dir" / "x.png").string(), 800, 480},
                     {(dir / "zero.png").string(), 0, 480},
                     {(dir / "huge.png").string(), 800, kMaxImageSide + 1}};
  for (const Bad& b : bad) {
    std::string err;
    EXPECT_FALSE(write_stage_png(f.rt, b.path, b.w, b.h, &err)) << b.path;
    EXPECT_NE(err.find(b.path), std::string::npos) << err;
  }
  EXPECT_TRUE(render_stage_image(f.rt, -5, 10).pixels.empty());
}

}  // namespace
}  // namespace tov
