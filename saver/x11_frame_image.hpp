#pragma once
// The scaled frame as an X image, in memory shared with the X server when
// it runs on this machine (the server then reads it in place instead of
// taking a copy through the socket: about five times cheaper), else in our
// own memory sent with each present.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <memory>
#include <vector>

#include "present/scale_frame.hpp"
#include "saver/x11_handles.hpp"

namespace ml {

class X11FrameImage {
 public:
  X11FrameImage() = default;
  X11FrameImage(const X11FrameImage&) = delete;
  X11FrameImage& operator=(const X11FrameImage&) = delete;

  // A `w` x `h` image for windows of `visual` and `depth`; false when X
  // cannot make one. Call with an X11ErrorTrap set.
  bool create(Display* display, Visual* visual, int depth, int w, int h);
  bool fits(int w, int h) const { return image_ && image_->width == w && image_->height == h; }

  // Only the image's pixels that show `regions` of the frame; returns how
  // many rectangles of `painted` to put.
  int draw_regions(const Frame& frame, const WindowPalette& pixels, const FrameRegions& regions,
                   PaintedRects& painted, const PictureScaling& how);
  // Sends the image's pixels in `part` to where they belong in the image
  // placed at (x, y) of `drawable`; XSync before drawing again.
  void put_part(Drawable drawable, GC gc, int x, int y, const PixelRect& part);

 private:
  bool create_shared(Visual* visual, int depth, int w, int h);
  void release();
  void draw_part(const Frame& frame, const WindowPalette& pixels, const PixelRect& part);

  Display* display_ = nullptr;
  // The image's pixels: the segment, or own_data_, which outlive it.
  X11SharedSegmentPtr shared_;
  std::vector<char> own_data_;
  X11ImagePtr image_;
  std::vector<uint8_t> indices_;  // for pixel layouts drawn one XPutPixel at a time
};

}  // namespace ml
