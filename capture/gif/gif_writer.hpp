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

#include "capture/byte_sink.hpp"
#include "capture/gif_delta.hpp"
#include "gfx/vga_palette.hpp"

struct GifFileType;
struct ColorMapObject;

namespace ml {

// The file's colour table: the 16 colours.
inline constexpr int kGifColours = 16;
using GifPalette = std::array<Rgb8, kGifColours>;
// An image that changes pixels to all 16 colours has no colour to spare for
// transparency; it carries a table of 32 of its own, the 16 then black, and
// index 16 is transparent.
inline constexpr int kWideColours = 32;
inline constexpr uint8_t kSpareIndex = 16;

class GifWriter {
 public:
  GifWriter() = default;
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // Writes the header, the colour table and the loop-forever block, then
  // the trailer. 0, or the errno of the failed write.
  int open(std::unique_ptr<ByteSink> sink, int width, int height, const GifPalette& palette);

  // Appends one image of `rect` (rect.width x rect.height indices up to
  // `max_index`, which giflib may mask in place), shown for `delay_cs` and
  // left in place. `transparent` is the index that keeps the pixel below,
  // or -1. Above 15 the image has the table of 32; otherwise its codes are
  // as narrow as its indices allow.
  int add_image(PixelRect rect, uint8_t* pixels, int transparent, int delay_cs,
                int max_index);

  // Rewrites the delay of the last image in place (two bytes).
  int set_last_delay(int delay_cs);

  void close();
  bool is_open() const { return gif_ != nullptr; }

 private:
  static int collect(GifFileType* gif, const uint8_t* data, int size);
  int commit_pending();

  std::unique_ptr<ByteSink> sink_;
  GifFileType* gif_ = nullptr;
  ColorMapObject* wide_table_ = nullptr;
  std::vector<uint8_t> pending_;  // what giflib wrote since the last commit
  uint64_t trailer_at_ = 0;
  uint64_t last_delay_at_ = 0;    // 0: no image yet
};

}  // namespace ml
