#pragma once
// E0, the sweep element: a black square shrinking from half-size 238 to the
// centre, two half-sizes a frame, wiping the picture after each auto step.
#include <cstdint>

#include "elements/element_context.hpp"

namespace ml {

struct SweepState {
  static constexpr int16_t kStartHalfSize = 238;
  int16_t half_size = 0;
};

void sweep_randomise(SweepState& s);
// Switched on by the auto designer: always from the full size.
void sweep_start(SweepState& s, ElementContext& ctx);
void sweep_step(SweepState& s, ElementContext& ctx);

}  // namespace ml
