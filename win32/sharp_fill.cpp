/*
 * Scales the 16-colour frame to a window's size in software, blending up to four frame pixels into
 * each output pixel. resize works out the source pixels and weights per column and per row; update
 * then looks them up to redo just the pixels a changed rectangle touches. So resize must come
 * before update, and again whenever the size changes. It also blanks the buffer, so the next
 * update has to cover the whole frame.
 */
#include "win32/sharp_fill.hpp"

#include <algorithm>
#include <array>

#include "gfx/vga_palette.hpp"
#include "present/layout.hpp"

namespace ml {

namespace {
struct Channels {
  uint32_t r, g, b;
};

Channels channels(int index) {
  const Rgb8 c = palette_rgb(index);
  return {c.r, c.g, c.b};
}
}  // namespace

// Output pixel i covers [i W / out, (i + 1) W / out) of the repeated
// picture, W = frame k, counted here in 1/out of a repeated pixel.
std::vector<SharpFill::Tap> SharpFill::taps(int out, int frame) {
  // Rounded up: 960 from 640 gives k = 2 and w = 1280.
  const int k = std::max(1, (out + frame - 1) / frame);
  const int64_t w = int64_t{frame} * k;
  std::vector<Tap> t(static_cast<std::size_t>(out));
  for (int i = 0; i < out; ++i) {
    const int64_t start = int64_t{i} * w, end = start + w;
    const int64_t first = start / (int64_t{k} * out);
    const int64_t boundary = (first + 1) * k * out;
    // The share of the pixel past the boundary, at most 255 because start lies before it. With out
    // 960 and frame 640, pixel 1 spans 1280 to 2560 and the boundary is 1920, so the weight is 640
    // * 256 / 1280 = 128.
    const int64_t weight = end > boundary ? (end - boundary) * 256 / w : 0;
    const int64_t second = std::min<int64_t>(first + 1, frame - 1);
    t[static_cast<std::size_t>(i)] = {static_cast<uint16_t>(first),
                                      static_cast<uint16_t>(second),
                                      static_cast<uint16_t>(weight)};
  }
  return t;
}

void SharpFill::resize(int width, int height) {
  width_ = width;
  height_ = height;
  columns_ = taps(width, Frame::kWidth);
  rows_ = taps(height, Frame::kHeight);
  pixels_.assign(static_cast<std::size_t>(width) * height, 0);
}

PixelRect SharpFill::update(const Frame& frame, const PixelRect& part) {
  // An output pixel mixes the frame pixel under its start and the next:
  // those just before `part` change too.
  const int x0 = std::max(0, part.x - 1), y0 = std::max(0, part.y - 1);
  // The right and bottom edges stay put while the origin moves back: x 10, width 5 becomes x 9,
  // width 6.
  const PixelRect grown{x0, y0, part.x + part.width - x0, part.y + part.height - y0};
  const PixelRect out = place_part({0, 0, width_, height_}, grown);
  static const auto palette = [] {
    std::array<Channels, 16> p{};
    for (int i = 0; i < 16; ++i) p[static_cast<std::size_t>(i)] = channels(i);
    return p;
  }();
  for (int y = out.y; y < out.y + out.height; ++y) {
    const Tap& row = rows_[static_cast<std::size_t>(y)];
    const uint8_t* top = frame.pixels.data() + std::size_t{row.first} * Frame::kWidth;
    const uint8_t* bottom = frame.pixels.data() + std::size_t{row.second} * Frame::kWidth;
    const uint32_t wy = row.weight;
    uint32_t* dst = pixels_.data() + static_cast<std::size_t>(y) * width_;
    for (int x = out.x; x < out.x + out.width; ++x) {
      const Tap& col = columns_[static_cast<std::size_t>(x)];
      const uint32_t wx = col.weight;
      const Channels& a = palette[top[col.first]];
      const Channels& b = palette[top[col.second]];
      const Channels& c = palette[bottom[col.first]];
      const Channels& d = palette[bottom[col.second]];
      const auto mix = [&](uint32_t pa, uint32_t pb, uint32_t pc, uint32_t pd) {
        const uint32_t upper = pa * (256 - wx) + pb * wx;
        const uint32_t lower = pc * (256 - wx) + pd * wx;
        // Each pair of weights sums to 256, so the total carries a factor of 65536; adding 32768
        // rounds to nearest. Even 255 * 65536 + 32768 fits in 32 bits.
        return (upper * (256 - wy) + lower * wy + 32768) >> 16;
      };
      dst[x] = mix(a.r, b.r, c.r, d.r) << 16 | mix(a.g, b.g, c.g, d.g) << 8 |
               mix(a.b, b.b, c.b, d.b);
    }
  }
  return out;
}

}  // namespace ml
