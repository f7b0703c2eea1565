// Pixels, rectangles and clearing; lines, ellipses and stroke text have
// their own files.
#include "gfx/raster.hpp"

#include <algorithm>

#include "gfx/raster_span.hpp"
#include "gfx/raster_stamps.hpp"

namespace ml {

void raster_pixel(Screen& s, int x, int y, uint8_t colour) {
  // The check must precede the write, because a column outside the row would land in another row
  // or outside the buffer.
  if (x >= 0 && x < Screen::kWidth && y >= 0 && y < Screen::kHeight) {
    s.row(y)[x] = colour;
    s.tiles.stamper().pixel(x, y);
  }
}

void raster_rectangle(Screen& s, int x0, int y0, int x1, int y1, bool filled,
                      uint8_t colour, uint16_t style, const FillMask& fill) {
  const int left = std::min(x0, x1), right = std::max(x0, x1);
  const int top = std::min(y0, y1), bottom = std::max(y0, y1);
  if (filled) {
    // Rows are clipped once here: top -5 and bottom 10 paint rows 0 to 10. A rectangle wholly
    // above or below leaves first > last, and the loop paints nothing.
    const int first = std::max(top, 0), last = std::min(bottom, Screen::kHeight - 1);
    s.tiles.stamper().box(left, first, right, last);
    for (int y = first; y <= last; ++y)
      raster_detail::fill_span(s, y, left, right, colour, fill);
    return;
  }
  // No stamping is needed here, as raster_line logs each side. Neighbouring sides share a corner
  // and restart the style, so a corner one side skips may be painted by the other.
  raster_line(s, left, top, right, top, colour, style);
  raster_line(s, right, top, right, bottom, colour, style);
  raster_line(s, right, bottom, left, bottom, colour, style);
  raster_line(s, left, bottom, left, top, colour, style);
}

void raster_clear(Screen& s) {
  s.pixels.fill(0);
  s.tiles.touch_all();
  s.outlines.clear();  // their tiles are stamped now
}

// Changes the stamps and empties the log despite the const Screen, so a repeat call with no
// painting between adds no stamps.
const Screen::Tiles::Array& painted_tiles(const Screen& s) {
  if (s.outlines.overflowed()) {
    s.tiles.touch_all();
  } else {
    Screen::Tiles::Stamper stamp = s.tiles.stamper();
    for (const OutlineLog::Outline& o : s.outlines) {
      if (o.ellipse) {
        stamp_ellipse_tiles(stamp, o.x0, o.y0, o.x1, o.y1);
      } else {
        stamp_line_tiles(stamp, o.x0, o.y0, o.x1, o.y1);
      }
    }
  }
  s.outlines.clear();
  return s.tiles.stamps();
}

}  // namespace ml
