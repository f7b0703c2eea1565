#pragma once
// Frames through an SDL renderer: turned into RGB through the VGA palette,
// put into a streaming 640x480 texture (only what changed since the last
// present) and drawn centred on black, at a whole multiple or sharp.
#include <array>
#include <cstdint>
#include <string>

#include "present/shown_frame.hpp"
#include "sdl/frame_target.hpp"
#include "sdl/sdl_handles.hpp"
#include "sdl/sharp_target.hpp"

namespace ml {

class SdlTextureTarget final : public FrameTarget {
 public:
  // Makes `window`'s renderer, waiting for the display's refresh at each
  // present or not, and the texture; false with `error` when SDL cannot.
  bool open(SDL_Window* window, bool vsync, std::string& error);
  // The renderer is SDL's own software one, which the window's own pixels
  // (SdlWindowSurface) beat.
  bool draws_in_software() const;

  void present(const Frame& frame, const ScalingChoice& choice) override;
  void forget() override { in_texture_.forget(); }

 private:
  SdlRendererPtr renderer_;
  SdlTexturePtr texture_;  // after renderer_, so destroyed before it
  SharpRenderTarget sharp_;  // the same
  std::array<uint32_t, 16> argb_{};  // colour index -> ARGB8888
  ShownFrame in_texture_;
};

}  // namespace ml
