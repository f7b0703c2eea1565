#pragma once
// The BIOS-style keyboard buffer: characters waiting to be read, oldest
// first. Fixed storage; `limit` caps how many keystrokes may wait (a PC
// holds 15). An extended key is one keystroke of two characters, 0 and its
// scan code: the second is stored as joined to the first and does not
// count. Reads take one character at a time; a keystroke leaves the count
// as its first character is read, as on a PC, where the scan code is held
// by the read routine once the keystroke has left the BIOS buffer.
#include <bitset>
#include <cstddef>
#include <cstdint>

namespace ml {

class KeyBuffer {
 public:
  static constexpr std::size_t kCapacity = 4096;  // characters

  // A keystroke typed into a full buffer is lost, as on a PC.
  bool push(uint8_t ch) {
    if (strokes_ >= limit_ || count_ >= kCapacity) return false;
    put(ch, false);
    ++strokes_;
    return true;
  }
  // A keystroke of two characters, stored whole or not at all.
  bool push_pair(uint8_t first, uint8_t second) {
    if (strokes_ >= limit_ || count_ + 2 > kCapacity) return false;
    put(first, false);
    put(second, true);
    ++strokes_;
    return true;
  }
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }  // characters
  std::size_t keystrokes() const { return strokes_; }
  uint8_t front() const { return data_[head_]; }
  uint8_t pop() {
    uint8_t ch = data_[head_];
    if (!joined_[head_]) --strokes_;
    head_ = (head_ + 1) % kCapacity;
    --count_;
    return ch;
  }
  void clear() { head_ = count_ = strokes_ = 0; }
  void set_limit(std::size_t limit) {
    limit_ = limit > kCapacity ? kCapacity : limit;
  }
  std::size_t limit() const { return limit_; }

 private:
  void put(uint8_t ch, bool joined) {
    const std::size_t at = (head_ + count_) % kCapacity;
    data_[at] = ch;
    joined_[at] = joined;
    ++count_;
  }

  uint8_t data_[kCapacity]{};
  std::bitset<kCapacity> joined_;  // the second character of a keystroke
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  std::size_t strokes_ = 0;
  std::size_t limit_ = kCapacity;
};

}  // namespace ml
