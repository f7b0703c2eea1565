/*
 * Draws a frame in two passes through an intermediate texture, which is reused while the renderer
 * and the scale stay the same.
 */
#include "sdl/sharp_target.hpp"

#include "gfx/frame.hpp"
#include "present/layout.hpp"

namespace ml {

void SharpRenderTarget::release() {
  if (repeated_) SDL_DestroyTexture(repeated_);
  repeated_ = nullptr;
  renderer_ = nullptr;
  scale_ = 0;
}

bool SharpRenderTarget::draw(SDL_Renderer* renderer, SDL_Texture* frame, const PixelRect& place) {
  const int scale = sharp_prescale(place);
  if (renderer != renderer_ || scale != scale_) {
    // Also resets the remembered renderer and scale, so after a failure below the next call tries
    // again.
    release();
    if (!SDL_RenderTargetSupported(renderer)) return false;
    repeated_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  Frame::kWidth * scale, Frame::kHeight * scale);
    if (!repeated_) return false;
    SDL_SetTextureScaleMode(repeated_, SDL_ScaleModeLinear);
    renderer_ = renderer;
    scale_ = scale;
  }
  if (SDL_SetRenderTarget(renderer, repeated_) != 0) return false;
  SDL_RenderCopy(renderer, frame, nullptr, nullptr);
  // The second copy must go to the renderer's own output, not into the texture it reads from.
  SDL_SetRenderTarget(renderer, nullptr);
  const SDL_Rect dst{place.x, place.y, place.width, place.height};
  return SDL_RenderCopy(renderer, repeated_, nullptr, &dst) == 0;
}

}  // namespace ml
