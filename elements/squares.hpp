#pragma once
// E52-E59: concentric axis-parallel squares sweeping in to the centre and
// out again, two half-sizes a frame, with a new colour at the wrap and at
// the centre.
#include <array>
#include <cstdint>

#include "elements/element_context.hpp"

namespace ml {

// Bound S of each member: the counter wraps from S to -S. All are even.
inline constexpr std::array<int16_t, 8> kSquareBounds = {
    238, 218, 198, 178, 158, 138, 118, 98,
};

struct SquaresState {
  // Even between frames: both turn tests follow the frame's second
  // increment, so an odd counter would never meet S or 0.
  std::array<int16_t, 8> phase{};
};

// The square of half-size h, from (h, h) down the right side; E0 draws it
// too. Half-size 0 is the centre point.
void draw_square(Gfx& g, int16_t h);

// Members E52-E59; catalogue index cat_e(52) + member.
void squares_randomise(SquaresState& s, ElementContext& ctx);
void squares_step(SquaresState& s, int member, ElementContext& ctx);

}  // namespace ml
