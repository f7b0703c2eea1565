#include "elements/circles.hpp"

namespace ml {

void circles_randomise(CirclesState& s, ElementContext& ctx) {
  for (int i = 0; i < 8; ++i) {
    const CircleMember& m = kCircleMembers[i];
    // Odd members start at random(B) - 2 forced odd (-1 ... B - 2), even
    // members at random(B) forced even (0 ... B - 2).
    s.phase[i] = m.middle == 1 ? force_odd(ctx.random.below(m.bound) - 2)
                               : force_even(ctx.random.below(m.bound));
    ctx.take_start_colour(1 + i);
  }
}

void circles_step(CirclesState& s, int member, ElementContext& ctx) {
  const CircleMember& m = kCircleMembers[member];
  const int cat = 1 + member;
  int16_t& p = s.phase[member];
  p = static_cast<int16_t>(p + 2);
  if (p == m.bound) {
    p = static_cast<int16_t>(-m.bound);
    ctx.turn_colour(cat);
  }
  if (p == m.middle) ctx.turn_colour(cat);
  ctx.gfx.gfx_set_color(ctx.rec(cat).colour);
  ctx.gfx.gfx_ellipse(2, static_cast<int16_t>(-p), static_cast<int16_t>(-p), p, p);
}

}  // namespace ml
