#pragma once
// E39-E43: figures drawn in the four quadrant squares.
#include <cstdint>

#include "elements/element_context.hpp"

namespace ml {

struct QuadrantFiguresState {};

// Members E39-E43; catalogue index cat_e(39) + member.
void quadrant_figures_randomise(QuadrantFiguresState& s, ElementContext& ctx);
void quadrant_figures_step(QuadrantFiguresState& s, int member, ElementContext& ctx);

}  // namespace ml
