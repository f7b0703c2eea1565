#pragma once
// X1 and X2: crosses and points scattered from the random point table, each
// part in the next colour of the sequence. Both read the table through the
// point cursor of the pattern state, so X2 goes on where X1 stopped.
#include <cstdint>

#include "elements/element_context.hpp"

namespace ml {

// The cursor lives in the pattern state; the figures keep nothing else.
struct RandomPointsState {};

// A step that ends with the cursor at or past this restarts it near the
// table's start.
inline constexpr int16_t kPointCursorLimit = 18333;
inline constexpr int kPointCursorRestart = 33;  // restart at random(33)

// Members X1, X2; catalogue index cat_x(1) + member.
void random_points_randomise(RandomPointsState& s, ElementContext& ctx);
void random_points_step(RandomPointsState& s, int member, ElementContext& ctx);

}  // namespace ml
