/*
 * Works out present and blink times from the caller's clock, keeping no state.
 */
#include "present/present_timing.hpp"

namespace ml {

int64_t refresh_period_ns(int refresh_hz) {
  return 1'000'000'000LL / (refresh_hz > 0 ? refresh_hz : 60);
}

int64_t next_present_ns(int64_t last_ns, int64_t period_ns) {
  // At 60 Hz this is 12,499,999 ns after the last present.
  return last_ns + period_ns * 3 / 4;
}

bool blink_visible(int64_t now_ns) { return (now_ns / kBlinkHalfPeriodNs) % 2 == 0; }

int64_t next_blink_change_ns(int64_t now_ns) {
  // Exactly on a change, this gives the following one.
  return (now_ns / kBlinkHalfPeriodNs + 1) * kBlinkHalfPeriodNs;
}

}  // namespace ml
