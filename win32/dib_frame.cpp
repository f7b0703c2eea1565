#include "win32/dib_frame.hpp"

#include <algorithm>
#include <cstring>

#include "gfx/vga_palette.hpp"
#include "present/scale_frame.hpp"

namespace ml {

namespace {
void describe_dib(BITMAPINFOHEADER& h, RGBQUAD* colours, int w, int height) {
  h.biSize = sizeof h;
  h.biWidth = w;
  h.biHeight = -height;  // rows top-down, as the frame has them
  h.biPlanes = 1;
  h.biBitCount = 8;
  h.biCompression = BI_RGB;
  h.biClrUsed = 16;
  for (int i = 0; i < 16; ++i) {
    const Rgb8 c = palette_rgb(i);
    colours[i] = RGBQUAD{c.b, c.g, c.r, 0};
  }
}

// Rows of an 8-bit DIB are padded to 4 bytes.
constexpr int dib_pitch(int w) { return (w + 3) & ~3; }
}  // namespace

DibPainter::DibPainter() {
  describe_dib(info_.header, info_.colours, Frame::kWidth, Frame::kHeight);
  describe_dib(prescaled_info_.header, prescaled_info_.colours, Frame::kWidth, Frame::kHeight);
}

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

// Palette index i stands for itself in an 8-bit picture.
const WindowPalette& identity_palette() {
  static const WindowPalette p = [] {
    WindowPalette q{};
    for (uint32_t i = 0; i < 16; ++i) q[i] = i;
    return q;
  }();
  return p;
}

void DibPainter::paint_sharp(HDC dc, const Frame& frame, const PixelRect& place,
                             const FrameRegions* regions) {
  const int k = sharp_prescale(place);
  const int w = Frame::kWidth * k, h = Frame::kHeight * k;
  const auto pitch = static_cast<std::size_t>(dib_pitch(w));
  if (!regions || prescaled_k_ != k) {
    prescaled_.resize(pitch * h);
    prescaled_info_.header.biWidth = w;
    scale_frame(frame, w, h, identity_palette(), 1, prescaled_.data(), pitch);
    prescaled_k_ = k;
    regions = nullptr;
  }
  ::SetStretchBltMode(dc, HALFTONE);
  ::SetBrushOrgEx(dc, 0, 0, nullptr);  // HALFTONE asks for it
  const auto stretch = [&](const PixelRect& part) {
    // The part's rows as a DIB of their own, all of them the source: GDIs
    // differ on where a top-down DIB's source rectangle counts from.
    const PixelRect out = place_part(place, part);
    if (out.empty()) return;
    Info rows = prescaled_info_;
    rows.header.biHeight = -part.height * k;
    ::StretchDIBits(dc, out.x, out.y, out.width, out.height, part.x * k, 0, part.width * k,
                    part.height * k, prescaled_.data() + pitch * (part.y * k),
                    reinterpret_cast<const BITMAPINFO*>(&rows), DIB_RGB_COLORS, SRCCOPY);
  };
  if (!regions) {
    stretch({0, 0, Frame::kWidth, Frame::kHeight});
    return;
  }
  // Only what changed, each part a pixel wider all round: smoothing mixes
  // an output pixel from the frame pixels about it.
  for (int i = 0; i < regions->count; ++i) {
    const PixelRect& r = regions->rects[i];
    scale_frame_part(frame, w, h, {r.x * k, r.y * k, r.width * k, r.height * k},
                     identity_palette(), 1, prescaled_.data(), pitch);
  }
  for (int i = 0; i < regions->count; ++i) {
    const PixelRect& r = regions->rects[i];
    const int x0 = std::max(0, r.x - 1), y0 = std::max(0, r.y - 1);
    const int x1 = std::min(Frame::kWidth, r.x + r.width + 1);
    const int y1 = std::min(Frame::kHeight, r.y + r.height + 1);
    stretch({x0, y0, x1 - x0, y1 - y0});
  }
}

void DibPainter::paint_all(HDC dc, const Frame& frame, int out_w, int out_h, Scaling scaling) {
  const PixelRect place = frame_rect(scaling, out_w, out_h);
  paint_borders(dc, place, out_w, out_h);
  if (place.empty()) return;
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
    rows.header.biHeight = -part.height;
    ::StretchDIBits(dc, out.x, out.y, out.width, out.height, part.x, 0, part.width, part.height,
                    frame.pixels.data() + static_cast<std::size_t>(part.y) * Frame::kWidth,
                    reinterpret_cast<const BITMAPINFO*>(&rows), DIB_RGB_COLORS, SRCCOPY);
  }
}

}  // namespace ml
