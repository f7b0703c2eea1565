#pragma once
// The title screen: tiled blue background, embossed instruction lines, the
// maker line in many colours and the sparkle text redrawn while it waits.
#include <string_view>

#include "elements/random.hpp"
#include "gfx/gfx.hpp"

namespace ml {

inline constexpr FillMask kFillPatternA = {
    false, {0xFF, 0x81, 0xBD, 0xBD, 0xB5, 0xB9, 0x81, 0xFE}};
inline constexpr FillMask kFillPatternB = {
    false, {0x00, 0x7E, 0x42, 0x42, 0x4A, 0x46, 0x7E, 0x01}};

// Everything up to the waiting loop; the title flag is the caller's.
void draw_title_screen(Gfx& g, Random& random, const FillMask& saved_fill,
                       std::string_view edition_line);
// One pass of the waiting loop: the sparkle text at a jittered place.
void draw_title_sparkle(Gfx& g, Random& random);

}  // namespace ml
