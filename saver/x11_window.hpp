#pragma once
// Drawing as a screensaver hack into an X window someone else owns: the
// daemon's window, or the root. We create no window and take no input;
// the window's owner may resize it (we follow, since SDL would not tell)
// or destroy it (the run ends), and SIGTERM ends the run cleanly.
#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <string>

#include "saver/loop.hpp"
#include "saver/signals.hpp"
#include "saver/x11_errors.hpp"
#include "present/scaling_choice.hpp"
#include "present/shown_frame.hpp"
#include "saver/x11_frame_image.hpp"
#include "saver/x11_handles.hpp"

namespace ml {

class X11SaverWindow final : public SaverOutput {
 public:
  // `window_id` 0: the root window. False with `error` when there is no
  // display or no such window.
  bool open(uint32_t window_id, const ScalingChoice& scaling, std::string& error);

  Events wait_until(int64_t until_ns) override;
  void present(const Frame& frame) override;
  int refresh_hz() const override { return 0; }

 private:
  void handle(const XEvent& event, Events& events);
  void fill_borders(int x, int y, int w, int h);

  TerminationSignals signals_;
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
  ScalingChoice scaling_;
  PictureScaling how_{};  // what image_ shows
  X11FrameImage image_;  // after display_, so released while it is open
  ShownFrame shown_;           // what image_ and the window show
  PaintedRects painted_{};
  bool borders_stale_ = true;  // after a resize or an expose: everything
  bool gone_ = false;
};

}  // namespace ml
