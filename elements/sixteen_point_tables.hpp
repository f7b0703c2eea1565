#pragma once
// Corner quadruples of the sixteen-point stars, indexed by k = r / 2; t0 is
// the radius itself. Only quadruples up to the member's bound / 2 are read.
#include <array>
#include <cstdint>

#include "elements/star_table_rules.hpp"

namespace ml {

struct CornerQuad {
  int16_t t0;
  int16_t t1;
  int16_t t2;
  int16_t t3;
  constexpr bool operator==(const CornerQuad&) const = default;
};

inline constexpr double kSqrt2 = constexpr_sqrt(2.0);
inline constexpr double kCos45 = kSqrt2 / 2.0;
inline constexpr double kCos22_5 = constexpr_sqrt(2.0 + kSqrt2) / 2.0;
inline constexpr double kSin22_5 = constexpr_sqrt(2.0 - kSqrt2) / 2.0;
inline constexpr double kSin11_25 = constexpr_sqrt(2.0 - constexpr_sqrt(2.0 + kSqrt2)) / 2.0;

// The 22.5- and 45-degree corners of the sixteen-sided figure whose axis
// corners lie at r.
inline constexpr auto kTwentyTwoDegreeTable = build_table<192>([](int k) {
  const double r = 2.0 * k;
  return CornerQuad{static_cast<int16_t>(2 * k), round_half_up(r * kCos22_5),
                    round_half_up(r * kSin22_5), round_half_up(r * kCos45)};
});

// (t0, t1) is (r, r x sin 11.25); (t2, t3) is that point turned by 22.5
// degrees about the centre.
inline constexpr auto kElevenDegreeTable = build_table<192>([](int k) {
  const double r = 2.0 * k;
  return CornerQuad{static_cast<int16_t>(2 * k), round_half_up(r * kSin11_25),
                    round_half_up(r * (kCos22_5 - kSin11_25 * kSin22_5)),
                    round_half_up(r * (kSin22_5 + kSin11_25 * kCos22_5))};
});

// E69 and E73: the 45-degree corners stay at the centre until r passes 70
// (52). E71 and E75: the x of the second corner stays on the axis until r
// passes 36 (28).
inline constexpr auto kE69Table = lagging_table<120>(kTwentyTwoDegreeTable, &CornerQuad::t3, 70);
inline constexpr auto kE73Table = lagging_table<90>(kTwentyTwoDegreeTable, &CornerQuad::t3, 52);
inline constexpr auto kE71Table = lagging_table<120>(kElevenDegreeTable, &CornerQuad::t2, 36);
inline constexpr auto kE75Table = lagging_table<90>(kElevenDegreeTable, &CornerQuad::t2, 28);

}  // namespace ml
