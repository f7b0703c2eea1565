#pragma once
// An animated WebP container that plays after every frame. The file is
// RIFF "WEBP": a VP8X chunk (animation, alpha), ANIM (loop forever), then
// one ANMF chunk per frame, each holding the VP8L bitstream of its
// rectangle. A frame is written past the end the RIFF size declares, and
// only then does the size (four bytes in place) take it in; readers stop
// at that size, so a crash, a signal or a full disk between any two writes
// leaves a file that plays every frame committed so far.
#include <cstdint>
#include <memory>
#include <vector>

#include "capture/byte_sink.hpp"
#include "capture/gif_delta.hpp"

namespace ml {

// The longest a frame can be shown: ANMF keeps the duration in 24 bits.
inline constexpr int64_t kMaxWebpDurationMs = 0xFFFFFF;

enum class WebpBlend : uint8_t { OverPrevious, Replace };

class WebpWriter {
 public:
  // The header and the animation's settings; 0 or the errno.
  int open(std::unique_ptr<ByteSink> sink, int width, int height);
  // One frame over `rect`, shown for `duration_ms` and left in place.
  // ANMF stores offsets halved: `rect` starts on even x and y.
  // `vp8l` is a whole VP8L chunk (header included) as WebPEncode makes it.
  int add_frame(PixelRect rect, WebpBlend blend, int64_t duration_ms,
                const uint8_t* vp8l, std::size_t size);
  // Rewrites the last frame's duration in place (three bytes).
  int set_last_duration(int64_t duration_ms);
  void close();
  bool is_open() const { return sink_ != nullptr; }

 private:
  int commit_size();

  std::unique_ptr<ByteSink> sink_;
  std::vector<uint8_t> chunk_;
  uint64_t end_ = 0;            // where the committed file ends
  uint64_t last_duration_at_ = 0;  // 0: no frame yet
};

}  // namespace ml
