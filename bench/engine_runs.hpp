#pragma once
// Headless engine runs for measuring: no trace, no window, waits take no
// time. A run is set up to the tick where its workload begins, then driven
// on for the measured ticks.
#include <cstdint>
#include <memory>
#include <string_view>

#include "run/engine_driver.hpp"
#include "shell/engine.hpp"

namespace ml::bench {

inline constexpr uint16_t kSeed = 1;

class EngineRun {
 public:
  // `script` is a key script; the run stands before tick `first_tick`.
  EngineRun(std::string_view script, uint32_t first_tick);
  // Runs `ticks` more ticks; false if the run ended before them.
  bool advance(uint32_t ticks);
  Engine& engine() { return driver_->engine(); }

 private:
  std::unique_ptr<EngineDriver> driver_;
};

// Auto design mode: Enter leaves the title at tick 1, and the frame loop
// starts auto design at tick 2.
inline constexpr std::string_view kAutoScript = "Enter";
inline constexpr uint32_t kAutoFirstTick = 2;

// A pattern key typed at tick 2, so the pattern draws from tick 3.
std::string pattern_script(std::string_view key);
inline constexpr uint32_t kPatternFirstTick = 3;

}  // namespace ml::bench
