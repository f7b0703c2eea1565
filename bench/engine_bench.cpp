// Headless ticks per second: auto design mode and the heaviest pattern keys.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>

#include "bench/engine_runs.hpp"

namespace ml::bench {
namespace {

constexpr uint32_t kAutoTicks = 20'000;
constexpr uint32_t kPatternTicks = 2'000;

void measure_ticks(benchmark::State& state, std::string_view script,
                   uint32_t first_tick, uint32_t ticks) {
  for (auto _ : state) {
    state.PauseTiming();
    EngineRun run(script, first_tick);
    state.ResumeTiming();
    if (!run.advance(ticks)) {
      state.SkipWithError("the run ended early");
      return;
    }
    benchmark::DoNotOptimize(run.engine().gfx().screen().pixels.data());
  }
  state.counters["ticks_per_s"] = benchmark::Counter(
      static_cast<double>(ticks), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_auto_design(benchmark::State& state) {
  measure_ticks(state, kAutoScript, kAutoFirstTick, kAutoTicks);
}
BENCHMARK(BM_auto_design)->Unit(benchmark::kMillisecond);

// The pattern keys whose frames draw the most.
constexpr std::array<std::string_view, 11> kHeavyKeys = {
    "F", "Q", "'", "i", "x", "~", "A", "3", "Space", "Enter", "PgUp"};

// Named by key, so the table reads "BM_pattern_key/F".
[[maybe_unused]] const bool kPatternKeysRegistered = [] {
  for (std::string_view key : kHeavyKeys) {
    const std::string name = "BM_pattern_key/" + std::string(key);
    benchmark::RegisterBenchmark(name.c_str(), [key](benchmark::State& state) {
      measure_ticks(state, pattern_script(key), kPatternFirstTick, kPatternTicks);
    })->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace ml::bench
