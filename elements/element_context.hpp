#pragma once
// What an element step works with: the graphics operations, the shared
// pattern state (records and cursors) and the program's random generator.
#include <cstdint>

#include "elements/pattern_state.hpp"
#include "elements/random.hpp"
#include "gfx/gfx.hpp"

namespace ml {

struct ElementContext {
  Gfx& gfx;
  PatternState& pattern;
  Random& random;

  ElementRecord& rec(int cat) { return pattern.records[cat]; }
  // Colour cycling is on only while the flag is exactly 1.
  bool cycles(int cat) const { return pattern.records[cat].cycling == 1; }
  // A turn point: a cycling element takes the next colour.
  void turn_colour(int cat) {
    if (cycles(cat)) pattern.records[cat].colour = pattern.next_colour();
  }
  // Unconditional renewal, for elements that colour themselves.
  void renew_colour(int cat) { pattern.records[cat].colour = pattern.next_colour(); }
  // Start-up randomisation: an element holding a non-zero colour takes the
  // next one; the colour-cycling flag is never touched here.
  void take_start_colour(int cat) {
    if (pattern.records[cat].colour != 0)
      pattern.records[cat].colour = pattern.next_colour();
  }
};

// Forcing a start value: bit 0 of its 16 bits set (odd) or cleared (even).
constexpr int16_t force_odd(int v) { return static_cast<int16_t>(v | 1); }
constexpr int16_t force_even(int v) { return static_cast<int16_t>(v & ~1); }

}  // namespace ml
