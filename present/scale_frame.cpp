#include "present/scale_frame.hpp"

#include <cstring>
#include <vector>

namespace ml {

namespace {

template <typename Pixel>
void scale_rows(const Frame& frame, int w, int h, const WindowPalette& pixels, uint8_t* dst,
                std::size_t pitch) {
  std::vector<int> src_x(static_cast<std::size_t>(w));
  for (int x = 0; x < w; ++x) src_x[x] = x * Frame::kWidth / w;
  const std::size_t row_bytes = static_cast<std::size_t>(w) * sizeof(Pixel);
  int last_src_y = -1;
  for (int y = 0; y < h; ++y) {
    uint8_t* row = dst + static_cast<std::size_t>(y) * pitch;
    const int src_y = y * Frame::kHeight / h;
    if (src_y == last_src_y) {
      std::memcpy(row, row - pitch, row_bytes);  // a repeated row: copy the one above
      continue;
    }
    last_src_y = src_y;
    const uint8_t* src = frame.pixels.data() + src_y * Frame::kWidth;
    auto* out = reinterpret_cast<Pixel*>(row);
    for (int x = 0; x < w; ++x) out[x] = static_cast<Pixel>(pixels[src[src_x[x]] & 15]);
  }
}

}  // namespace

void scale_frame(const Frame& frame, int w, int h, const WindowPalette& pixels,
                 int bytes_per_pixel, uint8_t* dst, std::size_t pitch) {
  switch (bytes_per_pixel) {
    case 1: scale_rows<uint8_t>(frame, w, h, pixels, dst, pitch); break;
    case 2: scale_rows<uint16_t>(frame, w, h, pixels, dst, pitch); break;
    case 4: scale_rows<uint32_t>(frame, w, h, pixels, dst, pitch); break;
    default: break;
  }
}

}  // namespace ml
