#pragma once
// Samples into an animated GIF: each sample becomes a frame of only the
// rectangle that changed, and a sample like the last one just lengthens
// the last frame's delay. A frame is compressed several ways: with the
// unchanged pixels free to be transparent (a colour the frame's changes do
// not use, else the spare index 16) or their own colour, looking ahead
// where both would do if the changes are light; for sparse changes also
// with them only transparent and with the look ahead the other way; as an
// opaque crop; and over a table of the image's own where its narrower
// codes may pay for it. Each clears a full string table or keeps it; the
// smallest goes into the file. The first picture, whole and once a file,
// is tried more ways.
#include <memory>
#include <vector>

#include "capture/gif/gif_writer.hpp"
#include "capture/gif_delta.hpp"
#include "capture/gif_lzw.hpp"
#include "capture/sample_encoder.hpp"

namespace ml {

// The VGA colours.
GifPalette recording_palette();

class GifEncoder final : public SampleEncoder {
 public:
  explicit GifEncoder(int rate) : rate_(rate) {}
  // Writes an empty animation into `sink`; 0 or the errno.
  int open(std::unique_ptr<ByteSink> sink);
  int add(const uint8_t* pixels, int64_t index) override;
  int finish() override;
  bool playable() const override { return first_written_; }

 private:
  // The smallest encoding of the first picture, whole.
  const GifImageCodes& encode_first(const uint8_t* pixels);
  // The smallest encoding of `rect` of `pixels` over what the file shows.
  const GifImageCodes& encode_change(const uint8_t* pixels, PixelRect rect);

  int rate_;
  bool first_written_ = false;  // each image goes in with the trailer after it
  GifWriter writer_;
  LzwEncoder lzw_;
  std::vector<uint8_t> shown_;  // the picture the file ends on
  std::vector<uint8_t> delta_;
  std::vector<uint8_t> local_;  // delta_ in the indices of an image's own table
  // The tries of one frame: three of the free layout and three of an own
  // table, and the opaque crop, each both ways with a full table; or of
  // the first image.
  static constexpr std::size_t kTries = 14;
  GifImageCodes candidates_[kTries];
  int64_t image_start_cs_ = 0;  // when the last image in the file begins
};

}  // namespace ml
