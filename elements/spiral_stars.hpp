#pragma once
// X4-X7: figures with their corners on the spiral and circle tables. X4 and
// X5 ride the spiral out to the edge and back (a square, and a square with
// its mirror image); X6 and X7 turn about the centre on the circle (eight
// spokes, and the eight-pointed star). Each draws in the next colour of the
// sequence every frame.
#include <array>
#include <cstdint>

#include "elements/element_context.hpp"

namespace ml {

struct SpiralWalk {
  int16_t index = 0;     // i: counts stored values, so always even
  uint8_t outwards = 0;  // d: 1 outwards, 0 inwards
};

struct SpiralStarsState {
  std::array<SpiralWalk, 2> spiral{};     // X4, X5
  std::array<int16_t, 2> circle_index{};  // X6, X7; never reset
};

// Members X4-X7; catalogue index cat_x(4) + member.
void spiral_stars_randomise(SpiralStarsState& s, ElementContext& ctx);
void spiral_stars_step(SpiralStarsState& s, int member, ElementContext& ctx);

}  // namespace ml
