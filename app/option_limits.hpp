#pragma once
// The limits of the command line's number options, each from the room that
// owns the fact, so that an option's check and its --help text (and with it
// the manual page, made from --option-table) never disagree.
#include <cstdint>
#include <string>

#include "capture/gif_timing.hpp"
#include "capture/record_format.hpp"
#include "run/pacing.hpp"

namespace ml {

template <typename T>
struct OptionLimits {
  T min;
  T max;
};

inline constexpr OptionLimits<int> kSeedLimits{0, UINT16_MAX};  // the generator's seed
inline constexpr OptionLimits<double> kFpsLimits{0, kMaxRateHz};  // 0: unpaced
inline constexpr OptionLimits<int> kRecordFpsLimits{1, kMaxVideoRate};
inline constexpr OptionLimits<int> kPictureRecordFpsLimits{1, kMaxRecordRate};  // GIF, WebP
inline constexpr OptionLimits<int> kRecordEffortLimits{0, kMaxWebpEffort};
inline constexpr OptionLimits<int> kRecordScaleLimits{1, kMaxVideoScale};
inline constexpr OptionLimits<int> kRecordCrfLimits{0, kMaxVideoCrf};  // WebM's, the wider
inline constexpr OptionLimits<int> kMp4CrfLimits{0, kMaxMp4Crf};
inline constexpr OptionLimits<int> kWindowScaleLimits{1, 16};

// "0-65535", as a description names a range.
inline std::string limits_text(OptionLimits<int> l) {
  return std::to_string(l.min) + '-' + std::to_string(l.max);
}

}  // namespace ml
