/*
 * Picks SDL's video drivers from the environment, starts and quits SDL, and waits for events with
 * a limit in nanoseconds.
 */
#include "sdl/sdl_video.hpp"

#include <algorithm>

#include "sdl/desktop_identity.hpp"

namespace ml {

namespace {

bool has_env(const char* name) {
  const char* value = SDL_getenv(name);
  return value && *value;
}

}  // namespace

SdlVideo::~SdlVideo() {
  if (started_) SDL_Quit();
}

bool SdlVideo::start(std::string& error) {
  const bool driver_chosen = has_env("SDL_VIDEODRIVER");
  if (!driver_chosen) {
    // The desktops the environment names, else the console's own display;
    // never SDL's drivers that show nothing.
    std::string drivers;
    if (has_env("DISPLAY")) drivers += "x11,";
    if (has_env("WAYLAND_DISPLAY")) drivers += "wayland,";
    drivers += "KMSDRM";
    // SDL tries the list in order: with both variables set it is "x11,wayland,KMSDRM", so X11
    // comes first.
    SDL_setenv("SDL_VIDEODRIVER", drivers.c_str(), 1);
  }
  name_window_class();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = driver_chosen ? SDL_GetError()
                          : std::string("no X or Wayland desktop to open a window on: ") +
                                SDL_GetError();
    return false;
  }
  // Set only once SDL_Init has succeeded, so the destructor skips SDL_Quit after a failed start.
  started_ = true;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  return true;
}

bool wait_sdl_event(SDL_Event& event, int64_t wait_ns) {
  if (wait_ns <= 0) return SDL_PollEvent(&event) == 1;
  // Rounding up keeps a wait under a millisecond from becoming 0 and spinning the caller:
  // 1,200,000 ns gives 2 ms.
  const auto ms = static_cast<int>(std::min<int64_t>((wait_ns + 999'999) / 1'000'000, 1000));
  return SDL_WaitEventTimeout(&event, ms) == 1;
}

}  // namespace ml
