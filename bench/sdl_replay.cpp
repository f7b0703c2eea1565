/*
 * Draws a recorded list of raster calls with SDL's software renderer into an 8-bit indexed
 * surface. The constructor sets up surface, palette and renderer and turns the ellipses' stored
 * pixels into SDL points, so run() is left with drawing alone. load() and agreement() bypass the
 * renderer and work on the surface's palette indices directly. All three need ok() to be true.
 */
#include "bench/sdl_replay.hpp"

#include <cstring>

#include "gfx/vga_palette.hpp"

namespace ml::bench {

SdlReplay::SdlReplay(const Recording& recording) : recording_(recording) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, Screen::kWidth, Screen::kHeight, 8,
                                            SDL_PIXELFORMAT_INDEX8);
  if (!surface_) return;
  SDL_Color colours[16];
  for (int i = 0; i < 16; ++i) {
    const Rgb8 c = palette_rgb(i);
    colours[i] = {c.r, c.g, c.b, 255};
  }
  SDL_SetPaletteColors(surface_->format->palette, colours, 0, 16);
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);

  // Call i owns the stores from first_store[i] up to, not including, first_store[i + 1], so
  // first_store has one entry more than calls. At a width of 640, offset 1290 becomes x 10, y 2.
  for (std::size_t i = 0; i < recording_.calls.size(); ++i) {
    if (recording_.calls[i].kind != RasterCall::Kind::Ellipse) continue;
    for (uint32_t k = recording_.first_store[i]; k < recording_.first_store[i + 1]; ++k) {
      const int offset = static_cast<int>(recording_.stores[k] & kStoreOffsetMask);
      points_.push_back({offset % Screen::kWidth, offset / Screen::kWidth});
    }
  }
}

SdlReplay::~SdlReplay() {
  // The renderer goes first because it draws into the surface.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SdlReplay::run() {
  // No palette index is -1, so the first call sets the colour.
  int colour = -1;
  const SDL_Point* points = points_.data();
  const auto& calls = recording_.calls;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const RasterCall& c = calls[i];
    if (c.colour != colour) {
      colour = c.colour;
      const Rgb8 rgb = palette_rgb(colour);
      SDL_SetRenderDrawColor(renderer_, rgb.r, rgb.g, rgb.b, 255);
    }
    switch (c.kind) {
      case RasterCall::Kind::Line:
        SDL_RenderDrawLine(renderer_, c.x0, c.y0, c.x1, c.y1);
        break;
      case RasterCall::Kind::Pixel:
        SDL_RenderDrawPoint(renderer_, c.x0, c.y0);
        break;
      case RasterCall::Kind::Ellipse: {
        const int n = static_cast<int>(recording_.first_store[i + 1] -
                                       recording_.first_store[i]);
        if (n > 0) SDL_RenderDrawPoints(renderer_, points, n);
        // points_ holds the ellipses back to back; without this step the next ellipse would draw
        // these pixels again.
        points += n;
        break;
      }
    }
  }
  // SDL may batch draw calls, so without the flush some could still be queued on return.
  SDL_RenderFlush(renderer_);
}

void SdlReplay::load(const Screen& screen) {
  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  // Row by row, because the surface's pitch may exceed the width.
  for (int y = 0; y < Screen::kHeight; ++y)
    std::memcpy(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch,
                screen.row(y), Screen::kWidth);
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
}

double SdlReplay::agreement(const Screen& screen) const {
  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  long same = 0;
  for (int y = 0; y < Screen::kHeight; ++y) {
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    for (int x = 0; x < Screen::kWidth; ++x) same += row[x] == screen.row(y)[x];
  }
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  return static_cast<double>(same) / (Screen::kWidth * Screen::kHeight);
}

}  // namespace ml::bench
