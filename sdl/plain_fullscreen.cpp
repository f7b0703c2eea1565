#include "sdl/plain_fullscreen.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>
#include <vector>

namespace ml {

namespace {

// A property of `window` as a list of 32-bit values (XIDs, atoms); empty
// when it is not there or the window is gone.
std::vector<unsigned long> property(Display* display, Window window, Atom name, Atom type) {
  Atom actual_type = None;
  int actual_format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> values;
  if (XGetWindowProperty(display, window, name, 0, 4096, False, type, &actual_type,
                         &actual_format, &count, &after, &data) == Success &&
      data && actual_type == type && actual_format == 32) {
    const auto* items = reinterpret_cast<const unsigned long*>(data);  // Xlib's format 32
    values.assign(items, items + count);
  }
  if (data) XFree(data);
  return values;
}

// A window the check names may be gone (a manager that ended): its
// BadWindow must not end the program.
int ignore_error(Display*, XErrorEvent*) { return 0; }

// EWMH: the manager names a window of its own on the root, which names
// itself, and lists the states it supports.
bool ewmh_full_screen(Display* display) {
  const Window root = DefaultRootWindow(display);
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const std::vector<unsigned long> named = property(display, root, check, XA_WINDOW);
  if (named.empty()) return false;
  XSync(display, False);
  const auto old_handler = XSetErrorHandler(ignore_error);
  const std::vector<unsigned long> itself = property(display, named[0], check, XA_WINDOW);
  XSync(display, False);
  XSetErrorHandler(old_handler);
  if (itself.empty() || itself[0] != named[0]) return false;
  const Atom full = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  for (unsigned long atom :
       property(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM))
    if (atom == full) return true;
  return false;
}

}  // namespace

bool window_manager_makes_full_screen() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return true;  // Wayland, the console
  Display* display = XOpenDisplay(nullptr);
  if (!display) return true;
  const bool makes = ewmh_full_screen(display);
  XCloseDisplay(display);
  return makes;
}

void PlainFullscreen::enter(SDL_Window* window) {
  if (active_) return;
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0) return;
  SDL_GetWindowPosition(window, &saved_.x, &saved_.y);
  SDL_GetWindowSize(window, &saved_.w, &saved_.h);
  SDL_SetWindowBordered(window, SDL_FALSE);
  SDL_SetWindowPosition(window, bounds.x, bounds.y);
  SDL_SetWindowSize(window, bounds.w, bounds.h);
  SDL_RaiseWindow(window);
  active_ = true;
}

void PlainFullscreen::leave(SDL_Window* window) {
  if (!active_) return;
  SDL_SetWindowSize(window, saved_.w, saved_.h);
  SDL_SetWindowPosition(window, saved_.x, saved_.y);
  SDL_SetWindowBordered(window, SDL_TRUE);
  active_ = false;
}

}  // namespace ml
