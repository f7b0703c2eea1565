// Single raster primitives, in screen coordinates, on a full screen.
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>
#include <vector>

#include "bench/pixel_collector.hpp"
#include "gfx/raster.hpp"

namespace ml::bench {
namespace {

constexpr int kCentreX = Screen::kWidth / 2;
constexpr int kCentreY = Screen::kHeight / 2;
constexpr uint8_t kColour = 11;
constexpr uint16_t kSolid = 0xFFFF;
constexpr uint16_t kStyled = 0x3C3C;  // one of the program's line styles

// A call's corners, or its box.
struct Corners {
  int x0, y0, x1, y1;
};

// Lines whose longer side runs 1 to 476 pixels, in each of the eight
// octants, the shorter side stepping through slopes 0 to 1; each one
// centred on the screen, so nothing is clipped.
std::vector<Corners> octant_lines() {
  std::vector<Corners> v;
  for (int major = 1; major <= 476; ++major) {
    const int minor = major * (major % 9) / 8;
    const int d[8][2] = {{major, minor},  {minor, major},   {-minor, major},
                         {-major, minor}, {-major, -minor}, {-minor, -major},
                         {minor, -major}, {major, -minor}};
    for (const auto& [dx, dy] : d) {
      const int x0 = kCentreX - dx / 2, y0 = kCentreY - dy / 2;
      v.push_back({x0, y0, x0 + dx, y0 + dy});
    }
  }
  return v;
}

// Circles of radius 1 to 225 about the centre.
std::vector<Corners> circle_boxes() {
  std::vector<Corners> v;
  for (int r = 1; r <= 225; ++r) v.push_back({kCentreX - r, kCentreY - r, kCentreX + r, kCentreY + r});
  return v;
}

// Draws every call of `calls` once per iteration. The pixels they store are
// counted beforehand, each call on its own (a pixel two calls share counts
// twice, as it is stored twice).
template <class Draw>
void measure_calls(benchmark::State& state, const std::vector<Corners>& calls, Draw draw,
                   int margin = 0) {
  PixelCollector collector;
  std::vector<uint32_t> stored;
  for (const Corners& c : calls) {
    draw(collector.scratch(), c);
    collector.take(box_of(c.x0, c.y0, c.x1, c.y1, margin), stored);
  }
  if (!collector.clean()) {
    state.SkipWithError("a call stored pixels outside its box");
    return;
  }
  auto screen = std::make_unique<Screen>();
  screen->mode = VideoMode::Graphics;
  for (auto _ : state) {
    for (const Corners& c : calls) draw(*screen, c);
    benchmark::ClobberMemory();
  }
  state.counters["calls_per_s"] = benchmark::Counter(
      static_cast<double>(calls.size()), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["pixels_per_s"] = benchmark::Counter(
      static_cast<double>(stored.size()), benchmark::Counter::kIsIterationInvariantRate);
}

void measure_lines(benchmark::State& state, uint16_t style) {
  static const std::vector<Corners> lines = octant_lines();
  measure_calls(state, lines, [style](Screen& s, const Corners& l) {
    raster_line(s, l.x0, l.y0, l.x1, l.y1, kColour, style);
  });
}

void BM_lines_solid(benchmark::State& state) { measure_lines(state, kSolid); }
BENCHMARK(BM_lines_solid)->Unit(benchmark::kMicrosecond);

void BM_lines_styled(benchmark::State& state) { measure_lines(state, kStyled); }
BENCHMARK(BM_lines_styled)->Unit(benchmark::kMicrosecond);

void BM_ellipse_outlines(benchmark::State& state) {
  static const std::vector<Corners> circles = circle_boxes();
  measure_calls(
      state, circles,
      [](Screen& s, const Corners& b) {
        raster_ellipse(s, b.x0, b.y0, b.x1, b.y1, false, kColour, kSolid, FillMask{});
      },
      1);
}
BENCHMARK(BM_ellipse_outlines)->Unit(benchmark::kMicrosecond);

constexpr Corners kWholeScreen = {0, 0, Screen::kWidth - 1, Screen::kHeight - 1};

void BM_filled_rectangle_masked(benchmark::State& state) {
  // The pattern the title screen's background is filled with.
  static constexpr FillMask kMask{false, {255, 129, 189, 189, 181, 185, 129, 254}};
  measure_calls(state, {kWholeScreen}, [](Screen& s, const Corners& b) {
    raster_rectangle(s, b.x0, b.y0, b.x1, b.y1, true, 1, kSolid, kMask);
  });
}
BENCHMARK(BM_filled_rectangle_masked)->Unit(benchmark::kMicrosecond);

void BM_stroke_text_4x(benchmark::State& state) {
  static constexpr std::string_view kText = "MOIRELIGHT";  // ten characters
  // The text may reach anywhere, so its box is the screen.
  measure_calls(state, {kWholeScreen}, [](Screen& s, const Corners&) {
    // Four times the default 24 x 15 character size.
    raster_stroke_text(s, 20, 100, kText, 96, 60, 0, 0, kColour);
  });
}
BENCHMARK(BM_stroke_text_4x)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ml::bench
