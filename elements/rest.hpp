#pragma once
// Resting at a fixed point of a sweep: an unsigned 8-bit pause counter grows
// by a fixed increment in every resting frame until it reaches a threshold.
#include <cstdint>

namespace ml {

// One resting frame: adds `increment` to the counter (modulo 256). True when
// the rest is over, the counter back at 0 and the step to go on; false while
// the counter is still below the threshold and the frame draws nothing.
constexpr bool rest_ends(uint8_t& counter, int threshold, uint8_t increment = 4) {
  counter = static_cast<uint8_t>(counter + increment);
  if (counter < threshold) return false;
  counter = 0;
  return true;
}

}  // namespace ml
