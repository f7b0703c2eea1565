#include "run/run_settings.hpp"

#include <ctime>

namespace ml {

namespace {
// The clock's seconds, the seed of a run without --seed.
uint16_t clock_seed() { return static_cast<uint16_t>(std::time(nullptr) & 0xFFFF); }
}  // namespace

DriverSettings driver_settings(const RunSettings& run, std::vector<ScheduledKey> keys,
                               std::size_t key_limit) {
  return {.seed = run.seed ? *run.seed : clock_seed(),
          .keys = std::move(keys),
          .tick_limit = run.ticks,
          .key_limit = key_limit,
          .rate_hz = run.rate_hz,
          .own_patterns = run.own_patterns};
}

}  // namespace ml
