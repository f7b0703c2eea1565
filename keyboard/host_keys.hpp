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

// The keys above as --help tells them.
struct HostKeyHelp {
  const char* keys;
  const char* what;
};
inline constexpr HostKeyHelp kHostKeyHelp[] = {
    {"Alt+Enter", "full screen on and off"},
    {"Pause", "pause and resume"},
    {"Print Screen, Ctrl+F5", "save a picture (see --shots)"},
    {"Ctrl+F7", "start and stop a recording (see --record-format)"},
    {"Ctrl+F10", "whole multiples or the sharp fill (see --scaling)"},
    {"Ctrl+F11, Ctrl+F12", "the next slower and faster tick rate"},
    {"Ctrl+F9", "back to the default tick rate, 60 a second"},
};

}  // namespace ml
