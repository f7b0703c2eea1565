#pragma once
// Pixel painting for the gfx_ operations. All coordinates are screen
// coordinates (the view origin already added); every routine clips to the
// screen itself, once per primitive, and paints exactly the on-screen
// pixels of the unclipped figure.
//
// Bit orders:
// - Line style: bit 15 of `style` is the first pixel of a line, bit 14 the
//   second, and so on, repeating every 16 pixels; the phase restarts with
//   every line. A clear bit leaves the pixel.
// - Fill mask: screen row y uses rows[y % 8]; within the byte, bit 7 is
//   the pixel with x % 8 == 0 and bit 0 the one with x % 8 == 7 (the left
//   pixel is the high bit, as a byte reads). Set bits paint, clear bits
//   leave the pixel; a solid mask paints every pixel.
//
// Coordinates may lie far off screen, up to 2^20 in magnitude (the view
// coordinates plus the origin stay well inside that).
#include <cstdint>
#include <string_view>

#include "gfx/screen.hpp"

namespace ml {

// Line from (x0, y0) to (x1, y1), both ends inclusive: one pixel per step
// along the longer axis, the other coordinate rounded to nearest (halves
// away from the start).
void raster_line(Screen& s, int x0, int y0, int x1, int y1, uint8_t colour,
                 uint16_t style);
void raster_pixel(Screen& s, int x, int y, uint8_t colour);
// Ellipse inscribed in the box of two corners (either order), touching all
// four sides; nothing for a box of zero width or height. The outline takes
// the line style, its phase running from the top and bottom points outward
// alike in all four quadrants, so the figure stays mirror-symmetric. The
// filled ellipse covers the outline's pixels and all inside them, under the
// fill mask.
void raster_ellipse(Screen& s, int x0, int y0, int x1, int y1, bool filled,
                    uint8_t colour, uint16_t style, const FillMask& fill);
// Rectangle of two corners (either order), both inclusive. The outline is
// four styled lines: top left to right, right side down, bottom right to
// left, left side up. The filled one takes the fill mask.
void raster_rectangle(Screen& s, int x0, int y0, int x1, int y1, bool filled,
                      uint8_t colour, uint16_t style, const FillMask& fill);
void raster_clear(Screen& s);
// The screen's tile stamps (tile_stamps.hpp), its logged outlines stamped
// first; what a picture of the screen takes.
const Screen::Tiles::Array& painted_tiles(const Screen& s);
// Stroke text; `height` x `width` is the character size (one body height
// and one mean capital advance). align_h: 0 or 1 puts the left end at x,
// 2 centres the text on x, 3 puts the right end at x. align_v: 0, 1 or 2
// puts the top of the capitals at y, 3 their middle, 4 the baseline and 5
// the bottom of the descenders. Drawn in solid lines whatever the style.
void raster_stroke_text(Screen& s, int x, int y, std::string_view text,
                        int height, int width, int align_h, int align_v,
                        uint8_t colour);
// Width in pixels that raster_stroke_text gives `text` at character width
// `width`.
int stroke_text_width(std::string_view text, int width);

}  // namespace ml
