#pragma once
// The screensaver's settings, those the XScreenSaver settings file offers:
// its speed and its seed, kept under HKEY_CURRENT_USER\Software\moirelight.
#include <windows.h>

#include <cstdint>

namespace ml {

struct SaverSettings {
  static constexpr uint32_t kMinSpeed = 10, kMaxSpeed = 240, kDefaultSpeed = 60;
  double speed_hz = kDefaultSpeed;  // ticks a second (--screensaver: --fps)
  uint16_t seed = 0;                  // 0: the clock's, a new run every time
};

// What is stored; the defaults where nothing (or nothing sound) is.
SaverSettings load_saver_settings();
bool store_saver_settings(const SaverSettings& settings);

// The settings dialog (/c), owned by `owner` (may be null). Returns the
// exit status.
int run_settings_dialog(HWND owner);

}  // namespace ml
