#pragma once
// Options a run has no use for, told rather than ignored in silence: a
// headless run has no Print Screen or Ctrl+F7, a screensaver records
// nothing, and each recording setting belongs to some formats only.
#include <string>
#include <vector>

#include "app/options.hpp"

namespace ml {

// One line for each option in `given` (the names on the command line) that
// the run `options` describe cannot use.
std::vector<std::string> unused_option_warnings(const Options& options,
                                                const std::vector<std::string>& given);

}  // namespace ml
