#pragma once
// The fixed scatter of X1 and X2: values 0-237 from a generator of its own
// seeded with 1, so the table is the same in every run and drawing from it
// never moves the program's clock-seeded generator.
#include <array>
#include <cstddef>
#include <cstdint>

#include "elements/random.hpp"

namespace ml {

inline constexpr std::size_t kRandomPointCount = 19008;
inline constexpr int kRandomPointRange = 238;  // half-size 237 and the centre

using RandomPointTable = std::array<int16_t, kRandomPointCount>;

constexpr RandomPointTable build_random_point_table() {
  RandomPointTable t{};
  Random own(1);
  for (int16_t& v : t) v = own.below(kRandomPointRange);
  return t;
}

inline constexpr RandomPointTable kRandomPointTable = build_random_point_table();

}  // namespace ml
