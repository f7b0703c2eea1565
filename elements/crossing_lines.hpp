#pragma once
// E44-E51: four lines through the centre turning across a square.
#include <cstdint>

#include "elements/element_context.hpp"

namespace ml {

struct CrossingLinesState {};

// Members E44-E51; catalogue index cat_e(44) + member.
void crossing_lines_randomise(CrossingLinesState& s, ElementContext& ctx);
void crossing_lines_step(CrossingLinesState& s, int member, ElementContext& ctx);
// E44's start position, set by every pattern and every auto run.
void crossing_lines_reset_e44(CrossingLinesState& s);

}  // namespace ml
