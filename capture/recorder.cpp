/*
 * Hands samples to the encoder as they fall due and decides whether the file stays. The sample
 * count serves as the clock: with the rate, it gives the next sample's time. Finishing and failing
 * both go through end_encoder(), which clears the encoder, so the sampling loops end too.
 */
#include "capture/recorder.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "capture/atomic_file.hpp"
#include "capture/write_error.hpp"
#include "capture/sample_encoder.hpp"

namespace ml {

void Recorder::start(std::unique_ptr<SampleEncoder> encoder, int rate, const std::string& name) {
  // Before name_ changes, so a failure while finishing names the old recording.
  stop();
  name_ = name;
  rate_ = rate;
  samples_ = 0;
  failed_ = false;
  failure_.clear();
  kept_ = false;
  encoder_ = std::move(encoder);
}

void Recorder::stop() {
  if (!encoder_) return;
  if (const int err = encoder_->finish()) {
    fail(err);
    return;
  }
  end_encoder();
}

void Recorder::end_encoder() {
  kept_ = encoder_->playable();
  encoder_.reset();  // its file closed first
  if (!kept_ && !file_.empty()) remove_written_file(file_);
  file_.clear();
}

void Recorder::add_frame(const Frame& frame, std::chrono::nanoseconds elapsed) {
  while (recording() && next_sample_time() <= elapsed) add_frame(frame);
}

void Recorder::add_sample(const uint8_t* pixels) {
  if (!recording()) return;
  if (const int err = encoder_->add(pixels, samples_++)) fail(err);
}

void Recorder::fail(int err) {
  failure_ = write_error(name_, err);
  std::fprintf(stderr, "moirelight: recording stopped: %s\n", failure_.c_str());
  failed_ = true;
  end_encoder();
}

// At 30 samples and 60 ticks a second, tick 0 makes ceil(0.5) = 1 sample due, tick 1 adds none,
// and tick 2 makes it ceil(1.5) = 2.
void record_tick(Recorder& recorder, const Screen& screen, uint32_t ticks, double tick_rate) {
  // Sample k is due before tick `ticks` + 1 ends when k / rate < (ticks + 1) / tick_rate.
  const auto due = static_cast<int64_t>(
      std::ceil((static_cast<double>(ticks) + 1) * recorder.rate() / tick_rate));
  while (recorder.recording() && recorder.samples() < due) recorder.add_screen(screen);
}

}  // namespace ml
