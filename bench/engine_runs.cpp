/*
 * Drives the engine headless to a chosen tick and then onward in steps, each step raising the
 * driver's tick limit.
 */
#include "bench/engine_runs.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "headless/headless_runner.hpp"

namespace ml::bench {

EngineRun::EngineRun(std::string_view script, uint32_t first_tick) {
  std::vector<ScheduledKey> keys;
  std::string error;
  if (!parse_key_script(script, keys, error)) {
    std::fprintf(stderr, "moirelight_bench: bad key script: %s\n", error.c_str());
    std::exit(2);
  }
  driver_ = std::make_unique<EngineDriver>(
      DriverSettings{.seed = kSeed, .keys = std::move(keys), .tick_limit = 0});
  // A first_tick of 3 runs ticks 1 and 2 here.
  if (first_tick > 1) advance(first_tick - 1);
}

bool EngineRun::advance(uint32_t ticks) {
  // The limit counts from the start: 5 more ticks after tick 2 make 7.
  const uint32_t goal = engine().ticks() + ticks;
  driver_->set_tick_limit(goal);
  drive_headless(*driver_);
  return engine().ticks() == goal;
}

// Key F gives "Enter @2 F".
std::string pattern_script(std::string_view key) {
  return std::string(kAutoScript) + " @2 " + std::string(key);
}

}  // namespace ml::bench
