#pragma once
// Horizontal spans under a fill mask, shared by the filled shapes.
#include <algorithm>
#include <cstdint>

#include "gfx/screen.hpp"

namespace ml::raster_detail {

// Paints row y from x0 to x1 inclusive (x0 <= x1), clipped to the screen.
// The tiles are the caller's to stamp, once for the whole figure: a tile's
// stamp is as many bytes as its row of pixels.
inline void fill_span(Screen& s, int y, int x0, int x1, uint8_t colour,
                      const FillMask& fill) {
  if (y < 0 || y >= Screen::kHeight) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, Screen::kWidth - 1);
  if (x0 > x1) return;
  uint8_t* row = s.row(y);
  const unsigned bits = fill.solid ? 0xFFu : fill.rows[static_cast<unsigned>(y) & 7];
  if (bits == 0xFF) {
    std::fill(row + x0, row + x1 + 1, colour);
  } else if (bits != 0) {
    for (int x = x0; x <= x1; ++x)
      if (bits & (0x80u >> (x & 7))) row[x] = colour;
  }
}

}  // namespace ml::raster_detail
