#include "win32/dib_frame.hpp"

#include <algorithm>
#include <cstring>

#include "gfx/vga_palette.hpp"

namespace ml {

namespace {
void describe_dib(BITMAPINFOHEADER& h, RGBQUAD* colours, int w, int height) {
  h.biSize = sizeof h;
  h.biWidth = w;
  h.biHeight = -height;  // rows top-down, as the frame has them
  h.biPlanes = 1;
  h.biBitCount = 8;
  h.biCompression = BI_RGB;
  // Left at 0, this would mean 256 colours for an 8-bit DIB, and the table in Info has 16.
  h.biClrUsed = 16;
  for (int i = 0; i < 16; ++i) {
    const Rgb8 c = palette_rgb(i);
    colours[i] = RGBQUAD{c.b, c.g, c.r, 0};
  }
}

}  // namespace

DibPainter::DibPainter() {
  describe_dib(info_.header, info_.colours, Frame::kWidth, Frame::kHeight);
}

// The top and bottom strips span the full width and the side strips just the picture's height, so
// they do not overlap. A 640x480 picture at (80, 60) in 800x600 gets two strips of 800x60 and two
// of 80x480. A side without a border gives an empty rectangle, which the loop skips.
void DibPainter::paint_borders(HDC dc, const PixelRect& place, int out_w, int out_h) {
  const auto black = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
  const RECT parts[] = {
      {0, 0, out_w, place.y},
      {0, place.y + place.height, out_w, out_h},
      {0, place.y, place.x, place.y + place.height},
      {place.x + place.width, place.y, out_w, place.y + place.height},
  };
  for (const RECT& r : parts)
    if (r.right > r.left && r.bottom > r.top) ::FillRect(dc, &r, black);
}

void DibPainter::paint_sharp(HDC dc, const Frame& frame, const PixelRect& place,
                             const FrameRegions* regions) {
  if (!regions || fill_.width() != place.width || fill_.height() != place.height) {
    fill_.resize(place.width, place.height);
    fill_info_.biSize = sizeof fill_info_;
    fill_info_.biWidth = place.width;
    fill_info_.biPlanes = 1;
    fill_info_.biBitCount = 32;
    fill_info_.biCompression = BI_RGB;
    regions = nullptr;
  }
  const auto send = [&](const PixelRect& out) {
    if (out.empty()) return;
    // The rows as a DIB of their own, as for the frame's parts.
    BITMAPINFOHEADER rows = fill_info_;
    rows.biHeight = -out.height;
    ::SetDIBitsToDevice(dc, place.x + out.x, place.y + out.y, out.width, out.height, out.x, 0, 0,
                        out.height, fill_.pixels() + static_cast<std::size_t>(out.y) * place.width,
                        reinterpret_cast<const BITMAPINFO*>(&rows), DIB_RGB_COLORS);
  };
  if (!regions) {
    send(fill_.update(frame, {0, 0, Frame::kWidth, Frame::kHeight}));
    return;
  }
  // Only the changed tiles are computed again; the rectangles round them
  // are sent.
  PaintedRects painted;
  const int count = fill_.update(frame, *regions, painted);
  for (int i = 0; i < count; ++i) send(painted[static_cast<std::size_t>(i)]);
}

void DibPainter::paint_all(HDC dc, const Frame& frame, int out_w, int out_h, Scaling scaling) {
  const PixelRect place = frame_rect(scaling, out_w, out_h);
  paint_borders(dc, place, out_w, out_h);
  if (place.empty()) return;
  // 1280 wide with a prescale of 2 is exactly 2 * 640, so repeating pixels is enough; no whole
  // prescale gives 1440, so that width needs the computed fill.
  if (scaling == Scaling::Sharp && sharp_prescale(place) * Frame::kWidth != place.width) {
    paint_sharp(dc, frame, place, nullptr);
    return;
  }
  ::SetStretchBltMode(dc, COLORONCOLOR);
  ::StretchDIBits(dc, place.x, place.y, place.width, place.height, 0, 0, Frame::kWidth,
                  Frame::kHeight, frame.pixels.data(),
                  reinterpret_cast<const BITMAPINFO*>(&info_), DIB_RGB_COLORS, SRCCOPY);
}

void DibPainter::paint(HDC dc, const Frame& frame, int out_w, int out_h, Scaling scaling) {
  const FrameRegions& regions = shown_.show(frame, out_w, out_h);
  const PixelRect place = frame_rect(scaling, out_w, out_h);
  const bool smoothed =
      scaling == Scaling::Sharp && sharp_prescale(place) * Frame::kWidth != place.width;
  if (regions.whole) {
    paint_all(dc, frame, out_w, out_h, scaling);
    return;
  }
  if (smoothed) {
    paint_sharp(dc, frame, place, &regions);
    return;
  }
  ::SetStretchBltMode(dc, COLORONCOLOR);
  for (int i = 0; i < regions.count; ++i) {
    const PixelRect& part = regions.rects[i];
    const PixelRect out = place_part(place, part);
    if (out.empty()) continue;
    // The rows of the part as a DIB of their own, all of it the source:
    // GDIs differ on where a top-down DIB's source rectangle counts from.
    Info rows = info_;
    // For a part at y 100 with 20 rows the height is -20, the bits start 100 * 640 bytes in and
    // the source y is 0. The width stays the frame's, so part.x still counts from the frame's left
    // edge.
    rows.header.biHeight = -part.height;
    ::StretchDIBits(dc, out.x, out.y, out.width, out.height, part.x, 0, part.width, part.height,
                    frame.pixels.data() + static_cast<std::size_t>(part.y) * Frame::kWidth,
                    reinterpret_cast<const BITMAPINFO*>(&rows), DIB_RGB_COLORS, SRCCOPY);
  }
}

}  // namespace ml
