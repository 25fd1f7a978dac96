// SPDX-License-Identifier: MIT
// The platform layer's speed: one runtime tick of a busy tree, a full redraw of a room-like
// screen beside the fill floor (one plain full-frame fill of the same image), and an idle
// frame of the host loop, which must not draw at all; then the game's real screens: a wall of
// room 1, an open close-up, a frame of a drag over the wall and a screen's first frame, at
// 800x480 and 1920x1080. Ends with a summary against the targets.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "bench/fixtures.h"
#include "bench/room_screens.h"
#include "engine/LevelBase.h"
#include "hosts/common/frame_loop.h"
#include "render/cairo_canvas.h"
#include "render/draw.h"

namespace tov::bench {
namespace {

using Clock = std::chrono::steady_clock;

double us_since(Clock::time_point t0, int64_t iterations) {
  double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  return iterations > 0 ? us / iterations : 0;
}

// An image surface with a canvas kept across frames, as the desktop host keeps its own.
struct Target {
  cairo_surface_t* surface;
  cairo_t* cr;
  CairoCanvas* canvas;
  Target(int w, int h)
      : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
        cr(cairo_create(surface)),
        canvas(new CairoCanvas(cr, w, h)) {}
  ~Target() {
    delete canvas;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  // The floor: one opaque full-frame fill, straight through cairo.
  void fill() {
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_surface_flush(surface);
  }
};

double fill_floor_us(Target& t) {
  double best = 1e30;
  for (int batch = 0; batch < 5; ++batch) {
    auto t0 = Clock::now();
    for (int i = 0; i < 50; ++i) t.fill();
    best = std::min(best, us_since(t0, 50));
  }
  return best;
}

std::string size_name(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

void BM_Tick(benchmark::State& state) {
  Library lib;
  Runtime rt(lib);
  build_tick_tree(lib, rt, 2000, 200);
  auto t0 = Clock::now();
  for (auto _ : state) rt.tick();
  record("tick", us_since(t0, state.iterations()));
  state.counters["clips"] = 2000;
  state.counters["playing"] = 200;
}
BENCHMARK(BM_Tick)->Unit(benchmark::kMicrosecond);

void BM_FillFloor(benchmark::State& state) {
  int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  Target t(w, h);
  auto t0 = Clock::now();
  for (auto _ : state) t.fill();
  record("fill " + size_name(w, h), us_since(t0, state.iterations()));
}
BENCHMARK(BM_FillFloor)->Args({800, 480})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

void BM_Redraw(benchmark::State& state) {
  int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  Library lib;
  Runtime rt(lib);
  build_screen(lib, rt, 300, 30);
  Target t(w, h);
  draw_stage(rt, *t.canvas);  // warm the font and layout caches, as any frame after the first
  double floor = fill_floor_us(t);
  auto t0 = Clock::now();
  for (auto _ : state) {
    draw_stage(rt, *t.canvas);
    cairo_surface_flush(t.surface);
  }
  double us = us_since(t0, state.iterations());
  record("redraw " + size_name(w, h), us);
  const auto& st = t.canvas->stats();
  double frames = static_cast<double>(state.iterations()) + 2;
  state.counters["drawn_per_frame"] = st.direct / frames;
  state.counters["reused_per_frame"] = st.reused / frames;
  state.counters["retained_MB"] = st.bytes / 1048576.0;
  state.counters["fill_floor_us"] = floor;
  state.counters["x_fill_floor"] = us / floor;
}
BENCHMARK(BM_Redraw)->Args({800, 480})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

// The same screen drawn by a canvas that keeps nothing (a screenshot, or the first frame of a
// new screen): every shape and text rasterised by cairo.
void BM_RedrawFromScratch(benchmark::State& state) {
  Library lib;
  Runtime rt(lib);
  build_screen(lib, rt, 300, 30);
  Target t(800, 480);
  CairoCanvas fresh(t.cr, 800, 480, false);
  draw_stage(rt, fresh);
  double floor = fill_floor_us(t);
  auto t0 = Clock::now();
  for (auto _ : state) {
    draw_stage(rt, fresh);
    cairo_surface_flush(t.surface);
  }
  double us = us_since(t0, state.iterations());
  record("scratch 800x480", us);
  state.counters["x_fill_floor"] = us / floor;
}
BENCHMARK(BM_RedrawFromScratch)->Unit(benchmark::kMicrosecond);

// A frame as play makes them: the screen stands, one panel (nine shapes and a caption) slides
// by a fraction of a pixel per frame, so it is drawn afresh while the rest is retained.
void BM_RedrawOneMoving(benchmark::State& state) {
  Library lib;
  Runtime rt(lib);
  build_screen(lib, rt, 300, 30);
  NodePtr panel;
  for (const NodePtr& n : rt.root()->children())
    if (n->kind() == NodeKind::Clip) panel = n;  // the last panel: drawn on top
  Target t(800, 480);
  draw_stage(rt, *t.canvas);
  double floor = fill_floor_us(t);
  double x = panel->x();
  auto t0 = Clock::now();
  for (auto _ : state) {
    panel->set_x(x += 0.37);
    draw_stage(rt, *t.canvas);
    cairo_surface_flush(t.surface);
  }
  double us = us_since(t0, state.iterations());
  record("moving 800x480", us);
  state.counters["x_fill_floor"] = us / floor;
}
BENCHMARK(BM_RedrawOneMoving)->Unit(benchmark::kMicrosecond);

void BM_IdleFrame(benchmark::State& state) {
  Library lib;
  Runtime rt(lib);
  build_screen(lib, rt, 300, 30);
  Target t(800, 480);
  uint64_t drawn = 0;
  FrameLoop loop(rt, [&] {
    draw_stage(rt, *t.canvas);
    ++drawn;
  });
  double wall = 0;
  loop.step(wall);  // the first frame is drawn
  drawn = 0;
  auto t0 = Clock::now();
  for (auto _ : state) loop.step(wall += Runtime::kFrameMs);  // one tick, nothing changed
  record("idle", us_since(t0, state.iterations()));
  results()["idle draws"] = static_cast<double>(drawn);
  state.counters["draws"] = static_cast<double>(drawn);
  state.counters["ticks"] = static_cast<double>(loop.ticks());
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

// ---- the game's real screens: room 1 ----------------------------------------------------------

// A screen that stands, drawn whole on a canvas that kept what it drew (a window exposed or
// resized, a frame where most of the screen changed). Frames where nothing changed draw nothing.
// Warm: the pictures kept of its standing parts are there, as on any frame after the first.
// Cold: they are dropped before each frame, so every standing part is painted again (the leaves'
// own pixels and the text layouts stay).
void steady(benchmark::State& state, Room1& room, const std::string& key, bool cold) {
  int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  Target t(w, h);
  draw_stage(*room.rt, *t.canvas);  // the frame before
  draw_stage(*room.rt, *t.canvas);
  double floor = fill_floor_us(t);
  double us = 0;
  for (auto _ : state) {
    if (cold) t.canvas->forget_kept();
    auto t0 = Clock::now();
    draw_stage(*room.rt, *t.canvas);
    cairo_surface_flush(t.surface);
    double one = us_since(t0, 1);
    us += one;
    state.SetIterationTime(one / 1e6);
  }
  us /= std::max<int64_t>(1, state.iterations());
  record(key + (cold ? " cold " : " ") + size_name(w, h), us);
  state.counters["fill_floor_us"] = floor;
  state.counters["x_fill_floor"] = us / floor;
  state.counters["kept_MB"] = t.canvas->stats().kept_bytes / 1048576.0;
}

// Both sizes, the third argument 1 for kept pictures cold.
void both_sizes_warm_and_cold(benchmark::internal::Benchmark* b) {
  for (int cold : {0, 1}) b->Args({800, 480, cold})->Args({1920, 1080, cold});
}

void BM_Room1Wall(benchmark::State& state) {
  Room1 room;
  steady(state, room, "room1 wall", state.range(2) != 0);
}
BENCHMARK(BM_Room1Wall)
    ->Apply(both_sizes_warm_and_cold)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_Room1CloseUp(benchmark::State& state) {
  Room1 room;
  room.open_scene(4);  // the dial close-up over the wall
  state.counters["open_scene"] = room.level().GME_TOPCOUNT;
  steady(state, room, "room1 close-up", state.range(2) != 0);
}
BENCHMARK(BM_Room1CloseUp)
    ->Apply(both_sizes_warm_and_cold)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// One frame of a drag: the finger moves over the wall, the runtime ticks (the picture follows
// it), and what changed is drawn again, as the desktop host draws.
void BM_Room1DragFrame(benchmark::State& state) {
  int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  Room1 room;
  room.press_slot(1);
  Target t(w, h);
  StageRedraw redraw;
  redraw.draw(*room.rt, *t.canvas);
  double area = 0;
  double floor = fill_floor_us(t);
  int i = 0;
  auto t0 = Clock::now();
  for (auto _ : state) {
    // Back and forth across the wall, never to its border (which would end the drag).
    double x = 150 + (i % 200) * 2.0, y = 200 + (i % 50);
    ++i;
    room.move_finger({x, y});
    redraw.draw(*room.rt, *t.canvas);
    cairo_surface_flush(t.surface);
    for (const Rect& r : redraw.regions()) area += r.w * r.h;
  }
  double us = us_since(t0, state.iterations());
  record("room1 drag " + size_name(w, h), us);
  state.counters["drawn_share"] = area / std::max<int64_t>(1, state.iterations()) / (w * h);
  state.counters["still_dragging"] = room.level().dragging();
  state.counters["x_fill_floor"] = us / floor;
}
BENCHMARK(BM_Room1DragFrame)->Args({800, 480})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

// A screen's first frame, as a session draws it: the player turns to a wall, the level swaps in
// fresh instances of its art, and the host draws what changed on the canvas it has drawn
// everything on so far (the level frame, the bar and the texts it has shown stay kept).
//   again: back on wall a1 from wall a2, both shown before: the wall's pictures were kept.
//   new:   wall a2 for the first time in a new session that has shown only wall a1.
void BM_Room1EnterAgain(benchmark::State& state) {
  int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  Room1 room;
  Target t(w, h);
  StageRedraw redraw;
  redraw.draw(*room.rt, *t.canvas);
  double floor = fill_floor_us(t);
  double us = 0;
  for (auto _ : state) {
    room.tap("RightBtn");
    redraw.draw(*room.rt, *t.canvas);
    room.tap("LeftBtn");
    auto t0 = Clock::now();
    redraw.draw(*room.rt, *t.canvas);
    cairo_surface_flush(t.surface);
    double one = us_since(t0, 1);
    us += one;
    state.SetIterationTime(one / 1e6);
  }
  us /= std::max<int64_t>(1, state.iterations());
  record("room1 enter again " + size_name(w, h), us);
  state.counters["x_fill_floor"] = us / floor;
  state.counters["whole"] = redraw.last_was_whole();
  state.counters["wall"] = room.clip->current_frame();
}
BENCHMARK(BM_Room1EnterAgain)
    ->Args({800, 480})
    ->Args({1920, 1080})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_Room1FirstFrame(benchmark::State& state) {
  int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  Target t(w, h);
  double floor = fill_floor_us(t);
  double us = 0;
  for (auto _ : state) {
    Room1 room;
    CairoCanvas canvas(t.cr, w, h);
    StageRedraw redraw;
    redraw.draw(*room.rt, canvas);  // wall a1, the session's first
    room.tap("RightBtn");
    auto t0 = Clock::now();
    redraw.draw(*room.rt, canvas);
    cairo_surface_flush(t.surface);
    double one = us_since(t0, 1);
    us += one;
    state.SetIterationTime(one / 1e6);
  }
  us /= std::max<int64_t>(1, state.iterations());
  record("room1 first " + size_name(w, h), us);
  state.counters["x_fill_floor"] = us / floor;
}
BENCHMARK(BM_Room1FirstFrame)
    ->Args({800, 480})
    ->Args({1920, 1080})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void summary() {
  auto& r = results();
  auto get = [&](const std::string& k) { return r.count(k) ? r[k] : -1.0; };
  std::printf("\nsummary\n");
  if (r.count("tick"))
    std::printf("  tick, 2000 clips, 200 playing:   %8.1f us   (target < 100 us)  %s\n",
                get("tick"), get("tick") < 100 ? "ok" : "OVER");
  for (const char* size : {"800x480", "1920x1080"}) {
    std::string s = size;
    if (!r.count("redraw " + s) || !r.count("fill " + s)) continue;
    double ratio = get("redraw " + s) / get("fill " + s);
    std::printf("  redraw 300 shapes + 30 texts at %-9s %8.1f us, fill floor %6.1f us: %.2fx%s\n",
                size, get("redraw " + s), get("fill " + s), ratio,
                s == "800x480" ? (ratio < 8 ? "  (target < 8x) ok" : "  (target < 8x) OVER") : "");
  }
  if (r.count("scratch 800x480") && r.count("fill 800x480"))
    std::printf("  the same drawn from scratch (nothing kept):  %8.1f us: %.2fx the fill floor\n",
                get("scratch 800x480"), get("scratch 800x480") / get("fill 800x480"));
  if (r.count("moving 800x480") && r.count("fill 800x480"))
    std::printf("  a frame with one panel moving at 800x480:  %8.1f us: %.2fx the fill floor\n",
                get("moving 800x480"), get("moving 800x480") / get("fill 800x480"));
  // The real screens, with the goals each should meet over the fill floor of its size.
  for (const char* size : {"800x480", "1920x1080"}) {
    const std::string s = size;
    if (!r.count("fill " + s)) continue;
    const struct {
      const char* key;
      const char* what;
      double goal;
    } screens[] = {{"room1 drag ", "room 1, a drag frame over the wall", 3},
                   {"room1 wall ", "room 1, wall a1 drawn whole, kept warm", 8},
                   {"room1 wall cold ", "room 1, wall a1 drawn whole, kept cold", 0},
                   {"room1 close-up ", "room 1, dial close-up whole, kept warm", 8},
                   {"room1 close-up cold ", "room 1, dial close-up whole, kept cold", 0},
                   {"room1 enter again ", "room 1, first frame, wall a1 again", 30},
                   {"room1 first ", "room 1, first frame, wall a2 never shown", 30},
                   {"room2 tile ", "room 2, a frame of a tile sliding", 8},
                   {"room2 wheel ", "room 2, a frame of the wheel turning", 8}};
    for (const auto& sc : screens)
      if (r.count(sc.key + s)) {
        double x = get(sc.key + s) / get("fill " + s);
        if (sc.goal > 0)
          std::printf("  %-42s at %-9s %8.1f us: %6.2fx the fill floor (goal < %.0fx) %s\n",
                      sc.what, size, get(sc.key + s), x, sc.goal, x < sc.goal ? "ok" : "NOT MET");
        else
          std::printf("  %-42s at %-9s %8.1f us: %6.2fx the fill floor\n", sc.what, size,
                      get(sc.key + s), x);
      }
  }
  if (r.count("idle"))
    std::printf("  idle frame (one tick, nothing changed): %6.2f us, draw calls: %.0f\n",
                get("idle"), get("idle draws"));
}

}  // namespace
}  // namespace tov::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  tov::bench::summary();
  return 0;
}
