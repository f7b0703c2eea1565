#pragma once
// --headless on Windows: the scripted run of the other builds, keys from
// the script, waits taking no time, the same outputs byte for byte.
#include <vector>

#include "run/key_script.hpp"
#include "run/options.hpp"

namespace ml {

// Returns the exit status.
int run_headless(const Options& options, std::vector<ScheduledKey> keys);

}  // namespace ml
