#pragma once
// X1 and X2: crosses and points scattered from the random point table.
#include <cstdint>

#include "elements/element_context.hpp"

namespace ml {

struct RandomPointsState {};

// Members X1, X2; catalogue index cat_x(1) + member.
void random_points_randomise(RandomPointsState& s, ElementContext& ctx);
void random_points_step(RandomPointsState& s, int member, ElementContext& ctx);

}  // namespace ml
