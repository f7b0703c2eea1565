#pragma once
// The options, exit and closing screens, drawn in 80 x 25 text mode.
#include "gfx/gfx.hpp"
#include "shell/host_texts.hpp"

namespace ml {

inline constexpr int32_t kBackgroundBlue = 42 * 65536;
inline constexpr int32_t kBackgroundRed = 42;

void draw_options_screen(Gfx& g);
void draw_exit_screen(Gfx& g);
// Written over the exit screen, without a new mode selection, with the
// host's own lines.
void draw_closing_screen(Gfx& g, const HostTexts& texts = kDesktopTexts);

}  // namespace ml
