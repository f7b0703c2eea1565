/*
 * Checks filled and outlined rectangles, clearing and single pixels, mostly by comparing the
 * painted set with a short list or a count. The first test goes through Gfx, with its current
 * colour and fill mask; the others call the raster functions on a screen directly. Between them
 * they cover how a pattern is anchored, the order of the corners and clipping at the edges.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gfx/gfx.hpp"
#include "gfx/raster.hpp"
#include "shell/title_screen.hpp"
#include "tests/engine/raster_test_util.hpp"

namespace ml {
namespace {

using test::painted;
using test::Point;

// The title screen's two patterns.
constexpr const FillMask& kPatternA = kFillPatternA;
constexpr const FillMask& kPatternB = kFillPatternB;

// The second fill covers the whole screen, yet the first colour must survive wherever pattern B
// has a clear bit. This holds only if clear mask bits leave the pixel alone instead of painting a
// background.
TEST(RasterRectangle, ComplementaryPatternsTileTheScreen) {
  Gfx gfx;
  gfx.gfx_set_video_mode(Gfx::kModeGraphics);
  gfx.gfx_set_fill_mask(kPatternA);
  gfx.gfx_set_color(1);
  gfx.gfx_rectangle(FillMode::Interior, 0, 0, 639, 479);
  gfx.gfx_set_fill_mask(kPatternB);
  gfx.gfx_set_color(9);
  gfx.gfx_rectangle(FillMode::Interior, 0, 0, 639, 479);
  const Screen& s = gfx.screen();
  for (int y = 0; y < Screen::kHeight; ++y)
    for (int x = 0; x < Screen::kWidth; ++x) {
      // Bit 7 of a fill byte is the column with x % 8 == 0.
      const bool a = (kPatternA.rows[y % 8] >> (7 - x % 8)) & 1;
      ASSERT_EQ(s.row(y)[x], a ? 1 : 9) << x << "," << y;
    }
  // The tile's corners: row 0 all set, row 7 clear only at the right.
  EXPECT_EQ(s.row(0)[0], 1);
  EXPECT_EQ(s.row(7)[7], 9);
  // Column 8 starts the next tile, so it reads bit 7 again.
  EXPECT_EQ(s.row(7)[8], 1);
}

TEST(RasterRectangle, PatternFollowsScreenNotRectangle) {
  auto s = std::make_unique<Screen>();
  const FillMask stripe{false, {0x80, 0, 0, 0, 0, 0, 0, 0}};  // x%8==0 on rows y%8==0
  // The box starts at (13, 3), but the first painted pixel is (16, 8), the first place inside it
  // where both coordinates are multiples of 8.
  raster_rectangle(*s, 13, 3, 37, 30, true, 4, 0xFFFF, stripe);
  EXPECT_EQ(painted(*s), (std::set<Point>{{16, 8}, {24, 8}, {32, 8}, {16, 16}, {24, 16},
                                          {32, 16}, {16, 24}, {24, 24}, {32, 24}}));
}

TEST(RasterRectangle, FilledCoversBothCornersInEitherOrderAndClips) {
  const int boxes[][4] = {{5, 6, 8, 9}, {8, 9, 5, 6}, {8, 6, 5, 9}};
  for (const auto& b : boxes) {
    auto s = std::make_unique<Screen>();
    raster_rectangle(*s, b[0], b[1], b[2], b[3], true, 6, 0xFFFF, FillMask{});
    EXPECT_EQ(painted(*s).size(), 16u);
    EXPECT_EQ(s->row(6)[5], 6);
    EXPECT_EQ(s->row(9)[8], 6);
  }
  auto s = std::make_unique<Screen>();
  raster_rectangle(*s, -100, 470, 2, 900, true, 6, 0xFFFF, FillMask{});
  // Columns 0 to 2 and rows 470 to 479 are what remains on screen.
  EXPECT_EQ(painted(*s).size(), 3u * 10u);
}

TEST(RasterRectangle, OutlineIsFourLinesClippedToTheScreen) {
  auto s = std::make_unique<Screen>();
  raster_rectangle(*s, 12, 4, 10, 2, false, 3, 0xFFFF, FillMask{});
  // The corners come in reverse order, and the centre (11, 3) stays blank.
  EXPECT_EQ(painted(*s), (std::set<Point>{{10, 2}, {11, 2}, {12, 2}, {10, 3}, {12, 3},
                                          {10, 4}, {11, 4}, {12, 4}}));
  s = std::make_unique<Screen>();
  raster_rectangle(*s, -5, -5, 639, 479, false, 3, 0xFFFF, FillMask{});
  // The top and left sides lie off screen. The bottom row and right column remain and share one
  // corner pixel, hence the 1 subtracted.
  EXPECT_EQ(painted(*s).size(), 640u + 480u - 1u);
  // Each side (11 and 16 pixels) restarts the style: 0x8000 paints only
  // the four corners.
  s = std::make_unique<Screen>();
  raster_rectangle(*s, 100, 100, 110, 115, false, 3, 0x8000, FillMask{});
  EXPECT_EQ(painted(*s), (std::set<Point>{{100, 100}, {110, 100}, {110, 115}, {100, 115}}));
}

TEST(RasterRectangle, ClearAndPixel) {
  auto s = std::make_unique<Screen>();
  raster_rectangle(*s, 0, 0, 639, 479, true, 12, 0xFFFF, FillMask{});
  raster_clear(*s);
  EXPECT_TRUE(painted(*s).empty());
  raster_pixel(*s, 639, 479, 1);
  // Each of these three points is one step outside an edge and must be ignored rather than land in
  // a neighbouring row.
  raster_pixel(*s, -1, 0, 1);
  raster_pixel(*s, 640, 5, 1);
  raster_pixel(*s, 5, 480, 1);
  EXPECT_EQ(painted(*s), (std::set<Point>{{639, 479}}));
}

}  // namespace
}  // namespace ml
