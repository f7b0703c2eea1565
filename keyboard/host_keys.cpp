#include "keyboard/host_keys.hpp"

#include "keyboard/pc_keyboard.hpp"

namespace ml {

HostAction host_action(uint16_t usage, uint8_t mods) {
  const bool ctrl = mods & kModCtrl, alt = mods & kModAlt;
  switch (usage) {
    case hid::kEnter:
    case hid::kKeypadEnter: return alt && !ctrl ? HostAction::ToggleFullscreen : HostAction::None;
    case hid::kPause: return HostAction::TogglePause;
    case hid::kPrintScreen: return HostAction::Screenshot;
    // Ctrl+F5 as DOS emulators take it: no pattern uses it, and desktops
    // leave it to the window, unlike Print Screen.
    case hid::kF1 + 4: return ctrl && !alt ? HostAction::Screenshot : HostAction::None;
    case hid::kF1 + 6: return ctrl && !alt ? HostAction::ToggleRecording : HostAction::None;
    case hid::kF1 + 8: return ctrl && !alt ? HostAction::DefaultRate : HostAction::None;
    case hid::kF1 + 9: return ctrl && !alt ? HostAction::SwitchScaling : HostAction::None;
    case hid::kF1 + 10: return ctrl && !alt ? HostAction::Slower : HostAction::None;
    case hid::kF1 + 11: return ctrl && !alt ? HostAction::Faster : HostAction::None;
    default: return HostAction::None;
  }
}

}  // namespace ml
