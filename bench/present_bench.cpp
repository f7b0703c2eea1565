// What a present costs in the program, without a display: auto design's
// ticks one at a time, each composed into the frame kept between presents,
// its changes found and redrawn into 4-byte pixels of our own, as a
// window's would be; the ticks themselves are not timed. Cold: between
// presents 64 MiB are written, as the caches of a host that sleeps between
// presents are taken by others (a running host sees something between the
// two; see docs/benchmarks.md).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/engine_runs.hpp"
#include "gfx/frame.hpp"
#include "run/pacing.hpp"
#include "present/layout.hpp"
#include "present/scale_frame.hpp"
#include "present/shown_frame.hpp"
#include "present/sharp_scale.hpp"

namespace ml::bench {
namespace {

// Auto design from this tick on: figures all over, as a present meets them.
constexpr uint32_t kSettledTick = 600;

void present_picture(benchmark::State& state, Scaling scaling) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const bool cold = state.range(2) != 0;
  EngineRun run(kAutoScript, kSettledTick);
  auto frame = std::make_unique<Frame>();
  auto shown = std::make_unique<ShownFrame>();
  WindowPalette pal{};
  for (uint32_t i = 0; i < 16; ++i) pal[i] = 0xFF000000u | i * 0x00111111u;
  const PictureScaling how{scaling, {0xFF0000, 0xFF00, 0xFF}};
  std::vector<uint32_t> out(static_cast<std::size_t>(w) * h);
  std::vector<uint8_t> other(cold ? 64u << 20 : 0);
  PaintedRects painted{};
  int64_t compose_ns = 0, find_ns = 0, scale_ns = 0, presents = 0, rects = 0;
  int64_t redrawn = 0, sent = 0;  // pixels of the picture
  const PixelRect all{0, 0, w, h};
  const auto present = [&] {
    const int64_t t0 = monotonic_ns();
    compose_frame(run.engine().gfx().screen(), true, *frame);
    const int64_t t1 = monotonic_ns();
    const FrameRegions& regions = shown->show(*frame, w, h);
    const int64_t t2 = monotonic_ns();
    const int count = scale_frame_regions(*frame, regions, w, h, pal, 4,
                                          reinterpret_cast<uint8_t*>(out.data()),
                                          static_cast<std::size_t>(w) * 4, painted, how);
    const int64_t t3 = monotonic_ns();
    rects += count;
    const auto area = [](const PixelRect& r) { return int64_t{r.width} * r.height; };
    for (int i = 0; i < count; ++i) sent += area(painted[static_cast<std::size_t>(i)]);
    for (const PixelRect& tile : regions.tiles)
      redrawn += area(how.mixes() ? sharp_reach(w, h, tile) : place_part(all, tile));
    compose_ns += t1 - t0, find_ns += t2 - t1, scale_ns += t3 - t2, ++presents;
  };
  present();  // the whole picture once
  compose_ns = find_ns = scale_ns = presents = rects = redrawn = sent = 0;
  for (auto _ : state) {
    state.PauseTiming();
    run.advance(1);
    for (std::size_t i = 0; i < other.size(); i += 64) other[i] = static_cast<uint8_t>(i);
    benchmark::DoNotOptimize(other.data());
    state.ResumeTiming();
    present();
    benchmark::DoNotOptimize(out.data());
  }
  const auto per_present_us = [&](int64_t ns) {
    return static_cast<double>(ns) / static_cast<double>(presents) / 1000.0;
  };
  state.counters["compose_us"] = per_present_us(compose_ns);
  state.counters["find_us"] = per_present_us(find_ns);
  state.counters["scale_us"] = per_present_us(scale_ns);
  const auto per_present = [&](int64_t n) {
    return static_cast<double>(n) / static_cast<double>(presents);
  };
  state.counters["rects"] = per_present(rects);
  state.counters["redrawn_px"] = per_present(redrawn);
  state.counters["sent_px"] = per_present(sent);
}

void BM_present_integer(benchmark::State& state) { present_picture(state, Scaling::Integer); }
void BM_present_sharp(benchmark::State& state) { present_picture(state, Scaling::Sharp); }

}  // namespace

// Width, height, cold.
BENCHMARK(BM_present_integer)
    ->ArgsProduct({{1280}, {960}, {0, 1}})
    ->Iterations(1200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_present_sharp)
    ->ArgsProduct({{1024}, {768}, {0, 1}})
    ->ArgsProduct({{1440}, {1080}, {0, 1}})
    ->Iterations(1200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace ml::bench
