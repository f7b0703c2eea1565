/*
 * Each step advances the member's sweep, looks up one corner pair by half the radius, and mirrors
 * it into twelve corners.
 */
#include "elements/twelve_point_stars.hpp"

#include "elements/catalogue.hpp"

namespace ml {

static_assert(star_tables_cover_bounds(kTwelvePointMembers));  // each table reaches k = B / 2

namespace {
// The axis figure keeps r on the axes and mirrors (a, b) into eight corners; the flat one mirrors
// (r, a) into eight and puts (b, b) on the diagonals.
void draw_figure(ElementContext& ctx, int cat, StarFigure figure, int r, int a, int b) {
  if (figure == StarFigure::axis_corner) {
    draw_star<12>(ctx, cat, {{{r, 0}, {a, b}, {b, a}, {0, r}, {-b, a}, {-a, b},
                              {-r, 0}, {-a, -b}, {-b, -a}, {0, -r}, {b, -a}, {a, -b}}});
  } else {
    draw_star<12>(ctx, cat, {{{r, a}, {b, b}, {a, r}, {-a, r}, {-b, b}, {-r, a},
                              {-r, -a}, {-b, -b}, {-a, -r}, {a, -r}, {b, -b}, {r, -a}}});
  }
}
}  // namespace

void twelve_point_stars_randomise(TwelvePointStarsState& s, ElementContext& ctx) {
  randomise_star_radii(s.sweep, kTwelvePointMembers, cat_e(60), ctx);
}

void twelve_point_stars_step(TwelvePointStarsState& s, int member, ElementContext& ctx) {
  const TwelvePointMember& m = kTwelvePointMembers[member];
  const int cat = cat_e(60) + member;
  StarSweep& sweep = s.sweep[member];
  const StarSweepFrame frame = advance_star_sweep(sweep, m.motion, cat, ctx);
  // A resting radius is -2, which would index the table at -1, so this return must precede the
  // lookup.
  if (!frame.draws) return;
  if (frame.new_inset) s.inset[member] = *frame.new_inset;
  const int v = s.inset[member];
  const CornerPair& corner = m.table[sweep.radius / 2];
  // At r = 100 the thirty-degree table gives (85, 49); an inset of 10 makes it (75, 39).
  draw_figure(ctx, cat, m.figure, sweep.radius, corner.x - v, corner.y - v);
}

}  // namespace ml
