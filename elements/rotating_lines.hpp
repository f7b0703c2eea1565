#pragma once
// X3, four lines through the centre whose ends slide along the square of
// half-size 236, and X8, the corner sweep: a diamond growing to 238 whose
// edges then slide out into the corners and back. Both draw their whole
// figure in the next colour of the sequence every frame.
#include <cstdint>

#include "elements/element_context.hpp"

namespace ml {

struct RotatingLinesState {
  static constexpr int16_t kX3Edge = 236;
  static constexpr int16_t kX8Edge = 238;
  int16_t x3_position = 0;  // s: -236 the diagonals, 0 the axes
  uint8_t x8_stage = 0;     // m: 1 the diamond, 2 the corner segments
  int16_t x8_position = 0;  // s
};

// Member 0 is X3 (catalogue cat_x(3)), member 1 is X8 (cat_x(8)).
void rotating_lines_randomise(RotatingLinesState& s, ElementContext& ctx);
void rotating_lines_step(RotatingLinesState& s, int member, ElementContext& ctx);
// X3's start position, set by every pattern and every auto run: from there
// each step in use (1, 2, 4, 8) meets the wrap at 236 exactly.
void rotating_lines_reset_x3(RotatingLinesState& s);

}  // namespace ml
