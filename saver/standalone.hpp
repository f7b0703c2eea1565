#pragma once
// The stand-alone screensaver: a borderless fullscreen window on every
// display, all showing the same frame, with the cursor hidden; any key, a
// click or moving the mouse more than a few pixels ends the run.
#include <SDL.h>

#include <string>
#include <vector>

#include "loop/saver_loop.hpp"
#include "sdl/sdl_video.hpp"
#include "sdl/sdl_window.hpp"

namespace ml {

class SdlSaverWindows final : public SaverView {
 public:
  // How far the pointer may drift (a shaky desk, a sensor's noise) before
  // it counts as the user being back.
  static constexpr int kWakeDistancePx = 5;

  // Starts SDL's video and opens the windows; false with `error` when
  // there is no display.
  bool open(const ScalingChoice& scaling, std::string& error);

  Events wait_until(int64_t until_ns) override;
  void present(const Frame& frame) override;
  int refresh_hz() const override;

 private:
  void handle(const SDL_Event& event, Events& events);

  SdlVideo video_;
  std::vector<SdlWindow> screens_;  // after video_, so closed before it quits
  int pointer_x_ = 0, pointer_y_ = 0;  // where the pointer was at the start
};

}  // namespace ml
