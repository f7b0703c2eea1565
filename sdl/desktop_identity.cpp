#include "sdl/desktop_identity.hpp"

#include <SDL.h>

#include "sdl/window_icon.hpp"

namespace ml {

namespace {
constexpr int kIconSize = 64;  // what window managers show, scaled as they need
}  // namespace

void name_window_class() {
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", MOIRELIGHT_APP_ID, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", MOIRELIGHT_APP_ID, 0);
}

void set_window_icon(SDL_Window* window) {
  IconImage icon = program_icon(kIconSize);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon.rgba.data(), icon.size, icon.size, 32, icon.size * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;  // a window without its icon still works
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace ml
