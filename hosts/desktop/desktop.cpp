// SPDX-License-Identifier: MIT
// The desktop main loop: window, drawing, input, app events and the services around the game.
// See desktop.h.
#include "hosts/desktop/desktop.h"

#include <SDL.h>
#include <cairo.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "hosts/common/app_setup.h"
#include "hosts/common/frame_loop.h"
#include "hosts/common/headless_services.h"
#include "hosts/desktop/input_queue.h"
#include "hosts/desktop/os_network.h"
#include "hosts/desktop/recorder.h"
#include "hosts/common/game_sounds.h"
#include "hosts/desktop/sdl_sound.h"
#include "hosts/desktop/window_icon.h"
#include "hosts/desktop/xdg_links.h"
#include "render/cairo_canvas.h"
#include "render/draw.h"
#include "runtime/keyboard.h"

namespace tov {
namespace {

volatile std::sig_atomic_t g_screenshot_asked = 0;
void on_sigusr1(int) { g_screenshot_asked = 1; }

// A hang-up (the terminal or session going away), SIGQUIT, SIGUSR2 and SIGALRM end the game as
// SIGTERM and SIGINT do, which SDL turns into a quit: through the same way out, so the live
// room is saved first. A broken pipe (a closed terminal or log reader) is ignored: it is never
// a reason to end without saving.
volatile std::sig_atomic_t g_hangup = 0;
void on_sighup(int) { g_hangup = 1; }

void catch_ending_signals() {
  struct sigaction end {
  }, was{};
  end.sa_handler = on_sighup;
  sigemptyset(&end.sa_mask);
  // A game started to outlive its terminal (nohup) keeps ignoring the hang-up.
  if (sigaction(SIGHUP, nullptr, &was) == 0 && was.sa_handler != SIG_IGN)
    sigaction(SIGHUP, &end, nullptr);
  for (int sig : {SIGQUIT, SIGUSR2, SIGALRM}) sigaction(sig, &end, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

double wall_ms() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

bool env_on(const char* name) {
  const char* v = std::getenv(name);
  return v && *v && std::string(v) != "0";
}

class DesktopApp : public App {
 public:
  void quit() override { quit_ = true; }
  bool quit_requested() const override { return quit_; }
  void keep_awake(bool on) override {
    if (display_lost) return;  // nothing may reach the display any more
    on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
  }

  bool display_lost = false;

 private:
  bool quit_ = false;
};

class DesktopHost;
DesktopHost* g_host = nullptr;  // the one host, for the display-loss handler
int on_display_lost(void* display);

void no_window(const char* why) {
  std::fprintf(stderr, "cannot open a window: %s (tovermill --headless runs without one)\n", why);
}

// The picture the window shows: a cairo image surface at the renderer's pixel size, streamed
// into a texture of the same size, so the stage is drawn crisp at any size or pixel density.
class Backbuffer {
 public:
  explicit Backbuffer(SDL_Renderer* r) : renderer_(r) {}
  ~Backbuffer() { release(); }

  // True when the buffer exists at (w, h) after the call.
  bool ensure(int w, int h) {
    if (w == w_ && h == h_ && surface_) return true;
    release();
    if (w <= 0 || h <= 0) return false;
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture_) return false;
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr_ = cairo_create(surface_);
    canvas_ = std::make_unique<CairoCanvas>(cr_, w, h);
    redraw_.reset();
    w_ = w, h_ = h;
    return true;
  }

  // Draws what changed since the last frame and streams only those pixels to the texture.
  void draw(Runtime& rt, StageScale scale) {
    if (!canvas_) return;
    redraw_.draw(rt, *canvas_, Color{1, 1, 1, 1}, scale);
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (const Rect& r : redraw_.regions()) {
      SDL_Rect box{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
                   static_cast<int>(r.h)};
      SDL_UpdateTexture(texture_, &box, data + static_cast<size_t>(box.y) * stride + box.x * 4,
                        stride);
    }
  }

  // The pixels are to be sent whole with the next frame (the window was exposed).
  void invalidate() { redraw_.reset(); }

  void present() {
    SDL_RenderClear(renderer_);
    if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  // What the renderer puts in the window, read back from it, as a PNG.
  bool screenshot(const std::string& path, std::string* error) {
    if (!texture_) return *error = "nothing drawn yet", false;
    cairo_surface_t* shot = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w_, h_);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                  cairo_image_surface_get_data(shot),
                                  cairo_image_surface_get_stride(shot));
    SDL_RenderPresent(renderer_);
    cairo_surface_mark_dirty(shot);
    std::string tmp = path + ".part";
    bool ok = rc == 0 && cairo_surface_write_to_png(shot, tmp.c_str()) == CAIRO_STATUS_SUCCESS &&
              std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok)
      *error = rc != 0 ? std::string("cannot read the window: ") + SDL_GetError()
                       : "cannot write " + path;
    cairo_surface_destroy(shot);
    return ok;
  }

 private:
  void release() {
    canvas_.reset();
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    if (texture_) SDL_DestroyTexture(texture_);
    cr_ = nullptr, surface_ = nullptr, texture_ = nullptr;
    w_ = h_ = 0;
  }

  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  std::unique_ptr<CairoCanvas> canvas_;
  StageRedraw redraw_;
  int w_ = 0, h_ = 0;
};

class DesktopHost {
 public:
  DesktopHost(const Options& opts, double started_ms)
      : opts_(opts), started_ms_(started_ms), phase_ms_(started_ms) {
    g_host = this;
  }
  ~DesktopHost() {
    g_host = nullptr;
    keyboard_.reset();  // it lets go of the runtime it watches, so it goes first
    game_.reset();
    backbuffer_.reset();
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    sound_.reset();
    SDL_Quit();
  }

  int run() {
    if (!opts_.record.empty()) {
      record_file_.open(opts_.record, std::ios::out | std::ios::trunc);
      if (!record_file_) {
        std::fprintf(stderr, "cannot record: cannot write %s\n", opts_.record.c_str());
        return 2;
      }
      recorder_ = std::make_unique<ScriptRecorder>(record_file_);
      input_ = InputQueue(true);  // quick clicks become taps in the script, exactly
    }
    catch_ending_signals();
    if (!open_window()) return 1;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    phase(info.name ? info.name : "renderer");

    sound_ = std::make_unique<SdlSound>();
    for (auto& [name, samples] : synth_game_sounds(44100))
      sound_->register_sound(name, std::move(samples));
    if (opts_.online) {
      fixed_network_ = std::make_unique<ScriptedNetwork>(*opts_.online);
    } else {
      os_network_ = std::make_unique<OsNetwork>();
      if (!os_network_->supported())
        std::fprintf(stderr,
                     "network: cannot read the network interfaces; taking them as absent\n");
    }
    NetworkInfo* network =
        opts_.online ? static_cast<NetworkInfo*>(fixed_network_.get()) : os_network_.get();
    phase("sound and network");
    game_ = std::make_unique<GameSession>(opts_,
                                          PlatformServices{sound_.get(), network, &links_, &app_});
    phase("game");
    // The game's trace lines (adverts loaded and shown, links the game could not hand over)
    // are for developers: a player's terminal sees them only with --verbose.
    if (!opts_.verbose) game_->runtime().set_trace_sink([](const std::string&) {});
    if (game_->saving_blocked())  // said on stderr too; the title keeps it in sight
      SDL_SetWindowTitle(window_, game_->saving_unlockable()
                                      ? "Tovermill Exit (not saving: the data folder cannot be locked)"
                                      : "Tovermill Exit (not saving: the data folder is in use)");
    Runtime& rt = game_->runtime();
    if (recorder_) {
      recorder_->network(rt.frame_count(), network->any_active());
    }

    SDL_DisableScreenSaver();  // kept awake while the game runs
    loop_ = std::make_unique<FrameLoop>(rt, [this] { draw(); });
    report_screens_ = env_on("TOV_REPORT_SCREENS");
    report_first_frame_ = env_on("TOV_REPORT_FIRST_FRAME");
    if (const char* shot = std::getenv("TOV_SCREENSHOT_FILE"); shot && *shot) {
      screenshot_path_ = shot;
      std::signal(SIGUSR1, on_sigusr1);
    }

    while (!app_.quit_requested() && !closed_) {
      if (g_hangup) {
        closed_ = true;
        break;
      }
      // While nothing moves and no input waits, sleep through the quiet ticks up to the next
      // one with work (a timer's); an event wakes the loop, which first runs the ticks slept
      // through, so the event is taken at its own frame.
      double now = wall_ms();
      double wait =
          input_.empty() ? loop_->ms_until_next_work(now) : loop_->ms_until_next_tick(now);
      int timeout = static_cast<int>(std::ceil(wait));
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, timeout)) {
        loop_->catch_up(wall_ms());
        handle(e);
        while (!app_.quit_requested() && SDL_PollEvent(&e)) handle(e);
      }
      if (app_.quit_requested() || closed_) break;
      now = wall_ms();
      loop_->catch_up(now);
      if (loop_->ms_until_next_tick(now) <= 0) deliver_input();
      if (app_.quit_requested()) break;
      loop_->step(now);
      after_step(now);
    }
    if (closed_) to_background();
    if (recorder_) finish_recording();
    if (const char* shot = std::getenv("TOV_EXIT_SCREENSHOT"); shot && *shot) {
      std::string error;
      backbuffer_->draw(game_->runtime(), scale());  // the screen as the game left it
      if (!backbuffer_->screenshot(shot, &error))
        std::fprintf(stderr, "screenshot not written: %s\n", error.c_str());
    }
    return 0;
  }

 private:
  bool open_window() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");        // touches come as touches only
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the first click is a tap too
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    // The stage is drawn by cairo at the window's pixel size, so the renderer only copies one
    // picture to the screen when something changed: the software renderer does that well and
    // starts in a fraction of the time a GL driver takes to load. SDL_RENDER_DRIVER and
    // SDL_FRAMEBUFFER_ACCELERATION in the environment still win.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the window's own pixels, no GL behind
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      no_window(SDL_GetError());
      return false;
    }
    // Without a display SDL falls back on drivers that draw nowhere: the game would run unseen,
    // holding the data folder, for ever. Those count only when SDL_VIDEODRIVER asks for them
    // (tests, measurements).
    if (!real_video_driver(SDL_GetCurrentVideoDriver(), std::getenv("SDL_VIDEODRIVER"))) {
      no_window("no display found (neither DISPLAY nor WAYLAND_DISPLAY names one)");
      return false;
    }
    phase("video");
    window_ = SDL_CreateWindow("Tovermill Exit", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               opts_.width, opts_.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
      return false;
    }
    SDL_SetWindowMinimumSize(window_, 160, 96);
    set_window_icon(window_);
    phase("window");
    // No vsync: the loop sleeps until the next tick itself, and a static screen presents
    // nothing at all.
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      std::fprintf(stderr, "cannot draw in the window: %s\n", SDL_GetError());
      return false;
    }
    backbuffer_ = std::make_unique<Backbuffer>(renderer_);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    watch_display();
    return true;
  }

  // Closing the window, a signal or the loss of the display is the app going away: it goes to
  // the background first, so the game saves the live level as it does on every deactivation.
  void to_background() {
    if (!active_) return;  // saved when it went
    Runtime& rt = game_->runtime();
    if (input_.touched(rt.frame_count())) rt.tick();  // as a replay would, after a touch
    deliver({InputKind::Deactivate});
  }

 public:
  // The display connection broke (the X server ended): Xlib ends the process when its
  // handler returns, so the game is saved here, without a further word to the display.
  [[noreturn]] void display_lost() {
    static bool once = false;
    if (!once) {
      once = true;
      app_.display_lost = true;
      std::fprintf(stderr, "the display connection was lost; the game %s\n",
                   game_ ? "is saved and ends" : "ends");
      std::fflush(stderr);
      if (game_) to_background();
      if (game_ && recorder_) finish_recording();
      if (record_file_.is_open()) record_file_.flush();
    }
    _exit(1);
  }

 private:
  // Catches the loss of the X display, where SDL draws through X11.
  void watch_display() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) != "x11") return;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) return;
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetIOErrorHandler")))
      set(on_display_lost);
    dlclose(x11);  // SDL still holds the library
  }

  void draw() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (!backbuffer_->ensure(w, h)) return;
    backbuffer_->draw(game_->runtime(), scale());
    if (!first_frame_shown_) phase("first drawing");
    backbuffer_->present();
    if (!first_frame_shown_) {
      first_frame_shown_ = true;
      if (report_first_frame_) {
        long long unix_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
        phase("shown");
        std::fprintf(stderr, "first frame shown: unix_ms=%lld after %.1f ms in the host (%s)\n",
                     unix_ms, wall_ms() - started_ms_, phases_.c_str());
      }
    }
    update_cursor();  // the screen under a resting pointer may have changed
  }

  // --- pointer ----------------------------------------------------------------------------
  StageScale scale() const { return stage_scale(opts_, game_->settings()); }

  // A point of the window (in window coordinates) on the stage, laid out as draw() lays it.
  Point to_stage(double wx, double wy) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return script_point(output_to_stage({wx, wy}, std::max(ww, 1), std::max(wh, 1), scale()));
  }
  // A touch, given as a share of the window's width and height.
  Point touch_to_stage(double fx, double fy) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return to_stage(fx * std::max(ww, 1), fy * std::max(wh, 1));
  }

  void queue(const InputEvent& e) { input_.push(e, game_->runtime().frame_count()); }

  // Gives the game what waited for this frame, and the recorder the same, in the same order.
  void deliver_input() {
    for (const InputEvent& e : input_.take(game_->runtime().frame_count())) {
      deliver(e);
      if (app_.quit_requested()) break;
    }
  }

  void deliver(const InputEvent& e) {
    Runtime& rt = game_->runtime();
    uint64_t f = rt.frame_count();
    switch (e.kind) {
      case InputKind::Press:
        if (recorder_) recorder_->press(f, e.at);
        rt.press(e.at);
        break;
      case InputKind::Move:
        if (recorder_) recorder_->move(f, e.at);
        rt.move(e.at);
        break;
      case InputKind::Release:
        if (recorder_) recorder_->release(f, e.at);
        rt.release(e.at);
        break;
      case InputKind::Key: {
        if (recorder_) recorder_->key(f, e.key);
        KeyEvent ev = app_.fire_key(e.key);
        if (!ev.default_prevented && e.key == Key::Back) app_.quit();
        break;
      }
      case InputKind::Activate:
      case InputKind::Deactivate: {
        bool on = e.kind == InputKind::Activate;
        if (on == active_) break;
        active_ = on;
        if (recorder_) recorder_->activation(f, on);
        on ? app_.fire_activate() : app_.fire_deactivate();
        break;
      }
      case InputKind::Online:
      case InputKind::Offline:
        break;  // the network service tells the game itself
    }
  }

  void finger(InputKind kind, Point p) { queue({kind, p}); }

  void update_cursor() {
    if (!mouse_inside_) return;
    bool hand = game_->runtime().wants_hand_cursor(mouse_stage_);
    if (hand == hand_shown_) return;
    hand_shown_ = hand;
    SDL_Cursor* c = hand ? hand_ : arrow_;
    if (c) SDL_SetCursor(c);
  }

  // --- app events -------------------------------------------------------------------------
  void key(Key k) {
    InputEvent e{InputKind::Key};
    e.key = k;
    queue(e);
  }
  // Focus may come and go several times in a row; the game hears only the changes.
  void set_active(bool active) { queue({active ? InputKind::Activate : InputKind::Deactivate}); }

  void toggle_fullscreen() {
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    loop_->force_redraw();
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            closed_ = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
            set_active(false);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            set_active(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            if (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) set_active(true);
            loop_->force_redraw();
            break;
          case SDL_WINDOWEVENT_ENTER:
            mouse_inside_ = true;
            break;
          case SDL_WINDOWEVENT_LEAVE:
            mouse_inside_ = false;
            hand_shown_ = false;
            if (arrow_) SDL_SetCursor(arrow_);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
            loop_->force_redraw();
            break;
          default:
            break;
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        // The texture lost its pixels: the next frame sends them all.
        backbuffer_->invalidate();
        loop_->force_redraw();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (finger_ == kMouseFinger) finger(InputKind::Release, mouse_stage_);  // a lost release
        if (finger_ != kNoFinger && finger_ != kMouseFinger) break;
        finger_ = kMouseFinger;
        mouse_stage_ = to_stage(e.button.x, e.button.y);
        finger(InputKind::Press, mouse_stage_);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        mouse_inside_ = true;
        if (finger_ == kMouseFinger && !(e.motion.state & SDL_BUTTON_LMASK)) {
          // The button went up where this window could not see it (another window grabbed
          // the pointer): lift the finger where it was last seen.
          finger_ = kNoFinger;
          finger(InputKind::Release, mouse_stage_);
        }
        mouse_stage_ = to_stage(e.motion.x, e.motion.y);
        if (finger_ == kMouseFinger) finger(InputKind::Move, mouse_stage_);
        update_cursor();
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (finger_ != kMouseFinger) break;
        finger_ = kNoFinger;
        finger(InputKind::Release, to_stage(e.button.x, e.button.y));
        break;
      // Touch: the first finger down is the finger; others are ignored until it lifts.
      case SDL_FINGERDOWN:
        if (finger_ != kNoFinger) break;
        finger_ = e.tfinger.fingerId;
        finger(InputKind::Press, touch_to_stage(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        if (finger_ != e.tfinger.fingerId || finger_ == kMouseFinger) break;
        finger(InputKind::Move, touch_to_stage(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        if (finger_ != e.tfinger.fingerId || finger_ == kMouseFinger) break;
        finger_ = kNoFinger;
        finger(InputKind::Release, touch_to_stage(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_KEYDOWN: {
        if (e.key.repeat) break;
        SDL_Keycode k = e.key.keysym.sym;
        bool ctrl = e.key.keysym.mod & KMOD_CTRL;
        if (play_key(k, e.key.keysym.mod & KMOD_SHIFT)) break;
        if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK)
          key(Key::Back);
        else if (k == SDLK_F1 || k == SDLK_MENU || k == SDLK_APPLICATION)
          key(Key::Menu);
        else if (k == SDLK_F3 || k == SDLK_AC_SEARCH || (ctrl && k == SDLK_f))
          key(Key::Search);
        else if (k == SDLK_F11)
          toggle_fullscreen();
        else if (k == SDLK_m && !ctrl)  // the sound on or off, as the level select's speaker
          game_->sound().set_muted(!game_->sound().muted());
        break;
      }
      case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_SPACE && keyboard_) keyboard_->set_reveal(false);
        break;
      default:
        break;
    }
  }

  // Tab, Enter and the arrows play by keys (runtime/keyboard.h); Escape puts a carried item
  // down, and is the back key otherwise.
  bool play_key(SDL_Keycode k, bool shift) {
    if (!keyboard_) keyboard_ = make_keyboard(game_->runtime(), game_->game());
    using A = Keyboard::Action;
    switch (k) {
      case SDLK_TAB:
        return keyboard_->act(shift ? A::ShiftTab : A::Tab) || true;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        return keyboard_->act(A::Enter) || true;
      case SDLK_LEFT:
        return keyboard_->act(A::Left) || true;
      case SDLK_RIGHT:
        return keyboard_->act(A::Right) || true;
      case SDLK_DOWN:
        return keyboard_->act(A::Down) || true;
      case SDLK_ESCAPE:
        return keyboard_->carrying() && keyboard_->act(A::Escape);
      case SDLK_SPACE:  // held: the reveal of what can be tapped
        keyboard_->set_reveal(true);
        return true;
      default:
        return false;
    }
  }

  // --- between frames ---------------------------------------------------------------------
  void after_step(double now) {
    Runtime& rt = game_->runtime();
    if (os_network_ && os_network_->poll(now) && recorder_)
      recorder_->network(rt.frame_count(), os_network_->any_active());
    links_.reap();
    sound_->idle(now);
    if (recorder_) {
      recorder_->tick(rt.frame_count());
      if (!recorder_->ok() && !record_failed_) {
        record_failed_ = true;
        std::fprintf(stderr, "recording stopped: cannot write %s; the game goes on\n",
                     opts_.record.c_str());
      }
    }
    if (report_screens_ && rt.root()) {
      std::string label = rt.root()->current_label();
      if (label != last_screen_) {
        last_screen_ = label;
        std::fprintf(stderr, "screen %s\n", label.c_str());
      }
    }
    if (g_screenshot_asked) {
      g_screenshot_asked = 0;
      std::string error;
      if (!backbuffer_->screenshot(screenshot_path_, &error))
        std::fprintf(stderr, "screenshot not written: %s\n", error.c_str());
    }
  }

  void finish_recording() {
    Runtime& rt = game_->runtime();
    recorder_->finish(rt.frame_count());
    recorder_->comment("session ended at game time " +
                       std::to_string(static_cast<long long>(rt.now_ms())) + " ms");
    recorder_->comment("state at the end: " +
                       game_->game().state().dump(-1, ' ', false, Json::error_handler_t::replace));
  }

  // Where start-up time goes, for TOV_REPORT_FIRST_FRAME.
  void phase(const char* what) {
    double now = wall_ms();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%s %.1f ms", phases_.empty() ? "" : ", ", what,
                  now - phase_ms_);
    phases_ += buf;
    phase_ms_ = now;
  }

  static constexpr SDL_FingerID kNoFinger = -1;
  static constexpr SDL_FingerID kMouseFinger = -2;

  const Options& opts_;
  double started_ms_, phase_ms_;
  std::string phases_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Cursor *hand_ = nullptr, *arrow_ = nullptr;
  std::unique_ptr<Backbuffer> backbuffer_;
  std::unique_ptr<Keyboard> keyboard_;
  DesktopApp app_;
  XdgLinks links_;
  std::unique_ptr<SdlSound> sound_;
  std::unique_ptr<OsNetwork> os_network_;
  std::unique_ptr<ScriptedNetwork> fixed_network_;
  std::unique_ptr<GameSession> game_;
  std::unique_ptr<FrameLoop> loop_;
  std::ofstream record_file_;
  std::unique_ptr<ScriptRecorder> recorder_;
  bool record_failed_ = false;

  SDL_FingerID finger_ = kNoFinger;
  InputQueue input_{false};
  Point mouse_stage_;
  bool mouse_inside_ = false, hand_shown_ = false;
  bool active_ = true, closed_ = false, first_frame_shown_ = false;
  bool report_screens_ = false, report_first_frame_ = false;
  std::string last_screen_, screenshot_path_;
};

int on_display_lost(void*) {
  if (g_host) g_host->display_lost();
  _exit(1);
}

}  // namespace

bool real_video_driver(const char* driver, const char* asked) {
  if (!driver || !*driver) return false;
  std::string d = driver;
  if (d != "offscreen" && d != "dummy") return true;
  std::string list = asked ? asked : "";
  for (size_t start = 0; start <= list.size();) {
    size_t comma = std::min(list.find(',', start), list.size());
    if (list.compare(start, comma - start, d) == 0 && comma - start == d.size()) return true;
    start = comma + 1;
  }
  return false;
}

int run_desktop(const Options& opts) {
  double started = wall_ms();
  DesktopHost host(opts, started);
  return host.run();
}

}  // namespace tov
