#pragma once
// Two rows of 8-bit colour lanes mixed into one, as the sharp fill mixes a
// row down into the row below: each lane `weight` 256ths of the lower.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ml {

inline uint8_t mix_lane(uint16_t a, uint16_t b, uint16_t weight_b) {
  return static_cast<uint8_t>(
      static_cast<uint16_t>(a * (256 - weight_b) + b * weight_b + 128) >> 8);
}

// Lane by lane: what a compiler turns into vector code where there is a
// vector unit.
inline void mix_lanes_singly(const uint8_t* upper, const uint8_t* lower, uint16_t weight,
                             std::size_t n, uint8_t* out) {
  for (std::size_t i = 0; i < n; ++i) out[i] = mix_lane(upper[i], lower[i], weight);
}

// Eight lanes at a time as four 16-bit lanes of a 64-bit word, twice:
// a * (256 - w) + b * w + 128 is at most 65,408, so no lane carries into
// the next and each is mix_lane's exactly.
inline void mix_lanes_in_words(const uint8_t* upper, const uint8_t* lower, uint16_t weight,
                               std::size_t n, uint8_t* out) {
  constexpr uint64_t kLanes = 0x00FF00FF00FF00FFull, kHalf = 0x0080008000800080ull;
  const uint64_t keep = 256u - weight;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t u, d;
    std::memcpy(&u, upper + i, 8);
    std::memcpy(&d, lower + i, 8);
    const uint64_t even = ((u & kLanes) * keep + (d & kLanes) * weight + kHalf) >> 8 & kLanes;
    const uint64_t odd = ((u >> 8 & kLanes) * keep + (d >> 8 & kLanes) * weight + kHalf) & ~kLanes;
    const uint64_t mixed = even | odd;
    std::memcpy(out + i, &mixed, 8);
  }
  mix_lanes_singly(upper + i, lower + i, weight, n - i, out + i);
}

// WebAssembly without its vector extension (which browsers before 2021-23
// lack) mixes a lane at a time: there, in words, the whole sharp fill
// takes half the time. With a vector unit, words would be slower.
#if defined(__wasm__) && !defined(__wasm_simd128__)
inline constexpr bool kMixInWords = true;
#else
inline constexpr bool kMixInWords = false;
#endif

inline void mix_lanes(const uint8_t* upper, const uint8_t* lower, uint16_t weight, std::size_t n,
                      uint8_t* out) {
  if constexpr (kMixInWords)
    mix_lanes_in_words(upper, lower, weight, n, out);
  else
    mix_lanes_singly(upper, lower, weight, n, out);
}

}  // namespace ml
