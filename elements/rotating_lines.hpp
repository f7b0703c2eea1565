#pragma once
// X3, rotating lines, and X8, the corner sweep.
#include <cstdint>

#include "elements/element_context.hpp"

namespace ml {

struct RotatingLinesState {};

// Members member 0 is X3, member 1 is X8; catalogue index member == 0 ? cat_x(3) : cat_x(8).
void rotating_lines_randomise(RotatingLinesState& s, ElementContext& ctx);
void rotating_lines_step(RotatingLinesState& s, int member, ElementContext& ctx);
// X3's start position, set by every pattern and every auto run.
void rotating_lines_reset_x3(RotatingLinesState& s);

}  // namespace ml
