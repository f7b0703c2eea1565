#pragma once
// moirelight as a screensaver, in a daemon's window or stand-alone.
#include <cstdint>
#include <optional>

#include "outputs/run_outputs.hpp"
#include "present/layout.hpp"
#include "run/run_settings.hpp"

namespace ml {

struct ScreensaverSettings {
  RunSettings run;
  OutputPaths files;
  bool embedded = false;           // in a window someone else owns, else windows of our own
  uint32_t window = 0;             // embedded: the window drawn in; 0: the root
  std::optional<Scaling> scaling;  // how the picture fills; unset: what fits best
};

// Returns the exit status.
int run_screensaver(const ScreensaverSettings& settings);

}  // namespace ml
