#pragma once
// The stand-alone screensaver: a borderless fullscreen window on every
// display, all showing the same frame, with the cursor hidden; any key, a
// click or moving the mouse more than a few pixels ends the run.
#include <SDL.h>

#include <string>
#include <vector>

#include "saver/loop.hpp"
#include "window/display.hpp"

namespace ml {

class SdlSaverScreens final : public SaverOutput {
 public:
  // How far the pointer may drift (a shaky desk, a sensor's noise) before
  // it counts as the user being back.
  static constexpr int kWakeDistancePx = 5;

  SdlSaverScreens() = default;
  ~SdlSaverScreens() override;
  SdlSaverScreens(const SdlSaverScreens&) = delete;
  SdlSaverScreens& operator=(const SdlSaverScreens&) = delete;

  bool open(const ScalingChoice& scaling, std::string& error);

  Events wait_until(int64_t until_ns) override;
  void present(const Frame& frame) override;
  int refresh_hz() const override;

 private:
  struct Screen {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    ShownFrame in_texture;
    SharpRenderTarget sharp;  // released before the renderer
    SdlWindowSurface surface;  // used instead of the renderer when open
  };

  void handle(const SDL_Event& event, Events& events);

  bool video_started_ = false;
  std::vector<Screen> screens_;
  TexturePalette argb_{};
  ScalingChoice scaling_;
  int pointer_x_ = 0, pointer_y_ = 0;  // where the pointer was at the start
};

}  // namespace ml
