#include "sdl/x11_target.hpp"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <string>

namespace ml {

namespace {

bool x11_info(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

bool X11Target::gl_is_software_only(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!x11_info(window, info)) return false;
  // Mesa's drivers render directly through DRI3 or DRI2, NVIDIA's through
  // its own extension; without any of them GLX has only its software
  // rasteriser.
  for (const char* direct : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0, event = 0, error = 0;
    if (XQueryExtension(info.info.x11.display, direct, &opcode, &event, &error)) return false;
  }
  return true;
}

bool X11Target::open(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!x11_info(window, info)) return false;
  std::string error;
  return picture_.open(DisplayString(info.info.x11.display),
                       static_cast<uint32_t>(info.info.x11.window), error);
}

void X11Target::present(const Frame& frame, const ScalingChoice& choice) {
  picture_.take_events();
  picture_.present(frame, choice);
}

}  // namespace ml
