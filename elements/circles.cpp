/*
 * Keeps one signed phase per circle and advances it before the colour is read and the circle
 * drawn.
 */
#include "elements/circles.hpp"

namespace ml {

void circles_randomise(CirclesState& s, ElementContext& ctx) {
  for (int i = 0; i < 8; ++i) {
    s.phase[i] = phase_start(kCircleMembers[i], ctx.random);
    ctx.take_start_colour(1 + i);
  }
}

void circles_step(CirclesState& s, int member, ElementContext& ctx) {
  const int cat = 1 + member;
  int16_t& p = s.phase[member];
  phase_advance(p, kCircleMembers[member], cat, ctx);
  ctx.gfx.gfx_set_color(ctx.rec(cat).colour);
  // A negative p swaps the box's corners: p = -20 gives 20, 20, -20, -20.
  const auto left_top = static_cast<int16_t>(-p);
  ctx.gfx.gfx_ellipse(FillMode::Border, left_top, left_top, p, p);
}

}  // namespace ml
