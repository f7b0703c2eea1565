/*
 * Works out what a present must repaint, trying the cheapest answer first: a matching picture
 * number gives nothing, a frame that follows the shown one gives its own list, and otherwise the
 * pixels are compared with a kept copy or everything is painted. The result refers to one member,
 * which the next call overwrites.
 */
#include "present/shown_frame.hpp"

#include <cstring>

namespace ml {

const FrameRegions& ShownFrame::show(const Frame& frame, int out_w, int out_h) {
  const bool same_place = known_ && out_w == out_w_ && out_h == out_h_;
  // Zero stands for no number, so two unnumbered frames never match here.
  if (same_place && frame.picture != 0 && frame.picture == shown_picture_) {
    // The very picture shown last: nothing to paint.
    regions_.whole = false;
    regions_.count = 0;
    regions_.tiles.clear();
    return regions_;
  }
  if (same_place && frame.follows != 0 && frame.follows == shown_picture_) {
    // The frame says what changed since the picture shown last.
    finder_.find_from(frame, regions_);
    shown_picture_ = frame.picture;
    // The pixels were not copied, so shown_ is now behind and must not be compared with until a
    // whole paint refreshes it.
    copy_is_current_ = false;
    return regions_;
  }
  if (!same_place || !copy_is_current_) {
    regions_.whole = true;
    regions_.count = 0;
    regions_.tiles.clear();
    shown_ = frame;
    shown_picture_ = frame.picture;
    copy_is_current_ = true;
    known_ = true;
    out_w_ = out_w;
    out_h_ = out_h;
    return regions_;
  }
  finder_.find(shown_, frame, regions_);
  // Outside the rectangles the two frames are already equal.
  for (int i = 0; i < regions_.count; ++i) {
    const PixelRect& r = regions_.rects[static_cast<std::size_t>(i)];
    for (int y = r.y; y < r.y + r.height; ++y) {
      const std::size_t at = static_cast<std::size_t>(y) * Frame::kWidth + r.x;
      std::memcpy(shown_.pixels.data() + at, frame.pixels.data() + at,
                  static_cast<std::size_t>(r.width));
    }
  }
  shown_.stamped = frame.stamped;
  if (frame.stamped) shown_.stamps = frame.stamps;
  shown_picture_ = frame.picture;
  return regions_;
}

}  // namespace ml
