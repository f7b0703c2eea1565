/*
 * Checks the way from drawing calls to a finished frame. Text calls write characters with their
 * colours into the cells of a Screen; compose_frame then turns those cells, by way of the console
 * font, or the graphics pixels into a 640 by 480 frame of palette indices. The stages are tested
 * apart, with cells and pixels set by hand for the frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gfx/font_console.hpp"
#include "gfx/frame.hpp"
#include "gfx/gfx.hpp"

namespace ml {
namespace {

TEST(TextScreen, RowTakesColoursAndBlinkOfItsTime) {
  auto gfx = std::make_unique<Gfx>();
  gfx->gfx_set_video_mode(Gfx::kModeText);
  gfx->gfx_set_bk_color(42);  // red
  gfx->gfx_set_text_color(31);
  gfx->gfx_set_text_position(8, 2);
  // The 78 characters start at column 2; positions count from 1 and cells from 0, so they fill
  // cells 1 to 78 of row 7.
  const std::string row = std::string(37, ' ') + "ABCD" + std::string(37, ' ');
  gfx->gfx_out_text(row);
  gfx->gfx_set_text_color(15);
  gfx->gfx_set_bk_color(42 * 65536);  // blue
  gfx->gfx_set_text_position(9, 2);
  gfx->gfx_out_text("x");

  const Screen& s = gfx->screen();
  for (int col = 1; col <= 78; ++col) {
    const TextCell& c = s.cell(7, col);
    EXPECT_EQ(c.ch, static_cast<uint8_t>(row[col - 1]));
    // Colour 31 is 15 plus 16, and the 16 becomes the blink flag. Changing the colours afterwards
    // leaves the written cells as they were.
    EXPECT_EQ(c.fg, 15);
    EXPECT_EQ(c.bg, 4);
    EXPECT_TRUE(c.blink);
  }
  EXPECT_EQ(gfx->text_column(), 3);
  // Columns 1 and 80 keep the cleared screen's black.
  EXPECT_EQ(s.cell(7, 0).bg, 0);
  EXPECT_EQ(s.cell(7, 79).bg, 0);
  const TextCell& x = s.cell(8, 1);
  EXPECT_EQ(x.ch, 'x');
  EXPECT_EQ(x.bg, 1);
  EXPECT_FALSE(x.blink);
}

TEST(TextScreen, BackgroundValueSelectsPaletteEntryOrLowBits) {
  // Red is the lowest byte, then green, then blue. A value with no palette entry falls back to its
  // low four bits: 43 is 32 + 11 and gives 11, and 42 * 65536 + 1 gives 1 by that route, not as
  // blue.
  const struct {
    int32_t rgb;
    uint8_t index;
  } cases[] = {
      {0, 0},
      {42 * 65536, 1},
      {42 * 256, 2},
      {42 + 21 * 256, 6},
      {42, 4},
      {63 + 63 * 256 + 63 * 65536, 15},
      {21 + 21 * 256 + 63 * 65536, 9},
      {43, 11},         // no entry: low four bits
      {42 * 65536 + 1, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(Gfx::background_index(c.rgb), c.index) << c.rgb;
}

TEST(ConsoleFont, MapsCodePageThroughTheFontsUnicodeTable) {
  const ConsoleGlyph blank{};
  EXPECT_EQ(kConsoleFont[' '], blank);
  EXPECT_EQ(kConsoleFont[0], blank);
  EXPECT_NE(kConsoleFont['A'], blank);
  EXPECT_NE(kConsoleFont['A'], kConsoleFont['B']);
  EXPECT_NE(kConsoleFont['~'], blank);
  ConsoleGlyph full;
  full.fill(0xFF);
  EXPECT_EQ(kConsoleFont[0xDB], full);  // full block
  EXPECT_NE(kConsoleFont[0xB0], blank);  // light shade
  EXPECT_NE(kConsoleFont[0xC9], blank);  // double corner
  EXPECT_NE(kConsoleFont[0xE1], blank);  // sharp s
  EXPECT_NE(kConsoleFont[0x04], blank);  // diamond
}

std::unique_ptr<Frame> compose(const Screen& s, bool blink_visible) {
  auto f = std::make_unique<Frame>();
  compose_frame(s, blink_visible, *f);
  return f;
}

TEST(Frame, TextCellsAreStretchedToTheFullFrame) {
  auto s = std::make_unique<Screen>();
  s->mode = VideoMode::Text;
  s->cell(0, 0) = {'A', 14, 1, false};
  s->cell(24, 79) = {0xDB, 12, 2, true};
  const auto f = compose(*s, true);
  for (int y = 0; y < 20; ++y) {
    const int line = y * 400 / 480;  // glyph rows repeat, 5 of every 6 kept
    for (int x = 0; x < 8; ++x) {
      const bool on = (kConsoleFont['A'][line] >> (7 - x)) & 1;
      ASSERT_EQ(f->pixels[y * 640 + x], on ? 14 : 1) << x << "," << y;
    }
    ASSERT_EQ(f->pixels[y * 640 + 8], 0);  // next cell: blank, black
  }
  EXPECT_EQ(f->pixels[479 * 640 + 639], 12);
  EXPECT_EQ(f->pixels[461 * 640 + 632], 12);  // row 24 starts at frame row 461
  EXPECT_EQ(f->pixels[460 * 640 + 632], 0);

  // Blinking cells show only their background in the off phase.
  const auto off = compose(*s, false);
  EXPECT_EQ(off->pixels[479 * 640 + 639], 2);
  EXPECT_EQ(off->pixels[0 * 640 + 3], f->pixels[3]);
}

TEST(Frame, GraphicsCopiesAndStartingModeIsBlack) {
  auto s = std::make_unique<Screen>();
  s->mode = VideoMode::Graphics;
  s->pixels[1234] = 9;
  EXPECT_EQ(compose(*s, false)->pixels[1234], 9);
  // The pixel set above is still 9, so a black result shows that this mode ignores it.
  s->mode = VideoMode::Original;
  EXPECT_EQ(compose(*s, true)->pixels[1234], 0);
}

}  // namespace
}  // namespace ml
