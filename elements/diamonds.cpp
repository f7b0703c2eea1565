/*
 * Gives the paired sweep the diamonds' bounds and their outline, which it draws twice a frame.
 */
#include "elements/diamonds.hpp"

#include "elements/paired_sweep.hpp"

namespace ml {

// A negative s traces the same outline from the opposite corner: s = -3 starts at (-3, 0).
void draw_diamond(Gfx& g, int16_t s) {
  const int16_t m = static_cast<int16_t>(-s);
  g.gfx_move_to(s, 0);
  g.gfx_line_to(0, m);
  g.gfx_line_to(m, 0);
  g.gfx_line_to(0, s);
  g.gfx_line_to(s, 0);
}

void diamonds_randomise(DiamondsState& s, ElementContext& ctx) {
  paired_sweep_randomise(s.phase, kDiamondBounds, cat_e(9), ctx);
}

void diamonds_step(DiamondsState& s, int member, ElementContext& ctx) {
  paired_sweep_step(s.phase[member], kDiamondBounds[member], cat_e(9) + member,
                    draw_diamond, ctx);
}

}  // namespace ml
