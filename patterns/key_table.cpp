/*
 * Keeps what each pattern key requests as rows of short text and turns them, during the build,
 * into request arrays and two indexes from key code to row. A lookup picks an index by whether the
 * key is extended, reads a row number or -1 from it, and uses that number in the request array.
 * Rows and requests share one order, so a key's position in one fits the other. All of it is
 * constant data, so callers can keep the references and pointers they get for the whole run.
 */
#include "patterns/key_table.hpp"

namespace ml {

namespace {

constexpr bool E = true;   // extended key: 0, then the scan code
constexpr bool C = false;  // character key

// code, coloured (request 2), black (request 1), line style, E44 step, X3 step
constexpr std::array<PatternKeyRow, kPatternKeyCount> kRows = {{
    {C, 13, "", "X5-X7 E52"},
    {C, ' ', "E40-E43", "E17-E21"},
    {C, '!', "E1 E23 E44", ""},
    {C, '"', "E10-E16 E44 E53-E59", "E9 E52", 0, 1},
    {C, '#', "E23 E44 E52", ""},
    {C, '$', "E9 E23 E44 E52", ""},
    {C, '%', "E1 E9 E23 E44 E52", ""},
    {C, '&', "E5 E24 E27 E47", "E9 E52"},
    {C, '\'', "E7 E8 E15 E16 E29 E30 E50 E51 E58 E59", "E6 E14 E28 E49 E57"},
    {C, '(', "E10 E11 E24 E25 E48 E53 E54", "E9 E23 E44 E52"},
    {C, ')', "E1 E8 E23 E30 E44 E51", "E52", 5},
    {C, '*', "E8 E23 E27 E30 E48", "E52"},
    {C, '+', "E1 E8 E23 E30 E44", "E52", 0, 4},
    {C, ',', "", "E9 X3 E52", 0, 0, 8},
    {C, '-', "E1 E69", ""},
    {C, '.', "", "X2 E52"},
    {C, '/', "E25 E26 E29 E30 E47 E51", "E52 E56"},
    {C, '0', "E10-E16", "E9", 3},
    {C, '1', "E40-E43", "E39"},
    {C, '2', "", "E17-E22"},
    {C, '3', "", "X3 X5-X8"},
    {C, '4', "E39", "E17 X3"},
    {C, '5', "E39", "E17 X3 E52"},
    {C, '6', "E9 E40 E44", ""},
    {C, '7', "E41 E44 E52", ""},
    {C, '8', "E42", "E17 E18"},
    {C, '9', "E53-E59", "E52", 2},
    {C, ':', "E1 E23 E44", "", 0, 1},
    {C, ';', "E1 E23 E44", ""},
    {C, '<', "E9 E69", ""},
    {C, '=', "E8 E10 E24 E45 E53", "E44 E52"},
    {C, '>', "E69 E70", ""},
    {C, '?', "E23 E24 E27 E28", "E46 E52"},
    {C, '@', "E9 E23 E44", ""},
    {C, 'A', "", "X2"},
    {C, 'B', "E31 E32", ""},
    {C, 'C', "E1 E32", ""},
    {C, 'D', "E32 E71", ""},
    {C, 'E', "E1", "E21"},
    {C, 'F', "E10-E12 E24-E26 E45-E47 E53-E55", "E1 E9 E23 E44 E52"},
    {C, 'G', "E10-E16", "E9 E44"},
    {C, 'H', "E2-E8", "E1 E44"},
    {C, 'I', "E24-E30", "E23 E44"},
    {C, 'J', "E53-E59", "E44 E52"},
    {C, 'K', "E44", "X3", 0, 4},
    {C, 'L', "", "X3", 6, 0, 4},
    {C, 'M', "E60 E68", ""},
    {C, 'N', "E26 E29 E46 E50 E54 E55 E58", "E23 E44 E52"},
    {C, 'O', "E60 E71", ""},
    {C, 'P', "E9 E44", "X1"},
    {C, 'Q', "E7 E8 E11 E13 E15 E24 E27 E28 E48 E54 E56 E58", "E9 E23 E44 E52"},
    {C, 'R', "E61 E62", ""},
    {C, 'S', "E62 E68", ""},
    {C, 'T', "E44", "E20 E21"},
    {C, 'U', "E44-E51", ""},
    {C, 'V', "", "E9-E11 X1 E52-E54"},
    {C, 'W', "E7 E8 E23 E24 E27 E28", "E44 E51"},
    {C, 'X', "E11 E13 E15 E54 E56 E58", "E9 X3 E52", 0, 0, 1},
    {C, 'Y', "E1 E23", ""},
    {C, 'Z', "E63 E69", ""},
    {C, '[', "E10-E13 E24-E27 E53-E56", "E9 E23 E52"},
    {C, '\\', "E23 E44", "E52", 0, 4},
    {C, ']', "E9 E23 E44", "E52"},
    {C, '^', "E1 E8 E23 E30 E44 E51", ""},
    {C, '_', "E68 E71", ""},
    {C, '`', "E7 E12 E24 E26 E28 E30 E47", "E23 E25 E27 E29 E52"},
    {C, 'a', "E2 E24 E45", "E1 E23", 5},
    {C, 'b', "E31 E63", ""},
    {C, 'c', "E32 E70", ""},
    {C, 'd', "E33 E34", ""},
    {C, 'e', "E44", "X3", 0, 4, 4},
    {C, 'f', "E10 E13 E24 E27 E48 E53 E56", "E9 E23 E52", 4},
    {C, 'g', "E1 E6 E23 E28", "", 5},
    {C, 'h', "E5 E13 E23 E27 E48 E56", "E52"},
    {C, 'i', "E6 E8 E14 E16 E28 E30 E49 E57 E59", "E5 E13 E27 E48 E56"},
    {C, 'j', "E8 E16 E30 E51 E59", "E58"},
    {C, 'k', "E1 E23 E44", "E52"},
    {C, 'l', "E11 E14 E51 E54 E57", "E9 E52", 4},
    {C, 'm', "E60 E69", ""},
    {C, 'n', "E8 E12 E13 E25 E26 E45", "E52"},
    {C, 'o', "E1 E61", ""},
    {C, 'p', "E1 E23", "X3", 0, 0, 1},
    {C, 'q', "E52", "X3", 5},
    {C, 'r', "E61 E68", ""},
    {C, 's', "E52 E63", ""},
    {C, 't', "E42 E43", "X8"},
    {C, 'u', "E8 E16 E23 E59", "X3", 5, 0, 4},
    {C, 'v', "E9 E13 E52 E56", "", 4},
    {C, 'w', "E12 E25 E29 E45 E49", "E52 E56"},
    {C, 'x', "E10 E12 E14 E24 E26 E28 E45 E53 E57", "E44 E52"},
    {C, 'y', "E5 E27 E48 E53", "E52"},
    {C, 'z', "E44", "X3", 0, 1, 4},
    {C, '{', "E5 E23 E27 E44", "", 0, 4},
    {C, '|', "E2 E52", "X2"},
    {C, '}', "E9 E23 E44 E52", "", 0, 1},
    {C, '~', "E10-E16 E53-E59", "E9 E44 E52"},
    {E, 60, "E9 E52", "X6 X7"},         // F2
    {E, 61, "", "X5"},                  // F3
    {E, 62, "E43", "X1"},               // F4
    {E, 63, "E68 E69", "E22"},          // F5
    {E, 64, "E52", "E17-E19"},          // F6
    {E, 65, "E44", "E17-E19"},          // F7
    {E, 66, "E69", "E17-E19"},          // F8
    {E, 67, "E32 E42", ""},             // F9
    {E, 68, "E39 E40", "E17 E18"},      // F10
    {E, 71, "E37 E38", "E42"},          // Home
    {E, 72, "", "E20 E21 X3 E52"},      // Up
    {E, 73, "E66 E67 E74 E75", "E52"},  // PgUp
    {E, 75, "E35 E36", "E39"},          // Left
    {E, 77, "E64 E65", "E41"},          // Right
    {E, 79, "E9 E52", "E20 E21"},       // End
    {E, 80, "", "X4 E39"},              // Down
    {E, 81, "", "E9 X5 E52"},           // PgDn
    {E, 82, "E72 E73", "E43"},          // Ins
    {E, 83, "", "X8"},                  // Del
    {E, 133, "", "X4 E52"},             // F11
    {E, 134, "E36 E65 E73", ""},        // F12
}};

// requests[i] belongs to kRows[i]. Characters and scan codes need an index each because the same
// number stands for different keys: 72 is 'H', at position 41, as a character and Up, at position
// 106, as a scan code.
struct Compiled {
  std::array<PatternRequests, kPatternKeyCount> requests{};
  std::array<int16_t, 256> by_char{};
  std::array<int16_t, 256> by_scan{};
};

// Parses both cells of a row into one array, coloured first, so an element named in both cells
// would end up black. The row of 'E' gives E1 the value 2 and E21 the value 1, and leaves the rest
// 0. Codes must be unique among the character rows and among the extended rows: with a duplicate,
// the index would keep just the later row.
constexpr Compiled compile() {
  Compiled c;
  // Position 0 is a real row, Enter's, so a code without a key has to hold -1. Left at zero, every
  // unknown code would be taken for Enter.
  c.by_char.fill(-1);
  c.by_scan.fill(-1);
  for (int i = 0; i < kPatternKeyCount; ++i) {
    // The table must have exactly kPatternKeyCount rows. One row too few leaves a last row with
    // null cells, which a constant expression cannot read, so the build stops here too.
    const PatternKeyRow& row = kRows[i];
    PatternRequests& r = c.requests[i];
    // A malformed cell is not a constant expression: the build stops here.
    if (!parse_element_list(row.coloured, 2, r.element) ||
        !parse_element_list(row.black, 1, r.element))
      throw "malformed pattern key row";
    // Steps and style are copied as they stand, and a row that leaves them out gets 0. The row of
    // ',' spells out two zeros just to reach its x3_step of 8.
    r.line_style = row.line_style;
    r.e44_step = row.e44_step;
    r.x3_step = row.x3_step;
    (row.extended ? c.by_scan : c.by_char)[row.code] = static_cast<int16_t>(i);
  }
  return c;
}

// Being constexpr forces compile() to run in the build; a plain const could let the throw above
// wait until the program starts.
constexpr Compiled kCompiled = compile();

}  // namespace

const std::array<PatternKeyRow, kPatternKeyCount>& pattern_key_rows() { return kRows; }

// The pointer leads into the constant table, so the caller does not own it and must test it for
// null.
const PatternRequests* find_pattern_key(bool extended, uint8_t code) {
  const int i = pattern_key_index(extended, code);
  return i < 0 ? nullptr : &kCompiled.requests[i];
}

// A uint8_t cannot exceed the 256 entries, so no range check is needed. Code 59 gives position 28,
// the key ';', as a character, but -1 as a scan code, since F1 has no row.
int pattern_key_index(bool extended, uint8_t code) {
  return (extended ? kCompiled.by_scan : kCompiled.by_char)[code];
}

const std::array<PatternRequests, kPatternKeyCount>& pattern_key_requests() {
  return kCompiled.requests;
}

}  // namespace ml
