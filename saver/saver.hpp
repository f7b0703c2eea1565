#pragma once
// moirelight as a screensaver, in a daemon's window or stand-alone.
#include "run/options.hpp"

namespace ml {

// Runs the mode options.saver names; returns the exit status.
int run_screensaver(const Options& options);

}  // namespace ml
