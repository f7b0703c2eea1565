#pragma once
// The 84 elements in catalogue order: E0, E1 ... E22, X1 ... X8, E23 ... E75.
// That order is both the drawing order and the order requests are applied.
#include <cstdint>

namespace ml {

inline constexpr int kElementCount = 84;

// Catalogue index of pool element En (0 <= n <= 75).
constexpr int cat_e(int n) { return n <= 22 ? n : n + 8; }
// Catalogue index of Xn (1 <= n <= 8).
constexpr int cat_x(int n) { return 22 + n; }

constexpr bool is_x_element(int cat) { return cat >= cat_x(1) && cat <= cat_x(8); }
// Pool number (1-75) of a catalogue index, 0 for E0 and X1-X8.
constexpr int pool_number(int cat) {
  if (cat == 0 || is_x_element(cat)) return 0;
  return cat <= 22 ? cat : cat - 8;
}
// E1-E16 and E23-E75 take a colour mode from a request.
constexpr bool has_colour_mode(int cat) {
  int n = pool_number(cat);
  return (n >= 1 && n <= 16) || n >= 23;
}
// Every element but E0 and X1-X8 holds a colour.
constexpr bool has_colour(int cat) { return pool_number(cat) != 0; }

static_assert(cat_e(22) == 22 && cat_x(1) == 23 && cat_x(8) == 30);
static_assert(cat_e(23) == 31 && cat_e(75) == kElementCount - 1);

}  // namespace ml
