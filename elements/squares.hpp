#pragma once
// E52-E59: concentric squares, two half-sizes a frame.
#include <cstdint>

#include "elements/element_context.hpp"

namespace ml {

struct SquaresState {};

// Members E52-E59; catalogue index cat_e(52) + member.
void squares_randomise(SquaresState& s, ElementContext& ctx);
void squares_step(SquaresState& s, int member, ElementContext& ctx);

}  // namespace ml
