#include "saver/standalone.hpp"

#include <algorithm>
#include <cstdlib>

#include "run/pacing.hpp"

namespace ml {

bool SdlSaverWindows::open(const ScalingChoice& scaling, std::string& error) {
  // A screensaver lets the desktop blank and the monitors sleep; and with
  // a window on every display, none may minimise when another has focus.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (!video_.start(error)) return false;

  const int displays = std::max(1, SDL_GetNumVideoDisplays());
  for (int d = 0; d < displays; ++d) {
    // The display's whole area even where no window manager makes the
    // window fullscreen.
    SDL_Rect bounds{SDL_WINDOWPOS_CENTERED_DISPLAY(d), SDL_WINDOWPOS_CENTERED_DISPLAY(d),
                    Frame::kWidth, Frame::kHeight};
    SDL_GetDisplayBounds(d, &bounds);
    SdlWindowSetup setup;
    setup.title = "moirelight";
    setup.place = bounds;
    setup.flags = SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALLOW_HIGHDPI;
    // One display's refresh paces the presents; waiting for every
    // display's in turn would divide the rate.
    setup.vsync = d == 0;
    if (!screens_.emplace_back().open(video_, setup, error)) return false;
    screens_.back().set_scaling(scaling);
  }
  SDL_RaiseWindow(screens_.front().sdl());  // and the keyboard's focus with it
  SDL_ShowCursor(SDL_DISABLE);
  SDL_PumpEvents();
  SDL_GetGlobalMouseState(&pointer_x_, &pointer_y_);
  return true;
}

void SdlSaverWindows::handle(const SDL_Event& e, Events& events) {
  switch (e.type) {
    case SDL_QUIT:  // SIGTERM and SIGINT too
    case SDL_KEYDOWN:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN: events.end = true; break;
    case SDL_MOUSEMOTION: {
      // Where the event puts the pointer on the desktop: SDL's global
      // state follows only the device's own motion, and misses a warp.
      int x = e.motion.x, y = e.motion.y;
      if (SDL_Window* window = SDL_GetWindowFromID(e.motion.windowID)) {
        int left = 0, top = 0;
        SDL_GetWindowPosition(window, &left, &top);
        x += left;
        y += top;
      } else {
        SDL_GetGlobalMouseState(&x, &y);
      }
      if (std::abs(x - pointer_x_) > kWakeDistancePx || std::abs(y - pointer_y_) > kWakeDistancePx)
        events.end = true;
      break;
    }
    case SDL_WINDOWEVENT:
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      for (SdlWindow& s : screens_) s.forget();
      events.redraw = true;
      break;
    default: break;
  }
}

SaverView::Events SdlSaverWindows::wait_until(int64_t until_ns) {
  Events events;
  SDL_Event event;
  for (bool have = wait_sdl_event(event, until_ns - monotonic_ns()); have;
       have = SDL_PollEvent(&event) == 1)
    handle(event, events);
  return events;
}

void SdlSaverWindows::present(const Frame& frame) {
  for (SdlWindow& s : screens_) s.present(frame);
}

int SdlSaverWindows::refresh_hz() const { return screens_.front().refresh_hz(); }

}  // namespace ml
