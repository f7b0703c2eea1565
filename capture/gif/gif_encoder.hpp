#pragma once
// Samples into an animated GIF: each sample becomes a frame of only the
// rectangle that changed, unchanged pixels in it transparent (a colour the
// frame's changes do not use, else the spare index 16), and a sample like
// the last one just lengthens the last frame's delay.
#include <memory>
#include <vector>

#include "capture/gif/gif_writer.hpp"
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
  int rate_;
  bool first_written_ = false;  // each image goes in with the trailer after it
  GifWriter writer_;
  std::vector<uint8_t> shown_;  // the picture the file ends on
  std::vector<uint8_t> delta_;
  int64_t image_start_cs_ = 0;  // when the last image in the file begins
};

}  // namespace ml
