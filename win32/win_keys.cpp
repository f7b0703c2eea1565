#include "win32/win_keys.hpp"

#include <array>

#include "keyboard/pc_keyboard.hpp"

namespace ml {

namespace {
// Set-1 scan codes 0x00-0x58 without the extended flag (the main block, the
// function keys and the keypad) to HID usages; 0 unused.
constexpr std::array<uint8_t, 0x59> kScanToHid = {
    0,   41,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  45,  46,  42,  43,   // 00
    20,  26,  8,   21,  23,  28,  24,  12,  18,  19,  47,  48,  40,  224, 4,   22,   // 10
    7,   9,   10,  11,  13,  14,  15,  51,  52,  53,  225, 49,  29,  27,  6,   25,   // 20
    5,   17,  16,  54,  55,  56,  229, 85,  226, 44,  57,  58,  59,  60,  61,  62,   // 30
    63,  64,  65,  66,  67,  83,  71,  95,  96,  97,  86,  92,  93,  94,  87,  89,   // 40
    90,  91,  98,  99,  0,   0,   100, 68,  69};                                     // 50

// The same keys with the extended flag: the grey keys beside the keypad.
uint16_t extended_usage(uint8_t scan) {
  switch (scan) {
    case 0x1C: return hid::kKeypadEnter;
    case 0x1D: return 228;  // right Ctrl
    case 0x35: return 84;   // keypad /
    case 0x37: return hid::kPrintScreen;
    case 0x38: return 230;  // right Alt
    case 0x45: return 83;   // Num Lock
    case 0x47: return hid::kHome;
    case 0x48: return hid::kUp;
    case 0x49: return hid::kPageUp;
    case 0x4B: return hid::kLeft;
    case 0x4D: return hid::kRight;
    case 0x4F: return hid::kEnd;
    case 0x50: return hid::kDown;
    case 0x51: return hid::kPageDown;
    case 0x52: return hid::kInsert;
    case 0x53: return hid::kDelete;
    default: return 0;
  }
}

bool down(int virtual_key) { return (::GetKeyState(virtual_key) & 0x8000) != 0; }
}  // namespace

uint16_t hid_usage_of_scan(uint8_t scan, bool extended) {
  if (extended) return extended_usage(scan);
  return scan < kScanToHid.size() ? kScanToHid[scan] : 0;
}

uint16_t hid_usage_of(WPARAM virtual_key, LPARAM key_data) {
  // Pause and Print Screen come with scan codes that other keys share.
  if (virtual_key == VK_PAUSE) return hid::kPause;
  if (virtual_key == VK_SNAPSHOT) return hid::kPrintScreen;
  const auto scan = static_cast<uint8_t>((key_data >> 16) & 0xFF);
  const bool extended = (key_data >> 24) & 1;
  return hid_usage_of_scan(scan, extended);
}

uint8_t current_mods() {
  uint8_t bits = 0;
  const bool alt_gr = down(VK_RMENU) && down(VK_LCONTROL);
  if (down(VK_SHIFT)) bits |= kModShift;
  if (down(VK_RCONTROL) || (down(VK_LCONTROL) && !alt_gr)) bits |= kModCtrl;
  if (down(VK_LMENU) || (down(VK_RMENU) && !alt_gr)) bits |= kModAlt;
  if (::GetKeyState(VK_NUMLOCK) & 1) bits |= kModNumLock;
  return bits;
}

char32_t layout_char_of(WPARAM virtual_key) {
  const UINT ch = ::MapVirtualKeyA(static_cast<UINT>(virtual_key), MAPVK_VK_TO_CHAR);
  // The top bit marks a dead key; letters come as capitals.
  if (ch == 0 || (ch & 0x80000000u)) return 0;
  const auto c = static_cast<char32_t>(ch & 0xFFFF);
  return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

}  // namespace ml
