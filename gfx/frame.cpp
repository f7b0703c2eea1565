// The VGA text mode keeps a character and its colours per cell and draws
// each scan line from one row of every cell's glyph; a blinking cell's
// foreground comes and goes with the blink phase. Its 400 scan lines fill a
// 4:3 display, so here every sixth frame row repeats the row before.
#include "gfx/frame.hpp"

#include <algorithm>
#include <cstring>

#include "gfx/font_console.hpp"
#include "gfx/raster.hpp"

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

// The tiles whose stamps differ from the frame's, row by row of tiles,
// each run of them copied a pixel row at a time.
void copy_painted_tiles(const Screen& screen, Frame& frame) {
  using Tiles = Screen::Tiles;
  const Tiles::Array& now = painted_tiles(screen);
  for (int ty = 0; ty < Tiles::kRows; ++ty) {
    const std::size_t first = static_cast<std::size_t>(ty) * Tiles::kColumns;
    for (int tx = 0; tx < Tiles::kColumns;) {
      if (now[first + tx] == frame.stamps[first + tx]) {
        ++tx;
        continue;
      }
      const int run0 = tx;
      while (tx < Tiles::kColumns && now[first + tx] != frame.stamps[first + tx]) ++tx;
      const int x = run0 * Tiles::kTile;
      const auto bytes = static_cast<std::size_t>((tx - run0) * Tiles::kTile);
      for (int y = ty * Tiles::kTile; y < (ty + 1) * Tiles::kTile; ++y)
        std::memcpy(frame.pixels.data() + y * Frame::kWidth + x, screen.row(y) + x, bytes);
    }
  }
}

}  // namespace

void compose_frame(const Screen& screen, bool blink_visible, Frame& frame) {
  switch (screen.mode) {
    case VideoMode::Graphics:
      if (frame.stamped) {
        copy_painted_tiles(screen, frame);
      } else {
        frame.pixels = screen.pixels;
      }
      frame.stamps = painted_tiles(screen);
      frame.stamped = true;
      screen.tiles.seal();
      return;
    case VideoMode::Text:
      compose_text(screen, blink_visible, frame);
      break;
    case VideoMode::Original:
      frame.pixels.fill(0);
      break;
  }
  frame.stamped = false;
}

}  // namespace ml
