#pragma once
// What changed between two pictures of colour indices: the smallest
// rectangle that holds every changed pixel (changed_rect, shared with the
// presents), and that rectangle cut out with the unchanged pixels made
// transparent. Long transparent runs are what LZW compresses best, so a
// frame of a few moving figures costs little.
#include <cstdint>

#include "present/changed_regions.hpp"

namespace ml {

// Writes `rect` of `after` into `out` (rect.width x rect.height), each pixel
// that `before` already has replaced by `transparent`. Returns the colours
// of the changed pixels, bit i for index i (indices below 32).
uint32_t cut_delta(const uint8_t* before, const uint8_t* after, int width, PixelRect rect,
               uint8_t transparent, uint8_t* out);

}  // namespace ml
