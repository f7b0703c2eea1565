#pragma once
// Helpers for the raster tests: painted-pixel sets of a screen.
#include <set>
#include <utility>
#include <vector>

#include "gfx/screen.hpp"

namespace ml::test {

using Point = std::pair<int, int>;  // x, y

// Every pixel that is not colour 0.
inline std::set<Point> painted(const Screen& s) {
  std::set<Point> out;
  for (int y = 0; y < Screen::kHeight; ++y) {
    const uint8_t* row = s.row(y);
    for (int x = 0; x < Screen::kWidth; ++x)
      if (row[x] != 0) out.emplace_hint(out.end(), x, y);
  }
  return out;
}

inline std::set<Point> points(const std::vector<Point>& v) { return {v.begin(), v.end()}; }

}  // namespace ml::test
