/*
 * Takes only the display name and window id from SDL; picture_ then draws over its own connection.
 */
#include "window/x11_target.hpp"

#include <SDL_syswm.h>

#include <string>

namespace ml {

bool X11Target::open(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo fails unless the version is filled in first.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  std::string error;
  return picture_.open(DisplayString(info.info.x11.display),
                       static_cast<uint32_t>(info.info.x11.window), error);
}

void X11Target::present(const Frame& frame, const ScalingChoice& choice) {
  // Taken first, so a resize or expose already counts in this present.
  picture_.take_events();
  picture_.present(frame, choice);
}

}  // namespace ml
