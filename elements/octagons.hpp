#pragma once
// E23-E30: concentric octagons sweeping like the circles.
#include <cstdint>

#include "elements/element_context.hpp"

namespace ml {

struct OctagonsState {};

// Members E23-E30; catalogue index cat_e(23) + member.
void octagons_randomise(OctagonsState& s, ElementContext& ctx);
void octagons_step(OctagonsState& s, int member, ElementContext& ctx);

}  // namespace ml
