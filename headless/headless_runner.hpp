#pragma once
// Scripted runs without a window: keys from the script only, waits take no
// time, and the run ends at the tick limit, when the script runs out at a
// read that waits, or when the program quits.
#include <cstdint>
#include <optional>
#include <vector>

#include "run/key_script.hpp"
#include "run/options.hpp"

namespace ml {

// Returns the exit status: 0 normal end, 1 an output file failed.
int run_headless(const Options& options, std::vector<ScheduledKey> keys);

}  // namespace ml

namespace ml {
class Engine;
class Recorder;
// Runs `engine` on scripted keys until the tick limit, the end of the
// script at a read that waits, or the program's exit; returns the status.
// With a recorder, the screen is recorded with time counted in ticks at
// `tick_rate` a second.
int drive_headless(Engine& engine, KeyFeeder& feeder, std::optional<uint32_t> tick_limit,
                   Recorder* recorder = nullptr, double tick_rate = 60);
}  // namespace ml
