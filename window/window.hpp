#pragma once
// The desktop window: the program shown, paced and fed with real keys.
#include <vector>

#include "run/key_script.hpp"
#include "run/options.hpp"

namespace ml {

// Returns the exit status.
int run_window(const Options& options, std::vector<ScheduledKey> keys);

}  // namespace ml
