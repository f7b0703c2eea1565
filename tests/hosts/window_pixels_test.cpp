// The frame written straight into a window's pixels: its place, its
// scaling and the black round it, at each pixel size.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "frame_fixture.hpp"
#include "present/layout.hpp"
#include "present/window_pixels.hpp"

namespace ml {
namespace {

constexpr uint8_t kUntouched = 0xEE;  // bytes past each row's pixels

// Pixel values unlike colour indices, colour 0 (black) included, so a
// border written as 0 or a missed lookup shows.
WindowPalette test_palette(int bytes) {
  WindowPalette p{};
  const uint32_t mask = bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1;
  for (uint32_t i = 0; i < 16; ++i) p[i] = (0x5A3C1E07u + i * 0x01020305u) & mask;
  return p;
}

std::unique_ptr<Frame> test_frame() { return test::position_coloured_frame(); }

uint32_t read_pixel(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  switch (bytes) {
    case 1: v = *p; break;
    case 2: { uint16_t s; std::memcpy(&s, p, 2); v = s; break; }
    default: std::memcpy(&v, p, 4); break;
  }
  return v;
}

struct Case {
  int w, h, bytes;
  PixelRect frame_at;  // where the frame must land
};

TEST(WindowPixels, FrameAtItsPlaceAndBlackAllRound) {
  const Case cases[] = {
      {1280, 960, 4, {0, 0, 1280, 960}},     // twice, filling the window
      {1301, 1000, 4, {10, 20, 1280, 960}},  // twice, centred, odd spare column
      {1920, 1080, 4, {320, 60, 1280, 960}}, // a fullscreen desktop
      {640, 480, 2, {0, 0, 640, 480}},
      {700, 500, 1, {30, 10, 640, 480}},
      {400, 400, 4, {0, 50, 400, 300}},      // below one frame: 4:3, scaled down
      {160, 200, 2, {0, 40, 160, 120}},
  };
  const auto frame = test_frame();
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " at " +
                             std::to_string(c.bytes) + " bytes";
    ASSERT_EQ(frame_rect(c.w, c.h), c.frame_at) << what;
    const WindowPalette pal = test_palette(c.bytes);
    const std::size_t pitch = static_cast<std::size_t>(c.w * c.bytes + 12);
    std::vector<uint8_t> out(pitch * static_cast<std::size_t>(c.h), kUntouched);
    draw_window_pixels(*frame, pal, c.bytes, c.w, c.h, out.data(), pitch);

    const PixelRect r = c.frame_at;
    int wrong = 0, past_rows = 0;
    for (int y = 0; y < c.h; ++y) {
      const uint8_t* row = out.data() + static_cast<std::size_t>(y) * pitch;
      for (int x = 0; x < c.w; ++x) {
        const bool inside = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
        // Inside, the frame pixel under the output pixel's top-left corner.
        const uint32_t want =
            inside ? pal[frame->pixels[(y - r.y) * Frame::kHeight / r.height * Frame::kWidth +
                                       (x - r.x) * Frame::kWidth / r.width]]
                   : pal[0];
        wrong += read_pixel(row + x * c.bytes, c.bytes) != want;
      }
      for (std::size_t b = static_cast<std::size_t>(c.w * c.bytes); b < pitch; ++b)
        past_rows += row[b] != kUntouched;
    }
    EXPECT_EQ(wrong, 0) << what;
    EXPECT_EQ(past_rows, 0) << what;
  }
}

TEST(WindowPixels, NoRoomDrawsNothing) {
  const auto frame = test_frame();
  std::vector<uint8_t> out(64, kUntouched);
  draw_window_pixels(*frame, test_palette(4), 4, 0, 0, out.data(), 16);
  draw_window_pixels(*frame, test_palette(4), 4, 4, 0, out.data(), 16);
  EXPECT_EQ(out, std::vector<uint8_t>(64, kUntouched));
}

}  // namespace
}  // namespace ml
