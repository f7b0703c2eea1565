/*
 * Draws centred squares and gives the paired sweep each member's counter, bound and catalogue
 * index, with draw_square as the figure; stepping member 2, for example, uses bound 198.
 */
#include "elements/squares.hpp"

#include "elements/paired_sweep.hpp"

namespace ml {

void draw_square(Gfx& g, int16_t h) {
  const int16_t m = static_cast<int16_t>(-h);
  g.gfx_move_to(h, h);
  g.gfx_line_to(h, m);
  g.gfx_line_to(m, m);
  g.gfx_line_to(m, h);
  g.gfx_line_to(h, h);
}

void squares_randomise(SquaresState& s, ElementContext& ctx) {
  paired_sweep_randomise(s.phase, kSquareBounds, cat_e(52), ctx);
}

void squares_step(SquaresState& s, int member, ElementContext& ctx) {
  paired_sweep_step(s.phase[member], kSquareBounds[member], cat_e(52) + member,
                    draw_square, ctx);
}

}  // namespace ml
