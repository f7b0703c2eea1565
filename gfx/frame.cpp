// The VGA text mode keeps a character and its colours per cell and draws
// each scan line from one row of every cell's glyph; a blinking cell's
// foreground comes and goes with the blink phase. Its 400 scan lines fill a
// 4:3 display, so here every sixth frame row repeats the row before.
#include "gfx/frame.hpp"

#include <algorithm>
#include <atomic>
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

// The tiles whose stamps (`now`, the screen's) differ from the frame's,
// copied in with their stamps; those whose pixels changed are noted.
void copy_painted_tiles(const Screen& screen, const Screen::Tiles::Array& now, Frame& frame) {
  frame.change_count = 0;
  for (std::size_t t = 0; t < now.size(); ++t) {
    if (now[t] == frame.stamps[t]) continue;
    frame.stamps[t] = now[t];
    const std::size_t at = tile_offset(t);
    TileChange& change = frame.changes[static_cast<std::size_t>(frame.change_count)];
    if (!tile_differs(frame.pixels.data() + at, screen.pixels.data() + at, Frame::kWidth, change))
      continue;
    change.tile = static_cast<uint16_t>(t);
    ++frame.change_count;
    copy_tile(screen.pixels.data(), frame.pixels.data(), t);
  }
}

uint64_t next_picture_number() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

void compose_frame(const Screen& screen, bool blink_visible, Frame& frame) {
  switch (screen.mode) {
    case VideoMode::Graphics: {
      const Screen::Tiles::Array& now = painted_tiles(screen);
      if (frame.stamped) {
        copy_painted_tiles(screen, now, frame);
        frame.follows = frame.picture;
      } else {
        frame.pixels = screen.pixels;
        frame.stamps = now;
        frame.follows = 0;
      }
      frame.picture = next_picture_number();
      frame.stamped = true;
      screen.tiles.seal();
      return;
    }
    case VideoMode::Text:
      compose_text(screen, blink_visible, frame);
      break;
    case VideoMode::Original:
      frame.pixels.fill(0);
      break;
  }
  frame.stamped = false;
  frame.picture = frame.follows = 0;
}

void copy_tile(const uint8_t* from, uint8_t* to, std::size_t t) {
  constexpr int kTile = Screen::Tiles::kTile;
  const std::size_t at = tile_offset(t);
  for (int y = 0; y < kTile; ++y)
    std::memcpy(to + at + y * Frame::kWidth, from + at + y * Frame::kWidth, kTile);
}

bool tile_differs(const uint8_t* a, const uint8_t* b, std::size_t stride, TileChange& change) {
  static_assert(Screen::Tiles::kTile == 8, "a tile's row is one 64-bit word");
  uint64_t columns = 0;  // a byte set for each column that changed
  int top = 8, bottom = -1;
  for (int y = 0; y < 8; ++y) {
    uint64_t wa, wb;
    std::memcpy(&wa, a + y * stride, 8);
    std::memcpy(&wb, b + y * stride, 8);
    const uint64_t differ = wa ^ wb;
    if (differ == 0) continue;
    top = std::min(top, y);
    bottom = y;
    columns |= differ;
  }
  if (bottom < 0) return false;
  // Pixel x of the tile is byte x of the word, whatever the machine's byte
  // order: the word was read from memory as it lies there.
  uint8_t bytes[8];
  std::memcpy(bytes, &columns, 8);
  int left = 0, right = 7;
  while (bytes[left] == 0) ++left;
  while (bytes[right] == 0) --right;
  change.left = static_cast<uint8_t>(left);
  change.right = static_cast<uint8_t>(right);
  change.top = static_cast<uint8_t>(top);
  change.bottom = static_cast<uint8_t>(bottom);
  return true;
}

}  // namespace ml
