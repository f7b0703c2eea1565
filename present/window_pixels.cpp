#include "present/window_pixels.hpp"

#include <algorithm>

#include "present/layout.hpp"

namespace ml {

namespace {

template <typename Pixel>
void fill(uint8_t* row, int from, int to, uint32_t value) {
  auto* p = reinterpret_cast<Pixel*>(row);
  std::fill(p + from, p + to, static_cast<Pixel>(value));
}

void fill_span(uint8_t* row, int from, int to, uint32_t value, int bytes_per_pixel) {
  if (from >= to) return;
  switch (bytes_per_pixel) {
    case 1: fill<uint8_t>(row, from, to, value); break;
    case 2: fill<uint16_t>(row, from, to, value); break;
    case 4: fill<uint32_t>(row, from, to, value); break;
    default: break;
  }
}

}  // namespace

void draw_window_pixels(const Frame& frame, const WindowPalette& pixels, int bytes_per_pixel,
                        int out_w, int out_h, uint8_t* dst, std::size_t pitch) {
  const PixelRect r = frame_rect(out_w, out_h);
  const uint32_t black = pixels[0];
  for (int y = 0; y < out_h; ++y) {
    uint8_t* row = dst + static_cast<std::size_t>(y) * pitch;
    if (y < r.y || y >= r.y + r.h) {
      fill_span(row, 0, out_w, black, bytes_per_pixel);
    } else {
      fill_span(row, 0, r.x, black, bytes_per_pixel);
      fill_span(row, r.x + r.w, out_w, black, bytes_per_pixel);
    }
  }
  if (r.w == 0 || r.h == 0) return;
  uint8_t* at = dst + static_cast<std::size_t>(r.y) * pitch +
                static_cast<std::size_t>(r.x) * static_cast<std::size_t>(bytes_per_pixel);
  scale_frame(frame, r.w, r.h, pixels, bytes_per_pixel, at, pitch);
}

}  // namespace ml
