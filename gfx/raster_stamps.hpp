#pragma once
// The tiles under an outline the raster painted earlier, found when a
// picture is taken (see outline_log.hpp): the same clipping and the same
// walk as painting it, a tile at a time instead of a pixel.
#include "gfx/screen.hpp"

namespace ml {

void stamp_line_tiles(Screen::Tiles::Stamper& stamp, int x0, int y0, int x1, int y1);
// The outline of the ellipse in the box from (left, top) to (right,
// bottom), as raster_ellipse was given it.
void stamp_ellipse_tiles(Screen::Tiles::Stamper& stamp, int left, int top, int right,
                         int bottom);

}  // namespace ml
