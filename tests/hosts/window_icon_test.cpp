#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "sdl/window_icon.hpp"

namespace ml {
namespace {

const uint8_t* pixel(const IconImage& icon, int x, int y) {
  return &icon.rgba[static_cast<std::size_t>((y * icon.size + x) * 4)];
}

TEST(WindowIcon, IsTheCircleOnATransparentGround) {
  const IconImage icon = program_icon(64);
  ASSERT_EQ(icon.size, 64);
  ASSERT_EQ(icon.rgba.size(), 64u * 64u * 4u);
  for (const auto& [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}})
    EXPECT_EQ(pixel(icon, x, y)[3], 0) << x << "," << y;
  EXPECT_EQ(pixel(icon, 32, 32)[3], 255);
  int opaque = 0;
  for (int i = 0; i < 64 * 64; ++i) opaque += icon.rgba[static_cast<std::size_t>(i * 4 + 3)] == 255;
  // A circle fills pi/4 of its square.
  EXPECT_GT(opaque, 64 * 64 / 2);
  EXPECT_LT(opaque, 64 * 64 * 9 / 10);
}

// The packaged icons are made by ImageMagick from the program's screenshot
// (packaging/render_pictures.sh); the window's own comes out the same but
// for rounding where the two scalers weigh the edge pixels.
TEST(WindowIcon, MatchesThePackagedIcon) {
  const std::filesystem::path packaged =
      std::filesystem::path(MOIRELIGHT_PACKAGED_ICONS) / "64.png";
  if (!std::filesystem::exists(packaged)) GTEST_SKIP() << "no " << packaged << " (ImageMagick)";
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, packaged.c_str()));
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> want(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, want.data(), 0, nullptr));
  ASSERT_EQ(image.width, 64u);
  const IconImage icon = program_icon(64);
  long total = 0;
  int far = 0;
  for (std::size_t i = 0; i < want.size(); i += 4) {
    // Colour counts only as far as the pixel shows.
    for (std::size_t c = 0; c < 4; ++c) {
      const int a = c == 3 ? 255 : std::min(want[i + 3], icon.rgba[i + 3]);
      const int d = std::abs(int{want[i + c]} - int{icon.rgba[i + c]}) * a / 255;
      total += d;
      far += d > 64;
    }
  }
  EXPECT_LT(double(total) / double(want.size()), 4.0);
  EXPECT_LT(far, 64 * 64 * 4 / 100);
}

}  // namespace
}  // namespace ml
