/*
 * Advances one star by a frame; the inward step precedes the rest test and the outward step
 * follows it, so a restart goes from -2 to 0 and draws at once.
 */
#include "elements/star_sweep.hpp"

#include "elements/inset_table.hpp"

namespace ml {

StarSweepFrame advance_star_sweep(StarSweep& s, const StarMotion& m, int cat,
                                  ElementContext& ctx) {
  StarSweepFrame frame;
  if (s.direction == StarDirection::inward) s.radius = static_cast<int16_t>(s.radius - 2);
  if (s.radius == StarSweep::kRestRadius) {
    s.direction = StarDirection::resting;
    s.pause = static_cast<uint8_t>(s.pause + m.pause_increment);
    // With increment 4 and threshold 25, the counter reaches 28 on the seventh resting frame, so
    // six go undrawn.
    if (s.pause < m.pause_threshold) return {false, std::nullopt};
    s.pause = 0;
    s.direction = StarDirection::outward;
    ctx.turn_colour(cat);
    frame.new_inset = next_inset(ctx.pattern);
  }
  if (s.direction == StarDirection::outward) s.radius = static_cast<int16_t>(s.radius + 2);
  if (s.radius == m.bound) {
    s.direction = StarDirection::inward;
    ctx.turn_colour(cat);
  }
  return frame;
}

}  // namespace ml
