#include "elements/eight_point_stars.hpp"

#include "elements/catalogue.hpp"

namespace ml {

namespace {
void draw_figure(ElementContext& ctx, int cat, StarFigure figure, int r, int d) {
  if (figure == StarFigure::axis_corner) {
    draw_star<8>(ctx, cat, {{{r, 0}, {d, d}, {0, r}, {-d, d},
                             {-r, 0}, {-d, -d}, {0, -r}, {d, -d}}});
  } else {
    draw_star<8>(ctx, cat, {{{r, d}, {d, r}, {-d, r}, {-r, d},
                             {-r, -d}, {-d, -r}, {d, -r}, {r, -d}}});
  }
}
}  // namespace

void eight_point_stars_randomise(EightPointStarsState& s, ElementContext& ctx) {
  for (std::size_t i = 0; i < 8; ++i) {
    start_star_sweep(s.sweep[i]);
    if (kEightPointMembers[i].kind == CornerKind::lagging) s.offset[i] = 0;
  }
  // Only the fixed members draw their start radius; the lagging ones start
  // at the centre.
  for (std::size_t i = 0; i < 8; ++i) {
    const EightPointMember& m = kEightPointMembers[i];
    s.sweep[i].radius =
        m.kind == CornerKind::fixed ? random_star_radius(m.motion, ctx) : int16_t{0};
    ctx.take_start_colour(cat_e(31) + static_cast<int>(i));
  }
}

void eight_point_stars_step(EightPointStarsState& s, int member, ElementContext& ctx) {
  const EightPointMember& m = kEightPointMembers[member];
  const int cat = cat_e(31) + member;
  StarSweep& sweep = s.sweep[member];
  int16_t& d = s.offset[member];
  const StarSweepFrame frame = advance_star_sweep(sweep, m.motion, cat, ctx);
  if (!frame.draws) return;
  const int16_t r = sweep.radius;
  if (m.kind == CornerKind::fixed) {
    if (frame.new_inset) s.inset[member] = *frame.new_inset;
    d = static_cast<int16_t>((*m.table)[r] - s.inset[member]);
  } else {
    // The inset sets where the inner corners start from; they then move
    // with every frame drawn, so they trail the tips.
    if (frame.new_inset) d = static_cast<int16_t>(-*frame.new_inset);
    if (r < m.lag_threshold) return;
    d = static_cast<int16_t>(sweep.direction == StarDirection::inward ? d - m.lag_step
                                                                       : d + m.lag_step);
  }
  draw_figure(ctx, cat, m.figure, r, d);
}

}  // namespace ml
