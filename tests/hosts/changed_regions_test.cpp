// The changed regions a present paints: tiles that changed, joined into a
// bounded number of rectangles trimmed to what changed, that never miss a
// changed pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "present/changed_regions.hpp"

namespace ml {
namespace {

// Compares pairs of frames and checks the rectangles reported as changed. The helper here runs one
// comparison and returns its rectangles sorted top to bottom, then left to right, so expected
// lists don't depend on the finder's order. One test uses hand-placed pixels and exact rectangles;
// the other uses random changes and checks only the count, the bounds and that no change is
// missed.
std::vector<PixelRect> regions_between(const Frame& before, const Frame& after) {
  ChangedRegionFinder finder;
  FrameRegions regions;
  finder.find(before, after, regions);
  EXPECT_FALSE(regions.whole);
  // Only the first `count` entries belong to the result.
  std::vector<PixelRect> rects(regions.rects.begin(), regions.rects.begin() + regions.count);
  std::sort(rects.begin(), rects.end(), [](const PixelRect& a, const PixelRect& b) {
    return std::pair(a.y, a.x) < std::pair(b.y, b.x);
  });
  return rects;
}

struct RegionCase {
  const char* name;
  std::vector<std::pair<int, int>> changed;
  std::vector<PixelRect> expected;  // top to bottom, left to right
};

// The cases fit tiles of 8 by 8 pixels: x 0 and 16 leave one unchanged tile between them and join,
// while 0 and 24 leave two and stay apart. Trimming then gives 17 by 6 for (0,0) and (16,5), as
// both end pixels count.
TEST(ChangedRegions, TilesThatChangedJoinedWhereCloseAndTrimmed) {
  const RegionCase cases[] = {
      {"nothing changed", {}, {}},
      {"one pixel", {{17, 33}}, {{17, 33, 1, 1}}},
      {"far corners apart", {{0, 0}, {639, 479}}, {{0, 0, 1, 1}, {639, 479, 1, 1}}},
      {"one tile apart on a band: joined", {{0, 0}, {16, 5}}, {{0, 0, 17, 6}}},
      {"two tiles apart: not", {{0, 0}, {24, 5}}, {{0, 0, 1, 1}, {24, 5, 1, 1}}},
      {"a column of tiles: one", {{100, 100}, {100, 108}, {103, 119}}, {{100, 100, 4, 20}}},
      {"a slant of a tile a band: widened once", {{100, 100}, {108, 108}, {116, 116}},
       {{100, 100, 9, 9}, {116, 116, 1, 1}}},
      {"a gap between bands", {{100, 100}, {100, 120}}, {{100, 100, 1, 1}, {100, 120, 1, 1}}},
      {"a row of pixels far apart", {{0, 240}, {639, 240}, {320, 240}},
       {{0, 240, 1, 1}, {320, 240, 1, 1}, {639, 240, 1, 1}}},
  };
  for (const RegionCase& c : cases) {
    auto before = std::make_unique<Frame>();
    before->pixels.fill(3);
    auto after = std::make_unique<Frame>(*before);
    // Pixels are stored row by row, so (17,33) is index 33 * 640 + 17 = 21137.
    for (auto [x, y] : c.changed) after->pixels[static_cast<std::size_t>(y * Frame::kWidth + x)] = 12;
    EXPECT_EQ(regions_between(*before, *after), c.expected) << c.name;
  }
  auto before = std::make_unique<Frame>();
  before->pixels.fill(0);
  auto after = std::make_unique<Frame>();
  after->pixels.fill(1);
  // A full change still comes as one rectangle of 640 by 480, with `whole` left false.
  EXPECT_EQ(regions_between(*before, *after), (std::vector<PixelRect>{{0, 0, 640, 480}}))
      << "everything changed";
}

TEST(ChangedRegions, FewRectanglesCoverEveryChangedPixel) {
  // From a few scattered pixels to changes all over, as random points and
  // a cleared screen make them.
  std::mt19937 random(7);
  for (const int changes : {1, 5, 40, 300, 3000, 100000}) {
    for (int round = 0; round < 4; ++round) {
      auto before = std::make_unique<Frame>();
      for (uint8_t& p : before->pixels) p = static_cast<uint8_t>(random() % 16);
      auto after = std::make_unique<Frame>(*before);
      for (int i = 0; i < changes; ++i) {
        uint8_t& p = after->pixels[random() % after->pixels.size()];
        // The step is 1 to 15 modulo 16, so a single pick always changes the pixel: 15 with a step
        // of 15 gives 14. A second pick of the same pixel may restore it.
        p = static_cast<uint8_t>((p + 1 + random() % 15) % 16);
      }
      const std::vector<PixelRect> rects = regions_between(*before, *after);
      ASSERT_LE(rects.size(), static_cast<std::size_t>(FrameRegions::kMaxRects));
      std::vector<bool> covered(before->pixels.size());
      for (const PixelRect& r : rects) {
        // Bounds come before marking, since a rectangle past the frame would index outside
        // `covered`.
        ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= Frame::kWidth &&
                    r.y + r.height <= Frame::kHeight && !r.empty());
        for (int y = r.y; y < r.y + r.height; ++y)
          for (int x = r.x; x < r.x + r.width; ++x) covered[static_cast<std::size_t>(y * Frame::kWidth + x)] = true;
      }
      int missed = 0;
      for (std::size_t i = 0; i < covered.size(); ++i)
        missed += before->pixels[i] != after->pixels[i] && !covered[i];
      EXPECT_EQ(missed, 0) << changes << " changes, round " << round;
    }
  }
}

}  // namespace
}  // namespace ml
