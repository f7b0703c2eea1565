#pragma once
// The desktop window and how frames reach it: a 640x480 frame of colour
// indices, turned into RGB through the VGA palette, copied to a streaming
// texture once per present and drawn at a whole multiple, centred on black;
// or, where SDL would draw in software, written straight into the window's
// pixels by the same rules.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>

#include "gfx/frame.hpp"
#include "present/shown_frame.hpp"
#include "window/plain_fullscreen.hpp"
#include "window/window_surface.hpp"

namespace ml {

using TexturePalette = std::array<uint32_t, 16>;  // colour index -> ARGB8888

// What every window of ours shares. start_sdl_video starts SDL's video on
// the desktop the environment names (false with `error` when there is
// none); create_frame_target makes a window's renderer and the 640x480
// texture its frames pass through; present_frame draws a frame there,
// putting into the texture only what changed since `in_texture`.
// draws_in_software: the renderer is SDL's own software one, which the
// window's own pixels (SdlWindowSurface) beat.
bool start_sdl_video(std::string& error);
bool create_frame_target(SDL_Window* window, SDL_Renderer*& renderer, SDL_Texture*& texture,
                         std::string& error);
bool draws_in_software(SDL_Renderer* renderer);
TexturePalette texture_palette();
void present_frame(SDL_Renderer* renderer, SDL_Texture* texture, const Frame& frame,
                   const TexturePalette& argb, ShownFrame& in_texture);
// The next event, waiting for it `wait_ns` at most (a second at most, to
// millisecond steps rounded up); false when none came.
bool wait_sdl_event(SDL_Event& event, int64_t wait_ns);

// How the window first opens: at `scale` times 640x480 (0: the largest
// whole multiple that fits the desktop), in desktop full screen or not.
struct WindowStart {
  int scale = 0;
  bool fullscreen = false;
};

class SdlDisplay {
 public:
  SdlDisplay() = default;
  ~SdlDisplay();
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  // Starts SDL's video and opens the window; false with `error` when there
  // is no display to open it on.
  bool open(const std::string& title, const WindowStart& start, std::string& error);

  void present(const Frame& frame);
  // The window's pixels may be gone: the next present paints everything.
  void forget();
  void toggle_fullscreen();
  bool fullscreen() const;
  void set_title(const std::string& title);
  // The display's refresh rate in Hz; 0 when it does not say.
  int refresh_hz() const;

 private:
  void use_window_surface();

  bool video_started_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  TexturePalette argb_{};
  ShownFrame in_texture_;
  SdlWindowSurface surface_;  // used instead of the renderer when open
  PlainFullscreen plain_fullscreen_;  // where no window manager makes it
};

}  // namespace ml
