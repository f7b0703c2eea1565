/*
 * Sends a catalogue index to its family's step, and runs the frame pass and the start-up over the
 * families. They all work through one ElementContext, whose colour cursor and random generator are
 * shared, so the order of the calls decides which colour or random number an element gets.
 * startup_randomisation() sets the cursors and phases that later passes carry on from.
 */
#include "elements/element_pass.hpp"

namespace ml {

void element_step(ElementStates& s, int cat, ElementContext& ctx) {
  // Catalogue ranges: E0 | E1-E8 | E9-E16 | E17-E22 | X1 X2 | X3 | X4-X7 | X8 |
  // E23-E30 | E31-E38 | E39-E43 | E44-E51 | E52-E59 | E60-E67 | E68-E75.
  if (cat == 0) return sweep_step(s.sweep, ctx);
  // Each test relies on those above having returned, so their order matters. Index 31 (E23) falls
  // through to the test against cat_e(31) = 39 and becomes member 0 of the octagons.
  if (cat < cat_e(9)) return circles_step(s.circles, cat - cat_e(1), ctx);
  if (cat < cat_e(17)) return diamonds_step(s.diamonds, cat - cat_e(9), ctx);
  if (cat < cat_x(1)) return single_lines_step(s.single_lines, cat - cat_e(17), ctx);
  if (cat < cat_x(3)) return random_points_step(s.random_points, cat - cat_x(1), ctx);
  // X3 and X8 are members 0 and 1 of one family, with X4-X7 lying between them in the catalogue.
  if (cat == cat_x(3)) return rotating_lines_step(s.rotating_lines, 0, ctx);
  if (cat < cat_x(8)) return spiral_stars_step(s.spiral_stars, cat - cat_x(4), ctx);
  if (cat == cat_x(8)) return rotating_lines_step(s.rotating_lines, 1, ctx);
  if (cat < cat_e(31)) return octagons_step(s.octagons, cat - cat_e(23), ctx);
  if (cat < cat_e(39)) return eight_point_stars_step(s.eight_point_stars, cat - cat_e(31), ctx);
  if (cat < cat_e(44)) return quadrant_figures_step(s.quadrant_figures, cat - cat_e(39), ctx);
  if (cat < cat_e(52)) return crossing_lines_step(s.crossing_lines, cat - cat_e(44), ctx);
  if (cat < cat_e(60)) return squares_step(s.squares, cat - cat_e(52), ctx);
  if (cat < cat_e(68)) return twelve_point_stars_step(s.twelve_point_stars, cat - cat_e(60), ctx);
  // Takes whatever is left: indices 76-83 become members 0-7.
  return sixteen_point_stars_step(s.sixteen_point_stars, cat - cat_e(68), ctx);
}

void element_pass(ElementStates& s, ElementContext& ctx) {
  for (int cat = 0; cat < kElementCount; ++cat)
    if (ctx.pattern.records[cat].active == 1) element_step(s, cat, ctx);
}

void startup_randomisation(ElementStates& s, ElementContext& ctx, uint16_t seed) {
  sweep_randomise(s.sweep);
  // Must come before the first draw, so that the start follows from the seed.
  ctx.random.seed(seed);
  PatternState& p = ctx.pattern;
  // The cursors are drawn before the families run, because take_start_colour() already reads
  // through the colour cursor.
  p.colour_cursor = static_cast<uint8_t>(ctx.random.below(256));
  p.inset_cursor = static_cast<uint8_t>(ctx.random.below(256));
  p.point_cursor = ctx.random.below(256);
  // Catalogue order; X1-X8 hold no colour and draw no random number, so
  // their three families may go in any order among themselves.
  circles_randomise(s.circles, ctx);
  diamonds_randomise(s.diamonds, ctx);
  single_lines_randomise(s.single_lines, ctx);
  random_points_randomise(s.random_points, ctx);
  rotating_lines_randomise(s.rotating_lines, ctx);
  spiral_stars_randomise(s.spiral_stars, ctx);
  octagons_randomise(s.octagons, ctx);
  eight_point_stars_randomise(s.eight_point_stars, ctx);
  quadrant_figures_randomise(s.quadrant_figures, ctx);
  crossing_lines_randomise(s.crossing_lines, ctx);
  squares_randomise(s.squares, ctx);
  twelve_point_stars_randomise(s.twelve_point_stars, ctx);
  sixteen_point_stars_randomise(s.sixteen_point_stars, ctx);
}

}  // namespace ml
