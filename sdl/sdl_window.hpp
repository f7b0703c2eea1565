#pragma once
// One window of ours and how frames reach it: it owns the SDL window and
// the way its frames are shown (a renderer's texture, or where SDL would
// draw in software anyway, the window's own pixels). The desktop window is
// one, and the stand-alone screensaver opens one on every display.
#include <SDL.h>

#include <memory>
#include <string>

#include "gfx/frame.hpp"
#include "sdl/frame_target.hpp"
#include "sdl/plain_fullscreen.hpp"
#include "sdl/sdl_handles.hpp"
#include "sdl/sdl_video.hpp"

namespace ml {

// How a window opens.
struct SdlWindowSetup {
  std::string title;
  SDL_Rect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Frame::kWidth, Frame::kHeight};
  Uint32 flags = 0;                   // SDL_WINDOW_*
  int min_width = 0, min_height = 0;  // 0: no smallest size
  bool vsync = true;                  // presents wait for the display's refresh
};

class SdlWindow {
 public:
  // Opens the window and what shows its frames; false with `error` when
  // SDL cannot.
  bool open(const SdlVideo& video, const SdlWindowSetup& setup, std::string& error);

  void present(const Frame& frame) { target_->present(frame, scaling_); }
  void set_scaling(const ScalingChoice& scaling) { scaling_ = scaling; }
  // The other fill than the window shows now, for the rest of the run;
  // returns the fill it shows now.
  Scaling switch_scaling();
  // The window's pixels may be gone: the next present paints everything.
  void forget() { target_->forget(); }
  // Desktop full screen on and off; where no window manager makes it, the
  // window covers its display itself.
  void toggle_fullscreen();
  bool fullscreen() const;
  void set_title(const std::string& title);
  // The refresh rate in Hz of the display the window is on; 0 when it does
  // not say.
  int refresh_hz() const;
  SDL_Window* sdl() const { return window_.get(); }

 private:
  SdlWindowPtr window_;
  ScalingChoice scaling_;
  PlainFullscreen plain_fullscreen_;
  std::unique_ptr<FrameTarget> target_;  // after window_, so gone before it
};

}  // namespace ml
