/*
 * Draws 16-colour frames through an SDL renderer. open() picks the renderer, makes the texture and
 * fills the colour table that convert_rows() reads, so it has to succeed before present() is
 * called. Each present() asks in_texture_ which parts changed, converts just those into the locked
 * texture, then redraws the complete output from the texture. in_texture_ has to agree with what
 * the texture really holds, or stale pixels would stay on show.
 */
#include "sdl/texture_target.hpp"

#include <string_view>

#include "gfx/vga_palette.hpp"
#include "present/layout.hpp"

namespace ml {

namespace {

// A GL renderer that is a software rasteriser behind (Xvfb, a virtual
// machine) costs several times what SDL's own software renderer does.
bool gl_is_software(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // The prefix test takes in "opengl", "opengles" and "opengles2" alike.
  if (SDL_GetRendererInfo(renderer, &info) != 0 ||
      std::string_view(info.name).substr(0, 6) != "opengl")
    return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  // glGetString answers only for a current context.
  if (!get_string || !SDL_GL_GetCurrentContext()) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto* name = reinterpret_cast<const char*>(get_string(kGlRenderer));
  if (!name) return false;
  const std::string_view n(name);
  return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos ||
         n.find("Software Rasterizer") != n.npos;
}

SdlRendererPtr create_renderer(SDL_Window* window) {
  SdlRendererPtr r(SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC));
  if (r && !SDL_getenv("SDL_RENDER_DRIVER") && gl_is_software(r.get())) {
    // SDL allows a window one renderer at a time, so the GL one must go before the software one is
    // made.
    r.reset();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
  }
  // Last resort: no flags, so a driver that cannot wait for the refresh will do as well.
  if (!r) r.reset(SDL_CreateRenderer(window, -1, 0));
  return r;
}

void convert_rows(const Frame& frame, const PixelRect& part,
                  const std::array<uint32_t, 16>& argb, void* pixels, int pitch) {
  for (int y = 0; y < part.height; ++y) {
    const uint8_t* src = frame.pixels.data() + (part.y + y) * Frame::kWidth + part.x;
    // The locked memory begins at the part's own top left corner, and `pitch` counts bytes, so
    // rows are stepped on a byte pointer before the cast to 32-bit pixels.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
    // The mask keeps the index inside the 16 entries: 0x13 reads entry 3.
    for (int x = 0; x < part.width; ++x) row[x] = argb[src[x] & 15];
  }
}

}  // namespace

bool SdlTextureTarget::open(SDL_Window* window, bool vsync, std::string& error) {
  renderer_ = create_renderer(window);
  if (renderer_)
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, Frame::kWidth,
                                     Frame::kHeight));
  // Without a renderer the texture was not made either, so this one test covers both failures.
  if (!texture_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
  if (!vsync) SDL_RenderSetVSync(renderer_.get(), 0);
  for (int i = 0; i < 16; ++i) {
    const Rgb8 c = palette_rgb(i);
    // Opaque alpha on top, then red, green, blue: 170, 85, 0 gives 0xFFAA5500.
    argb_[i] = 0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
  }
  return true;
}

bool SdlTextureTarget::draws_in_software() const {
  SDL_RendererInfo info;
  return !SDL_getenv("SDL_RENDER_DRIVER") && SDL_GetRendererInfo(renderer_.get(), &info) == 0 &&
         (info.flags & SDL_RENDERER_SOFTWARE);
}

void SdlTextureTarget::present(const Frame& frame, const ScalingChoice& choice) {
  // The texture keeps its pixels: only what changed goes in.
  const FrameRegions& regions = in_texture_.show(frame, Frame::kWidth, Frame::kHeight);
  const int count = regions.whole ? 1 : regions.count;
  for (int i = 0; i < count; ++i) {
    const PixelRect part = regions.whole ? PixelRect{0, 0, Frame::kWidth, Frame::kHeight}
                                         : regions.rects[static_cast<std::size_t>(i)];
    const SDL_Rect at{part.x, part.y, part.width, part.height};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_.get(), &at, &pixels, &pitch) != 0) {
      // This part did not reach the texture, so the record of its contents no longer holds.
      in_texture_.forget();
      continue;
    }
    convert_rows(frame, part, argb_, pixels, pitch);
    SDL_UnlockTexture(texture_.get());
  }
  // Sizes in real pixels, so a high-DPI desktop gets whole multiples too.
  SDL_Renderer* renderer = renderer_.get();
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
  const Scaling scaling = choice.for_output(out_w, out_h);
  const PixelRect r = frame_rect(scaling, out_w, out_h);
  const SDL_Rect dst{r.x, r.y, r.width, r.height};
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  // The back buffer's contents are undefined after a present, so all of it is cleared, not just
  // the borders.
  SDL_RenderClear(renderer);
  // When the sharp path cannot draw, the plain copy fills the same rectangle.
  if (scaling != Scaling::Sharp || !sharp_.draw(renderer, texture_.get(), r))
    SDL_RenderCopy(renderer, texture_.get(), nullptr, &dst);
  SDL_RenderPresent(renderer);
}

}  // namespace ml
