#pragma once
// What a PC keyboard routine returns for a keystroke: one character, or an
// extended key as 0 followed by its scan code. Keys are named by their USB
// HID usage (the physical key; SDL's scancodes are the same numbers) plus
// the character the desktop's layout puts on the key, so letters follow the
// layout while the extended keys stay where the PC has them.
#include <array>
#include <cstdint>

#include "gfx/key_buffer.hpp"

namespace ml {

// USB HID keyboard usages of the keys the PC table knows.
namespace hid {
inline constexpr uint16_t kA = 4;  // ... kA + 25 is Z
inline constexpr uint16_t k1 = 30;  // ... k1 + 8 is 9
inline constexpr uint16_t k0 = 39;
inline constexpr uint16_t kEnter = 40;
inline constexpr uint16_t kEscape = 41;
inline constexpr uint16_t kBackspace = 42;
inline constexpr uint16_t kTab = 43;
inline constexpr uint16_t kSpace = 44;
inline constexpr uint16_t kMinus = 45;
inline constexpr uint16_t kEquals = 46;
inline constexpr uint16_t kLeftBracket = 47;
inline constexpr uint16_t kRightBracket = 48;
inline constexpr uint16_t kBackslash = 49;
inline constexpr uint16_t kSemicolon = 51;
inline constexpr uint16_t kApostrophe = 52;
inline constexpr uint16_t kGrave = 53;
inline constexpr uint16_t kComma = 54;
inline constexpr uint16_t kPeriod = 55;
inline constexpr uint16_t kSlash = 56;
inline constexpr uint16_t kF1 = 58;  // ... kF1 + 11 is F12
inline constexpr uint16_t kPrintScreen = 70;
inline constexpr uint16_t kPause = 72;
inline constexpr uint16_t kInsert = 73;
inline constexpr uint16_t kHome = 74;
inline constexpr uint16_t kPageUp = 75;
inline constexpr uint16_t kDelete = 76;
inline constexpr uint16_t kEnd = 77;
inline constexpr uint16_t kPageDown = 78;
inline constexpr uint16_t kRight = 79;
inline constexpr uint16_t kLeft = 80;
inline constexpr uint16_t kDown = 81;
inline constexpr uint16_t kUp = 82;
inline constexpr uint16_t kKeypadEnter = 88;
inline constexpr uint16_t kKeypad1 = 89;  // ... kKeypad1 + 8 is keypad 9
inline constexpr uint16_t kKeypad0 = 98;
inline constexpr uint16_t kKeypadPeriod = 99;
inline constexpr uint16_t kCount = 256;
}  // namespace hid

// Modifier state of a keystroke, as bits.
enum KeyModBits : uint8_t {
  kModShift = 1,
  kModCtrl = 2,
  kModAlt = 4,  // Alt proper; AltGr is a layout's shift, not Alt
  kModNumLock = 8,
};

// The characters one keystroke puts into the keyboard buffer.
struct PcKeystroke {
  uint8_t size = 0;  // 0 nothing, 1 a character, 2 an extended key
  std::array<uint8_t, 2> chars{};

  static constexpr PcKeystroke character(uint8_t ch) { return {1, {ch, 0}}; }
  static constexpr PcKeystroke extended(uint8_t scan) { return {2, {0, scan}}; }
  friend bool operator==(const PcKeystroke&, const PcKeystroke&) = default;
};

struct PcKeyDown {
  PcKeystroke stroke;
  // The key types a printable character, which the desktop's text input
  // delivers with the layout and Shift applied; the key-down itself gives
  // nothing, so the character arrives once.
  bool text_follows = false;
};

// A key going down (or repeating). `layout_char` is the character the
// layout puts on the key without Shift (0 when it has none); it decides
// which letter Ctrl and Alt combine with.
PcKeyDown pc_key_down(uint16_t usage, char32_t layout_char, uint8_t mods);

// A character of text input: printable ASCII goes through as itself;
// anything beyond has no place in the PC's character set here.
PcKeystroke pc_text_char(char32_t ch);

// Puts a keystroke into the buffer whole or not at all, as one keystroke
// however many characters it has: an extended key that found room for its
// lead byte only would turn the next key into its scan code.
bool push_keystroke(KeyBuffer& buffer, const PcKeystroke& stroke);

// A PC's keyboard buffer holds this many keystrokes; more are lost.
inline constexpr std::size_t kPcKeyBufferKeys = 15;

}  // namespace ml
