#pragma once
// The emulated VGA: a 640x480 screen of 16 colour indices and an 80x25 text
// screen of character cells. Which of the two is shown follows the mode.
#include <array>
#include <cstdint>

#include "gfx/outline_log.hpp"
#include "gfx/tile_stamps.hpp"

namespace ml {

enum class VideoMode : uint8_t {
  Original,  // the mode the program was started in (-1): nothing is shown
  Graphics,  // 0x12: 640 x 480, 16 colours
  Text,      // 3: 80 x 25 colour text
};

struct TextCell {
  uint8_t ch = ' ';
  uint8_t fg = 7;
  uint8_t bg = 0;
  bool blink = false;
};

// Eight rows of an 8x8 fill pattern; none (solid) when `solid` is set.
struct FillMask {
  bool solid = true;
  std::array<uint8_t, 8> rows{};
  friend bool operator==(const FillMask&, const FillMask&) = default;
};

struct Screen {
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  static constexpr int kTextRows = 25;
  static constexpr int kTextColumns = 80;

  using Tiles = TileStamps<kWidth, kHeight>;

  VideoMode mode = VideoMode::Original;
  // Painted by the raster alone, which stamps the tiles it paints in.
  alignas(64) std::array<uint8_t, kWidth * kHeight> pixels{};
  // Where paint went, not what the screen shows: brought up to date by a
  // picture of a const screen too (painted_tiles in raster.hpp).
  mutable Tiles tiles;
  mutable OutlineLog outlines;
  std::array<TextCell, kTextRows * kTextColumns> cells{};

  uint8_t* row(int y) { return pixels.data() + y * kWidth; }
  const uint8_t* row(int y) const { return pixels.data() + y * kWidth; }
  TextCell& cell(int row0, int col0) { return cells[row0 * kTextColumns + col0]; }
  const TextCell& cell(int row0, int col0) const {
    return cells[row0 * kTextColumns + col0];
  }
};

}  // namespace ml
