#pragma once
// The corner tables of X4-X7, built at compile time by their rules: a
// spiral winding out one pixel and one degree per point, and a quarter
// circle of radius 190. Points are stored as consecutive (x, y) values.
#include <array>
#include <cstdint>

namespace ml {

namespace spiral_detail {

// Sine of a whole number of degrees 0-90 by its Taylor series; with twelve
// terms the error on this range is far below what the rounding can notice.
constexpr double sin_degrees(int degrees) {
  const double x = degrees * 3.14159265358979323846 / 180.0;
  double term = x, sum = x;
  for (int k = 1; k < 12; ++k) {
    term *= -x * x / ((2.0 * k) * (2.0 * k + 1.0));
    sum += term;
  }
  return sum;
}
constexpr double cos_degrees(int degrees) { return sin_degrees(90 - degrees); }

// Nearest integer of a value >= 0, an exact half going up. A value within a
// millionth of a half is one (n * 1/2 at 30 and 60 degrees); every other
// value of both tables lies more than a thousandth away from a half.
constexpr int16_t round_half_up(double v) { return static_cast<int16_t>(v + 0.5 + 1e-6); }

}  // namespace spiral_detail

inline constexpr int kSpiralPoints = 426;
inline constexpr int kCirclePoints = 90;
inline constexpr int16_t kCircleRadius = 190;

using SpiralTable = std::array<int16_t, 2 * kSpiralPoints>;
using CircleTable = std::array<int16_t, 2 * kCirclePoints>;

// Point n lies at distance n and angle n - 1 degrees, reduced into 1-90 from
// point 2 on; point 0 is the centre.
constexpr int spiral_angle(int n) { return n <= 1 ? 0 : (n - 2) % 90 + 1; }

// Two points store x = 30.5 and 75.5 rounded down, against the rule.
struct SpiralException {
  int point;
  int16_t x;
};
inline constexpr std::array<SpiralException, 2> kSpiralExceptions = {{{61, 30}, {151, 75}}};

constexpr SpiralTable build_spiral_table() {
  using namespace spiral_detail;
  SpiralTable t{};
  for (int n = 1; n < kSpiralPoints; ++n) {
    t[2 * n] = spiral_detail::round_half_up(n * cos_degrees(spiral_angle(n)));
    t[2 * n + 1] = spiral_detail::round_half_up(n * sin_degrees(spiral_angle(n)));
  }
  for (const SpiralException& e : kSpiralExceptions) t[2 * e.point] = e.x;
  return t;
}

// Point k at angle k + 1 degrees: from 1 to 90 over the quarter.
constexpr CircleTable build_circle_table() {
  using namespace spiral_detail;
  CircleTable t{};
  for (int k = 0; k < kCirclePoints; ++k) {
    t[2 * k] = spiral_detail::round_half_up(kCircleRadius * cos_degrees(k + 1));
    t[2 * k + 1] = spiral_detail::round_half_up(kCircleRadius * sin_degrees(k + 1));
  }
  return t;
}

inline constexpr SpiralTable kSpiralTable = build_spiral_table();
inline constexpr CircleTable kCircleTable = build_circle_table();

}  // namespace ml
