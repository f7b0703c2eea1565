/*
 * Replaces Xlib's error handler, which is one for the whole process, with one that stores the last
 * code in a global, and restores the previous handler on destruction.
 */
#include "x11/x11_errors.hpp"

namespace ml {

namespace {

int g_last_error = 0;

extern "C" int note_x_error(Display*, XErrorEvent* event) {
  g_last_error = event->error_code;
  return 0;
}

}  // namespace

X11ErrorTrap::X11ErrorTrap() : previous_(XSetErrorHandler(note_x_error)) { g_last_error = 0; }

X11ErrorTrap::~X11ErrorTrap() { XSetErrorHandler(previous_); }

int X11ErrorTrap::take() {
  const int code = g_last_error;
  g_last_error = 0;
  return code;
}

}  // namespace ml
