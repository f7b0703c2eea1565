#pragma once
// The 8x16 text-mode font, in code page 437 order. It is converted from a
// packaged console font when the program is built.
#include <array>
#include <cstdint>

namespace ml {

inline constexpr int kConsoleGlyphWidth = 8;
inline constexpr int kConsoleGlyphHeight = 16;

// One byte per glyph row, top row first; bit 7 is the leftmost pixel.
using ConsoleGlyph = std::array<uint8_t, kConsoleGlyphHeight>;

extern const std::array<ConsoleGlyph, 256> kConsoleFont;

}  // namespace ml
