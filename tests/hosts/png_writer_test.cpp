/*
 * Writes a known frame as a PNG and checks the file twice over, by its raw header bytes and by
 * decoding it with libpng and comparing each pixel with the palette. It also provokes two
 * failures, which must give a one-line message naming the target. Each test works in a directory
 * of its own, and listing that directory shows whether a temporary file stayed behind.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "gfx/vga_palette.hpp"
#include "capture/png/png_writer.hpp"

namespace ml {
namespace {

namespace fs = std::filesystem;

struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::path(testing::TempDir()) /
           ("png_writer_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The same seed and test name give the same path again, so leftovers of an earlier run go
    // first; files() must list only what this test makes.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
  std::vector<fs::path> files() const {
    std::vector<fs::path> v;
    for (const auto& e : fs::directory_iterator(path)) v.push_back(e.path());
    return v;
  }
};

// The colour changes every 7 pixels, an odd step, so two pixels sharing a byte can differ: pixels
// 6 and 7 are 0 and 1, and swapped halves would show.
std::unique_ptr<Frame> test_frame() {
  auto f = std::make_unique<Frame>();
  for (int i = 0; i < Frame::kWidth * Frame::kHeight; ++i)
    f->pixels[i] = static_cast<uint8_t>((i / 7 + i / 640) % 16);
  return f;
}

TEST(PngWriter, WritesA4BitPaletteImageThatReadsBack) {
  TempDir dir;
  const auto frame = test_frame();
  const std::string path = (dir.path / "shot.png").string();
  std::string error;
  ASSERT_TRUE(write_png(*frame, path, error)) << error;
  EXPECT_EQ(dir.files(), std::vector<fs::path>{path});

  // IHDR: bit depth and colour type follow the signature and chunk header.
  std::ifstream raw(path, std::ios::binary);
  // 8 bytes of signature, 8 of chunk length and type, and 4 each for width and height put the bit
  // depth at offset 24.
  std::vector<unsigned char> head(26);
  raw.read(reinterpret_cast<char*>(head.data()), 26);
  EXPECT_EQ(head[24], 4);  // bits per pixel
  EXPECT_EQ(head[25], 3);  // palette

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 480u);
  EXPECT_TRUE(image.format & PNG_FORMAT_FLAG_COLORMAP);
  EXPECT_EQ(image.colormap_entries, 16u);
  // Set only after the checks of the stored format above, and before PNG_IMAGE_SIZE, which depends
  // on it: 640 * 480 * 3 = 921600 bytes.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
  for (int i = 0; i < Frame::kWidth * Frame::kHeight; ++i) {
    const Rgb8 c = palette_rgb(frame->pixels[i]);
    ASSERT_EQ(rgb[3 * i], c.r) << i;
    ASSERT_EQ(rgb[3 * i + 1], c.g) << i;
    ASSERT_EQ(rgb[3 * i + 2], c.b) << i;
  }
}

TEST(PngWriter, FailureNamesTheFileAndLeavesNothing) {
  TempDir dir;
  const auto frame = test_frame();
  std::string error;
  const std::string missing = (dir.path / "no_such_dir" / "shot.png").string();
  EXPECT_FALSE(write_png(*frame, missing, error));
  EXPECT_NE(error.find(missing), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  EXPECT_TRUE(dir.files().empty());

  // The rename onto a directory fails after the data is written: the
  // temporary file goes too.
  const fs::path taken = dir.path / "taken.png";
  fs::create_directory(taken);
  fs::create_directory(taken / "inside");  // a non-empty directory
  error.clear();
  EXPECT_FALSE(write_png(*frame, taken.string(), error));
  EXPECT_NE(error.find(taken.string()), std::string::npos) << error;
  EXPECT_EQ(dir.files(), std::vector<fs::path>{taken});
}

}  // namespace
}  // namespace ml
