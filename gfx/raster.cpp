// Placeholder painting: the raster proper replaces this file.
#include "gfx/raster.hpp"

namespace ml {

void raster_line(Screen&, int, int, int, int, uint8_t, uint16_t) {}
void raster_pixel(Screen&, int, int, uint8_t) {}
void raster_ellipse(Screen&, int, int, int, int, bool, uint8_t, uint16_t,
                    const FillMask&) {}
void raster_rectangle(Screen&, int, int, int, int, bool, uint8_t, uint16_t,
                      const FillMask&) {}
void raster_clear(Screen& s) { s.pixels.fill(0); }
void raster_stroke_text(Screen&, int, int, std::string_view, int, int, int, int,
                        uint8_t) {}

}  // namespace ml
