#include "capture/png/png_writer.hpp"

#include <png.h>

#include <array>
#include <cstdio>
#include <cstring>

#include "gfx/vga_palette.hpp"
#include "capture/atomic_file.hpp"

namespace ml {

namespace {

constexpr int kColours = 16;  // 16 entries: libpng stores 4 bits a pixel

std::array<png_byte, 3 * kColours> palette() {
  std::array<png_byte, 3 * kColours> p{};
  for (int i = 0; i < kColours; ++i) {
    const Rgb8 c = palette_rgb(i);
    p[3 * i] = c.r;
    p[3 * i + 1] = c.g;
    p[3 * i + 2] = c.b;
  }
  return p;
}

// Encodes into an open stream; 0 on success, else why it failed (all
// that the encoder can fail on here is the write).
int encode(const Frame& frame, std::FILE* file) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = Frame::kWidth;
  image.height = Frame::kHeight;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = kColours;
  const auto colours = palette();
  const int ok = png_image_write_to_stdio(&image, file, 0, frame.pixels.data(),
                                          Frame::kWidth, colours.data());
  png_image_free(&image);
  return ok ? 0 : write_failure(file);
}

}  // namespace

bool write_png(const Frame& frame, const std::string& path, std::string& error) {
  AtomicFile out;
  if (!out.open(path, error)) return false;
  if (const int err = encode(frame, out.file())) {
    error = write_error(path, err);
    return false;  // the partial file goes with `out`
  }
  return out.commit(error);
}

}  // namespace ml
