#include "present/shown_frame.hpp"

#include <cstring>

namespace ml {

const FrameRegions& ShownFrame::show(const Frame& frame, int out_w, int out_h) {
  if (!known_ || out_w != out_w_ || out_h != out_h_) {
    regions_.whole = true;
    regions_.count = 0;
    shown_ = frame;
    known_ = true;
    out_w_ = out_w;
    out_h_ = out_h;
    return regions_;
  }
  finder_.find(shown_, frame, regions_);
  shown_.stamped = frame.stamped;
  if (frame.stamped) shown_.stamps = frame.stamps;
  // Outside the rectangles the two frames are already equal.
  for (int i = 0; i < regions_.count; ++i) {
    const PixelRect& r = regions_.rects[static_cast<std::size_t>(i)];
    for (int y = r.y; y < r.y + r.height; ++y) {
      const std::size_t at = static_cast<std::size_t>(y) * Frame::kWidth + r.x;
      std::memcpy(shown_.pixels.data() + at, frame.pixels.data() + at,
                  static_cast<std::size_t>(r.width));
    }
  }
  return regions_;
}

}  // namespace ml
