/*
 * Passes samples from the calling thread to one worker, which feeds them to the wrapped encoder in
 * order. Both sides share the queue under one mutex and one condition variable, but the encoder
 * runs unlocked. Its first error drops what is waiting, ends the worker and is returned from then
 * on.
 */
#include "capture/formats/encode_queue.hpp"

#include "capture/recorder.hpp"

namespace ml {

namespace {
constexpr std::size_t kPixels = std::size_t{kRecordWidth} * kRecordHeight;
}  // namespace

// A depth of at least 1 means a full queue has a newest entry for add to extend.
EncodeQueue::EncodeQueue(std::unique_ptr<SampleEncoder> encoder, std::size_t depth,
                         bool keep_pace)
    : encoder_(std::move(encoder)), depth_(depth < 1 ? 1 : depth), keep_pace_(keep_pace) {
  worker_ = std::thread([this] { work(); });
}

EncodeQueue::~EncodeQueue() { end_worker(); }

int EncodeQueue::add(const uint8_t* pixels, int64_t index) {
  std::unique_lock lock(mutex_);
  if (error_) return error_;
  if (waiting_.size() >= depth_) {
    if (keep_pace_) {
      // Relies on consecutive indexes: with 5 and 6 waiting at depth 2, adding 7 gives entry 6 a
      // count of 2, encoded as 6 and 7.
      ++waiting_.back().count;
      ++repeated_;
      return 0;
    }
    changed_.wait(lock, [&] { return waiting_.size() < depth_ || error_; });
    if (error_) return error_;
  }
  Entry entry;
  // Reuses a finished picture's buffer to spare an allocation.
  if (!spare_.empty()) {
    entry.pixels = std::move(spare_.back());
    spare_.pop_back();
  }
  entry.pixels.assign(pixels, pixels + kPixels);
  entry.first = index;
  waiting_.push_back(std::move(entry));
  changed_.notify_all();
  return 0;
}

void EncodeQueue::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return !waiting_.empty() || closing_; });
    if (waiting_.empty()) return;  // closing, and nothing left
    // Taken out, so repeats only ever land on an entry still waiting.
    Entry entry = std::move(waiting_.front());
    waiting_.pop_front();
    lock.unlock();
    int err = 0;
    for (int64_t i = 0; i < entry.count && !err; ++i)
      err = encoder_->add(entry.pixels.data(), entry.first + i);
    lock.lock();
    spare_.push_back(std::move(entry.pixels));
    if (err) {
      error_ = err;
      waiting_.clear();
    }
    // Wakes an add waiting for room, or one that must now return the error.
    changed_.notify_all();
    if (error_) return;
  }
}

void EncodeQueue::end_worker() {
  {
    // Set under the lock, so the worker cannot miss it between its check and its sleep.
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

int EncodeQueue::finish() {
  // Once joined, the worker no longer touches error_ or the encoder, so neither needs the lock.
  end_worker();
  if (error_) return error_;
  return encoder_->finish();
}

int64_t EncodeQueue::repeated() const {
  std::lock_guard lock(mutex_);
  return repeated_;
}

}  // namespace ml
