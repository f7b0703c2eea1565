#pragma once
// The options, exit and closing screens, drawn in 80 x 25 text mode.
#include "gfx/gfx.hpp"

namespace ml {

inline constexpr int32_t kBackgroundBlue = 42 * 65536;
inline constexpr int32_t kBackgroundRed = 42;

void draw_options_screen(Gfx& g);
void draw_exit_screen(Gfx& g);
// Written over the exit screen, without a new mode selection.
void draw_closing_screen(Gfx& g);

}  // namespace ml
