#pragma once
// The stroke font for text in graphics mode: the printable ASCII
// characters 32-126 as polylines on a grid of font units. It is converted
// from a packaged vector font when the program is built.
#include <array>
#include <cstdint>

namespace ml {

// Font units: y grows downwards; capitals stand from kStrokeCapTop to
// kStrokeBaseline, descenders reach kStrokeDescent. A body of
// kStrokeBodyHeight units is one character height, and kStrokeNominalWidth
// units (the mean advance of the capitals) one character width.
inline constexpr int kStrokeCapTop = -12;
inline constexpr int kStrokeBaseline = 9;
inline constexpr int kStrokeDescent = 16;
inline constexpr int kStrokeBodyHeight = 32;
inline constexpr int kStrokeNominalWidth = 20;

inline constexpr int kStrokeFirstChar = 32;
inline constexpr int kStrokeGlyphCount = 95;

// A point of a polyline; a point whose x is kStrokePenUp lifts the pen
// between two polylines of the same glyph.
struct StrokePoint {
  int8_t x, y;
};
inline constexpr int8_t kStrokePenUp = INT8_MIN;

struct StrokeGlyph {
  int8_t left, right;  // horizontal extent; right - left is the advance
  uint16_t first;      // index of the first point in kStrokePoints
  uint16_t count;      // number of points, pen lifts included
};

extern const std::array<StrokeGlyph, kStrokeGlyphCount> kStrokeGlyphs;
extern const StrokePoint kStrokePoints[];

}  // namespace ml
