#pragma once
// The program's one random generator: a 32-bit linear congruential state,
// each call yielding bits 16-30 (0-32767).
#include <cstdint>

namespace ml {

class Random {
 public:
  constexpr explicit Random(uint32_t seed = 1) : state_(seed) {}
  constexpr void seed(uint32_t s) { state_ = s; }
  constexpr uint16_t next() {
    ++draws_counter_;
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<uint16_t>((state_ >> 16) & 0x7FFF);
  }
  // random(n): the next value modulo n.
  constexpr int16_t below(int n) { return static_cast<int16_t>(next() % n); }
  constexpr uint32_t state() const { return state_; }
  constexpr uint64_t draws() const { return draws_counter_; }

 private:
  uint32_t state_;
  uint64_t draws_counter_ = 0;
};

}  // namespace ml
