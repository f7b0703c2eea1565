/*
 * Turns a browser key code into a USB HID usage by trying three forms in turn: a letter key,
 * computed from its last character, then the table of single names, then the numbered runs. A code
 * that fits none of them gives 0.
 */
#include "keyboard/dom_codes.hpp"

namespace ml {

namespace {

struct NamedUsage {
  std::string_view code;
  uint16_t usage;
};

// The codes that are not a run of letters, digits or function keys, as
// browsers name them in KeyboardEvent.code.
constexpr NamedUsage kNamed[] = {
    {"Enter", 40},        {"Escape", 41},        {"Backspace", 42},     {"Tab", 43},
    {"Space", 44},        {"Minus", 45},         {"Equal", 46},         {"BracketLeft", 47},
    {"BracketRight", 48}, {"Backslash", 49},     {"IntlHash", 50},      {"Semicolon", 51},
    {"Quote", 52},        {"Backquote", 53},     {"Comma", 54},         {"Period", 55},
    {"Slash", 56},        {"CapsLock", 57},      {"PrintScreen", 70},   {"ScrollLock", 71},
    {"Pause", 72},        {"Insert", 73},        {"Home", 74},          {"PageUp", 75},
    {"Delete", 76},       {"End", 77},           {"PageDown", 78},      {"ArrowRight", 79},
    {"ArrowLeft", 80},    {"ArrowDown", 81},     {"ArrowUp", 82},       {"NumLock", 83},
    {"NumpadDivide", 84}, {"NumpadMultiply", 85}, {"NumpadSubtract", 86}, {"NumpadAdd", 87},
    {"NumpadEnter", 88},  {"Numpad0", 98},       {"NumpadDecimal", 99}, {"IntlBackslash", 100},
    {"ContextMenu", 101}, {"NumpadEqual", 103},  {"IntlRo", 135},       {"IntlYen", 137},
    {"ControlLeft", 224}, {"ShiftLeft", 225},    {"AltLeft", 226},      {"MetaLeft", 227},
    {"ControlRight", 228}, {"ShiftRight", 229},  {"AltRight", 230},     {"MetaRight", 231},
};

// "<prefix>N" with N from `first` to `last`: usage `base` + N - first.
struct NumberedRun {
  std::string_view prefix;
  int first, last;
  uint16_t base;
};
// Zero has a run of its own because its usage, 39, comes after that of 9. The function keys are
// split because F12 ends at 69 and F13 starts again at 104.
constexpr NumberedRun kRuns[] = {
    {"Digit", 1, 9, 30}, {"Digit", 0, 0, 39}, {"Numpad", 1, 9, 89},
    {"F", 1, 12, 58},    {"F", 13, 24, 104},
};

// Accepts one or two decimal digits without a leading zero, so "F05" matches nothing. The value
// counts only when this returns true.
bool small_number(std::string_view digits, int& value) {
  if (digits.empty() || digits.size() > 2) return false;
  value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return digits.size() == 1 || digits[0] != '0';
}

}  // namespace

uint16_t hid_usage_of_dom_code(std::string_view code) {
  // The length test comes first and keeps code[3] in range. "KeyQ" gives 4 + 16 = 20.
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return static_cast<uint16_t>(4 + (code[3] - 'A'));
  for (const NamedUsage& n : kNamed)
    if (n.code == code) return n.usage;
  for (const NumberedRun& run : kRuns) {
    int n = 0;
    // A number outside the run moves on to the next one: "F13" fails 1 to 12, then gives 104 + 13
    // - 13 = 104. "Numpad7" gives 89 + 7 - 1 = 95.
    if (code.substr(0, run.prefix.size()) == run.prefix &&
        small_number(code.substr(run.prefix.size()), n) && n >= run.first && n <= run.last)
      return static_cast<uint16_t>(run.base + n - run.first);
  }
  return 0;
}

}  // namespace ml
