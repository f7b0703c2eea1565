/*
 * Opens an SDL window for 640x480 frames of colour indices and shows them by one of two paths.
 * SdlDisplay::open() starts the video driver, makes the window, a renderer and a texture, and
 * then, if that renderer draws in software, trades both for the window's own pixels. present()
 * follows the path that open() settled on. forget() resets what both paths remember of the last
 * picture. The free functions do the same work for a caller that keeps its own window, renderer
 * and texture.
 */
#include "window/display.hpp"

#include <algorithm>
#include <string_view>

#include "gfx/vga_palette.hpp"
#include "present/layout.hpp"
#include "window/desktop_identity.hpp"

namespace ml {

namespace {

// A variable that is set but empty counts as not set, so an empty DISPLAY does not put x11 among
// the drivers.
bool has_env(const char* name) {
  const char* value = SDL_getenv(name);
  return value && *value;
}

std::string sdl_error(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// A new window shrinks by whole multiples until it fits the desktop's
// usable area together with the frame the window manager puts round it.
// The frame is known only once the manager has taken the window, a moment
// after it opens.
void fit_to_desktop(SDL_Window* window, int scale) {
  SDL_Rect usable;
  if (scale <= 1 || SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) != 0)
    return;
  int top = 0, left = 0, bottom = 0, right = 0;
  // At most 25 tries with 10 ms between them, about a quarter of a second. If the top border is
  // still 0 after that, the sizes reported last are used as they are.
  for (int tries = 0; tries < 25 && top == 0; ++tries) {
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return;
    if (top == 0) SDL_Delay(10);
  }
  const int fitted = scale;
  // With borders of 30 at the top and 0 elsewhere on a usable 1920x1040, scale 3 needs 1470 rows
  // and fails, while scale 2 needs 990 and stays. Scale 1 is the floor, even where it does not
  // fit.
  while (scale > 1 && (Frame::kWidth * scale + left + right > usable.w ||
                       Frame::kHeight * scale + top + bottom > usable.h))
    --scale;
  if (scale == fitted) return;
  SDL_SetWindowSize(window, Frame::kWidth * scale, Frame::kHeight * scale);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// A GL renderer that is a software rasteriser behind (Xvfb, a virtual
// machine) costs several times what SDL's own software renderer does.
bool gl_is_software(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // The prefix also takes in "opengles2". Other renderers are turned away before any GL function
  // is asked for.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).substr(0, 6) != "opengl")
    return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  // glGetString answers only with a current context. Without one the renderer counts as hardware
  // and is kept.
  if (!get_string || !SDL_GL_GetCurrentContext()) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto* name = reinterpret_cast<const char*>(get_string(kGlRenderer));
  if (!name) return false;
  const std::string_view n(name);
  return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos ||
         n.find("Software Rasterizer") != n.npos;
}

// Tries a vsynced renderer first, swaps it for SDL's software one when its GL is only emulated,
// and at last takes any that SDL offers. A driver named in SDL_RENDER_DRIVER is not
// second-guessed.
SDL_Renderer* create_renderer(SDL_Window* window) {
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (r && !SDL_getenv("SDL_RENDER_DRIVER") && gl_is_software(r)) {
    // A window holds one renderer at a time, so the old one goes before the new one is made.
    SDL_DestroyRenderer(r);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r) r = SDL_CreateRenderer(window, -1, 0);
  return r;
}

}  // namespace

// False also when SDL_RENDER_DRIVER is set, whatever renderer that gave, so a driver asked for is
// not replaced by the window surface.
bool draws_in_software(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return !SDL_getenv("SDL_RENDER_DRIVER") && SDL_GetRendererInfo(renderer, &info) == 0 &&
         (info.flags & SDL_RENDERER_SOFTWARE);
}

// Children go before what they were made from, and SDL itself last. The checks let a display whose
// open() stopped halfway be destroyed too.
SdlDisplay::~SdlDisplay() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (video_started_) SDL_Quit();
}

bool start_sdl_video(std::string& error) {
  const bool driver_chosen = has_env("SDL_VIDEODRIVER");
  if (!driver_chosen) {
    // The desktops the environment names, else the console's own display;
    // never SDL's drivers that show nothing.
    std::string drivers;
    // SDL tries the list from left to right: with both variables set it is "x11,wayland,KMSDRM".
    if (has_env("DISPLAY")) drivers += "x11,";
    if (has_env("WAYLAND_DISPLAY")) drivers += "wayland,";
    drivers += "KMSDRM";
    SDL_setenv("SDL_VIDEODRIVER", drivers.c_str(), 1);
  }
  name_window_class();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = driver_chosen ? SDL_GetError()
                          : std::string("no X or Wayland desktop to open a window on: ") +
                                SDL_GetError();
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  return true;
}

// When only the texture fails, `renderer` is already set and stays the caller's to destroy.
bool create_frame_target(SDL_Window* window, SDL_Renderer*& renderer, SDL_Texture*& texture,
                         std::string& error) {
  renderer = create_renderer(window);
  if (!renderer) {
    error = sdl_error("cannot draw in the window");
    return false;
  }
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              Frame::kWidth, Frame::kHeight);
  if (!texture) {
    error = sdl_error("cannot draw in the window");
    return false;
  }
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return true;
}

TexturePalette texture_palette() {
  TexturePalette argb{};
  for (int i = 0; i < 16; ++i) {
    const Rgb8 c = palette_rgb(i);
    // Alpha is always full: red 0xAA, green 0x55, blue 0 becomes 0xFFAA5500.
    argb[i] = 0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
  }
  return argb;
}

namespace {

// `pixels` is the top left of `part`, not of the texture, so only the source is offset. For a part
// at x 8, y 2, its second row reads from index 3 * 640 + 8 = 1928 and writes one pitch in. The
// pitch is in bytes, hence the byte pointer. The mask keeps each index within the 16 colours.
void convert_rows(const Frame& frame, const PixelRect& part, const TexturePalette& argb,
                  void* pixels, int pitch) {
  for (int y = 0; y < part.height; ++y) {
    const uint8_t* src = frame.pixels.data() + (part.y + y) * Frame::kWidth + part.x;
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
    for (int x = 0; x < part.width; ++x) row[x] = argb[src[x] & 15];
  }
}

}  // namespace

void present_frame(SDL_Renderer* renderer, SDL_Texture* texture, const Frame& frame,
                   const TexturePalette& argb, ShownFrame& in_texture) {
  // The texture keeps its pixels: only what changed goes in.
  const FrameRegions& regions = in_texture.show(frame, Frame::kWidth, Frame::kHeight);
  // With nothing changed the count is 0: no upload, but the texture is still drawn.
  const int count = regions.whole ? 1 : regions.count;
  for (int i = 0; i < count; ++i) {
    const PixelRect part = regions.whole ? PixelRect{0, 0, Frame::kWidth, Frame::kHeight}
                                         : regions.rects[static_cast<std::size_t>(i)];
    const SDL_Rect at{part.x, part.y, part.width, part.height};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, &at, &pixels, &pitch) != 0) {
      // This part of the texture still holds old pixels, so the record of what it shows can no
      // longer be relied on.
      in_texture.forget();
      continue;
    }
    convert_rows(frame, part, argb, pixels, pitch);
    SDL_UnlockTexture(texture);
  }
  // Sizes in real pixels, so a high-DPI desktop gets whole multiples too.
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
  const PixelRect r = frame_rect(out_w, out_h);
  const SDL_Rect dst{r.x, r.y, r.width, r.height};
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  // The back buffer's contents are undefined after a present, so the black border is drawn anew
  // each time.
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, &dst);
  SDL_RenderPresent(renderer);
}

bool wait_sdl_event(SDL_Event& event, int64_t wait_ns) {
  if (wait_ns <= 0) return SDL_PollEvent(&event) == 1;
  // 16,700,000 ns waits 17 ms. Rounded down, a wait below 1 ms would become 0 and the caller would
  // spin until its deadline.
  const auto ms = static_cast<int>(std::min<int64_t>((wait_ns + 999'999) / 1'000'000, 1000));
  return SDL_WaitEventTimeout(&event, ms) == 1;
}

bool SdlDisplay::open(const std::string& title, const WindowStart& start, std::string& error) {
  if (!start_sdl_video(error)) return false;
  video_started_ = true;

  // The size of one frame stands in when SDL cannot tell the usable area.
  SDL_Rect usable{0, 0, Frame::kWidth, Frame::kHeight};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int scale = start.scale > 0 ? start.scale : initial_window_scale(usable.w, usable.h);
  // Leaving full screen comes back to the window at its scale.
  const bool plain_full = start.fullscreen && !window_manager_makes_full_screen();
  const Uint32 full = start.fullscreen && !plain_full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             Frame::kWidth * scale, Frame::kHeight * scale,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | full);
  if (!window_) {
    error = sdl_error("cannot open a window");
    return false;
  }
  SDL_SetWindowMinimumSize(window_, Frame::kWidth / 4, Frame::kHeight / 4);
  set_window_icon(window_);

  // SDL may open the window anew for the renderer's needs; fit that one.
  if (!create_frame_target(window_, renderer_, texture_, error)) return false;
  if (draws_in_software(renderer_)) use_window_surface();
  // Reached with no renderer only when the window surface would not open after the first renderer
  // was given up for it, so one is made again.
  if (!renderer_ && !surface_.is_open() &&
      !create_frame_target(window_, renderer_, texture_, error))
    return false;
  // A scale asked for is kept, even where the desktop is smaller.
  if (start.scale == 0 && !start.fullscreen) fit_to_desktop(window_, scale);
  if (plain_full) plain_fullscreen_.enter(window_);
  argb_ = texture_palette();
  return true;
}

// Where SDL would draw in software anyway, the frame goes straight into
// the window's pixels: one pass instead of SDL's texture upload, format
// conversion and scaled copy, less than half the time.
void SdlDisplay::use_window_surface() {
  // SDL does not give out a window surface while a renderer holds the window, so the renderer goes
  // first. The pointers are nulled because open() and the destructor test them.
  SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  texture_ = nullptr;
  renderer_ = nullptr;
  surface_.open(window_);
}

void SdlDisplay::present(const Frame& frame) {
  if (surface_.is_open()) {
    surface_.present(frame);
  } else {
    present_frame(renderer_, texture_, frame, argb_, in_texture_);
  }
}

void SdlDisplay::forget() {
  surface_.forget();
  in_texture_.forget();
}

// Full screen is left by the way it was entered: the plain kind is asked about first, then SDL's
// own flag.
void SdlDisplay::toggle_fullscreen() {
  if (plain_fullscreen_.active()) {
    plain_fullscreen_.leave(window_);
  } else if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) {
    SDL_SetWindowFullscreen(window_, 0);
  } else if (window_manager_makes_full_screen()) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    plain_fullscreen_.enter(window_);
  }
  // The window has a new size, so nothing drawn before can be built on.
  forget();
}

bool SdlDisplay::fullscreen() const {
  return plain_fullscreen_.active() ||
         (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlDisplay::set_title(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

int SdlDisplay::refresh_hz() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

}  // namespace ml
