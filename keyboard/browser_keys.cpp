#include "keyboard/browser_keys.hpp"

#include "keyboard/pc_keyboard.hpp"

namespace ml {

bool browser_keeps(uint16_t usage, uint8_t mods) {
  const PcKeyDown down = pc_key_down(usage, 0, mods);
  // Ctrl+Alt that types text is how some desktops report AltGr: the
  // layout's third characters, which are the program's.
  if ((mods & kModCtrl) && (mods & kModAlt)) return !down.text_follows;
  if (mods & (kModCtrl | kModAlt)) return true;
  if (usage == hid::kF1 + 11) return true;  // F12: the developer tools
  // Keys a PC keyboard has no keystroke for: media keys, the menu key.
  return down.stroke.size == 0 && !down.text_follows;
}

}  // namespace ml
