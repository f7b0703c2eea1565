#pragma once
// The picture the emulated display shows, as 640x480 colour indices: what
// the window presents and the image writers store, so the screen looks the
// same everywhere.
#include <array>
#include <cstdint>

#include "gfx/screen.hpp"

namespace ml {

struct Frame {
  // Graphics mode's size: text mode is stretched to it.
  static constexpr int kWidth = Screen::kWidth, kHeight = Screen::kHeight;
  std::array<uint8_t, kWidth * kHeight> pixels;
  // Graphics mode: the screen's tile stamps when the picture was taken, so
  // that another picture of the same stamps is known equal on those tiles.
  // A frame made any other way has none, and is compared pixel by pixel.
  bool stamped = false;
  Screen::Tiles::Array stamps;
};

// Graphics mode: the screen's pixels. Text mode: the 80x25 cells in the
// 8x16 font (640x400), stretched to the 4:3 frame by repeating rows (frame
// row y shows text row y * 400 / 480); a blinking cell shows its character
// only while `blink_visible`, else just its background. The starting mode
// shows black. A frame that already holds a graphics picture of the same
// screen has only the tiles painted since copied into it.
void compose_frame(const Screen& screen, bool blink_visible, Frame& frame);

}  // namespace ml
