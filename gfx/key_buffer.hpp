#pragma once
// The BIOS-style keyboard buffer: characters waiting to be read, oldest
// first. Fixed storage; `limit` caps how many may wait (a PC holds 15).
#include <cstddef>
#include <cstdint>

namespace ml {

class KeyBuffer {
 public:
  static constexpr std::size_t kCapacity = 4096;

  // A keystroke typed into a full buffer is lost, as on a PC.
  bool push(uint8_t ch) {
    if (count_ >= limit_) return false;
    data_[(head_ + count_) % kCapacity] = ch;
    ++count_;
    return true;
  }
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  uint8_t front() const { return data_[head_]; }
  uint8_t pop() {
    uint8_t ch = data_[head_];
    head_ = (head_ + 1) % kCapacity;
    --count_;
    return ch;
  }
  void clear() { head_ = count_ = 0; }
  void set_limit(std::size_t limit) {
    limit_ = limit > kCapacity ? kCapacity : limit;
  }
  std::size_t limit() const { return limit_; }

 private:
  uint8_t data_[kCapacity]{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  std::size_t limit_ = kCapacity;
};

}  // namespace ml
