#pragma once
// What every run is asked for, whichever host shows it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "run/engine_driver.hpp"

namespace ml {

struct RunSettings {
  std::optional<uint16_t> seed;   // otherwise the clock's seconds
  std::optional<uint32_t> ticks;  // end after this tick
  double rate_hz = kDefaultRateHz;  // ticks per second; 0 = as fast as possible
  OwnPatterns own_patterns;         // patterns bound to keys for the whole run
};

// The driver of the run `run` asks for, with `keys` as its script and a
// keyboard of `key_limit` keystrokes; seeded with the settings' seed, or
// else with the clock's seconds.
DriverSettings driver_settings(const RunSettings& run, std::vector<ScheduledKey> keys,
                               std::size_t key_limit = KeyBuffer::kCapacity);

}  // namespace ml
