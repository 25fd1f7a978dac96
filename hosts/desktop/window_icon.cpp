// SPDX-License-Identifier: MIT
// Decodes the built-in PNGs with cairo (already linked for drawing) rather than a second image
// library, and turns cairo's premultiplied pixels into the straight alpha SDL expects.
#include "hosts/desktop/window_icon.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <cairo.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tov {
namespace {

// A read position over PNG bytes it does not own; pos must stay at or below size, or the
// subtraction in read_png would wrap.
struct Reader {
  const unsigned char* data;
  std::size_t size, pos;
};

// Cairo asks for an exact number of bytes, so a request past the end fails whole instead of giving
// a short read. The failure then shows in the status of the surface that decode() checks.
cairo_status_t read_png(void* closure, unsigned char* out, unsigned int length) {
  auto* r = static_cast<Reader*>(closure);
  if (length > r->size - r->pos) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, r->data + r->pos, length);
  r->pos += length;
  return CAIRO_STATUS_SUCCESS;
}

// Divides each colour channel by alpha, rounding to nearest: with alpha 128, a channel of 64
// becomes (64 * 255 + 64) / 128 = 128. Premultiplied channels do not exceed alpha, which keeps
// results within 255 and out of the neighbouring channel's bits. Alpha 0 returns early, as it
// would divide by zero.
std::uint32_t unpremultiply(std::uint32_t p) {
  std::uint32_t a = p >> 24;
  if (a == 0) return 0;
  if (a == 255) return p;
  auto channel = [a](std::uint32_t c) { return (c * 255 + a / 2) / a; };
  return (a << 24) | (channel((p >> 16) & 0xff) << 16) | (channel((p >> 8) & 0xff) << 8) |
         channel(p & 0xff);
}

// Returns a surface the caller owns, or null when the PNG is damaged, has no alpha channel (cairo
// then picks another format) or SDL cannot allocate. The reader may live on the stack because
// cairo reads the stream to its end before returning.
SDL_Surface* decode(const WindowIconPng& icon_png) {
  Reader reader{icon_png.data, icon_png.size, 0};
  cairo_surface_t* png = cairo_image_surface_create_from_png_stream(read_png, &reader);
  SDL_Surface* icon = nullptr;
  if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS &&
      cairo_image_surface_get_format(png) == CAIRO_FORMAT_ARGB32) {
    int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
    icon = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (icon) {
      cairo_surface_flush(png);
      const unsigned char* src = cairo_image_surface_get_data(png);
      int stride = cairo_image_surface_get_stride(png);
      // Rows are stepped by each surface's own byte stride, since either library may pad them.
      // Both formats are 32-bit words in native byte order with alpha on top, so only the colour
      // values need converting.
      for (int y = 0; y < h; ++y) {
        auto* in = reinterpret_cast<const std::uint32_t*>(src + y * stride);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(icon->pixels) +
                                                     y * icon->pitch);
        for (int x = 0; x < w; ++x) out[x] = unpremultiply(in[x]);
      }
    }
  }
  // Reached on failure too: cairo hands back an error surface rather than null, and destroying
  // that is allowed.
  cairo_surface_destroy(png);
  return icon;
}

}  // namespace

SDL_Surface* make_window_icon(int size) {
  std::size_t count = 0;
  const WindowIconPng* pngs = window_icon_pngs(&count);
  // Decodes in table order until the width matches, freeing each picture that does not.
  for (std::size_t i = 0; i < count; ++i) {
    SDL_Surface* icon = decode(pngs[i]);
    if (icon && icon->w == size) return icon;
    if (icon) SDL_FreeSurface(icon);
  }
  return nullptr;
}

std::vector<SDL_Surface*> make_window_icons() {
  std::size_t count = 0;
  const WindowIconPng* pngs = window_icon_pngs(&count);
  std::vector<SDL_Surface*> out;
  for (std::size_t i = 0; i < count; ++i)
    if (SDL_Surface* icon = decode(pngs[i])) out.push_back(icon);
  // set_window_icon relies on this order when it takes the last one as the largest.
  std::sort(out.begin(), out.end(), [](SDL_Surface* a, SDL_Surface* b) { return a->w < b->w; });
  return out;
}

namespace {

// _NET_WM_ICON: for each picture its width, its height and its ARGB pixels, each value in a
// long, as Xlib hands 32-bit properties over. Xlib is reached through the copy SDL loaded, so
// the program links no X library of its own.
bool set_x11_icons(SDL_Window* window, const std::vector<SDL_Surface*>& icons) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo wm;
  // SDL reads the version to learn which struct layout the caller was built with, so it must be
  // set before the query.
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return false;
  // RTLD_NOLOAD only finds a library that is already loaded; otherwise the result is null and the
  // caller falls back to SDL.
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!x11) return false;
  using InternAtom = Atom (*)(Display*, const char*, Bool);
  using ChangeProperty = int (*)(Display*, ::Window, Atom, Atom, int, int, const unsigned char*,
                                 int);
  using Flush = int (*)(Display*);
  auto intern = reinterpret_cast<InternAtom>(dlsym(x11, "XInternAtom"));
  auto change = reinterpret_cast<ChangeProperty>(dlsym(x11, "XChangeProperty"));
  auto flush = reinterpret_cast<Flush>(dlsym(x11, "XFlush"));
  bool done = false;
  if (intern && change && flush) {
    // The pictures follow one another in a single array; a 16 x 16 one takes 2 + 256 = 258
    // entries.
    std::vector<long> data;
    for (SDL_Surface* icon : icons) {
      data.push_back(icon->w);
      data.push_back(icon->h);
      for (int y = 0; y < icon->h; ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const unsigned char*>(icon->pixels) + y * icon->pitch);
        data.insert(data.end(), row, row + icon->w);
      }
    }
    Display* d = wm.info.x11.display;
    Atom net_wm_icon = intern(d, "_NET_WM_ICON", False), cardinal = intern(d, "CARDINAL", False);
    // The 32 is the property's format, for which Xlib reads an array of long even where long has
    // 64 bits; a packed uint32_t array would be misread there.
    change(d, wm.info.x11.window, net_wm_icon, cardinal, 32, PropModeReplace,
           reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    // Xlib buffers requests, so without the flush the icon could wait until something else sends
    // them.
    flush(d);
    done = true;
  }
  dlclose(x11);  // SDL still holds the library
  return done;
#else
  (void)window, (void)icons;
  return false;
#endif
}

}  // namespace

void set_window_icon(SDL_Window* window) {
  std::vector<SDL_Surface*> icons = make_window_icons();
  if (icons.empty()) return;
  if (!set_x11_icons(window, icons)) {
    // `icons` is not empty here, so back() is valid when no 128 wide picture was decoded.
    auto big = std::find_if(icons.begin(), icons.end(), [](SDL_Surface* s) { return s->w == 128; });
    SDL_SetWindowIcon(window, big != icons.end() ? *big : icons.back());
  }
  // Both ways of setting the icon copy the pixels, so the surfaces can go now.
  for (SDL_Surface* icon : icons) SDL_FreeSurface(icon);
}

}  // namespace tov
