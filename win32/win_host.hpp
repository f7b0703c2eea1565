#pragma once
// The Windows host: windows that show the frame, fed by the engine driver
// at its pace. It shows pictures, feeds keys and keeps time; the driver
// answers everything the engine asks.
#include <windows.h>

#include <vector>

#include "run/key_script.hpp"
#include "run/options.hpp"
#include "win32/saver_settings.hpp"

namespace ml {

// The program's window (Alt+Enter, Pause, Print Screen, the speed keys).
// Returns the exit status.
int run_window(const Options& options, std::vector<ScheduledKey> keys);

// The screensaver full screen on every monitor, until a key, a click or
// the pointer moving more than a few pixels (/s).
int run_saver(const SaverSettings& settings);

// The screensaver in the settings dialog's preview, a child of `parent`,
// until that window goes (/p HWND).
int run_preview(const SaverSettings& settings, HWND parent);

}  // namespace ml
