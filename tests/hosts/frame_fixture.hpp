#pragma once
// A frame whose every pixel's colour follows from its position, so any
// shift or mirror of it shows.
#include <memory>

#include "gfx/frame.hpp"

namespace ml::test {

inline std::unique_ptr<Frame> position_coloured_frame() {
  auto f = std::make_unique<Frame>();
  for (int y = 0; y < Frame::kHeight; ++y)
    for (int x = 0; x < Frame::kWidth; ++x)
      f->pixels[y * Frame::kWidth + x] = static_cast<uint8_t>((x * 7 + y * 3) % 16);
  return f;
}

}  // namespace ml::test
