/*
 * Gives the moment at which a still pointer in full screen becomes hidden.
 */
#include "window/pointer_hider.hpp"

#include <limits>

namespace ml {

int64_t PointerHider::next_change_ns(bool fullscreen, int64_t now_ns) const {
  if (!fullscreen || hidden(fullscreen, now_ns)) return std::numeric_limits<int64_t>::max();
  return moved_ns_ + kStillNs;
}

}  // namespace ml
