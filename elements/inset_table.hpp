#pragma once
// The insets the star families take at every restart: 256 fixed values of
// 0, 1 or 2 pixels, read through the one inset cursor they share.
#include <array>
#include <cstdint>

#include "elements/pattern_state.hpp"

namespace ml {

inline constexpr std::array<int16_t, 256> kInsetTable = {
    0, 1, 1, 2, 0, 2, 1, 0, 1, 2, 2, 0, 1, 1, 0, 2,
    2, 0, 0, 1, 1, 2, 1, 0, 0, 2, 0, 2, 0, 2, 0, 0,
    0, 2, 2, 2, 1, 1, 1, 1, 1, 0, 2, 1, 1, 1, 1, 1,
    0, 1, 2, 2, 1, 0, 0, 0, 0, 2, 0, 1, 2, 1, 1, 2,
    0, 0, 2, 0, 1, 2, 0, 0, 2, 1, 0, 1, 2, 0, 1, 0,
    2, 2, 1, 0, 2, 2, 0, 2, 2, 1, 2, 1, 2, 2, 0, 1,
    2, 2, 0, 2, 2, 0, 0, 1, 0, 1, 1, 1, 2, 2, 0, 2,
    0, 2, 0, 2, 0, 0, 0, 2, 0, 1, 0, 2, 0, 0, 1, 1,
    1, 0, 0, 1, 0, 1, 0, 1, 2, 0, 0, 0, 2, 0, 0, 1,
    2, 1, 0, 0, 0, 0, 2, 0, 0, 2, 2, 2, 0, 0, 1, 1,
    1, 2, 0, 1, 1, 1, 0, 1, 2, 2, 2, 2, 0, 0, 0, 1,
    2, 2, 2, 1, 0, 0, 1, 1, 2, 0, 0, 2, 0, 0, 1, 2,
    2, 2, 2, 2, 1, 2, 1, 1, 0, 1, 0, 1, 1, 2, 0, 1,
    1, 1, 1, 1, 2, 0, 0, 2, 0, 0, 1, 1, 1, 2, 0, 1,
    0, 1, 0, 1, 0, 0, 2, 2, 0, 1, 0, 0, 2, 2, 1, 2,
    2, 0, 0, 1, 2, 2, 0, 0, 0, 1, 2, 2, 2, 0, 1, 0,
};

// Reads the entry under the cursor and moves the cursor on (255 wraps to 0).
inline int16_t next_inset(PatternState& p) { return kInsetTable[p.inset_cursor++]; }

}  // namespace ml
