/*
 * Fills a window's buffer with colour 0 around the picture and scales the frame into the rectangle
 * frame_rect gives, either whole or only where regions changed. Both ways move the destination to
 * the picture's corner first, so the scaling works in picture coordinates. The partial way leaves
 * the border alone, so the buffer must still hold what an earlier whole draw put there.
 */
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
  // A picture that touches the window's edge leaves no border on that side, so the span is empty.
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
                        int out_w, int out_h, uint8_t* dst, std::size_t pitch,
                        const PictureScaling& how) {
  const PixelRect r = frame_rect(how.scaling, out_w, out_h);
  const uint32_t black = pixels[0];
  for (int y = 0; y < out_h; ++y) {
    uint8_t* row = dst + static_cast<std::size_t>(y) * pitch;
    if (y < r.y || y >= r.y + r.height) {
      fill_span(row, 0, out_w, black, bytes_per_pixel);
    } else {
      // Only the sides are filled, as scale_frame writes the columns between. A picture 640 wide
      // at x 80 in a window 800 wide gets 0 to 80 and 720 to 800.
      fill_span(row, 0, r.x, black, bytes_per_pixel);
      fill_span(row, r.x + r.width, out_w, black, bytes_per_pixel);
    }
  }
  if (r.empty()) return;
  uint8_t* at = dst + static_cast<std::size_t>(r.y) * pitch +
                static_cast<std::size_t>(r.x) * static_cast<std::size_t>(bytes_per_pixel);
  scale_frame(frame, r.width, r.height, pixels, bytes_per_pixel, at, pitch, how);
}

int draw_window_regions(const Frame& frame, const FrameRegions& regions,
                        const WindowPalette& pixels, int bytes_per_pixel, int out_w, int out_h,
                        uint8_t* dst, std::size_t pitch, PaintedRects& painted,
                        const PictureScaling& how) {
  if (regions.whole) {
    draw_window_pixels(frame, pixels, bytes_per_pixel, out_w, out_h, dst, pitch, how);
    painted[0] = {0, 0, out_w, out_h};
    return 1;
  }
  const PixelRect place = frame_rect(how.scaling, out_w, out_h);
  if (place.empty()) return 0;
  uint8_t* at = dst + static_cast<std::size_t>(place.y) * pitch +
                static_cast<std::size_t>(place.x) * static_cast<std::size_t>(bytes_per_pixel);
  const int count = scale_frame_regions(frame, regions, place.width, place.height, pixels,
                                        bytes_per_pixel, at, pitch, painted, how);
  // The rectangles come back measured from the picture's corner; with the picture at x 80, one at
  // x 10 becomes 90 in the window.
  for (int i = 0; i < count; ++i) {
    painted[static_cast<std::size_t>(i)].x += place.x;
    painted[static_cast<std::size_t>(i)].y += place.y;
  }
  return count;
}

}  // namespace ml
