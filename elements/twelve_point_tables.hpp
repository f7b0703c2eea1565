#pragma once
// Corner pairs of the twelve-point stars, indexed by k = r / 2. Only pairs
// up to the member's bound / 2 are read.
#include <array>
#include <cstdint>

#include "elements/star_table_rules.hpp"

namespace ml {

struct CornerPair {
  int16_t x;
  int16_t y;
  constexpr bool operator==(const CornerPair&) const = default;
};

inline constexpr double kCos30 = constexpr_sqrt(3.0) / 2.0;

// The 30-degree corner of the dodecagon whose axis corners lie at r - 2.
inline constexpr auto kThirtyDegreeTable = build_table<193>([](int k) {
  return CornerPair{non_negative(round_half_up((2 * k - 2) * kCos30)), non_negative(k - 1)};
});

// Just inside r x tan 15 and r x (sqrt 3 - 1): the 15- and 45-degree
// corners of the dodecagon whose sides cross the axes at r. No value comes
// within 0.0007 of an integer before flooring.
inline constexpr auto kFifteenDegreeTable = build_table<193>([](int k) {
  if (k == 0) return CornerPair{0, 0};
  return CornerPair{floor_to_int(0.5358984 * k - 0.023), floor_to_int(1.4641016 * k - 0.929)};
});

// E61 and E65: the 30-degree corners stay on the axes until r passes 34
// (24). E63 and E67: the 45-degree corners stay at the centre until r
// passes 64 (50).
inline constexpr auto kE61Table = lagging_table<120>(kThirtyDegreeTable, &CornerPair::x, 34);
inline constexpr auto kE65Table = lagging_table<91>(kThirtyDegreeTable, &CornerPair::x, 24);
inline constexpr auto kE63Table = lagging_table<120>(kFifteenDegreeTable, &CornerPair::y, 64);
inline constexpr auto kE67Table = lagging_table<91>(kFifteenDegreeTable, &CornerPair::y, 50);

}  // namespace ml
