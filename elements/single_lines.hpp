#pragma once
// E17-E22: six line figures of their own, framed by the square of half-size 238.
#include <cstdint>

#include "elements/element_context.hpp"

namespace ml {

struct SingleLinesState {};

// Members E17-E22; catalogue index cat_e(17) + member.
void single_lines_randomise(SingleLinesState& s, ElementContext& ctx);
void single_lines_step(SingleLinesState& s, int member, ElementContext& ctx);

}  // namespace ml
