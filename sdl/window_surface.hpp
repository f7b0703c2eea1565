#pragma once
// Frames drawn straight into a window's own pixels (its SDL surface) and
// sent to the display with SDL_UpdateWindowSurfaceRects: where SDL would
// draw in software anyway, this one pass replaces its texture upload,
// format conversion and scaled copy. Only what changed since the last
// present is drawn and sent. The surface is taken anew at each present,
// so resizes and fullscreen find it at its current size, in real pixels.
#include <SDL.h>

#include <array>

#include "gfx/frame.hpp"
#include "present/scale_frame.hpp"
#include "present/shown_frame.hpp"
#include "present/window_pixels.hpp"
#include "sdl/frame_target.hpp"

namespace ml {

class SdlWindowSurface final : public FrameTarget {
 public:
  // Whether `window`'s pixel format is one the frame can be written in
  // (1, 2 or 4 bytes a pixel); false leaves this closed. The window is
  // its owner's, and outlives this.
  bool open(SDL_Window* window);
  bool is_open() const { return window_ != nullptr; }
  void present(const Frame& frame, const ScalingChoice& choice) override;
  void forget() override { shown_.forget(); }

 private:
  SDL_Window* window_ = nullptr;
  uint32_t format_ = SDL_PIXELFORMAT_UNKNOWN;  // the one `pixels_` is for
  WindowPalette pixels_{};
  PictureScaling how_{};  // what the pixels show
  ShownFrame shown_;
  const SDL_Surface* surface_ = nullptr;  // the surface, and its pixels, shown_ is of
  const void* surface_pixels_ = nullptr;
  PaintedRects painted_{};
  std::array<SDL_Rect, FrameRegions::kMaxRects> rects_{};
};

}  // namespace ml
