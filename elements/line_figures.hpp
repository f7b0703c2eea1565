#pragma once
// Drawing line figures from computed corners: single segments and closed
// outlines, each traced exactly in the order its points are given.
#include <cstdint>
#include <initializer_list>

#include "gfx/gfx.hpp"

namespace ml {

// The mirror coordinate, kept in the 16 bits the graphics calls take.
constexpr int16_t neg(int16_t v) { return static_cast<int16_t>(-v); }

// One line, drawn from its first end to its second.
inline void draw_line(Gfx& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  g.gfx_move_to(x1, y1);
  g.gfx_line_to(x2, y2);
}

struct Point {
  int x;
  int y;
};

inline void draw_segment(Gfx& g, Point from, Point to) {
  draw_line(g, static_cast<int16_t>(from.x), static_cast<int16_t>(from.y),
            static_cast<int16_t>(to.x), static_cast<int16_t>(to.y));
}

// Moves to the first corner, draws to each following one and back to the
// first.
inline void draw_outline(Gfx& g, std::initializer_list<Point> corners) {
  const Point first = *corners.begin();
  g.gfx_move_to(static_cast<int16_t>(first.x), static_cast<int16_t>(first.y));
  for (auto it = corners.begin() + 1; it != corners.end(); ++it)
    g.gfx_line_to(static_cast<int16_t>(it->x), static_cast<int16_t>(it->y));
  g.gfx_line_to(static_cast<int16_t>(first.x), static_cast<int16_t>(first.y));
}

}  // namespace ml
