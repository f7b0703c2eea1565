#pragma once
// What a host's pixels show, so that a present paints only what changed
// since the last one. Anything that may have lost or moved those pixels
// (an expose, a resize, a fullscreen toggle, a new pixel format) makes the
// next present paint everything. A frame composed again over the picture
// shown last lists its changes itself, and nothing is compared.
#include "gfx/frame.hpp"
#include "present/changed_regions.hpp"

namespace ml {

class ShownFrame {
 public:
  // The host's pixels can no longer be trusted.
  void forget() { known_ = false; }

  // What of `frame` must be painted on an output of `out_w` x `out_h`
  // (a new size paints everything); `frame` then counts as shown.
  const FrameRegions& show(const Frame& frame, int out_w, int out_h);

 private:
  ChangedRegionFinder finder_;
  FrameRegions regions_;
  // A copy of what the host's pixels show, kept only while frames cannot
  // say what changed: one that follows the picture shown last needs none.
  Frame shown_{};
  uint64_t shown_picture_ = 0;  // its number, when it has one
  bool copy_is_current_ = false;
  bool known_ = false;
  int out_w_ = 0, out_h_ = 0;
};

}  // namespace ml
