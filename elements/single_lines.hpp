#pragma once
// E17-E22: six line figures of their own, framed by the square of half-size
// 238. They have no colour mode: each renews its own colour, without
// condition, at its turn points.
#include <array>
#include <cstdint>

#include "elements/element_context.hpp"

namespace ml {

// E17: a diamond growing from the centre (stage 1), whose edges then slide
// out into the corners and back in from them (stage 2).
struct SlidingDiamondState {
  uint8_t stage = 0;  // 1 or 2
  int16_t a = 0;      // diamond size, and the segments' fixed coordinate
  int16_t b = 0;      // edge offset of the sliding segments
  uint8_t pause = 0;
  bool operator==(const SlidingDiamondState&) const = default;
};

// E18: four lines swinging between the corner points and the diagonals.
struct SwingingLinesState {
  int16_t s = 0;
  uint8_t direction = 0;  // 1 increasing, 0 decreasing
  uint8_t pause = 0;
  bool operator==(const SwingingLinesState&) const = default;
};

// E19: two horizontal and two vertical lines at distance |s| from the axes.
struct AxisLinesState {
  int16_t s = 0;
  uint8_t outward = 0;  // 1 outward half, 0 inward half
  uint8_t pause = 0;
  bool operator==(const AxisLinesState&) const = default;
};

// E20 and E21: a square and a diamond of size |s|.
struct OutlineState {
  int16_t s = 0;
  uint8_t pause = 0;
  bool operator==(const OutlineState&) const = default;
};

struct SingleLinesState {
  SlidingDiamondState sliding_diamond;  // E17
  SwingingLinesState swinging_lines;    // E18
  AxisLinesState axis_lines;            // E19
  std::array<OutlineState, 2> outline;  // E20 square, E21 diamond
  int16_t fan = 0;                      // E22, never rests
  bool operator==(const SingleLinesState&) const = default;
};

// Pause thresholds of E17-E21; the counters grow by 4 a resting frame.
inline constexpr std::array<int, 5> kSingleLineThresholds = {30, 55, 80, 105, 120};

// Members E17-E22; catalogue index cat_e(17) + member.
void single_lines_randomise(SingleLinesState& s, ElementContext& ctx);
void single_lines_step(SingleLinesState& s, int member, ElementContext& ctx);

}  // namespace ml
