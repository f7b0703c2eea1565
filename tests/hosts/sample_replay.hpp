#pragma once
// The run a recording was made of, played again and stopped at each
// sample's time: sample k shows the screen after tick
// floor(k * tick_rate / rate), as the viewer sees it then. Every run has one
// more sample at the end, of the screen it ends on: the last tick's, or the
// one it waits on for a key.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capture/recorder.hpp"
#include "gfx/frame.hpp"
#include "headless/headless_runner.hpp"
#include "present/present_timing.hpp"
#include "run/engine_driver.hpp"
#include "run/key_script.hpp"
#include "shell/engine.hpp"

namespace ml::test {

inline std::vector<ScheduledKey> keys_of(const char* script) {
  std::vector<ScheduledKey> keys;
  std::string error;
  EXPECT_TRUE(parse_key_script(script, keys, error)) << error;
  return keys;
}

// Records the run into `path`; its samples, or -1 when the recording failed.
inline int64_t record_run(Recorder& recorder, const std::string& path, uint16_t seed,
                          const char* script, std::optional<uint32_t> ticks, double tick_rate) {
  std::string error;
  EXPECT_TRUE(recorder.start(path, error)) << error;
  if (!recorder.recording()) return -1;
  {
    EngineDriver driver({.seed = seed, .keys = keys_of(script), .tick_limit = ticks});
    drive_headless(driver, &recorder, tick_rate);
  }
  recorder.stop();
  return recorder.failed() ? -1 : recorder.samples();
}

class SampleReplay {
 public:
  // `ticks`: none when the run ends waiting for a key.
  SampleReplay(uint16_t seed, const char* script, std::optional<uint32_t> ticks,
               double tick_rate, int rate)
      : driver_(std::make_unique<EngineDriver>(
            DriverSettings{.seed = seed, .keys = keys_of(script), .tick_limit = 0})),
        ticks_(ticks), tick_rate_(tick_rate), rate_(rate) {
    drive_headless(*driver_);
  }

  // The picture of sample k of `samples`, k rising from call to call.
  const std::vector<uint8_t>& at(int64_t k, int64_t samples) {
    const bool last = k == samples - 1;
    const bool last_of_waiting_run = last && !ticks_;
    const auto tick = last && ticks_ ? *ticks_
                                     : static_cast<uint32_t>(std::floor(
                                           static_cast<double>(k) * tick_rate_ / rate_));
    if (last_of_waiting_run || tick > engine().ticks()) {
      driver_->set_tick_limit(last_of_waiting_run ? std::nullopt : std::optional<uint32_t>(tick));
      drive_headless(*driver_);
    }
    compose_frame(engine().gfx().screen(), blink_visible(k * 1'000'000'000 / rate_), *frame_);
    picture_.assign(frame_->pixels.begin(), frame_->pixels.end());
    return picture_;
  }
  Engine& engine() { return driver_->engine(); }

 private:
  std::unique_ptr<EngineDriver> driver_;
  std::optional<uint32_t> ticks_;
  double tick_rate_;
  int rate_;
  std::unique_ptr<Frame> frame_ = std::make_unique<Frame>();
  std::vector<uint8_t> picture_;
};

}  // namespace ml::test
