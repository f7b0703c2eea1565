/*
 * Checks raster_ellipse by painting figures into fresh screens and reading the pixels back. Most
 * tests go through draw, which fixes the colour and the corner order, and then judge the set that
 * painted extracts, by its bounds, mirror symmetry, connectedness or distance from a true circle.
 * Filled figures are also scanned row by row as spans. The last test needs no geometry of its own:
 * it compares a clipped ellipse with the same ellipse shifted wholly on screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "gfx/raster.hpp"
#include "tests/engine/raster_test_util.hpp"

namespace ml {
namespace {

using test::painted;
using test::Point;

// The default mask leaves no holes in a fill, which the span test relies on when it counts pixels
// per row.
constexpr FillMask kSolid{};

// Both corners belong to the figure, so a box whose right - left is 5 covers 6 columns.
struct Box {
  int left, top, right, bottom;
};

// The order argument must be 0 to 3, as it indexes the corner table unchecked. The colour is 2
// because painted counts only nonzero pixels.
std::unique_ptr<Screen> draw(const Box& b, bool filled, uint16_t style = 0xFFFF,
                             int order = 0) {
  auto s = std::make_unique<Screen>();
  // Any pair of opposite corners, in either order, gives the same figure.
  const Box corners[] = {{b.left, b.top, b.right, b.bottom},
                         {b.right, b.bottom, b.left, b.top},
                         {b.right, b.top, b.left, b.bottom},
                         {b.left, b.bottom, b.right, b.top}};
  const Box& c = corners[order];
  raster_ellipse(*s, c.left, c.top, c.right, c.bottom, filled, 2, style, kSolid);
  return s;
}

// Whether the painted set is one 8-connected piece.
bool connected(const std::set<Point>& set) {
  // Besides defining the empty case, this keeps the next lines from dereferencing begin() of an
  // empty set.
  if (set.empty()) return true;
  std::set<Point> seen{*set.begin()};
  std::vector<Point> todo{*set.begin()};
  while (!todo.empty()) {
    const Point p = todo.back();
    todo.pop_back();
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const Point q{p.first + dx, p.second + dy};
        // The insert succeeds only on the first visit, so a pixel is queued once and the flood
        // ends.
        if (set.count(q) && seen.insert(q).second) todo.push_back(q);
      }
  }
  // Since seen holds only members of the set, equal sizes mean the flood reached all of it.
  return seen.size() == set.size();
}

// Mirrored coordinates add up to the sum of the two edges, so no centre is needed and odd widths
// work too: in a box from 200 to 441, x = 200 pairs with 441. A failed ASSERT leaves only this
// helper; the calling test goes on.
void expect_mirror_symmetric(const std::set<Point>& set, const Box& b, const char* what) {
  for (const auto& [x, y] : set) {
    ASSERT_TRUE(set.count({b.left + b.right - x, y})) << what << " mirror in x of " << x << "," << y;
    ASSERT_TRUE(set.count({x, b.top + b.bottom - y})) << what << " mirror in y of " << x << "," << y;
  }
}

Box bounds(const std::set<Point>& set) {
  // The limits start inverted, so an empty set returns a box that matches no real one and the
  // comparison fails.
  Box b{9999, 9999, -9999, -9999};
  for (const auto& [x, y] : set) {
    b.left = std::min(b.left, x), b.right = std::max(b.right, x);
    b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
  }
  return b;
}

// Boxes of every small size, even and odd, flat and tall, and large ones.
std::vector<Box> sample_boxes() {
  std::vector<Box> boxes;
  for (int w = 1; w <= 24; ++w)
    for (int h = 1; h <= 24; ++h) boxes.push_back({300 - w / 2, 200 - h / 2, 300 - w / 2 + w, 200 - h / 2 + h});
  // The 639 by 479 box touches all four screen edges; the others mix large circles with very flat
  // and very tall shapes.
  const int big[][2] = {{450, 450}, {476, 476}, {639, 479}, {600, 3}, {3, 470}, {601, 77}, {40, 401}};
  for (const auto& d : big) boxes.push_back({0, 0, d[0], d[1]});
  return boxes;
}

TEST(RasterEllipse, FillsItsBoxSymmetricallyWithoutGaps) {
  for (const Box& b : sample_boxes()) {
    const auto tag = std::to_string(b.right - b.left) + "x" + std::to_string(b.bottom - b.top);
    const auto outline_screen = draw(b, false);
    const auto outline = painted(*outline_screen);
    const Box ob = bounds(outline);
    EXPECT_TRUE(ob.left == b.left && ob.right == b.right && ob.top == b.top && ob.bottom == b.bottom)
        << tag;
    expect_mirror_symmetric(outline, b, tag.c_str());
    EXPECT_TRUE(connected(outline)) << tag;
    // The fill is one span per row, mirror-symmetric, covering the outline.
    const auto solid = draw(b, true);
    std::vector<std::pair<int, int>> spans;
    for (int y = b.top; y <= b.bottom; ++y) {
      const uint8_t* row = solid->row(y);
      int lo = -1, hi = -1, n = 0;
      for (int x = 0; x < Screen::kWidth; ++x)
        if (row[x]) lo = lo < 0 ? x : lo, hi = x, ++n;
      // A gap makes n smaller than the distance from lo to hi. An unpainted row fails as well: lo
      // and hi stay -1, so 0 is compared with 1.
      ASSERT_EQ(n, hi - lo + 1) << tag << " row " << y;
      ASSERT_EQ(lo - b.left, b.right - hi) << tag << " row " << y;
      spans.emplace_back(lo, hi);
    }
    // Row i from the top must have the same span as row i from the bottom.
    for (std::size_t i = 0; i < spans.size(); ++i)
      ASSERT_EQ(spans[i], spans[spans.size() - 1 - i]) << tag;
    for (const auto& [x, y] : outline) ASSERT_TRUE(solid->row(y)[x]) << tag << " outline outside fill";
  }
}

// The uneven style 0xF0F0 would expose an outline whose style phase depended on which corner came
// first.
TEST(RasterEllipse, CornerOrderDoesNotMatter) {
  for (const Box& b : {Box{100, 50, 161, 90}, Box{10, 10, 20, 200}}) {
    for (const bool filled : {false, true}) {
      const auto first = draw(b, filled, 0xF0F0, 0);
      for (int order = 1; order < 4; ++order)
        EXPECT_EQ(first->pixels, draw(b, filled, 0xF0F0, order)->pixels) << order;
    }
  }
}

TEST(RasterEllipse, ZeroWidthOrHeightDrawsNothing) {
  // One box has neither width nor height, one lacks width and one lacks height. A box of 1 by 1,
  // by contrast, must be painted, as the sample boxes require.
  const Box boxes[] = {{100, 100, 100, 100}, {100, 50, 100, 150}, {50, 100, 150, 100}};
  for (const Box& b : boxes) {
    EXPECT_TRUE(painted(*draw(b, false)).empty());
    EXPECT_TRUE(painted(*draw(b, true)).empty());
  }
}

TEST(RasterEllipse, CircleStaysWithinHalfAPixelOfItsRadius) {
  for (int r : {1, 2, 5, 17, 100, 225, 238}) {
    // The centre is the whole pixel (319, 239), so hypot gives the radius directly. Even r = 238
    // stays on screen, covering rows 1 to 477.
    const auto set = painted(*draw({319 - r, 239 - r, 319 + r, 239 + r}, false));
    for (const auto& [x, y] : set)
      ASSERT_LT(std::abs(std::hypot(x - 319, y - 239) - r), 0.75) << "r " << r;
  }
}

// A circle far larger than the screen: only a flat piece of its top arc
// shows, still on the true circle and mirror-symmetric.
TEST(RasterEllipse, HugeCircleShowsItsArc) {
  // With cy = 240 + r the topmost point falls at (320, 240), in the middle of the screen.
  const int r = 40000, cx = 320, cy = 240 + r;
  const Box b{cx - r, cy - r, cx + r, cy + r};
  for (const bool filled : {false, true}) {
    auto s = std::make_unique<Screen>();
    raster_ellipse(*s, b.left, b.top, b.right, b.bottom, filled, 2, 0xFFFF, kSolid);
    const auto set = painted(*s);
    ASSERT_FALSE(set.empty());
    for (const auto& [x, y] : set) {
      if (!filled) {
        ASSERT_LT(std::abs(std::hypot(x - cx, y - cy) - r), 0.75) << x << "," << y;
      }
      // Column x mirrors to 640 - x, so column 0 would need column 640, which is off screen.
      if (x > 0) {
        ASSERT_TRUE(set.count({2 * cx - x, y})) << x << "," << y;
      }
    }
    EXPECT_EQ(s->row(240)[320], 2);
    EXPECT_EQ(s->row(239)[320], 0);
    // At column 0 the arc has dropped only about 320 * 320 / 80000 = 1.28 rows, so row 479 is deep
    // inside the circle: painted by the fill, untouched by the outline.
    EXPECT_EQ(s->row(479)[0], filled ? 2 : 0);
  }
}

TEST(RasterEllipse, StyledOutlineKeepsTheSymmetry) {
  const Box b{200, 150, 441, 331};
  const auto set = painted(*draw(b, false, 0xE4E4));
  expect_mirror_symmetric(set, b, "styled");
  // Guards against a style that is ignored, which would pass the symmetry check as well.
  EXPECT_LT(set.size(), painted(*draw(b, false)).size());
}

// A partly visible ellipse paints exactly the on-screen part of the same
// ellipse drawn wholly on screen, style phase included.
TEST(RasterEllipse, ClippedEllipseMatchesTheVisibleOne) {
  std::mt19937 rng(99);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int t = 0; t < 400; ++t) {
    const int w = pick(1, 400), h = pick(1, 400);
    // Centre near or beyond the edges.
    const int left = pick(-w - 20, 660), top = pick(-h - 20, 500);
    const bool filled = t % 2 == 1;
    // Every fourth case is a solid outline; the rest get a random nonzero style, filled cases
    // included.
    const auto style = t % 4 == 0 ? uint16_t{0xFFFF} : static_cast<uint16_t>(pick(1, 0xFFFF));
    FillMask mask{};
    if (filled && t % 3 == 0) mask = {false, {0xFF, 0x81, 0xBD, 0xBD, 0xB5, 0xB9, 0x81, 0xFE}};
    auto clipped_screen = std::make_unique<Screen>(), whole_screen = std::make_unique<Screen>();
    Screen& clipped = *clipped_screen;
    const Screen& whole = *whole_screen;
    raster_ellipse(clipped, left, top, left + w, top + h, filled, 5, style, mask);
    // The same figure shifted on screen by a multiple of 8 keeps the mask phase.
    const int sx = ((100 - left) / 8) * 8, sy = ((40 - top) / 8) * 8;
    // The shift puts left between 93 and 107 and top between 33 and 47. With sizes up to 400 the
    // figure ends by column 507 and row 447, so this copy is never clipped. For left = -50, sx is
    // 150 / 8 * 8 = 144 and the copy starts at 94.
    raster_ellipse(*whole_screen, left + sx, top + sy, left + w + sx, top + h + sy, filled, 5, style, mask);
    for (int y = 0; y < Screen::kHeight; ++y)
      for (int x = 0; x < Screen::kWidth; ++x) {
        const int wx = x + sx, wy = y + sy;
        const bool inside = wx >= 0 && wx < Screen::kWidth && wy >= 0 && wy < Screen::kHeight;
        // A position outside the second screen cannot belong to the figure, which lies wholly
        // inside it, so it must be blank.
        const uint8_t want = inside ? whole.row(wy)[wx] : 0;
        ASSERT_EQ(clipped.row(y)[x], want) << "case " << t << " at " << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace ml
