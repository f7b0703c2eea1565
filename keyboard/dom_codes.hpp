#pragma once
// A browser's KeyboardEvent.code, the physical key, as its USB HID usage,
// so a web page feeds the same PC keyboard table as the desktop window.
#include <cstdint>
#include <string_view>

namespace ml {

// 0 for a code the table does not know (such a key then types its text).
uint16_t hid_usage_of_dom_code(std::string_view code);

}  // namespace ml
