// Presents that paint only what changed, checked where a miss would show:
// long scripted runs through every screen, and after every present the
// pixels the display was sent must equal a full repaint of the same frame,
// through resizes, exposes and fullscreen toggles that lose the host's
// pixels.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "present/layout.hpp"
#include "present/scale_frame.hpp"
#include "present/shown_frame.hpp"
#include "present/window_pixels.hpp"
#include "run/key_script.hpp"
#include "shell/engine.hpp"

namespace ml {
namespace {

// One host's pixels (a window's surface, a screensaver's X image) and what
// its display was sent of them: only the rectangles each present names.
class Host {
 public:
  // `window`: the frame at its place with black round it, as in a window;
  // else the scaled frame alone, as in a screensaver's image.
  // `how`: whole multiples, or the sharp fill (mixing colours where it
  // has channel masks).
  Host(bool window, int bytes_per_pixel, const PictureScaling& how = {})
      : window_(window), bytes_(bytes_per_pixel), how_(how) {
    for (uint32_t i = 0; i < 16; ++i) palette_[i] = 0x01020304u * (i + 1) & mask();
  }

  // A new size, or the same pixels lost: the host's and the display's
  // pixels hold garbage until painted.
  void lose_pixels(int w, int h) {
    w_ = w;
    h_ = h;
    pitch_ = static_cast<std::size_t>(w) * bytes_ + 12;  // rows padded as surfaces may be
    mine_.assign(pitch_ * h, 0xA5);
    display_.assign(pitch_ * h, 0x5A);
    shown_.forget();
  }

  void present(const Frame& frame) {
    const FrameRegions& regions = shown_.show(frame, w_, h_);
    const int count =
        window_ ? draw_window_regions(frame, regions, palette_, bytes_, w_, h_, mine_.data(),
                                      pitch_, painted_, how_)
                : scale_frame_regions(frame, regions, w_, h_, palette_, bytes_, mine_.data(),
                                      pitch_, painted_, how_);
    for (int i = 0; i < count; ++i) {
      const PixelRect& r = painted_[static_cast<std::size_t>(i)];
      ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= w_ && r.y + r.height <= h_);
      for (int y = r.y; y < r.y + r.height; ++y) {
        const std::size_t at = y * pitch_ + static_cast<std::size_t>(r.x) * bytes_;
        std::memcpy(display_.data() + at, mine_.data() + at, static_cast<std::size_t>(r.width) * bytes_);
      }
    }
    for (int i = 0; i < count; ++i) {
      const PixelRect& r = painted_[static_cast<std::size_t>(i)];
      painted_area_ += static_cast<double>(r.width) * r.height / (static_cast<double>(w_) * h_);
    }
  }

  // Rows of the display that differ from a full repaint of `frame`.
  int wrong_rows(const Frame& frame) {
    full_.assign(pitch_ * h_, 0);
    if (window_) {
      draw_window_pixels(frame, palette_, bytes_, w_, h_, full_.data(), pitch_, how_);
    } else {
      scale_frame(frame, w_, h_, palette_, bytes_, full_.data(), pitch_, how_);
    }
    int wrong = 0;
    const std::size_t row_bytes = static_cast<std::size_t>(w_) * bytes_;
    for (int y = 0; y < h_; ++y)
      wrong += std::memcmp(display_.data() + y * pitch_, full_.data() + y * pitch_, row_bytes) != 0;
    return wrong;
  }

  // The painted area of all presents so far, in whole windows.
  double painted_area() const { return painted_area_; }

 private:
  uint32_t mask() const { return bytes_ == 4 ? ~0u : (1u << (8 * bytes_)) - 1; }

  bool window_;
  int bytes_;
  PictureScaling how_;
  WindowPalette palette_{};
  int w_ = 0, h_ = 0;
  std::size_t pitch_ = 0;
  std::vector<uint8_t> mine_, display_, full_;
  ShownFrame shown_;
  PaintedRects painted_{};
  double painted_area_ = 0;
};

struct Size {
  int w, h;
};

// Drives the engine as the window does, presenting after every return of
// run(); at a read that waits, time passes and the text blinks before the
// next keys come. Every `lose_every` presents the host loses its pixels,
// at the next of `sizes`.
struct PresentRun {
  Host& host;
  const std::vector<Size>& sizes;
  int lose_every;
  int presents = 0;
  int failures = 0;
  std::array<bool, 7> screens{};
  std::size_t next_size = 0;
  std::unique_ptr<Frame> kept = std::make_unique<Frame>();

  void present(Engine& engine, bool blink) {
    if (presents % lose_every == 0) {
      const Size s = sizes[next_size++ % sizes.size()];
      host.lose_pixels(s.w, s.h);
    }
    ++presents;
    // Mostly composed again over the picture shown last, as hosts do (the
    // frame then says what changed); now and then a fresh frame, which
    // must be compared.
    auto fresh = std::make_unique<Frame>();
    Frame* const frame = presents % 97 == 96 ? fresh.get() : kept.get();
    compose_frame(engine.gfx().screen(), blink, *frame);
    host.present(*frame);
    screens[static_cast<std::size_t>(engine.screen_shown())] = true;
    const int wrong = host.wrong_rows(*frame);
    if (wrong && failures++ < 5)
      ADD_FAILURE() << wrong << " rows wrong after present " << presents << " at tick "
                    << engine.ticks();
  }

  void run(uint16_t seed, const std::string& script, uint32_t max_ticks) {
    Engine engine(seed);
    std::vector<ScheduledKey> keys;
    std::string error;
    ASSERT_TRUE(parse_key_script(script, keys, error)) << error;
    KeyFeeder feeder(std::move(keys));
    feeder.deliver_due(0, engine.keys());
    for (;;) {
      const EngineResult r = engine.run();
      const bool blink = engine.ticks() / 7 % 2 == 0;
      present(engine, blink);
      if (r.event == EngineEvent::Exit || engine.ticks() >= max_ticks) return;
      if (r.event == EngineEvent::TickDue) feeder.deliver_due(engine.ticks() + 1, engine.keys());
      if (r.event == EngineEvent::NeedKey) {
        for (const bool b : {!blink, blink, !blink}) present(engine, b);
        if (!feeder.deliver_next_group(engine.keys())) return;
      }
    }
  }
};

// Title sparkle, auto design through several steps and their shrinking
// black squares, pattern keys, the options screen and back, the exit
// screen and a new auto run, the closing screen and the end.
constexpr const char* kEveryScreen =
    "@150 Enter @1300 h @1500 7 @1700 F1 @1701 Enter @1800 Esc @1801 Enter @2900 Esc @2901 F1 "
    "@2902 Enter "
    "@3000 Q @3300 Esc y y";

TEST(PresentRegions, WindowPixelsEqualAFullRepaintAfterEveryPresent) {
  // Whole multiples with and without black round them, windows smaller
  // than the frame (rows and columns dropped), a fullscreen toggle there
  // and back; 4 bytes a pixel through every screen, 1 and 2 on a shorter
  // run.
  const std::vector<Size> sizes = {{640, 480},  {1280, 960}, {700, 530}, {500, 377},
                                   {1920, 1080}, {1280, 960}, {333, 250}, {656, 491}};
  Host host(true, 4);
  PresentRun run{host, sizes, 450};
  run.run(1, kEveryScreen, 4000);
  for (EngineScreen s : {EngineScreen::Title, EngineScreen::Pattern, EngineScreen::Options,
                         EngineScreen::Exit, EngineScreen::Closing})
    EXPECT_TRUE(run.screens[static_cast<std::size_t>(s)]) << "screen " << static_cast<int>(s);
  EXPECT_GT(run.presents, 3000);
  // Presents paint a small part of the window on average.
  EXPECT_LT(host.painted_area(), run.presents * 0.2);

  for (const int bytes : {1, 2}) {
    Host small(true, bytes);
    PresentRun short_run{small, {{500, 377}, {640, 480}, {704, 512}}, 300};
    short_run.run(3, "Enter @700 Esc Enter", 1200);
    EXPECT_GT(short_run.presents, 1100) << bytes << " bytes a pixel";
  }
}

TEST(PresentRegions, SharpFillEqualsAFullRepaintAfterEveryPresent) {
  // Each changed rectangle grows by the pixels that mix it in: on 1366x768
  // and 1920x1080 screens, in windows between whole multiples, at 2x and below
  // one frame, 4-byte pixels through the title, auto design, a pattern key
  // and the exit screen; 565 pixels and a
  // palette of pixel values (nearest neighbour at the sharp size) on a
  // shorter run; the screensaver's image, the picture alone.
  const std::vector<Size> sizes = {{1366, 768}, {1920, 1080}, {700, 530}, {1000, 800},
                                   {500, 377},  {1281, 960},  {900, 700}};
  Host host(true, 4, {Scaling::Sharp, {0xFF0000, 0xFF00, 0xFF}});
  PresentRun run{host, sizes, 250};
  run.run(1, "@100 Enter @800 h @1000 Esc @1001 Enter", 1300);
  EXPECT_GT(run.presents, 1200);
  EXPECT_LT(host.painted_area(), run.presents * 0.25);

  struct Short {
    bool window;
    int bytes;
    PictureScaling how;
  };
  const Short shorts[] = {{true, 2, {Scaling::Sharp, {0xF800, 0x07E0, 0x001F}}},
                          {true, 1, {Scaling::Sharp, {}}},
                          {false, 4, {Scaling::Sharp, {0xFF, 0xFF00, 0xFF0000}}}};
  for (const Short& s : shorts) {
    Host small(s.window, s.bytes, s.how);
    PresentRun short_run{small, {{1024, 768}, {704, 530}, {1200, 900}}, 200};
    short_run.run(3, "Enter @500 Esc Enter", 600);
    EXPECT_GT(short_run.presents, 550) << s.bytes << " bytes a pixel";
  }
}

TEST(PresentRegions, ScreensaverImageEqualsAFullRepaintAfterEveryPresent) {
  // The screensaver's image is the scaled frame alone, at the size of its
  // place in the window (a window the daemon resizes).
  const std::vector<Size> sizes = {{1280, 960}, {640, 480}, {480, 360}, {800, 600}};
  Host host(false, 4);
  PresentRun run{host, sizes, 500};
  run.run(2, "Enter", 2000);
  EXPECT_GT(run.presents, 1900);
}

}  // namespace
}  // namespace ml
