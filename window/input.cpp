/*
 * Puts SDL's modifier bits, keycodes and text into the PC keyboard's terms, keeping no state
 * between calls.
 */
#include "window/input.hpp"

#include "keyboard/pc_keyboard.hpp"

namespace ml {

uint8_t pc_mods(uint16_t m) {
  uint8_t bits = 0;
  if (m & KMOD_SHIFT) bits |= kModShift;
  if (m & KMOD_CTRL) bits |= kModCtrl;
  if ((m & KMOD_ALT) && !(m & KMOD_MODE)) bits |= kModAlt;
  if (m & KMOD_NUM) bits |= kModNumLock;
  return bits;
}

char32_t layout_char(SDL_Keycode key) {
  // Keycodes of keys that type a character are that character.
  return (key & SDLK_SCANCODE_MASK) ? 0 : static_cast<char32_t>(key);
}

std::vector<PcKeystroke> text_keystrokes(const char* utf8) {
  std::vector<PcKeystroke> strokes;
  const auto* s = reinterpret_cast<const unsigned char*>(utf8);
  while (*s) {
    char32_t c = *s;
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    // The mask leaves the lead byte's payload: 0xC3 gives 3, and a following 0xA9 makes 3 << 6 |
    // 0x29 = 0xE9.
    if (extra) c &= 0x3Fu >> extra;
    ++s;
    for (; extra > 0 && (*s & 0xC0) == 0x80; --extra) c = c << 6 | (*s++ & 0x3Fu);
    // A character cut short is dropped, and the byte that broke it is read next.
    if (extra == 0) strokes.push_back(pc_text_char(c));
  }
  return strokes;
}

}  // namespace ml
