#pragma once
// E68-E75: sixteen-cornered figures from corner tables.
#include <cstdint>

#include "elements/element_context.hpp"

namespace ml {

struct SixteenPointStarsState {};

// Members E68-E75; catalogue index cat_e(68) + member.
void sixteen_point_stars_randomise(SixteenPointStarsState& s, ElementContext& ctx);
void sixteen_point_stars_step(SixteenPointStarsState& s, int member, ElementContext& ctx);

}  // namespace ml
