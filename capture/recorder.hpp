#pragma once
// Recording the screen as an animated GIF that loops forever. The screen is
// sampled at a steady rate; each sample becomes a frame of only the
// rectangle that changed, unchanged pixels in it transparent (a colour the
// frame's changes do not use, else the spare index 16), and a sample like
// the last one just lengthens the last frame's delay. The file is
// valid after every sample. A write error is reported once on standard
// error and ends the recording; the program goes on.
//
// A host calls start(), then add_frame() with the pictures it shows (the
// recorder takes the samples that have fallen due), then stop().
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/screen.hpp"
#include "capture/gif_timing.hpp"
#include "capture/gif_writer.hpp"

namespace ml {

struct Frame;

inline constexpr int kRecordWidth = 640;
inline constexpr int kRecordHeight = 480;

// The VGA colours.
GifPalette recording_palette();

class Recorder {
 public:
  explicit Recorder(int samples_per_second = kDefaultRecordRate);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Creates `path` and writes an empty animation into it; false with
  // `error` naming the file.
  bool start(const std::string& path, std::string& error);
  // The same over any sink; `name` is what messages call it.
  bool start(std::unique_ptr<GifSink> sink, const std::string& name, std::string& error);
  void stop();

  bool recording() const { return writer_.is_open(); }
  bool failed() const { return failed_; }  // a write error ended it
  int rate() const { return rate_; }
  int64_t samples() const { return samples_; }

  // When the next sample falls due, as time since start.
  std::chrono::nanoseconds next_sample_time() const {
    return std::chrono::nanoseconds(samples_ * 1'000'000'000 / rate_);
  }
  // Every sample due by `elapsed` (time since start) shows `frame`. A
  // window calls it with the picture it shows, before that picture
  // changes and at least once a sample period while nothing changes
  // (waking at next_sample_time()), so idle stretches are sampled too.
  void add_frame(const Frame& frame, std::chrono::nanoseconds elapsed);
  // The next sample shows `frame`.
  void add_frame(const Frame& frame);
  // The next sample shows `screen` as a window would show it then
  // (blinking text follows the sample's time).
  void add_screen(const Screen& screen);
  // The next sample: 640 x 480 colour indices 0-15.
  void add_sample(const uint8_t* pixels);

 private:
  int write_sample(const uint8_t* pixels, int64_t start_cs, int64_t end_cs);
  void fail(int err);

  int rate_;
  std::string name_;
  GifWriter writer_;
  std::vector<uint8_t> shown_;  // the picture the file ends on
  std::vector<uint8_t> delta_;
  std::unique_ptr<Frame> scratch_;
  int64_t samples_ = 0;
  int64_t image_start_cs_ = 0;  // when the last image in the file begins
  bool failed_ = false;
};

// Headless runs count time in ticks at `tick_rate` a second: the screen
// after tick `ticks` stands until the next tick ends, and every sample that
// falls in that time shows it.
void record_tick(Recorder& recorder, const Screen& screen, uint32_t ticks, double tick_rate);

}  // namespace ml
