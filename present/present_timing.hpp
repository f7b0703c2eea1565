#pragma once
// When the picture is shown: once a display refresh at most, and VGA
// text's blinking. Pure arithmetic over a nanosecond clock, so the rules
// can be checked without waiting.
#include <cstdint>

namespace ml {

// The display's refresh period; an unknown rate counts as 60 Hz.
int64_t refresh_period_ns(int refresh_hz);

// The earliest moment for the next present after one at `last_ns`, when
// the display's vsync may not hold presents back itself. A little before
// the refresh, so a present that vsync does hold waits for the right one.
int64_t next_present_ns(int64_t last_ns, int64_t refresh_period_ns);

// VGA text blinks with 16 frames on and 16 off at 70 frames a second,
// a little over twice a second.
inline constexpr int64_t kBlinkHalfPeriodNs = 1'000'000'000LL * 16 / 70;
bool blink_visible(int64_t now_ns);
// When blink_visible next changes.
int64_t next_blink_change_ns(int64_t now_ns);

}  // namespace ml
