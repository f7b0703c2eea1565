#pragma once
// The frame shown in an X window, over a connection of its own: the
// screensaver's window or the root (someone else's), or our SDL window,
// whose own connection SDL keeps. The picture follows the window's size,
// repaints after exposes, and puts only what changed through shared memory
// without a round trip: every few presents the server is asked to say when
// it has read the image, and that word is waited for only before the image
// is drawn again.
#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <string>

#include "present/scale_frame.hpp"
#include "present/scaling_choice.hpp"
#include "present/shown_frame.hpp"
#include "x11/x11_errors.hpp"
#include "x11/x11_frame_image.hpp"
#include "x11/x11_handles.hpp"

namespace ml {

class X11WindowPicture {
 public:
  // Connects to `display_name` ($DISPLAY when null) and takes window
  // `window_id` (0: the root). False with `error` when there is no display
  // or no such window, or it cannot show the 16 colours.
  bool open(const char* display_name, uint32_t window_id, std::string& error);

  Display* display() const { return display_.get(); }
  int connection_fd() const { return ConnectionNumber(display_.get()); }

  // What the server said since the last call, without waiting: whether
  // the window must be painted again (its size changed, it was exposed).
  bool take_events();
  // The window is gone: its owner destroyed it.
  bool gone() const { return gone_; }

  // Filled as `scaling` says for the window's size.
  void present(const Frame& frame, const ScalingChoice& scaling);
  // The window's pixels may be gone: the next present paints everything.
  void forget() { borders_stale_ = true; }

 private:
  void fill_borders(int x, int y, int w, int h);

  // Set from the display's opening until after its closing, whose last
  // requests may still fail.
  std::unique_ptr<X11ErrorTrap> errors_;
  X11DisplayPtr display_;
  Window window_ = 0;
  Visual* visual_ = nullptr;
  int depth_ = 0;
  int width_ = 0, height_ = 0;
  X11GcPtr gc_;
  WindowPalette pixels_{};
  PictureScaling how_{};       // what image_ shows
  X11FrameImage image_;        // after display_, so released while it is open
  ShownFrame shown_;           // what image_ and the window show
  PaintedRects painted_{};
  bool borders_stale_ = true;  // after a resize or an expose: everything
  bool gone_ = false;
};

}  // namespace ml
