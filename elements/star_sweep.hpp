#pragma once
// The sweep the eight-, twelve- and sixteen-point stars share: out from the
// centre two pixels a frame to the bound, back in, a rest at the centre
// counted by a pause counter, then a restart with a new colour (when
// cycling) and a new inset. Also the closed outline all of them draw.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "elements/element_context.hpp"

namespace ml {

enum class StarDirection : uint8_t { inward = 0, outward = 1, resting = 2 };
enum class StarFigure : uint8_t { axis_corner, flat_side };

struct StarMotion {
  int16_t bound;            // B: the outward sweep turns here
  uint8_t pause_increment;  // added to the pause counter every resting frame
  uint8_t pause_threshold;  // the rest ends once the counter is not below it
};

struct StarSweep {
  static constexpr int16_t kRestRadius = -2;
  int16_t radius = 0;  // always even, kRestRadius ... B
  StarDirection direction = StarDirection::inward;
  uint8_t pause = 0;
};

struct StarSweepFrame {
  bool draws = true;               // false while the member rests
  std::optional<int16_t> new_inset;  // taken in the frame that ends a rest
};

// Steps the radius, rest, restart and turn at the bound; the colour turns
// at the bound and at the restart.
StarSweepFrame advance_star_sweep(StarSweep& s, const StarMotion& m, int cat,
                                  ElementContext& ctx);

// Start-up: every member begins in the outward sweep with no pause.
inline void start_star_sweep(StarSweep& s) {
  s.direction = StarDirection::outward;
  s.pause = 0;
}

inline int16_t random_star_radius(const StarMotion& m, ElementContext& ctx) {
  return force_even(ctx.random.below(m.bound));
}

// Start-up for families whose every member starts at a random radius:
// directions and pauses first, then radius and colour member by member.
template <class Members>
void randomise_star_radii(std::array<StarSweep, 8>& sweeps, const Members& members,
                          int first_cat, ElementContext& ctx) {
  for (StarSweep& s : sweeps) start_star_sweep(s);
  for (std::size_t i = 0; i < sweeps.size(); ++i) {
    sweeps[i].radius = random_star_radius(members[i].motion, ctx);
    ctx.take_start_colour(first_cat + static_cast<int>(i));
  }
}

// Every member's table reaches the entry of its bound, k = B / 2.
template <class Members>
constexpr bool star_tables_cover_bounds(const Members& members) {
  for (const auto& m : members)
    if (m.table.size() <= static_cast<std::size_t>(m.motion.bound / 2)) return false;
  return true;
}

struct StarPoint {
  int x;
  int y;
};

// Sets the element's colour and draws the closed outline through the
// corners, starting and ending at the first.
template <std::size_t N>
void draw_star(ElementContext& ctx, int cat, const std::array<StarPoint, N>& corners) {
  Gfx& g = ctx.gfx;
  g.gfx_set_color(ctx.rec(cat).colour);
  g.gfx_move_to(static_cast<int16_t>(corners[0].x), static_cast<int16_t>(corners[0].y));
  for (std::size_t i = 1; i < N; ++i)
    g.gfx_line_to(static_cast<int16_t>(corners[i].x), static_cast<int16_t>(corners[i].y));
  g.gfx_line_to(static_cast<int16_t>(corners[0].x), static_cast<int16_t>(corners[0].y));
}

}  // namespace ml
