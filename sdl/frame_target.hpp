#pragma once
// One way a window's frames reach the display: through a renderer's
// texture, or straight into the window's own pixels. Each paints only what
// changed since its last present, until told its pixels may be gone.
#include "gfx/frame.hpp"
#include "present/scaling_choice.hpp"

namespace ml {

class FrameTarget {
 public:
  virtual ~FrameTarget() = default;
  // Filled as `choice` says for the window's size.
  virtual void present(const Frame& frame, const ScalingChoice& choice) = 0;
  // The window's pixels may be gone (exposed, resized, full screen): the
  // next present paints everything.
  virtual void forget() = 0;
};

}  // namespace ml
