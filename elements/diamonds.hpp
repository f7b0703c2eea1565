#pragma once
// E9-E16: pairs of concentric diamonds, two sizes a frame.
#include <cstdint>

#include "elements/element_context.hpp"

namespace ml {

struct DiamondsState {};

// Members E9-E16; catalogue index cat_e(9) + member.
void diamonds_randomise(DiamondsState& s, ElementContext& ctx);
void diamonds_step(DiamondsState& s, int member, ElementContext& ctx);

}  // namespace ml
