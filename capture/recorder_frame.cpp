// The recorder's link to the composed frame: what a viewer sees of the
// screen, text mode included.
#include "gfx/frame.hpp"
#include "present/present_timing.hpp"
#include "capture/recorder.hpp"
#include "capture/sample_encoder.hpp"

namespace ml {

// Here, where the frame is a complete type.
Recorder::Recorder(int samples_per_second)
    : Recorder(RecordSettings{.rate = samples_per_second}) {}
Recorder::Recorder(const RecordSettings& settings)
    : settings_(settings), rate_(record_rate_for(RecordFormat::Gif, settings.rate)) {}
Recorder::~Recorder() { stop(); }

void Recorder::add_frame(const Frame& frame) { add_sample(frame.pixels.data()); }

void Recorder::add_screen(const Screen& screen) {
  if (!scratch_) scratch_ = std::make_unique<Frame>();
  // Blinking text as the window shows it at that time.
  compose_frame(screen, blink_visible(next_sample_time().count()), *scratch_);
  add_frame(*scratch_);
}

}  // namespace ml
