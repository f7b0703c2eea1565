// The recorder's link to the composed frame: what a viewer sees of the
// screen, text mode included.
#include "platform/recorder.hpp"

#if __has_include("gfx/frame.hpp")
#include "gfx/frame.hpp"
#define MOIRELIGHT_HAVE_FRAME 1
#else
// Until the composed frame is available: graphics mode only.
namespace ml {
struct Frame {
  static constexpr int kWidth = 640, kHeight = 480;
  std::array<uint8_t, kWidth * kHeight> pixels;
};
}  // namespace ml
#endif

namespace ml {

// Here, where the frame is a complete type.
Recorder::Recorder(int samples_per_second) : rate_(samples_per_second) {}
Recorder::~Recorder() { stop(); }

void Recorder::add_frame(const Frame& frame) { add_sample(frame.pixels.data()); }

void Recorder::add_screen(const Screen& screen) {
  if (!scratch_) scratch_ = std::make_unique<Frame>();
#ifdef MOIRELIGHT_HAVE_FRAME
  compose_frame(screen, blink_visible_at(next_sample_cs()), *scratch_);
#else
  scratch_->pixels = screen.pixels;
#endif
  add_frame(*scratch_);
}

}  // namespace ml
