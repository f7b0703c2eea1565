/*
 * Turns a frame of palette indices into the RGBA bytes a canvas takes. The sixteen colours are
 * packed once, on first use, and each output pixel is the mean of one square block of frame
 * pixels.
 */
#include "web/frame_rgba.hpp"

#include <cstring>

#include "gfx/vga_palette.hpp"

namespace ml {

const std::array<uint32_t, 16>& palette_rgba() {
  static const std::array<uint32_t, 16> colours = [] {
    std::array<uint32_t, 16> c{};
    for (int i = 0; i < 16; ++i) {
      const Rgb8 rgb = palette_rgb(i);
      const uint8_t bytes[4] = {rgb.r, rgb.g, rgb.b, 255};  // RGBA in memory order
      std::memcpy(&c[i], bytes, 4);
    }
    return c;
  }();
  return colours;
}

void shrunk_rgba(const Frame& frame, int shrink, uint8_t* out) {
  const std::array<uint32_t, 16>& colours = palette_rgba();
  // `shrink` must already have passed is_shrink: zero would divide by zero here.
  const int w = Frame::kWidth / shrink, h = Frame::kHeight / shrink;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::array<unsigned, 3> sum{};
      for (int dy = 0; dy < shrink; ++dy)
        for (int dx = 0; dx < shrink; ++dx) {
          const auto at =
              static_cast<std::size_t>((y * shrink + dy) * Frame::kWidth + x * shrink + dx);
          uint8_t rgb[4];
          // The mask keeps the index inside the sixteen-entry table whatever the frame byte holds.
          std::memcpy(rgb, &colours[frame.pixels[at] & 15], 4);
          for (int c = 0; c < 3; ++c) sum[c] += rgb[c];
        }
      uint8_t* pixel = &out[static_cast<std::size_t>((y * w + x) * 4)];
      // The mean rounds down: three samples of 255 and one of 0 give 765 / 4 = 191.
      for (int c = 0; c < 3; ++c)
        pixel[c] = static_cast<uint8_t>(sum[c] / static_cast<unsigned>(shrink * shrink));
      pixel[3] = 255;
    }
}

}  // namespace ml
