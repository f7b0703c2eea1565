#pragma once
// Frames drawn into an SDL window on an X desktop through a connection of
// our own (x11/x11_window_picture.hpp): what SDL's window surface does,
// without the round trip SDL makes at every present to learn the server
// has read its shared memory.
#include <SDL.h>

#include "window/frame_target.hpp"
#include "x11/x11_window_picture.hpp"

namespace ml {

class X11Target final : public FrameTarget {
 public:
  // False when `window` is not on X, or X cannot draw in it for us.
  bool open(SDL_Window* window);
  void present(const Frame& frame, const ScalingChoice& choice) override;
  void forget() override { picture_.forget(); }

 private:
  X11WindowPicture picture_;
};

}  // namespace ml
