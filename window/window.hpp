#pragma once
// The desktop window: the program shown, paced and fed with real keys, in
// an SDL window.
#include <vector>

#include "run/key_script.hpp"
#include "loop/window_run.hpp"

namespace ml {

// Returns the exit status.
int run_desktop_window(const WindowSettings& settings, std::vector<ScheduledKey> keys);

}  // namespace ml
