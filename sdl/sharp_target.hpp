#pragma once
// The sharp fill where a renderer draws (a GPU): the frame's texture is
// repeated, nearest neighbour, into a texture at the whole multiple above
// the picture, which is then drawn smoothed (linear) at the picture's size,
// so edges stay crisp as in a window's own pixels.
#include <SDL.h>

#include "present/pixel_rect.hpp"

namespace ml {

class SharpRenderTarget {
 public:
  SharpRenderTarget() = default;
  ~SharpRenderTarget() { release(); }
  SharpRenderTarget(SharpRenderTarget&& other) noexcept
      : renderer_(other.renderer_), repeated_(other.repeated_), scale_(other.scale_) {
    other.renderer_ = nullptr;
    other.repeated_ = nullptr;
    other.scale_ = 0;
  }
  SharpRenderTarget& operator=(SharpRenderTarget&&) = delete;

  // Draws `frame` (the 640x480 texture) at `place` of the renderer's
  // output; false where the renderer cannot draw into textures, and the
  // caller draws the frame straight.
  bool draw(SDL_Renderer* renderer, SDL_Texture* frame, const PixelRect& place);
  void release();

 private:
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* repeated_ = nullptr;
  int scale_ = 0;
};

}  // namespace ml
