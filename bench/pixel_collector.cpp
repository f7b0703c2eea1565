/*
 * Tells stored pixels from the rest by a marker value: take lists and resets the marked-over
 * pixels in a box, and whatever it leaves behind makes clean false.
 */
#include "bench/pixel_collector.hpp"

#include <algorithm>

namespace ml::bench {

// Corners (9, 2) and (4, 7) with margin 1 give 3, 1, 10, 8.
Box box_of(int xa, int ya, int xb, int yb, int margin) {
  return {std::min(xa, xb) - margin, std::min(ya, yb) - margin,
          std::max(xa, xb) + margin, std::max(ya, yb) + margin};
}

PixelCollector::PixelCollector() : scratch_(std::make_unique<Screen>()) {
  scratch_->mode = VideoMode::Graphics;
  scratch_->pixels.fill(kUntouched);
}

void PixelCollector::take(const Box& box, std::vector<uint32_t>& offsets) {
  // A box wholly off the screen leaves an empty range, so nothing is read.
  const int x0 = std::max(box.x0, 0), x1 = std::min(box.x1, Screen::kWidth - 1);
  const int y0 = std::max(box.y0, 0), y1 = std::min(box.y1, Screen::kHeight - 1);
  for (int y = y0; y <= y1; ++y) {
    uint8_t* row = scratch_->row(y);
    for (int x = x0; x <= x1; ++x) {
      if (row[x] == kUntouched) continue;
      offsets.push_back(static_cast<uint32_t>(y * Screen::kWidth + x));
      row[x] = kUntouched;
    }
  }
}

bool PixelCollector::clean() const {
  return std::all_of(scratch_->pixels.begin(), scratch_->pixels.end(),
                     [](uint8_t p) { return p == kUntouched; });
}

}  // namespace ml::bench
