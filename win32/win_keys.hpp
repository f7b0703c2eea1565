#pragma once
// Windows' keyboard messages as the PC keyboard table takes them: the
// physical key as its USB HID usage, from the scan code Windows reports
// (set 1, with the extended flag), and the modifiers as bits.
#include <windows.h>

#include <cstdint>

namespace ml {

// The key of a WM_KEYDOWN / WM_SYSKEYDOWN (its wParam and lParam); 0 for
// keys the table has no use for.
uint16_t hid_usage_of(WPARAM virtual_key, LPARAM key_data);
// Set-1 scan code and extended flag to HID usage; 0 when unknown.
uint16_t hid_usage_of_scan(uint8_t scan, bool extended);

// Shift, Ctrl, Alt and Num Lock as they stand now; AltGr (which Windows
// reports as Ctrl+Alt) is a layout's shift, neither.
uint8_t current_mods();

// The character the layout puts on the key without Shift; 0 for none.
char32_t layout_char_of(WPARAM virtual_key);

}  // namespace ml
