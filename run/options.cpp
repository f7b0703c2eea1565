#include "run/options.hpp"

#include <ctime>

namespace ml {

namespace {
// The clock's seconds, the seed of a run without --seed.
uint16_t clock_seed() { return static_cast<uint16_t>(std::time(nullptr) & 0xFFFF); }
}  // namespace

DriverSettings driver_settings(const Options& options, std::vector<ScheduledKey> keys,
                               std::size_t key_limit) {
  return {.seed = options.seed ? *options.seed : clock_seed(),
          .keys = std::move(keys),
          .tick_limit = options.ticks,
          .key_limit = key_limit,
          .rate_hz = options.fps,
          .own_patterns = options.own_patterns};
}

}  // namespace ml
