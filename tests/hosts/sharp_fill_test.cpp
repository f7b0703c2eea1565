// The Windows program's sharp fill: what it computes where the frame
// changed is exactly what it computes for the whole frame afresh, and its
// pixels mix only the frame's colours at whole multiples.
#include <gtest/gtest.h>

#include <random>

#include "gfx/vga_palette.hpp"
#include "present/changed_regions.hpp"
#include "win32/plain/sharp_fill.hpp"

namespace {

using ml::Frame;

void scatter(Frame& frame, std::mt19937& rng, int count) {
  for (int i = 0; i < count; ++i) {
    const int x = static_cast<int>(rng() % Frame::kWidth), y = static_cast<int>(rng() % 460);
    const int len = 1 + static_cast<int>(rng() % 20);
    const auto colour = static_cast<uint8_t>(rng() % 16);
    for (int k = 0; k < len; ++k) frame.pixels[static_cast<std::size_t>(y + k) * 640 + x] = colour;
  }
}

TEST(SharpFill, ChangedPartsEqualTheWholeComputedAfresh) {
  // 1920x1080 and 1366x768 fill 1440x1080 and 1024x768; the preview's 149x112.
  for (const auto& [w, h] : {std::pair{1440, 1080}, {1024, 768}, {149, 112}, {700, 525}}) {
    std::mt19937 rng(static_cast<unsigned>(w));
    auto before = std::make_unique<Frame>();
    before->pixels.fill(1);
    scatter(*before, rng, 3000);
    ml::SharpFill fill;
    fill.resize(w, h);
    fill.update(*before, {0, 0, Frame::kWidth, Frame::kHeight});
    ml::ChangedRegionFinder finder;
    ml::FrameRegions regions;
    for (int step = 0; step < 5; ++step) {
      auto after = std::make_unique<Frame>(*before);
      scatter(*after, rng, 200);
      finder.find(*before, *after, regions);
      for (int i = 0; i < regions.count; ++i) fill.update(*after, regions.rects[i]);
      ml::SharpFill fresh;
      fresh.resize(w, h);
      fresh.update(*after, {0, 0, Frame::kWidth, Frame::kHeight});
      for (int p = 0; p < w * h; ++p)
        ASSERT_EQ(fill.pixels()[p], fresh.pixels()[p])
            << w << "x" << h << " step " << step << " at " << p % w << "," << p / w;
      before = std::move(after);
    }
  }
}

TEST(SharpFill, WholeMultiplesShowOnlyTheFramesColours) {
  std::mt19937 rng(7);
  auto frame = std::make_unique<Frame>();
  frame->pixels.fill(0);
  scatter(*frame, rng, 3000);
  ml::SharpFill fill;
  fill.resize(1280, 960);
  fill.update(*frame, {0, 0, Frame::kWidth, Frame::kHeight});
  for (int y = 0; y < 960; ++y)
    for (int x = 0; x < 1280; ++x) {
      const auto index = static_cast<std::size_t>(y / 2) * 640 + x / 2;
      const ml::Rgb8 c = ml::palette_rgb(frame->pixels[index]);
      ASSERT_EQ(fill.pixels()[y * 1280 + x], uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b)
          << x << "," << y;
    }
}

}  // namespace
