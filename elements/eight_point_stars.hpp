#pragma once
// E31-E38: eight-cornered figures that grow, shrink and rest.
#include <cstdint>

#include "elements/element_context.hpp"

namespace ml {

struct EightPointStarsState {};

// Members E31-E38; catalogue index cat_e(31) + member.
void eight_point_stars_randomise(EightPointStarsState& s, ElementContext& ctx);
void eight_point_stars_step(EightPointStarsState& s, int member, ElementContext& ctx);

}  // namespace ml
