#pragma once
// X4-X7: squares and stars on the spiral and circle tables.
#include <cstdint>

#include "elements/element_context.hpp"

namespace ml {

struct SpiralStarsState {};

// Members X4-X7; catalogue index cat_x(4) + member.
void spiral_stars_randomise(SpiralStarsState& s, ElementContext& ctx);
void spiral_stars_step(SpiralStarsState& s, int member, ElementContext& ctx);

}  // namespace ml
