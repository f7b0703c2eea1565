#pragma once
// The pointer in full screen: out of the picture once it has kept still a
// moment, back as soon as it moves or the window leaves full screen. Times
// on the monotonic clock, in nanoseconds.
#include <cstdint>

namespace ml {

class PointerHider {
 public:
  static constexpr int64_t kStillNs = 2'000'000'000;

  explicit PointerHider(int64_t now_ns) : moved_ns_(now_ns) {}

  // The pointer moved, or the window changed to or from full screen: the
  // moment starts again.
  void moved(int64_t now_ns) { moved_ns_ = now_ns; }
  bool hidden(bool fullscreen, int64_t now_ns) const {
    return fullscreen && now_ns - moved_ns_ >= kStillNs;
  }
  // When hidden() next changes by itself; INT64_MAX when it will not.
  int64_t next_change_ns(bool fullscreen, int64_t now_ns) const;

 private:
  int64_t moved_ns_;
};

}  // namespace ml
