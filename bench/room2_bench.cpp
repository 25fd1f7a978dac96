// SPDX-License-Identifier: MIT
// Room 2's moving close-ups on its real art, at 800x480 and 1920x1080: the tile board while one
// tile slides, and the timed stop while its wheel turns (one runtime tick and one redraw of what
// changed a frame, as the desktop host draws), each beside the fill floor (one plain full-frame
// fill of the same image).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/fixtures.h"
#include "kit/level_art.h"
#include "rooms/room.h"
#include "render/cairo_canvas.h"
#include "render/draw.h"
#include "runtime/runtime.h"

namespace tov::bench {
namespace {

using Clock = std::chrono::steady_clock;

struct Surface {
  explicit Surface(int w, int h)
      : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
        cr(cairo_create(surface)),
        canvas(std::make_unique<CairoCanvas>(cr, w, h)) {}
  cairo_surface_t* surface;
  cairo_t* cr;
  std::unique_ptr<CairoCanvas> canvas;
  StageRedraw redraw;
  void draw(Runtime& rt) {
    redraw.draw(rt, *canvas);
    cairo_surface_flush(surface);
  }
  ~Surface() {
    canvas.reset();  // it still holds the cairo context
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  // The best per-fill microseconds of a few batches of opaque full-frame fills.
  double fill_floor() {
    double best = 1e30;
    for (int batch = 0; batch < 5; ++batch) {
      auto t0 = Clock::now();
      for (int i = 0; i < 50; ++i) {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_surface_flush(surface);
      }
      best =
          std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / 50);
    }
    return best;
  }
};

// Room 2's level clip on the view of `frame` with `hotspot` open.
ClipPtr open_scene(Library& lib, Runtime& rt, int frame, const std::string& hotspot) {
  if (!lib.has("Room2BenchRoot")) lib.define("Room2BenchRoot");
  rt.set_root(rt.make_clip("Room2BenchRoot"));
  ClipPtr level = rt.make_clip("MainGameMc2", "MainGameMc2");
  rt.root()->add_child(level);
  level->goto_and_stop(frame);
  if (ClipPtr m = level->clip_path(hotspot)) m->goto_and_stop(2);
  return level;
}

void report(benchmark::State& state, const std::string& key, Clock::time_point t0,
            double floor) {
  double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count() /
              std::max<int64_t>(1, state.iterations());
  record(key + " " + std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)), us);
  state.counters["fill_floor_us"] = floor;
  state.counters["x_fill_floor"] = us / floor;
}

void BM_Room2TileSliding(benchmark::State& state) {
  Library lib;
  build_level_art(lib);
  Runtime rt(lib);
  ClipPtr level = open_scene(lib, rt, 2, "Clip1.m6");
  ClipPtr tile = level->clip_path("Clip1.m6.m6_1.m1");
  if (!tile) {
    state.SkipWithError("no tile m1 in the tile board");
    return;
  }
  const double x0 = tile->x();
  Surface s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  s.draw(rt);
  const double floor = s.fill_floor();
  int f = 0;
  auto t0 = Clock::now();
  for (auto _ : state) {
    // A 0.4 s slide over to the neighbour's place, twelve frames, again and again.
    tile->set_x(x0 + 76.0 * (f++ % 12) / 12);
    s.draw(rt);
  }
  report(state, "room2 tile", t0, floor);
}
BENCHMARK(BM_Room2TileSliding)
    ->Args({800, 480})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);

void BM_Room2WheelTurning(benchmark::State& state) {
  Library lib;
  build_level_art(lib);
  Runtime rt(lib);
  ClipPtr level = open_scene(lib, rt, 4, "Clip3.m33");
  ClipPtr up = level->clip_path("Clip3.m33.m33_1");
  if (up) up->goto_and_stop("a2");
  ClipPtr wheel = up ? up->clip("a1") : nullptr;
  if (!wheel || !wheel->playing()) {
    state.SkipWithError("no turning wheel in the timed stop");
    return;
  }
  Surface s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  s.draw(rt);
  const double floor = s.fill_floor();
  auto t0 = Clock::now();
  for (auto _ : state) {
    rt.tick();  // the wheel moves on one frame
    s.draw(rt);
  }
  report(state, "room2 wheel", t0, floor);
  state.counters["wheel_frame"] = wheel->current_frame();
}
BENCHMARK(BM_Room2WheelTurning)
    ->Args({800, 480})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tov::bench
