#include "saver/standalone.hpp"

#include <algorithm>
#include <cstdlib>

#include "present/pacing.hpp"

namespace ml {

SdlSaverScreens::~SdlSaverScreens() {
  for (Screen& s : screens_) {
    if (s.texture) SDL_DestroyTexture(s.texture);
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
  }
  if (video_started_) SDL_Quit();
}

bool SdlSaverScreens::open(std::string& error) {
  // A screensaver lets the desktop blank and the monitors sleep; and with
  // a window on every display, none may minimise when another has focus.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (!start_sdl_video(error)) return false;
  video_started_ = true;

  const int displays = std::max(1, SDL_GetNumVideoDisplays());
  for (int d = 0; d < displays; ++d) {
    // The display's whole area even where no window manager makes the
    // window fullscreen.
    SDL_Rect bounds{SDL_WINDOWPOS_CENTERED_DISPLAY(d), SDL_WINDOWPOS_CENTERED_DISPLAY(d),
                    Frame::kWidth, Frame::kHeight};
    SDL_GetDisplayBounds(d, &bounds);
    Screen& s = screens_.emplace_back();
    s.window = SDL_CreateWindow("moirelight", bounds.x, bounds.y, bounds.w, bounds.h,
                                SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS |
                                    SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s.window) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    if (!create_frame_target(s.window, s.renderer, s.texture, error)) return false;
    // As in the window: where SDL would draw in software, the window's own
    // pixels are cheaper (SDL's renderer also cleared and copied the whole
    // display at every present).
    if (draws_in_software(s.renderer)) {
      SDL_DestroyTexture(s.texture);
      SDL_DestroyRenderer(s.renderer);
      s.texture = nullptr;
      s.renderer = nullptr;
      if (!s.surface.open(s.window) &&
          !create_frame_target(s.window, s.renderer, s.texture, error))
        return false;
    }
    // One display's refresh paces the presents; waiting for every
    // display's in turn would divide the rate.
    if (d > 0 && s.renderer) SDL_RenderSetVSync(s.renderer, 0);
  }
  argb_ = texture_palette();
  SDL_RaiseWindow(screens_.front().window);  // and the keyboard's focus with it
  SDL_ShowCursor(SDL_DISABLE);
  SDL_PumpEvents();
  SDL_GetGlobalMouseState(&pointer_x_, &pointer_y_);
  return true;
}

void SdlSaverScreens::handle(const SDL_Event& e, Events& events) {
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
      for (Screen& s : screens_) {
        s.surface.forget();
        s.in_texture.forget();
      }
      events.redraw = true;
      break;
    default: break;
  }
}

SaverOutput::Events SdlSaverScreens::wait_until(int64_t until_ns) {
  Events events;
  SDL_Event event;
  for (bool have = wait_sdl_event(event, until_ns - monotonic_ns()); have;
       have = SDL_PollEvent(&event) == 1)
    handle(event, events);
  return events;
}

void SdlSaverScreens::present(const Frame& frame) {
  for (Screen& s : screens_) {
    if (s.surface.is_open()) {
      s.surface.present(frame);
    } else {
      present_frame(s.renderer, s.texture, frame, argb_, s.in_texture);
    }
  }
}

int SdlSaverScreens::refresh_hz() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(screens_.front().window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

}  // namespace ml
