#pragma once
// Compile-time helpers for building the stars' corner tables from their
// rules: a table builder, a square root that works in constant expressions
// (std::sqrt does not in g++ 12) and the two roundings the rules use.
#include <array>
#include <cstddef>
#include <cstdint>

namespace ml {

// Entry i of the table is rule(i).
template <std::size_t N, class Rule>
constexpr auto build_table(Rule rule) {
  std::array<decltype(rule(0)), N> table{};
  for (std::size_t i = 0; i < N; ++i) table[i] = rule(static_cast<int>(i));
  return table;
}

// Newton's iteration; stops once it no longer moves (within an ulp).
constexpr double constexpr_sqrt(double x) {
  double g = x < 1.0 ? 1.0 : x;
  for (int i = 0; i < 100; ++i) {
    const double next = 0.5 * (g + x / g);
    if (next == g) break;
    g = next;
  }
  return g;
}

// std::floor is not constexpr in g++ 12; the conversion truncates towards 0.
constexpr int16_t floor_to_int(double x) {
  const auto t = static_cast<int16_t>(x);
  return static_cast<int16_t>(t > x ? t - 1 : t);
}
// [x] = floor(x + 0.5): the nearest integer, halves upwards.
constexpr int16_t round_half_up(double x) { return floor_to_int(x + 0.5); }
constexpr int16_t non_negative(int v) { return static_cast<int16_t>(v < 0 ? 0 : v); }

// The lagging stars' tables: the first N corners of a regular figure's
// table with one value replaced by max(0, 2k - start), so that corner
// waits at the centre (or on an axis) until the radius passes `start` and
// then moves out one pixel per pixel of radius.
template <std::size_t N, class Corner, std::size_t M>
constexpr std::array<Corner, N> lagging_table(const std::array<Corner, M>& regular,
                                              int16_t Corner::*value, int start) {
  static_assert(N <= M);
  return build_table<N>([&](int k) {
    Corner c = regular[k];
    c.*value = non_negative(2 * k - start);
    return c;
  });
}

}  // namespace ml
