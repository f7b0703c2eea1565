// The Windows program's sharp fill: what it computes where the frame
// changed is exactly what it computes for the whole frame afresh, and its
// pixels mix only the frame's colours at whole multiples.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "gfx/vga_palette.hpp"
#include "present/changed_regions.hpp"
#include "win32/plain/sharp_fill.hpp"

namespace {

using ml::Frame;

// Short upright lines of random colours; each tile they cross gets stamp
// `stamp`, as the screen stamps the tiles it paints.
void scatter(Frame& frame, std::mt19937& rng, int count, uint32_t stamp = 0) {
  using Tiles = ml::Screen::Tiles;
  for (int i = 0; i < count; ++i) {
    const int x = static_cast<int>(rng() % Frame::kWidth), y = static_cast<int>(rng() % 460);
    const int len = 1 + static_cast<int>(rng() % 20);
    const auto colour = static_cast<uint8_t>(rng() % 16);
    for (int k = 0; k < len; ++k) {
      frame.pixels[static_cast<std::size_t>(y + k) * 640 + x] = colour;
      frame.stamps[static_cast<std::size_t>((y + k) / Tiles::kTile * Tiles::kColumns +
                                            x / Tiles::kTile)] = stamp;
    }
  }
}

// A frame of colour 1 with 3000 lines scattered over it.
std::unique_ptr<Frame> scattered_frame(std::mt19937& rng) {
  auto frame = std::make_unique<Frame>();
  frame->pixels.fill(1);
  frame->stamps.fill(0);
  scatter(*frame, rng, 3000);
  return frame;
}

// The whole `w` x `h` picture of `frame`, computed afresh.
std::unique_ptr<ml::SharpFill> whole_fill(const Frame& frame, int w, int h) {
  auto fill = std::make_unique<ml::SharpFill>();
  fill->resize(w, h);
  fill->update(frame, {0, 0, Frame::kWidth, Frame::kHeight});
  return fill;
}

TEST(SharpFill, ChangedPartsEqualTheWholeComputedAfresh) {
  // 1920x1080 and 1366x768 fill 1440x1080 and 1024x768; the preview's 149x112.
  for (const auto& [w, h] : {std::pair{1440, 1080}, {1024, 768}, {149, 112}, {700, 525}}) {
    std::mt19937 rng(static_cast<unsigned>(w));
    auto before = scattered_frame(rng);
    const auto fill = whole_fill(*before, w, h);
    ml::ChangedRegionFinder finder;
    ml::FrameRegions regions;
    for (int step = 0; step < 5; ++step) {
      auto after = std::make_unique<Frame>(*before);
      scatter(*after, rng, 200);
      finder.find(*before, *after, regions);
      for (int i = 0; i < regions.count; ++i) fill->update(*after, regions.rects[i]);
      const auto fresh = whole_fill(*after, w, h);
      for (int p = 0; p < w * h; ++p)
        ASSERT_EQ(fill->pixels()[p], fresh->pixels()[p])
            << w << "x" << h << " step " << step << " at " << p % w << "," << p / w;
      before = std::move(after);
    }
  }
}

TEST(SharpFill, ChangedTilesEqualTheWholeComputedAfreshAndTheRectanglesSentHoldEveryChange) {
  // Frames with the screen's tile stamps: only the changed tiles are
  // computed, and every pixel that differs from the picture before lies in
  // a rectangle the present sends.
  for (const auto& [w, h] : {std::pair{1440, 1080}, {1024, 768}, {149, 112}}) {
    std::mt19937 rng(static_cast<unsigned>(h));
    auto before = scattered_frame(rng);
    before->stamped = true;
    const auto fill = whole_fill(*before, w, h);
    ml::ChangedRegionFinder finder;
    ml::FrameRegions regions;
    ml::PaintedRects painted;
    for (uint32_t step = 1; step <= 5; ++step) {
      auto after = std::make_unique<Frame>(*before);
      scatter(*after, rng, 200, step);
      finder.find(*before, *after, regions);
      ASSERT_FALSE(regions.tiles.empty());
      const std::vector<uint32_t> old(fill->pixels(), fill->pixels() + w * h);
      const int count = fill->update(*after, regions, painted);
      const auto fresh = whole_fill(*after, w, h);
      std::vector<bool> sent(static_cast<std::size_t>(w) * h);
      for (int i = 0; i < count; ++i) {
        const ml::PixelRect& r = painted[static_cast<std::size_t>(i)];
        for (int y = r.y; y < r.y + r.height; ++y)
          for (int x = r.x; x < r.x + r.width; ++x)
            sent[static_cast<std::size_t>(y) * w + x] = true;
      }
      for (int p = 0; p < w * h; ++p) {
        const auto at = static_cast<std::size_t>(p);
        ASSERT_EQ(fill->pixels()[p], fresh->pixels()[p])
            << w << "x" << h << " step " << step << " at " << p % w << "," << p / w;
        ASSERT_TRUE(sent[at] || old[at] == fresh->pixels()[p])
            << w << "x" << h << " step " << step << " at " << p % w << "," << p / w;
      }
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
