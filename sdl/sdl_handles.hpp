#pragma once
// SDL's objects, each with the one owner that destroys it. Members are
// destroyed in reverse order of declaration, so a class declares a window
// before its renderer and a renderer before its textures.
#include <SDL.h>

#include <memory>

namespace ml {

struct SdlDestroy {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlDestroy>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlDestroy>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlDestroy>;

}  // namespace ml
