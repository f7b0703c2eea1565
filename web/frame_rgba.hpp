#pragma once
// Pictures for the page's canvases: the 16 colours as RGBA words, and a
// frame as RGBA, shrunk for the small pictures by averaging square blocks.
#include <array>
#include <cstdint>

#include "gfx/frame.hpp"

namespace ml {

// The palette's colours as RGBA bytes in memory order, one word each.
const std::array<uint32_t, 16>& palette_rgba();

// Whether `shrink` is one the pictures take: 1, 2, 4 or 8.
constexpr bool is_shrink(int shrink) {
  return shrink == 1 || shrink == 2 || shrink == 4 || shrink == 8;
}

// `frame` shrunk by `shrink` in each direction into `out`, which holds
// (640 / shrink) x (480 / shrink) RGBA pixels.
void shrunk_rgba(const Frame& frame, int shrink, uint8_t* out);

}  // namespace ml
