#pragma once
// The desktop window: where it opens and at what size.
#include <string>

#include "sdl/sdl_video.hpp"
#include "sdl/sdl_window.hpp"

namespace ml {

// How the window first opens: at `scale` times 640x480 (0: the largest
// whole multiple that fits the desktop), in desktop full screen or not.
struct WindowStart {
  int scale = 0;
  bool fullscreen = false;
};

// Opens `window` as the desktop window; false with `error` when there is
// no display to open it on.
bool open_desktop_window(SdlWindow& window, const SdlVideo& video, const std::string& title,
                         const WindowStart& start, std::string& error);

}  // namespace ml
