#pragma once
// Recording the screen: an animated GIF or WebP that loops forever, or a
// video, as the file's extension says. The screen is sampled at a steady
// rate and each sample goes to the format's encoder (see gif_encoder.hpp,
// webp_encoder.hpp, video_encoder.hpp); a GIF or WebP plays after every
// frame, a video after every fragment. WebP and video encode on a thread of
// their own (encode_queue.hpp). A write error is reported once on standard
// error and ends the recording; the program goes on.
//
// A host calls start(), then add_frame() with the pictures it shows (the
// recorder takes the samples that have fallen due), then stop().
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "capture/byte_sink.hpp"
#include "capture/gif_timing.hpp"
#include "capture/record_format.hpp"
#include "gfx/frame.hpp"
#include "gfx/screen.hpp"

namespace ml {

class SampleEncoder;

// Every sample is a whole frame, whatever the format.
inline constexpr int kRecordWidth = Frame::kWidth;
inline constexpr int kRecordHeight = Frame::kHeight;

class Recorder {
 public:
  explicit Recorder(int samples_per_second = kDefaultRecordRate);
  // Each recording at the rate `settings` give its format.
  explicit Recorder(const RecordSettings& settings);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Creates `path` in the format its extension names and writes the
  // file's start into it; false with `error` naming the file. A file that
  // ends without a picture it can play (a full disk before the first, or
  // no sample at all) is removed.
  bool start(const std::string& path, std::string& error);
  // A GIF or a WebP over any sink; `name` is what messages call it.
  bool start(std::unique_ptr<ByteSink> sink, const std::string& name, std::string& error,
             RecordFormat format = RecordFormat::Gif);
  // Records with `encoder`, already open, at `rate` samples a second.
  void start(std::unique_ptr<SampleEncoder> encoder, int rate, const std::string& name);
  // Completes the file (waiting for the encoder to catch up).
  void stop();
  // Whether the last recording's file is there, playable (not removed).
  bool kept() const { return kept_; }

  bool recording() const { return encoder_ != nullptr; }
  bool failed() const { return failed_; }  // a write error ended it
  const std::string& failure() const { return failure_; }  // what it said then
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
  bool begin(std::unique_ptr<SampleEncoder> encoder, RecordFormat format,
             const std::string& name, std::string& error, int err);
  void fail(int err);
  // The encoder is done with: the file it made goes unless it plays.
  void end_encoder();

  RecordSettings settings_;
  int rate_;
  std::string name_;
  std::unique_ptr<SampleEncoder> encoder_;
  std::string file_;  // the file this recorder made, if it made one
  bool kept_ = false;
  std::unique_ptr<Frame> scratch_;
  int64_t samples_ = 0;
  bool failed_ = false;
  std::string failure_;
};

// Headless runs count time in ticks at `tick_rate` a second: the screen
// after tick `ticks` stands until the next tick ends, and every sample that
// falls in that time shows it.
void record_tick(Recorder& recorder, const Screen& screen, uint32_t ticks, double tick_rate);

}  // namespace ml
