/*
 * Writes frames into the window's SDL surface and sends the changed rectangles to the display.
 * shown_ remembers what the surface holds, and that memory is good only for one surface, pixel
 * format and scaling; present() forgets it whenever one of these changes or a step fails. open()
 * must have succeeded before present() is called.
 */
#include "sdl/window_surface.hpp"

#include "gfx/vga_palette.hpp"
#include "present/window_pixels.hpp"

namespace ml {

namespace {

// An unknown format counts 0 bytes and is refused, as are packed 3-byte pixels.
bool writable_bytes_per_pixel(int bytes) { return bytes == 1 || bytes == 2 || bytes == 4; }

}  // namespace

bool SdlWindowSurface::open(SDL_Window* window) {
  if (!writable_bytes_per_pixel(SDL_BYTESPERPIXEL(SDL_GetWindowPixelFormat(window))))
    return false;
  // The display's own pixels, not a texture of another renderer behind.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!SDL_GetWindowSurface(window)) return false;
  // Set last, so a failed first open() leaves is_open() false.
  window_ = window;
  return true;
}

void SdlWindowSurface::present(const Frame& frame, const ScalingChoice& choice) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || !writable_bytes_per_pixel(surface->format->BytesPerPixel)) return;
  // Pixel values are worked out once per format: in RGB565, for instance, pure red becomes 0xF800.
  if (surface->format->format != format_) {
    format_ = surface->format->format;
    for (int i = 0; i < 16; ++i) {
      const Rgb8 c = palette_rgb(i);
      pixels_[i] = SDL_MapRGB(surface->format, c.r, c.g, c.b);
    }
    // A palette of pixel values has no channels to mix.
    how_.masks = SDL_ISPIXELFORMAT_INDEXED(format_)
                     ? ChannelMasks{}
                     : ChannelMasks{surface->format->Rmask, surface->format->Gmask,
                                    surface->format->Bmask};
    shown_.forget();
  }
  const Scaling scaling = choice.for_output(surface->w, surface->h);
  if (scaling != how_.scaling) {
    how_.scaling = scaling;
    shown_.forget();
  }
  // SDL makes the surface anew when the window changes size, even back
  // to the size it had.
  if (surface != surface_ || surface->pixels != surface_pixels_) shown_.forget();
  surface_ = surface;
  surface_pixels_ = surface->pixels;
  const FrameRegions& regions = shown_.show(frame, surface->w, surface->h);
  // Nothing changed, so neither the surface nor the display is touched.
  if (!regions.whole && regions.count == 0) return;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
    // show() was given this frame but none of it was drawn, so its record would be wrong.
    shown_.forget();
    return;
  }
  const int count = draw_window_regions(frame, regions, pixels_, surface->format->BytesPerPixel,
                                        surface->w, surface->h,
                                        static_cast<uint8_t*>(surface->pixels),
                                        static_cast<std::size_t>(surface->pitch), painted_, how_);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  for (int i = 0; i < count; ++i) {
    const PixelRect& r = painted_[static_cast<std::size_t>(i)];
    rects_[static_cast<std::size_t>(i)] = {r.x, r.y, r.width, r.height};
  }
  // The surface has the new pixels but the display may not; forgetting keeps the next present from
  // taking them as shown.
  if (count > 0 && SDL_UpdateWindowSurfaceRects(window_, rects_.data(), count) != 0) shown_.forget();
}

}  // namespace ml
