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

  // partial: what the hosts draw (only what changed, standing parts from kept pictures);
  // whole: the whole frame on a canvas that keeps pixels; plain: the whole frame shape by shape,
  // nothing kept at all.
  StageSurface partial(walk.width, walk.height), whole(walk.width, walk.height),
      plain(walk.width, walk.height, false);
  uint64_t drawn_revision = 0;
  int frames = 0, partial_frames = 0, failures = 0;
  double area = 0;
  // After every tick that changed something, as the hosts draw.
  auto check = [&] {
    if (rt.revision() == drawn_revision || failures > 3) return;
    drawn_revision = rt.revision();
    partial.draw(rt, Color{1, 1, 1, 1}, walk.scale);
    draw_whole(rt, whole, walk.scale);
    draw_whole(rt, plain, walk.scale);
    ++frames;
    area += covered(partial.drawn_regions());
    if (partial.drawn_regions().size() != 1 ||
        covered(partial.drawn_regions()) < walk.width * walk.height)
      ++partial_frames;
    for (const StageSurface* other : {&whole, &plain}) {
      int x = 0, y = 0, d = max_diff(partial, *other, &x, &y);
      if (d > kTolerance) {
        ++failures;
        ADD_FAILURE() << "room " << walk.room << ", frame " << frames << " at " << rt.now_ms()
                      << " ms: differs from the " << (other == &plain ? "plain" : "whole")
                      << " frame by " << d << " at (" << x << ", " << y << ")";
      }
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
  // Standing parts came from kept pictures, screens entered again among them.
  EXPECT_GT(partial.stats().kept_painted, 20u);
  EXPECT_GT(partial.stats().kept_reused, partial.stats().kept_painted);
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

// Kept pictures: a standing part is composited from the picture kept for it, which must give
// way to every change inside it, however deep, and be found again by a fresh instance of the
// same art. Each step is compared with a plain frame (nothing kept at all).
struct KeptStage {
  Library lib;
  Runtime rt{lib};
  ClipPtr root;
  KeptStage() {
    lib.define("Root");
    // A backdrop of many leaves, a nested clip, a glowing badge and a caption.
    Symbol& wall = lib.define("Wall");
    wall.shape(1, 1,
               filled(rect_shape({0, 0, 800, 480}),
                      Fill::vertical(0, 480, Color::hex(0x445566), Color::hex(0xccbbaa))));
    for (int i = 0; i < 10; ++i)
      wall.shape(1, 1,
                 filled(round_rect_shape({30.0 + 70 * i, 260, 60, 90}, 9),
                        Color::hex(0x206040 + i * 0x101010, 0.8)));
    wall.child(1, 1, "box", "Box", {Transform{200, 100}});
    wall.child(1, 1, "badge", "Badge", {Transform{520, 80}});
    TextStyle style;
    style.box = {40, 400, 400, 30};
    style.size = 22;
    style.color = Color::hex(0xffffff);
    wall.text(1, 1, "caption", "A caption", style);
    Symbol& box = lib.define("Box");
    box.shape(1, 1, filled(rect_shape({0, 0, 160, 120}), Color::hex(0x885533)));
    box.shape(1, 1,
              stroked(filled(ellipse_shape({40, 20, 80, 80}), Color::hex(0xddcc44)),
                      Color::hex(0x222222), 3));
    box.child(1, 1, "lid", "Lid", {Transform{10, -20}});
    Symbol& lid = lib.define("Lid", 2);
    lid.shape(1, 1, filled(rect_shape({0, 0, 140, 24}), Color::hex(0x663311)));
    lid.shape(1, 1, filled(rect_shape({60, 4, 20, 16}), Color::hex(0xccccdd)));
    lid.shape(2, 2, filled(rect_shape({0, -30, 140, 24}), Color::hex(0x663311)));
    lid.shape(2, 2, filled(rect_shape({60, -26, 20, 16}), Color::hex(0x55aa55)));
    Symbol& badge = lib.define("Badge");
    badge.shape(1, 1, filled(ellipse_shape({0, 0, 60, 60}), Color::hex(0xffd040)));
    badge.shape(1, 1, filled(ellipse_shape({15, 15, 30, 30}), Color::hex(0xaa3300)));
    root = rt.make_clip("Root");
    rt.set_root(root);
    enter();
  }
  ClipPtr wall() const { return root->clip("wall"); }
  // The wall as a fresh instance, the old one gone (a screen entered again).
  void enter() {
    if (ClipPtr w = wall()) root->remove_child(*w);
    ClipPtr w = rt.make_clip("Wall", "wall");
    root->add_child(w);
    w->clip("badge")->add_glow({Color::hex(0x40d0ff), 1, 10, 10, 2, 2});
  }
  std::shared_ptr<ShapeNode> backdrop(int i) const {
    return std::static_pointer_cast<ShapeNode>(wall()->child_at(i));
  }
};

TEST(KeptPictures, GiveWayToEveryChangeInsideAndComeBackForAFreshInstance) {
  KeptStage s;
  StageSurface partial(640, 384), whole(640, 384), plain(640, 384, false);
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"first frame", [] {}},
      {"nothing changed", [] {}},
      {"a backdrop leaf changes colour",
       [&] {
         Shape sh = s.backdrop(3)->shape();
         sh.fill = Fill::solid(Color::hex(0xff00ff));
         s.backdrop(3)->set_shape(sh);
       }},
      {"a backdrop leaf moves by a fraction", [&] { s.backdrop(5)->set_x(7.25); }},
      {"a backdrop leaf hides", [&] { s.backdrop(6)->set_visible(false); }},
      {"and shows again", [&] { s.backdrop(6)->set_visible(true); }},
      {"two backdrop leaves swap", [&] { s.wall()->set_child_index(*s.backdrop(2), 4); }},
      {"a leaf is added to the backdrop",
       [&] {
         s.wall()->add_child_at(
             s.rt.make_shape(filled(ellipse_shape({300, 20, 200, 120}), Color::hex(0x0000ff, 0.5))),
             3);
       }},
      {"a leaf goes", [&] { s.wall()->remove_child(*s.backdrop(3)); }},
      {"the caption's text", [&] { s.wall()->text("caption")->set_text("Another caption"); }},
      {"a nested clip's frame, two levels down",
       [&] { s.wall()->clip("box")->clip("lid")->goto_and_stop(2); }},
      {"a leaf two levels down changes",
       [&] {
         auto lid = s.wall()->clip("box")->clip("lid");
         lid->child_at(0)->set_alpha(0.4);
       }},
      {"inside the glowing group", [&] { s.wall()->clip("badge")->child_at(1)->set_x(12); }},
      {"the glow itself",
       [&] {
         s.wall()->clip("badge")->set_filters({{Color::hex(0xff4040), 0.8, 16, 16, 2, 1}});
       }},
      {"the whole wall fades", [&] { s.wall()->set_alpha(0.6); }},
      {"and comes back", [&] { s.wall()->set_alpha(1); }},
      {"the whole wall moves by whole pixels", [&] { s.wall()->set_x(-20); }},
      {"a fresh instance of the wall", [&] { s.enter(); }},
      {"and another, drawn again", [&] { s.enter(); }},
  };
  uint64_t reused_before_enter = 0;
  for (const Step& st : steps) {
    if (std::string(st.what) == "and another, drawn again")
      reused_before_enter = partial.stats().kept_reused;
    st.change();
    partial.draw(s.rt);
    draw_whole(s.rt, whole);
    draw_whole(s.rt, plain);
    for (const StageSurface* other : {&whole, &plain}) {
      int x = 0, y = 0;
      EXPECT_LE(max_diff(partial, *other, &x, &y), kTolerance)
          << st.what << ": differs from the " << (other == &plain ? "plain" : "whole")
          << " frame at " << x << ", " << y;
    }
  }
  EXPECT_GT(partial.stats().kept_painted, 0u);
  // The second fresh instance looks like the first: its standing parts are all found kept.
  EXPECT_GT(partial.stats().kept_reused, reused_before_enter);
}

TEST(KeptPictures, StayWithinTheirBudgetAndDrawRightAfterEviction) {
  KeptStage s;
  StageSurface partial(640, 384), plain(640, 384, false);
  // Room for about one wall's pictures: each look of the backdrop pushes the last ones out.
  const size_t budget = 640 * 384 * 4 * 3 / 2;
  partial.canvas().set_kept_budget(budget);
  for (int round = 0; round < 3; ++round)
    for (int look = 0; look < 4; ++look) {
      Shape sh = s.backdrop(0)->shape();
      sh.fill = Fill::vertical(0, 480, Color::hex(0x112233 * (look + 1)), Color::hex(0xccbbaa));
      s.backdrop(0)->set_shape(sh);
      partial.draw(s.rt);         // a changed look: drawn as it stands
      draw_whole(s.rt, partial);  // the look stood a frame: now it is kept
      draw_whole(s.rt, plain);
      EXPECT_LE(partial.stats().kept_bytes, budget) << "round " << round << ", look " << look;
      int x = 0, y = 0;
      EXPECT_LE(max_diff(partial, plain, &x, &y), kTolerance)
          << "round " << round << ", look " << look << " at " << x << ", " << y;
    }
  EXPECT_GT(partial.stats().kept_painted, 8u) << "looks pushed out were painted again";
}

// What an opaque kept picture covers wholly (a wall under an open close-up) is left out of the
// frame, and shows again when the cover goes or turns translucent.
TEST(KeptPictures, WhatAnOpaquePictureCoversIsLeftOut) {
  KeptStage s;
  StageSurface partial(640, 384), plain(640, 384, false);
  ClipPtr panel = s.rt.make_clip("");
  panel->add_child(s.rt.make_shape(filled(rect_shape({0, 0, 800, 480}), Color::hex(0x203040))));
  panel->add_child(
      s.rt.make_shape(filled(ellipse_shape({200, 100, 300, 200}), Color::hex(0xe0c080))));
  auto frame = [&](const char* what, uint64_t* reused = nullptr) {
    uint64_t before = partial.stats().kept_reused;
    draw_whole(s.rt, partial);
    draw_whole(s.rt, plain);
    if (reused) *reused = partial.stats().kept_reused - before;
    int x = 0, y = 0;
    EXPECT_LE(max_diff(partial, plain, &x, &y), kTolerance) << what << " at " << x << ", " << y;
  };
  uint64_t shown = 0;
  frame("the wall");
  frame("the wall, kept", &shown);
  EXPECT_GE(shown, 4u) << "the backdrop, the box and its lid, the badge";
  s.root->add_child(panel);
  frame("the panel over it");
  frame("the panel, kept", &shown);
  EXPECT_EQ(shown, 1u) << "only the panel: all else lies under it";
  panel->set_x(100);
  frame("the panel moved: part of the wall shows");
  frame("the panel moved, kept", &shown);
  EXPECT_GT(shown, 1u);
  panel->set_x(0);
  panel->set_alpha(0.5);
  frame("a translucent panel: the wall shows through");
  frame("a translucent panel, kept", &shown);
  EXPECT_GT(shown, 1u);
  s.root->remove_child(*panel);
  frame("the panel gone");
}

}  // namespace
}  // namespace tov
