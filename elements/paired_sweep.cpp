#include "elements/paired_sweep.hpp"

namespace ml {

namespace {
// A turn between the two figures: the renewed colour is set at once, so
// the second figure already shows it.
void turn_colour_shown(int cat, ElementContext& ctx) {
  if (!ctx.cycles(cat)) return;
  ctx.turn_colour(cat);
  ctx.gfx.gfx_set_color(ctx.rec(cat).colour);
}
}  // namespace

void paired_sweep_randomise(MemberValues& phase, const MemberValues& bounds, int first_cat,
                            ElementContext& ctx) {
  for (std::size_t i = 0; i < phase.size(); ++i) {
    phase[i] = force_even(ctx.random.below(bounds[i]));
    ctx.take_start_colour(first_cat + static_cast<int>(i));
  }
}

void paired_sweep_step(int16_t& p, int16_t bound, int cat, FigureFn draw,
                       ElementContext& ctx) {
  // The odd size, in the colour the frame began with.
  p = static_cast<int16_t>(p + 1);
  ctx.gfx.gfx_set_color(ctx.rec(cat).colour);
  draw(ctx.gfx, p);
  // The even size, after the wrap and the middle point.
  p = static_cast<int16_t>(p + 1);
  if (p == bound) {
    p = static_cast<int16_t>(-bound);
    turn_colour_shown(cat, ctx);
  }
  if (p == 0) turn_colour_shown(cat, ctx);
  draw(ctx.gfx, p);
}

}  // namespace ml
