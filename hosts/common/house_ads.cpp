// SPDX-License-Identifier: MIT
// House adverts (see house_ads.h): the objects, their load and show timing on the runtime
// clock, and the promotion they draw into the overlay.
#include "hosts/common/house_ads.h"

#include "rooms/room.h"

#include <map>
#include <vector>

namespace tov {

// Held by shared_ptr so that the initialise timer can keep a weak_ptr and do nothing once the
// HouseAds is gone. The flags go one way: set_up, then initialising, then initialised.
struct HouseAds::Core {
  explicit Core(Runtime& r) : rt(r) {}
  Runtime& rt;
  bool set_up = false, initialising = false, initialised = false;
  std::vector<std::function<void()>> on_initialised;
};

namespace {

// ---- drawing --------------------------------------------------------------------------------

const Color kNight = Color::hex(0x1d2a3a), kDusk = Color::hex(0x3d5068);
const Color kGold = Color::hex(0xe8b04a), kPaper = Color::hex(0xfbf3e4);

void add_shape(Clip& c, Shape s) { c.add_child(c.runtime().make_shape(std::move(s))); }

TextPtr add_text(Clip& c, const std::string& text, Rect box, double size, Color color,
                 bool bold = false, const std::string& name = "") {
  TextStyle st;
  st.box = box;
  // Sizes below 14 are raised to 14, so a request for 10 is drawn at 14.
  st.size = size < 14 ? 14 : size;
  st.color = color;
  st.align = Align::Centre;
  st.bold = bold;
  TextPtr t = c.runtime().make_text(st, text);
  t->set_name(name);
  c.add_child(t);
  return t;
}

Shape gradient(Rect r, double radius, Color top, Color bottom) {
  Shape s = round_rect_shape(r, radius);
  // The fill runs from the shape's own top to its bottom, so both colours show in full wherever
  // the shape is placed.
  s.fill = Fill::vertical(r.y, r.bottom(), top, bottom);
  return s;
}

// One room as a card with its exit door; `lit` rings it in gold.
void room_card(Clip& c, const Room& room, Rect r, bool lit) {
  if (lit)
    add_shape(c, filled(round_rect_shape({r.x - 6, r.y - 6, r.w + 12, r.h + 12}, 16), kGold));
  add_shape(c, gradient(r, 12, room.card.top, room.card.bottom));
  double dw = r.w * 0.22, dh = r.h * 0.5;
  add_shape(c, gradient({r.x + (r.w - dw) / 2, r.y + r.h * 0.2, dw, dh}, 5, Color::hex(0x5a3a20),
                        Color::hex(0x3a2412)));
  add_shape(
      c, filled(ellipse_shape({r.x + (r.w + dw) / 2 - 9, r.y + r.h * 0.2 + dh / 2, 6, 6}), kGold));
  add_text(c, room.title, {r.x, r.bottom() - 34, r.w, 30}, 17, Color::hex(0xffffff), true);
}

// Every room's card in a row across the advert, 180 wide and 215 apart for three rooms, at `y`;
// room `lit` (from 0) ringed in gold.
void room_cards(Clip& c, double y, int lit) {
  const Rooms& rooms = game_rooms();
  const int n = static_cast<int>(rooms.size());
  const double step = n > 3 ? 645.0 / n : 215, w = step - 35;
  const double x0 = 400 - (n * step - 35) / 2;
  for (int i = 0; i < n; ++i) room_card(c, rooms[i], {x0 + i * step, y, w, 170}, i == lit);
}

ClipPtr backdrop(Runtime& rt, const std::string& name) {
  ClipPtr c = rt.make_clip("", name);
  add_shape(*c, gradient({0, 0, 800, 480}, 0, kDusk, kNight));
  add_shape(*c, filled(round_rect_shape({12, 12, 128, 28}, 14), Color::hex(0x000000, 0.35)));
  add_text(*c, "House advert", {12, 12, 128, 28}, 14, kPaper);
  return c;
}

ClipPtr close_button(Runtime& rt) {
  ClipPtr b = rt.make_clip("", "close");
  add_shape(*b, filled(ellipse_shape({0, 3, 56, 56}), Color::hex(0x000000, 0.35)));
  Shape disc = ellipse_shape({0, 0, 56, 56});
  disc.fill = Fill::vertical(0, 56, Color::hex(0xf4f4f4), Color::hex(0xc8c8c8));
  disc.stroke = {Color::hex(0x555555), 1.5};
  add_shape(*b, disc);
  add_text(*b, "X", {0, 0, 56, 56}, 26, Color::hex(0x333333), true);
  b->set_hand_cursor(true);
  // The 56-wide disc ends at x 786, so on the 800-wide art it keeps a margin of 14 at both the top
  // and the right.
  b->set_position(730, 14);
  return b;
}

ClipPtr banner_art(Runtime& rt) {
  ClipPtr c = rt.make_clip("", "banner");
  add_shape(*c, gradient({0, 0, 320, 50}, 8, Color::hex(0x4a6283), kNight));
  add_shape(*c, gradient({8, 7, 26, 36}, 6, Color::hex(0xb0793f), Color::hex(0x7a4e26)));
  add_shape(*c, filled(ellipse_shape({26, 24, 5, 5}), kGold));
  add_text(*c, "Tovermill Exit", {40, 3, 276, 24}, 17, kGold, true);
  add_text(*c, "Three rooms, one way out.", {40, 26, 276, 20}, 14, kPaper);
  // Centred along the bottom edge of the stage; 320 and 50 are the size of the art drawn above and
  // must change with it.
  c->set_position((Runtime::kStageWidth - 320) / 2, Runtime::kStageHeight - 50);
  return c;
}

ClipPtr interstitial_art(Runtime& rt) {
  ClipPtr c = backdrop(rt, "interstitial");
  add_text(*c, "Tovermill Exit", {100, 50, 600, 64}, 48, kGold, true);
  add_text(*c, "A warm study, a cool workshop, a green conservatory.", {100, 116, 600, 30}, 19,
           kPaper);
  room_cards(*c, 170, -1);
  add_text(*c, "Three rooms, one way out. Play them all.", {100, 370, 600, 36}, 22, kPaper, true);
  return c;
}

void draw_rewarded_frame(Clip& c, int seconds_left) {
  c.remove_all_children();
  add_shape(c, gradient({0, 0, 800, 480}, 0, kDusk, kNight));
  add_shape(c, filled(round_rect_shape({12, 12, 128, 28}, 14), Color::hex(0x000000, 0.35)));
  add_text(c, "House video", {12, 12, 128, 28}, 14, kPaper);
  add_text(c, "Tovermill Exit", {100, 40, 600, 60}, 44, kGold, true);
  // The "video": each second lights the next room.
  room_cards(c, 140, (HouseAds::kRewardSeconds - seconds_left) % static_cast<int>(game_rooms().size()));
  if (seconds_left > 0) {
    add_text(c, "Thanks for watching. You can close this in", {150, 340, 500, 30}, 18, kPaper);
    add_text(c, std::to_string(seconds_left), {350, 374, 100, 60}, 40, kGold, true, "countdown");
  } else {
    add_text(c, "Thanks for watching! Enjoy the room.", {150, 350, 500, 40}, 22, kPaper, true);
  }
}

// Takes null or a clip that is already detached, so callers need not check first.
void remove_from_overlay(const ClipPtr& c) {
  if (c && c->parent()) c->parent()->remove_child(*c);
}

// ---- the objects ----------------------------------------------------------------------------

// What every advert object shares: listeners, the pending load and its Loaded state.
struct AdState {
  // The advert object owns this through a shared_ptr while timers and tap handlers hold weak ones,
  // so a callback that outlives the object finds nothing to act on.
  explicit AdState(Runtime& r) : rt(r) {}
  Runtime& rt;
  std::map<AdEventKind, std::vector<AdListener>> listeners;
  // `destroyed` is final. `want_show` serves the banner only: it remembers a show() that came
  // before the load finished.
  bool loaded = false, destroyed = false, want_show = false;
  // 0 means that no load is under way.
  TimerId loading = 0;
  ClipPtr shown;                     // on screen now
  std::function<void()> after_load;  // the object's own step once loaded, before the event

  void emit(AdEventKind k, int code = 0) {
    auto it = listeners.find(k);
    if (it == listeners.end()) return;
    AdEvent ev{k, code};
    // Runs over a copy, because a listener may add another one or destroy the advert, which clears
    // the map.
    for (auto& fn : std::vector(it->second)) fn(ev);
  }
};

// Starts a load: Loaded after kLoadMs unless the object is gone or destroyed by then.
void start_load(const std::shared_ptr<AdState>& s) {
  // A second load() during the wait is ignored and does not restart the delay.
  if (s->loading && s->rt.timer_pending(s->loading)) return;  // one load at a time
  std::weak_ptr<AdState> w = s;
  s->loading = s->rt.after(HouseAds::kLoadMs, [w] {
    auto st = w.lock();
    if (!st || st->destroyed) return;
    // Cleared before the event goes out, so a Loaded listener can call load() again and get a new
    // load.
    st->loading = 0;
    st->loaded = true;
    if (st->after_load) st->after_load();
    st->emit(AdEventKind::Loaded);
  });
}

// Showing uses the loaded advert up; a load still under way would refill it behind the
// player's back, so it goes too.
void drop_pending_load(const std::shared_ptr<AdState>& s) {
  s->loaded = false;
  if (s->loading) s->rt.cancel(s->loading);
  s->loading = 0;
}

// load() and show() may come in either order: whichever completes the pair places the banner.
// Showing does not use it up, and the check on `shown` keeps a later load from adding a second
// copy.
class HouseBanner : public BannerAd {
 public:
  explicit HouseBanner(Runtime& rt) : s_(std::make_shared<AdState>(rt)) {
    // A banner asked to show before it loaded shows as soon as it has.
    std::weak_ptr<AdState> w = s_;
    // The state stores this function itself, so capturing a strong pointer would make a cycle and
    // the state would not be freed.
    s_->after_load = [w] {
      auto st = w.lock();
      if (st && st->want_show && !st->shown) place(st);
    };
  }
  // The unit, size and placement calls change nothing, as banner_art() fixes both size and
  // position.
  void set_unit_id(const std::string&) override {}
  void set_adaptive_size() override {}
  void place_bottom_centre() override {}
  void on(AdEventKind kind, AdListener fn) override {
    if (fn) s_->listeners[kind].push_back(std::move(fn));
  }
  void load() override {
    if (s_->destroyed) return;
    start_load(s_);
  }
  void show() override {
    if (s_->destroyed) return;
    s_->want_show = true;
    if (s_->loaded && !s_->shown) place(s_);
  }
  void destroy() override {
    // From here load() and show() do nothing. Unlike an interstitial, a banner leaves the screen
    // at once, since it has no close button.
    s_->destroyed = true;
    s_->listeners.clear();
    s_->after_load = nullptr;
    if (s_->loading) s_->rt.cancel(s_->loading);
    remove_from_overlay(s_->shown);
    s_->shown.reset();
  }

 private:
  // Static and given the state, so that after_load can call it without holding a pointer to the
  // banner object.
  static void place(const std::shared_ptr<AdState>& st) {
    st->shown = banner_art(st->rt);
    st->rt.overlay()->add_child(st->shown);
  }
  std::shared_ptr<AdState> s_;
};

// The player's close button on a full-screen advert: it takes the advert off the overlay and
// reports it dismissed.
void add_close_button(const std::weak_ptr<AdState>& w, const ClipPtr& ad) {
  ClipPtr close = close_button(ad->runtime());
  // The button is a child of the advert, so a strong pointer in its handler would keep the advert
  // alive in a cycle.
  std::weak_ptr<Clip> wad = ad;
  close->on_tap([w, wad](const TouchEvent&) {
    ClipPtr shown = wad.lock();
    // The advert comes off the screen even when its object is gone; only the Dismissed event needs
    // the state.
    remove_from_overlay(shown);
    auto st = w.lock();
    if (!st) return;
    // Forgotten before the event, so a Dismissed listener can load the next advert without getting
    // the busy error.
    if (st->shown == shown) st->shown.reset();
    st->emit(AdEventKind::Dismissed);
  });
  ad->add_child(close);
}

// What an interstitial and a rewarded video share: their state, listeners and loading.
template <class Base>
class HouseFullScreen : public Base {
 public:
  explicit HouseFullScreen(Runtime& rt) : s_(std::make_shared<AdState>(rt)) {}
  void set_unit_id(const std::string&) override {}
  void on(AdEventKind kind, AdListener fn) override {
    if (fn) s_->listeners[kind].push_back(std::move(fn));
  }
  void load() override {
    if (s_->destroyed) return;
    // The busy error is sent from inside load(), before it returns; no load is queued for later.
    if (on_screen()) {
      s_->emit(AdEventKind::Error, HouseAds::kErrorBusy);
      return;
    }
    start_load(s_);
  }
  bool is_loaded() const override { return s_->loaded && !s_->destroyed; }

 protected:
  // The parent is checked too, so an advert taken off the overlay in some other way does not count
  // as showing.
  bool on_screen() const { return s_->shown && s_->shown->parent(); }
  // Puts a loaded advert on the overlay; false (and the event `refused`) when it cannot show.
  bool put_on_screen(AdEventKind refused, const ClipPtr& ad) {
    if (s_->destroyed) return false;
    // Tested before `loaded`, because showing clears that flag: the other way round, a second
    // show() during an advert would report not ready instead of busy.
    if (on_screen()) {
      s_->emit(refused, HouseAds::kErrorBusy);
      return false;
    }
    if (!s_->loaded) {
      s_->emit(refused, HouseAds::kErrorNotReady);
      return false;
    }
    drop_pending_load(s_);  // an advert is used up by showing it
    s_->shown = ad;
    s_->rt.overlay()->add_child(ad);
    s_->emit(AdEventKind::Shown);
    return true;
  }
  std::shared_ptr<AdState> s_;
};

class HouseInterstitial : public HouseFullScreen<InterstitialAd> {
 public:
  using HouseFullScreen::HouseFullScreen;
  void show() override {
    // Built before the checks in put_on_screen(); if the show is refused, the clip is simply
    // released.
    ClipPtr ad = interstitial_art(s_->rt);
    if (!put_on_screen(AdEventKind::FailedToShow, ad)) return;
    std::weak_ptr<AdState> w = s_;
    std::weak_ptr<Clip> wad = ad;
    // The close button comes only after kCloseAfterMs. The timer depends on the clip and not on
    // the advert object, so the player can still close an advert whose object has been released.
    s_->rt.after(HouseAds::kCloseAfterMs, [w, wad] {
      ClipPtr a = wad.lock();
      if (a && a->parent()) add_close_button(w, a);
    });
  }
  void destroy() override {
    // What is on screen stays until the player closes it; the object is gone.
    s_->destroyed = true;
    s_->loaded = false;
    // With the listeners gone, closing an advert that is still on screen sends no Dismissed event.
    s_->listeners.clear();
    if (s_->loading) s_->rt.cancel(s_->loading);
  }
};

class HouseRewarded : public HouseFullScreen<RewardedAd> {
 public:
  using HouseFullScreen::HouseFullScreen;
  void show() override {
    ClipPtr ad = s_->rt.make_clip("", "rewarded");
    draw_rewarded_frame(*ad, HouseAds::kRewardSeconds);
    // A refused rewarded video is reported as Error, where an interstitial reports FailedToShow.
    if (!put_on_screen(AdEventKind::Error, ad)) return;
    tick(s_, ad, HouseAds::kRewardSeconds);
  }

 private:
  // One second of the countdown; at zero the close button comes.
  static void tick(const std::shared_ptr<AdState>& s, const ClipPtr& ad, int left) {
    std::weak_ptr<AdState> w = s;
    std::weak_ptr<Clip> wad = ad;
    // Each timer covers one second and starts the next. From 3 left, the frames drawn show 2, 1
    // and then the closing text. The chain ends early if the advert has left the overlay.
    s->rt.after(1000, [w, wad, left] {
      ClipPtr a = wad.lock();
      if (!a || !a->parent()) return;
      int now = left - 1;
      draw_rewarded_frame(*a, now);
      if (now > 0) {
        if (auto st = w.lock()) tick(st, a, now);
        return;
      }
      // Added after the last redraw, as draw_rewarded_frame() would remove it again.
      add_close_button(w, a);
    });
  }
};

}  // namespace

HouseAds::HouseAds(Runtime& rt) : core_(std::make_shared<Core>(rt)) {}
// Dropping the core turns a pending initialise into a no-op. Adverts already created have their
// own state and carry on, but they hold the Runtime by reference, so it must outlive them.
HouseAds::~HouseAds() = default;

bool HouseAds::serves_platform(const std::string& platform) const { return platform == "admob"; }

void HouseAds::set_up(const std::string& platform) {
  if (serves_platform(platform)) core_->set_up = true;
}

// Register before the initialise timer fires: the list is run once, at that moment.
void HouseAds::on_initialised(std::function<void()> fn) {
  if (fn) core_->on_initialised.push_back(std::move(fn));
}

void HouseAds::initialise() {
  // Needs an earlier set_up() with a platform that is served; repeated calls are ignored.
  if (!core_->set_up || core_->initialising || core_->initialised) return;
  core_->initialising = true;
  std::weak_ptr<Core> w = core_;
  core_->rt.after(kInitialiseMs, [w] {
    auto c = w.lock();
    if (!c) return;
    c->initialising = false;
    c->initialised = true;
    // The flags are already set, so listeners see initialised() as true. The copy lets a listener
    // register another, which is not called in this round.
    for (auto& fn : std::vector(c->on_initialised)) fn();
  });
}

bool HouseAds::initialised() const { return core_->initialised; }

std::shared_ptr<BannerAd> HouseAds::create_banner() {
  return std::make_shared<HouseBanner>(core_->rt);
}

std::shared_ptr<InterstitialAd> HouseAds::create_interstitial() {
  return std::make_shared<HouseInterstitial>(core_->rt);
}

std::shared_ptr<RewardedAd> HouseAds::create_rewarded() {
  return std::make_shared<HouseRewarded>(core_->rt);
}

}  // namespace tov
