#pragma once
// Samples into a lossless animated WebP that loops forever. Like the GIF,
// each sample becomes a frame of only the rectangle that changed (widened
// to even x and y, as the container stores them), blended over the last,
// its unchanged pixels transparent; a sample like the last one lengthens
// the last frame's duration. Frames of at most 16 colours, transparency
// included, let the lossless encoder pack several pixels in each code.
// Durations are whole milliseconds, floor(1000 k / rate) apart.
#include <memory>
#include <vector>

#include "capture/sample_encoder.hpp"
#include "capture/webp_writer.hpp"

struct WebPConfig;
struct WebPMemoryWriter;

namespace ml {

class WebpEncoder final : public SampleEncoder {
 public:
  // `effort`: 0 (fastest) to kMaxWebpEffort (smallest).
  WebpEncoder(int rate, int effort);
  ~WebpEncoder() override;
  WebpEncoder(const WebpEncoder&) = delete;
  WebpEncoder& operator=(const WebpEncoder&) = delete;

  int open(std::unique_ptr<ByteSink> sink);

  // libwebp's method (0-6) and quality (0-100) for large frames, then for
  // frames of at most 256 x 256 pixels.
  struct Effort {
    int method;
    float quality;
    int small_method;
    float small_quality;
  };
  int add(const uint8_t* pixels, int64_t index) override;
  int finish() override;

 private:
  int write_frame(PixelRect rect, WebpBlend blend, int64_t duration_ms);
  int encode(PixelRect rect);  // argb_ into encoded_

  int rate_;
  Effort effort_;
  std::unique_ptr<WebPConfig> config_;
  std::unique_ptr<WebPMemoryWriter> encoded_;
  WebpWriter writer_;
  std::vector<uint8_t> shown_;    // the picture the file ends on
  std::vector<uint8_t> delta_;    // indices, 16 for "unchanged"
  std::vector<uint32_t> argb_;    // what the encoder is given
  int64_t frame_start_ms_ = 0;    // when the last frame in the file begins
};

}  // namespace ml
