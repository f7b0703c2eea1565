#include "web/web_recording.hpp"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "capture/byte_sink.hpp"
#include "capture/gif/gif_encoder.hpp"
#include "capture/recorder.hpp"
#include "gfx/frame.hpp"

namespace ml {

// The recording's bytes in memory, where the page collects them.
class MemorySink final : public ByteSink {
 public:
  explicit MemorySink(std::vector<uint8_t>& bytes) : bytes_(bytes) { bytes_.clear(); }
  int write_at(uint64_t offset, const uint8_t* data, std::size_t size) override {
    // Writing past the end grows the vector; writing inside it overwrites, so earlier bytes can be
    // patched.
    const uint64_t end = offset + size;
    if (end > bytes_.max_size()) return EFBIG;
    if (end > bytes_.size()) bytes_.resize(static_cast<std::size_t>(end));
    std::memcpy(bytes_.data() + offset, data, size);
    return 0;
  }
  void truncate(uint64_t size) override {
    if (size < bytes_.size()) bytes_.resize(static_cast<std::size_t>(size));
  }

 private:
  std::vector<uint8_t>& bytes_;
};

struct WebRecording::Active {
  Recorder recorder;
  int64_t origin_ns;
};

WebRecording::WebRecording() = default;
// Defined here because unique_ptr needs the complete Active to delete it.
WebRecording::~WebRecording() = default;

bool WebRecording::active() const { return active_ != nullptr; }

bool WebRecording::start(int samples_per_second, const Frame& frame, int64_t now_ns) {
  if (active_) return true;
  auto active = std::unique_ptr<Active>(new Active{Recorder(samples_per_second), now_ns});
  auto gif = std::make_unique<GifEncoder>(samples_per_second);
  // Making the sink empties bytes_, so the previous recording is gone even when opening fails.
  if (gif->open(std::make_unique<MemorySink>(bytes_)) != 0) return false;
  active->recorder.start(std::move(gif), samples_per_second, "recording");
  active_ = std::move(active);
  active_->recorder.add_frame(frame, std::chrono::nanoseconds(0));
  return true;
}

void WebRecording::showing(const Frame& frame, int64_t now_ns) {
  if (active_)
    active_->recorder.add_frame(frame, std::chrono::nanoseconds(now_ns - active_->origin_ns));
}

const std::vector<uint8_t>& WebRecording::stop(const Frame& frame, int64_t now_ns) {
  if (!active_) return bytes_;
  // The last picture has to be extended to now before the recorder stops.
  showing(frame, now_ns);
  active_->recorder.stop();
  active_.reset();
  return bytes_;
}

}  // namespace ml
