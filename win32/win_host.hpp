#pragma once
// The Windows host: windows that show the frame, fed by the engine driver
// at its pace. It shows pictures, feeds keys and keeps time; the driver
// answers everything the engine asks.
#include <windows.h>

#include <vector>

#include "run/host_run.hpp"
#include "run/key_script.hpp"
#include "run/run_settings.hpp"
#include "loop/window_run.hpp"

namespace ml {

// The program's window (Alt+Enter, Pause, Print Screen, the speed keys).
// Returns the exit status.
int run_win32_window(const WindowSettings& settings, std::vector<ScheduledKey> keys);

// The screensaver full screen on every monitor, until a key, a click or
// the pointer moving more than a few pixels (/s, --screensaver), writing
// `files` (null: none).
int run_win32_saver(const RunSettings& run, RunFiles* files);

// The screensaver in the settings dialog's preview, a child of `parent`,
// until that window goes (/p HWND).
int run_win32_preview(const RunSettings& run, HWND parent);

}  // namespace ml
