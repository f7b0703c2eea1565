#include "present/scale_frame.hpp"

#include "present/layout.hpp"

#include <cstring>
#include <vector>

namespace ml {

namespace {

// The frame column each output column of a `w` wide picture shows, made
// once for each width: presents scale many small rectangles, for which a
// division a column and an allocation cost more than the pixels. One a
// thread, as hosts present from one thread each.
const int* source_columns(int w) {
  thread_local std::vector<int> columns;
  thread_local int width = -1;
  if (w != width) {
    width = w;
    columns.resize(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x) columns[static_cast<std::size_t>(x)] = x * Frame::kWidth / w;
  }
  return columns.data();
}

template <typename Pixel>
void scale_rows(const Frame& frame, int w, int h, const PixelRect& part,
                const WindowPalette& pixels, uint8_t* dst, std::size_t pitch) {
  const int* src_x = source_columns(w) + part.x;
  const std::size_t row_bytes = static_cast<std::size_t>(part.width) * sizeof(Pixel);
  const std::size_t left_bytes = static_cast<std::size_t>(part.x) * sizeof(Pixel);
  // Each frame row's pixels are made once, here, and copied to every
  // output row that repeats it: copying the output row above waited for
  // that row to be written first.
  thread_local std::vector<Pixel> made;
  if (made.size() < static_cast<std::size_t>(part.width))
    made.resize(static_cast<std::size_t>(part.width));
  int last_src_y = -1;
  for (int y = part.y; y < part.y + part.height; ++y) {
    const int src_y = y * Frame::kHeight / h;
    if (src_y != last_src_y) {
      last_src_y = src_y;
      const uint8_t* src = frame.pixels.data() + src_y * Frame::kWidth;
      for (int x = 0; x < part.width; ++x)
        made[static_cast<std::size_t>(x)] = static_cast<Pixel>(pixels[src[src_x[x]] & 15]);
    }
    std::memcpy(dst + static_cast<std::size_t>(y) * pitch + left_bytes, made.data(), row_bytes);
  }
}

}  // namespace

void scale_frame(const Frame& frame, int w, int h, const WindowPalette& pixels,
                 int bytes_per_pixel, uint8_t* dst, std::size_t pitch, const PictureScaling& how) {
  scale_frame_part(frame, w, h, {0, 0, w, h}, pixels, bytes_per_pixel, dst, pitch, how);
}

void scale_frame_part(const Frame& frame, int w, int h, const PixelRect& part,
                      const WindowPalette& pixels, int bytes_per_pixel, uint8_t* dst,
                      std::size_t pitch, const PictureScaling& how) {
  if (part.empty()) return;
  if (how.mixes()) {
    sharp_scale_part(frame, w, h, part, how.masks, pixels, bytes_per_pixel, dst, pitch);
    return;
  }
  switch (bytes_per_pixel) {
    case 1: scale_rows<uint8_t>(frame, w, h, part, pixels, dst, pitch); break;
    case 2: scale_rows<uint16_t>(frame, w, h, part, pixels, dst, pitch); break;
    case 4: scale_rows<uint32_t>(frame, w, h, part, pixels, dst, pitch); break;
    default: break;
  }
}

int scale_frame_regions(const Frame& frame, const FrameRegions& regions, int w, int h,
                        const WindowPalette& pixels, int bytes_per_pixel, uint8_t* dst,
                        std::size_t pitch, PaintedRects& painted, const PictureScaling& how) {
  const PixelRect all{0, 0, w, h};
  if (regions.whole) {
    scale_frame(frame, w, h, pixels, bytes_per_pixel, dst, pitch, how);
    painted[0] = all;
    return 1;
  }
  const auto picture_part = [&](const PixelRect& changed) {
    return how.mixes() ? sharp_reach(w, h, changed) : place_part(all, changed);
  };
  // Where the changed tiles are known, only they are redrawn: the host's
  // pixels round them in each rectangle are already right.
  for (const PixelRect& tile : regions.tiles)
    scale_frame_part(frame, w, h, picture_part(tile), pixels, bytes_per_pixel, dst, pitch, how);
  int count = 0;
  for (int i = 0; i < regions.count; ++i) {
    const PixelRect part = picture_part(regions.rects[static_cast<std::size_t>(i)]);
    if (part.empty()) continue;  // dropped by a picture smaller than the frame
    if (regions.tiles.empty())
      scale_frame_part(frame, w, h, part, pixels, bytes_per_pixel, dst, pitch, how);
    painted[static_cast<std::size_t>(count++)] = part;
  }
  return count;
}

}  // namespace ml
