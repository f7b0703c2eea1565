#pragma once
// What changed between two pictures of colour indices: the smallest
// rectangle that holds every changed pixel (changed_rect, shared with the
// presents), and that rectangle cut out, either with the unchanged pixels
// made transparent or, for the GIF's LZW encoder, with each of them marked
// as one that may be written either way (kEitherBit): as the transparent
// index or as its own colour.
#include <cstddef>
#include <cstdint>

#include "capture/gif_lzw.hpp"
#include "present/changed_regions.hpp"

namespace ml {

struct DeltaColours {
  uint32_t changed = 0;  // bit i: some changed pixel takes colour i (i below 32)
  uint8_t all = 0;       // every index in the rectangle ORed together
  std::size_t changed_pixels = 0;  // how many pixels changed
  bool one_colour = false;  // the rectangle is all one colour after the change
};

// Writes `rect` of `after` into `out` (rect.width x rect.height), each pixel
// that `before` already has replaced by `transparent`. Returns the colours
// of the changed pixels, bit i for index i (indices below 32).
uint32_t cut_delta(const uint8_t* before, const uint8_t* after, int width, PixelRect rect,
                   uint8_t transparent, uint8_t* out);

// The same, each pixel that `before` already has kept with kEitherBit set.
DeltaColours mark_delta(const uint8_t* before, const uint8_t* after, int width, PixelRect rect,
                       uint8_t* out);

}  // namespace ml
