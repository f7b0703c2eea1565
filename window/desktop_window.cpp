#include "window/desktop_window.hpp"

#include "present/layout.hpp"
#include "sdl/desktop_identity.hpp"
#include "sdl/plain_fullscreen.hpp"

namespace ml {

namespace {

// A new window shrinks by whole multiples until it fits the desktop's
// usable area together with the frame the window manager puts round it.
// The frame is known only once the manager has taken the window, a moment
// after it opens.
void fit_to_desktop(SDL_Window* window, int scale) {
  SDL_Rect usable;
  if (scale <= 1 || SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) != 0)
    return;
  int top = 0, left = 0, bottom = 0, right = 0;
  for (int tries = 0; tries < 25 && top == 0; ++tries) {
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return;
    if (top == 0) SDL_Delay(10);
  }
  const int fitted = scale;
  while (scale > 1 && (Frame::kWidth * scale + left + right > usable.w ||
                       Frame::kHeight * scale + top + bottom > usable.h))
    --scale;
  if (scale == fitted) return;
  SDL_SetWindowSize(window, Frame::kWidth * scale, Frame::kHeight * scale);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

}  // namespace

bool open_desktop_window(SdlWindow& window, const SdlVideo& video, const std::string& title,
                         const WindowStart& start, std::string& error) {
  SDL_Rect usable{0, 0, Frame::kWidth, Frame::kHeight};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int scale = start.scale > 0 ? start.scale : initial_window_scale(usable.w, usable.h);
  SdlWindowSetup setup;
  setup.title = title;
  setup.place.w = Frame::kWidth * scale;
  setup.place.h = Frame::kHeight * scale;
  // Leaving full screen comes back to the window at its scale. Where no
  // window manager makes full screen, the window opens and then covers it.
  const bool managed_full = start.fullscreen && window_manager_makes_full_screen();
  setup.flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
               (managed_full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  setup.min_width = Frame::kWidth / 4;
  setup.min_height = Frame::kHeight / 4;
  if (!window.open(video, setup, error)) return false;
  // SDL may have opened the window anew for the renderer's needs; this
  // fits that one. A scale asked for is kept, even where the desktop is
  // smaller.
  if (start.scale == 0 && !start.fullscreen) fit_to_desktop(window.sdl(), scale);
  if (start.fullscreen && !managed_full) window.toggle_fullscreen();
  set_window_icon(window.sdl());
  return true;
}

}  // namespace ml
