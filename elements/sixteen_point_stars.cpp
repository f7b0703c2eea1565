#include "elements/sixteen_point_stars.hpp"

#include "elements/catalogue.hpp"

namespace ml {

static_assert(star_tables_cover_bounds(kSixteenPointMembers));  // each table reaches k = B / 2

namespace {
void draw_axis_corner(ElementContext& ctx, int cat, int s, int a, int b, int d) {
  draw_star<16>(ctx, cat, {{{s, 0}, {a, b}, {d, d}, {b, a}, {0, s}, {-b, a}, {-d, d}, {-a, b},
                            {-s, 0}, {-a, -b}, {-d, -d}, {-b, -a}, {0, -s}, {b, -a}, {d, -d},
                            {a, -b}}});
}
void draw_flat_side(ElementContext& ctx, int cat, int s, int a, int b, int d) {
  draw_star<16>(ctx, cat, {{{s, a}, {b, d}, {d, b}, {a, s}, {-a, s}, {-d, b}, {-b, d}, {-s, a},
                            {-s, -a}, {-b, -d}, {-d, -b}, {-a, -s}, {a, -s}, {d, -b}, {b, -d},
                            {s, -a}}});
}
}  // namespace

void sixteen_point_stars_randomise(SixteenPointStarsState& s, ElementContext& ctx) {
  randomise_star_radii(s.sweep, kSixteenPointMembers, cat_e(68), ctx);
}

void sixteen_point_stars_step(SixteenPointStarsState& s, int member, ElementContext& ctx) {
  const SixteenPointMember& m = kSixteenPointMembers[member];
  const int cat = cat_e(68) + member;
  StarSweep& sweep = s.sweep[member];
  const StarSweepFrame frame = advance_star_sweep(sweep, m.motion, cat, ctx);
  if (!frame.draws) return;
  if (frame.new_inset) s.inset[member] = *frame.new_inset;
  const int v = s.inset[member];
  const CornerQuad& q = m.table[sweep.radius / 2];
  // The inset pulls in the axis and 45-degree corners of the axis-corner
  // figures, and the two middle corners of every eighth of the flat-side ones.
  if (m.figure == StarFigure::axis_corner)
    draw_axis_corner(ctx, cat, q.t0 - v, q.t1, q.t2, q.t3 - v);
  else
    draw_flat_side(ctx, cat, q.t0, q.t1, q.t2 - v, q.t3 - v);
}

}  // namespace ml
