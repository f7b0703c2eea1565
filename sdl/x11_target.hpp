#pragma once
// Frames drawn into an SDL window on an X desktop through a connection of
// our own (x11/x11_window_picture.hpp): what SDL's window surface does,
// without the round trip SDL makes at every present to learn the server
// has read its shared memory.
#include <SDL.h>

#include "sdl/frame_target.hpp"
#include "x11/x11_window_picture.hpp"

namespace ml {

class X11Target final : public FrameTarget {
 public:
  // False when `window` is not on X, or X cannot draw in it for us.
  bool open(SDL_Window* window);
  // Whether `window` is on an X server that offers no direct rendering
  // (Xvfb, a server without a GPU driver): GL there is a software
  // rasteriser, which SDL's renderer would load only to be turned down.
  static bool gl_is_software_only(SDL_Window* window);
  void present(const Frame& frame, const ScalingChoice& choice) override;
  void forget() override { picture_.forget(); }

 private:
  X11WindowPicture picture_;
};

}  // namespace ml
