#pragma once
// The 117 pattern keys. Each row names the elements it requests coloured
// (request 2) and black (request 1) in the notation of the pattern table,
// "E10-E16 E44 X3", and its pattern-wide requests; the rows are parsed into
// request arrays at compile time.
#include <array>
#include <cstdint>
#include <optional>

#include "elements/catalogue.hpp"

namespace ml {

struct PatternKeyRow {
  bool extended;     // arrives as 0 followed by `code`, a scan code
  uint8_t code;      // character code or scan code
  const char* coloured;
  const char* black;
  uint8_t line_style = 0;
  uint8_t e44_step = 0;
  uint8_t x3_step = 0;
};

inline constexpr int kPatternKeyCount = 117;
const std::array<PatternKeyRow, kPatternKeyCount>& pattern_key_rows();

struct PatternRequests {
  std::array<uint8_t, kElementCount> element{};  // by catalogue index
  uint8_t line_style = 0;
  uint8_t e44_step = 0;
  uint8_t x3_step = 0;
  bool operator==(const PatternRequests&) const = default;
};

// The requests of a pattern key, or nothing when the key is not one.
const PatternRequests* find_pattern_key(bool extended, uint8_t code);
// The key's position in the table, or -1 when the key is not one.
int pattern_key_index(bool extended, uint8_t code);
// All rows' requests, in table order.
const std::array<PatternRequests, kPatternKeyCount>& pattern_key_requests();

// Parses one cell of the table ("E10-E16 X5-X7 E52") into requests of
// `value`; false on a malformed cell. Usable at compile time.
constexpr bool parse_element_list(const char* s, uint8_t value,
                                  std::array<uint8_t, kElementCount>& out) {
  auto number = [&](int& n) {
    if (*s < '0' || *s > '9') return false;
    n = 0;
    while (*s >= '0' && *s <= '9') n = n * 10 + (*s++ - '0');
    return true;
  };
  auto element = [&](int& cat) {
    char kind = *s++;
    int n = 0;
    if (!number(n)) return false;
    if (kind == 'E' && n >= 1 && n <= 75) { cat = cat_e(n); return true; }
    if (kind == 'X' && n >= 1 && n <= 8) { cat = cat_x(n); return true; }
    return false;
  };
  while (*s) {
    if (*s == ' ') { ++s; continue; }
    int first = 0, last = 0;
    if (!element(first)) return false;
    last = first;
    if (*s == '-') {
      ++s;
      if (!element(last) || last < first) return false;
    }
    for (int c = first; c <= last; ++c) out[c] = value;
  }
  return true;
}

}  // namespace ml
