// The game in a browser: one Runtime driven by requestAnimationFrame, drawn on the page's
// canvas, fed by pointer, key, visibility and online events from site/app.js.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "art/art.h"
#include "hosts/common/frame_loop.h"
#include "hosts/common/game_sounds.h"
#include "hosts/common/headless_services.h"
#include "hosts/common/sound_switch.h"
#include "hosts/web/web_canvas.h"
#include "hosts/web/web_services.h"
#include "packages/game.h"
#include "render/draw.h"
#include "runtime/settings.h"
#ifdef TOV_HAVE_HOUSE_ADS
#include "hosts/common/house_ads.h"
#endif

namespace {
// clang-format off
EM_JS(char*, js_page_url, (const char* relative),
      { return allocateUTF8(new URL(UTF8ToString(relative), document.baseURI).href); });
EM_JS(int, js_ads_off, (),
      { return new URLSearchParams(location.search).get("ads") === "none" ? 1 : 0; });
EM_JS(int, js_is_online, (), { return navigator.onLine === false ? 0 : 1; });
EM_JS(void, js_first_frame, (), { Module.tovApp.firstFrame(); });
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
  Library lib;
  std::unique_ptr<Runtime> rt;
  WebSound web_sound;
  SoundSwitch sound{&web_sound, false, web_remember_muted};
  WebStoreProvider stores;
  WebNetwork network;
  WebLinks links;
  WebApp app;
  std::unique_ptr<AdExtension> ads;
  Settings settings;
  std::unique_ptr<Game> game;
  std::unique_ptr<WebCanvas> canvas;
  std::unique_ptr<FrameLoop> loop;
  bool first_drawn = false;
  std::string reply;  // text handed back to the page by the query functions

  void start() {
    build_art(lib);
    // Made here rather than downloaded; half the desktop's rate is plenty for them.
    for (const auto& [name, samples] : synth_game_sounds(22050))
      web_sound.register_sound(name, samples, 22050);
    sound.set_muted(web_muted());
    rt = std::make_unique<Runtime>(lib, &sound);
    settings.privacy_link = page_url("pages/privacy.html");
    for (int i = 0; i < 3; ++i)
      settings.walkthrough_links[i] =
          page_url(("pages/walkthrough-" + std::to_string(i + 1) + ".html").c_str());
    settings.ads = js_ads_off() ? AdMode::None : AdMode::House;
#ifdef TOV_HAVE_HOUSE_ADS
    if (settings.ads == AdMode::House) ads = std::make_unique<HouseAds>(*rt);
#endif
    if (!ads) ads = std::make_unique<NoAds>();  // the game runs its no-advert paths
    network.changed(js_is_online() != 0);
    Services s;
    s.sound = &sound;
    s.stores = &stores;
    s.network = &network;
    s.links = &links;
    s.ads = ads.get();
    s.app = &app;
    s.settings = &settings;
    game = make_game(*rt, s);
    canvas = std::make_unique<WebCanvas>(js_canvas_width(), js_canvas_height());
    loop = std::make_unique<FrameLoop>(*rt, [this] {
      draw_stage(*rt, *canvas);
      if (!first_drawn) {
        first_drawn = true;
        js_first_frame();
      }
    });
  }
};

WebGame* g_web = nullptr;  // the one game of this page; owned by main's static below

void frame() {
  if (g_web && !g_web->app.quit_requested()) g_web->loop->step(emscripten_get_now());
}

}  // namespace
}  // namespace tov

extern "C" {

// kind: 0 press, 1 move, 2 release; stage coordinates.
EMSCRIPTEN_KEEPALIVE void tov_pointer(int kind, double x, double y) {
  if (!tov::g_web || tov::g_web->app.quit_requested()) return;
  auto& rt = *tov::g_web->rt;
  if (kind == 0)
    rt.press({x, y});
  else if (kind == 1)
    rt.move({x, y});
  else
    rt.release({x, y});
}

// key: 0 back, 1 menu, 2 search. Returns 1 when the game took it (default prevented).
EMSCRIPTEN_KEEPALIVE int tov_key(int key) {
  if (!tov::g_web || tov::g_web->app.quit_requested()) return 0;
  auto k = key == 0 ? tov::Key::Back : key == 1 ? tov::Key::Menu : tov::Key::Search;
  tov::KeyEvent ev = tov::g_web->app.fire_key(k);
  if (!ev.default_prevented && k == tov::Key::Back) tov::g_web->app.quit();
  return ev.default_prevented ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void tov_visibility(int visible) {
  if (!tov::g_web || tov::g_web->app.quit_requested()) return;
  if (visible)
    tov::g_web->app.fire_activate();
  else
    tov::g_web->app.fire_deactivate();
}

EMSCRIPTEN_KEEPALIVE void tov_resize(int w, int h) {
  if (!tov::g_web) return;
  tov::g_web->canvas->resize(w, h);
  tov::g_web->loop->force_redraw();
}

EMSCRIPTEN_KEEPALIVE void tov_network(int online) {
  if (tov::g_web) tov::g_web->network.changed(online != 0);
}

// Test and debugging aid: a clip's frame, label, visibility and stage bounds as JSON.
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
  emscripten_set_main_loop(tov::frame, 0, false);
  return 0;
}
