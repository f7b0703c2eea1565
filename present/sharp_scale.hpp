#pragma once
// The sharp fill's picture, straight from the 640x480 frame: the frame
// repeated to the whole multiple at or above the picture (sharp_prescale),
// then smoothed down to it. Each output pixel, taken at its centre in that
// larger picture, mixes the two larger pixels either side of it in each
// direction; those come from at most two neighbouring frame pixels, so a
// picture pixel mixes at most 2x2 frame pixels, in 1/256 steps. At a
// whole multiple nothing is mixed and every frame pixel is a square block.
#include <array>
#include <cstddef>
#include <cstdint>

#include "gfx/frame.hpp"
#include "present/pixel_rect.hpp"

namespace ml {

using WindowPalette = std::array<uint32_t, 16>;  // colour index -> pixel value

// Where each colour channel sits in a host's pixel value. Colours can be
// mixed only where all three are known (not in a palette of pixel values).
struct ChannelMasks {
  uint32_t red = 0, green = 0, blue = 0;
  bool mixable() const { return red && green && blue; }
};

// The pixels of a `w` x `h` sharp picture whose value depends on frame
// pixels `part`: those that show them, and those before them that mix in
// some of their right or lower neighbour.
PixelRect sharp_reach(int w, int h, const PixelRect& part);

// Writes the pixels in `part` (picture coordinates, within it) of the
// `w` x `h` sharp picture into `dst`, the picture's top-left corner, rows
// `pitch` bytes apart; `bytes_per_pixel` 1, 2 or 4, in the machine's byte
// order. Colours are mixed channel by channel from their pixel `values`;
// the bits outside the masks (alpha) are those of colour 0's.
void sharp_scale_part(const Frame& frame, int w, int h, const PixelRect& part,
                      const ChannelMasks& masks, const WindowPalette& values,
                      int bytes_per_pixel, uint8_t* dst, std::size_t pitch);

}  // namespace ml
