#pragma once
// Keys the window keeps for itself; the program never sees them.
#include <cstdint>

namespace ml {

enum class HostAction : uint8_t {
  None,              // the key belongs to the program
  ToggleFullscreen,  // Alt+Enter
  TogglePause,       // Pause
  Screenshot,        // Print Screen, or Ctrl+F5: desktops often keep Print Screen
  Slower,            // Ctrl+F11: the next slower tick rate
  Faster,            // Ctrl+F12: the next faster tick rate
  ToggleRecording,   // Ctrl+F7: start or stop a recording
  SwitchScaling,     // Ctrl+F10: whole multiples or the sharp fill
  DefaultRate,       // Ctrl+F9: back to the tick rate nobody asked to change
};

// `usage` and `mods` as for pc_key_down.
HostAction host_action(uint16_t usage, uint8_t mods);

}  // namespace ml
