// Decodes the built-in PNG with cairo (already linked for drawing) rather than a second image
// library, and turns cairo's premultiplied pixels into the straight alpha SDL expects.
#include "hosts/desktop/window_icon.h"

#include <SDL.h>
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tov {

// Written at configure time from the icon's PNG (see the install section of CMakeLists.txt).
extern const unsigned char kWindowIconPng[];
extern const std::size_t kWindowIconPngSize;

namespace {

// A read position in a byte array it does not own. pos never passes size, and the length check in
// read_png relies on that.
struct Reader {
  const unsigned char* data;
  std::size_t size, pos;
};

// Cairo calls this for one piece of the PNG after another, so pos must carry over between calls.
cairo_status_t read_png(void* closure, unsigned char* out, unsigned int length) {
  auto* r = static_cast<Reader*>(closure);
  // Comparing with the bytes left, rather than adding length to pos, leaves no sum that could
  // overflow.
  if (length > r->size - r->pos) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, r->data + r->pos, length);
  r->pos += length;
  return CAIRO_STATUS_SUCCESS;
}

// Divides each colour by alpha and rounds to nearest. With alpha 128, a stored 64 gives (64 * 255
// + 64) / 128 = 128. Premultiplied colours are never above their alpha, so a result fits in 8 bits
// and cannot spill into the next channel.
std::uint32_t unpremultiply(std::uint32_t p) {
  std::uint32_t a = p >> 24;
  if (a == 0) return 0;
  if (a == 255) return p;
  auto channel = [a](std::uint32_t c) { return (c * 255 + a / 2) / a; };
  return (a << 24) | (channel((p >> 16) & 0xff) << 16) | (channel((p >> 8) & 0xff) << 8) |
         channel(p & 0xff);
}

}  // namespace

SDL_Surface* make_window_icon() {
  Reader reader{kWindowIconPng, kWindowIconPngSize, 0};
  cairo_surface_t* png = cairo_image_surface_create_from_png_stream(read_png, &reader);
  SDL_Surface* icon = nullptr;
  if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS &&
      cairo_image_surface_get_format(png) == CAIRO_FORMAT_ARGB32) {
    int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
    icon = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (icon) {
      // Cairo requires a flush before its pixels are read directly.
      cairo_surface_flush(png);
      const unsigned char* src = cairo_image_surface_get_data(png);
      int stride = cairo_image_surface_get_stride(png);
      for (int y = 0; y < h; ++y) {
        // Rows are found by stride and pitch, since either library may pad a row beyond w * 4
        // bytes.
        auto* in = reinterpret_cast<const std::uint32_t*>(src + y * stride);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(icon->pixels) +
                                                     y * icon->pitch);
        for (int x = 0; x < w; ++x) out[x] = unpremultiply(in[x]);
      }
    }
  }
  // This runs on failure too: cairo returns an error surface rather than null, and destroying it
  // is allowed.
  cairo_surface_destroy(png);
  return icon;
}

void set_window_icon(SDL_Window* window) {
  if (SDL_Surface* icon = make_window_icon()) {
    SDL_SetWindowIcon(window, icon);
    // SDL keeps its own copy of the icon, so the surface can go at once.
    SDL_FreeSurface(icon);
  }
}

}  // namespace tov
