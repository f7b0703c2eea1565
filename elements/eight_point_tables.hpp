#pragma once
// Corner offsets of regular octagons, indexed by the radius. Only indices
// 0-238 are read; the tables run to 384 as they always have.
#include <array>
#include <cstdint>

#include "elements/star_table_rules.hpp"

namespace ml {

using OctagonTable = std::array<int16_t, 385>;

namespace detail {
// (i - 1) x multiplier / 10000, rounded half up, and 0 at i = 0.
constexpr auto octagon_rule(int multiplier) {
  return [multiplier](int i) -> int16_t {
    return i == 0 ? 0 : non_negative(((i - 1) * multiplier + 5000) / 10000);
  };
}
}  // namespace detail

// The 45-degree corner of the octagon whose axis corners lie at i - 1:
// (i - 1) x 0.7071.
inline constexpr OctagonTable kDiagonalTable = build_table<385>(detail::octagon_rule(7071));
// Half the side of the octagon whose sides lie at i - 1: (i - 1) x 0.4142.
inline constexpr OctagonTable kSideTable = build_table<385>(detail::octagon_rule(4142));

}  // namespace ml
