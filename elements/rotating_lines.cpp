/*
 * Steps two figures symmetric about the centre, each driven by one position that restarts at its
 * negative edge. One draws and then advances, the other advances first. Randomise must run before
 * stepping, since the second figure draws nothing while its stage is 0.
 */
#include "elements/rotating_lines.hpp"

#include "elements/line_figures.hpp"

namespace ml {

namespace {
void x3_step(RotatingLinesState& st, ElementContext& ctx) {
  constexpr int16_t e = RotatingLinesState::kX3Edge;
  Gfx& g = ctx.gfx;
  int16_t& s = st.x3_position;
  g.gfx_set_color(ctx.pattern.next_colour());
  draw_line(g, s, e, neg(s), neg(e));
  draw_line(g, neg(s), e, s, neg(e));
  draw_line(g, e, s, neg(e), neg(s));
  draw_line(g, neg(e), s, e, neg(s));
  s = static_cast<int16_t>(s + ctx.pattern.x3_step);
  // Both edges give the same two diagonals, so the jump doesn't show. The equality test needs a
  // step that divides 472, as 8 does in 59 frames.
  if (s == e) s = neg(e);
}

// Traced the other way round from the diamond family's diamond: through
// (0, s) first.
void draw_turning_diamond(Gfx& g, int16_t s) {
  g.gfx_move_to(s, 0);
  g.gfx_line_to(0, s);
  g.gfx_line_to(neg(s), 0);
  g.gfx_line_to(0, neg(s));
  g.gfx_line_to(s, 0);
}

// The four edges on x +- y = +-(238 + s), cut off by the square of 238.
void draw_corners(Gfx& g, int16_t s) {
  constexpr int16_t e = RotatingLinesState::kX8Edge;
  draw_line(g, e, s, s, e);
  draw_line(g, neg(s), e, neg(e), s);
  draw_line(g, neg(e), neg(s), neg(s), neg(e));
  draw_line(g, s, neg(e), e, neg(s));
}

void x8_step(RotatingLinesState& st, ElementContext& ctx) {
  constexpr int16_t e = RotatingLinesState::kX8Edge;
  Gfx& g = ctx.gfx;
  int16_t& s = st.x8_position;
  g.gfx_set_color(ctx.pattern.next_colour());
  if (st.x8_stage == 1) {
    s = static_cast<int16_t>(s + 2);
    draw_turning_diamond(g, s);
    if (s == e) {
      st.x8_stage = 2;
      s = 0;
    }
  }
  // Entered in the same frame the diamond reaches 238.
  if (st.x8_stage == 2) {
    s = static_cast<int16_t>(s + 2);
    // At 238 the segments would be corner points; at -238 they are the diagonals, which move out
    // to the diamond at s = 0.
    if (s == e) s = neg(e);
    draw_corners(g, s);
    if (s == 0) {
      st.x8_stage = 1;
      // The next frame draws size 236, so the diamond shrinks to the centre before growing again.
      s = neg(e);
    }
  }
}
}  // namespace

void rotating_lines_randomise(RotatingLinesState& s, ElementContext&) {
  rotating_lines_reset_x3(s);
  s.x8_stage = 1;
  s.x8_position = 0;
}

void rotating_lines_step(RotatingLinesState& s, int member, ElementContext& ctx) {
  if (member == 0)
    x3_step(s, ctx);
  else
    x8_step(s, ctx);
}

void rotating_lines_reset_x3(RotatingLinesState& s) {
  s.x3_position = static_cast<int16_t>(-RotatingLinesState::kX3Edge);
}

}  // namespace ml
