#include "elements/octagons.hpp"

namespace ml {

void octagons_randomise(OctagonsState& s, ElementContext& ctx) {
  for (int i = 0; i < 8; ++i) {
    s.phase[i] = phase_start(kOctagonMembers[i], ctx.random);
    ctx.take_start_colour(cat_e(23) + i);
  }
}

void octagons_step(OctagonsState& s, int member, ElementContext& ctx) {
  const int cat = cat_e(23) + member;
  int16_t& p = s.phase[member];
  phase_advance(p, kOctagonMembers[member], cat, ctx);
  // Rounded down, sign kept: an odd negative phase gets flat sides one
  // pixel longer than the positive phase of the same size.
  const int16_t h = static_cast<int16_t>(p >> 1);
  const int16_t mp = static_cast<int16_t>(-p), mh = static_cast<int16_t>(-h);
  Gfx& g = ctx.gfx;
  g.gfx_set_color(ctx.rec(cat).colour);
  g.gfx_move_to(p, h);
  g.gfx_line_to(h, p);
  g.gfx_line_to(mh, p);
  g.gfx_line_to(mp, h);
  g.gfx_line_to(mp, mh);
  g.gfx_line_to(mh, mp);
  g.gfx_line_to(h, mp);
  g.gfx_line_to(p, mh);
  g.gfx_line_to(p, h);
}

}  // namespace ml
