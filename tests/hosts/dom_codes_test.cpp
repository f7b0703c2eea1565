// A browser's KeyboardEvent.code as the HID usage the PC table takes.
#include <gtest/gtest.h>

#include "keyboard/dom_codes.hpp"
#include "keyboard/pc_keyboard.hpp"

namespace ml {
namespace {

// Looks up each code string with hid_usage_of_dom_code and compares the result with the usage the
// keyboard table expects, where 0 means that the string names no key of the table.
TEST(DomCodes, NameTheSameKeysAsTheHidUsages) {
  // Runs of keys are checked at their ends: Digit1 to Digit9 count up from hid::k1, while Digit0
  // has a usage of its own. F13 to F24 do not continue F1 to F12 but run from 104 to 115. The
  // refused strings sit just outside the accepted forms, such as a lower-case letter, F25, or F01
  // with its leading zero.
  const std::pair<const char*, uint16_t> cases[] = {
      {"KeyA", hid::kA},           {"KeyZ", hid::kA + 25},      {"Digit1", hid::k1},
      {"Digit9", hid::k1 + 8},     {"Digit0", hid::k0},         {"Enter", hid::kEnter},
      {"Escape", hid::kEscape},    {"Backspace", hid::kBackspace}, {"Tab", hid::kTab},
      {"Space", hid::kSpace},      {"Minus", hid::kMinus},      {"Equal", hid::kEquals},
      {"Backquote", hid::kGrave},  {"Slash", hid::kSlash},      {"F1", hid::kF1},
      {"F12", hid::kF1 + 11},      {"F13", 104},                {"F24", 115},
      {"PrintScreen", hid::kPrintScreen}, {"Pause", hid::kPause}, {"Insert", hid::kInsert},
      {"Delete", hid::kDelete},    {"Home", hid::kHome},        {"End", hid::kEnd},
      {"PageUp", hid::kPageUp},    {"PageDown", hid::kPageDown}, {"ArrowUp", hid::kUp},
      {"ArrowDown", hid::kDown},   {"ArrowLeft", hid::kLeft},   {"ArrowRight", hid::kRight},
      {"NumpadEnter", hid::kKeypadEnter}, {"Numpad1", hid::kKeypad1},
      {"Numpad9", hid::kKeypad1 + 8}, {"Numpad0", hid::kKeypad0},
      {"NumpadDecimal", hid::kKeypadPeriod}, {"IntlBackslash", 100}, {"ShiftLeft", 225},
      // Not codes of the table: such keys type their text.
      {"", 0}, {"Key", 0}, {"KeyAA", 0}, {"Keya", 0}, {"F0", 0}, {"F25", 0}, {"F01", 0},
      {"Digit10", 0}, {"Numpad", 0}, {"Fn", 0}, {"Unidentified", 0},
  };
  for (const auto& [code, usage] : cases) EXPECT_EQ(hid_usage_of_dom_code(code), usage) << code;
}

}  // namespace
}  // namespace ml
