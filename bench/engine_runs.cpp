#include "bench/engine_runs.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "headless/headless_runner.hpp"

namespace ml::bench {

EngineRun::EngineRun(std::string_view script, uint32_t first_tick)
    : engine_(std::make_unique<Engine>(kSeed)) {
  std::vector<ScheduledKey> keys;
  std::string error;
  if (!parse_key_script(script, keys, error)) {
    std::fprintf(stderr, "moirelight_bench: bad key script: %s\n", error.c_str());
    std::exit(2);
  }
  feeder_ = std::make_unique<KeyFeeder>(std::move(keys));
  if (first_tick > 1) advance(first_tick - 1);
}

bool EngineRun::advance(uint32_t ticks) {
  const uint32_t goal = engine_->ticks() + ticks;
  drive_headless(*engine_, *feeder_, goal);
  return engine_->ticks() == goal;
}

std::string pattern_script(std::string_view key) {
  return std::string(kAutoScript) + " @2 " + std::string(key);
}

}  // namespace ml::bench
