#include "sdl/sdl_window.hpp"

#include "sdl/texture_target.hpp"
#include "sdl/window_surface.hpp"
#include "sdl/x11_target.hpp"

namespace ml {

namespace {

// Where SDL would draw in software anyway, the frame goes straight into
// the window's pixels: one pass instead of SDL's texture upload, format
// conversion and scaled copy (and its clearing and copying the whole
// window at every present), less than half the time.
// Where GL can only be a software rasteriser it is not even tried: once
// loaded it stays for the whole run (a thread a core, tens of MB).
std::unique_ptr<FrameTarget> create_target(SDL_Window* window, bool vsync, std::string& error) {
  const bool chosen = SDL_getenv("SDL_RENDER_DRIVER") != nullptr;
  if (!chosen && X11Target::gl_is_software_only(window)) {
    auto x11 = std::make_unique<X11Target>();
    if (x11->open(window)) return x11;
  }
  auto texture = std::make_unique<SdlTextureTarget>();
  if (!texture->open(window, vsync, error)) return nullptr;
  if (!texture->draws_in_software()) return texture;
  texture.reset();
  auto x11 = std::make_unique<X11Target>();
  if (x11->open(window)) return x11;
  auto surface = std::make_unique<SdlWindowSurface>();
  if (surface->open(window)) return surface;
  texture = std::make_unique<SdlTextureTarget>();
  if (!texture->open(window, vsync, error)) return nullptr;
  return texture;
}

}  // namespace

bool SdlWindow::open(const SdlVideo& video, const SdlWindowSetup& setup, std::string& error) {
  if (!video.started()) {
    error = "cannot open a window before SDL's video is started";
    return false;
  }
  const SDL_Rect& at = setup.place;
  window_.reset(SDL_CreateWindow(setup.title.c_str(), at.x, at.y, at.w, at.h, setup.flags));
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  if (setup.min_width > 0 && setup.min_height > 0)
    SDL_SetWindowMinimumSize(window_.get(), setup.min_width, setup.min_height);
  target_ = create_target(window_.get(), setup.vsync, error);
  return target_ != nullptr;
}

void SdlWindow::toggle_fullscreen() {
  SDL_Window* window = window_.get();
  if (plain_fullscreen_.active()) {
    plain_fullscreen_.leave(window);
  } else if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) {
    SDL_SetWindowFullscreen(window, 0);
  } else if (window_manager_makes_full_screen()) {
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    plain_fullscreen_.enter(window);
  }
  forget();
}

Scaling SdlWindow::switch_scaling() {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_.get(), &w, &h);
  scaling_.switch_over(w, h);
  forget();
  return scaling_.for_output(w, h);
}

bool SdlWindow::fullscreen() const {
  return plain_fullscreen_.active() ||
         (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::set_title(const std::string& title) {
  SDL_SetWindowTitle(window_.get(), title.c_str());
}

int SdlWindow::refresh_hz() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_.get());
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

}  // namespace ml
