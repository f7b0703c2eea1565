#pragma once
// The frame scaled by the X server instead of by us: the changed
// rectangles go at 1x into a 640x480 pixmap (a quarter of the bytes of a
// 2x picture), and XRender composites them scaled into the window, nearest
// neighbour for whole multiples; for the sharp fill, repeated into a
// pixmap at the whole multiple above the picture, then smoothed down
// (bilinear, its edges padded). Scaling then writes the window's pixels
// once, where a scaled image of ours is written by us and copied again by
// the server.
#include <X11/Xlib.h>
#include <X11/extensions/Xrender.h>

#include "present/scale_frame.hpp"
#include "saver/x11_frame_image.hpp"

namespace ml {

class X11RenderScaler {
 public:
  X11RenderScaler() = default;
  ~X11RenderScaler() { release(); }
  X11RenderScaler(const X11RenderScaler&) = delete;
  X11RenderScaler& operator=(const X11RenderScaler&) = delete;

  // False where the server has no XRender or no picture format for the
  // window's visual. Call with an X11ErrorTrap set.
  bool create(Display* display, Window window, Visual* visual, int depth);
  void release();

  // Paints `regions` of the frame (all of it when `regions.whole`) at
  // `place` in the window, filled as `scaling` says.
  void present(const Frame& frame, const WindowPalette& pixels, const FrameRegions& regions,
               const PixelRect& place, Scaling scaling);

 private:
  // The sharp fill's repeated frame, at `scale` times 640x480.
  bool ensure_repeated(int scale);
  static void set_scale(Display* display, Picture picture, double factor, const char* filter);

  Display* display_ = nullptr;
  Window window_ = 0;
  int depth_ = 0;
  XRenderPictFormat* format_ = nullptr;
  X11FrameImage image_;  // the frame at 1x, as the window's pixels
  Pixmap frame_pixmap_ = 0;
  Picture frame_ = 0, target_ = 0;
  Pixmap repeated_pixmap_ = 0;
  Picture repeated_ = 0;
  int repeated_scale_ = 0;
  GC gc_ = nullptr;
  PaintedRects painted_{};
  // What the pictures' transforms are set for.
  double frame_factor_ = 0, repeated_factor_ = 0;
};

}  // namespace ml
