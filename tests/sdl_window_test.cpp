// Our SDL windows on SDL's dummy video driver, which needs no display:
// each way a frame reaches a window's pixels shows it at its place on
// black, after a change, after the pixels were lost, a resize and full
// screen; and the window, its renderer and SDL go in the order they must
// (the sanitizer build watches that).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "frame_fixture.hpp"
#include "gfx/vga_palette.hpp"
#include "present/layout.hpp"
#include "window/sdl_video.hpp"
#include "window/sdl_window.hpp"

namespace ml {
namespace {

// An environment variable set for one scope, and put back after it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The window's pixels that are not the frame at its place (whole
// multiples, centred) and black all round it.
int wrong_pixels(SDL_Window* window, const Frame& frame) {
  SDL_Surface* s = SDL_GetWindowSurface(window);
  if (!s) return -1;
  const PixelRect place = frame_rect(s->w, s->h);
  const int scale = place.width / Frame::kWidth;
  const int bytes = s->format->BytesPerPixel;
  int wrong = 0;
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        static_cast<const uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      uint32_t pixel = 0;
      std::memcpy(&pixel, row + x * bytes, static_cast<std::size_t>(bytes));
      uint8_t r = 0, g = 0, b = 0;
      SDL_GetRGB(pixel, s->format, &r, &g, &b);
      Rgb8 want{0, 0, 0};
      if (x >= place.x && x < place.x + place.width && y >= place.y &&
          y < place.y + place.height)
        want = palette_rgb(frame.pixels[static_cast<std::size_t>((y - place.y) / scale) *
                                            Frame::kWidth +
                                        static_cast<std::size_t>((x - place.x) / scale)]);
      wrong += r != want.r || g != want.g || b != want.b;
    }
  }
  return wrong;
}

TEST(SdlWindow, EveryWayToTheWindowShowsTheFrameAtItsPlaceWhateverHappened) {
  struct Way {
    const char* name;
    const char* render_driver;  // SDL_RENDER_DRIVER named keeps SDL's renderer
  };
  for (const Way way : {Way{"the window's own pixels", nullptr},
                        Way{"a renderer's texture", "software"}}) {
    SCOPED_TRACE(way.name);
    const ScopedEnv video_driver("SDL_VIDEODRIVER", "dummy");
    const ScopedEnv render_driver("SDL_RENDER_DRIVER", way.render_driver);
    std::string error;
    SdlVideo video;
    ASSERT_TRUE(video.start(error)) << error;
    SdlWindow window;
    SdlWindowSpec spec;
    spec.title = "test";
    spec.place = {0, 0, 1300, 1000};
    spec.flags = SDL_WINDOW_RESIZABLE;
    ASSERT_TRUE(window.open(video, spec, error)) << error;

    auto frame = test::position_coloured_frame();
    const auto show = [&](const char* when) {
      window.present(*frame);
      EXPECT_EQ(wrong_pixels(window.sdl(), *frame), 0) << when;
    };
    show("at the first present");
    for (int x = 100; x < 140; ++x) frame->pixels[200 * Frame::kWidth + x] = 15;
    show("after a change");
    SDL_Surface* pixels = SDL_GetWindowSurface(window.sdl());
    SDL_FillRect(pixels, nullptr, SDL_MapRGB(pixels->format, 255, 255, 255));
    window.forget();
    show("after its pixels were lost");
    SDL_SetWindowSize(window.sdl(), 700, 500);
    window.forget();
    show("after a resize");
    window.toggle_fullscreen();
    show("in full screen");
    window.toggle_fullscreen();
    show("back from full screen");
  }
}

}  // namespace
}  // namespace ml
