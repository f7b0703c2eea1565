#pragma once
// The picture the emulated display shows, as 640x480 colour indices: what
// the window presents and the image writers store, so the screen looks the
// same everywhere.
#include <array>
#include <cstddef>
#include <cstdint>

#include "gfx/screen.hpp"

namespace ml {

// A tile whose pixels differ between two pictures, and the box of those
// pixels within it (tile coordinates, ends included).
struct TileChange {
  uint16_t tile;  // row * Screen::Tiles::kColumns + column
  uint8_t left, top, right, bottom;
};

// Where tile `t` (row * Screen::Tiles::kColumns + column) starts in a
// picture's pixels.
constexpr std::size_t tile_offset(std::size_t t) {
  using Tiles = Screen::Tiles;
  return (t / Tiles::kColumns) * Tiles::kTile * Screen::kWidth +
         (t % Tiles::kColumns) * Tiles::kTile;
}

// Tile `t` of a 640x480 picture `from` copied into `to`.
void copy_tile(const uint8_t* from, uint8_t* to, std::size_t t);

// Whether the 8x8 tiles at `a` and `b` (rows `stride` bytes apart) differ;
// `change` gets the box of the pixels that do.
bool tile_differs(const uint8_t* a, const uint8_t* b, std::size_t stride, TileChange& change);

struct Frame {
  // Graphics mode's size: text mode is stretched to it.
  static constexpr int kWidth = Screen::kWidth, kHeight = Screen::kHeight;
  static constexpr int kTiles = Screen::Tiles::kColumns * Screen::Tiles::kRows;
  std::array<uint8_t, kWidth * kHeight> pixels;
  // Graphics mode: the screen's tile stamps when the picture was taken, so
  // that another picture of the same stamps is known equal on those tiles.
  // A frame made any other way has none, and is compared pixel by pixel.
  bool stamped = false;
  Screen::Tiles::Array stamps;
  // Each picture taken into a frame has a number of its own (0: none).
  // When this frame held picture `follows` before and only the painted
  // tiles were copied in, `changes` lists those that differ from it: a
  // host that showed `follows` need compare nothing.
  uint64_t picture = 0, follows = 0;
  int change_count = 0;
  std::array<TileChange, kTiles> changes;
};

// Graphics mode: the screen's pixels. Text mode: the 80x25 cells in the
// 8x16 font (640x400), stretched to the 4:3 frame by repeating rows (frame
// row y shows text row y * 400 / 480); a blinking cell shows its character
// only while `blink_visible`, else just its background. The starting mode
// shows black. A frame that already holds a graphics picture of the same
// screen has only the tiles painted since copied into it, and notes which
// of them changed.
void compose_frame(const Screen& screen, bool blink_visible, Frame& frame);

}  // namespace ml
