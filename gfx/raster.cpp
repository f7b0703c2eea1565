// Pixels, rectangles and clearing; lines, ellipses and stroke text have
// their own files.
#include "gfx/raster.hpp"

#include <algorithm>

#include "gfx/raster_span.hpp"

namespace ml {

void raster_pixel(Screen& s, int x, int y, uint8_t colour) {
  if (x >= 0 && x < Screen::kWidth && y >= 0 && y < Screen::kHeight)
    s.row(y)[x] = colour;
}

void raster_rectangle(Screen& s, int x0, int y0, int x1, int y1, bool filled,
                      uint8_t colour, uint16_t style, const FillMask& fill) {
  const int left = std::min(x0, x1), right = std::max(x0, x1);
  const int top = std::min(y0, y1), bottom = std::max(y0, y1);
  if (filled) {
    const int first = std::max(top, 0), last = std::min(bottom, Screen::kHeight - 1);
    for (int y = first; y <= last; ++y)
      raster_detail::fill_span(s, y, left, right, colour, fill);
    return;
  }
  raster_line(s, left, top, right, top, colour, style);
  raster_line(s, right, top, right, bottom, colour, style);
  raster_line(s, right, bottom, left, bottom, colour, style);
  raster_line(s, left, bottom, left, top, colour, style);
}

void raster_clear(Screen& s) { s.pixels.fill(0); }

}  // namespace ml
