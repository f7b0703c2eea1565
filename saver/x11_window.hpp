#pragma once
// Drawing as a screensaver hack into an X window someone else owns: the
// daemon's window, or the root. We create no window and take no input;
// the window's owner may resize it (we follow, since SDL would not tell)
// or destroy it (the run ends), and SIGTERM ends the run cleanly.
#include <cstdint>
#include <string>

#include "present/scaling_choice.hpp"
#include "loop/saver_loop.hpp"
#include "saver/signals.hpp"
#include "x11/x11_window_picture.hpp"

namespace ml {

class X11SaverWindow final : public SaverView {
 public:
  // `window_id` 0: the root window. False with `error` when there is no
  // display or no such window.
  bool open(uint32_t window_id, const ScalingChoice& scaling, std::string& error);

  Events wait_until(int64_t until_ns) override;
  void present(const Frame& frame) override;
  int refresh_hz() const override { return 0; }

 private:
  TerminationSignals signals_;
  ScalingChoice scaling_;
  X11WindowPicture picture_;
};

}  // namespace ml
