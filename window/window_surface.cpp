/*
 * Draws frames straight into an SDL window's own pixels. open() checks the format and must succeed
 * before present() is called. present() then maps the 16 colours again whenever the surface's
 * format differs from the last one, draws, and hands the surface to the window.
 */
#include "window/window_surface.hpp"

#include "gfx/vga_palette.hpp"
#include "present/window_pixels.hpp"

namespace ml {

namespace {

bool writable_bytes_per_pixel(int bytes) { return bytes == 1 || bytes == 2 || bytes == 4; }

}  // namespace

bool SdlWindowSurface::open(SDL_Window* window) {
  if (!writable_bytes_per_pixel(SDL_BYTESPERPIXEL(SDL_GetWindowPixelFormat(window))))
    return false;
  // The display's own pixels, not a texture of another renderer behind.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!SDL_GetWindowSurface(window)) return false;
  window_ = window;
  return true;
}

void SdlWindowSurface::present(const Frame& frame) {
  // Fetched each time, because SDL replaces the surface when the window is resized and a kept
  // pointer would dangle.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || !writable_bytes_per_pixel(surface->format->BytesPerPixel)) return;
  if (surface->format->format != format_) {
    format_ = surface->format->format;
    for (int i = 0; i < 16; ++i) {
      const Rgb8 c = palette_rgb(i);
      pixels_[i] = SDL_MapRGB(surface->format, c.r, c.g, c.b);
    }
  }
  // A surface that needs locking has valid pixels only while locked.
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  draw_window_pixels(frame, pixels_, surface->format->BytesPerPixel, surface->w, surface->h,
                     static_cast<uint8_t*>(surface->pixels), static_cast<std::size_t>(surface->pitch));
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(window_);
}

}  // namespace ml
