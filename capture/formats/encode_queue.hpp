#pragma once
// An encoder on a thread of its own, behind a queue of at most `depth`
// samples, so a slow encoder never holds up the ticks for long. When the
// queue is full a host that keeps pace (the window) does not wait: the
// sample repeats the newest picture still waiting, so the recording keeps
// its length and timing and only that sample's picture is lost. Otherwise
// (a headless run, where time is the tick count) the caller waits for room
// and every sample is exact. Memory stays at `depth` + 1 pictures (the
// one being encoded).
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "capture/sample_encoder.hpp"

namespace ml {

class EncodeQueue final : public SampleEncoder {
 public:
  EncodeQueue(std::unique_ptr<SampleEncoder> encoder, std::size_t depth, bool keep_pace);
  ~EncodeQueue() override;
  EncodeQueue(const EncodeQueue&) = delete;
  EncodeQueue& operator=(const EncodeQueue&) = delete;

  // The first error the encoder met, if any, else 0.
  int add(const uint8_t* pixels, int64_t index) override;
  // Waits for every queued sample, then completes the file.
  int finish() override;

  // Samples whose picture gave way to the one before (full queue).
  int64_t repeated() const;

 private:
  struct Entry {
    std::vector<uint8_t> pixels;
    int64_t first = 0;  // sample index
    int64_t count = 1;  // samples showing it
  };
  void work();
  void end_worker();

  std::unique_ptr<SampleEncoder> encoder_;
  std::size_t depth_;
  bool keep_pace_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Entry> waiting_;
  std::vector<std::vector<uint8_t>> spare_;  // pictures to reuse
  int error_ = 0;
  bool closing_ = false;
  int64_t repeated_ = 0;
  std::thread worker_;
};

}  // namespace ml
