#pragma once
// E44-E51: four lines through the centre, their ends on a square of
// half-size S, turning across it as the position moves from -S to S.
#include <array>
#include <cstdint>

#include "elements/element_context.hpp"

namespace ml {

// Half-size S of each member; every member starts a cycle at -S.
inline constexpr std::array<int16_t, 8> kCrossingHalfSizes = {
    238, 218, 198, 178, 158, 138, 118, 98,
};
// E45-E51 always move by 2; E44 moves by the pattern's E44 step.
inline constexpr int16_t kCrossingStep = 2;

struct CrossingLinesState {
  std::array<int16_t, 8> position{};
};

// Members E44-E51; catalogue index cat_e(44) + member.
void crossing_lines_randomise(CrossingLinesState& s, ElementContext& ctx);
void crossing_lines_step(CrossingLinesState& s, int member, ElementContext& ctx);
// E44's start position, set by every pattern and every auto run.
void crossing_lines_reset_e44(CrossingLinesState& s);

}  // namespace ml
