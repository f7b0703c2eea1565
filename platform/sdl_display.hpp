#pragma once
// The desktop window and how frames reach it: a 640x480 frame of colour
// indices, turned into RGB through the VGA palette, copied to a streaming
// texture once per present and drawn at a whole multiple, centred on black.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>

#include "gfx/frame.hpp"

namespace ml {

class SdlDisplay {
 public:
  SdlDisplay() = default;
  ~SdlDisplay();
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  // Starts SDL's video and opens the window; false with `error` when there
  // is no display to open it on.
  bool open(const std::string& title, std::string& error);

  void present(const Frame& frame);
  void toggle_fullscreen();
  void set_title(const std::string& title);
  // The display's refresh rate in Hz; 0 when it does not say.
  int refresh_hz() const;

 private:
  bool video_started_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::array<uint32_t, 16> argb_{};  // the palette as texture pixels
};

}  // namespace ml
