// The VGA text mode keeps a character and its colours per cell and draws
// each scan line from one row of every cell's glyph; a blinking cell's
// foreground comes and goes with the blink phase. Its 400 scan lines fill a
// 4:3 display, so here every sixth frame row repeats the row before.
#include "gfx/frame.hpp"

#include <algorithm>

#include "gfx/font_console.hpp"

namespace ml {

namespace {

constexpr int kTextHeight = Screen::kTextRows * kConsoleGlyphHeight;  // 400
static_assert(Screen::kTextColumns * kConsoleGlyphWidth == Frame::kWidth);
static_assert(Screen::kWidth == Frame::kWidth && Screen::kHeight == Frame::kHeight);

void compose_text(const Screen& screen, bool blink_visible, Frame& frame) {
  for (int y = 0; y < Frame::kHeight; ++y) {
    const int line = y * kTextHeight / Frame::kHeight;
    const int row = line / kConsoleGlyphHeight, glyph_row = line % kConsoleGlyphHeight;
    uint8_t* out = frame.pixels.data() + y * Frame::kWidth;
    for (int col = 0; col < Screen::kTextColumns; ++col) {
      const TextCell& cell = screen.cell(row, col);
      const bool shown = blink_visible || !cell.blink;
      const unsigned bits = shown ? kConsoleFont[cell.ch][glyph_row] : 0u;
      for (int b = 0; b < kConsoleGlyphWidth; ++b)
        *out++ = (bits & (0x80u >> b)) ? cell.fg : cell.bg;
    }
  }
}

}  // namespace

void compose_frame(const Screen& screen, bool blink_visible, Frame& frame) {
  switch (screen.mode) {
    case VideoMode::Graphics:
      frame.pixels = screen.pixels;
      break;
    case VideoMode::Text:
      compose_text(screen, blink_visible, frame);
      break;
    case VideoMode::Original:
      frame.pixels.fill(0);
      break;
  }
}

}  // namespace ml
