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
#include "x11/x11_handles.hpp"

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
  // placed at (x, y) of `drawable`. The last part of every kAskEvery-th
  // present asks the server to say when it has read the shared image.
  void put_part(Drawable drawable, GC gc, int x, int y, const PixelRect& part, bool last);

  // Whether `e` is the server's word that it has read the image; the
  // window's event loop hands every event here first.
  bool take_read_event(const XEvent& e);
  // Waits until the server has read the present that asked, so that a
  // slow server holds the ticks back instead of queueing pictures: the
  // word has mostly come long before the next present.
  void wait_until_read();

  // Asking at every present woke both sides once more a frame: 6-8 % of
  // what the saver and its X server spend. Drawing a present into the image
  // while the server still reads the one before can only show a pixel a
  // present early: every changed pixel is put again after it was drawn,
  // and the server takes requests in order.
  static constexpr unsigned kAskEvery = 8;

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
  int read_event_ = -1;           // the type of the server's ShmCompletion events
  bool being_read_ = false;       // asked, and the server's word not come yet
  unsigned presents_ = 0;         // presents put since the image was made
};

}  // namespace ml
