#pragma once
// The sharp fill for GDI, computed by the program (GDI's HALFTONE under
// Wine cost about a third of a core full screen, changed rectangles only):
// present/'s sharp picture, the same as every other host shows, kept in a
// 32-bit DIB's pixels that only changed parts are recomputed in.
#include <cstdint>
#include <vector>

#include "gfx/frame.hpp"
#include "present/pixel_rect.hpp"
#include "present/scale_frame.hpp"

namespace ml {

class SharpFill {
 public:
  // A picture of `width` x `height` (the place's size); everything is
  // computed again.
  void resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // Computes the picture's pixels that show `part` of the frame (frame
  // coordinates) from `frame`; returns them, in picture coordinates.
  PixelRect update(const Frame& frame, const PixelRect& part);
  // Computes the picture's pixels that show `regions` of the frame, only
  // the tiles that changed where they are known; returns how many
  // rectangles of `painted`, in picture coordinates, are to be sent.
  int update(const Frame& frame, const FrameRegions& regions, PaintedRects& painted);
  // 0x00RRGGBB, rows top-down, `width()` apart.
  const uint32_t* pixels() const { return pixels_.data(); }

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
};

}  // namespace ml
