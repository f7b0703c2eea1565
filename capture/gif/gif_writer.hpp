#pragma once
// An animated GIF that is valid after every frame. Each frame is put
// together in memory; the bytes then reach the sink so that at every moment
// the file ends in a trailer: a frame is written behind the current
// trailer, ending in a trailer of its own, and only then does its first
// byte replace the old trailer. A crash, a signal or a full disk between
// any two writes leaves a file that plays everything committed so far.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "capture/byte_sink.hpp"
#include "gfx/vga_palette.hpp"
#include "present/changed_regions.hpp"

namespace ml {

// The file's colour table: the 16 colours.
inline constexpr int kGifColours = 16;
using GifPalette = std::array<Rgb8, kGifColours>;
// An image that changes pixels to all 16 colours has no colour to spare for
// transparency; it may carry a table of 32 of its own, the 16 then black,
// and index 16 is transparent.
inline constexpr int kWideColours = 32;
inline constexpr uint8_t kSpareIndex = 16;

// One image's compressed pixels and how to read them.
struct GifImageCodes {
  PixelRect rect;
  int transparent = -1;      // the index that keeps the pixel below, or -1
  // The image's own colour table, if any: table_size entries (a power of
  // two from 2 to kWideColours), entry i the file's colour table[i], black
  // from kGifColours on. 0 for the file's table.
  int table_size = 0;
  std::array<uint8_t, kWideColours> table{};
  int min_code_size = 2;     // LZW codes start one bit wider
  std::vector<uint8_t> codes;  // the LZW code stream, not yet in sub-blocks
};

class GifWriter {
 public:
  // Writes the header, the colour table and the loop-forever block, then
  // the trailer. 0, or the errno of the failed write.
  int open(std::unique_ptr<ByteSink> sink, int width, int height, const GifPalette& palette);

  // Appends one image, shown for `delay_cs` and left in place.
  int add_image(const GifImageCodes& image, int delay_cs);

  // Rewrites the delay of the last image in place (two bytes).
  int set_last_delay(int delay_cs);

  void close();
  bool is_open() const { return sink_ != nullptr; }

 private:
  int commit_pending();

  std::unique_ptr<ByteSink> sink_;
  GifPalette palette_{};
  std::vector<uint8_t> pending_;  // the next frame, and a trailer
  uint64_t trailer_at_ = 0;
  uint64_t last_delay_at_ = 0;    // 0: no image yet
};

}  // namespace ml
