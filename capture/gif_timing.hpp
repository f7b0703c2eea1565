#pragma once
// Time in a recording. Sample k of a recording taken at `rate` samples per
// second is shown from floor(100 k / rate) centiseconds on; a GIF delay is
// the difference of two such whole-centisecond times, so the fractions
// carry from frame to frame and any run of frames sums to the exact time
// (30 a second: 3, 3, 4, 3, 3, 4, ...).
#include <cstdint>

namespace ml {

// Browsers stretch shorter delays, so no frame may be shorter; at up to 50
// samples a second every sample lasts at least that long.
inline constexpr int kMinDelayCs = 2;
inline constexpr int kMaxRecordRate = 100 / kMinDelayCs;
inline constexpr int kDefaultRecordRate = 30;
// The delay field has 16 bits.
inline constexpr int64_t kMaxDelayCs = 65535;

constexpr int64_t sample_time_cs(int64_t sample, int rate) { return sample * 100 / rate; }

}  // namespace ml
