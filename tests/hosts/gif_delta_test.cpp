// The changed rectangle, the transparent cut-out of a frame and the
// marked one with its colours.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "capture/gif_delta.hpp"

namespace ml {
namespace {

// Runs changed_rect, cut_delta and mark_delta on small before and after pictures, one byte a pixel
// and row after row, and compares what they give with results worked out by hand. The rectangle
// test and the marking test go through tables of cases, whose names appear in the failure
// messages. The cut-out test passes the rectangle from changed_rect on to cut_delta, while the
// marking test hands mark_delta the whole picture, so that unchanged pixels lie inside it too.
struct RectCase {
  const char* name;
  int width, height;
  std::vector<std::pair<int, int>> changed;
  PixelRect expected;
};

// Expected rectangles are x, y, width and height, and an empty one stands for no change. In the
// middle row case the changes span columns 5 to 30 and rows 5 to 10, which gives {5, 5, 26, 6}.
TEST(ChangedRect, BoundsExactlyTheChangedPixels) {
  // Odd sizes leave a tail after the eight-pixel words; 640 has none.
  const RectCase cases[] = {
      {"nothing changed", 37, 23, {}, {}},
      {"top left pixel", 37, 23, {{0, 0}}, {0, 0, 1, 1}},
      {"bottom right pixel", 37, 23, {{36, 22}}, {36, 22, 1, 1}},
      {"pixel in the tail", 37, 23, {{33, 4}}, {33, 4, 1, 1}},
      {"pixel on a word edge", 37, 23, {{8, 7}}, {8, 7, 1, 1}},
      {"two far corners", 37, 23, {{0, 0}, {36, 22}}, {0, 0, 37, 23}},
      {"other two corners", 37, 23, {{36, 0}, {0, 22}}, {0, 0, 37, 23}},
      {"right edge set by a middle row", 37, 23, {{5, 5}, {5, 10}, {30, 7}}, {5, 5, 26, 6}},
      {"left edge set by a later row", 37, 23, {{20, 3}, {2, 9}, {21, 15}}, {2, 3, 20, 13}},
      {"unchanged rows between", 640, 480, {{100, 10}, {500, 470}}, {100, 10, 401, 461}},
      {"one pixel, full size", 640, 480, {{639, 479}}, {639, 479, 1, 1}},
      {"a whole row", 640, 480, {{0, 240}, {639, 240}}, {0, 240, 640, 1}},
  };
  for (const RectCase& c : cases) {
    std::vector<uint8_t> before(static_cast<std::size_t>(c.width * c.height), 3);
    std::vector<uint8_t> after = before;
    for (auto [x, y] : c.changed) after[static_cast<std::size_t>(y * c.width + x)] = 12;
    EXPECT_EQ(changed_rect(before.data(), after.data(), c.width, c.height), c.expected)
        << c.name;
  }
}

TEST(CutDelta, KeepsChangedPixelsAndMakesTheRestTransparent) {
  const int width = 6;
  // clang-format off
  const std::vector<uint8_t> before = {
      0, 0, 0, 0, 0, 0,
      0, 1, 2, 3, 0, 0,
      0, 4, 5, 6, 0, 0,
      0, 0, 0, 0, 0, 0};
  const std::vector<uint8_t> after = {
      0, 0, 0, 0, 0, 0,
      0, 1, 9, 3, 0, 0,
      0, 15, 5, 0, 0, 7,
      0, 0, 0, 0, 0, 0};
  // clang-format on
  const PixelRect rect = changed_rect(before.data(), after.data(), width, 4);
  // The four changes lie at (2,1), (1,2), (3,2) and (5,2), so columns 1 to 5 and rows 1 to 2 are
  // bounded.
  ASSERT_EQ(rect, (PixelRect{1, 1, 5, 2}));
  std::vector<uint8_t> out(static_cast<std::size_t>(rect.width * rect.height));
  // Index 16 lies past every colour used here, so it cannot be mistaken for a pixel. The output is
  // packed to the rectangle's width, 5 to a row, not the picture's 6.
  cut_delta(before.data(), after.data(), width, rect, 16, out.data());
  // Colour 0 over a non-zero pixel is a change like any other.
  const std::vector<uint8_t> expected = {16, 9, 16, 16, 16,  //
                                         15, 16, 0, 16, 7};
  EXPECT_EQ(out, expected);
}

struct ColoursCase {
  const char* name;
  std::vector<std::pair<int, uint8_t>> after;  // pixel, colour; the rest stay 4
  // Bit c is set when some pixel changed to colour c.
  uint32_t changed;
  std::size_t changed_pixels;
  // The colours of all pixels in the rectangle ORed together, unchanged ones included: one 9 among
  // 4s gives 13.
  uint8_t all;
  bool one_colour;
};

// 19 pixels a row: two eight-pixel words and a tail of three.
TEST(MarkDelta, CountsTheChangesTellsTheirColoursAndWhetherTheRectangleIsOneColour) {
  constexpr int kWidth = 19, kHeight = 3;
  std::vector<std::pair<int, uint8_t>> wipe;
  for (int i = 0; i < kWidth * kHeight; ++i) wipe.push_back({i, 0});
  // Entry i of the wipe is pixel i, so an index picks a position: column 17 of the middle row
  // falls in the tail, column 5 in the first word. Both pixels still differ from 4, so all 57
  // count as changed.
  std::vector<std::pair<int, uint8_t>> wipe_but_tail = wipe, wipe_but_word = wipe;
  wipe_but_tail[kWidth + 17].second = 3;
  wipe_but_word[kWidth + 5].second = 8;
  const ColoursCase cases[] = {
      {"nothing changed", {}, 0, 0, 4, true},
      {"one pixel in a word", {{kWidth + 2, 9}}, 1u << 9, 1, 4 | 9, false},
      {"one pixel in the tail", {{2 * kWidth + 18, 1}}, 1u << 1, 1, 4 | 1, false},
      {"a pixel set to the colour it had", {{5, 4}}, 0, 0, 4, true},
      {"all wiped to 0", wipe, 1u << 0, kWidth * kHeight, 0, true},
      {"wiped but for a pixel in the tail", wipe_but_tail, 1u << 0 | 1u << 3, kWidth * kHeight,
       3, false},
      {"wiped but for a pixel in a word", wipe_but_word, 1u << 0 | 1u << 8, kWidth * kHeight, 8,
       false},
  };
  const PixelRect whole{0, 0, kWidth, kHeight};
  for (const ColoursCase& c : cases) {
    const std::vector<uint8_t> before(kWidth * kHeight, 4);
    std::vector<uint8_t> after = before;
    for (auto [at, colour] : c.after) after[static_cast<std::size_t>(at)] = colour;
    std::vector<uint8_t> out(before.size());
    const DeltaColours colours =
        mark_delta(before.data(), after.data(), kWidth, whole, out.data());
    EXPECT_EQ(colours.changed, c.changed) << c.name;
    EXPECT_EQ(colours.changed_pixels, c.changed_pixels) << c.name;
    EXPECT_EQ(colours.all, c.all) << c.name;
    EXPECT_EQ(colours.one_colour, c.one_colour) << c.name;
    // A changed pixel comes out as its plain new colour, and an unchanged one as its colour with
    // kEitherBit added.
    for (std::size_t i = 0; i < out.size(); ++i)
      EXPECT_EQ(out[i], after[i] == before[i] ? after[i] | kEitherBit : after[i])
          << c.name << ": pixel " << i;
  }
}

}  // namespace
}  // namespace ml
