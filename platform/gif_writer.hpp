#pragma once
// An animated GIF that is valid after every frame. giflib encodes each
// part into memory; the bytes then reach the sink so that at every moment
// the file ends in a trailer: a frame is written behind the current
// trailer, ending in a trailer of its own, and only then does its first
// byte replace the old trailer. A crash, a signal or a full disk between
// any two writes leaves a file that plays everything committed so far.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/vga_palette.hpp"
#include "platform/gif_delta.hpp"
#include "platform/gif_sink.hpp"

struct GifFileType;

namespace ml {

// 16 colours and a spare index for transparency need a table of 32.
inline constexpr int kGifColours = 32;
using GifPalette = std::array<Rgb8, kGifColours>;

class GifWriter {
 public:
  GifWriter() = default;
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // Writes the header, the colour table and the loop-forever block, then
  // the trailer. 0, or the errno of the failed write.
  int open(std::unique_ptr<GifSink> sink, int width, int height, const GifPalette& palette);

  // Appends one image of `rect` (rect.width x rect.height indices, which
  // giflib may mask in place), shown for `delay_cs` and left in place.
  // `transparent` is the index that keeps the pixel below, or -1.
  int add_image(PixelRect rect, uint8_t* pixels, int transparent, int delay_cs);

  // Rewrites the delay of the last image in place (two bytes).
  int set_last_delay(int delay_cs);

  void close();
  bool is_open() const { return gif_ != nullptr; }
  uint64_t file_size() const { return trailer_at_ + 1; }

 private:
  static int collect(GifFileType* gif, const uint8_t* data, int size);
  int commit_pending();

  std::unique_ptr<GifSink> sink_;
  GifFileType* gif_ = nullptr;
  std::vector<uint8_t> pending_;  // what giflib wrote since the last commit
  uint64_t trailer_at_ = 0;
  uint64_t last_delay_at_ = 0;    // 0: no image yet
};

}  // namespace ml
