// Our SDL windows on SDL's dummy video driver, which needs no display:
// each way a frame reaches a window's pixels shows it at its place on
// black, after a change, after the pixels were lost, a resize and full
// screen, and the sharp fill at its place too; and the window, its
// renderer and SDL go in the order they must (the sanitizer build watches
// that).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "frame_fixture.hpp"
#include "gfx/vga_palette.hpp"
#include "present/layout.hpp"
#include "sdl/sdl_video.hpp"
#include "sdl/sdl_window.hpp"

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

// A resizable `w` x `h` window.
bool open_window(const SdlVideo& video, SdlWindow& window, int w, int h, std::string& error) {
  SdlWindowSetup setup;
  setup.title = "test";
  setup.place = {0, 0, w, h};
  setup.flags = SDL_WINDOW_RESIZABLE;
  return window.open(video, setup, error);
}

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
    ASSERT_TRUE(open_window(video, window, 1300, 1000, error)) << error;
    // Full screen on the dummy display (1024x768) would take the sharp fill.
    window.set_scaling(ScalingChoice(Scaling::Integer));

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

// A frame of 13x13 blocks of colour, so that the middle of each block
// has one colour whatever a scaler mixes in from its neighbours, and the
// blocks' edges fall at every phase of the output's pixels.
std::unique_ptr<Frame> block_frame() {
  auto f = std::make_unique<Frame>();
  for (int y = 0; y < Frame::kHeight; ++y)
    for (int x = 0; x < Frame::kWidth; ++x)
      f->pixels[static_cast<std::size_t>(y) * Frame::kWidth + static_cast<std::size_t>(x)] =
          static_cast<uint8_t>((x / 13 * 5 + y / 13 * 3) % 16);
  return f;
}

TEST(SdlWindow, EveryWayShowsTheSharpFillAtItsPlace) {
  // 1000x800: whole multiples would give 640x480, the sharp fill
  // 1000x750; the renderer's way repeats into a texture and smooths down.
  for (const char* render_driver : {static_cast<const char*>(nullptr), "software"}) {
    SCOPED_TRACE(render_driver ? "a renderer's texture" : "the window's own pixels");
    const ScopedEnv video_driver("SDL_VIDEODRIVER", "dummy");
    const ScopedEnv renderer("SDL_RENDER_DRIVER", render_driver);
    std::string error;
    SdlVideo video;
    ASSERT_TRUE(video.start(error)) << error;
    SdlWindow window;
    ASSERT_TRUE(open_window(video, window, 1000, 800, error)) << error;
    const auto frame = block_frame();
    window.present(*frame);  // the fill that suits the size: sharp

    SDL_Surface* s = SDL_GetWindowSurface(window.sdl());
    ASSERT_TRUE(s);
    const PixelRect place = sharp_frame_rect(s->w, s->h);
    ASSERT_EQ(place, (PixelRect{0, 25, 1000, 750}));
    const auto colour_at = [&](int x, int y) {
      uint32_t pixel = 0;
      const auto* row =
          static_cast<const uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
      std::memcpy(&pixel, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
      Rgb8 c{};
      SDL_GetRGB(pixel, s->format, &c.r, &c.g, &c.b);
      return c;
    };
    int wrong = 0;
    for (int by = 0; by < Frame::kHeight / 13; ++by)
      for (int bx = 0; bx < Frame::kWidth / 13; ++bx) {
        const Rgb8 want = palette_rgb(frame->pixels[static_cast<std::size_t>(by * 13 + 6) *
                                                        Frame::kWidth +
                                                    static_cast<std::size_t>(bx * 13 + 6)]);
        // The picture's pixel over the middle frame pixel's centre.
        const int fx = bx * 13 + 6, fy = by * 13 + 6;
        const Rgb8 got = colour_at(place.x + (2 * fx + 1) * place.width / (2 * Frame::kWidth),
                                   place.y + (2 * fy + 1) * place.height / (2 * Frame::kHeight));
        wrong += got.r != want.r || got.g != want.g || got.b != want.b;
      }
    EXPECT_EQ(wrong, 0);
    // Smoothed down, not dropped: where blocks meet, colours are mixed.
    int mixed = 0;
    for (int x = place.x; x < place.x + place.width; ++x) {
      const Rgb8 c = colour_at(x, 400);
      bool in_palette = false;
      for (int i = 0; i < 16; ++i) {
        const Rgb8 p = palette_rgb(i);
        in_palette = in_palette || (p.r == c.r && p.g == c.g && p.b == c.b);
      }
      mixed += !in_palette;
    }
    EXPECT_GT(mixed, 20);
    const Rgb8 above = colour_at(500, 10), below = colour_at(500, 790);
    EXPECT_EQ(above.r + above.g + above.b + below.r + below.g + below.b, 0) << "black round it";
  }
}

}  // namespace
}  // namespace ml
