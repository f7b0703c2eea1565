/*
 * Scales the parts of a frame that changed into a 32-bit buffer. The arithmetic is left to
 * present/'s scaling functions; this side supplies the size, palette and channel layout, and
 * resize sets up the buffer both updates write into.
 */
#include "win32/plain/sharp_fill.hpp"

#include "gfx/vga_palette.hpp"
#include "present/scale_frame.hpp"
#include "present/sharp_scale.hpp"

namespace ml {

namespace {

// The palette as a DIB's 32-bit pixels: 0x00RRGGBB.
WindowPalette dib_palette() {
  WindowPalette p{};
  for (int i = 0; i < 16; ++i) {
    const Rgb8 c = palette_rgb(i);
    // r = 0xAA, g = 0x55, b = 0 gives 0x00AA5500.
    p[static_cast<std::size_t>(i)] = uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
  }
  return p;
}

constexpr ChannelMasks kDibChannels{0xFF0000, 0x00FF00, 0x0000FF};

const WindowPalette& dib_pixels() {
  static const WindowPalette palette = dib_palette();
  return palette;
}

}  // namespace

void SharpFill::resize(int width, int height) {
  width_ = width;
  height_ = height;
  // Pixels stay 0 until an update covers them. The width is widened before the product so that it
  // cannot overflow an int.
  pixels_.assign(static_cast<std::size_t>(width) * height, 0);
}

PixelRect SharpFill::update(const Frame& frame, const PixelRect& part) {
  const PixelRect out = sharp_reach(width_, height_, part);
  if (out.empty()) return out;
  sharp_scale_part(frame, width_, height_, out, kDibChannels, dib_pixels(), 4,
                   reinterpret_cast<uint8_t*>(pixels_.data()),
                   static_cast<std::size_t>(width_) * 4);
  return out;
}

int SharpFill::update(const Frame& frame, const FrameRegions& regions, PaintedRects& painted) {
  return scale_frame_regions(frame, regions, width_, height_, dib_pixels(), 4,
                             reinterpret_cast<uint8_t*>(pixels_.data()),
                             static_cast<std::size_t>(width_) * 4, painted,
                             {Scaling::Sharp, kDibChannels});
}

}  // namespace ml
