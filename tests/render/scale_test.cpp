// SPDX-License-Identifier: MIT
// The stage on screens of another shape: stretched by default, or fitted with margins that
// continue the stage's own edges. Circles must stay round when fitted to a 2340 x 1080 phone,
// a finger must land where the picture shows the thing it taps, and nothing drawn off the
// stage may show in a margin.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>

#include "render/cairo_canvas.h"
#include "render/draw.h"
#include "render/png.h"
#include "render/stage_margins.h"
#include "runtime/runtime.h"

namespace tov {
namespace {

const Color kWall = Color::hex(0x806040), kFloor = Color::hex(0x304060),
            kDot = Color::hex(0xe02020);

bool near(const Color& c, const Color& want, double tol = 0.04) {
  return std::fabs(c.r - want.r) <= tol && std::fabs(c.g - want.g) <= tol &&
         std::fabs(c.b - want.b) <= tol;
}

// A wall over a floor, a circle of diameter 200 at the stage's centre, and a marker drawn
// wholly off the stage, left of it.
struct Scene {
  Library lib;
  Runtime rt{lib};
  Scene() {
    lib.define("Root");
    auto root = rt.make_clip("Root");
    rt.set_root(root);
    root->add_child(rt.make_shape(filled(rect_shape({0, 0, 800, 300}), kWall)));
    root->add_child(rt.make_shape(filled(rect_shape({0, 300, 800, 180}), kFloor)));
    root->add_child(rt.make_shape(filled(ellipse_shape({300, 140, 200, 200}), kDot)));
    root->add_child(rt.make_shape(filled(rect_shape({-200, 0, 190, 480}), kDot)));
  }
};

// The circle's extent in pixels along the row and the column through its centre.
struct Extent {
  int across = 0, down = 0;
};
Extent circle(const StageImage& img, int cx, int cy) {
  Extent e;
  for (int x = 0; x < img.width; ++x) e.across += near(img.pixel(x, cy), kDot, 0.2);
  for (int y = 0; y < img.height; ++y) e.down += near(img.pixel(cx, y), kDot, 0.2);
  return e;
}

TEST(StageScale, FitKeepsCirclesRoundOnAWidePhone) {
  Scene s;
  const int w = 2340, h = 1080;
  StageImage fit = render_stage_image(s.rt, w, h, nullptr, StageScale::Fit);
  ASSERT_EQ(fit.width, w);
  // Scale 1080 / 480 = 2.25: the circle is 450 pixels each way, the stage 1800 wide, centred.
  Extent e = circle(fit, w / 2, 240 * h / 480);
  EXPECT_NEAR(e.across, 450, 3);
  EXPECT_NEAR(e.down, 450, 3);
  EXPECT_EQ(stage_rect(w, h, StageScale::Fit).x, 270);

  // Stretched (the default), the same circle is an ellipse 585 pixels wide.
  StageImage stretched = render_stage_image(s.rt, w, h);
  Extent st = circle(stretched, w / 2, h / 2 + 20);
  EXPECT_NEAR(st.across, 585, 3);
  EXPECT_NEAR(st.down, 450, 3);
}

TEST(StageScale, MarginsContinueTheStageEdgesAndHideWhatIsOffStage) {
  Scene s;
  struct Case {
    const char* what;
    int w, h;
    int mx, my_wall, my_floor;  // a margin column (or row) and two points along it
    bool side;                  // margins left and right (else above and below)
  } cases[] = {
      {"wide phone", 2340, 1080, 100, 200, 1000, true},
      {"tall tablet", 960, 1280, 30, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StageImage img = render_stage_image(s.rt, c.w, c.h, nullptr, StageScale::Fit);
    Rect r = stage_rect(c.w, c.h, StageScale::Fit);
    if (c.side) {
      ASSERT_GT(r.x, c.mx);
      // Left margin: wall colour beside the wall, floor beside the floor; never the marker
      // that lies off the stage there.
      EXPECT_TRUE(near(img.pixel(c.mx, c.my_wall), kWall));
      EXPECT_TRUE(near(img.pixel(c.mx, c.my_floor), kFloor));
      EXPECT_TRUE(near(img.pixel(c.w - 1 - c.mx, c.my_floor), kFloor));
      EXPECT_TRUE(near(img.pixel(0, 0), kWall));
    } else {
      ASSERT_GT(r.y, c.mx);
      // Above the stage the wall runs on; below it the floor.
      EXPECT_TRUE(near(img.pixel(c.w / 4, c.mx), kWall));
      EXPECT_TRUE(near(img.pixel(c.w / 4, c.h - 1 - c.mx), kFloor));
      EXPECT_EQ(r.w, c.w);
    }
  }
}

TEST(StageScale, RetainedWindowCanvasRepaintsMarginsEveryFrame) {
  // The desktop draws frame after frame into one surface with a retained canvas: the margins
  // follow the stage's edges as they change.
  Scene s;
  const int w = 1200, h = 480;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  auto margin = [&] {
    cairo_surface_flush(surface);
    auto* row =
        cairo_image_surface_get_data(surface) + 100 * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<uint32_t*>(row)[10] & 0xffffffu;
  };
  {
    CairoCanvas canvas(cr, w, h, true);
    draw_stage(s.rt, canvas, Color{1, 1, 1, 1}, StageScale::Fit);
    EXPECT_EQ(margin(), 0x806040u);
    s.rt.root()->add_child(s.rt.make_shape(filled(rect_shape({0, 0, 800, 300}), kFloor)));
    draw_stage(s.rt, canvas, Color{1, 1, 1, 1}, StageScale::Fit);
    EXPECT_EQ(margin(), 0x304060u);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

TEST(StageScale, PointerMapsBackOntoTheFittedStage) {
  // Output points of stage corners and centre map back to them; a margin point lies off it.
  const double w = 2340, h = 1080;
  Matrix m = stage_to_output(static_cast<int>(w), static_cast<int>(h), StageScale::Fit);
  for (Point p : {Point{0, 0}, Point{800, 480}, Point{400, 240}, Point{735, 95}}) {
    Point out = m.apply(p);
    Point back = output_to_stage(out, w, h, StageScale::Fit);
    EXPECT_NEAR(back.x, p.x, 1e-9);
    EXPECT_NEAR(back.y, p.y, 1e-9);
  }
  EXPECT_LT(output_to_stage({100, 500}, w, h, StageScale::Fit).x, 0);
  EXPECT_GT(output_to_stage({2300, 500}, w, h, StageScale::Fit).x, 800);
  // Stretched, the whole output is the stage.
  Point s = output_to_stage({2340, 540}, w, h, StageScale::Stretch);
  EXPECT_NEAR(s.x, 800, 1e-9);
  EXPECT_NEAR(s.y, 240, 1e-9);
  // An output of the stage's own shape has no margins either way.
  Rect same = stage_rect(1600, 960, StageScale::Fit);
  EXPECT_EQ(same.x, 0);
  EXPECT_EQ(same.w, 1600);
}

TEST(StageScale, MarginFillSurvivesDegenerateBoxes) {
  uint32_t px[4 * 3];
  for (uint32_t& p : px) p = 0xff102030u;
  px[5] = 0xffffffffu;
  // Empty, inverted and outside boxes change nothing; a one-pixel stage spreads its colour.
  fill_stage_margins(px, 4, 4, 3, 2, 1, 2, 2);
  fill_stage_margins(px, 4, 4, 3, 3, 2, 1, 1);
  fill_stage_margins(px, 4, 4, 3, 9, 9, 12, 12);
  fill_stage_margins(nullptr, 4, 4, 3, 0, 0, 4, 3);
  EXPECT_EQ(px[0], 0xff102030u);
  EXPECT_EQ(px[5], 0xffffffffu);
  fill_stage_margins(px, 4, 4, 3, 1, 1, 2, 2);
  for (uint32_t p : px) EXPECT_EQ(p, 0xffffffffu);
}

}  // namespace
}  // namespace tov
