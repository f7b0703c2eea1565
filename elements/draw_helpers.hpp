#pragma once
// Small drawing helpers for figures mirrored about the centre.
#include <cstdint>

#include "gfx/gfx.hpp"

namespace ml {

// The mirror coordinate, kept in the 16 bits the graphics calls take.
constexpr int16_t neg(int16_t v) { return static_cast<int16_t>(-v); }

// One line, drawn from its first end to its second.
inline void draw_line(Gfx& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  g.gfx_move_to(x1, y1);
  g.gfx_line_to(x2, y2);
}

}  // namespace ml
