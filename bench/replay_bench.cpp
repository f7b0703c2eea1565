// The auto design workload's line, pixel and ellipse calls, recorded once
// and replayed through our raster, through SDL2's software renderer, and as
// bare stores of the pixels our raster wrote (the floor no raster can beat).
#include "bench/replay_bench.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/call_recording.hpp"
#include "bench/engine_runs.hpp"
#include "bench/sdl_replay.hpp"

namespace ml::bench {
namespace {

constexpr uint32_t kRecordedTicks = 20'000;

struct Workload {
  Recording recording;
  ReplayFacts facts;
  std::string error;
  bool ok = false;
};

const Workload* built = nullptr;  // once a benchmark has asked for it

const Workload& workload() {
  static const std::unique_ptr<Workload> w = [] {
    auto v = std::make_unique<Workload>();
    Recording& r = v->recording;
    v->ok = record_workload(kAutoScript, kAutoFirstTick, kRecordedTicks, r, v->error);
    if (!v->ok) return v;
    v->facts = {r.lines, r.pixels, r.ellipses, r.stores.size(), 0};
    SdlReplay sdl(r);
    if (!sdl.ok()) {
      v->ok = false;
      v->error = std::string("SDL: ") + SDL_GetError();
      return v;
    }
    sdl.load(*r.before);
    sdl.run();
    v->facts.sdl_agreement = sdl.agreement(*r.after);
    return v;
  }();
  built = w.get();
  return *w;
}

bool ready(benchmark::State& state) {
  if (workload().ok) return true;
  state.SkipWithError(workload().error.c_str());
  return false;
}

void count_pixels(benchmark::State& state) {
  state.counters["pixels_per_s"] =
      benchmark::Counter(static_cast<double>(workload().recording.stores.size()),
                         benchmark::Counter::kIsIterationInvariantRate);
}

void BM_replay_ours(benchmark::State& state) {
  if (!ready(state)) return;
  const Recording& r = workload().recording;
  auto screen = std::make_unique<Screen>(*r.before);
  for (auto _ : state) {
    for (const RasterCall& c : r.calls) draw_call(*screen, c, r.fills);
    benchmark::ClobberMemory();
  }
  count_pixels(state);
}
BENCHMARK(BM_replay_ours)->Unit(benchmark::kMillisecond);

void BM_replay_sdl(benchmark::State& state) {
  if (!ready(state)) return;
  SdlReplay sdl(workload().recording);
  sdl.load(*workload().recording.before);
  for (auto _ : state) sdl.run();
  count_pixels(state);
}
BENCHMARK(BM_replay_sdl)->Unit(benchmark::kMillisecond);

void BM_replay_floor(benchmark::State& state) {
  if (!ready(state)) return;
  const Recording& r = workload().recording;
  auto screen = std::make_unique<Screen>(*r.before);
  uint8_t* pixels = screen->pixels.data();
  for (auto _ : state) {
    for (uint32_t s : r.stores)
      pixels[s & kStoreOffsetMask] = static_cast<uint8_t>(s >> kStoreColourShift);
    benchmark::ClobberMemory();
  }
  count_pixels(state);
}
BENCHMARK(BM_replay_floor)->Unit(benchmark::kMillisecond);

}  // namespace

const ReplayFacts* replay_facts() {
  return built && built->ok ? &built->facts : nullptr;
}

}  // namespace ml::bench
