#include "elements/crossing_lines.hpp"

namespace ml {

namespace {
void draw_line(Gfx& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  g.gfx_move_to(x1, y1);
  g.gfx_line_to(x2, y2);
}
}  // namespace

void crossing_lines_randomise(CrossingLinesState& s, ElementContext& ctx) {
  for (int i = 0; i < 8; ++i) {
    s.position[i] = static_cast<int16_t>(-kCrossingHalfSizes[i]);
    ctx.take_start_colour(cat_e(44) + i);
  }
}

void crossing_lines_step(CrossingLinesState& s, int member, ElementContext& ctx) {
  const int16_t hs = kCrossingHalfSizes[member];
  const int16_t step = member == 0 ? ctx.pattern.e44_step : kCrossingStep;
  const int cat = cat_e(44) + member;
  int16_t& p = s.position[member];
  const int16_t mp = static_cast<int16_t>(-p), ms = static_cast<int16_t>(-hs);
  // Drawn before the move: the frame that wraps still shows the old colour.
  Gfx& g = ctx.gfx;
  g.gfx_set_color(ctx.rec(cat).colour);
  draw_line(g, p, hs, mp, ms);
  draw_line(g, mp, hs, p, ms);
  draw_line(g, hs, p, ms, mp);
  draw_line(g, ms, p, hs, mp);
  // Exact equality: every E44 step in use divides 476, and E44 restarts at
  // -238 whenever its step is set.
  p = static_cast<int16_t>(p + step);
  if (p == hs) {
    p = ms;
    ctx.turn_colour(cat);
  }
}

void crossing_lines_reset_e44(CrossingLinesState& s) {
  s.position[0] = static_cast<int16_t>(-kCrossingHalfSizes[0]);
}

}  // namespace ml
