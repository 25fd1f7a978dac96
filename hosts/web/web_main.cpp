// SPDX-License-Identifier: MIT
// The game in a browser: one Runtime ticked by timers at 30 frames per second and drawn in an
// animation frame only when something changed, on the page's canvas; fed by pointer, key,
// visibility and online events from site/app.js. A still screen asks for no animation frames.
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "hosts/common/app_setup.h"
#include "rooms/room.h"
#include "hosts/common/frame_loop.h"
#include "hosts/common/game_sounds.h"
#include "hosts/common/headless_services.h"
#include "hosts/common/sound_switch.h"
#include "hosts/web/web_canvas.h"
#include "hosts/web/web_services.h"
#include "shell/game.h"
#include "render/draw.h"
#include "runtime/keyboard.h"
#include "runtime/settings.h"

namespace {
// clang-format off
EM_JS(char*, js_page_url, (const char* relative),
      { return allocateUTF8(new URL(UTF8ToString(relative), document.baseURI).href); });
EM_JS(int, js_ads_off, (),
      { return new URLSearchParams(location.search).get("ads") === "none" ? 1 : 0; });
EM_JS(int, js_is_online, (), { return navigator.onLine === false ? 0 : 1; });
EM_JS(int, js_scale_fit, (), { return Module.tovApp.scaleFit() ? 1 : 0; });
EM_JS(void, js_first_frame, (), { Module.tovApp.firstFrame(); });
EM_JS(void, js_drawn, (), { Module.tovApp.drawn(); });
EM_JS(void, js_announce, (const char* text), { Module.tovApp.announce(UTF8ToString(text)); });
EM_JS(int, js_canvas_width, (), { return Module.tovApp.pixelWidth(); });
EM_JS(int, js_canvas_height, (), { return Module.tovApp.pixelHeight(); });
// clang-format on
}  // namespace

namespace tov {
namespace {

std::string page_url(const char* relative) {
  char* raw = js_page_url(relative);
  std::string s = raw ? raw : "";
  free(raw);
  return s;
}

struct WebGame {
  WebSound web_sound;
  SoundSwitch sound{&web_sound, false, web_remember_muted};
  WebStoreProvider stores;
  WebNetwork network;
  WebLinks links;
  WebApp app;
  Settings settings;
  // The same set-up as the other hosts', over the browser's services above (so it goes first).
  std::unique_ptr<SessionCore> core;
  Runtime* rt = nullptr;
  Game* game = nullptr;
  std::unique_ptr<WebCanvas> canvas;
  std::unique_ptr<FrameLoop> loop;
  std::unique_ptr<Keyboard> keyboard;  // play by keys, as on the desktop
  bool first_drawn = false;
  bool redraw = true;           // draw even if the tree did not change (resized)
  uint64_t drawn_revision = 0;  // the tree's revision the canvas shows
  bool frame_asked = false;     // an animation frame is on its way
  bool ticked = false;          // a tick ran since the last animation frame
  bool quiet = false;           // the last tick did nothing: sleep until a timer is due
  bool changed_last = false;    // the last tick changed the tree
  bool animating = false;       // things move from tick to tick: tick in the display frames
  bool finger_moved = false;    // the finger moved since the last animation frame
  bool following = false;       // the last frame in between moved something after the finger
  long timer = 0;               // the pending tick timer, 0 when none
  std::string reply;            // text handed back to the page by the query functions

  void start() {
    // Made here rather than downloaded; half the desktop's rate is plenty for them.
    for (const auto& [name, samples] : synth_game_sounds(22050))
      web_sound.register_sound(name, samples, 22050);
    sound.set_muted(web_muted());
    settings.privacy_link = page_url("pages/privacy.html");
    for (const Room& room : game_rooms())
      settings.walkthrough_links.push_back(page_url(("pages/" + room.walkthrough_page).c_str()));
    settings.ads = js_ads_off() ? AdMode::None : AdMode::House;
    settings.scale = js_scale_fit() ? StageScale::Fit : StageScale::Stretch;
    network.changed(js_is_online() != 0);
    core = std::make_unique<SessionCore>(settings, PlatformServices{&sound, &network, &links, &app},
                                         &stores);
    rt = &core->runtime();
    game = &core->game();
    // What the game tells a screen reader goes to the page's live region as it stands.
    game->set_announce([](const std::string& text) { js_announce(text.c_str()); });
    canvas = std::make_unique<WebCanvas>(js_canvas_width(), js_canvas_height());
    loop = std::make_unique<FrameLoop>(*rt, nullptr);
  }

  bool wants_draw() const { return redraw || rt->revision() != drawn_revision; }

  void draw() {
    redraw = false;
    drawn_revision = rt->revision();
    draw_stage(*rt, *canvas, Color{1, 1, 1, 1}, settings.scale);
    js_drawn();
    if (!first_drawn) {
      first_drawn = true;
      js_first_frame();
    }
  }
};

WebGame* g_web = nullptr;  // the one game of this page; owned by main's static below

void schedule();
void ask_frame();

// Runs the ticks due by `now`, from a display frame or from the timer; true when any ran.
bool run_ticks(double now, bool display) {
  WebGame& w = *g_web;
  uint64_t before = w.rt->revision(), ticks = w.loop->ticks();
  if (display)
    w.loop->step_display(now);
  else
    w.loop->step(now);
  if (w.loop->ticks() == ticks) return false;
  w.ticked = true;
  const bool changed = w.rt->revision() != before;
  const bool busy =
      w.rt->active_tweens() != 0 || w.rt->has_frame_callbacks() || w.rt->finger_down();
  // A tick that changed nothing, with nothing playing, easing or following the finger: the
  // ticks up to the next timer will do nothing either.
  w.quiet = !changed && !busy;
  // Two ticks in a row that changed the tree, or anything easing or following the finger: an
  // animation, whose ticks run in the display frames. A change now and then (a clock) is
  // drawn in one frame, its ticks left to the timer.
  w.animating = busy || (changed && w.changed_last);
  w.changed_last = changed;
  return true;
}

// While anything animates, the ticks run in the display's animation frames, so 30 fps animations
// show on every other frame of a 60 Hz display, evenly; when all is quiet the page asks for no
// frames and sleeps on the timer until the next game timer is due.
EM_BOOL on_animation_frame(double time, void*) {
  if (!g_web) return EM_FALSE;
  WebGame& w = *g_web;
  w.frame_asked = false;
  if (w.app.quit_requested()) return EM_FALSE;
  run_ticks(time, true);
  // A display frame between two ticks while the finger is down: what follows the finger moves
  // with this frame too, not only with the ticks (the display is usually twice as fast), and
  // for as long as it still moves, the next frame is asked for.
  bool chase = (w.finger_moved || w.following) && w.rt->finger_down();
  w.finger_moved = false;
  if (chase && !w.ticked) {
    uint64_t before = w.rt->revision();
    w.rt->display_frame();
    w.following = w.rt->revision() != before;
  } else {
    w.following = chase;  // a tick just moved it: look again next frame
  }
  w.ticked = false;
  if (w.wants_draw()) w.draw();
  if (w.following) ask_frame();
  schedule();
  return EM_FALSE;  // one frame at a time: the next is asked for only when needed
}

// The timer: wakes a sleeping page for its next game timer, and keeps the ticks going when
// display frames stop coming (a hidden page gets none).
void on_tick(void*) {
  if (!g_web) return;
  WebGame& w = *g_web;
  w.timer = 0;
  if (w.app.quit_requested()) return;
  run_ticks(emscripten_get_now(), false);
  schedule();
}

// Game time catches up with the wall clock before an event reaches the game, so whatever the
// event starts is timed from now even after quiet ticks were slept through.
void catch_up() {
  WebGame& w = *g_web;
  w.loop->step(emscripten_get_now());
  w.quiet = false;
}

// After an event: the next tick comes at its usual time, and what the event changed is shown in
// the next animation frame.
void after_event() {
  WebGame& w = *g_web;
  if (w.timer) emscripten_clear_timeout(w.timer);
  w.timer = 0;
  schedule();
}

void ask_frame() {
  WebGame& w = *g_web;
  if (w.frame_asked) return;
  w.frame_asked = true;
  emscripten_request_animation_frame(on_animation_frame, nullptr);
}

// Asks for the next animation frame while anything moves or there is something new to show;
// otherwise sleeps until the next tick with anything to do is due.
void schedule() {
  WebGame& w = *g_web;
  if (w.app.quit_requested()) return;
  if (w.wants_draw() || w.animating) ask_frame();
  if (w.timer) return;
  double wait = w.loop->ms_until_next_tick(emscripten_get_now());
  if (w.quiet) {
    // Sleep through the quiet ticks, up to the one the next timer fires in (the loop runs at
    // most kMaxTicksPerStep ticks at a time).
    double ticks = std::ceil((w.rt->next_timer_due() - w.rt->now_ms()) / Runtime::kFrameMs - 1e-6);
    double n = std::clamp(ticks, 1.0, double(FrameLoop::kMaxTicksPerStep));
    wait += (n - 1) * Runtime::kFrameMs;
  } else if (w.animating) {
    // The display frames run the ticks; this one only stands in when they stop coming.
    wait += 3 * Runtime::kFrameMs;
  }
  w.timer = emscripten_set_timeout(on_tick, wait, nullptr);
}

}  // namespace
}  // namespace tov

extern "C" {

// kind: 0 press, 1 move, 2 release; stage coordinates.
EMSCRIPTEN_KEEPALIVE void tov_pointer(int kind, double x, double y) {
  if (!tov::g_web || tov::g_web->app.quit_requested()) return;
  auto& rt = *tov::g_web->rt;
  if (kind == 0) {
    tov::catch_up();
    rt.press({x, y});
    tov::after_event();
  } else if (kind == 1) {
    rt.move({x, y});
    if (rt.finger_down()) {
      tov::g_web->finger_moved = true;
      tov::ask_frame();
    }
  } else {
    tov::catch_up();
    rt.release({x, y});
    tov::after_event();
  }
}

// key: 0 back, 1 menu, 2 search. Returns 1 when the game took it (default prevented).
EMSCRIPTEN_KEEPALIVE int tov_key(int key) {
  if (!tov::g_web || tov::g_web->app.quit_requested()) return 0;
  auto k = key == 0 ? tov::Key::Back : key == 1 ? tov::Key::Menu : tov::Key::Search;
  tov::catch_up();
  tov::KeyEvent ev = tov::g_web->app.fire_key(k);
  if (!ev.default_prevented && k == tov::Key::Back) tov::g_web->app.quit();
  tov::after_event();
  return ev.default_prevented ? 1 : 0;
}

// Play by keys: 0 Tab, 1 Shift+Tab, 2 Enter, 3 Left, 4 Right, 5 Down, 6 Escape (puts a carried
// item down), 7 M (sound on or off), 8 Space held (the reveal), 9 Space let go. Returns 1 when
// the key acted, so the page keeps it.
EMSCRIPTEN_KEEPALIVE int tov_play_key(int action) {
  if (!tov::g_web || tov::g_web->app.quit_requested() || action < 0 || action > 9) return 0;
  auto& w = *tov::g_web;
  if (action == 8 || action == 9) {
    if (!w.keyboard) w.keyboard = tov::make_keyboard(*w.rt, *w.game);
    w.keyboard->set_reveal(action == 8);
    tov::after_event();
    return 1;
  }
  if (action == 7) {
    w.sound.set_muted(!w.sound.muted());
    return 1;
  }
  if (!w.keyboard) w.keyboard = tov::make_keyboard(*w.rt, *w.game);
  tov::catch_up();
  const bool done = w.keyboard->act(static_cast<tov::Keyboard::Action>(action));
  tov::after_event();
  return done ? 1 : 0;
}

// The name of what has the keyboard focus ("" when nothing has), for the page's live region.
EMSCRIPTEN_KEEPALIVE const char* tov_focus_name() {
  static std::string name;
  name.clear();
  if (tov::g_web && tov::g_web->keyboard)
    name = tov::g_web->keyboard->focused_name();
  return name.c_str();
}

EMSCRIPTEN_KEEPALIVE void tov_visibility(int visible) {
  if (!tov::g_web || tov::g_web->app.quit_requested()) return;
  tov::catch_up();
  if (visible)
    tov::g_web->app.fire_activate();
  else
    tov::g_web->app.fire_deactivate();
  tov::after_event();
}

// Another page of the game took over: the live room is saved as when the page hides, and this
// page's game stops for good, so that nothing it still holds is ever saved over the other's.
EMSCRIPTEN_KEEPALIVE void tov_hand_over() {
  if (!tov::g_web || tov::g_web->app.quit_requested()) return;
  tov::catch_up();
  tov::g_web->app.fire_deactivate();
  tov::g_web->app.quit();
}

EMSCRIPTEN_KEEPALIVE void tov_resize(int w, int h) {
  if (!tov::g_web) return;
  tov::g_web->canvas->resize(w, h);
  tov::g_web->redraw = true;
  tov::schedule();
}

EMSCRIPTEN_KEEPALIVE void tov_network(int online) {
  if (!tov::g_web || tov::g_web->app.quit_requested()) return;
  tov::catch_up();
  tov::g_web->network.changed(online != 0);
  tov::after_event();
}

// Draws now what changed (whole = 0), or the whole canvas afresh, as if none of its pixels were
// kept (whole = 1): the page calls it when the browser may have dropped them; tests compare.
EMSCRIPTEN_KEEPALIVE void tov_redraw(int whole) {
  if (!tov::g_web || tov::g_web->app.quit_requested()) return;
  if (whole) tov::g_web->canvas->invalidate();
  tov::g_web->draw();
}

// Test and debugging aid: a clip's frame, label, visibility and stage bounds as JSON (a text
// field's text instead of frame and label).
EMSCRIPTEN_KEEPALIVE const char* tov_query(const char* path) {
  if (!tov::g_web) return "{}";
  auto& w = *tov::g_web;
  std::string p = path ? path : "";
  tov::NodePtr n;
  if (p == "root")
    n = w.rt->root();
  else if (p.rfind("overlay.", 0) == 0)
    n = w.rt->overlay()->find_path(p.substr(8));
  else if (w.rt->root())
    n = w.rt->root()->find_path(p);
  tov::Json j = tov::Json::object();
  if (n) {
    tov::Rect b = n->stage_bounds();
    j = {{"visible", n->on_stage_visible()}, {"x", b.x}, {"y", b.y}, {"w", b.w}, {"h", b.h}};
    if (n->kind() == tov::NodeKind::Clip) {
      auto* c = static_cast<tov::Clip*>(n.get());
      j["frame"] = c->current_frame();
      j["label"] = c->current_label();
    } else if (n->kind() == tov::NodeKind::Text) {
      j["text"] = static_cast<tov::TextNode*>(n.get())->text();
    }
  }
  w.reply = j.dump();
  return w.reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* tov_state() {
  if (!tov::g_web || !tov::g_web->game) return "{}";
  tov::g_web->reply = tov::g_web->game->state().dump();
  return tov::g_web->reply.c_str();
}

}  // extern "C"

int main() {
  static tov::WebGame web;
  tov::g_web = &web;
  web.start();
  tov::on_tick(nullptr);
  emscripten_exit_with_live_runtime();
  return 0;
}
