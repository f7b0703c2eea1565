#pragma once
// The sharp fill computed here rather than by GDI's HALFTONE (which under
// Wine cost about a third of a core full screen, changed rectangles only):
// the frame repeated up to the whole multiple k at or above its place and
// averaged down to the place, in 32-bit pixels. At such a k an output
// pixel covers less than two repeated pixels, so it mixes at most two
// frame pixels across and two down, with weights set once per place. Below
// one frame (the settings dialog's preview) it mixes the two at each
// pixel's start, which is enough at that size.
#include <cstdint>
#include <vector>

#include "gfx/frame.hpp"
#include "present/pixel_rect.hpp"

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
  // 0x00RRGGBB, rows top-down, `width()` apart.
  const uint32_t* pixels() const { return pixels_.data(); }

 private:
  struct Tap {
    uint16_t first;   // the frame pixel under the output pixel's start
    uint16_t second;  // the next one (the same at the frame's edge)
    uint16_t weight;  // of `second`, in 256ths
  };
  static std::vector<Tap> taps(int out, int frame);

  int width_ = 0, height_ = 0;
  std::vector<Tap> columns_, rows_;
  std::vector<uint32_t> pixels_;
};

}  // namespace ml
