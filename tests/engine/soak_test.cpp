// Soak: millions of ticks on a seeded random stream of keystrokes, every
// character code and every scan code, through every screen, quitting and
// starting afresh, with the invariant checker after every step.
//
// MOIRELIGHT_SOAK_TICKS and MOIRELIGHT_SOAK_SEED override the length and the
// seed (scripts/soak runs long ones).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/engine/soak_driver.hpp"

namespace ml::test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The full soak; the sanitizers' build runs a quarter of it.
constexpr uint64_t kSoakTicks = 2'000'000;
constexpr uint64_t kSanitizedSoakTicks = 500'000;

uint64_t env_number(const char* name, uint64_t fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  return std::strtoull(v, nullptr, 10);
}

// splitmix64: the same stream on every platform and library.
class Stream {
 public:
  explicit Stream(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  uint32_t below(uint32_t n) { return static_cast<uint32_t>(next() % n); }

 private:
  uint64_t state_;
};

// Keys at random gaps: mostly a few ticks apart, sometimes long enough for
// every figure to reach its turns and rests, and now and then an auto run
// left alone long enough for its FIFO to wrap. Most keys are any of the 256
// characters or a 0 and any of the 256 scan codes; a few are the keys that
// open and leave the text screens, so every screen comes round often.
class RandomKeys {
 public:
  explicit RandomKeys(uint64_t seed) : rng_(seed) {}

  uint16_t seed() {
    next_tick_ = 1 + gap();
    auto_running_ = false;
    return static_cast<uint16_t>(rng_.below(65536));
  }
  bool at_tick(Engine& e) {
    const uint32_t tick = e.ticks() + 1;
    notice_new_run(e, tick);
    if (tick >= next_tick_) {
      type(e.keys());
      next_tick_ = tick + gap();
    }
    return true;
  }
  bool at_read(Engine& e) {
    type(e.keys());
    next_tick_ = e.ticks() + 1 + gap();
    return true;
  }

  std::array<bool, 256> chars_typed{};
  std::array<bool, 256> scans_typed{};

 private:
  static constexpr uint32_t kLongAutoRun = 45'000;  // > 81 auto steps of 512 frames

  uint32_t gap() {
    const uint32_t r = rng_.below(1000);
    if (r < 600) return 1 + rng_.below(4);
    if (r < 850) return 5 + rng_.below(56);
    if (r < 960) return 60 + rng_.below(640);
    if (r < 995) return 700 + rng_.below(2300);
    return 5000 + rng_.below(15000);
  }
  void notice_new_run(const Engine& e, uint32_t tick) {
    const bool running = e.auto_designer().state == AutoDesigner::kRunning;
    if (running && !auto_running_ && rng_.below(4) == 0) next_tick_ = tick + kLongAutoRun;
    auto_running_ = running;
  }
  void push(KeyBuffer& b, uint8_t ch) {
    b.push(ch);
    chars_typed[ch] = true;
  }
  void type(KeyBuffer& b) {
    static constexpr uint8_t kScreenKeys[] = {27, 13, 'Y', 'y'};
    const uint32_t r = rng_.below(100);
    if (r < 6) {
      push(b, kScreenKeys[rng_.below(4)]);
    } else if (r < 8) {
      push(b, 0);
      push(b, 59);  // F1
    } else if (r < 30) {
      const auto scan = static_cast<uint8_t>(rng_.below(256));
      push(b, 0);
      push(b, scan);
      scans_typed[scan] = true;
    } else {
      push(b, static_cast<uint8_t>(rng_.below(256)));
    }
  }

  Stream rng_;
  uint32_t next_tick_ = 1;
  bool auto_running_ = false;
};

std::size_t count(const std::array<bool, 256>& a) {
  std::size_t n = 0;
  for (bool b : a) n += b;
  return n;
}

TEST(Soak, RandomKeystrokesKeepEveryInvariant) {
  const uint64_t ticks =
      env_number("MOIRELIGHT_SOAK_TICKS", kSanitized ? kSanitizedSoakTicks : kSoakTicks);
  const uint64_t seed = env_number("MOIRELIGHT_SOAK_SEED", 1);
  RandomKeys keys(seed);
  const SoakStats st = run_soak(keys, ticks);

  std::printf(
      "soak seed %llu: %llu ticks, %llu checks (%llu of a tick's step), %llu engines, %llu "
      "violations\n"
      "  %zu/256 characters, %zu/256 scan codes typed; %zu/84 elements active;\n"
      "  %llu auto steps, %llu FIFO wraps, %llu star restarts, %llu point cursor restarts,\n"
      "  %llu colour cursor wraps\n",
      static_cast<unsigned long long>(seed), static_cast<unsigned long long>(st.ticks),
      static_cast<unsigned long long>(st.checks),
      static_cast<unsigned long long>(st.steps_checked),
      static_cast<unsigned long long>(st.engines),
      static_cast<unsigned long long>(st.violations), count(keys.chars_typed),
      count(keys.scans_typed), st.elements_seen(),
      static_cast<unsigned long long>(st.auto_steps),
      static_cast<unsigned long long>(st.fifo_wraps),
      static_cast<unsigned long long>(st.star_restarts),
      static_cast<unsigned long long>(st.point_restarts),
      static_cast<unsigned long long>(st.colour_wraps));

  EXPECT_EQ(st.violations, 0u);
  for (const std::string& v : st.first_violations) ADD_FAILURE() << v;
  EXPECT_EQ(st.ticks, ticks);
  EXPECT_GT(st.steps_checked, ticks / 2) << "the step checks hardly ran";
  // The run went where it was meant to go.
  EXPECT_TRUE(st.all_screens());
  EXPECT_GE(st.engines, 2u) << "the stream never quit";
  EXPECT_GT(st.auto_steps, 0u);
  EXPECT_GT(st.star_restarts, 0u);
  if (ticks >= kSoakTicks) {
    EXPECT_EQ(count(keys.chars_typed), 256u);
    EXPECT_EQ(count(keys.scans_typed), 256u);
    EXPECT_EQ(st.elements_seen(), static_cast<std::size_t>(kElementCount));
    EXPECT_GT(st.fifo_wraps, 0u);
    EXPECT_GT(st.point_restarts, 0u);
  }
}

}  // namespace
}  // namespace ml::test
