// The screen's tile stamps: every pixel a primitive paints lies in a tile
// it stamped (else a present would miss it), lines and circles stamp
// along themselves rather than their boxes (else nothing is saved), and
// pictures taken of the stamps stay right however screens and frames are
// mixed: a frame composed again over its last picture, two screens
// presented into one host, a screen and its copy.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "gfx/frame.hpp"
#include "gfx/raster.hpp"
#include "present/shown_frame.hpp"
#include "run/key_script.hpp"
#include "shell/engine.hpp"

namespace ml {
namespace {

using Tiles = Screen::Tiles;

int tile_of(int x, int y) { return (y / Tiles::kTile) * Tiles::kColumns + x / Tiles::kTile; }

// Paints with `paint` and counts the tiles with a changed pixel that kept
// their stamp (missed) and the tiles stamped at all.
struct Stamped {
  int missed = 0, changed_tiles = 0, stamped_tiles = 0;
};
template <class Paint>
Stamped paint_and_check(Screen& s, Paint&& paint) {
  const auto before_pixels = std::make_unique<Screen>(s);
  const Tiles::Array before = painted_tiles(s);
  s.tiles.seal();
  paint(s);
  const Tiles::Array& after = painted_tiles(s);
  Stamped r;
  std::vector<bool> changed(before.size(), false);
  for (int y = 0; y < Screen::kHeight; ++y)
    for (int x = 0; x < Screen::kWidth; ++x)
      if (s.row(y)[x] != before_pixels->row(y)[x]) changed[tile_of(x, y)] = true;
  for (std::size_t t = 0; t < before.size(); ++t) {
    const bool stamped = after[t] != before[t];
    r.changed_tiles += changed[t];
    r.stamped_tiles += stamped;
    r.missed += changed[t] && !stamped;
  }
  return r;
}

TEST(TileStamps, EveryPaintedPixelIsInAStampedTile) {
  std::mt19937 random(7);
  const auto coord = [&](int size) {  // mostly on screen, often well off it
    return static_cast<int>(random() % (3 * size)) - size;
  };
  const uint16_t styles[] = {0xFFFF, 0x3C3C, 0x8000, 0x0001, 0xAAAA};
  FillMask dots;
  dots.solid = false;
  dots.rows = {0x80, 0, 0x11, 0, 0x08, 0, 0x44, 0};
  auto s = std::make_unique<Screen>();
  int missed = 0;
  for (int i = 0; i < 6000; ++i) {
    const int x0 = coord(Screen::kWidth), y0 = coord(Screen::kHeight);
    const int x1 = coord(Screen::kWidth), y1 = coord(Screen::kHeight);
    const auto colour = static_cast<uint8_t>(1 + i % 15);
    const uint16_t style = styles[i % 5];
    const FillMask& fill = i % 3 ? FillMask{} : dots;
    missed += paint_and_check(*s, [&](Screen& on) {
      switch (i % 6) {
        case 0: raster_line(on, x0, y0, x1, y1, colour, style); break;
        case 1: raster_line(on, x0, y0, x0 + i % 5, y0 + i % 3, colour, style); break;
        case 2: raster_ellipse(on, x0, y0, x1, y1, i % 4 == 0, colour, style, fill); break;
        case 3: raster_rectangle(on, x0, y0, x1, y1, i % 4 == 1, colour, style, fill); break;
        case 4: raster_pixel(on, x0 / 3 + 200, y0 / 3 + 150, colour); break;
        case 5: raster_stroke_text(on, x0, y0, "Moire 42", 8 + i % 40, 8 + i % 30, i % 4,
                                   i % 6, colour); break;
      }
    }).missed;
    if (i % 1000 == 999) raster_clear(*s);
  }
  EXPECT_EQ(missed, 0);
}

// A thin figure stamps about the tiles it crosses: a diagonal crosses about
// two a tile it moves, a circle the tiles round its rim.
TEST(TileStamps, ThinFiguresStampAlongThemselves) {
  struct Case {
    const char* name;
    void (*paint)(Screen&);
  };
  const Case cases[] = {
      {"diagonal", [](Screen& s) { raster_line(s, 0, 0, 479, 479, 15, 0xFFFF); }},
      {"shallow", [](Screen& s) { raster_line(s, -300, 40, 900, 440, 15, 0xFFFF); }},
      {"steep, styled", [](Screen& s) { raster_line(s, 100, 479, 300, 0, 15, 0x3C3C); }},
      {"circle", [](Screen& s) { raster_ellipse(s, 95, 15, 545, 465, false, 9, 0xFFFF, {}); }},
      {"clipped circle",
       [](Screen& s) { raster_ellipse(s, -100, -100, 740, 580, false, 9, 0xFFFF, {}); }},
  };
  for (const Case& c : cases) {
    auto s = std::make_unique<Screen>();
    const Stamped r = paint_and_check(*s, c.paint);
    EXPECT_EQ(r.missed, 0) << c.name;
    EXPECT_GT(r.changed_tiles, 0) << c.name;
    EXPECT_LE(r.stamped_tiles, 2 * r.changed_tiles) << c.name;
  }
}

// More outlines between two pictures than are logged: every tile counts
// as painted, and none is missed.
TEST(TileStamps, OutlinesPastTheLogStampEveryTile) {
  auto s = std::make_unique<Screen>();
  const Stamped r = paint_and_check(*s, [](Screen& on) {
    for (int i = 0; i < static_cast<int>(OutlineLog::kCapacity) + 10; ++i)
      raster_line(on, i % 640, 0, 639 - i % 640, 479, static_cast<uint8_t>(1 + i % 15), 0xFFFF);
  });
  EXPECT_EQ(r.missed, 0);
  EXPECT_EQ(r.stamped_tiles, Tiles::kColumns * Tiles::kRows);
}

// Runs a scripted engine and presents each tick as a host would, with the
// frames given; the shown pixels must always be the screen's.
class Host {
 public:
  int present(const Frame& frame) {
    const FrameRegions& regions = shown_.show(frame, Frame::kWidth, Frame::kHeight);
    if (regions.whole) {
      pixels_ = frame.pixels;
    } else {
      for (int i = 0; i < regions.count; ++i) {
        const PixelRect& r = regions.rects[static_cast<std::size_t>(i)];
        for (int y = r.y; y < r.y + r.height; ++y)
          std::memcpy(pixels_.data() + y * Frame::kWidth + r.x,
                      frame.pixels.data() + y * Frame::kWidth + r.x,
                      static_cast<std::size_t>(r.width));
      }
    }
    return pixels_ == frame.pixels ? 0 : 1;
  }

 private:
  ShownFrame shown_;
  std::array<uint8_t, Frame::kWidth * Frame::kHeight> pixels_{};
};

std::unique_ptr<Engine> started(uint16_t seed, const char* script, KeyFeeder*& feeder_out,
                                std::vector<std::unique_ptr<KeyFeeder>>& feeders) {
  auto engine = std::make_unique<Engine>(seed);
  std::vector<ScheduledKey> keys;
  std::string error;
  EXPECT_TRUE(parse_key_script(script, keys, error)) << error;
  feeders.push_back(std::make_unique<KeyFeeder>(std::move(keys)));
  feeder_out = feeders.back().get();
  feeder_out->deliver_due(0, engine->keys());
  return engine;
}

// One step of a scripted engine; false once its script is used up.
bool step(Engine& engine, KeyFeeder& feeder) {
  const EngineResult r = engine.run();
  if (r.event == EngineEvent::Exit) return false;
  if (r.event == EngineEvent::TickDue) feeder.deliver_due(engine.ticks() + 1, engine.keys());
  if (r.event == EngineEvent::NeedKey) return feeder.deliver_next_group(engine.keys());
  return true;
}

// Auto design with its shrinking squares, pattern keys, text screens in
// between and back to graphics.
constexpr const char* kScript =
    "@2 Enter @700 h @900 7 @1000 F1 @1001 Enter @1100 Esc @1101 Enter @1500 Esc";

TEST(TileStamps, AFrameComposedAgainEqualsAFreshOne) {
  std::vector<std::unique_ptr<KeyFeeder>> feeders;
  KeyFeeder* feeder = nullptr;
  auto engine = started(3, kScript, feeder, feeders);
  auto kept = std::make_unique<Frame>();
  auto fresh = std::make_unique<Frame>();
  Host host;
  int wrong = 0, wrong_shown = 0, graphics = 0;
  for (int i = 0; i < 1700 && step(*engine, *feeder); ++i) {
    compose_frame(engine->gfx().screen(), i % 2, *kept);
    fresh = std::make_unique<Frame>();
    compose_frame(engine->gfx().screen(), i % 2, *fresh);
    wrong += kept->pixels != fresh->pixels;
    wrong_shown += host.present(*kept);
    graphics += kept->stamped;
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(wrong_shown, 0);
  EXPECT_GT(graphics, 1000);
}

// Two engines of the same seed paint the same stamps' worth of work; one
// host and one kept frame taking pictures of both in turn must not take
// one's tiles for the other's.
TEST(TileStamps, TwoScreensIntoOneHostStayApart) {
  std::vector<std::unique_ptr<KeyFeeder>> feeders;
  KeyFeeder *fa = nullptr, *fb = nullptr;
  auto a = started(5, "@2 Enter", fa, feeders);
  auto b = started(5, "@2 Enter @300 q", fb, feeders);
  auto kept = std::make_unique<Frame>();
  auto fresh = std::make_unique<Frame>();
  Host host;
  int wrong = 0;
  for (int i = 0; i < 600; ++i) {
    ASSERT_TRUE(step(*a, *fa) && step(*b, *fb));
    Engine& shown = (i / 37) % 2 ? *a : *b;
    compose_frame(shown.gfx().screen(), true, *kept);
    fresh = std::make_unique<Frame>();
    compose_frame(shown.gfx().screen(), true, *fresh);
    wrong += kept->pixels != fresh->pixels;
    wrong += host.present(*kept);
  }
  EXPECT_EQ(wrong, 0);
}

// A copy of a screen paints under stamps of its own, and so does the
// screen it was copied from.
TEST(TileStamps, ACopyAndItsScreenPaintApart) {
  auto a = std::make_unique<Screen>();
  a->mode = VideoMode::Graphics;
  raster_line(*a, 0, 10, 639, 10, 4, 0xFFFF);  // painted before the copy...
  auto b = std::make_unique<Screen>(*a);
  raster_line(*a, 0, 10, 639, 10, 5, 0xFFFF);  // ...and again after it, on both
  raster_line(*b, 0, 10, 639, 10, 6, 0xFFFF);
  auto fa = std::make_unique<Frame>(), fb = std::make_unique<Frame>();
  compose_frame(*a, true, *fa);
  compose_frame(*b, true, *fb);
  Host host;
  EXPECT_EQ(host.present(*fa), 0);
  EXPECT_EQ(host.present(*fb), 0);
  compose_frame(*a, true, *fb);  // over b's picture
  EXPECT_EQ(fb->pixels, fa->pixels);
}

}  // namespace
}  // namespace ml
