#pragma once
// E60-E67: twelve-cornered figures from corner tables.
#include <cstdint>

#include "elements/element_context.hpp"

namespace ml {

struct TwelvePointStarsState {};

// Members E60-E67; catalogue index cat_e(60) + member.
void twelve_point_stars_randomise(TwelvePointStarsState& s, ElementContext& ctx);
void twelve_point_stars_step(TwelvePointStarsState& s, int member, ElementContext& ctx);

}  // namespace ml
