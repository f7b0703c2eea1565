// Fuzzes the engine with raw keystrokes, the invariant checker after every
// step, for a bounded number of ticks.
//
// Input: two bytes of seed, then pairs of (gap, character). A character is
// typed `gap` ticks after the one before it (0: in the same tick); gaps from
// 250 up wait (gap - 249) x 512 ticks, long enough for auto steps and every
// figure's turns. A read that waits takes the next character at once. The
// run ends when the input is used up (after a short tail) or at kMaxTicks.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/engine/soak_driver.hpp"

namespace {

constexpr uint64_t kMaxTicks = 4096;
constexpr uint32_t kTail = 520;  // ticks run after the last key: one auto period
constexpr uint8_t kLongGaps = 250;

class InputKeys {
 public:
  InputKeys(const uint8_t* data, std::size_t size) : data_(data), size_(size) {
    if (size_ >= 2) {
      seed_ = static_cast<uint16_t>(data_[0] | data_[1] << 8);
      pos_ = 2;
    }
  }

  uint16_t seed() {
    schedule(0);
    return seed_++;  // a fresh engine after quitting starts from the next seed
  }
  bool at_tick(ml::Engine& e) {
    const uint32_t tick = e.ticks() + 1;
    if (exhausted()) return tick <= last_tick_ + kTail;
    while (!exhausted() && tick >= next_tick_) type(e, tick);
    return true;
  }
  bool at_read(ml::Engine& e) {
    if (exhausted()) return false;
    type(e, e.ticks());
    return true;
  }

 private:
  bool exhausted() const { return pos_ + 1 >= size_; }
  void schedule(uint32_t from) {
    if (exhausted()) return;
    const uint8_t gap = data_[pos_];
    next_tick_ = from + (gap >= kLongGaps ? (gap - kLongGaps + 1u) * 512u : gap);
  }
  void type(ml::Engine& e, uint32_t tick) {
    e.keys().push(data_[pos_ + 1]);
    pos_ += 2;
    last_tick_ = tick;
    schedule(tick);
  }

  const uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  uint16_t seed_ = 1;
  uint32_t next_tick_ = 0;
  uint32_t last_tick_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  InputKeys keys(data, size);
  const ml::test::SoakStats st = ml::test::run_soak(keys, kMaxTicks);
  if (st.violations == 0) return 0;
  for (const std::string& v : st.first_violations) std::fprintf(stderr, "%s\n", v.c_str());
  std::abort();
}
