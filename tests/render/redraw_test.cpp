// SPDX-License-Identifier: MIT
// Partial redraws: a canvas that keeps the last frame and redraws only where the picture
// changed must show what a whole redraw shows. Checked over the rooms' walkthroughs (every
// frame the game changed, from the first tap to the level-complete page) and on small stages
// for what a walkthrough may not hit by chance: a drag draws only the item's old and new
// places, a change of stacking order alone, a text that sticks out of its box.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "hosts/common/app_setup.h"
#include "hosts/common/game_sounds.h"
#include "hosts/common/headless_services.h"
#include "hosts/headless/headless.h"
#include "hosts/headless/script.h"
#include "hosts/headless/script_runner.h"
#include "render/draw.h"
#include "render/stage_surface.h"
#include "tests/support/script_run.h"

namespace tov {
namespace {

namespace fs = std::filesystem;

// The largest difference of any channel of any pixel; `where` gets the first pixel that differs
// by that much.
int max_diff(const StageSurface& a, const StageSurface& b, int* wx = nullptr, int* wy = nullptr) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* ra = reinterpret_cast<const uint32_t*>(a.data() + static_cast<size_t>(y) * a.stride());
    const auto* rb = reinterpret_cast<const uint32_t*>(b.data() + static_cast<size_t>(y) * b.stride());
    if (std::equal(ra, ra + a.width(), rb)) continue;
    for (int x = 0; x < a.width(); ++x)
      for (int shift = 0; shift < 32; shift += 8) {
        int d = std::abs(int((ra[x] >> shift) & 0xff) - int((rb[x] >> shift) & 0xff));
        if (d > worst) {
          worst = d;
          if (wx) *wx = x, *wy = y;
        }
      }
  }
  return worst;
}

// The whole picture drawn again by a canvas that keeps its sprites, as before partial redraws.
void draw_whole(Runtime& rt, StageSurface& s, StageScale scale = StageScale::Stretch) {
  draw_stage(rt, s.canvas(), Color{1, 1, 1, 1}, scale);
  cairo_surface_flush(s.surface());
}

double covered(const std::vector<Rect>& regions) {
  double a = 0;
  for (const Rect& r : regions) a += r.w * r.h;
  return a;
}

// Up to a few levels where antialiased edges meet partial alpha (a shape drawn straight by cairo
// on one side, from its kept pixels on the other); a stale or missing shape differs by far more.
constexpr int kTolerance = 8;

struct Walk {
  int room;
  int width, height;
  StageScale scale;
};

class RoomWalkthrough : public ::testing::TestWithParam<Walk> {};

TEST_P(RoomWalkthrough, PartialFramesMatchWholeOnes) {
  const Walk walk = GetParam();
  fs::path dir = fs::temp_directory_path() /
                 ("tov-redraw-" + std::to_string(::getpid()) + "-" + std::to_string(walk.room));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  Options opts;
  opts.headless = true;
  opts.data_dir = (dir / "data").string();
  opts.settings = (dir / "settings.json").string();
  opts.ads = AdMode::None;
  Script script;
  std::string error;
  ASSERT_TRUE(parse_script(
      script_run::read_file(script_run::room_script(walk.room, "walkthrough.script")), &script,
      &error))
      << error;

  RecordingSound sound;
  for (const std::string& name : game_sound_names()) sound.register_sound(name);
  ScriptedNetwork network(true);
  RecordingLinks links;
  HeadlessApp app;
  std::ostringstream log;
  GameSession session(opts, {&sound, &network, &links, &app}, [&](const std::string& m) {
    log << m << "\n";
  });
  Runtime& rt = session.runtime();

  StageSurface partial(walk.width, walk.height), whole(walk.width, walk.height);
  uint64_t drawn_revision = 0;
  int frames = 0, partial_frames = 0, failures = 0;
  double area = 0;
  // After every tick that changed something, as the hosts draw.
  auto check = [&] {
    if (rt.revision() == drawn_revision || failures > 3) return;
    drawn_revision = rt.revision();
    partial.draw(rt, Color{1, 1, 1, 1}, walk.scale);
    draw_whole(rt, whole, walk.scale);
    ++frames;
    area += covered(partial.drawn_regions());
    if (partial.drawn_regions().size() != 1 ||
        covered(partial.drawn_regions()) < walk.width * walk.height)
      ++partial_frames;
    int x = 0, y = 0, d = max_diff(partial, whole, &x, &y);
    if (d > kTolerance) {
      ++failures;
      ADD_FAILURE() << "room " << walk.room << ", frame " << frames << " at " << rt.now_ms()
                    << " ms: differs by " << d << " at (" << x << ", " << y << ")";
    }
  };
  rt.on_frame(check, false);

  ScriptEnv env = script_env(session, app, network);
  std::ostringstream out, err;
  ScriptResult r = run_script(script, env, out, err);
  EXPECT_EQ(r.status, 0) << err.str();
  check();
  // The walk changed the picture often, and most frames were partial ones covering far less
  // than the screen.
  EXPECT_GT(frames, 200);
  EXPECT_GT(partial_frames, frames / 2);
  EXPECT_LT(area / frames, 0.5 * walk.width * walk.height);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomWalkthrough,
                         ::testing::Values(Walk{1, 560, 336, StageScale::Stretch},
                                           Walk{2, 560, 336, StageScale::Stretch},
                                           Walk{3, 600, 400, StageScale::Fit}),
                         [](const auto& info) {
                           return "Room" + std::to_string(info.param.room);
                         });

// A small stage: a gradient wall, a few overlapping shapes, a caption.
struct Stage {
  Library lib;
  Runtime rt{lib};
  ClipPtr root;
  Stage() {
    lib.define("Root");
    root = rt.make_clip("Root");
    rt.set_root(root);
    root->add_child(rt.make_shape(filled(rect_shape({0, 0, 800, 480}),
                                         Fill::vertical(0, 480, Color::hex(0x445566),
                                                        Color::hex(0xccbbaa)))));
    for (int i = 0; i < 12; ++i)
      root->add_child(rt.make_shape(
          filled(round_rect_shape({40.0 + 60 * i, 300, 90, 60}, 8), Color::hex(0x208040 + i * 16))));
  }
  std::shared_ptr<ShapeNode> add(Shape s) {
    auto n = rt.make_shape(std::move(s));
    root->add_child(n);
    return n;
  }
};

TEST(PartialRedraw, ADragDrawsOnlyTheItemsOldAndNewPlaces) {
  Stage s;
  auto item = s.add(filled(ellipse_shape({0, 0, 40, 40}), Color::hex(0xd04020)));
  StageSurface partial(800, 480), whole(800, 480);
  partial.draw(s.rt);
  EXPECT_TRUE(partial.drawn_regions().size() == 1 && covered(partial.drawn_regions()) == 800 * 480)
      << "the first frame is whole";
  EXPECT_FALSE(partial.draw(s.rt)) << "nothing changed, nothing drawn";
  for (int step = 0; step < 12; ++step) {
    // Far apart: two regions; close by: one around both.
    Point p = step % 2 ? Point{600.0 - step * 3.3, 120.0 + step} : Point{100.0 + step * 7.1, 320};
    item->set_position(p.x, p.y);
    ASSERT_TRUE(partial.draw(s.rt));
    draw_whole(s.rt, whole);
    EXPECT_LE(max_diff(partial, whole), kTolerance) << "step " << step;
    // Each place is the item's 40 x 40 plus its edges: well under 2 x 50 x 50 in all.
    EXPECT_LE(covered(partial.drawn_regions()), 2 * 50 * 50) << "step " << step;
    for (const Rect& r : partial.drawn_regions())
      EXPECT_TRUE(r.intersects({p.x, p.y, 40, 40}) || step == 0 ||
                  r.w * r.h <= 50 * 50)
          << "step " << step;
  }
}

TEST(PartialRedraw, StackingOrderScreenChangesAndStickingOutText) {
  Stage s;
  StageSurface partial(800, 480), whole(800, 480);
  auto a = s.add(filled(rect_shape({100, 100, 200, 150}), Color::hex(0xff0000)));
  auto b = s.add(filled(rect_shape({150, 150, 200, 150}), Color::hex(0x0000ff, 0.7)));
  TextStyle style;
  style.box = {500, 40, 60, 20};  // far too narrow for one word: it runs out of the box
  style.size = 28;
  auto text = s.rt.make_text(style, "Overflowing");
  s.root->add_child(text);
  auto glowing = s.rt.make_clip("");
  glowing->add_child(s.rt.make_shape(filled(rect_shape({600, 300, 80, 80}), Color::hex(0xffffff))));
  glowing->add_glow({Color::hex(0xffd040), 1, 16, 16, 3, 2});
  s.root->add_child(glowing);
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"first frame", [] {}},
      {"lower one to the bottom: only the order changes", [&] { s.root->set_child_index(*b, 1); }},
      {"and back on top", [&] { s.root->raise_to_top(*b); }},
      {"two swap far down the list", [&] {
         s.root->set_child_index(*s.root->child_at(3), 8);
       }},
      {"text changes, still sticking out", [&] { text->set_text("Overflowing again"); }},
      {"text moves", [&] { text->set_x(text->x() - 37.5); }},
      {"glowing child moves inside the group", [&] { glowing->child_at(0)->set_x(-20); }},
      {"glow goes", [&] { glowing->clear_filters(); }},
      {"a whole new screen", [&] {
         for (int i = s.root->num_children(); i-- > 1;) s.root->remove_child(*s.root->child_at(i));
         s.add(filled(ellipse_shape({10, 10, 700, 400}), Color::hex(0x336699)));
       }},
  };
  for (const Step& st : steps) {
    st.change();
    partial.draw(s.rt);
    draw_whole(s.rt, whole);
    int x = 0, y = 0;
    EXPECT_LE(max_diff(partial, whole, &x, &y), kTolerance) << st.what << " at " << x << ", " << y;
  }
}

}  // namespace
}  // namespace tov
