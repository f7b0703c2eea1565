#pragma once
// Finds the pixels a drawing call stores: the call draws on a scratch
// screen filled with a value no colour has, and the box it may touch is
// read back and restored. Slow, and used once per workload, never timed.
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/screen.hpp"

namespace ml::bench {

// Inclusive screen box; clipped to the screen when read.
struct Box {
  int x0, y0, x1, y1;
};

// Box of two corners given in either order, grown by `margin`.
Box box_of(int xa, int ya, int xb, int yb, int margin = 0);

class PixelCollector {
 public:
  static constexpr uint8_t kUntouched = 0xFF;
  PixelCollector();

  Screen& scratch() { return *scratch_; }
  // Appends the offsets (y * width + x) of the pixels stored since the
  // last call, all of which must lie in `box`, and restores them.
  void take(const Box& box, std::vector<uint32_t>& offsets);
  // True when nothing was stored outside the boxes given to take().
  bool clean() const;

 private:
  std::unique_ptr<Screen> scratch_;
};

}  // namespace ml::bench
