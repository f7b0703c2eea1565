#pragma once
// Full screen where no window manager makes it (a kiosk, a bare xinit
// session): SDL's desktop full screen asks the manager through
// _NET_WM_STATE_FULLSCREEN, and with none to answer it lays the picture out
// for the whole screen in a window that stays where it was. There the
// window itself is moved over its whole display, and put back on leaving.
#include <SDL.h>

namespace ml {

// Whether a window manager that makes windows full screen runs: always,
// but on X11, where one says so (EWMH) or none runs.
bool window_manager_makes_full_screen();

class PlainFullscreen {
 public:
  bool active() const { return active_; }
  // Covers `window`'s display with it, borderless.
  void enter(SDL_Window* window);
  // Back to the size and place it had.
  void leave(SDL_Window* window);

 private:
  bool active_ = false;
  SDL_Rect saved_{};
};

}  // namespace ml
