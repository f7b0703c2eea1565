/*
 * Checks stroke text by drawing it and measuring the painted pixels. ink() reduces a screen to the
 * box around its ink, and the alignment tests compare that box with the requested position and
 * size. The glyph table and stroke_text_width are checked directly, with nothing drawn.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gfx/font_stroke.hpp"
#include "gfx/gfx.hpp"
#include "gfx/raster.hpp"
#include "tests/engine/raster_test_util.hpp"

namespace ml {
namespace {

// Starts inside out, left beyond right, so the first painted pixel sets all four edges. A blank
// screen leaves it that way.
struct Ink {
  int left = 9999, top = 9999, right = -1, bottom = -1;
};

Ink ink(const Screen& s) {
  Ink b;
  for (const auto& [x, y] : test::painted(s)) {
    b.left = std::min(b.left, x), b.right = std::max(b.right, x);
    b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
  }
  return b;
}

TEST(StrokeFont, HoldsThePrintableAsciiGlyphs) {
  EXPECT_EQ(kStrokeGlyphs[0].count, 0);  // space
  for (int c = '!'; c <= '~'; ++c) {
    const StrokeGlyph& g = kStrokeGlyphs[c - kStrokeFirstChar];
    EXPECT_GT(g.count, 1) << static_cast<char>(c);
    EXPECT_LT(g.left, g.right) << static_cast<char>(c);
  }
}

// Centred on x with the top of the capitals at y, at the default size and
// the title's four times.
TEST(StrokeText, CentredOnXWithItsTopAtY) {
  const struct {
    const char* text;
    int height, width, x, y;
  } cases[] = {
      {"HIH", 24, 15, 318, 114},
      {"MOST KEYS START A DIFFERENT PATTERN", 24, 15, 318, 310},
      {"HOH", 96, 60, 320, 22},
      {"TOT", 48, 30, 317, 204},
  };
  for (const auto& c : cases) {
    Gfx gfx;
    gfx.gfx_set_video_mode(Gfx::kModeGraphics);
    gfx.gfx_set_char_size(static_cast<int16_t>(c.height), static_cast<int16_t>(c.width));
    gfx.gfx_set_text_align(2, 0);
    gfx.gfx_graphic_text(static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), c.text);
    const Ink b = ink(gfx.screen());
    // For HIH the top is 114 and the bottom 114 + 24 * 21 / 32 = 129, give or take a pixel.
    EXPECT_EQ(b.top, c.y) << c.text;
    // Capitals stand 21 of the 32 units of the character height.
    EXPECT_NEAR(b.bottom, c.y + c.height * 21 / 32, 1) << c.text;
    EXPECT_NEAR((b.left + b.right) / 2.0, c.x, 1.0) << c.text;
    EXPECT_NEAR(b.right - b.left, stroke_text_width(c.text, c.width), c.width) << c.text;
  }
}

TEST(StrokeText, AlignmentAndViewOrigin) {
  Gfx gfx;
  gfx.gfx_set_video_mode(Gfx::kModeGraphics);
  // Text positions are relative to this origin: 319 - 100 = 219 across and 239 - 50 = 189 down.
  // The ink may begin up to 7 pixels right of 219.
  gfx.gfx_set_view_origin(319, 239);
  gfx.gfx_graphic_text(-100, -50, "L");  // alignment 0/0: left end, top
  const Ink b = ink(gfx.screen());
  EXPECT_EQ(b.top, 189);
  EXPECT_GE(b.left, 219);
  EXPECT_LE(b.left, 219 + 15 / 2);
}

TEST(StrokeText, WidthScalesWithCharacterWidth) {
  EXPECT_EQ(stroke_text_width("", 15), 0);
  // Exact equality: widths simply add up from character to character and grow in proportion to the
  // character width.
  EXPECT_EQ(stroke_text_width("MM", 40), 2 * stroke_text_width("M", 40));
  EXPECT_EQ(stroke_text_width("MOIRELIGHT", 60), 3 * stroke_text_width("MOIRELIGHT", 20));
}

TEST(StrokeText, ClipsAtTheScreenEdge) {
  auto s = std::make_unique<Screen>();
  // Starts near the bottom right corner and runs off it; the next call starts beyond the top left.
  raster_stroke_text(*s, 630, 470, "WWWW", 96, 60, 0, 0, 3);
  raster_stroke_text(*s, -200, -30, "WWWW", 96, 60, 0, 0, 3);
  EXPECT_FALSE(test::painted(*s).empty());
}

}  // namespace
}  // namespace ml
