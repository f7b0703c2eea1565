#pragma once
// The phase counter the circles and the octagons share: it moves by 2 a
// frame, wraps from B to -B, and a cycling element takes the next colour
// at the wrap and then at the middle point M (1 for odd bounds, 0 for
// even), so that the inward and outward halves differ in colour.
#include <cstdint>

#include "elements/element_context.hpp"

namespace ml {

struct PhaseMember {
  int16_t bound;   // B: the counter wraps from B to -B
  int16_t middle;  // M: 1 for odd bounds, 0 for even
};

// Odd members start at random(B) - 2 forced odd (-1 ... B - 2), even
// members at random(B) forced even (0 ... B - 2): one draw either way.
inline int16_t phase_start(const PhaseMember& m, Random& random) {
  return m.middle == 1 ? force_odd(random.below(m.bound) - 2)
                       : force_even(random.below(m.bound));
}

// One frame's advance of the element at catalogue index `cat`, the wrap
// tested before the middle point.
inline void phase_advance(int16_t& p, const PhaseMember& m, int cat, ElementContext& ctx) {
  p = static_cast<int16_t>(p + 2);
  if (p == m.bound) {
    p = static_cast<int16_t>(-m.bound);
    ctx.turn_colour(cat);
  }
  if (p == m.middle) ctx.turn_colour(cat);
}

}  // namespace ml
