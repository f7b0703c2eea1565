#pragma once
// The recorded calls through SDL2's software renderer on an 8-bit surface:
// lines as SDL lines (always solid: SDL has no line style), single pixels
// as SDL points, and ellipses as point lists of the pixels our raster
// stored for them.
#include <SDL.h>

#include <vector>

#include "bench/call_recording.hpp"

namespace ml::bench {

class SdlReplay {
 public:
  explicit SdlReplay(const Recording& recording);
  ~SdlReplay();
  SdlReplay(const SdlReplay&) = delete;
  SdlReplay& operator=(const SdlReplay&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  // Sets SDL's picture to `screen`.
  void load(const Screen& screen);
  // Draws every call once and waits until SDL has drawn them.
  void run();
  // The share of screen pixels on which SDL's picture equals `screen`.
  double agreement(const Screen& screen) const;

 private:
  const Recording& recording_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<SDL_Point> points_;  // ellipse outlines, in call order
};

}  // namespace ml::bench
