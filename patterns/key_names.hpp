#pragma once
// The keys that have names in a key script and in a pattern's KEY: what
// each types, as a PC keyboard delivers it. One table for both, so a key
// is spelt the same wherever a person writes it.
#include <array>
#include <cstdint>
#include <string_view>

namespace ml {

struct NamedKey {
  std::string_view name;  // as it is shown; matched without regard to case
  uint8_t lead;           // 0 for extended keys; otherwise the one character
  uint8_t scan;           // the scan code of an extended key
  bool extended;
};

inline constexpr std::array<NamedKey, 27> kNamedKeys = {{
    {"Enter", 13, 0, false},  {"Esc", 27, 0, false},      {"Space", 32, 0, false},
    {"Tab", 9, 0, false},     {"Backspace", 8, 0, false}, {"F1", 0, 59, true},
    {"F2", 0, 60, true},      {"F3", 0, 61, true},        {"F4", 0, 62, true},
    {"F5", 0, 63, true},      {"F6", 0, 64, true},        {"F7", 0, 65, true},
    {"F8", 0, 66, true},      {"F9", 0, 67, true},        {"F10", 0, 68, true},
    {"F11", 0, 133, true},    {"F12", 0, 134, true},      {"Home", 0, 71, true},
    {"Up", 0, 72, true},      {"PgUp", 0, 73, true},      {"Left", 0, 75, true},
    {"Right", 0, 77, true},   {"End", 0, 79, true},       {"Down", 0, 80, true},
    {"PgDn", 0, 81, true},    {"Ins", 0, 82, true},       {"Del", 0, 83, true},
}};

constexpr char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

// The key `name` names, whatever its case; null for none.
constexpr const NamedKey* named_key(std::string_view name) {
  for (const NamedKey& k : kNamedKeys)
    if (same_ignoring_case(name, k.name)) return &k;
  return nullptr;
}

}  // namespace ml
