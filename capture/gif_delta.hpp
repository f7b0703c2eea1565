#pragma once
// What changed between two pictures of colour indices: the smallest
// rectangle that holds every changed pixel, and that rectangle cut out with
// the unchanged pixels made transparent. Long transparent runs are what
// LZW compresses best, so a frame of a few moving figures costs little.
#include <cstdint>

namespace ml {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Both pictures are `width` x `height`, row after row. Empty when they are
// equal.
PixelRect changed_rect(const uint8_t* before, const uint8_t* after, int width, int height);

// Writes `rect` of `after` into `out` (rect.width x rect.height), each pixel
// that `before` already has replaced by `transparent`. Returns the colours
// of the changed pixels, bit i for index i (indices below 32).
uint32_t cut_delta(const uint8_t* before, const uint8_t* after, int width, PixelRect rect,
               uint8_t transparent, uint8_t* out);

}  // namespace ml
