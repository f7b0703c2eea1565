#pragma once
// A key pressed anywhere in the session, for the screensaver: the window
// that has the keyboard may still be another program's (a full-screen game,
// a program that keeps the focus, Wine on an X server that moves the focus
// only when a window manager does), and the key that ends the screensaver
// is not to reach it.
#include <windows.h>

namespace ml {

class AnyKeyWatch {
 public:
  // Sets `pressed` when any key goes down, and keeps the key from the
  // program that has the keyboard. Keys arrive while the thread takes its
  // messages.
  explicit AnyKeyWatch(bool& pressed);
  ~AnyKeyWatch();
  AnyKeyWatch(const AnyKeyWatch&) = delete;
  AnyKeyWatch& operator=(const AnyKeyWatch&) = delete;

 private:
  HHOOK hook_ = nullptr;
};

}  // namespace ml
