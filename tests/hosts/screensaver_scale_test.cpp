// The frame scaled into windows that SDL does not draw.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "frame_fixture.hpp"
#include "present/scale_frame.hpp"

namespace ml {
namespace {

// Pixel values unlike colour indices, so a missed lookup shows.
WindowPalette test_palette() {
  WindowPalette p{};
  // The values run from 0xA0 to 0xCD (160 + 15 * 3 = 205): above every index from 0 to 15, all
  // different, and small enough for a one-byte pixel.
  for (uint32_t i = 0; i < 16; ++i) p[i] = 0xA0 + i * 3;
  return p;
}

std::unique_ptr<Frame> test_frame() { return test::position_coloured_frame(); }

uint8_t frame_at(const Frame& f, int x, int y) { return f.pixels[y * Frame::kWidth + x]; }

TEST(ScreensaverScale, WholeMultiplesRepeatEveryPixelExactly) {
  const auto frame = test_frame();
  const WindowPalette pal = test_palette();
  for (const int s : {1, 2, 3}) {
    const int w = Frame::kWidth * s, h = Frame::kHeight * s;
    std::vector<uint32_t> out(static_cast<std::size_t>(w) * h);
    // The rows are packed, with a pitch of exactly w four-byte pixels, so the buffer can be
    // compared as one array.
    scale_frame(*frame, w, h, pal, 4, reinterpret_cast<uint8_t*>(out.data()), w * 4u);
    // Mismatches are counted and checked once, so a broken scaler gives one failure instead of one
    // per pixel.
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        wrong += out[static_cast<std::size_t>(y) * w + x] != pal[frame_at(*frame, x / s, y / s)];
    EXPECT_EQ(wrong, 0) << "scale " << s;
  }
}

TEST(ScreensaverScale, BelowOneFrameKeepsThePictureInPlace) {
  // Four quadrants: each must stay where it was, give or take a pixel at
  // the edges between them.
  auto frame = std::make_unique<Frame>();
  // The quadrants get colours 1 and 2 above, 5 and 6 below, which the check rebuilds as 1 + fx +
  // fy * 4.
  for (int y = 0; y < Frame::kHeight; ++y)
    for (int x = 0; x < Frame::kWidth; ++x)
      frame->pixels[y * Frame::kWidth + x] =
          static_cast<uint8_t>((x < Frame::kWidth / 2 ? 1 : 2) + (y < Frame::kHeight / 2 ? 0 : 4));
  const WindowPalette pal = test_palette();
  struct Size {
    int w, h;
  };
  // Besides the exact half there are sizes that do not divide evenly. At 1x1 the only pixel counts
  // as an edge, so that case just exercises the call.
  for (const Size sz : {Size{320, 240}, Size{266, 199}, Size{1, 1}, Size{639, 479}}) {
    std::vector<uint8_t> out(static_cast<std::size_t>(sz.w) * sz.h);
    scale_frame(*frame, sz.w, sz.h, pal, 1, out.data(), static_cast<std::size_t>(sz.w));
    int wrong = 0;
    for (int y = 0; y < sz.h; ++y) {
      for (int x = 0; x < sz.w; ++x) {
        // 0 is the left half, 1 the right and -1 the seam. At width 320, x up to 159 is left, 160
        // is skipped and 161 onwards is right; at 639 only 319 is skipped.
        const int fx = x * 2 < sz.w - 1 ? 0 : x * 2 > sz.w ? 1 : -1;
        const int fy = y * 2 < sz.h - 1 ? 0 : y * 2 > sz.h ? 1 : -1;
        if (fx < 0 || fy < 0) continue;  // on an edge between quadrants
        wrong += out[static_cast<std::size_t>(y) * sz.w + x] != static_cast<uint8_t>(pal[1 + fx + fy * 4]);
      }
    }
    EXPECT_EQ(wrong, 0) << sz.w << "x" << sz.h;
  }
}

TEST(ScreensaverScale, EveryPixelWidthWritesItsRowsAndNotThePadding) {
  const auto frame = test_frame();
  const WindowPalette pal = test_palette();
  constexpr int kW = Frame::kWidth * 2, kH = Frame::kHeight * 2;
  for (const int bytes : {1, 2, 4}) {
    // Twelve spare bytes end each row; 12 divides by 1, 2 and 4, so every row still starts on a
    // whole pixel.
    const std::size_t pitch = kW * bytes + 12;
    // 0xEE lies above every palette value, so a pixel never written also counts as wrong.
    std::vector<uint8_t> out(pitch * kH, 0xEE);
    scale_frame(*frame, kW, kH, pal, bytes, out.data(), pitch);
    int wrong = 0, padding_touched = 0;
    for (int y = 0; y < kH; ++y) {
      const uint8_t* row = out.data() + y * pitch;
      for (int x = 0; x < kW; ++x) {
        // Cleared for each pixel, because the copy fills only its first one, two or four bytes and
        // the comparison uses all of them.
        uint32_t v = 0;
        std::memcpy(&v, row + x * bytes, static_cast<std::size_t>(bytes));
        wrong += v != pal[frame_at(*frame, x / 2, y / 2)];
      }
      for (std::size_t i = kW * bytes; i < pitch; ++i) padding_touched += row[i] != 0xEE;
    }
    EXPECT_EQ(wrong, 0) << bytes << " bytes";
    EXPECT_EQ(padding_touched, 0) << bytes << " bytes";
  }
}

}  // namespace
}  // namespace ml
