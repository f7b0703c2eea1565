#pragma once
// The 640x480 frame painted with GDI: the frame's own colour indices are
// the bits of an 8-bit device-independent bitmap with the 16-colour
// palette, so StretchDIBits maps the palette and scales in one call.
//   Integer  whole multiples by repeating pixels (COLORONCOLOR), and only
//            the rectangles that changed since the last present;
//   Sharp    the largest 4:3 picture, computed by SharpFill into a 32-bit
//            DIB in the tiles that changed, the rectangles round them sent
//            with SetDIBitsToDevice.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "gfx/frame.hpp"
#include "present/layout.hpp"
#include "present/shown_frame.hpp"
#include "win32/plain/sharp_fill.hpp"

namespace ml {

class DibPainter {
 public:
  DibPainter();

  // The output's pixels are unknown (exposed, resized, moved): the next
  // paint covers everything.
  void forget() { shown_.forget(); }

  // Paints what of `frame` changed since the last paint into `dc`, an
  // output of `out_w` x `out_h`, the frame at its place for `scaling` and
  // black round it.
  void paint(HDC dc, const Frame& frame, int out_w, int out_h, Scaling scaling);
  // Paints all of `frame` (WM_PAINT), without counting anything as shown.
  void paint_all(HDC dc, const Frame& frame, int out_w, int out_h, Scaling scaling);

 private:
  struct Info {
    BITMAPINFOHEADER header;
    RGBQUAD colours[16];
  };
  void paint_borders(HDC dc, const PixelRect& place, int out_w, int out_h);
  // All of it without `regions`, else what they name.
  void paint_sharp(HDC dc, const Frame& frame, const PixelRect& place,
                   const FrameRegions* regions);

  Info info_{};          // the frame: 640x480, top-down
  SharpFill fill_;
  BITMAPINFOHEADER fill_info_{};
  ShownFrame shown_;
};

}  // namespace ml
