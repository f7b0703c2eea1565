#pragma once
// The pattern state shared by the pattern keys, the auto designer and the
// element renderers: one record per element, the colour cursor, the cursors
// the star and point figures share, the line-style selector, the step
// settings and the pattern-wide requests.
#include <array>
#include <cstdint>

#include "elements/catalogue.hpp"
#include "elements/colour_sequence.hpp"

namespace ml {

struct ElementRecord {
  uint8_t active = 0;   // draws while exactly 1
  uint8_t request = 0;  // 0 none, 2 coloured and cycling, other non-zero black
  uint8_t cycling = 0;  // takes colours at its turn points while exactly 1
  int16_t colour = 1;
};

struct PatternState {
  std::array<ElementRecord, kElementCount> records{};
  uint8_t colour_cursor = 0;
  uint8_t inset_cursor = 0;   // shared by the eight-, twelve- and sixteen-point stars
  int16_t point_cursor = 0;   // shared by X1 and X2
  uint8_t line_style_selector = 0;
  // E44's and X3's step while no pattern asks for another.
  static constexpr int16_t kDefaultStep = 2;
  int16_t e44_step = kDefaultStep;
  int16_t x3_step = kDefaultStep;
  uint8_t line_style_request = 0;
  uint8_t e44_step_request = 0;
  uint8_t x3_step_request = 0;

  ElementRecord& rec(int cat) { return records[cat]; }
  const ElementRecord& rec(int cat) const { return records[cat]; }

  // The one way any part of the program takes a colour.
  int16_t next_colour() {
    return kColourSequence[colour_cursor++];  // wraps 255 -> 0 as a uint8_t
  }
};

}  // namespace ml
