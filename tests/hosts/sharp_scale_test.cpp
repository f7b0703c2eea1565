// The sharp fill's picture against its definition worked out the slow way
// in floating point: the frame repeated to the whole multiple at or above
// the picture, then each output pixel sampled at its centre between the
// two nearest repeated pixels in each direction.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "frame_fixture.hpp"
#include "gfx/vga_palette.hpp"
#include "present/lane_mix.hpp"
#include "present/layout.hpp"
#include "present/scale_frame.hpp"

namespace ml {
namespace {

struct Layout {
  int bytes;
  ChannelMasks masks;
  uint32_t alpha;
};

// One channel's 8-bit value from a pixel value of `mask`'s bits.
int channel(uint32_t pixel, uint32_t mask) {
  const int shift = std::countr_zero(mask), bits = std::popcount(mask);
  const uint32_t v = (pixel & mask) >> shift;
  return bits >= 8 ? static_cast<int>(v >> (bits - 8)) : static_cast<int>(v << (8 - bits));
}

// A pixel value of `mask`'s bits from a channel's 8-bit value.
uint32_t place(uint8_t v, uint32_t mask) {
  const int shift = std::countr_zero(mask), bits = std::popcount(mask);
  return (bits >= 8 ? uint32_t{v} << (bits - 8) : uint32_t{v} >> (8 - bits)) << shift;
}

// The 16 colours in pixels of layout `l`.
WindowPalette pixel_values(const Layout& l) {
  WindowPalette pal{};
  for (std::size_t i = 0; i < 16; ++i) {
    const Rgb8 c = palette_rgb(static_cast<int>(i));
    pal[i] = l.alpha | place(c.r, l.masks.red) | place(c.g, l.masks.green) |
             place(c.b, l.masks.blue);
  }
  return pal;
}

// The mixed red, green and blue at output (x, y) of a `w` x `h` picture,
// 0-255, mixing the channels of pixel values `pal` of layout `l`.
std::array<double, 3> reference(const Frame& f, int w, int h, int x, int y,
                                const WindowPalette& pal, const Layout& l) {
  const int s = sharp_prescale({0, 0, w, h});
  const auto sample = [&](int fx, int fy) {
    const uint32_t v = pal[f.pixels[static_cast<std::size_t>(fy) * Frame::kWidth + fx] & 15];
    return std::array<double, 3>{static_cast<double>(channel(v, l.masks.red)),
                                 static_cast<double>(channel(v, l.masks.green)),
                                 static_cast<double>(channel(v, l.masks.blue))};
  };
  const auto taps = [s](int at, int out, int frame) {
    const double u = (at + 0.5) * frame * s / out - 0.5;
    const int left = static_cast<int>(std::floor(u));
    const int right = std::min(left + 1, frame * s - 1);
    return std::tuple{left / s, right / s, u - left};
  };
  const auto [x0, x1, fx] = taps(x, w, Frame::kWidth);
  const auto [y0, y1, fy] = taps(y, h, Frame::kHeight);
  const auto a = sample(x0, y0), b = sample(x1, y0), c = sample(x0, y1), d = sample(x1, y1);
  std::array<double, 3> mixed{};
  for (std::size_t i = 0; i < 3; ++i)
    mixed[i] = (a[i] * (1 - fx) + b[i] * fx) * (1 - fy) + (c[i] * (1 - fx) + d[i] * fx) * fy;
  return mixed;
}

TEST(SharpScale, EveryPixelMixesItsNeighboursAsTheDefinitionSays) {
  // Sizes of 1366x768, 1920x1080 and 1600x900 screens, a window a little
  // over one frame and one below it; XRGB with alpha set, BGR, 565 and 332
  // pixels.
  const Layout xrgb{4, {0xFF0000, 0xFF00, 0xFF}, 0xFF000000u};
  struct Case {
    int w, h;
    Layout l;
  };
  const Case cases[] = {
      {1024, 768, xrgb},
      {1440, 1080, xrgb},
      {1200, 900, xrgb},
      {700, 525, xrgb},
      {500, 375, xrgb},
      {1024, 768, {4, {0xFF, 0xFF00, 0xFF0000}, 0}},
      {1024, 768, {2, {0xF800, 0x07E0, 0x001F}, 0}},
      {700, 525, {1, {0xE0, 0x1C, 0x03}, 0}},
  };
  const auto frame = test::position_coloured_frame();
  for (const Case& cs : cases) {
    const Layout& l = cs.l;
    const WindowPalette pal = pixel_values(l);
    const PictureScaling how{Scaling::Sharp, l.masks};
    const std::size_t pitch = static_cast<std::size_t>(cs.w * l.bytes + 8);
    std::vector<uint8_t> out(pitch * static_cast<std::size_t>(cs.h), 0xEE);
    scale_frame(*frame, cs.w, cs.h, pal, l.bytes, out.data(), pitch, how);
    int wrong = 0, past_rows = 0;
    const int bits[] = {std::popcount(l.masks.red), std::popcount(l.masks.green),
                        std::popcount(l.masks.blue)};
    for (int y = 0; y < cs.h; ++y) {
      const uint8_t* row = out.data() + static_cast<std::size_t>(y) * pitch;
      for (int x = 0; x < cs.w; ++x) {
        uint32_t v = 0;
        std::memcpy(&v, row + x * l.bytes, static_cast<std::size_t>(l.bytes));
        wrong += (v & ~(l.masks.red | l.masks.green | l.masks.blue) &
                  (l.bytes == 4 ? ~0u : (1u << (8 * l.bytes)) - 1)) != l.alpha;
        const uint32_t masks[] = {l.masks.red, l.masks.green, l.masks.blue};
        const std::array<double, 3> want = reference(*frame, cs.w, cs.h, x, y, pal, l);
        for (std::size_t c = 0; c < 3; ++c) {
          // Two 256ths of rounding, and what the channel's bits drop.
          const double slack = 2.0 + (256 >> bits[c]);
          wrong += std::abs(channel(v, masks[c]) - want[c]) > slack;
        }
      }
      for (std::size_t b = static_cast<std::size_t>(cs.w * l.bytes); b < pitch; ++b)
        past_rows += row[b] != 0xEE;
    }
    const std::string what = std::to_string(cs.w) + "x" + std::to_string(cs.h) + " at " +
                             std::to_string(l.bytes) + " bytes";
    EXPECT_EQ(wrong, 0) << what;
    EXPECT_EQ(past_rows, 0) << what;
  }
}

TEST(SharpScale, WholeMultiplesAreTheFrameRepeatedAndPalettesAreNeverMixed) {
  // At 1x and 2x the sharp picture is the whole-multiple one, pixel for
  // pixel, when the pixel values are the palette's colours; a palette of
  // pixel values (no channels) gets the whole-multiple scaler at the sharp
  // size.
  const auto frame = test::position_coloured_frame();
  WindowPalette xrgb{};
  for (int i = 0; i < 16; ++i) {
    const Rgb8 c = palette_rgb(i);
    xrgb[static_cast<std::size_t>(i)] =
        0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
  }
  const PictureScaling sharp{Scaling::Sharp, {0xFF0000, 0xFF00, 0xFF}};
  for (const int scale : {1, 2, 3}) {
    const int w = Frame::kWidth * scale, h = Frame::kHeight * scale;
    std::vector<uint32_t> mixed(static_cast<std::size_t>(w) * h), whole(mixed.size());
    scale_frame(*frame, w, h, xrgb, 4, reinterpret_cast<uint8_t*>(mixed.data()), w * 4u, sharp);
    scale_frame(*frame, w, h, xrgb, 4, reinterpret_cast<uint8_t*>(whole.data()), w * 4u);
    EXPECT_EQ(mixed, whole) << scale << "x";
  }
  WindowPalette indices{};
  for (uint32_t i = 0; i < 16; ++i) indices[i] = 100 + i;
  std::vector<uint8_t> a(1024 * 768), b(a.size());
  scale_frame(*frame, 1024, 768, indices, 1, a.data(), 1024, {Scaling::Sharp, {}});
  scale_frame(*frame, 1024, 768, indices, 1, b.data(), 1024);
  EXPECT_EQ(a, b);
}

// The page mixes rows in 64-bit words: every weight, the extremes of every
// lane, and row lengths that leave a tail of single lanes.
TEST(SharpScale, MixingInWordsIsMixingLaneByLane) {
  std::vector<uint8_t> upper(37), lower(37), singly(37), words(37);
  uint32_t seed = 7;
  for (int weight = 1; weight < 256; ++weight)
    for (int pattern = 0; pattern < 4; ++pattern) {
      for (std::size_t i = 0; i < upper.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        const auto noise = static_cast<uint8_t>(seed >> 16);
        upper[i] = pattern == 0 ? 255 : pattern == 1 ? 0 : noise;
        lower[i] = pattern == 0 ? 0 : pattern == 1 ? 255 : static_cast<uint8_t>(seed >> 24);
      }
      for (std::size_t n : {std::size_t{0}, std::size_t{7}, std::size_t{8}, std::size_t{37}}) {
        std::fill(singly.begin(), singly.end(), 1);
        std::fill(words.begin(), words.end(), 1);
        mix_lanes_singly(upper.data(), lower.data(), static_cast<uint16_t>(weight), n, singly.data());
        mix_lanes_in_words(upper.data(), lower.data(), static_cast<uint16_t>(weight), n, words.data());
        ASSERT_EQ(singly, words) << "weight " << weight << ", " << n << " lanes";
      }
    }
}

}  // namespace
}  // namespace ml
