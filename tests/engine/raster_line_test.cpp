/*
 * Checks raster_line in two ways: against pixel lists worked out by hand, and against
 * reference_line, a slow version that evaluates each step on its own and drops off-screen pixels
 * one at a time. The random tests draw the same line with both into a pair of screens and compare
 * all pixels, which covers clipping, rounding and style phase together. One test goes through Gfx
 * instead, to see how the style behaves over joined lines.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>

#include "gfx/gfx.hpp"
#include "gfx/raster.hpp"
#include "tests/engine/raster_test_util.hpp"

namespace ml {
namespace {

using test::painted;
using test::Point;
using test::points;

std::unique_ptr<Screen> blank() { return std::make_unique<Screen>(); }

// The on-screen pixels of a line, computed per step from the line's
// definition and tested one by one against the screen.
void reference_line(Screen& s, int x0, int y0, int x1, int y1, uint8_t colour,
                    uint16_t style) {
  // The 64-bit type is needed for the product 2 * i * m below: with differences near 66000 it
  // reaches about 8.7 billion, past the range of int.
  const int64_t dx = int64_t{x1} - x0, dy = int64_t{y1} - y0;
  const int64_t adx = std::llabs(dx), ady = std::llabs(dy);
  const int64_t n = std::max(adx, ady), m = std::min(adx, ady);
  for (int64_t i = 0; i <= n; ++i) {
    // Adding n before dividing by 2n rounds i * m / n to nearest, halves up. For a (5, 2) line,
    // step 1 gives 9 / 10 = 0 and step 2 gives 13 / 10 = 1. A single point has n = 0 and must skip
    // the division.
    const int64_t k = n == 0 ? 0 : (2 * i * m + n) / (2 * n);
    const int64_t along = adx >= ady ? i : k, across = adx >= ady ? k : i;
    // The sign is applied after rounding, so a half moves away from the start in either direction.
    // From (2, 1) to (0, 0), step 1 has k = 1 and lands on (1, 0).
    const int64_t x = x0 + (dx < 0 ? -along : along);
    const int64_t y = y0 + (dy < 0 ? -across : across);
    // Step 0 tests bit 15, step 15 tests bit 0 and step 16 returns to bit 15. The step counts from
    // the line's true start, so off-screen pixels use up style bits too.
    if (!((style >> (15 - i % 16)) & 1)) continue;
    if (x >= 0 && x < Screen::kWidth && y >= 0 && y < Screen::kHeight)
      s.row(static_cast<int>(y))[x] = colour;
  }
}

// The expected pixels are listed in drawing order for reading, but they are compared as a set, so
// the order is not tested.
struct LineCase {
  const char* name;
  Point from, to;
  std::vector<Point> expected;
};

TEST(RasterLine, PaintsBothEndsAndRoundsToNearest) {
  // (5, 2) steps: the minor coordinate after i steps is i * 2 / 5 rounded.
  const LineCase cases[] = {
      {"octant ENE", {10, 10}, {15, 12}, {{10, 10}, {11, 10}, {12, 11}, {13, 11}, {14, 12}, {15, 12}}},
      {"octant SSE", {10, 10}, {12, 15}, {{10, 10}, {10, 11}, {11, 12}, {11, 13}, {12, 14}, {12, 15}}},
      {"octant SSW", {10, 10}, {8, 15}, {{10, 10}, {10, 11}, {9, 12}, {9, 13}, {8, 14}, {8, 15}}},
      {"octant WSW", {10, 10}, {5, 12}, {{10, 10}, {9, 10}, {8, 11}, {7, 11}, {6, 12}, {5, 12}}},
      {"octant WNW", {10, 10}, {5, 8}, {{10, 10}, {9, 10}, {8, 9}, {7, 9}, {6, 8}, {5, 8}}},
      {"octant NNW", {10, 10}, {8, 5}, {{10, 10}, {10, 9}, {9, 8}, {9, 7}, {8, 6}, {8, 5}}},
      {"octant NNE", {10, 10}, {12, 5}, {{10, 10}, {10, 9}, {11, 8}, {11, 7}, {12, 6}, {12, 5}}},
      {"octant ENE up", {10, 10}, {15, 8}, {{10, 10}, {11, 10}, {12, 9}, {13, 9}, {14, 8}, {15, 8}}},
      {"single point", {7, 9}, {7, 9}, {{7, 9}}},
      {"horizontal right", {3, 4}, {6, 4}, {{3, 4}, {4, 4}, {5, 4}, {6, 4}}},
      {"horizontal left", {6, 4}, {3, 4}, {{3, 4}, {4, 4}, {5, 4}, {6, 4}}},
      {"vertical down", {2, 1}, {2, 4}, {{2, 1}, {2, 2}, {2, 3}, {2, 4}}},
      {"vertical up", {2, 4}, {2, 1}, {{2, 1}, {2, 2}, {2, 3}, {2, 4}}},
      {"diagonal", {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
      {"anti-diagonal", {4, 1}, {1, 4}, {{4, 1}, {3, 2}, {2, 3}, {1, 4}}},
      // A half rounds away from the start, so direction decides the tie.
      {"tie forward", {0, 0}, {2, 1}, {{0, 0}, {1, 1}, {2, 1}}},
      {"tie backward", {2, 1}, {0, 0}, {{2, 1}, {1, 0}, {0, 0}}},
      {"screen corners", {639, 0}, {639, 0}, {{639, 0}}},
  };
  for (const LineCase& c : cases) {
    auto s = blank();
    raster_line(*s, c.from.first, c.from.second, c.to.first, c.to.second, 3, 0xFFFF);
    EXPECT_EQ(painted(*s), points(c.expected)) << c.name;
  }
}

TEST(RasterLine, StyleBit15IsTheFirstPixel) {
  auto s = blank();
  // 0xC000: the first two pixels of every 16.
  raster_line(*s, 20, 5, 0, 5, 1, 0xC000);
  // The line runs leftwards over 21 pixels: steps 0 and 1 are x = 20 and 19, steps 16 and 17 are x
  // = 4 and 3.
  EXPECT_EQ(painted(*s), points({{20, 5}, {19, 5}, {4, 5}, {3, 5}}));
  s = blank();
  raster_line(*s, 0, 0, 3, 3, 1, 0);
  EXPECT_TRUE(painted(*s).empty());
}

TEST(RasterLine, StylePhaseRestartsWithEveryLine) {
  Gfx gfx;
  gfx.gfx_set_video_mode(Gfx::kModeGraphics);
  gfx.gfx_set_line_style(0x8000);
  gfx.gfx_move_to(10, 10);
  gfx.gfx_line_to(14, 10);  // 5 pixels
  gfx.gfx_line_to(14, 16);  // 7 pixels
  gfx.gfx_line_to(30, 16);  // 17 pixels: the style repeats at the 17th
  // The style 0x8000 paints steps 0 and 16 only. The corners (14, 10) and (14, 16) are therefore
  // painted as the first pixel of the following line, not as the last of the one before, and (30,
  // 16) is step 16 of the third line.
  EXPECT_EQ(painted(gfx.screen()), points({{10, 10}, {14, 10}, {14, 16}, {30, 16}}));
}

// Clipping keeps exactly the on-screen pixels of the unclipped line, and
// their style phase, for lines that cross, graze or miss the screen.
TEST(RasterLine, ClippedLineMatchesUnclippedReference) {
  std::mt19937 rng(12345);
  const auto coord = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
  };
  // Both screens collect all lines without being cleared. The comparison after every line stops
  // the test at the first difference, so the reported line is the one that caused it.
  auto got = blank(), want = blank();
  for (int t = 0; t < 6000; ++t) {
    int x0, y0, x1, y1;
    switch (t % 3) {
      case 0:  // near the screen
        x0 = coord(-80, 720), y0 = coord(-80, 560), x1 = coord(-80, 720), y1 = coord(-80, 560);
        break;
      case 1:  // far outside, often across
        x0 = coord(-40000, 40000), y0 = coord(-40000, 40000);
        x1 = coord(-40000, 40000), y1 = coord(-40000, 40000);
        break;
      default:  // one end on screen, one far away
        x0 = coord(0, 639), y0 = coord(0, 479), x1 = coord(-66000, 66000), y1 = coord(-66000, 66000);
        break;
    }
    // Style alternates with t % 2 and the kind of endpoints with t % 3, so each kind is drawn both
    // solid and styled.
    const auto style = t % 2 ? static_cast<uint16_t>(coord(1, 0xFFFF)) : uint16_t{0xFFFF};
    // Colours run from 1 to 15 and never hit 0, which could not be told from a blank pixel.
    const auto colour = static_cast<uint8_t>(1 + t % 15);
    raster_line(*got, x0, y0, x1, y1, colour, style);
    reference_line(*want, x0, y0, x1, y1, colour, style);
    ASSERT_EQ(got->pixels, want->pixels)
        << "line " << t << ": (" << x0 << "," << y0 << ")-(" << x1 << "," << y1
        << ") style " << style;
  }
}

// Solid vertical and diagonal lines take a path of their own; clipped or
// not, they keep the same pixels.
TEST(RasterLine, ClippedVerticalAndDiagonalLinesMatchReference) {
  std::mt19937 rng(777);
  const auto coord = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
  };
  auto got = blank(), want = blank();
  for (int t = 0; t < 3000; ++t) {
    const int x0 = coord(-900, 1500), y0 = coord(-900, 1400), d = coord(-1500, 1500);
    const int sign = t % 2 ? 1 : -1;
    // Every third line is vertical; the others move by d in both axes, with sign choosing the
    // diagonal. A negative d reverses the direction and d = 0 leaves a single point.
    const int x1 = t % 3 == 0 ? x0 : x0 + d;
    const int y1 = t % 3 == 0 ? y0 + d : y0 + sign * d;
    raster_line(*got, x0, y0, x1, y1, static_cast<uint8_t>(1 + t % 15), 0xFFFF);
    reference_line(*want, x0, y0, x1, y1, static_cast<uint8_t>(1 + t % 15), 0xFFFF);
    ASSERT_EQ(got->pixels, want->pixels)
        << "line " << t << ": (" << x0 << "," << y0 << ")-(" << x1 << "," << y1 << ")";
  }
}

TEST(RasterLine, LinesAlongTheScreenEdges) {
  auto got = blank(), want = blank();
  // The first four lines run along the outermost visible rows and columns and overshoot them. The
  // last two lie one pixel outside, at x = -1 and y = 480, and must paint nothing.
  const int edges[][4] = {{-5, 0, 700, 0},      {0, -5, 0, 500},   {639, 500, 639, -9},
                          {700, 479, -3, 479},  {-1, -1, 640, 480}, {640, 0, 0, 480},
                          {-1, 0, -1, 479},     {0, 480, 639, 480}};
  for (const auto& e : edges) {
    raster_line(*got, e[0], e[1], e[2], e[3], 7, 0xF3F3);
    reference_line(*want, e[0], e[1], e[2], e[3], 7, 0xF3F3);
  }
  EXPECT_EQ(got->pixels, want->pixels);
}

}  // namespace
}  // namespace ml
