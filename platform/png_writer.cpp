/*
 * Saves a frame of colour indices as a 16-colour PNG. write_png() makes a new file beside the
 * target, encodes into it, closes it and renames it over the target. An empty reason means success
 * throughout; the first failure sets it, the temporary file is removed and the target stays as it
 * was.
 */
#include "platform/png_writer.hpp"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "gfx/vga_palette.hpp"

namespace ml {

namespace {

constexpr int kColours = 16;  // 16 entries: libpng stores 4 bits a pixel

// Packs the colours as libpng reads them, three bytes each: colour 5 takes bytes 15 to 17.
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

// Creates a new file beside `path`; -1 with errno set on failure.
int create_temp(const std::string& path, std::string& temp) {
  // O_EXCL refuses a name that exists, so another writer's file is not reused. Only that refusal
  // leads to the next number; process 42 saving a.png tries a.png.42-0.tmp, then a.png.42-1.tmp,
  // up to 100.
  for (int attempt = 0;; ++attempt) {
    temp = path + "." + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp";
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST || attempt == 100) return fd;
  }
}

// Encodes into an open stream; empty on success, else the reason.
std::string encode(const Frame& frame, std::FILE* file) {
  png_image image;
  // libpng expects the fields not set below to be zero.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = Frame::kWidth;
  image.height = Frame::kHeight;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = kColours;
  const auto colours = palette();
  const int ok = png_image_write_to_stdio(&image, file, 0, frame.pixels.data(),
                                          Frame::kWidth, colours.data());
  std::string reason;
  if (!ok) reason = image.message[0] ? image.message : "PNG encoding failed";
  png_image_free(&image);
  return reason;
}

}  // namespace

bool write_png(const Frame& frame, const std::string& path, std::string& error) {
  const auto fail = [&](const std::string& reason) {
    error = "cannot write " + path + ": " + reason;
    return false;
  };
  std::string temp;
  const int fd = create_temp(path, temp);
  if (fd < 0) return fail(std::strerror(errno));
  std::FILE* file = fdopen(fd, "wb");
  if (!file) {
    // Saved first, as close() and unlink() may change errno.
    const int e = errno;
    close(fd);
    unlink(temp.c_str());
    return fail(std::strerror(e));
  }
  std::string reason = encode(frame, file);
  // A full disk may show only when the buffer is written out, so both flush and close are checked.
  // The close runs even after a failed encode.
  if (std::fflush(file) != 0 && reason.empty()) reason = std::strerror(errno);
  if (std::fclose(file) != 0 && reason.empty()) reason = std::strerror(errno);
  // Renamed only after a clean close, so the target is replaced by a finished file or not at all.
  if (reason.empty() && std::rename(temp.c_str(), path.c_str()) != 0)
    reason = std::strerror(errno);
  if (!reason.empty()) {
    unlink(temp.c_str());
    return fail(reason);
  }
  return true;
}

}  // namespace ml
