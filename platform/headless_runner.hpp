#pragma once
// Scripted runs without a window: keys from the script only, waits take no
// time, and the run ends at the tick limit, when the script runs out at a
// read that waits, or when the program quits.
#include <vector>

#include "platform/key_script.hpp"
#include "platform/options.hpp"

namespace ml {

// Returns the exit status: 0 normal end, 1 an output file failed.
int run_headless(const Options& options, std::vector<ScheduledKey> keys);

}  // namespace ml
