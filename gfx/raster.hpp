#pragma once
// Pixel painting for the gfx_ operations. All coordinates are screen
// coordinates (the view origin already added); every routine clips to the
// screen itself, once per primitive.
#include <cstdint>
#include <string_view>

#include "gfx/screen.hpp"

namespace ml {

// Line from (x0, y0) to (x1, y1), both ends inclusive. Bit 15 of `style`
// is the first pixel of the line, bit 14 the second, and so on, repeating
// every 16 pixels; the phase restarts with every line.
void raster_line(Screen& s, int x0, int y0, int x1, int y1, uint8_t colour,
                 uint16_t style);
void raster_pixel(Screen& s, int x, int y, uint8_t colour);
// Ellipse inscribed in the box of two corners (either order); nothing for a
// box of zero width or height.
void raster_ellipse(Screen& s, int x0, int y0, int x1, int y1, bool filled,
                    uint8_t colour, uint16_t style, const FillMask& fill);
void raster_rectangle(Screen& s, int x0, int y0, int x1, int y1, bool filled,
                      uint8_t colour, uint16_t style, const FillMask& fill);
void raster_clear(Screen& s);
// Stroke text; `height` x `width` is the character size, align_h 0/1/2 is
// left/centre/right of x, align_v 0 puts the top of the text at y.
void raster_stroke_text(Screen& s, int x, int y, std::string_view text,
                        int height, int width, int align_h, int align_v,
                        uint8_t colour);

}  // namespace ml
